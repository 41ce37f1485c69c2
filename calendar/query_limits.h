#pragma once

// What one query on a calendar may take. A real calendar has a few thousand rows of texts of at
// most a few hundred bytes, and a lookup shows at most 32,767 rows: each limit lies far above
// that, so only a crafted file ever meets one, and then the lookup fails with a clear message
// rather than hanging or exhausting memory.

#include <QString>
#include <chrono>

struct sqlite3;

namespace Engine {

// The time a query may spend in the engine, over its preparation and all its steps.
inline constexpr std::chrono::seconds QueryTimeLimit{5};
// The longest text or blob, in bytes: a value or a row. A longer typed name begins no row.
inline constexpr int LongestValueBytes = 10'000'000;
// Everything SQLite holds in memory at once, for the whole program.
inline constexpr long long EngineMemoryBytes = 256LL * 1024 * 1024;
// The text and blob bytes one run of a query may hand out, which the program copies.
inline constexpr long long ResultBytes = 64LL * 1024 * 1024;

// Sets the engine-wide memory limit; once, before any connection is opened.
void LimitEngineMemory();

// Sets the limits of one connection: the value length, and the check of the time limit.
void LimitConnection(sqlite3 *connection);

// Why a query failed, when a limit stopped it; empty otherwise.
QString LimitReached(int extendedErrorCode);

// The time left to one query, from its preparation to its last row. Run() lets a call into
// SQLite on a limited connection go on until then. The clock is read only at SQLite's periodic
// looks, never at each step, which a lookup takes once a row: the time the program spends between
// steps counts too, and for a lookup that is only copying each row out.
class QueryTimeBudget {
public:
    using Clock = std::chrono::steady_clock;

    QueryTimeBudget()
        : deadline(Clock::now() + QueryTimeLimit) {}

    template <typename Call> int Run(Call call) const {
        const Watch watch(deadline);
        return call();
    }

private:
    // Makes the deadline the one of this thread's calls into SQLite, for the length of one.
    class Watch {
    public:
        explicit Watch(Clock::time_point until);
        ~Watch();
        Watch(const Watch &) = delete;
        Watch &operator=(const Watch &) = delete;

    private:
        Clock::time_point outer;
    };

    Clock::time_point deadline;
};

} // namespace Engine
