#pragma once

#include "module1.h"

class CommonDialog1;

// How the data module reaches the user when the real screens run.
class ScreenPrompts : public Module1::UserPrompts {
public:
    explicit ScreenPrompts(CommonDialog1 &dialog)
        : locateDialog(dialog) {}

    void ShowMessage(const QString &text) override;
    QString ChooseDatabaseFile(const QString &title, const QString &filter) override;
    void ShowBusy(bool busy) override;

private:
    CommonDialog1 &locateDialog;
};
