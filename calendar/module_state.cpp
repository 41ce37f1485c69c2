#include "module1.h"

// Every piece of the data module's shared state is defined here, beside ResetForTesting, so
// that a new one cannot be left out of the reset.

namespace Module1 {

bool QueryOpen = false;
QString QuerySql;
QString DatabasePath;
qint16 RowCount = 0;
QList<qint16> RowDay, RowMonth, RowYear;
QStringList RowText;
std::unique_ptr<Engine::DBEngine> TheEngine;
std::unique_ptr<Engine::Database> CalendarDb;
std::unique_ptr<Engine::Recordset> QueryRows;

void ResetForTesting() {
    QueryOpen = false;
    QuerySql.clear();
    DatabasePath.clear();
    RowCount = 0;
    RowDay.clear();
    RowMonth.clear();
    RowYear.clear();
    RowText.clear();
    QueryRows.reset();
    CalendarDb.reset();
    TheEngine.reset();
}

} // namespace Module1
