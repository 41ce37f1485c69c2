#include "module1.h"
#include "sqlite_calendar_file.h"

#include <QScopeGuard>
#include <algorithm>
#include <cmath>
#include <thread>

namespace Module1 {

namespace {

constexpr int MostRows = 32767;

// The day, month and year go into the query text itself, so only plain decimal digits may.
void RequireDigits(const QString &text, const char *what) {
    const bool digits = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= u'0' && c <= u'9';
    });
    if (!digits)
        throw DatabaseFailure(QString("The %1 \"%2\" is not a whole number written in digits, "
                                      "so it cannot be looked up.")
                                  .arg(what, text));
}

[[noreturn]] void FailOnValue(const char *column, const QString &problem) {
    throw CouldNotRead(CalendarDb->Path(),
                       QString("it holds a row whose %1 %2").arg(column, problem));
}

qint16 WholeToInteger16(qlonglong whole, const char *column) {
    if (whole < -32768 || whole > 32767)
        FailOnValue(column, QString("is %1, outside -32,768 to 32,767").arg(whole));
    return qint16(whole);
}

qint16 ToInteger16(const QVariant &value, const char *column) {
    if (value.isNull())
        FailOnValue(column, "has no value");
    double number = 0;
    if (value.typeId() == QMetaType::LongLong)
        return WholeToInteger16(value.toLongLong(), column);
    bool isNumber = true;
    if (value.typeId() == QMetaType::Double)
        number = value.toDouble();
    else
        number = value.toString().trimmed().toDouble(&isNumber);
    if (!isNumber || !std::isfinite(number))
        FailOnValue(column, QString("is \"%1\", not a number").arg(value.toString()));
    // Halves round to the even neighbour, as the conversion to a 16-bit integer always has.
    const double rounded = std::nearbyint(number);
    if (rounded < -32768 || rounded > 32767)
        FailOnValue(column, QString("is %1, outside -32,768 to 32,767").arg(number));
    return qint16(rounded);
}

// The column of the current row as a 16-bit integer; whole numbers, the kind every calendar
// holds, are read directly.
qint16 Integer16Field(int position, const char *column) {
    if (const std::optional<qint64> whole = QueryRows->IntegerField(position))
        return WholeToInteger16(*whole, column);
    return ToInteger16(QueryRows->Fields(position).Value, column);
}

QString ToText(const QVariant &value) {
    if (value.isNull())
        FailOnValue("sText", "has no value");
    return value.toString();
}

// A column starts anew with only its unused element 0, keeping the room it had: every keystroke
// of the name search loads its rows again.
template <typename Element> void StartColumn(QList<Element> &column) {
    column.clear();
    column.append(Element());
}

// Both loaders start their columns anew with the unused element 0; storeThird keeps the third
// value of each row in the column of the loader's kind.
template <typename StoreThird> void LoadRows(StoreThird storeThird) {
    StartColumn(RowDay);
    StartColumn(RowMonth);
    RowCount = 0;
    if (QueryRows->RecordCount() <= 0)
        return;
    QueryRows->MoveFirst();
    while (!QueryRows->Eof()) {
        if (RowCount == MostRows)
            throw CouldNotRead(CalendarDb->Path(), "the lookup found more than 32,767 rows, "
                                                   "more than the program can show");
        const qint16 day = Integer16Field(0, "Day");
        const qint16 month = Integer16Field(1, "Month");
        storeThird(2);
        RowDay.append(day);
        RowMonth.append(month);
        RowCount = qint16(RowDay.size() - 1);
        QueryRows->MoveNext();
    }
}

// Writes the last two characters of "0" followed by the number in decimal, without building
// that text, and returns where the line goes on: a display line is made for every row of every
// lookup.
QChar *WriteTwoDigits(QChar *at, qint16 number) {
    const int magnitude = std::abs(int(number));
    *at++ = number < 0 && magnitude < 10 ? QChar(u'-') : QChar(u'0' + magnitude / 10 % 10);
    *at++ = QChar(u'0' + magnitude % 10);
    return at;
}

QChar *WriteText(QChar *at, QStringView text) {
    return std::copy(text.begin(), text.end(), at);
}

QString YearText(qint16 year) {
    return year >= 0 ? " " + QString::number(year) : QString::number(year);
}

