#include "jet_stream_import.h"

#include "jet_import.h"
#include "jet_stream_format.h"
#include "sqlite_statement.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QtEndian>
#include <cstring>
#include <memory>
#include <sqlite3.h>

namespace Jet {
namespace {

[[noreturn]] void Malformed() {
    throw ReadFailure("the Jet reader's output is incomplete");
}

class Cursor {
public:
    Cursor(const QByteArray &stream, qsizetype start)
        : bytes(stream)
        , position(start) {}

    bool AtEnd() const { return position == bytes.size(); }
    qsizetype Position() const { return position; }
    const QByteArray &Bytes() const { return bytes; }
    char Byte() { return *Take(1); }
    quint16 Word16() { return qFromLittleEndian<quint16>(Take(2)); }
    quint32 Word32() { return qFromLittleEndian<quint32>(Take(4)); }
    quint64 Word64() { return qFromLittleEndian<quint64>(Take(8)); }
    // Points into the stream, which outlives every use of it.
    QByteArrayView String() {
        const quint32 length = Word32();
        return {Take(length), qsizetype(length)};
    }

private:
    const char *Take(quint64 count) {
        if (count > quint64(bytes.size() - position))
            Malformed();
        const char *at = bytes.constData() + position;
        position += qsizetype(count);
        return at;
    }

    const QByteArray &bytes;
    qsizetype position;
};

// Rows go in BatchRows at a time, one statement for many rows: one statement a row costs about
// as much as reading the whole file.
constexpr int BatchRows = 64;

class Importer {
public:
    explicit Importer(sqlite3 *target)
        : database(target) {}

    void Run(Cursor &in) {
        // Nothing is ever rolled back but the whole import, which is dropped on any failure.
        Execute("PRAGMA journal_mode = OFF");
        Execute("BEGIN");
        for (;;) {
            switch (JetStream::RecordType(in.Byte())) {
            case JetStream::RecordType::Table:
                FinishTable(in);
                BeginTable(in);
                break;
            case JetStream::RecordType::Row:
                InsertRow(in);
                break;
            case JetStream::RecordType::Failure:
                throw ReadFailure(QString::fromUtf8(in.String().toByteArray()));
            case JetStream::RecordType::End:
                if (!in.AtEnd())
                    Malformed();
                FinishTable(in);
                Execute("COMMIT");
                return;
            default:
                Malformed();
            }
        }
    }

private:
    [[noreturn]] void FailWithSqlite() const {
        throw ReadFailure(QString::fromUtf8(sqlite3_errmsg(database)));
    }

    void Execute(const QByteArray &sql) const {
        if (sqlite3_exec(database, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            FailWithSqlite();
    }

    static QByteArray Quoted(const QByteArray &name) {
        return '"' + QByteArray(name).replace('"', "\"\"") + '"';
    }

    static QByteArray SqlType(JetStream::ValueKind kind) {
        switch (kind) {
        case JetStream::ValueKind::Integer:
            return "INTEGER";
        case JetStream::ValueKind::Real:
            return "REAL";
        case JetStream::ValueKind::Text:
            return "TEXT";
        }
        Malformed();
    }

    void BeginTable(Cursor &in) {
        const QByteArray name = in.String().toByteArray();
        const quint16 count = in.Word16();
        kinds.clear();
        QList<QByteArray> columns;
        for (quint16 i = 0; i < count; ++i) {
            const auto kind = JetStream::ValueKind(in.Byte());
            columns << Quoted(in.String().toByteArray()) + ' ' + SqlType(kind);
            kinds << kind;
        }
        Execute("CREATE TABLE " + Quoted(name) + " (" + columns.join(", ") + ")");
        // A table of no columns takes no rows; its rows can never come.
        if (count == 0)
            return;
        single.reset(Prepare(name, 1));
        batch.reset(Prepare(name, BatchRows));
    }

    sqlite3_stmt *Prepare(const QByteArray &table, int rows) const {
        QByteArray row = "(" + QByteArray("?, ").repeated(kinds.size());
        row.chop(2);
        row += "), ";
        QByteArray insert = "INSERT INTO " + Quoted(table) + " VALUES " + row.repeated(rows);
        insert.chop(2);
        sqlite3_stmt *prepared = nullptr;
        if (sqlite3_prepare_v2(database, insert.constData(), int(insert.size()), &prepared,
                               nullptr) != SQLITE_OK)
            FailWithSqlite();
        return prepared;
    }

    void Step(sqlite3_stmt *statement) const {
        if (sqlite3_step(statement) != SQLITE_DONE)
            FailWithSqlite();
        sqlite3_reset(statement);
    }

    void InsertRow(Cursor &in) {
        if (!batch)
            Malformed();
        pendingRows << in.Position();
        BindRow(in, batch.get(), int(pendingRows.size() - 1) * int(kinds.size()));
        if (pendingRows.size() == BatchRows) {
            Step(batch.get());
            pendingRows.clear();
        }
    }

    // The rows short of a whole batch are read again from the stream, one statement each.
    void FinishTable(const Cursor &in) {
        for (const qsizetype start : std::as_const(pendingRows)) {
            Cursor row(in.Bytes(), start);
            BindRow(row, single.get(), 0);
            Step(single.get());
        }
        pendingRows.clear();
        single.reset();
        batch.reset();
    }

    void BindRow(Cursor &in, sqlite3_stmt *target, int firstIndex) const {
        for (int i = 0; i < kinds.size(); ++i)
            BindValue(in, target, firstIndex + i + 1, kinds[i]);
    }

    static void BindValue(Cursor &in, sqlite3_stmt *target, int index, JetStream::ValueKind kind) {
        const char present = in.Byte();
        if (present == 0) {
            sqlite3_bind_null(target, index);
            return;
        }
        if (present != 1)
            Malformed();
        switch (kind) {
        case JetStream::ValueKind::Integer:
            sqlite3_bind_int64(target, index, sqlite3_int64(in.Word64()));
            return;
        case JetStream::ValueKind::Real: {
            const quint64 bits = in.Word64();
            double number;
            std::memcpy(&number, &bits, sizeof number);
            sqlite3_bind_double(target, index, number);
            return;
        }
        case JetStream::ValueKind::Text: {
            const QByteArrayView text = in.String();
            sqlite3_bind_text(target, index, text.data(), int(text.size()), SQLITE_STATIC);
            return;
        }
        }
    }

    sqlite3 *database;
    QList<JetStream::ValueKind> kinds;
    QList<qsizetype> pendingRows; // where each row bound into the batch starts in the stream
    SqliteStatement single;
    SqliteStatement batch;
};

} // namespace

void ImportStream(const QByteArray &stream, sqlite3 *database) {
    if (!stream.startsWith(QByteArray(JetStream::Magic, sizeof JetStream::Magic)))
        Malformed();
    Cursor in(stream, sizeof JetStream::Magic);
    Importer(database).Run(in);
}

} // namespace Jet
