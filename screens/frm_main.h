#pragma once

#include "clock.h"
#include "screen.h"

#include <memory>

class CommonDialog1;
class Form1;
class Form2;
class Form3;
class Form4;
class WrappingButton;

// The main screen: the start of the program, the hub that opens the four lookup screens, and
// Quit. Lookup screens are created at their first showing and live until the program ends.
class FrmMain : public Screen {
    Q_OBJECT
public:
    explicit FrmMain(Clock clock);
    ~FrmMain() override;

    CommonDialog1 &LocateDialog() { return *locateDialog; }

    // The Exit of every lookup screen.
    void ReturnToMainScreen(QWidget &caller);

protected:
    void Form_Load() override;
    void FrameClosed() override { Command3_Click(); }

private:
    void create();
    void place();
    void wire();

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();

    template <class Form, class... Arguments>
    void openLookup(std::unique_ptr<Form> &form, const Arguments &...arguments);

    Clock today;
    WrappingButton *Command1 = nullptr; // opens the name search (Form1)
    WrappingButton *Command2 = nullptr; // opens the date search (Form2)
    WrappingButton *Command3 = nullptr; // Quit
    WrappingButton *Command4 = nullptr; // opens Pascha (Form3)
    WrappingButton *Command5 = nullptr; // opens Western Easter (Form4)
    CommonDialog1 *locateDialog = nullptr;

    std::unique_ptr<Form1> form1;
    std::unique_ptr<Form2> form2;
    std::unique_ptr<Form3> form3;
    std::unique_ptr<Form4> form4;
};
