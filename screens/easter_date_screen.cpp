#include "easter_date_screen.h"

#include "accessibility.h"
#include "clickable_label.h"
#include "control_look.h"
#include "failure_guard.h"
#include "module1.h"
#include "shared_captions.h"
#include "spoken_rows.h"
#include "window_look.h"
#include "wrapping_button.h"

#include <QScrollBar>
#include <algorithm>

EasterDateScreen::EasterDateScreen(FrmMain &owner, Clock clock, const EasterTwin &differences)
    : LookupScreen(owner, differences.name, QString::fromLatin1(differences.name))
    , today(std::move(clock))
    , twin(differences) {
    Build();
}

void EasterDateScreen::create() {
    const QFont font = SansSerifFont(13.5, true);
    Label2 = NewTextControl<QLabel>(this, "Label2", SansSerifFont(18, true),
                                    QString::fromLatin1(twin.title));
    Label2->setToolTip(QString::fromLatin1(twin.titleTooltip));
    SetLabelLook(Label2, Border::Single, Qt::AlignHCenter | Qt::AlignTop);
    CreateList(ResultListModel::Kind::Years);
    Label4 = NewTextControl<QLabel>(this, "Label4", font, QStringLiteral("Year"));
    SetLabelLook(Label4, Border::None, Qt::AlignLeft | Qt::AlignTop);
    VScroll1 = NewControl<QScrollBar>(this, "VScroll1", Qt::Vertical);
    SetBarLook(VScroll1, 1900, 2099, 1900);
    Label1 = NewTextControl<ClickableLabel>(this, "Label1", font, QStringLiteral("1234"));
    SetLabelLook(Label1, Border::Single, Qt::AlignLeft | Qt::AlignTop);
    Command3 = NewTextControl<WrappingButton>(this, "Command3", font, QStringLiteral("&This Year"));
    CreateExit();
    NameForScreenReaders(Label2, {{Label4, VScroll1}}, List1, twin.listName);
}

void EasterDateScreen::place() {
    const auto shifted = [this](int left, int top, int width, int height) {
        return TwipsRect{left + twin.shiftRight, top - twin.shiftUp, width, height};
    };
    PlaceControls({
        {Label2, shifted(360, 360, 9690, 465)},
        {List1, shifted(900, 1305, 3435, 300)},
        {Label4, shifted(6570, 1305, 825, 420)},
        {VScroll1, shifted(7425, 1305, 285, 420)},
        {Label1, shifted(7695, 1305, 915, 420)},
        {Command3, shifted(6570, 2025, 2040, 420)},
        {Command2, shifted(6570, 2745, 2040, 420)},
    });
    if (twin.exitFirstInFocusOrder) {
        SetTabOrder({Command2, List1, VScroll1, Command3});
        Command2->setFocus();
    } else {
        SetTabOrder({Command3, VScroll1, List1, Command2});
        Command3->setFocus();
    }
}

void EasterDateScreen::wire() {
    connect(Command3, &QPushButton::clicked, this,
            Guarded(this, &EasterDateScreen::Command3_Click));
    connect(Label1, &ClickableLabel::clicked, this, Guarded(this, &EasterDateScreen::Label1_Click));
    connect(VScroll1, &QScrollBar::valueChanged, this,
            Guarded(this, &EasterDateScreen::VScroll1_Change));
}

void EasterDateScreen::Form_Load() {
    const int yearBefore = VScroll1->value();
    Command3_Click();
    // A current year before the bar's range leaves the bar where it stood, so nothing was looked
    // up; the screen still opens on the date of the year it shows. In the bar's own first year
    // the screen opens with an empty list, as it always has.
    if (VScroll1->value() == yearBefore && today().year() < VScroll1->minimum())
        ShowYear();
}

void EasterDateScreen::ShowYear() {
    ShowLookup([this] { twin.lookup(Label1->text()); }, &SpokenEasterDates);
}

void EasterDateScreen::Command3_Click() {
    const int year = today().year();
    Label1->setText(QString::number(year));
    VScroll1->setValue(std::clamp(year, VScroll1->minimum(), VScroll1->maximum()));
    // A year beyond the bar's range leaves the bar at its nearest end; the label follows the bar
    // so that label, bar and list always speak of the same year.
    Label1->setText(QString::number(VScroll1->value()));
}

void EasterDateScreen::Label1_Click() {
    VScroll1->setValue(Label1->text().toInt());
    ShowYear();
}

void EasterDateScreen::VScroll1_Change() {
    Label1->setText(QString::number(VScroll1->value()));
    ShowYear();
}
