// The conversions every window makes between the core's UTF-8 strings and Qt's.
#pragma once

#include <QString>
#include <string>

#include "core/Phrases.h"

// A UTF-8 string of the core as a QString.
inline QString Q(const std::string& s) { return QString::fromStdString(s); }
// Phrase `number` in the user's language.
inline QString P(int number) { return Q(GetPhrase(number)); }
// Phrase `number` followed by a colon, as a label in front of a field.
inline QString Colon(int number) { return Q(GetPhrase(number) + ":"); }
