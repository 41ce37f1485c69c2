#include "kelvaran_application.h"

#include "accessibility.h"
#include "screen_prompts.h"

KelvaranApplication::KelvaranApplication(int &argc, char **argv)
    : QApplication(argc, argv) {
    // Screens are hidden, not closed, and message boxes come and go while no screen is visible
    // (start-up, a lookup screen's first loading); only Quit ends the program.
    setQuitOnLastWindowClosed(false);
    InstallAccessibility();
}

bool KelvaranApplication::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &failure) {
        QCoreApplication::exit(ReportFailure(failure));
        return false;
    }
}

int KelvaranApplication::ReportFailure(const std::exception &failure) {
    ShowKelvaranMessage(QString::fromUtf8(failure.what()));
    return EXIT_FAILURE;
}
