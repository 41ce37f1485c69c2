#include "jet_reader_process.h"

#include "file_system.h"
#include "jet_import.h"
#include "jet_reader_hand_over.h"
#include "jet_reader_location.h"
#include "jet_stream_format.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLoggingCategory>
#include <QProcess>
#include <QScopeGuard>
#include <new>

Q_LOGGING_CATEGORY(JetReaderLog, "kelvaran.jetreader")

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

// What the reader says besides its stream (its own and libmdb's warnings): only the end is kept,
// where the last word before a failure stands.
constexpr qsizetype KeptMessageBytes = 4096;

QString LastLine(const QByteArray &messages) {
    const QList<QByteArray> lines = messages.trimmed().split('\n');
    return QString::fromUtf8(lines.isEmpty() ? QByteArray() : lines.last().trimmed());
}

QString Seconds(std::chrono::milliseconds limit) {
    return QString::number(limit.count() / 1000.0);
}

QByteArray ReadStream(QProcess &process, FileSystem::FileDescriptor calendar,
                      std::chrono::milliseconds limit) {
    QByteArray stream;
    QByteArray messages;
    // Whatever way this ends, the reader is stopped and nothing more is read from it.
    const auto stopReader = qScopeGuard([&process] {
        process.closeReadChannel(QProcess::StandardOutput);
        process.closeReadChannel(QProcess::StandardError);
        process.kill();
        process.waitForFinished(-1);
    });
    const auto keepMessages = [&] {
        messages += process.readAllStandardError();
        if (messages.size() > KeptMessageBytes)
            messages = messages.right(KeptMessageBytes);
    };
    const QDeadlineTimer deadline(limit);
    HandOver(process, calendar);
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(int(deadline.remainingTime())))
        throw ReadFailure(QString("the Jet reader %1 could not be started: %2")
                              .arg(process.program(), process.errorString()));
    calendar = {};
    for (;;) {
        if (deadline.hasExpired())
            throw ReadFailure(
                QString("reading the Jet file took longer than %1 seconds").arg(Seconds(limit)));
        const bool more = process.waitForReadyRead(int(deadline.remainingTime()));
        stream += process.readAllStandardOutput();
        keepMessages();
        if (stream.size() > JetStream::MostStreamBytes)
            throw ReadFailure(QString("the Jet reader's output grew past %1 MiB, more than any "
                                      "calendar holds")
                                  .arg(JetStream::MostStreamBytes / (1024 * 1024)));
        if (!more && process.state() == QProcess::NotRunning)
            break;
    }
    process.waitForFinished(int(std::max<qint64>(0, deadline.remainingTime())));
    keepMessages();
    if (!messages.isEmpty())
        qCWarning(JetReaderLog).noquote() << LastLine(messages);
    if (process.state() != QProcess::NotRunning)
        throw ReadFailure(
            QString("reading the Jet file took longer than %1 seconds").arg(Seconds(limit)));
    if (process.exitStatus() != QProcess::NormalExit)
        throw ReadFailure(QString("the Jet reader was ended by signal %1 while reading it")
                              .arg(process.exitCode()));
    if (process.exitCode() != 0)
        throw ReadFailure("the Jet reader stopped on the file (it may be damaged)");
    return stream;
}

} // namespace

void UseReaderForTesting(const QString &program, std::chrono::milliseconds limit) {
    ChosenReader() = {program, limit};
}

QByteArray RunJetReader(const QString &absolutePath) {
    // Opened here, where the name is the file system's own bytes, and checked once: the reader
    // reads the very file that was checked.
    FileSystem::Opened calendar = FileSystem::OpenForReading(absolutePath);
    if (!calendar.file.IsOpen())
        throw ReadFailure(calendar.failure);
    if (!FileSystem::IsRegularFile(calendar.file))
        throw ReadFailure("it is not a regular file");
    try {
        QProcess process;
        process.setProgram(ReaderProgram());
        process.setArguments({CalendarArgument(absolutePath, calendar.file)});
        // An empty environment: libmdb reads search paths, encodings and options from variables.
        process.setProcessEnvironment(QProcessEnvironment());
        process.setStandardInputFile(QProcess::nullDevice());
        return ReadStream(process, std::move(calendar.file), ChosenReader().limit);
    } catch (const std::bad_alloc &) {
        throw ReadFailure("there was not enough memory to read it");
    }
}

} // namespace Jet
