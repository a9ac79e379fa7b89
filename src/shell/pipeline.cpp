// The chart pipeline: ShowCurrentSlot, BuildBodyMasks, ComputeChart.
#include "shell/Pipeline.h"

#include <cmath>
#include <cstdio>

#include "core/AstroCalcul.h"
#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "core/Vypocty.h"
#include "db/SilentAbort.h"
#include "shell/Databases.h"
#include "shell/Panels.h"
#include "shell/Slots.h"
#include "wheel/Kresli.h"

namespace {

void CountInto(PocetO& p, int code) {
    p.celkem++;
    if (code <= 10) p.Planety++;
    else if (code <= 20) p.Nehmotne++;
    else if (code >= 100 && code <= 199) p.Planetky++;
    else if (code >= 200 && code <= 299) p.Body++;
    else if (code >= 300 && code <= 399) p.Stalice++;
}

Byte OwnHouse(int slot, double lon, Byte keep) {
    return HousesValid[slot] ? HouseOfLongitude(Houses[slot], lon, keep) : keep;
}

Byte NatalHouse(int slot, double lon, Byte keep) {
    return ((slot == 3 || slot == 4) && HousesValid[2]) ? HouseOfLongitude(Houses[2], lon, keep) : keep;
}

std::string JdText(double jd) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.12g", jd);
    return WithDecimalSeparator(buf);
}

// The three boxes of a panel from the slot's keys; ShowHouses follows the houses box.
void SetPanelBoxes(ChartPanel& p, int slot) {
    const std::string s = std::to_string(slot);
    p.CheckDomyNativita = ReadBoolSetting("UkazDomy" + s, true);
    ShowHouses[slot] = p.CheckDomyNativita;
    p.CheckKresliAspekty = ReadBoolSetting("KreslitAspekty" + s, true);
    p.CheckBox1 = ReadBoolSetting("AspektDum" + s, true);
}

void ShowCompositeSlot() {
    MainControls.AnalysisButtons = false;
    ChartPanel& p = FramePravy[1];
    p.GridPanelLayout1 = false;
    p.DateTimeEmpty = true;
    p.LabelJDNativita.clear();
    p.LabelZonaNativita.clear();
    p.LabelMistoNativita.clear();
    p.LabelSouradniceNativita.clear();
    p.CheckCasNeznamyNativita = ChartSlots[1].CasNeznamy;
    p.CasNeznamyEnabled = false;
    p.GridPanelLayout3 = p.GridPanelLayout2 = p.GridPanelLayout4 = false;
    p.CornerButton11 = false;
    FrameUlozOsoby[1].RowEnabled = false;
    SetPanelBoxes(p, 1);
    if (PanelsChangedHook) PanelsChangedHook();
}

// Availability of the person-database buttons and event buttons by the slot's ID.
void SetAvailability(int slot, ChartPanel& p) {
    const Clovek& c = ChartSlots[slot];
    if (slot <= 2) {
        PersonButtons& b = FrameUlozOsoby[1];
        b.RowEnabled = true;
        if (c.ID == -2) {
            b.RowEnabled = false;
            p.CasNeznamyEnabled = false;
        } else if (c.ID < 0 && c.ID != -3) {
            SetUnsavedChartButtons(true);
            p.CasNeznamyEnabled = false;
        } else {
            SetUnsavedChartButtons(slot == 2 && c.ID == -3);
            p.CasNeznamyEnabled = p.ComboSexEnabled = p.DateEnabled = p.TimeEnabled = true;
        }
    } else if (slot == 3) {
        FrameUlozOsoby[2].RowEnabled = true;
        SetUnsavedChartButtons(c.ID < 0);
    } else {
        if (ChartSlots[2].ID < 0) {
            MainControls.ButtEventOpen = MainControls.ButtEventSave = MainControls.ButtEventSaveAs =
                MainControls.ButtEventDelete = MainControls.ButtEventDetail = false;
        } else {
            db::Dataset* e = DB.TableEvent.get();
            MainControls.ButtEventOpen = e && !e->isEmpty();
            MainControls.ButtEventSave = true;
            MainControls.ButtEventSaveAs = MainControls.ButtEventDelete = MainControls.ButtEventDetail =
                c.ID > 0;
        }
    }
}

}  // namespace

