// Text order by a QCollator for the dataset's order (db::Dataset::setTextCompare):
// in Czech "ch" follows "h", "č" follows "c", and letter case is ignored.
#pragma once

#include <QLocale>

#include "db/Dataset.h"

// A comparator of UTF-8 texts by the locale's collation, letter case ignored.
db::Dataset::TextCompare CollatorTextCompare(const QLocale& locale);
// The same for the Czech locale ("cs_CZ").
db::Dataset::TextCompare CzechTextCompare();
// Orders the dataset's text columns by the Czech collation (re-sorts an open dataset).
void UseCzechOrder(db::Dataset& ds);
