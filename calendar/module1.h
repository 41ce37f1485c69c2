#pragma once

// The data module. It owns the one query session of the program (engine object, database
// handle, the open result), runs the four calendar lookups into the shared result columns, makes
// the display lines of their rows, and settles the database location at start-up. Procedures
// return nothing and leave their results in module state; the screens read that state right after
// their own lookup. The user is reached only through UserPrompts, so this library has no widgets.
//
// The result columns RowDay, RowMonth, RowYear and RowText are 1-based: rows 1 to RowCount hold
// the last lookup's rows in the order of its result, and element 0 is there and never used. The
// saint lookups (SearchSaintsByDate, SearchSaintsByName, through LoadSaintRows) fill RowDay,
// RowMonth and RowText; the year lookups (SearchPascha, SearchWesternEaster, through
// LoadEasterRows) fill RowDay, RowMonth and RowYear. A lookup leaves the column of the other kind
// as it was, so a reader uses only the columns of the lookup it has just run.
//
// Where things live: the query texts and the loaders in lookups.cpp; OpenQuery and CloseQuery in
// query_session.cpp, over the engine layer of engine.h, which opens calendar files
// (sqlite_calendar_file.h, file_format.h) under the limits of query_limits.h; the folding of
// letter case and accents for the name lookup in text_folding.h, registered with SQLite by the
// engine; the configuration file in location.cpp and configuration_line.h; the module state, with
// its reset, in module_state.cpp.

#include "configuration_failure.h"
#include "database_failure.h"
#include "engine.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace Module1 {

struct UserPrompts { // installed by the screens; tests install their own
    virtual ~UserPrompts() = default;
    virtual void ShowMessage(const QString &text) = 0; // modal, OK only, title "Kelvaran"
    virtual QString ChooseDatabaseFile(const QString &title,
                                       const QString &filter) = 0; // "" = cancelled
    // Work that takes a noticeable time begins (true) or has ended (false): the first reading
    // of a large Jet calendar. The screens show that the program is busy.
    virtual void ShowBusy(bool busy) { static_cast<void>(busy); }
};
void SetUserPrompts(UserPrompts *prompts);
UserPrompts &Prompts(); // the installed prompts; a programming error when none are

void OpenQuery(const QString &sql, const std::optional<QString> &parameter = std::nullopt);
void CloseQuery();
void SearchPascha(const QString &year);
void SearchWesternEaster(const QString &year);
void SearchSaintsByDate(const QString &day, const QString &month);
void SearchSaintsByName(const QString &typed);
void LoadSaintRows();
void LoadEasterRows();
QString SaintLine(int i);
QString EasterLine(int i);
// The same lines made from a row's values, for the rows a list keeps after the next lookup.
QString SaintLine(qint16 day, qint16 month, QStringView text);
QString EasterLine(qint16 day, qint16 month, qint16 year);
void LoadDatabaseLocation();
// Where Kelvaran.CFG is read and written; empty when no configuration folder is known.
QString ConfigurationFilePath();

extern bool QueryOpen;
extern QString QuerySql;
extern QString DatabasePath;
extern qint16 RowCount;
extern QList<qint16> RowDay, RowMonth, RowYear;
extern QStringList RowText;

extern std::unique_ptr<Engine::DBEngine> TheEngine;
extern std::unique_ptr<Engine::Database> CalendarDb;
extern std::unique_ptr<Engine::Recordset> QueryRows;

inline constexpr const char *NoMatchMessage = "No matching records found";
// "Calender", so spelt: the calendar file has always had this name, and existing files and
// configurations name it so.
inline constexpr const char *LocateDialogTitle =
    "Locate the Kelvaran Database (KelvaranCalender.mdb)";
inline constexpr const char *LocateDialogFilter = "*.mdb";
inline constexpr const char *DefaultDatabaseName = "KelvaranCalender.mdb";

// Clears every piece of module state, as at program start. For tests, which run many sessions
// in one process.
void ResetForTesting();

} // namespace Module1
