#pragma once

// Writes small Jet 3 and Jet 4 database files for the tests: a header page with its masked
// fields, the MSysObjects catalog, one definition page per table, data pages and type 0 page
// usage maps. There are no indexes, memo pages or overflow rows. Nothing on Debian writes Jet
// files, so the tests check this writer's output against two independent readers.

#include "fixture_database.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

namespace JetWriter {

enum class Format { Jet3, Jet4 };

// The values are the column type codes stored in the table definition. LongBinary values are
// byte arrays stored inline in the row, as there are no long value pages; for the same reason a
// Memo column can hold only NULL.
enum class ColumnType : quint8 {
    Byte = 0x02,
    Integer = 0x03,
    Long = 0x04,
    Double = 0x07,
    Text = 0x0A,
    LongBinary = 0x0B,
    Memo = 0x0C
};

struct Column {
    QString name;
    ColumnType type;
};

// A deleted row stays on its page with the deleted flag (0x8000) in its row-offset word, as Jet
// leaves it until the file is compacted.
struct Row {
    QList<QVariant> values; // a null QVariant is NULL
    bool deleted = false;
};

struct Table {
    QString name;
    QList<Column> columns;
    QList<Row> rows;
    QByteArray properties{}; // the table's LvProp value in MSysObjects; empty is NULL
};

struct Database {
    Format format = Format::Jet4;
    quint16 codePage = 1252; // Jet 3 text and names are stored in this code page
    QList<Table> tables;
};

// Throws std::runtime_error for what the format cannot hold (a row larger than a page, text
// outside the code page).
QByteArray Write(const Database &database);
void WriteFile(const QString &path, const Database &database);

// The three calendar tables with the fixture's rows: Integer Day and Month, Integer Year, and
// Text sText.
Database CalendarDatabase(const CalendarFixture &fixture, Format format, quint16 codePage = 1252);

} // namespace JetWriter
