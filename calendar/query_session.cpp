#include "module1.h"

#include <stdexcept>

namespace Module1 {

namespace {
UserPrompts *InstalledPrompts = nullptr;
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
    if (!TheEngine)
        TheEngine = std::make_unique<Engine::DBEngine>();
    CalendarDb = TheEngine->OpenDatabase(DatabasePath.isEmpty() ? QString(DefaultDatabaseName)
                                                                : DatabasePath);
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
