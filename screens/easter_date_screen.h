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
    Q_OBJECT
public:
    EasterDateScreen(FrmMain &owner, Clock clock, const EasterTwin &differences);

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
    QLabel *Label2 = nullptr;           // the screen's heading
    RowList *List1 = nullptr;           // the year's date, one line
    QLabel *Label4 = nullptr;           // "Year"
    QScrollBar *VScroll1 = nullptr;     // the year, 1900 to 2099
    ClickableLabel *Label1 = nullptr;   // the year looked up; a click looks it up again
    WrappingButton *Command3 = nullptr; // This Year
    WrappingButton *Command2 = nullptr; // Exit
    ResultAnnouncer *announcer = nullptr;
};
