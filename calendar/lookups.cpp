#include "module1.h"

#include <algorithm>
#include <cmath>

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
    throw DatabaseFailure(
        QString("The calendar database holds a row whose %1 %2.").arg(column, problem));
}

qint16 ToInteger16(const QVariant &value, const char *column) {
    if (value.isNull())
        FailOnValue(column, "has no value");
    double number = 0;
    if (value.typeId() == QMetaType::LongLong) {
        const qlonglong whole = value.toLongLong();
        if (whole < -32768 || whole > 32767)
            FailOnValue(column, QString("is %1, outside -32,768 to 32,767").arg(whole));
        return qint16(whole);
    }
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

QString ToText(const QVariant &value) {
    if (value.isNull())
        FailOnValue("sText", "has no value");
    return value.toString();
}

// Both loaders start their columns anew with the unused element 0; storeThird keeps the third
// value of each row in the column of the loader's kind.
template <typename StoreThird> void LoadRows(StoreThird storeThird) {
    RowDay = {0};
    RowMonth = {0};
    RowCount = 0;
    if (QueryRows->RecordCount() <= 0)
        return;
    QueryRows->MoveFirst();
    while (!QueryRows->Eof()) {
        if (RowCount == MostRows)
            throw DatabaseFailure("The lookup found more than 32,767 rows, more than the "
                                  "program can show.");
        const qint16 day = ToInteger16(QueryRows->Fields(0).Value, "Day");
        const qint16 month = ToInteger16(QueryRows->Fields(1).Value, "Month");
        storeThird(QueryRows->Fields(2).Value);
        RowDay.append(day);
        RowMonth.append(month);
        RowCount = qint16(RowDay.size() - 1);
        QueryRows->MoveNext();
    }
}

// The last two characters of "0" followed by the number in decimal, written without building
// that text: a display line is made for every row of every lookup.
void AppendTwoDigits(QString &line, qint16 number) {
    const int magnitude = std::abs(int(number));
    const QChar ones(u'0' + magnitude % 10);
    if (number < 0 && magnitude < 10)
        line.append(u'-');
    else
        line.append(QChar(u'0' + magnitude / 10 % 10));
    line.append(ones);
}

QString YearText(qint16 year) {
    return year >= 0 ? " " + QString::number(year) : QString::number(year);
}

void RunLookup(const QString &sql, const std::optional<QString> &parameter, void (*loader)()) {
    QuerySql = sql;
    OpenQuery(QuerySql, parameter);
    loader();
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
    RowText = {QString()};
    LoadRows([](const QVariant &text) { RowText.append(ToText(text)); });
}

void LoadEasterRows() {
    RowYear = {0};
    LoadRows([](const QVariant &year) { RowYear.append(ToInteger16(year, "Year")); });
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

QString SaintLine(int i) {
    const QString &text = RowText.at(i);
    QString line;
    line.reserve(6 + text.size());
    AppendTwoDigits(line, RowDay.at(i));
    line.append(u' ');
    AppendTwoDigits(line, RowMonth.at(i));
    line.append(u' ');
    line.append(text);
    return line;
}

QString EasterLine(int i) {
    QString line;
    line.reserve(16);
    AppendTwoDigits(line, RowDay.at(i));
    line.append(u" / ");
    AppendTwoDigits(line, RowMonth.at(i));
    line.append(u" / ");
    line.append(YearText(RowYear.at(i)));
    return line;
}

} // namespace Module1
