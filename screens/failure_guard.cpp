#include "failure_guard.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <cstdlib>

namespace {
bool Shown = false;
} // namespace

void ShowKelvaranMessage(const QString &text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Kelvaran"), text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void ReportFailure(const std::exception &failure) {
    if (Shown)
        return;
    Shown = true;
    ShowKelvaranMessage(QString::fromUtf8(failure.what()));
    // Before the event loop runs, start-up sees FailureShown() and ends the program itself.
    QCoreApplication::exit(EXIT_FAILURE);
}

bool FailureShown() {
    return Shown;
}

void ResetFailureGuardForTesting() {
    Shown = false;
}
