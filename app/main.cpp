#include "frm_main.h"
#include "kelvaran_application.h"
#include "screen_prompts.h"

#include <QDate>

int main(int argc, char *argv[]) {
    KelvaranApplication application(argc, argv);
    FrmMain mainScreen(&QDate::currentDate);
    ScreenPrompts prompts(mainScreen.LocateDialog());
    Module1::SetUserPrompts(&prompts);
    try {
        mainScreen.ShowScreen();
    } catch (const std::exception &failure) {
        return KelvaranApplication::ReportFailure(failure);
    }
    return application.exec();
}
