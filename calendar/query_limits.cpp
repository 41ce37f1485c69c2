#include "query_limits.h"

#include <sqlite3.h>

namespace Engine {
namespace {

// Virtual machine steps between two looks at the clock: a few microseconds of work.
constexpr int StepsBetweenChecks = 1000;

QString Megabytes(long long bytes) {
    return QString::number(bytes / (1024 * 1024));
}

} // namespace

void LimitEngineMemory() {
    sqlite3_hard_heap_limit64(EngineMemoryBytes);
}

void LimitConnection(sqlite3 *connection) {
    sqlite3_limit(connection, SQLITE_LIMIT_LENGTH, LongestValueBytes);
}

QString LimitReached(int extendedErrorCode) {
    switch (extendedErrorCode & 0xff) {
    case SQLITE_INTERRUPT:
        return QString("the query ran longer than %1 seconds").arg(QueryTimeLimit.count());
    case SQLITE_TOOBIG:
        return QString("a value is longer than %L1 bytes").arg(LongestValueBytes);
    case SQLITE_NOMEM:
        return QString("the query needed more than %1 MiB of memory")
            .arg(Megabytes(EngineMemoryBytes));
    default:
        return {};
    }
}

QueryTimeBudget::Watch::Watch(sqlite3 *watched, QueryTimeBudget &budget)
    : connection(watched) {
    sqlite3_progress_handler(connection, StepsBetweenChecks, StopWhenSpent, &budget);
}

QueryTimeBudget::Watch::~Watch() {
    sqlite3_progress_handler(connection, 0, nullptr, nullptr);
}

int QueryTimeBudget::StopWhenSpent(void *budget) {
    return Clock::now() > static_cast<QueryTimeBudget *>(budget)->deadline ? 1 : 0;
}

} // namespace Engine
