#pragma once

#include "clock.h"
#include "lookup_screen.h"

class QLabel;
class QScrollBar;

// Feast days by date: the saints and feasts of one day and month, chosen with two bars or set
// to today. The labels, not the bars, are what the lookup is given.
class Form2 : public LookupScreen {
    Q_OBJECT
public:
    Form2(FrmMain &owner, Clock clock);

protected:
    void Form_Load() override;

private:
    void create() override;
    void place() override;
    void wire() override;

    void Command1_Click();
    void Command3_Click();
    void VScroll1_Change();
    void VScroll2_Change();

    Clock today;
    QLabel *Label2 = nullptr;           // the screen's heading
    WrappingButton *Command1 = nullptr; // Search: looks up the date the labels show
    QLabel *Label4 = nullptr;           // "Day"
    QScrollBar *VScroll1 = nullptr;     // the day, 1 to 31
    QLabel *Label1 = nullptr;           // the day looked up
    QLabel *Label5 = nullptr;           // "Month"
    QScrollBar *VScroll2 = nullptr;     // the month, 1 to 12
    QLabel *Label3 = nullptr;           // the month looked up
    WrappingButton *Command3 = nullptr; // Today
};
