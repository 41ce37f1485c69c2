#include "screen_prompts.h"

#include "common_dialog.h"
#include "failure_guard.h"

#include <QMessageBox>

void ShowKelvaranMessage(const QString &text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Kelvaran"), text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void ScreenPrompts::ShowMessage(const QString &text) {
    // After a failure the program is only ending; the failure stays the last thing it said.
    if (FailureShown())
        return;
    ShowKelvaranMessage(text);
}

QString ScreenPrompts::ChooseDatabaseFile(const QString &title, const QString &filter) {
    locateDialog.DialogTitle = title;
    locateDialog.Filter = filter;
    locateDialog.ShowOpen();
    return locateDialog.FileName;
}
