#include "query_limits.h"

#include <sqlite3.h>

namespace Engine {
namespace {

// Virtual machine steps between two looks at the clock: a few microseconds of work.
constexpr int StepsBetweenChecks = 1000;

QString Megabytes(long long bytes) {
    return QString::number(bytes / (1024 * 1024));
}

// The deadline of the call into SQLite that this thread is making, which the time check of every
// limited connection compares against; none outside such a call. A connection is used by one
// thread at a time.
thread_local QueryTimeBudget::Clock::time_point RunningUntil =
    QueryTimeBudget::Clock::time_point::max();

int StopAtDeadline(void *) {
    return QueryTimeBudget::Clock::now() > RunningUntil ? 1 : 0;
}

} // namespace

void LimitEngineMemory() {
    sqlite3_hard_heap_limit64(EngineMemoryBytes);
}

void LimitConnection(sqlite3 *connection) {
    sqlite3_limit(connection, SQLITE_LIMIT_LENGTH, LongestValueBytes);
    sqlite3_progress_handler(connection, StepsBetweenChecks, StopAtDeadline, nullptr);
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

QueryTimeBudget::Watch::Watch(Clock::time_point until)
    : outer(RunningUntil) {
    RunningUntil = until;
}

QueryTimeBudget::Watch::~Watch() {
    RunningUntil = outer;
}

} // namespace Engine
