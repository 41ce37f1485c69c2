#include "engine.h"

#include "database_failure.h"
#include "file_format.h"
#include "jet_import.h"
#include "query_limits.h"
#include "read_only_vfs.h"
#include "sqlite_calendar_file.h"
#include "text_folding.h"
#include "utf8_decoding.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QStringDecoder>
#include <cstring>
#include <optional>
#include <sqlite3.h>
#include <string_view>

namespace Engine {
namespace {

const char *const NoCurrentRecord = "No current record.";
const char *const ObjectClosed = "Object invalid or no longer set.";

// The engine's own words, unless the limits or the way the file is read say more.
QString FailureReason(sqlite3 *connection, const QString &path) {
    const int code = sqlite3_extended_errcode(connection);
    if (QString reason = LimitReached(code); !reason.isEmpty())
        return reason;
    if (QString reason = ReadingFailure(path, code); !reason.isEmpty())
        return reason;
    return QString::fromUtf8(sqlite3_errmsg(connection));
}

bool IsAsciiWord(const char *eightBytes) {
    constexpr quint64 HighBits = 0x8080808080808080ULL;
    quint64 word;
    std::memcpy(&word, eightBytes, sizeof word);
    return (word & HighBits) == 0;
}

// Looks at eight bytes at a time: every text of every row passes through here.
bool IsAscii(QByteArrayView bytes) {
    qsizetype i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        if (!IsAsciiWord(bytes.data() + i))
            return false;
    }
    for (; i < bytes.size(); ++i)
        if (uchar(bytes[i]) >= 0x80)
            return false;
    return true;
}

// Widens well-formed UTF-8 that does not begin with a byte-order mark into UTF-16 at into, which
// has room for one unit a byte, and returns the units written; nothing for any other text, which
// Qt's decoder then reads, with its own rules for what is malformed. Letters of two bytes, every
// Greek and Cyrillic one, take the short way: Qt's general decoder takes twice as long over them.
std::optional<qsizetype> WidenWellFormedUtf8(QByteArrayView bytes, char16_t *into) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return std::nullopt;
    const std::string_view text(bytes.data(), size_t(bytes.size()));
    char16_t *out = into;
    size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead < 0x80) {
            *out++ = lead;
            ++at;
            // The rest of a run of Latin words, eight bytes at a time.
            while (at + 8 <= text.size() && IsAsciiWord(text.data() + at)) {
                for (int k = 0; k < 8; ++k)
                    *out++ = static_cast<unsigned char>(text[at++]);
            }
            continue;
        }
        const auto next = at + 1 < text.size() ? static_cast<unsigned char>(text[at + 1]) : 0;
        if (lead >= 0xC2 && lead < 0xE0 && (next & 0xC0) == 0x80) {
            *out++ = char16_t((lead & 0x1F) << 6 | (next & 0x3F));
            at += 2;
            continue;
        }
        const Utf8Sequence sequence = DecodeUtf8At(text, at);
        if (!sequence.wellFormed)
            return std::nullopt;
        if (QChar::requiresSurrogates(sequence.codePoint)) {
            *out++ = QChar::highSurrogate(sequence.codePoint);
            *out++ = QChar::lowSurrogate(sequence.codePoint);
        } else {
            *out++ = char16_t(sequence.codePoint);
        }
        at += sequence.length;
    }
    return out - into;
}

// BeginsWith(text, prefix): 1 when text begins with prefix, ignoring case and accents; NULL
// when either is NULL. The folded prefix is kept with the statement, so it is folded once per
// query rather than once per row.
void BeginsWith(sqlite3_context *context, int, sqlite3_value **arguments) {
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    auto *prefix = static_cast<std::u32string *>(sqlite3_get_auxdata(context, 1));
    if (prefix == nullptr) {
        if (sqlite3_value_type(arguments[1]) == SQLITE_NULL) {
            sqlite3_result_null(context);
            return;
        }
        const auto *bytes = reinterpret_cast<const char *>(sqlite3_value_text(arguments[1]));
        const int length = sqlite3_value_bytes(arguments[1]);
        prefix = new std::u32string(TextFolding::Fold(QString::fromUtf8(bytes, length)));
        sqlite3_set_auxdata(context, 1, prefix,
                            [](void *p) { delete static_cast<std::u32string *>(p); });
        prefix = static_cast<std::u32string *>(sqlite3_get_auxdata(context, 1));
        if (prefix == nullptr) {
            sqlite3_result_error_nomem(context);
            return;
        }
    }
    // Every text begins with nothing: the empty lookup, which lists every row, reads no text.
    if (prefix->empty()) {
        sqlite3_result_int(context, 1);
        return;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(arguments[0]));
    const int length = sqlite3_value_bytes(arguments[0]);
    sqlite3_result_int(context,
                       TextFolding::BeginsWithFolded({text, size_t(length)}, *prefix) ? 1 : 0);
}

