#pragma once

#include "clock.h"
#include "screen.h"

class FrmMain;
class QLabel;
class QScrollBar;
class ResultAnnouncer;
class RowList;
class WrappingButton;

// Feast days by date: the saints and feasts of one day and month, chosen with two bars or set
// to today. The labels, not the bars, are what the lookup is given.
class Form2 : public Screen {
public:
    Form2(FrmMain &mainScreen, Clock today);

protected:
    void Form_Load() override;
    void FrameClosed() override { Command2_Click(); }

private:
    void create();
    void place();
    void wire();

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void VScroll1_Change();
    void VScroll2_Change();

    FrmMain &mainScreen;
    Clock today;
    QLabel *Label2 = nullptr;
    WrappingButton *Command1 = nullptr;
    WrappingButton *Command2 = nullptr;
    QLabel *Label4 = nullptr;
    QScrollBar *VScroll1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label5 = nullptr;
    QScrollBar *VScroll2 = nullptr;
    QLabel *Label3 = nullptr;
    WrappingButton *Command3 = nullptr;
    RowList *List1 = nullptr;
    ResultAnnouncer *announcer = nullptr;
};
