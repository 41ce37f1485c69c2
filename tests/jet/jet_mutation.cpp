// Corrupted copies of the Jet fixtures, each opened through the store with all four lookups.
// Every copy must either load or end in a DatabaseFailure, within the reader's time limit plus a
// margin; the program itself must never crash (this runs with the sanitizers). A reader that
// stopped is run once more on its own: a sanitizer report blaming our reader's code, rather than
// libmdb's, is a failure too. Prints its figures and exits non-zero on any violation.
// Usage: jet_mutation --seed N --count N

#include "jet_calendar_fixtures.h"
#include "jet_import.h"
#include "jet_writer.h"
#include "module1.h"
#include "recording_prompts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <random>

namespace {

constexpr qint64 LimitMarginMilliseconds = 5000;

struct Options {
    unsigned seed = 1;
    int count = 100;
};

Options ParseOptions(const QStringList &arguments) {
    Options options;
    for (int i = 1; i + 1 < arguments.size(); i += 2) {
        if (arguments[i] == "--seed")
            options.seed = arguments[i + 1].toUInt();
        else if (arguments[i] == "--count")
            options.count = arguments[i + 1].toInt();
    }
    return options;
}

// A table property block with one chunk, of property names: libmdb parses these blocks as it
// reads the catalog, and some damage to them sends it into a loop.
QByteArray PropertyBlock(JetWriter::Format format) {
    QByteArray block(format == JetWriter::Format::Jet3 ? "KKD\0" : "MR2\0", 4);
    const QByteArray name = "Description";
    const int chunkLength = 4 + 2 + 2 + int(name.size());
    block.append(char(chunkLength)).append(3, '\0');
    block.append('\x80').append('\0');
    block.append(char(name.size())).append('\0').append(name);
    return block;
}

QList<QByteArray> BaseFiles() {
    QList<QByteArray> files;
    for (const JetCalendarCase &jetCase : JetCalendarCases()) {
        JetWriter::Database database = JetDatabaseFor(jetCase);
        files << JetWriter::Write(database);
        for (JetWriter::Table &table : database.tables)
            table.properties = PropertyBlock(database.format);
        files << JetWriter::Write(database);
    }
    return files;
}

// Edits land where the structure is: the first bytes of a page (header fields, table
// definitions, row-offset words, usage maps) and its last bytes (the rows).
QByteArray Mutate(QByteArray file, std::mt19937 &random) {
    const int pageSize = file[0x14] == 0 ? 2048 : 4096;
    const int pages = int(file.size()) / pageSize;
    const int edits = 1 + int(random() % 6);
    for (int n = 0; n < edits; ++n) {
        const int page = int(random() % unsigned(pages));
        const bool head = random() % 2 == 0;
        const int offset = head ? int(random() % 160) : pageSize - 1 - int(random() % 600);
        char &byte = file[page * pageSize + offset];
        switch (random() % 4) {
        case 0:
            byte = char(random());
            break;
        case 1:
            byte = char(byte ^ (1 << (random() % 8)));
            break;
        case 2:
            byte = 0;
            break;
        default:
            byte = char(0xff);
        }
    }
    if (random() % 20 == 0)
        file.truncate(qsizetype(random() % unsigned(file.size())));
    return file;
}

QString RunLookups() {
    try {
        Module1::SearchSaintsByDate("6", "1");
        Module1::SearchSaintsByName("Th");
        Module1::SearchPascha("2024");
        Module1::SearchWesternEaster("2000");
        Module1::CloseQuery();
        return {};
    } catch (const DatabaseFailure &failure) {
        return QString::fromUtf8(failure.what());
    }
}

QString Kind(const QString &failure) {
    if (failure.isEmpty())
        return "loaded";
    if (failure.contains("took longer than"))
        return "failed: reader stopped at the time limit";
    if (failure.contains("stopped on the file"))
        return "failed: reader crashed or exited";
    if (failure.contains("Unrecognized database format"))
        return "failed: unrecognized format";
    if (failure.startsWith("Could not open the calendar database"))
        return "failed: damage reported by the reader";
    return "failed: query or row value rejected";
}

// UBSan reports only come from instrumented code, which libmdb is not. An AddressSanitizer
// report belongs to the first of its frames that is either libmdb's or glib's, or our reader's;
// the frames before it are the C library's (iconv, say) or the sanitizer's own.
bool BlamesOurReader(const QString &report) {
    if (report.contains("runtime error:"))
        return true;
    if (!report.contains("ERROR: AddressSanitizer"))
        return false;
    for (const QString &line : report.split('\n')) {
        if (!line.trimmed().startsWith('#'))
            continue;
        if (line.contains("libmdb") || line.contains("libglib"))
            return false;
        if (line.contains("/jetreader/"))
            return true;
    }
    return false;
}

QString ReaderReport(const QString &path) {
    QProcess reader;
    reader.setProcessEnvironment(QProcessEnvironment());
    reader.start(QStringLiteral(KELVARAN_JETREADER_BUILD_PATH), {path});
    if (!reader.waitForFinished(int(Jet::ReadTimeLimit.count()))) {
        reader.kill();
        reader.waitForFinished(-1);
    }
    return QString::fromUtf8(reader.readAllStandardError());
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    UseBuiltJetReader();
    const Options options = ParseOptions(application.arguments());
    QTemporaryDir scratch;
    SilentPrompts prompts;
    const QList<QByteArray> bases = BaseFiles();
    std::mt19937 random(options.seed);
    QMap<QString, int> kinds;
    int violations = 0;
    QTextStream out(stdout);
    for (int i = 0; i < bases.size(); ++i) {
        const QString path = scratch.filePath(QString("base-%1.mdb").arg(i));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bases[i]) < 0)
            return 2;
        file.close();
        Module1::ResetForTesting();
        Module1::SetUserPrompts(&prompts);
        Module1::DatabasePath = path;
        if (const QString failure = RunLookups(); !failure.isEmpty()) {
            out << "fixture " << i << " does not load: " << failure << Qt::endl;
            return 2;
        }
    }
    for (int i = 0; i < options.count; ++i) {
        const QString path = scratch.filePath(QString("mutant-%1.mdb").arg(i));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(Mutate(bases[i % bases.size()], random)) < 0)
            return 2;
        file.close();
        Module1::ResetForTesting();
        Module1::SetUserPrompts(&prompts);
        Module1::DatabasePath = path;
        QElapsedTimer timer;
        timer.start();
        const QString failure = RunLookups();
        const qint64 elapsed = timer.elapsed();
        const QString kind = Kind(failure);
        ++kinds[kind];
        if (elapsed > Jet::ReadTimeLimit.count() + LimitMarginMilliseconds) {
            ++violations;
            out << "copy " << i << " took " << elapsed << " ms: " << failure << Qt::endl;
        }
        if (kind.contains("crashed") && BlamesOurReader(ReaderReport(path))) {
            ++violations;
            out << "copy " << i << " crashed our reader's code; kept as " << path << Qt::endl;
            scratch.setAutoRemove(false);
            continue;
        }
        QFile::remove(path);
    }
    Module1::ResetForTesting();
    out << "jet mutation, seed " << options.seed << ": " << options.count << " copies";
    for (auto kind = kinds.cbegin(); kind != kinds.cend(); ++kind)
        out << "; " << kind.value() << " " << kind.key();
    out << "; " << violations << " past the limit or crashing our code" << Qt::endl;
    return violations == 0 ? 0 : 1;
}