// The location chosen is kept, so a calendar that cannot be read fails again at every start
// until it is chosen anew; the failure says how.
DatabaseFailure WithWayToChooseAgain(const DatabaseFailure &failure) {
    return DatabaseFailure(QString::fromUtf8(failure.what()) +
                           QString("\n\nThe calendar's location is kept in '%1'; delete that file "
                                   "to choose another calendar at the next start.")
                               .arg(ConfigurationFilePath()));
}

// A lookup that met another program's change to the calendar is read again, from the opening,
// until it reads one committed state; a few times, while the lock wait lasts.
constexpr int MostReadings = 100;

void ReadOneCommittedState(const std::optional<QString> &parameter, void (*loader)()) {
    const auto giveUpAt = std::chrono::steady_clock::now() + Engine::LockWait;
    for (int reading = 1;; ++reading) {
        try {
            OpenQuery(QuerySql, parameter);
            loader();
            return;
        } catch (const Engine::ChangedWhileRead &changed) {
            QueryRows.reset();
            CalendarDb.reset();
            QueryOpen = false;
            if (reading == MostReadings || std::chrono::steady_clock::now() >= giveUpAt)
                throw CouldNotRead(changed.path,
                                   "another program kept changing it while it was being read");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void RunLookup(const QString &sql, const std::optional<QString> &parameter, void (*loader)()) {
    QuerySql = sql;
    try {
        ReadOneCommittedState(parameter, loader);
    } catch (const DatabaseFailure &failure) {
        throw WithWayToChooseAgain(failure);
    }
}

// The two Easter tables are looked up alike; only the table's name differs in the query text.
void SearchEaster(const char *table, const QString &year) {
    RequireDigits(year, "year");
    RunLookup(QString("SELECT [Day], [Month],[Year] ") + " From " + table + " " +
                  " WHERE Year=" + year + " ORDER BY [Year];",
              std::nullopt, LoadEasterRows);
}

} // namespace

void LoadSaintRows() {
    if (RowText.isEmpty())
        RowText.append(QString());
    RowText.first().clear();
    const auto keepOnlyTheRows = qScopeGuard([] { RowText.resize(RowDay.size()); });
    LoadRows([](int position) {
        const qsizetype row = RowDay.size();
        if (row == RowText.size())
            RowText.append(QString());
        QString &text = RowText[row];
        if (!QueryRows->ReadTextField(position, text))
            text = ToText(QueryRows->Fields(position).Value);
    });
}

void LoadEasterRows() {
    StartColumn(RowYear);
    LoadRows([](int position) { RowYear.append(Integer16Field(position, "Year")); });
}

void SearchPascha(const QString &year) {
    SearchEaster("EASTER", year);
}

void SearchWesternEaster(const QString &year) {
    SearchEaster("WEASTER", year);
}

void SearchSaintsByDate(const QString &day, const QString &month) {
    RequireDigits(day, "day");
    RequireDigits(month, "month");
    RunLookup(QString("SELECT [Day], [Month], [sText] ") + "From SAINT " + " WHERE Day=" + day +
                  " " + " AND Month=" + month + " " + " ORDER BY [Month], [Day];",
              std::nullopt, LoadSaintRows);
}

void SearchSaintsByName(const QString &typed) {
    RunLookup(QString("SELECT [Day], [Month], [sText] FROM SAINT WHERE %1([sText], ?) "
                      "ORDER BY [Month], [Day];")
                  .arg(Engine::BeginsWithFunction),
              typed, LoadSaintRows);
}

// Lines are written in place into a text of their final length: appending piece by piece cost a
// third of the time the name lookup spends beyond SQLite.
QString SaintLine(qint16 day, qint16 month, QStringView text) {
    QString line(6 + text.size(), Qt::Uninitialized);
    QChar *at = WriteTwoDigits(line.data(), day);
    at = WriteText(at, u" ");
    at = WriteTwoDigits(at, month);
    at = WriteText(at, u" ");
    WriteText(at, text);
    return line;
}

QString EasterLine(qint16 day, qint16 month, qint16 year) {
    const QString yearText = YearText(year);
    QString line(10 + yearText.size(), Qt::Uninitialized);
    QChar *at = WriteTwoDigits(line.data(), day);
    at = WriteText(at, u" / ");
    at = WriteTwoDigits(at, month);
    at = WriteText(at, u" / ");
    WriteText(at, yearText);
    return line;
}

QString SaintLine(int i) {
    return SaintLine(RowDay.at(i), RowMonth.at(i), RowText.at(i));
}

QString EasterLine(int i) {
    return EasterLine(RowDay.at(i), RowMonth.at(i), RowYear.at(i));
}

} // namespace Module1
