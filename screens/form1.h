#pragma once

#include "screen.h"

class FrmMain;
class QLabel;
class QLineEdit;
class ResultAnnouncer;
class RowList;
class WrappingButton;

// Saint name search: every change of the typed text looks up the saints whose text begins
// with it and lists their feast days.
class Form1 : public Screen {
public:
    explicit Form1(FrmMain &mainScreen);

protected:
    void FrameClosed() override { Command2_Click(); }

private:
    void create();
    void place();
    void wire();

    void Command1_Click();
    void Command2_Click();
    void Text1_Change();

    FrmMain &mainScreen;
    QLabel *Label2 = nullptr;
    WrappingButton *Command1 = nullptr;
    WrappingButton *Command2 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *Text1 = nullptr;
    RowList *List1 = nullptr;
    ResultAnnouncer *announcer = nullptr;
};
