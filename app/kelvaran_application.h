#pragma once

#include <QApplication>
#include <exception>

// The application object. A failure that no handler caught ends up here: its text is shown
// under the program's title and the program ends with a non-zero exit code.
class KelvaranApplication : public QApplication {
public:
    KelvaranApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // For failures raised outside the event loop, during start-up.
    static int ReportFailure(const std::exception &failure);
};
