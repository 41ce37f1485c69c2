#include "jet_reader_process.h"

#include "jet_import.h"
#include "jet_reader_location.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>

namespace Jet {
namespace {

struct Reader {
    QString program; // empty: the one installed with the program
    std::chrono::milliseconds limit = ReadTimeLimit;
};

Reader &ChosenReader() {
    static Reader reader;
    return reader;
}

// Found only from the program's own folder: no search path and no folder of the build, which
// another user could fill.
QString ReaderProgram() {
    if (!ChosenReader().program.isEmpty())
        return ChosenReader().program;
    if (QCoreApplication::instance() == nullptr)
        throw ReadFailure("the Jet reader is found from the program's folder, and there is no "
                          "program");
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + u'/' +
                           QLatin1String(JetReaderFromProgramFolder));
}

} // namespace

void UseReaderForTesting(const QString &program, std::chrono::milliseconds limit) {
    ChosenReader() = {program, limit};
}

QByteArray RunJetReader(const QString &absolutePath) {
    const std::chrono::milliseconds limit = ChosenReader().limit;
    QProcess process;
    process.setProgram(ReaderProgram());
    process.setArguments({absolutePath});
    // An empty environment: libmdb reads search paths, encodings and options from variables.
    process.setProcessEnvironment(QProcessEnvironment());
    process.setStandardInputFile(QProcess::nullDevice());
    // libmdb's warnings are no part of the program's output.
    process.setStandardErrorFile(QProcess::nullDevice());
    const QDeadlineTimer deadline(limit);
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(int(deadline.remainingTime())))
        throw ReadFailure(QString("the Jet reader %1 could not be started: %2")
                              .arg(process.program(), process.errorString()));
    if (!process.waitForFinished(int(deadline.remainingTime()))) {
        process.kill();
        process.waitForFinished(-1);
        throw ReadFailure(QString("reading the Jet file took longer than %1 seconds")
                              .arg(QString::number(limit.count() / 1000.0)));
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw ReadFailure("the Jet reader stopped on the file (it may be damaged)");
    return process.readAllStandardOutput();
}

} // namespace Jet
