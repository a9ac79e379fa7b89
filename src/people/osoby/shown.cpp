// Stored moments clamped into the years the editors take.
#include "people/osoby/shown.h"

#include <cmath>

#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "ui/DateTimeEdit.h"

void ShownMoment(double stored, double& date, double& time) {
    if (!std::isfinite(stored)) stored = 0;
    // Far outside the calendar the day count is first held to years 1..9999.
    const double lowest = EncodeDate(1, 1, 1), highest = EncodeDate(9999, 12, 31);
    if (std::trunc(stored) < lowest) stored = lowest;
    if (std::trunc(stored) > highest) stored = highest;
    SplitStoredDateTime(stored, date, time);
    const CivilDate d = DecodeDate(date);
    const CivilDate c = DateTimeEdit::ClampYear(d, MinYear, MaxYear, DateTimeEdit::YearClamp::NearerBound);
    if (c.year != d.year || c.month != d.month || c.day != d.day) date = EncodeDate(c.year, c.month, c.day);
}
