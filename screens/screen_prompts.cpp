#include "screen_prompts.h"

#include "common_dialog.h"
#include "failure_guard.h"

#include <QCursor>
#include <QGuiApplication>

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

void ScreenPrompts::ShowBusy(bool busy) {
    if (busy)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}
