#pragma once

#include "screen.h"

class FrmMain;
class QLabel;
class QLineEdit;
class ResultAnnouncer;
class RowList;
class WrappingButton;

// Saint name search: every change of the typed text looks up the saints whose text begins
// with it and lists their feast days.
class Form1 : public Screen {
    Q_OBJECT
public:
    explicit Form1(FrmMain &owner);

protected:
    void FrameClosed() override { Command2_Click(); }

private:
    void create();
    void place();
    void wire();

    void Command1_Click();
    void Command2_Click();
    void Text1_Change();

    FrmMain &mainScreen;
    QLabel *Label2 = nullptr;           // the screen's heading
    WrappingButton *Command1 = nullptr; // Search: looks up the typed text again
    WrappingButton *Command2 = nullptr; // Exit
    QLabel *Label3 = nullptr;           // names the box beside it
    QLineEdit *Text1 = nullptr;         // the beginning of a name, looked up at every change
    RowList *List1 = nullptr;           // a line per commemoration found
    ResultAnnouncer *announcer = nullptr;
};