void ShowCurrentSlot() {
    const int slot = CurrentChartSlot;
    if (slot == 1) {
        ShowCompositeSlot();
        return;
    }
    if (slot > 4) return;
    ChartPanel& p = FramePravy[PanelOfSlot(slot)];
    const Clovek& c = ChartSlots[slot];
    MainControls.AnalysisButtons = true;
    p.GridPanelLayout1 = p.GridPanelLayout2 = p.GridPanelLayout3 = p.GridPanelLayout4 = true;
    p.CornerButton11 = true;
    if (slot <= 2) FrameUlozOsoby[1].RowEnabled = true;
    p.DateTimeEmpty = false;
    if (slot == 0) {
        double now = LocalNow();
        double d = std::floor(now);
        p.LabelJmenoNativita = GetPhrase(364) + ": " + FormatDateTimeShort(d, now - d);
    } else {
        p.LabelJmenoNativita = c.Jmeno;
    }
    p.DateNativita = c.Datum;
    p.TimeNativita = c.Cas;
    p.CheckCasNeznamyNativita = c.CasNeznamy;
    p.LabelJDNativita = "JD: " + JdText(c.JD);
    p.LabelZonaNativita = GetPhrase(222) + FormatZoneOffset(c.Zona);
    p.LabelMistoNativita = c.MistoNazev;
    p.LabelSouradniceNativita = FormatDegrees(c.MistoSirka) + " / " + FormatDegrees(c.MistoDelka);
    p.ComboSex = c.Sex;
    // The selector shows the preferred system; the polar rule holds north and south alike.
    int index = std::fabs(c.MistoSirka) < kQuadrantHouseLatitudeLimit ? ReadIntSetting("PreferDum", 1) - 1
                                                                       : ReadIntSetting("PreferDumKruh", 5) - 1;
    p.ComboDomyNativita = (index >= 0 && index <= 15) ? index : 0;
    SetPanelBoxes(p, slot);
    SetAvailability(slot, p);
    if (slot == 2) p.ComboDomyEnabled = p.TimeEnabled = !c.CasNeznamy;
    HousesValid[slot] = !c.CasNeznamy;
    if (PanelsChangedHook) PanelsChangedHook();
    BuildBodyMasks();
    ComputeChart(CurrentChartSlot);
}

void BuildBodyMasks() {
    const int n = ChosenObjectCounts.celkem;
    for (int s = 0; s <= 4; ++s) {
        const Clovek& c = ChartSlots[s];
        const int year = DecodeDate(c.Datum).year;
        for (int i = 1; i <= kBodySlots; ++i) BodyComputable[s][i] = true;
        for (int i = 1; i <= n && i <= kBodySlots; ++i) {
            const int code = BodySlots[i].Cislo;
            bool ok = true;
            if (code == 10 && (year < 1800 || year > 2060)) ok = false;
            if (c.CasNeznamy && ((code >= 13 && code <= 16) || code == 19 || code == 20 ||
                                 (code >= 200 && code <= 299)))
                ok = false;
            if (code >= 100 && code <= 199 &&
                (year < AsteroidMinYear || year > AsteroidMaxYear || !IsAsteroidLoaded(code - 100)))
                ok = false;
            BodyComputable[s][i] = ok;
        }
        ActiveBodyCounts[s] = PocetO{};
        for (int i = 1; i <= kBodySlots; ++i) {
            BodyActive[s][i] = ObjectShown[s][i] && BodyComputable[s][i];
            if (BodySlots[i].Cislo != 0 && BodyActive[s][i]) CountInto(ActiveBodyCounts[s], BodySlots[i].Cislo);
        }
    }
}

