// The chart pipeline: ShowCurrentSlot and ComputeChart.
#include "shell/Pipeline.h"

#include <cmath>
#include <cstdio>

#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/NumberFormat.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "core/vypocty/houses.h"
#include "db/SilentAbort.h"
#include "shell/Databases.h"
#include "shell/Panels.h"
#include "wheel/Kresli.h"

namespace {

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
    p.CheckCasNeznamyNativita = ChartSlots[kCompositeSlot].CasNeznamy;
    p.CasNeznamyEnabled = false;
    p.GridPanelLayout3 = p.GridPanelLayout2 = p.GridPanelLayout4 = false;
    p.CornerButton11 = false;
    FrameUlozOsoby[1].RowEnabled = false;
    SetPanelBoxes(p, kCompositeSlot);
    if (PanelsChangedHook) PanelsChangedHook();
}

// Availability of the person-database buttons and event buttons by the slot's ID.
void SetAvailability(int slot, ChartPanel& p) {
    const Clovek& c = ChartSlots[slot];
    if (slot <= kNatalSlot) {
        PersonButtons& b = FrameUlozOsoby[1];
        b.RowEnabled = true;
        if (c.ID == -2) {
            b.RowEnabled = false;
            p.CasNeznamyEnabled = false;
        } else if (c.ID < 0 && c.ID != -3) {
            SetUnsavedChartButtons(true);
            p.CasNeznamyEnabled = false;
        } else {
            SetUnsavedChartButtons(slot == kNatalSlot && c.ID == -3);
            p.CasNeznamyEnabled = p.ComboSexEnabled = p.DateEnabled = p.TimeEnabled = true;
        }
    } else if (slot == kPartnerSlot) {
        FrameUlozOsoby[2].RowEnabled = true;
        SetUnsavedChartButtons(c.ID < 0);
    } else {
        if (ChartSlots[kNatalSlot].ID < 0) {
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
    if (slot == kCompositeSlot) {
        ShowCompositeSlot();
        return;
    }
    if (slot > kTransitSlot) return;
    ChartPanel& p = FramePravy[PanelOfSlot(slot)];
    const Clovek& c = ChartSlots[slot];
    MainControls.AnalysisButtons = true;
    p.GridPanelLayout1 = p.GridPanelLayout2 = p.GridPanelLayout3 = p.GridPanelLayout4 = true;
    p.CornerButton11 = true;
    if (slot <= kNatalSlot) FrameUlozOsoby[1].RowEnabled = true;
    p.DateTimeEmpty = false;
    if (slot == kNowSlot) {
        double now = LocalNow();
        double d = std::floor(now);
        // "Here and now: <date time>"
        p.LabelJmenoNativita = GetPhrase(364) + ": " + FormatDateTimeShort(d, now - d);
    } else {
        p.LabelJmenoNativita = c.Jmeno;
    }
    p.DateNativita = c.Datum;
    p.TimeNativita = c.Cas;
    p.CheckCasNeznamyNativita = c.CasNeznamy;
    p.LabelJDNativita = "JD: " + JdText(c.JD);
    p.LabelZonaNativita = GetPhrase(222) + FormatZoneOffset(c.Zona);  // "Zone: "
    p.LabelMistoNativita = c.MistoNazev;
    p.LabelSouradniceNativita = FormatDegrees(c.MistoSirka) + " / " + FormatDegrees(c.MistoDelka);
    p.ComboSex = c.Sex;
    // The selector shows the preferred system; the polar rule holds north and south alike.
    int index = std::fabs(c.MistoSirka) < kQuadrantHouseLatitudeLimit ? ReadIntSetting("PreferDum", 1) - 1
                                                                       : ReadIntSetting("PreferDumKruh", 5) - 1;
    p.ComboDomyNativita = (index >= 0 && index <= 15) ? index : 0;
    SetPanelBoxes(p, slot);
    SetAvailability(slot, p);
    if (slot == kNatalSlot) p.ComboDomyEnabled = p.TimeEnabled = !c.CasNeznamy;
    HousesValid[slot] = !c.CasNeznamy;
    if (PanelsChangedHook) PanelsChangedHook();
    BuildBodyMasks();
    ComputeChart(CurrentChartSlot);
}

void ComputeChart(int slot) {
    if (!ComputeChartSlot(slot)) return;
    if (slot == kNowSlot && CurrentChartSlot != kNowSlot) throw SilentAbort{};
    DrawChartWheel();
}

void FillObjectCheckList() {
    if (ObjectCheckListHook) ObjectCheckListHook();
}
