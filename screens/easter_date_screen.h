#pragma once

#include "clock.h"
#include "screen.h"

class ClickableLabel;
class FrmMain;
class QLabel;
class QScrollBar;
class ResultAnnouncer;
class RowList;
class WrappingButton;

// What sets the two Easter date screens apart; everything else about them is the same.
struct EasterTwin {
    const char *name;
    const char *title;
    const char *titleTooltip; // empty: none
    const char *listName;     // what a screen reader calls the list
    int shiftRight, shiftUp;  // in twips, from the places of the Pascha screen
    void (*lookup)(const QString &year);
    bool exitFirstInFocusOrder;
};

// The date of Easter in one year of 1900 to 2099, chosen with the year bar or set to the
// current year.
class EasterDateScreen : public Screen {
public:
    EasterDateScreen(FrmMain &mainScreen, Clock today, const EasterTwin &twin);

protected:
    void Form_Load() override;
    void FrameClosed() override { Command2_Click(); }

private:
    void create();
    void place();
    void wire();

    void ShowYear();
    void Command2_Click();
    void Command3_Click();
    void Label1_Click();
    void VScroll1_Change();

    FrmMain &mainScreen;
    Clock today;
    const EasterTwin &twin;
    QLabel *Label2 = nullptr;
    RowList *List1 = nullptr;
    QLabel *Label4 = nullptr;
    QScrollBar *VScroll1 = nullptr;
    ClickableLabel *Label1 = nullptr;
    WrappingButton *Command3 = nullptr;
    WrappingButton *Command2 = nullptr;
    ResultAnnouncer *announcer = nullptr;
};
