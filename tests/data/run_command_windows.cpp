#include "run_command.h"

#include <QProcess>
#include <QStringList>

CommandResult RunCommand(const std::vector<std::string> &arguments) {
    CommandResult result;
    QStringList rest;
    for (auto argument = arguments.begin() + 1; argument != arguments.end(); ++argument)
        rest.append(QString::fromStdString(*argument));
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Text mode: a program's lines end in CR LF on Windows, and the tests read lines.
    process.start(QString::fromStdString(arguments.front()), rest,
                  QIODevice::ReadOnly | QIODevice::Text);
    if (!process.waitForStarted(-1)) {
        result.output = "could not start " + arguments.front();
        return result;
    }
    process.waitForFinished(-1);
    result.output = process.readAll().toStdString();
    if (process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    return result;
}