// Every connection, to a file or to an imported Jet calendar, gets the same functions and limits.
void PrepareConnection(sqlite3 *connection) {
    if (sqlite3_create_function_v2(connection, BeginsWithFunction, 2,
                                   SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                   BeginsWith, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw DatabaseFailure(QString::fromUtf8(sqlite3_errmsg(connection)));
    LimitConnection(connection);
}

} // namespace

Recordset::Recordset(std::shared_ptr<sqlite3> openConnection, Statement prepared, QString filePath,
                     QueryTimeBudget left, std::shared_ptr<const ReadingWatch> watch)
    : connection(std::move(openConnection))
    , statement(std::move(prepared))
    , path(std::move(filePath))
    , budget(left)
    , reading(std::move(watch)) {
    if (step()) {
        visitedRows = 1;
        position = 1;
    }
}

bool Recordset::step() {
    switch (budget.Run([this] { return sqlite3_step(statement.get()); })) {
    case SQLITE_ROW:
        return true;
    case SQLITE_DONE:
        if (reading && !reading->ReadWasWhole())
            throw ChangedWhileRead{path};
        pastEnd = true;
        return false;
    default:
        // The message belongs to the connection; read it before the statement goes.
        const QString reason = FailureReason(connection.get(), path);
        statement.reset();
        if (reading && reading->AnythingChanged())
            throw ChangedWhileRead{path};
        throw CouldNotRead(path, reason);
    }
}

void Recordset::requireOpen() const {
    if (!statement)
        throw DatabaseFailure(ObjectClosed);
}

void Recordset::requireCurrentRow() const {
    requireOpen();
    if (visitedRows == 0 || pastEnd)
        throw DatabaseFailure(NoCurrentRecord);
}

bool Recordset::Bof() const {
    requireOpen();
    return visitedRows == 0;
}

bool Recordset::Eof() const {
    requireOpen();
    return pastEnd;
}

void Recordset::MoveFirst() {
    requireOpen();
    if (visitedRows == 0)
        throw DatabaseFailure(NoCurrentRecord);
    if (position == 1 && !pastEnd)
        return;
    // A forward cursor reaches the first row again by running its query again.
    sqlite3_reset(statement.get());
    budget = {};
    handedOutBytes = 0;
    pastEnd = false;
    position = step() ? 1 : 0;
}

void Recordset::MoveNext() {
    requireCurrentRow();
    if (step()) {
        ++position;
        visitedRows = std::max(visitedRows, position);
    }
}

Field Recordset::Fields(int column) const {
    requireCurrentRow();
    sqlite3_stmt *const row = statement.get();
    if (column < 0 || column >= sqlite3_column_count(row))
        throw DatabaseFailure("Item not found in this collection.");
    switch (sqlite3_column_type(row, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return {qlonglong(sqlite3_column_int64(row, column))};
    case SQLITE_FLOAT:
        return {sqlite3_column_double(row, column)};
    case SQLITE_BLOB: {
        const auto *bytes = static_cast<const char *>(sqlite3_column_blob(row, column));
        return {QByteArray(bytes, handOut(sqlite3_column_bytes(row, column)))};
    }
    default: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(row, column));
        return {QString::fromUtf8(text, handOut(sqlite3_column_bytes(row, column)))};
    }
    }
}

int Recordset::handOut(int bytes) const {
    handedOutBytes += bytes;
    if (handedOutBytes > ResultBytes)
        throw CouldNotRead(path, QString("the rows found hold more than %1 MiB of text")
                                     .arg(ResultBytes / (1024 * 1024)));
    return bytes;
}

// One call into the statement for the value, whose kind and contents are then read from it
// directly: each call into a statement costs as much as reading a small value. The value lives
// until the next step; being SQLite's unprotected kind, it is read on this connection's one
// thread only, as every value here is.
sqlite3_value *Recordset::currentValue(int column) const {
    requireCurrentRow();
    return sqlite3_column_value(statement.get(), column);
}

std::optional<qint64> Recordset::IntegerField(int column) const {
    sqlite3_value *const value = currentValue(column);
    if (sqlite3_value_type(value) != SQLITE_INTEGER)
        return std::nullopt;
    return sqlite3_value_int64(value);
}

