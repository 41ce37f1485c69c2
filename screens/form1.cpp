#include "form1.h"

#include "accessibility.h"
#include "control_look.h"
#include "failure_guard.h"
#include "module1.h"
#include "shared_captions.h"
#include "spoken_rows.h"
#include "window_look.h"
#include "wrapping_button.h"

#include <QLabel>
#include <QLineEdit>
#include <limits>

Form1::Form1(FrmMain &owner)
    : LookupScreen(owner, "Form1", QStringLiteral("Form1")) {
    Build();
}

void Form1::create() {
    const QFont heading = SansSerifFont(13.5, true);
    Label2 = NewTextControl<QLabel>(this, "Label2", SansSerifFont(18, true),
                                    QString::fromLatin1(SharedCaptions::NameSearchTitle));
    SetLabelLook(Label2, Border::Single, Qt::AlignHCenter | Qt::AlignTop);
    Command1 = NewTextControl<WrappingButton>(this, "Command1", heading,
                                              QString::fromLatin1(SharedCaptions::Search));
    CreateExit();
    Label3 = NewTextControl<QLabel>(this, "Label3", heading, QStringLiteral("Name to search"));
    SetLabelLook(Label3, Border::None, Qt::AlignLeft | Qt::AlignTop);
    Text1 = NewTextControl<QLineEdit>(this, "Text1", SansSerifFont(8.25, false));
    Text1->setMaxLength(std::numeric_limits<int>::max());
    CreateList(ResultListModel::Kind::Saints);
    NameForScreenReaders(Label2, {{Label3, Text1}}, List1, "Feast days found");
}

void Form1::place() {
    PlaceControls({
        {Label2, {315, 90, 9690, 465}},
        {Command1, {315, 855, 1635, 420}},
        {Command2, {2475, 855, 1635, 420}},
        {Label3, {4500, 855, 2220, 375}},
        {Text1, {6840, 855, 3165, 420}},
        {List1, {315, 1440, 9735, 2460}},
    });
    SetTabOrder({Text1, Command1, List1, Command2});
    Text1->setFocus();
}

void Form1::wire() {
    connect(Command1, &QPushButton::clicked, this, Guarded(this, &Form1::Command1_Click));
    connect(Text1, &QLineEdit::textChanged, this, Guarded(this, &Form1::Text1_Change));
}

void Form1::Command1_Click() {
    ShowLookup([this] { Module1::SearchSaintsByName(Text1->text()); }, &SpokenMatchCount);
}

void Form1::Text1_Change() {
    Command1_Click();
}
