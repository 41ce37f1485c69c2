#pragma once

// A small object layer over SQLite that offers the operations the data module was designed
// around: an engine object, a database handle, and a forward row cursor ("recordset") with
// RecordCount, BOF/EOF, MoveFirst, MoveNext, Fields(i).Value and Close. Databases are opened
// read-only and never created, nothing beside them is written (sqlite_calendar_file.h), and every
// query runs under the limits of query_limits.h. Every failure is thrown as a DatabaseFailure;
// one of the file or of a query names the file.

#include "query_limits.h"
#include "sqlite_statement.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_value;

namespace Jet {
class ImportCache;
}

namespace Engine {

class ReadingWatch;

using Statement = SqliteStatement;

struct Field {
    QVariant Value; // null QVariant for SQL NULL; qlonglong, double, QString or QByteArray
};

class Recordset {
public:
    // filePath names the file in failures; left is what the query's preparation left of its
    // time; watch, when there is one, tells whether the rows read were one state of the file.
    Recordset(std::shared_ptr<sqlite3> openConnection, Statement prepared, QString filePath,
              QueryTimeBudget left, std::shared_ptr<const ReadingWatch> watch);
    Recordset(const Recordset &) = delete;
    Recordset &operator=(const Recordset &) = delete;

    // Rows visited so far: 0 exactly when the result has no row. Not the number of rows.
    long RecordCount() const { return visitedRows; }
    bool Bof() const; // named so because BOF/EOF clash with the C library's EOF macro
    bool Eof() const;
    void MoveFirst();
    void MoveNext();
    Field Fields(int position) const;
    void Close();

    // For loading many rows: the value at the column when it is an integer, or text, as Fields
    // would give it but without building a QVariant; nothing for a value of another kind.
    std::optional<qint64> IntegerField(int column) const;
    bool ReadTextField(int column, QString &into) const;

private:
    void requireOpen() const;
    void requireCurrentRow() const;
    sqlite3_value *currentValue(int column) const;
    bool step();
    int handOut(int bytes) const; // counts a value's bytes against the result's limit

    std::shared_ptr<sqlite3> connection;
    Statement statement;
    QString path;
    QueryTimeBudget budget;
    std::shared_ptr<const ReadingWatch> reading;
    mutable long long handedOutBytes = 0;
    long visitedRows = 0;
    long position = 0; // 1-based row the cursor stands on; 0 before the first row
    bool pastEnd = false;
};

class Database {
public:
    Database(std::shared_ptr<sqlite3> openConnection, QString openedPath,
             std::shared_ptr<const ReadingWatch> watch = {});

    const QString &Path() const { return path; }

    // The parameter, when given, is bound to the query's one "?" marker.
    std::unique_ptr<Recordset> OpenRecordset(const QString &sql,
                                             const std::optional<QString> &parameter = {});

private:
    std::shared_ptr<sqlite3> connection;
    QString path; // as opened, for messages
    std::shared_ptr<const ReadingWatch> reading;
};

class DBEngine {
public:
    DBEngine();
    ~DBEngine();
    // A relative path is taken from the current directory. SQLite files are opened in place;
    // Jet (.mdb) files are read into memory, and that is kept while the file is unchanged.
    std::unique_ptr<Database> OpenDatabase(const QString &path);

    // Told when a reading that takes a noticeable time begins (true) and ends (false).
    void SetBusyNotice(std::function<void(bool)> notice);

private:
    std::unique_ptr<Jet::ImportCache> jetImports;
    std::function<void(bool)> busyNotice;
};

// Name of the SQL function that tells whether its first argument begins with its second,
// ignoring letter case and accents. The name lookup's query uses it.
inline constexpr const char *BeginsWithFunction = "BeginsWith";

} // namespace Engine