bool Recordset::ReadTextField(int column, QString &into) const {
    sqlite3_value *const value = currentValue(column);
    if (sqlite3_value_type(value) != SQLITE_TEXT)
        return false;
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    const QByteArrayView bytes(text, handOut(sqlite3_value_bytes(value)));
    // ASCII text, most of a calendar's, widens byte for byte, with no decoder to set up.
    if (IsAscii(bytes)) {
        into.resize(0); // keeps the room
        into.append(QLatin1StringView(bytes.data(), bytes.size()));
        return true;
    }
    // Decodes as QString::fromUtf8 does, into the room the text already has.
    into.resize(bytes.size());
    if (const auto units = WidenWellFormedUtf8(bytes, reinterpret_cast<char16_t *>(into.data()))) {
        into.resize(*units);
        return true;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    into.resize(decoder.requiredSpace(bytes.size()));
    into.resize(decoder.appendToBuffer(into.data(), bytes) - into.constData());
    return true;
}

void Recordset::Close() {
    requireOpen();
    statement.reset();
}

Database::Database(std::shared_ptr<sqlite3> openConnection, QString openedPath,
                   std::shared_ptr<const ReadingWatch> watch)
    : connection(std::move(openConnection))
    , path(std::move(openedPath))
    , reading(std::move(watch)) {}

std::unique_ptr<Recordset> Database::OpenRecordset(const QString &sql,
                                                   const std::optional<QString> &parameter) {
    const QByteArray query = sql.toUtf8();
    sqlite3_stmt *prepared = nullptr;
    QueryTimeBudget budget;
    const int outcome = budget.Run([&] {
        return sqlite3_prepare_v2(connection.get(), query.constData(), int(query.size()), &prepared,
                                  nullptr);
    });
    Statement statement(prepared);
    if (outcome != SQLITE_OK) {
        // SQLite reads the file only when the first query needs its schema, so this is where
        // a file that is not a database shows.
        const QString reason = FailureReason(connection.get(), path);
        if (reading && reading->AnythingChanged())
            throw ChangedWhileRead{path};
        if (sqlite3_errcode(connection.get()) == SQLITE_NOTADB)
            throw CouldNotOpen(path, reason);
        throw CouldNotRead(path, reason);
    }
    if (!statement)
        throw DatabaseFailure("The query text holds no statement.");
    if (parameter) {
        const QByteArray value = parameter->toUtf8();
        // No value the file may hold is as long, so none begins with it or equals it: the query
        // finds nothing, as it does with NULL.
        const int bound = value.size() > LongestValueBytes
                              ? sqlite3_bind_null(statement.get(), 1)
                              // constData() of an empty array is "", never null, so an empty text
                              // binds as text.
                              : sqlite3_bind_text(statement.get(), 1, value.constData(),
                                                  int(value.size()), SQLITE_TRANSIENT);
        if (bound != SQLITE_OK)
            throw CouldNotRead(path, FailureReason(connection.get(), path));
    }
    return std::make_unique<Recordset>(connection, std::move(statement), path, budget, reading);
}

DBEngine::DBEngine()
    : jetImports(std::make_unique<Jet::ImportCache>(ReadOnlyVfsName(LockingLayer::Ordinary))) {
    sqlite3_initialize();
    LimitEngineMemory();
}

DBEngine::~DBEngine() = default;

void DBEngine::SetBusyNotice(std::function<void(bool)> notice) {
    busyNotice = std::move(notice);
}

std::unique_ptr<Database> DBEngine::OpenDatabase(const QString &path) {
    // An absolute path can never be taken for an SQLite URI, which could name another file or
    // ask for write access.
    const QString absolutePath = QFileInfo(path).absoluteFilePath();
    const FileFormat format = DetectFileFormat(absolutePath);
    switch (format) {
    case FileFormat::Jet:
        try {
            const bool reads = !jetImports->Holds(absolutePath);
            if (reads && busyNotice)
                busyNotice(true);
            const auto noticeEnd = qScopeGuard([&] {
                if (reads && busyNotice)
                    busyNotice(false);
            });
            return std::make_unique<Database>(jetImports->Open(absolutePath, PrepareConnection),
                                              absolutePath);
        } catch (const Jet::ReadFailure &failure) {
            throw CouldNotOpen(absolutePath, failure.reason);
        }
    case FileFormat::Unrecognized:
        throw CouldNotOpen(absolutePath, "Unrecognized database format");
    case FileFormat::SQLite:
    case FileFormat::SQLiteInWalMode:
        break;
    }
    OpenedCalendarFile opened =
        OpenSQLiteCalendarFile(absolutePath, format == FileFormat::SQLiteInWalMode);
    PrepareConnection(opened.connection.get());
    return std::make_unique<Database>(std::move(opened.connection), absolutePath,
                                      std::move(opened.watch));
}

} // namespace Engine
