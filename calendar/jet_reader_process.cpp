#include "jet_reader_process.h"

#include "jet_read_failure.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>

namespace Jet {
namespace {

// Installed, the reader stands beside the program; tests and benchmarks run it where it was
// built.
QString ReaderProgram() {
    if (QCoreApplication::instance() != nullptr) {
        const QString beside =
            QCoreApplication::applicationDirPath() + "/" + QStringLiteral(KELVARAN_JETREADER_NAME);
        if (QFileInfo(beside).isExecutable())
            return beside;
    }
    return QStringLiteral(KELVARAN_JETREADER_BUILD_PATH);
}

} // namespace

QByteArray RunJetReader(const QString &absolutePath) {
    QProcess process;
    process.setProgram(ReaderProgram());
    process.setArguments({absolutePath});
    // An empty environment: libmdb reads search paths, encodings and options from variables.
    process.setProcessEnvironment(QProcessEnvironment());
    process.setStandardInputFile(QProcess::nullDevice());
    // libmdb's warnings are no part of the program's output.
    process.setStandardErrorFile(QProcess::nullDevice());
    const QDeadlineTimer deadline(ReadTimeLimitMilliseconds);
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(int(deadline.remainingTime())))
        throw ReadFailure(QString("the Jet reader %1 could not be started: %2")
                              .arg(process.program(), process.errorString()));
    if (!process.waitForFinished(int(deadline.remainingTime()))) {
        process.kill();
        process.waitForFinished(-1);
        throw ReadFailure(QString("reading the Jet file took longer than %1 seconds")
                              .arg(ReadTimeLimitMilliseconds / 1000));
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw ReadFailure("the Jet reader stopped on the file (it may be damaged)");
    return process.readAllStandardOutput();
}

} // namespace Jet
