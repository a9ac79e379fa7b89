// The biorhythm rules.
#include "analyses/bio/rules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/DateCodec.h"
#include "core/Konstanty.h"

namespace bio {

Mark MarkOf(int cycle, int t) {
    if (cycle < 1 || cycle > kCycles) return kNoMark;
    const int p = kBioPeriods[cycle];
    const int d = FloorMod(t, p), h = p / 2;
    if (d == 0 || d == h) return kCritical;
    if (d == 1 || d == h - 1 || d == h + 1 || d == p - 1) return kNextToCritical;
    return d < h ? kPlus : kMinus;
}

const char* MarkText(Mark m) {
    switch (m) {
    case kPlus: return "+";
    case kMinus: return "-";
    case kCritical: return "!!!";
    case kNextToCritical: return "!";
    case kNoMark: break;
    }
    return "";
}

std::optional<std::uint32_t> MarkColour(std::string_view text) {
    if (text == "+") return 0xFF87CEEBu;    // sky blue
    if (text == "-") return 0xFFFFFFE0u;    // light yellow
    if (text == "!!!") return 0xFFFF0000u;  // red
    if (text == "!") return 0xFFFF69B4u;    // hot pink
    return std::nullopt;
}

Biorhythms ComputeBiorhythms(int daysLived, int dayCount) {
    Biorhythms b;
    b.dayCount = std::clamp(dayCount, kMinDays, kMaxDays);
    b.daysLived = daysLived;
    for (int i = 1; i <= kCycles; ++i) {
        const int p = kBioPeriods[i];
        for (int q = 0; q < kKeptDays; ++q) {
            const int t = b.DaysLivedOn(q);
            // The phase from t mod p keeps the sine exact however long the life.
            b.values[i][q] = std::sin(2 * std::numbers::pi * FloorMod(t, p) / p);
            b.marks[i][q] = MarkOf(i, t);
        }
    }
    return b;
}

int DaysBetween(double birthDate, double startDate) {
    return static_cast<int>(std::lround(std::floor(startDate) - std::floor(birthDate)));
}

double StartNotBeforeBirth(double birthDate, double startDate) {
    return std::floor(birthDate) > std::floor(startDate) ? std::floor(birthDate) : std::floor(startDate);
}

int WomanRemark(int t) {
    const int v = FloorMod(t, kBioPeriods[1]), o = FloorMod(t, kBioPeriods[2]);
    if (v >= 2 && v <= 9 && o >= 16 && o <= 26) return kRemarkBoy;
    if (v >= 13 && v <= 21 && o >= 2 && o <= 12) return kRemarkGirl;
    return 0;
}

bool HasBirthDate(int slot, const Clovek& c) {
    if (slot == kNowSlot || slot == kCompositeSlot || slot < 0 || slot >= kUserSlots) return false;
    if (c.ID == kCombinedChartId) return false;                      // a combined chart
    if (slot == kTransitSlot && c.ID <= 0) return false;  // a transit moment, not an event
    // Years 1 to 9999 lie well within four million days of 1899.
    if (!std::isfinite(c.Datum) || std::fabs(c.Datum) > 4e6) return false;
    const CivilDate d = DecodeDate(std::floor(c.Datum));
    return d.year >= MinYear && d.year <= MaxYear;
}

std::optional<int> DragDays(double x0, double x1, double dx) {
    if (x0 < 0 || !(dx >= 2) || !std::isfinite(x1)) return std::nullopt;
    // A drag of exactly half a day stays one even when the division is a hair off it.
    const double days = std::round((x1 - x0) / dx * 1e9) / 1e9;
    if (!std::isfinite(days) || std::fabs(days) > 1e6) return std::nullopt;
    const int n = RoundHalfEvenInt(days);
    if (n == 0) return std::nullopt;
    return n;
}

}  // namespace bio
