#pragma once

// The controls and handlers of the screens keep the program's own names: windows FrmMain and
// Form1 to Form4, controls named by kind and number (Command2, Label2, List1, Text1, VScroll1),
// handlers named by control and event (Command1_Click, Text1_Change, Form_Load). Each control's
// name is also its objectName, by which scripts, tests and screen readers' users know it.

#include "result_announcer.h"
#include "row_list.h"
#include "screen.h"

#include <utility>

class FrmMain;
class WrappingButton;

// What the four lookup screens share: the main screen they return to, the list of the rows
// found (List1) with the announcer that says each result, and Exit (Command2), which the
// window's frame closes through too. Each screen builds itself in three steps: create its
// controls, place them, wire their reactions.
class LookupScreen : public Screen {
    Q_OBJECT
public:
    LookupScreen(FrmMain &owner, const char *name, const QString &title);

protected:
    // Runs the three steps; the constructor of each screen calls it once.
    void Build();
    virtual void create() = 0;
    virtual void place() = 0;
    virtual void wire() = 0;

    // Made in create, where each screen has them among its other controls.
    void CreateList(ResultListModel::Kind kind);
    void CreateExit();

    // Shows the rows the lookup finds in List1, then says the result that spoken() gives.
    template <class Lookup, class Spoken> void ShowLookup(Lookup &&lookup, Spoken &&spoken) {
        List1->ShowLookup(std::forward<Lookup>(lookup));
        announcer->Announce(spoken());
    }

    void Command2_Click();
    void FrameClosed() override { Command2_Click(); }

    RowList *List1 = nullptr;           // a line per row found
    WrappingButton *Command2 = nullptr; // Exit
    ResultAnnouncer *announcer = nullptr;

private:
    FrmMain &mainScreen;
};
