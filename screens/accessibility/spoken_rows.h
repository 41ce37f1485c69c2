#pragma once

// What a screen reader says for the rows of a lookup and for its result as a whole: dates in
// words ("16 January", "12 April 2026") where the list shows them as numbers.

#include <QString>
#include <QStringView>

// "16 January: Nicholas of Mytilene, new martyr"; the shown line when the month is no month.
QString SpokenSaintLine(qint16 day, qint16 month, QStringView text);
// "12 April 2026"; the shown line when the month is no month.
QString SpokenEasterLine(qint16 day, qint16 month, qint16 year);

// The result of the lookup that has just run, said once after it; empty when nothing was found,
// which the no-match message has already said.
QString SpokenMatchCount();    // "28 found"
QString SpokenCountAndFirst(); // "3 found. 16 January: Nicholas of Mytilene, new martyr"
QString SpokenEasterDates();   // "12 April 2026"
