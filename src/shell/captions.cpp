// Chart captions and hover texts.
#include "shell/Captions.h"

#include <cstdio>

#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/NumberFormat.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "shell/Panels.h"
#include "wheel/Kresli.h"

// An outer-ring hover code (above kHoverOuter) reads the chart slot shown, while an inner-ring
// code reads the shown slot only up to kNatalSlot and the natal slot for any later one. So an
// inner-ring hover while a slot past the natal one is shown reports the natal chart's positions.
int HoverSlot(int hover) {
    if (hover > kHoverOuter) return CurrentChartSlot;
    return CurrentChartSlot > kNatalSlot ? kNatalSlot : CurrentChartSlot;
}

// The composite slot is captioned by its name alone and the partner slot by the natal and partner
// names. Every other slot gets its name, its date and time with the zone offset in hours, and its
// place. The sidereal phrase is appended last when that setting is on.
std::string ChartCaption() {
    const int s = CurrentChartSlot;
    const Clovek& c = ChartSlots[s];
    // A part without a name leaves out its separator as well.
    auto joined = [](const std::string& a, const char* separator, const std::string& b) {
        // With "Ann" and "" the result is "Ann", and with "" and "Bob" it is "Bob", so no stray
        // separator appears.
        return a.empty() ? b : b.empty() ? a : a + separator + b;
    };
    std::string caption;
    if (s == kCompositeSlot) {
        caption = c.Jmeno;
    } else if (s == kPartnerSlot) {
        caption = joined(ChartSlots[kNatalSlot].Jmeno, " - ", c.Jmeno);
    } else {
        std::string t = FormatDateTimeShort(c.Datum, c.Cas) + " (UT" + FormatZoneOffset(c.Zona) + " " +
                        GetPhrase(100) + ")";  // "h", hours
        caption = joined(c.Jmeno, ", ", t) + ", " + c.MistoNazev;
    }
    if (ReadBoolSetting(keys::Sider)) caption = joined(caption, ", ", GetPhrase(533));  // "sidereal zodiac"
    return caption;
}

namespace {
// Phrases of the status bar: 194 "Longitude", 196 "Latitude", 197 "Declination",
// 198 "Speed", 357 "Ruler", 162 "house".
std::string Labelled(int phrase, const std::string& value) { return GetPhrase(phrase) + ": " + value; }
}  // namespace

void ShowBodyStatus() {
    // A hover code past kHoverOuter belongs to the outer ring and is brought back to the same body
    // slot number. The result must lie in 1..kBodySlots, or the status bar keeps what it showed.
    const int b = HoverObject > kHoverOuter ? HoverObject - kHoverOuter : HoverObject;
    if (b < 1 || b > kBodySlots) return;
    // The slot holds an object code, and the code gives both the kind and the index into that
    // kind's position table for the hovered slot.
    const int code = BodySlots[b].Cislo;
    const int s = HoverSlot(HoverObject);
    const int i = ObjectIndexOf(code);
    const ObjectKind kind = ObjectKindOf(code);
    if (kind == ObjectKind::Body) {
        const PL& p = Planets[s][i];
        StatusBar.StatusDelka = Labelled(194, FormatEclipticPosition(p.delka));
        StatusBar.StatusDeklinace = Labelled(197, FormatDegrees(p.deklinace));
        StatusBar.StatusSirka = Labelled(196, FormatDegrees(p.sirka));
        // The composite slot shows no speed, so StatusSmer keeps its earlier text there.
        if (s != kCompositeSlot) {
            char buf[32];
            // Three decimals, so 0.98765 becomes "0.988", and then the separator of the program's
            // number format is put in.
            std::snprintf(buf, sizeof buf, "%.3f", p.rychlost);
            StatusBar.StatusSmer = Labelled(198, WithDecimalSeparator(buf));
        }
        StatusBar.StatusRychlost = Labelled(357, GetObjectName(p.Vladce));
        StatusBar.StatusSila = p.Sila;
    } else if (kind == ObjectKind::Point) {
        StatusBar.StatusDelka = Labelled(194, FormatEclipticPosition(Points[s][i].delka));
    } else if (i == 0) {
        return;
    } else if (kind == ObjectKind::Asteroid) {
        const AstPozice& a = AsteroidPositions[s][i];
        StatusBar.StatusDelka = Labelled(194, FormatEclipticPosition(a.delka));
        StatusBar.StatusDeklinace = Labelled(197, FormatDegrees(a.deklinace));
        StatusBar.StatusSirka = Labelled(196, FormatDegrees(a.sirka));
        StatusBar.StatusSmer = Labelled(357, GetObjectName(a.Vladce));
    } else if (kind == ObjectKind::Part) {
        // Parts and stars have positions only for slots below kChartSlots; for other slots the
        // longitude field is left unchanged.
        if (s < kChartSlots) StatusBar.StatusDelka = Labelled(194, FormatEclipticPosition(ArabicParts[s][i].delka));
    } else if (kind == ObjectKind::Star) {
        if (s < kChartSlots) StatusBar.StatusDelka = Labelled(194, FormatEclipticPosition(StarPositions[s][i].delka));
    }
}

void ShowCuspStatus() {
    // Cusp codes start after kCuspBase, and outer-ring cusps sit a further kHoverOuter higher. For
    // example, kHoverOuter + kCuspBase + 3 gives cusp 3, shown as house "III".
    const int c = HoverObject > kHoverOuter + kCuspBase ? HoverObject - kHoverOuter - kCuspBase
                                                        : HoverObject - kCuspBase;
    if (c < 1 || c > 12) return;
    const int s = HoverSlot(HoverObject);
    const Dom& h = Houses[s][c];
    StatusBar.StatusObjekt1 = RomanNumeral(c) + " " + GetPhrase(162);
    StatusBar.StatusDelka = Labelled(194, FormatEclipticPosition(h.delka));
    StatusBar.StatusDeklinace = Labelled(357, GetObjectName(h.Vladce));
    // These three fields are cleared because a body shown before would otherwise leave its
    // latitude, speed and ruler beside the cusp.
    StatusBar.StatusSirka.clear();
    StatusBar.StatusSmer.clear();
    StatusBar.StatusRychlost.clear();
}
