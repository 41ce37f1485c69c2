#include "lookup_screen.h"

#include "failure_guard.h"
#include "frm_main.h"
#include "shared_captions.h"
#include "window_look.h"
#include "wrapping_button.h"

LookupScreen::LookupScreen(FrmMain &owner, const char *name, const QString &title)
    : Screen(name, title)
    , mainScreen(owner) {}

void LookupScreen::Build() {
    create();
    announcer = new ResultAnnouncer(*this);
    place();
    wire();
    connect(Command2, &QPushButton::clicked, this, Guarded(this, &LookupScreen::Command2_Click));
}

void LookupScreen::CreateList(ResultListModel::Kind kind) {
    List1 = NewTextControl<RowList>(this, "List1", SansSerifFont(9.75, true), kind);
}

void LookupScreen::CreateExit() {
    Command2 = NewTextControl<WrappingButton>(this, "Command2", SansSerifFont(13.5, true),
                                              QString::fromLatin1(SharedCaptions::Exit));
}

void LookupScreen::Command2_Click() {
    mainScreen.ReturnToMainScreen(*this);
}
