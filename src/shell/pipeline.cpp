// The chart pipeline: ShowCurrentSlot and ComputeChart.
#include "shell/Pipeline.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/NumberFormat.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "core/vypocty/houses.h"
#include "db/SilentAbort.h"
#include "shell/Databases.h"
#include "shell/FrameOsobyUloz.h"
#include "shell/FramePravyVyber.h"
#include "ui/DateTimeEdit.h"
#include "shell/Hlavni.h"
#include "shell/hlavni/widgets.h"
#include "shell/Panels.h"
#include "ui/Phrases.h"
#include "wheel/Kresli.h"

namespace {

std::string JdText(double jd) {
    char buf[64];
    // Keeps 12 significant digits, so 2451545.25 prints as "2451545.25" and 2451545.0 as
    // "2451545", before the decimal separator is set.
    std::snprintf(buf, sizeof buf, "%.12g", jd);
    return WithDecimalSeparator(buf);
}

void SetChecked(QCheckBox* box, bool on) {
    // Signals are blocked so the box's handlers do not react to values being loaded.
    QSignalBlocker block(box);
    box->setChecked(on);
}

// The three boxes of a panel from the slot's keys; ShowHouses follows the houses box.
void SetPanelBoxes(TFramePravy* p, int slot) {
    const bool houses = ReadBoolSetting(keys::UkazDomy(slot));
    // The global is set even when there is no panel to show it.
    ShowHouses[slot] = houses;
    if (!p) return;
    SetChecked(p->CheckDomyNativita, houses);
    SetChecked(p->CheckKresliAspekty, ReadBoolSetting(keys::KreslitAspekty(slot)));
    SetChecked(p->CheckBox1, ReadBoolSetting(keys::AspektDum(slot)));
}

// The composite slot has no birth data of its own: analysis buttons, panel groups and person
// buttons are disabled and its labels emptied, while its boxes still come from settings.
void ShowCompositeSlot() {
    SetAnalysisButtonsEnabled(false);
    TFramePravy* p = PanelOfSlot(kCompositeSlot);
    if (p) {
        p->GridPanelLayout1->setEnabled(false);
        p->ShowEmptyMoment();
        for (QLabel* l : {p->LabelJDNativita, p->LabelZonaNativita, p->LabelMistoNativita, p->LabelSouradniceNativita})
            l->clear();
        SetChecked(p->CheckCasNeznamyNativita, ChartSlots[kCompositeSlot].CasNeznamy);
        p->CheckCasNeznamyNativita->setEnabled(false);
        for (QWidget* w : {p->GridPanelLayout3, p->GridPanelLayout2, p->GridPanelLayout4,
                           static_cast<QWidget*>(p->CornerButton11)})
            w->setEnabled(false);
    }
    if (TFrameUlozOsoby* b = PersonButtonsOfSlot(kCompositeSlot)) b->ButtonRow->setEnabled(false);
    SetPanelBoxes(p, kCompositeSlot);
}

void SetEventButtons(bool open, bool save, bool rest) {
    if (!Form1) return;
    Form1->ButtEventOpen->setEnabled(open);
    Form1->ButtEventSave->setEnabled(save);
    for (QPushButton* b : {Form1->ButtEventSaveAs, Form1->ButtEventDelete, Form1->ButtEventDetail}) b->setEnabled(rest);
}

// Availability of the person-database buttons and event buttons by the slot's ID.
void SetAvailability(int slot, TFramePravy* p) {
    // The natal branch goes by ID: kCombinedChartId locks the person buttons; other negative IDs
    // except kMomentId count as unsaved; otherwise only a kMomentId on kNatalSlot counts as
    // unsaved. For transit, an unsaved natal person disables all event buttons; otherwise save is
    // on, open needs event rows, and the rest need a stored transit (ID > 0).
    const Clovek& c = ChartSlots[slot];
    if (slot <= kNatalSlot) {
        TFrameUlozOsoby* b = PersonButtonsOfSlot(slot);
        if (b) b->ButtonRow->setEnabled(true);
        if (c.ID == kCombinedChartId) {
            if (b) b->ButtonRow->setEnabled(false);
            if (p) p->CheckCasNeznamyNativita->setEnabled(false);
        } else if (c.ID < 0 && c.ID != kMomentId) {
            SetUnsavedChartButtons(true);
            if (p) p->CheckCasNeznamyNativita->setEnabled(false);
        } else {
            SetUnsavedChartButtons(slot == kNatalSlot && c.ID == kMomentId);
            if (p)
                for (QWidget* w : std::initializer_list<QWidget*>{p->CheckCasNeznamyNativita, p->ComboSex,
                                                                  p->DateNativita, p->TimeNativita})
                    w->setEnabled(true);
        }
    } else if (slot == kPartnerSlot) {
        if (TFrameUlozOsoby* b = PersonButtonsOfSlot(kPartnerSlot)) b->ButtonRow->setEnabled(true);
        SetUnsavedChartButtons(c.ID < 0);
    } else if (ChartSlots[kNatalSlot].ID < 0) {
        SetEventButtons(false, false, false);
    } else {
        db::Dataset* e = DB.TableEvent.get();
        SetEventButtons(e && !e->isEmpty(), true, c.ID > 0);
    }
}

}  // namespace

