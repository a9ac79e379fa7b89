// Zone offsets as the states window and the state dialog edit them: whole hours
// and minutes, the offset's sign kept also between -1 and 0 hours.
#pragma once

#include <string>

struct OffsetParts {
    int hours = 0;          // truncated toward zero
    int minutes = 0;        // 0..59, of the absolute value, truncated
    bool negative = false;  // the offset is below zero (so also "-0" hours)
};

// Hours and minutes of an offset in hours east of UT; a value that is not a
// finite number reads as 0.
OffsetParts DecodeOffset(double hours);
// h + m/60 for h > 0, h - m/60 for h < 0; for h = 0 the sign of `negative`.
double EncodeOffset(const OffsetParts& parts);
// The offset the boxes give when the user sets hours and minutes: h + m/60 for
// h >= 0, h - m/60 for h < 0 (an offset between -1 and 0 cannot be entered).
double OffsetFromBoxes(int hours, int minutes);

// "+1:00", "-3:30", "+5:45", "-0:30": sign, whole hours, two-digit minutes.
std::string ZoneText(double hours);

// Offsets a state may have: at most +14:00, and at least -1:00 for a state of
// the EU summer-time group.
bool StateOffsetAllowed(double hours, bool euGroup);

// Two offsets are the same offset (stored values carry rounding).
bool SameOffset(double a, double b);
