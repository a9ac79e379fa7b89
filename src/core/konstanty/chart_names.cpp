// The program's own names of the charts it makes itself, in the language of
// the moment.
#include <string>

#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/Phrases.h"

// Phrases 364 "Horoskop", 534 "Tranzity", 95 "Kombinovaný horoskop",
// 96 "Kompozit", 1489 "Okamžik z kalkulačky", 204 "Okamžik z efemeridy".
std::string OwnChartName(const Clovek& c) {
    switch (c.NameKind) {
        case ChartName::HereAndNow: return GetPhrase(364) + ": " + FormatDateTimeShort(c.Datum, c.Cas);
        case ChartName::Transit: return GetPhrase(534) + ": " + ChartSlots[kNatalSlot].Jmeno;
        case ChartName::Combined: return GetPhrase(95) + ": " + c.NameParts;
        case ChartName::Composite: return GetPhrase(96) + ": " + c.NameParts;
        case ChartName::Calculator: return GetPhrase(1489);
        case ChartName::Ephemeris: return GetPhrase(204);
        case ChartName::Given: break;
    }
    return c.Jmeno;
}

void RenameChart(int slot) {
    // The scratch slot of the searches is never shown.
    if (slot < 0 || slot >= kChartSlots) return;
    Clovek& c = ChartSlots[slot];
    // A chart that has become a person or an event keeps the name it was stored with.
    if (c.NameKind == ChartName::Given || c.ID > 0) return;
    c.Jmeno = OwnChartName(c);
}

void RenameCharts() {
    RenameChart(kNatalSlot);
    for (int s = 0; s < kChartSlots; ++s)
        if (s != kNatalSlot) RenameChart(s);
}
