#include "form2.h"

#include "accessibility.h"
#include "control_look.h"
#include "failure_guard.h"
#include "module1.h"
#include "shared_captions.h"
#include "spoken_rows.h"
#include "window_look.h"
#include "wrapping_button.h"

#include <QLabel>
#include <QScrollBar>

Form2::Form2(FrmMain &owner, Clock clock)
    : LookupScreen(owner, "Form2", QStringLiteral("Form2"))
    , today(std::move(clock)) {
    Build();
}

void Form2::create() {
    const QFont font = SansSerifFont(13.5, true);
    Label2 = NewTextControl<QLabel>(this, "Label2", SansSerifFont(18, true),
                                    QString::fromLatin1(SharedCaptions::DateSearchTitle));
    SetLabelLook(Label2, Border::Single, Qt::AlignHCenter | Qt::AlignTop);
    Command1 = NewTextControl<WrappingButton>(this, "Command1", font,
                                              QString::fromLatin1(SharedCaptions::Search));
    CreateExit();
    Label4 = NewTextControl<QLabel>(this, "Label4", font, QStringLiteral("Day"));
    SetLabelLook(Label4, Border::None, Qt::AlignLeft | Qt::AlignTop);
    VScroll1 = NewControl<QScrollBar>(this, "VScroll1", Qt::Vertical);
    SetBarLook(VScroll1, 1, 31, 1);
    Label1 = NewTextControl<QLabel>(this, "Label1", font, QStringLiteral("12"));
    SetLabelLook(Label1, Border::Single, Qt::AlignLeft | Qt::AlignTop);
    Label5 = NewTextControl<QLabel>(this, "Label5", font, QStringLiteral("Month"));
    SetLabelLook(Label5, Border::None, Qt::AlignLeft | Qt::AlignTop);
    VScroll2 = NewControl<QScrollBar>(this, "VScroll2", Qt::Vertical);
    SetBarLook(VScroll2, 1, 12, 1);
    Label3 = NewTextControl<QLabel>(this, "Label3", font, QStringLiteral("12"));
    SetLabelLook(Label3, Border::Single, Qt::AlignLeft | Qt::AlignTop);
    Command3 = NewTextControl<WrappingButton>(this, "Command3", font, QStringLiteral("&Today"));
    CreateList(ResultListModel::Kind::Saints);
    NameForScreenReaders(Label2, {{Label4, VScroll1}, {Label5, VScroll2}}, List1,
                         "Saints and feasts of the day");
}

void Form2::place() {
    PlaceControls({
        {Label2, {225, 180, 9690, 465}},
        {Command1, {225, 900, 1635, 420}},
        {Command2, {2115, 900, 1635, 420}},
        {Label4, {4230, 900, 600, 420}},
        {VScroll1, {4860, 900, 240, 420}},
        {Label1, {5130, 900, 465, 420}},
        {Label5, {6210, 900, 870, 420}},
        {VScroll2, {7110, 900, 240, 420}},
        {Label3, {7380, 900, 465, 420}},
        {Command3, {8280, 900, 1635, 420}},
        {List1, {225, 1530, 9735, 2460}},
    });
    SetTabOrder({Command2, List1, Command1, VScroll1, VScroll2, Command3});
    Command2->setFocus();
}

void Form2::wire() {
    connect(Command1, &QPushButton::clicked, this, Guarded(this, &Form2::Command1_Click));
    connect(Command3, &QPushButton::clicked, this, Guarded(this, &Form2::Command3_Click));
    connect(VScroll1, &QScrollBar::valueChanged, this, Guarded(this, &Form2::VScroll1_Change));
    connect(VScroll2, &QScrollBar::valueChanged, this, Guarded(this, &Form2::VScroll2_Change));
}

void Form2::Form_Load() {
    const int monthBefore = VScroll2->value();
    Command3_Click();
    // Only a moving month bar looks up today's full date; otherwise nothing has yet.
    if (VScroll2->value() == monthBefore)
        Command1_Click();
}

void Form2::Command1_Click() {
    ShowLookup([this] { Module1::SearchSaintsByDate(Label1->text(), Label3->text()); },
               &SpokenCountAndFirst);
}

void Form2::Command3_Click() {
    // Day first, then month: a moving day bar looks up the new day with the month shown before.
    const QDate date = today();
    Label1->setText(QString::number(date.day()));
    VScroll1->setValue(date.day());
    Label3->setText(QString::number(date.month()));
    VScroll2->setValue(date.month());
}

void Form2::VScroll1_Change() {
    Label1->setText(QString::number(VScroll1->value()));
    Command1_Click();
}

void Form2::VScroll2_Change() {
    Label3->setText(QString::number(VScroll2->value()));
    Command1_Click();
}