void ComputeChart(int slot) {
    if (slot == 1) {
        CalcComposite();
        CalcChartAspects(1);
        CalcDeclinationParallels(1);
        CalcLatitudeParallels(1);
        CalcChartSummary(1);
        CalcPlanetStrength(1);
        DrawChartWheel();
        return;
    }
    if (slot < 0 || slot > 4) return;
    const Clovek& c = ChartSlots[slot];
    const double jd = c.JD;

    CalcSun(slot, jd);
    CalcMoon(slot, jd);
    CalcMercury(slot, jd);
    CalcVenus(slot, jd);
    CalcMars(slot, jd);
    CalcJupiter(slot, jd);
    CalcSaturn(slot, jd);
    CalcUranus(slot, jd);
    CalcNeptune(slot, jd);
    CalcPluto(slot, jd);
    for (int b = 1; b <= 10; ++b) ApplyAberration(slot, b);

    const int system = (c.Dum >= 1 && c.Dum <= 16) ? c.Dum : 1;
    CalcHouses(slot, system, c.MistoDelka, c.MistoSirka, jd);

    if (HousesValid[slot]) {
        for (int u = 1; u <= 12; ++u) {
            Dom& h = Houses[slot][u];
            h.delka = SystemCusps[system][u];
            h.znameni = SignOf(h.delka);
            h.Vladce = SignRulers[h.znameni];
        }
        if ((slot == 3 || slot == 4) && HousesValid[2])
            for (int u = 1; u <= 12; ++u)
                Houses[slot][u].VDome = HouseOfLongitude(Houses[2], Houses[slot][u].delka, Houses[slot][u].VDome);
        for (int u = 1; u <= 12; ++u) {
            Dom& h = Houses[slot][u];
            if (h.Vladce >= 1 && h.Vladce <= 10)
                h.VladceVdome = HouseOfLongitude(Houses[slot], Planets[slot][h.Vladce].delka, h.VladceVdome);
        }
    }

    for (int b = 1; b <= 10; ++b) {
        PL& p = Planets[slot][b];
        p.znameni = SignOf(p.delka);
        p.Vladce = SignRulers[p.znameni];
        p.Dum = OwnHouse(slot, p.delka, p.Dum);
        p.DumNat = NatalHouse(slot, p.delka, p.DumNat);
    }

    if (IsObjectInSlot(18, slot)) CalcSevenYearPoint(slot, jd);
    if (IsObjectInSlot(19, slot) || IsObjectInSlot(20, slot)) CalcVertex(slot, jd, c.MistoSirka);

    const PocetO& counts = ActiveBodyCounts[slot];
    if (counts.Nehmotne != 0) {
        for (int k = 11; k <= 20; ++k) Points[slot][k].Dum = 0;
        for (int k = 11; k <= 20; ++k) {
            if (!IsObjectInSlot(k, slot)) continue;
            Nehm& p = Points[slot][k];
            p.Dum = OwnHouse(slot, p.delka, p.Dum);
            p.DumNat = NatalHouse(slot, p.delka, p.DumNat);
            p.znameni = SignOf(p.delka);
        }
        // The angles stand in the house their own cusp opens.
        if (slot <= 2 && HousesValid[slot]) {
            const Dom* h = Houses[slot];
            if (Points[slot][13].delka == h[1].delka) Points[slot][13].Dum = 1;
            if (Points[slot][14].delka == h[7].delka) Points[slot][14].Dum = 7;
            if (Points[slot][15].delka == h[10].delka) Points[slot][15].Dum = 10;
            if (Points[slot][16].delka == h[4].delka) Points[slot][16].Dum = 4;
        }
    }
    if (counts.Body != 0 && IsObjectInSlot(13, slot)) {
        CalcArabicParts(slot);
        for (int j = 1; j <= kParts; ++j) {
            if (!IsObjectInSlot(200 + j, slot)) continue;
            Body_cit& p = ArabicParts[slot][j];
            p.Dum = OwnHouse(slot, p.delka, p.Dum);
            p.DumNat = NatalHouse(slot, p.delka, p.DumNat);
            p.znameni = SignOf(p.delka);
        }
    }
    if (counts.Planetky != 0) {
        for (int j = 1; j <= kAsteroids; ++j) {
            if (!IsObjectInSlot(100 + j, slot)) continue;
            CalcAsteroid(j, slot, jd);
            AstPozice& p = AsteroidPositions[slot][j];
            p.Dum = OwnHouse(slot, p.delka, p.Dum);
            p.DumNat = NatalHouse(slot, p.delka, p.DumNat);
        }
    }
    if (counts.Stalice != 0) {
        for (int j = 1; j <= kStars; ++j) {
            if (!IsObjectInSlot(300 + j, slot)) continue;
            CalcFixedStar(j, slot, jd);
            Hvezda& p = StarPositions[slot][j];
            p.Dum = OwnHouse(slot, p.delka, p.Dum);
            p.DumNat = NatalHouse(slot, p.delka, p.DumNat);
            p.znameni = SignOf(p.delka);
        }
    }
    if (ReadBoolSetting("Sider", false)) ChartToSidereal(slot);

    if (slot == 0 || slot == 2)
        CalcChartAspects(slot);
    else
        CalcCrossAspects(slot);
    CalcDeclinationParallels(slot);
    CalcLatitudeParallels(slot);
    CalcChartSummary(slot);
    CalcPlanetStrength(slot);

    if (slot == 0 && CurrentChartSlot != 0) throw SilentAbort{};
    DrawChartWheel();
}

void LoadSignRulers() {
    for (int i = 1; i <= 12; ++i) {
        int r = ReadIntSetting("Vladce" + std::to_string(i), 1);
        SignRulers[i] = static_cast<Byte>((r >= 1 && r <= 10) ? r : 1);
    }
}

void CountBodies() {
    ChosenObjectCounts = PocetO{};
    for (int i = 1; i <= kBodySlots; ++i)
        if (BodySlots[i].Cislo != 0) CountInto(ChosenObjectCounts, BodySlots[i].Cislo);
}

void FillObjectCheckList() {
    if (ObjectCheckListHook) ObjectCheckListHook();
}
