// Our Jet writer is checked against two readers that do not share its code: libmdb's mdb-export
// and npm's mdb-reader. Both read deleted rows as live ones (their known fault), so here every
// row written is expected, the deleted ones in their places; mdb-export also cannot tell NULL
// from empty text.

#include "jet_calendar_fixtures.h"
#include "jet_writer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Rows = QList<QStringList>;
const QString NullMark = "<NULL>";

QString Text(const QVariant &value) {
    return value.isNull() ? NullMark : value.toString();
}

Rows Expected(const JetWriter::Table &table, bool nullReadsEmpty) {
    Rows rows;
    for (const JetWriter::Row &row : table.rows) {
        QStringList values;
        for (const QVariant &value : row.values)
            values << (nullReadsEmpty && value.isNull() ? QString() : Text(value));
        rows << values;
    }
    return rows;
}

QByteArray Run(const QString &program, const QStringList &arguments) {
    QProcess process;
    process.setProcessEnvironment(QProcessEnvironment()); // no MDB_JET3_CHARSET or the like
    process.start(program, arguments);
    const bool finished = process.waitForFinished(60000);
    EXPECT_TRUE(finished && process.exitCode() == 0)
        << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

Rows ReadWithMdbExport(const QString &file, const QString &table) {
    const QString output = QString::fromUtf8(
        Run(MDB_EXPORT_PROGRAM, {"-H", "-Q", "-d", "\t", "-R", "\n", file, table}));
    QStringList lines = output.split('\n');
    lines.removeLast(); // after the last row's end
    Rows rows;
    for (const QString &line : lines)
        rows << line.split('\t');
    return rows;
}

struct MdbReaderTable {
    QStringList tableNames, columns;
    Rows rows;
};

MdbReaderTable ReadWithMdbReader(const QString &file, const QString &table, quint16 codePage) {
    QStringList arguments{MDB_READER_SCRIPT, MDB_READER_MODULES, file, table};
    if (codePage != 0)
        arguments << QString::number(codePage);
    const QJsonObject result = QJsonDocument::fromJson(Run(NODE_PROGRAM, arguments)).object();
    MdbReaderTable read;
    for (const QJsonValue &name : result["tables"].toArray())
        read.tableNames << name.toString();
    for (const QJsonValue &name : result["columns"].toArray())
        read.columns << name.toString();
    for (const QJsonValue &row : result["rows"].toArray()) {
        QStringList values;
        for (const QJsonValue &value : row.toArray())
            values << (value.isNull() ? NullMark : value.toVariant().toString());
        read.rows << values;
    }
    return read;
}

QStringList ColumnNames(const JetWriter::Table &table) {
    QStringList names;
    for (const JetWriter::Column &column : table.columns)
        names << column.name;
    return names;
}

class WriterCheck : public ::testing::TestWithParam<JetCalendarCase> {
protected:
    void SetUp() override { ASSERT_TRUE(scratch.isValid()); }
    QTemporaryDir scratch;
};

TEST_P(WriterCheck, BothReadersReadEveryTableAsWritten) {
    const JetWriter::Database database = JetDatabaseFor(GetParam());
    const QString file = scratch.filePath("calendar.mdb");
    JetWriter::WriteFile(file, database);
    const quint16 jet3CodePage = database.format == JetWriter::Format::Jet3 ? database.codePage : 0;
    for (const JetWriter::Table &table : database.tables) {
        SCOPED_TRACE(table.name.toStdString());
        EXPECT_EQ(ReadWithMdbExport(file, table.name), Expected(table, true));
        const MdbReaderTable read = ReadWithMdbReader(file, table.name, jet3CodePage);
        EXPECT_EQ(read.tableNames, QStringList({"SAINT", "EASTER", "WEASTER"}));
        EXPECT_EQ(read.columns, ColumnNames(table));
        EXPECT_EQ(read.rows, Expected(table, false));
    }
}

INSTANTIATE_TEST_SUITE_P(Calendars, WriterCheck, ::testing::ValuesIn(JetCalendarCases()),
                         [](const auto &instance) { return std::string(instance.param.name); });

// Many rows span many data pages and a usage map longer than its usual size; every column type
// the writer knows, and a table without variable-length columns, in both formats.
TEST(WriterCheckLarge, BothReadersReadEveryPageAndType) {
    QTemporaryDir scratch;
    for (const JetWriter::Format format : {JetWriter::Format::Jet3, JetWriter::Format::Jet4}) {
        JetWriter::Table table{"SAINT",
                               {{"Day", JetWriter::ColumnType::Byte},
                                {"Month", JetWriter::ColumnType::Long},
                                {"Weight", JetWriter::ColumnType::Double},
                                {"sText", JetWriter::ColumnType::Text}},
                               {}};
        for (const FixtureRow &row : GeneratedSaintRows(33000))
            table.rows.append({{row.first, row.second, 0.5, row.third}});
        const JetWriter::Table fixedOnly{
            "EASTER", {{"Year", JetWriter::ColumnType::Integer}}, {{{-2000}}, {{QVariant()}}}};
        const QString file = scratch.filePath("large.mdb");
        // Code page 1253 holds the Greek and 1251 the Cyrillic of the generated names; Jet 3
        // gets the Cyrillic-free set by replacing those rows' text.
        JetWriter::Database database{format, 1253, {table, fixedOnly}};
        if (format == JetWriter::Format::Jet3)
            for (JetWriter::Row &row : database.tables[0].rows)
                if (row.values[3].toString().startsWith(QString::fromUtf8("Серафим")))
                    row.values[3] = QString("Seraphim");
        JetWriter::WriteFile(file, database);
        const quint16 jet3CodePage = format == JetWriter::Format::Jet3 ? 1253 : 0;
        for (const JetWriter::Table &written : database.tables) {
            SCOPED_TRACE(written.name.toStdString());
            EXPECT_EQ(ReadWithMdbExport(file, written.name), Expected(written, true));
            EXPECT_EQ(ReadWithMdbReader(file, written.name, jet3CodePage).rows,
                      Expected(written, false));
        }
    }
}

} // namespace
