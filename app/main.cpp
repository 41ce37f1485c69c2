#include "accessibility.h"
#include "failure_guard.h"
#include "frm_main.h"
#include "program_identity.h"
#include "screen_prompts.h"

#include <QApplication>
#include <QDate>
#include <cstdlib>

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    IdentifyProgram();
    // Screens are hidden, not closed, and message boxes come and go while no screen is visible
    // (start-up, a lookup screen's first loading); only Quit ends the program.
    application.setQuitOnLastWindowClosed(false);
    InstallAccessibility();
    FrmMain mainScreen(&QDate::currentDate);
    ScreenPrompts prompts(mainScreen.LocateDialog());
    Module1::SetUserPrompts(&prompts);
    mainScreen.ShowScreen();
    // A failure at start-up has been shown; the event loop that would end on it never ran.
    if (FailureShown())
        return EXIT_FAILURE;
    return application.exec();
}
