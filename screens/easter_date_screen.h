#pragma once

#include "clock.h"
#include "lookup_screen.h"

class ClickableLabel;
class QLabel;
class QScrollBar;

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
class EasterDateScreen : public LookupScreen {
    Q_OBJECT
public:
    EasterDateScreen(FrmMain &owner, Clock clock, const EasterTwin &differences);

protected:
    void Form_Load() override;

private:
    void create() override;
    void place() override;
    void wire() override;

    void ShowYear();
    void Command3_Click();
    void Label1_Click();
    void VScroll1_Change();

    Clock today;
    const EasterTwin &twin;
    QLabel *Label2 = nullptr;           // the screen's heading
    QLabel *Label4 = nullptr;           // "Year"
    QScrollBar *VScroll1 = nullptr;     // the year, 1900 to 2099
    ClickableLabel *Label1 = nullptr;   // the year looked up; a click looks it up again
    WrappingButton *Command3 = nullptr; // This Year
};
