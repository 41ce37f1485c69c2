#pragma once

// Qt calls the screens' reactions from its event delivery, which an exception must never cross:
// Qt documents that as undefined behaviour. So every reaction runs inside this guard. A failure
// is shown in the program's message box and ends the program with exit code 1; from then on the
// program is only ending, and no further reaction runs.

#include <QString>
#include <exception>
#include <utility>

// The program's message box: modal, OK only, no icon, titled "Kelvaran". Failures and the data
// module's prompts both speak through it.
void ShowKelvaranMessage(const QString &text);

// Shows the failure's text and ends the program; only the first failure is shown.
void ReportFailure(const std::exception &failure);

// Whether a failure has been shown, so the program is ending.
bool FailureShown();

// Forgets a failure shown, for tests that run many sessions in one process.
void ResetFailureGuardForTesting();

// Runs the reaction; false when it, or a reaction it set off, failed, or when it did not run
// because the program is ending.
template <class Reaction> bool RunGuarded(Reaction &&reaction) {
    if (FailureShown())
        return false;
    try {
        std::forward<Reaction>(reaction)();
        return !FailureShown();
    } catch (const std::exception &failure) {
        ReportFailure(failure);
        return false;
    }
}

// The receiver's reaction as a slot to connect, run inside the guard.
template <class Receiver> auto Guarded(Receiver *receiver, void (Receiver::*reaction)()) {
    return [receiver, reaction] { RunGuarded([receiver, reaction] { (receiver->*reaction)(); }); };
}
