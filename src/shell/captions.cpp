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

int HoverSlot(int hover) {
    if (hover > 100) return CurrentChartSlot;
    return CurrentChartSlot > 2 ? 2 : CurrentChartSlot;
}

std::string ChartCaption() {
    const int s = CurrentChartSlot;
    const Clovek& c = ChartSlots[s];
    std::string caption;
    if (s == 1) {
        caption = c.Jmeno;
    } else if (s == 3) {
        caption = ChartSlots[2].Jmeno + " - " + c.Jmeno;
    } else {
        std::string t = FormatDateTimeShort(c.Datum, c.Cas) + " (UT" + FormatZoneOffset(c.Zona) + " " +
                        GetPhrase(100) + ")";
        caption = c.Jmeno + ", " + t + ", " + c.MistoNazev;
    }
    if (ReadBoolSetting("Sider", false)) caption += ", " + GetPhrase(533);
    return caption;
}

namespace {
std::string Labelled(int phrase, const std::string& value) { return GetPhrase(phrase) + ": " + value; }
}  // namespace

void ShowBodyStatus() {
    const int b = HoverObject > 100 ? HoverObject - 100 : HoverObject;
    if (b < 1 || b > kBodySlots) return;
    const int code = BodySlots[b].Cislo;
    const int s = HoverSlot(HoverObject);
    if (code >= 1 && code <= 10) {
        const PL& p = Planets[s][code];
        StatusBar.StatusDelka = Labelled(194, FormatEclipticPosition(p.delka));
        StatusBar.StatusDeklinace = Labelled(197, FormatDegrees(p.deklinace));
        StatusBar.StatusSirka = Labelled(196, FormatDegrees(p.sirka));
        if (s != 1) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.3f", p.rychlost);
            StatusBar.StatusSmer = Labelled(198, WithDecimalSeparator(buf));
        }
        StatusBar.StatusRychlost = Labelled(357, GetObjectName(p.Vladce));
        StatusBar.StatusSila = p.Sila;
    } else if (code >= 11 && code <= 99) {
        if (code <= 20) StatusBar.StatusDelka = Labelled(194, FormatEclipticPosition(Points[s][code].delka));
    } else if (code >= 101 && code <= 100 + kAsteroids) {
        const AstPozice& a = AsteroidPositions[s][code - 100];
        StatusBar.StatusDelka = Labelled(194, FormatEclipticPosition(a.delka));
        StatusBar.StatusDeklinace = Labelled(197, FormatDegrees(a.deklinace));
        StatusBar.StatusSirka = Labelled(196, FormatDegrees(a.sirka));
        StatusBar.StatusSmer = Labelled(357, GetObjectName(a.Vladce));
    } else if (code >= 201 && code <= 200 + kParts) {
        if (s < kChartSlots) StatusBar.StatusDelka = Labelled(194, FormatEclipticPosition(ArabicParts[s][code - 200].delka));
    } else if (code >= 301 && code <= 300 + kStars) {
        if (s < kChartSlots) StatusBar.StatusDelka = Labelled(194, FormatEclipticPosition(StarPositions[s][code - 300].delka));
    }
}

void ShowCuspStatus() {
    const int c = HoverObject > 130 ? HoverObject - 130 : HoverObject - 30;
    if (c < 1 || c > 12) return;
    const int s = HoverSlot(HoverObject);
    const Dom& h = Houses[s][c];
    StatusBar.StatusObjekt1 = RomanNumeral(c) + " " + GetPhrase(162);
    StatusBar.StatusDelka = Labelled(194, FormatEclipticPosition(h.delka));
    StatusBar.StatusDeklinace = Labelled(357, GetObjectName(h.Vladce));
    StatusBar.StatusSirka.clear();
    StatusBar.StatusSmer.clear();
    StatusBar.StatusRychlost.clear();
}
