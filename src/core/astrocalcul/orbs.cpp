// The orb table of "Orbis" and the allowed orb of a pair of objects.
#include <algorithm>
#include <cmath>

#include "core/Settings.h"
#include "core/astrocalcul/aspect_kinds.h"

namespace {

// Percentages of the table orbs for partner and transit charts, read from the
// settings by RefreshOrbSettings so that GetOrb never queries anything; the
// settings store's writes of the two keys mark them for reading again.
double gPartnerPercent = 50.0;
double gTransitPercent = 50.0;
bool gOrbSettingsRead = false;

}  // namespace

int AspectOrbGroup(int aspect) { return aspect <= 5 ? aspect - 1 : 5; }

int OrbClassOf(int code) {
    switch (ObjectKindOf(code)) {
    case ObjectKind::Body: return code;
    case ObjectKind::Point:
        if (code <= 12) return 11;  // the nodes
        if (code <= 16) return 12;  // the angles
        if (code <= 18) return 13;  // apogee, seven-year point
        return 14;                  // vertex, antivertex
    case ObjectKind::CuspClass: return 15;
    case ObjectKind::Asteroid: return 16;
    case ObjectKind::Part: return 17;
    case ObjectKind::Star: return 18;
    default: return 0;
    }
}

void RefreshOrbSettings() {
    // A later write of either percentage makes the next GetOrb read them again.
    static const bool observing = [] {
        AddSettingsObserver([](const std::string& key) {
            // Both names are lower case already, as the observer's key.
            if (key.empty() || key == keys::orbis_partner.name || key == keys::orbis_tranzit.name)
                gOrbSettingsRead = false;
        });
        return true;
    }();
    (void)observing;
    gPartnerPercent = ReadNumberSetting(keys::orbis_partner);
    gTransitPercent = ReadNumberSetting(keys::orbis_tranzit);
    gOrbSettingsRead = true;
}

void LoadOrbTable(const std::vector<OrbRow>& rows) {
    for (int r = 1; r <= kOrbRows; ++r) {
        // Past the last row the table cursor stays on it: its values repeat.
        const OrbRow* row = nullptr;
        if (!rows.empty()) row = &rows[std::min<std::size_t>(r - 1, rows.size() - 1)];
        for (int c = 1; c <= kOrbColumns; ++c)
            OrbTable[r][c] = row ? static_cast<Byte>(std::clamp((*row)[c - 1], 0, 255)) : 0;
    }
    RefreshOrbSettings();
}

double GetOrb(int a, int b, int aspect, int chartKind) {
    if (aspect < 1 || aspect > kAspectKinds) return 0.0;
    const int ca = OrbClassOf(a), cb = OrbClassOf(b);
    if (ca == 0 || cb == 0) return 0.0;
    const int row = ca + 18 * AspectOrbGroup(aspect);
    const double value = OrbTable[row][cb];
    if (chartKind != 2 && chartKind != 3) return value;
    if (!gOrbSettingsRead) RefreshOrbSettings();
    return value * (chartKind == 2 ? gPartnerPercent : gTransitPercent) / 100.0;
}
