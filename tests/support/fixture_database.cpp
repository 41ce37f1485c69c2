#include "fixture_database.h"

#include "sqlite_statement.h"

#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace {

struct Connection {
    sqlite3 *handle = nullptr;
    explicit Connection(const QString &path) {
        if (sqlite3_open(QFile::encodeName(path).constData(), &handle) != SQLITE_OK)
            fail("open");
    }
    ~Connection() { sqlite3_close(handle); }
    [[noreturn]] void fail(const char *what) const {
        throw std::runtime_error(std::string("fixture database ") + what + ": " +
                                 sqlite3_errmsg(handle));
    }
    void execute(const QString &sql) const {
        if (sqlite3_exec(handle, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            fail("exec");
    }
};

void bindValue(const Connection &db, sqlite3_stmt *statement, int index, const QVariant &value) {
    int rc = SQLITE_OK;
    if (value.isNull())
        rc = sqlite3_bind_null(statement, index);
    else if (value.typeId() == QMetaType::Double)
        rc = sqlite3_bind_double(statement, index, value.toDouble());
    else if (value.typeId() == QMetaType::QString) {
        const QByteArray text = value.toString().toUtf8();
        rc = sqlite3_bind_text(statement, index, text.constData(), int(text.size()),
                               SQLITE_TRANSIENT);
    } else if (value.typeId() == QMetaType::QByteArray) {
        const QByteArray bytes = value.toByteArray();
        rc = sqlite3_bind_blob(statement, index, bytes.constData(), int(bytes.size()),
                               SQLITE_TRANSIENT);
    } else
        rc = sqlite3_bind_int64(statement, index, value.toLongLong());
    if (rc != SQLITE_OK)
        db.fail("bind");
}

void insertRows(const Connection &db, const QString &table, const QList<FixtureRow> &rows) {
    const QString columns = table == "SAINT" ? "Day, Month, sText" : "Day, Month, Year";
    const QByteArray sql =
        QString("INSERT INTO %1 (%2) VALUES (?, ?, ?)").arg(table, columns).toUtf8();
    sqlite3_stmt *prepared = nullptr;
    const int outcome = sqlite3_prepare_v2(db.handle, sql.constData(), -1, &prepared, nullptr);
    const SqliteStatement statement(prepared);
    if (outcome != SQLITE_OK)
        db.fail("prepare");
    for (const FixtureRow &row : rows) {
        bindValue(db, statement.get(), 1, row.first);
        bindValue(db, statement.get(), 2, row.second);
        bindValue(db, statement.get(), 3, row.third);
        if (sqlite3_step(statement.get()) != SQLITE_DONE)
            db.fail("insert");
        sqlite3_reset(statement.get());
    }
}

} // namespace

void WriteCalendarDatabase(const QString &path, const CalendarFixture &fixture) {
    QFile::remove(path);
    const Connection db(path);
    db.execute("BEGIN;"
               "CREATE TABLE SAINT (Day INTEGER, Month INTEGER, sText TEXT);"
               "CREATE TABLE EASTER (Day INTEGER, Month INTEGER, Year INTEGER);"
               "CREATE TABLE WEASTER (Day INTEGER, Month INTEGER, Year INTEGER);");
    insertRows(db, "SAINT", fixture.saint);
    insertRows(db, "EASTER", fixture.easter);
    insertRows(db, "WEASTER", fixture.weaster);
    db.execute("COMMIT;");
}

namespace {

// Copies a database with the files beside it, as they stand, to path.
void CopyWithFilesBeside(const QString &from, const QString &path, const QStringList &suffixes) {
    for (const QString &suffix : suffixes) {
        QFile::remove(path + suffix);
        if (!QFile::copy(from + suffix, path + suffix))
            throw std::runtime_error("fixture database copy failed");
    }
}

} // namespace

void WriteCalendarWithLoggedChanges(const QString &path, const QList<FixtureRow> &inFile,
                                    const QList<FixtureRow> &logged) {
    const QTemporaryDir writerFolder;
    const QString original = writerFolder.filePath("calendar.mdb");
    WriteCalendarDatabase(original, {.easter = inFile});
    const Connection writer(original);
    writer.execute("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;");
    insertRows(writer, "EASTER", logged);
    CopyWithFilesBeside(original, path, {"", "-wal", "-shm"});
}

void WriteCalendarWithInterruptedChange(const QString &path, const QList<FixtureRow> &easter) {
    const QTemporaryDir writerFolder;
    const QString original = writerFolder.filePath("calendar.mdb");
    WriteCalendarDatabase(original, {.easter = easter});
    const Connection writer(original);
    // With a cache of one page, a change larger than a page goes into the file before it
    // commits, and the journal beside it becomes the only record of the rows as they were.
    writer.execute("PRAGMA cache_size = 1; BEGIN; DELETE FROM EASTER;"
                   "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 2000) "
                   "INSERT INTO SAINT SELECT 1, 1, printf('%.*c', 100, 'x') FROM n;");
    CopyWithFilesBeside(original, path, {"", "-journal"});
    writer.execute("ROLLBACK;");
}

HeldLock::HeldLock(const QString &path, std::chrono::milliseconds duration) {
    if (sqlite3_open(QFile::encodeName(path).constData(), &connection) != SQLITE_OK ||
        sqlite3_exec(connection, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("fixture lock: ") + sqlite3_errmsg(connection));
    releaser = std::thread([this, duration] {
        std::unique_lock lock(mutex);
        ended.wait_for(lock, duration, [this] { return ending; });
        sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
    });
}

HeldLock::~HeldLock() {
    {
        const std::lock_guard lock(mutex);
        ending = true;
    }
    ended.notify_one();
    releaser.join();
    sqlite3_close(connection);
}

void ExecuteSql(const QString &path, const QString &sql) {
    const Connection db(path);
    db.execute(sql);
}

QList<FixtureRow> GeneratedSaintRows(int count) {
    static const char *const names[] = {"Basil", "Gregory", "John",     "Nicholas",
                                        "Mary",  "Photini", "Σπυρίδων", "Серафим"};
    QList<FixtureRow> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int month = 1 + i % 12;
        const int day = 1 + (i / 12) % 28;
        rows.append(
            {day, month,
             QString("%1 the Confessor, number %2").arg(QString::fromUtf8(names[i % 8])).arg(i)});
    }
    return rows;
}

CalendarFixture GeneratedCalendar(int saintRows) {
    CalendarFixture fixture{.saint = GeneratedSaintRows(saintRows)};
    for (int year = 1900; year <= 2099; ++year) {
        fixture.easter.append({1 + year % 28, 4, year});
        fixture.weaster.append({1 + year % 30, 4, year});
    }
    return fixture;
}
