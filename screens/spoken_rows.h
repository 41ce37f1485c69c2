#pragma once

// What a screen reader says for the rows of the last lookup and for its result as a whole: dates
// in words ("16 January", "12 April 2026") where the list shows them as numbers.

#include <QString>

// "16 January: Nicholas of Mytilene, new martyr"; the shown line when the month is no month.
QString SpokenSaintLine(int row);
// "12 April 2026"; the shown line when the month is no month.
QString SpokenEasterLine(int row);

// The result of a lookup, said once after it; empty when nothing was found, which the no-match
// message has already said.
QString SpokenMatchCount();    // "28 found"
QString SpokenCountAndFirst(); // "3 found. 16 January: Nicholas of Mytilene, new martyr"
QString SpokenEasterDates();   // "12 April 2026"
