#include "frm_main.h"

#include "common_dialog.h"
#include "failure_guard.h"
#include "form1.h"
#include "form2.h"
#include "form3.h"
#include "form4.h"
#include "module1.h"
#include "shared_captions.h"
#include "window_look.h"
#include "wrapping_button.h"

#include <QCoreApplication>

// The title reads "FnrMain", not the window's name "FrmMain": so it has always read, and people
// and scripts find the window by it.
FrmMain::FrmMain(Clock clock)
    : Screen("FrmMain", QStringLiteral("FnrMain"))
    , today(std::move(clock)) {
    create();
    place();
    wire();
}

FrmMain::~FrmMain() = default;

void FrmMain::create() {
    const QFont font = SansSerifFont(8.25, true);
    Command1 = NewTextControl<WrappingButton>(
        this, "Command1", font, QStringLiteral("Search by Saint  &Name for Feast days "));
    Command1->setToolTip(QString::fromLatin1(SharedCaptions::NameSearchTitle));
    Command2 = NewTextControl<WrappingButton>(this, "Command2", font,
                                              QStringLiteral("Search by  &Date for  Feast Day"));
    Command2->setToolTip(QString::fromLatin1(SharedCaptions::DateSearchTitle));
    Command3 = NewTextControl<WrappingButton>(this, "Command3", font, QStringLiteral("&Quit"));
    Command4 = NewTextControl<WrappingButton>(this, "Command4", font, QStringLiteral("&Pascha"));
    Command4->setToolTip(QString::fromLatin1(SharedCaptions::PaschaTitle));
    Command5 =
        NewTextControl<WrappingButton>(this, "Command5", font, QStringLiteral("&Western Easter"));
    Command5->setToolTip(QString::fromLatin1(SharedCaptions::WesternEasterTitle));
    locateDialog = new CommonDialog1(this);
}

void FrmMain::place() {
    PlaceControls({
        {Command1, {720, 2655, 2805, 690}},
        {Command2, {720, 3510, 2805, 690}},
        {Command3, {3735, 2655, 2805, 690}},
        {Command4, {6750, 2655, 2805, 690}},
        {Command5, {6750, 3510, 2805, 690}},
    });
    SetTabOrder({Command1, Command2, Command3, Command4, Command5});
    Command1->setFocus();
}

void FrmMain::wire() {
    connect(Command1, &QPushButton::clicked, this, Guarded(this, &FrmMain::Command1_Click));
    connect(Command2, &QPushButton::clicked, this, Guarded(this, &FrmMain::Command2_Click));
    connect(Command3, &QPushButton::clicked, this, Guarded(this, &FrmMain::Command3_Click));
    connect(Command4, &QPushButton::clicked, this, Guarded(this, &FrmMain::Command4_Click));
    connect(Command5, &QPushButton::clicked, this, Guarded(this, &FrmMain::Command5_Click));
}

void FrmMain::Form_Load() {
    Module1::LoadDatabaseLocation();
}

void FrmMain::Command1_Click() {
    openLookup(form1);
}
void FrmMain::Command2_Click() {
    openLookup(form2, today);
}
void FrmMain::Command4_Click() {
    openLookup(form3, today);
}
void FrmMain::Command5_Click() {
    openLookup(form4, today);
}

void FrmMain::Command3_Click() {
    // Ends at once: nothing is hidden, closed or saved first.
    QCoreApplication::exit(0);
}

template <class Form, class... Arguments>
void FrmMain::openLookup(std::unique_ptr<Form> &form, const Arguments &...arguments) {
    // Hidden first, so that the new screen's Form_Load (and any message it shows) runs with no
    // window of the program visible.
    hide();
    if (!form)
        form = std::make_unique<Form>(*this, arguments...);
    form->ShowScreen();
}

void FrmMain::ReturnToMainScreen(QWidget &caller) {
    Module1::CloseQuery();
    caller.hide();
    show();
}
