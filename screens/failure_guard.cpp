#include "failure_guard.h"

#include "screen_prompts.h"

#include <QCoreApplication>
#include <QString>
#include <cstdlib>

namespace {
bool Shown = false;
} // namespace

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
