#pragma once

#include <QDate>
#include <functional>

// Where the screens read today's date; the program passes the local date, tests a date of
// their own.
using Clock = std::function<QDate()>;
