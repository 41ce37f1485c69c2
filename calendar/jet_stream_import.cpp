#include "jet_stream_import.h"

#include "jet_read_failure.h"
#include "jet_stream_format.h"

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
    explicit Cursor(const QByteArray &bytes)
        : bytes(bytes) {}

    bool AtEnd() const { return position == bytes.size(); }
    char Byte() { return *Take(1); }
    quint16 Word16() { return qFromLittleEndian<quint16>(Take(2)); }
    quint32 Word32() { return qFromLittleEndian<quint32>(Take(4)); }
    quint64 Word64() { return qFromLittleEndian<quint64>(Take(8)); }
    QByteArray String() {
        const quint32 length = Word32();
        return QByteArray(Take(length), qsizetype(length));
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
    qsizetype position = 0;
};

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

class Importer {
public:
    explicit Importer(sqlite3 *database)
        : database(database) {}

    void Run(Cursor &in) {
        Execute("BEGIN");
        for (;;) {
            switch (JetStream::RecordType(in.Byte())) {
            case JetStream::RecordType::Table:
                BeginTable(in);
                break;
            case JetStream::RecordType::Row:
                InsertRow(in);
                break;
            case JetStream::RecordType::Failure:
                throw ReadFailure(QString::fromUtf8(in.String()));
            case JetStream::RecordType::End:
                if (!in.AtEnd())
                    Malformed();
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
        const QByteArray name = in.String();
        const quint16 count = in.Word16();
        kinds.clear();
        QList<QByteArray> columns;
        for (quint16 i = 0; i < count; ++i) {
            const auto kind = JetStream::ValueKind(in.Byte());
            columns << Quoted(in.String()) + ' ' + SqlType(kind);
            kinds << kind;
        }
        Execute("CREATE TABLE " + Quoted(name) + " (" + columns.join(", ") + ")");
        QByteArray markers = QByteArray("?, ").repeated(count);
        markers.chop(2);
        const QByteArray insert = "INSERT INTO " + Quoted(name) + " VALUES (" + markers + ")";
        sqlite3_stmt *prepared = nullptr;
        // A table of no columns takes no rows; its rows can never come.
        if (count > 0 && sqlite3_prepare_v2(database, insert.constData(), int(insert.size()),
                                            &prepared, nullptr) != SQLITE_OK)
            FailWithSqlite();
        statement.reset(prepared);
    }

    void InsertRow(Cursor &in) {
        if (!statement)
            Malformed();
        for (int i = 0; i < kinds.size(); ++i)
            BindValue(in, i + 1, kinds[i]);
        if (sqlite3_step(statement.get()) != SQLITE_DONE)
            FailWithSqlite();
        sqlite3_reset(statement.get());
    }

    void BindValue(Cursor &in, int index, JetStream::ValueKind kind) {
        sqlite3_stmt *target = statement.get();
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
            const QByteArray text = in.String();
            sqlite3_bind_text(target, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            return;
        }
        }
    }

    sqlite3 *database;
    QList<JetStream::ValueKind> kinds;
    Statement statement{nullptr, sqlite3_finalize};
};

} // namespace

void ImportStream(const QByteArray &stream, sqlite3 *database) {
    if (!stream.startsWith(QByteArray(JetStream::Magic, sizeof JetStream::Magic)))
        Malformed();
    const QByteArray records = stream.mid(sizeof JetStream::Magic);
    Cursor in(records);
    Importer(database).Run(in);
}

} // namespace Jet
