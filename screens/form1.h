#pragma once

#include "lookup_screen.h"

class QLabel;
class QLineEdit;

// Saint name search: every change of the typed text looks up the saints whose text begins
// with it and lists their feast days.
class Form1 : public LookupScreen {
    Q_OBJECT
public:
    explicit Form1(FrmMain &owner);

private:
    void create() override;
    void place() override;
    void wire() override;

    void Command1_Click();
    void Text1_Change();

    QLabel *Label2 = nullptr;           // the screen's heading
    WrappingButton *Command1 = nullptr; // Search: looks up the typed text again
    QLabel *Label3 = nullptr;           // names the box beside it
    QLineEdit *Text1 = nullptr;         // the beginning of a name, looked up at every change
};
