// Zone offsets in hours and minutes.
#include "people/offsets/codec.h"

#include <cmath>
#include <cstdio>

// Returns default parts (+0:00) for non-finite or huge input, splitting the absolute value so the
// minutes never carry the sign.
OffsetParts DecodeOffset(double hours) {
    OffsetParts p;
    // The 1e6 bound keeps the truncated hours within int range.
    if (!std::isfinite(hours) || std::fabs(hours) > 1e6) return p;
    p.negative = hours < 0;
    const double a = std::fabs(hours);
    int h = static_cast<int>(std::trunc(a));
    // A stored quarter such as 5.75 may come back as 44.9999...: a hair is added before truncating.
    int m = static_cast<int>(std::trunc((a - h) * 60.0 + 1e-7));
    // The added hair can round a fraction up to a full hour: 2.999999999 gives (0.999999999 × 60 +
    // 1e-7) truncated to 60, so h becomes 3 and m 0.
    if (m >= 60) {
        ++h;
        m = 0;
    }
    p.hours = p.negative ? -h : h;
    p.minutes = m;
    // A tiny negative such as -1e-12 decodes to 0:00, so ZoneText shows "+0:00" and not "-0:00".
    if (h == 0 && m == 0) p.negative = false;
    return p;
}

double EncodeOffset(const OffsetParts& parts) {
    const double m = parts.minutes / 60.0;
    if (parts.hours > 0) return parts.hours + m;
    if (parts.hours < 0) return parts.hours - m;
    // Only here does the sign come from `negative`: {0, 30, true} gives -0.5.
    return parts.negative ? -m : m;
}

double OffsetFromBoxes(int hours, int minutes) {
    const double m = minutes / 60.0;
    return hours >= 0 ? hours + m : hours - m;
}

std::string ZoneText(double hours) {
    const OffsetParts p = DecodeOffset(hours);
    char buf[32];
    // The sign is printed separately, so -0.5 reads "-0:30".
    std::snprintf(buf, sizeof buf, "%c%d:%02d", p.negative ? '-' : '+', std::abs(p.hours), p.minutes);
    return buf;
}

bool StateOffsetAllowed(double hours, bool euGroup) {
    if (!std::isfinite(hours)) return false;
    // The 1e-9 slack lets stored values with rounding, such as 14.0000000001, still pass.
    if (hours > 14.0 + 1e-9) return false;
    if (euGroup && hours < -1.0 - 1e-9) return false;
    return true;
}

bool SameOffset(double a, double b) { return std::fabs(a - b) < 1e-9; }
