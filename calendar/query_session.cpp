#include "module1.h"

#include <stdexcept>

namespace Module1 {

namespace {
UserPrompts *InstalledPrompts = nullptr;
// A NUL ends a file name for the system, so such a path would open some other file, or with
// nothing before it a new empty database.
QString CalendarLocation() {
    if (DatabasePath.contains(QChar(u'\0')))
        throw DatabaseFailure(QString("The configuration file '%1' gives a calendar database "
                                      "path that holds a NUL character, which no file name can "
                                      "hold.")
                                  .arg(ConfigurationFilePath()));
    return DatabasePath.isEmpty() ? QString(DefaultDatabaseName) : DatabasePath;
}

} // namespace

void SetUserPrompts(UserPrompts *prompts) {
    InstalledPrompts = prompts;
}

UserPrompts &Prompts() {
    if (InstalledPrompts == nullptr)
        throw std::logic_error("the data module needs user prompts before it can ask the user");
    return *InstalledPrompts;
}

void OpenQuery(const QString &sql, const std::optional<QString> &parameter) {
    if (QueryOpen) {
        QueryRows->Close();
        QueryOpen = false;
    }
    if (!TheEngine) {
        TheEngine = std::make_unique<Engine::DBEngine>();
        TheEngine->SetBusyNotice([](bool busy) { Prompts().ShowBusy(busy); });
    }
    // The last lookup's file is let go first: closing it may end the locks this program holds on
    // the same file.
    QueryRows.reset();
    CalendarDb.reset();
    CalendarDb = TheEngine->OpenDatabase(CalendarLocation());
    QueryRows = CalendarDb->OpenRecordset(sql, parameter);
    if (QueryRows->RecordCount() <= 0)
        Prompts().ShowMessage(NoMatchMessage);
    else if (!QueryRows->Bof())
        QueryRows->MoveFirst();
    QueryOpen = true;
}

void CloseQuery() {
    if (QueryOpen) {
        try {
            QueryRows->Close();
        } catch (const DatabaseFailure &) {
            // The next query tries the close again, and fails for good if it fails then.
            return;
        }
    }
    QueryOpen = false;
}

} // namespace Module1