void ShowCurrentSlot() {
    const int slot = CurrentChartSlot;
    if (slot == kCompositeSlot) {
        ShowCompositeSlot();
        return;
    }
    // Slots beyond kTransitSlot, apart from the composite one, are not shown.
    if (slot > kTransitSlot) return;
    TFramePravy* p = PanelOfSlot(slot);
    // The program's own name of the chart follows its moment and the language.
    RenameChart(slot);
    const Clovek& c = ChartSlots[slot];
    SetAnalysisButtonsEnabled(true);
    if (p) {
        for (QWidget* w : {p->GridPanelLayout1, p->GridPanelLayout2, p->GridPanelLayout3, p->GridPanelLayout4,
                           static_cast<QWidget*>(p->CornerButton11)})
            w->setEnabled(true);
        p->LabelJmenoNativita->setText(Q(c.Jmeno));
        p->ShowMoment(c.Datum, c.Cas);
        SetChecked(p->CheckCasNeznamyNativita, c.CasNeznamy);
        p->LabelJDNativita->setText(Q("JD: " + JdText(c.JD)));
        p->LabelZonaNativita->setText(Q(GetPhrase(222) + FormatZoneOffset(c.Zona)));  // "Zone: "
        p->LabelMistoNativita->setText(Q(c.MistoNazev));
        p->LabelSouradniceNativita->setText(Q(FormatDegrees(c.MistoSirka) + " / " + FormatDegrees(c.MistoDelka)));
        {
            QSignalBlocker block(p->ComboSex);
            // Any Sex above 2 shows as index 2.
            p->ComboSex->setCurrentIndex(c.Sex <= 2 ? c.Sex : 2);
        }
    }
    if (slot <= kNatalSlot)
        if (TFrameUlozOsoby* b = PersonButtonsOfSlot(slot)) b->ButtonRow->setEnabled(true);
    // The selector shows the preferred system; the polar rule holds north and south alike.
    SetPanelHouseIndex(slot, (std::fabs(c.MistoSirka) < kQuadrantHouseLatitudeLimit ? PreferredHouseSystem()
                                                                                    : PolarHouseSystem()) - 1);
    SetPanelBoxes(p, slot);
    SetAvailability(slot, p);
    if (slot == kNatalSlot && p) {
        // On the natal slot, an unknown birth time disables both the house choice and the time
        // edit.
        p->ComboDomyNativita->setEnabled(!c.CasNeznamy);
        p->TimeNativita->setEnabled(!c.CasNeznamy);
    }
    // House validity, masks and chart are set last, once the panel and availability reflect the
    // slot.
    HousesValid[slot] = !c.CasNeznamy;
    BuildBodyMasks();
    ComputeChart(CurrentChartSlot);
}

void ShowSlotNameAndPlace(int slot) {
    // Composite and out-of-range slots are ignored, so only a birth-data panel is written.
    if (slot == kCompositeSlot || slot < 0 || slot > kTransitSlot) return;
    TFramePravy* p = PanelOfSlot(slot);
    if (!p) return;
    const Clovek& c = ChartSlots[slot];
    p->LabelJmenoNativita->setText(Q(c.Jmeno));
    p->LabelMistoNativita->setText(Q(c.MistoNazev));
}

void ComputeChart(int slot) {
    // When ComputeChartSlot fails, nothing is drawn.
    if (!ComputeChartSlot(slot)) return;
    // If the now slot is computed while another slot is current, the wheel is not drawn and
    // SilentAbort is thrown instead.
    if (slot == kNowSlot && CurrentChartSlot != kNowSlot) throw SilentAbort{};
    DrawChartWheel();
}

void FillObjectCheckList() {
    if (!Form1) return;
    TCheckGroup* g = Form1->CheckObjekty;
    g->Clear();
    // Only body slots 1 through kBodySlots with Cislo > 0 get an item, so a list position can
    // differ from the slot index once one is skipped.
    for (int b = 1; b <= kBodySlots; ++b)
        if (BodySlots[b].Cislo > 0) g->AddItem(QString::fromStdString(BodySlots[b].Nazev));
}
