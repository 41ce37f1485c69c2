#include "jet_calendar_fixtures.h"

#include "jet_import.h"

#include <QFileInfo>

namespace {

QList<FixtureRow> CommonSaints() {
    return {{6, 1, "Theophany of Our Lord"},
            {6, 1, "Theophan the Recluse"},
            {17, 3, "Patrick's feast, Enlightener of Ireland"},
            {24, 6, QVariant()},
            {25, 6, ""},
            {29, 6, "Peter and Paul, Apostles"},
            {30, 6, QString("Synaxis of the Twelve Apostles; ") + QString(200, 'a')}};
}

QList<FixtureRow> WithSaints(QList<FixtureRow> rows) {
    QList<FixtureRow> saints = CommonSaints();
    saints.append(rows);
    return saints;
}

const QList<FixtureRow> Easter{{16, 4, 2023}, {5, 5, 2024}, {20, 4, 2025}, {30, 4, 2000}};
const QList<FixtureRow> WesternEaster{{9, 4, 2023}, {31, 3, 2024}, {23, 4, 2000}};

} // namespace

QList<JetCalendarCase> JetCalendarCases() {
    using JetWriter::Format;
    return {
        {"Jet4",
         Format::Jet4,
         1252,
         {WithSaints({{1, 1, "Basíl the Great"},
                      {15, 1, "Серафим Саровский"},
                      {12, 12, "Σπυρίδων ο Θαυματουργός"},
                      {6, 1, "Ѐ and Ё, Іоаннъ"}}),
          Easter, WesternEaster}},
        {"Jet3CodePage1251",
         Format::Jet3,
         1251,
         {WithSaints({{15, 1, "Серафим Саровский"}, {2, 1, "Сильвестр, папа Римский"}}), Easter,
          WesternEaster}},
        {"Jet3CodePage1253",
         Format::Jet3,
         1253,
         {WithSaints({{12, 12, "Σπυρίδων ο Θαυματουργός"}, {6, 1, "Θεοφάνεια"}}), Easter,
          WesternEaster}},
    };
}

FixtureRow DeletedSaintRow() {
    return {6, 1, "Theophanes, a deleted entry"};
}
FixtureRow DeletedEasterRow() {
    return {1, 1, 2024};
}

JetWriter::Database JetDatabaseFor(const JetCalendarCase &jetCase) {
    JetWriter::Database database =
        JetWriter::CalendarDatabase(jetCase.calendar, jetCase.format, jetCase.codePage);
    const auto deleted = [](const FixtureRow &row) {
        return JetWriter::Row{{row.first, row.second, row.third}, true};
    };
    database.tables[0].rows.insert(1, deleted(DeletedSaintRow()));
    database.tables[1].rows.insert(0, deleted(DeletedEasterRow()));
    return database;
}

// On Windows the build names the reader without a drive, which would be taken from whatever
// folder a test makes current later: the drive is fixed now, while it is the build's.
void UseBuiltJetReader(std::chrono::milliseconds limit) {
    Jet::UseReaderForTesting(
        QFileInfo(QStringLiteral(KELVARAN_JETREADER_BUILD_PATH)).absoluteFilePath(), limit);
}
