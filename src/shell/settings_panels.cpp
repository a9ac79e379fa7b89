// The settings panels and the choice popups of the main window.
#include "shell/SettingsPanels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <algorithm>
#include <cmath>

#include "core/Konstanty.h"
#include "core/NumberFormat.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "core/astrocalcul/chart.h"
#include "db/SilentAbort.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/FramePravyVyber.h"
#include "shell/Hlavni.h"
#include "shell/Panels.h"
#include "shell/Pipeline.h"
#include "shell/Slots.h"
#include "core/astrocalcul/summary.h"
#include "shell/hlavni/widgets.h"
#include "ui/Handler.h"
#include "ui/Phrases.h"
#include "wheel/Kresli.h"
#include "ui/Language.h"
#include "ui/Window.h"

namespace {

// Enables a box, or disables and clears it; true when it was cleared now.
bool EnableOrClear(QCheckBox* box, bool enabled) {
    // Example: disabling a checked box unchecks it and returns true, so the caller writes the
    // setting off. Enabling a box never changes its check.
    box->setEnabled(enabled);
    if (enabled || !box->isChecked()) return false;
    // Signals are blocked so the unchecking does not run the box's own handler; the callers write
    // the setting themselves.
    QSignalBlocker block(box);
    box->setChecked(false);
    return true;
}

int ShownSlot() { return CurrentChartSlot; }

// Sizes a panel to its filled lists and present captions: the layouts, the
// nested ones too, measure their contents anew first.
void FitPanel(QWidget* panel) {
    // The layout is invalidated and then activated so that sizes are measured anew before
    // adjustSize.
    if (QLayout* l = panel->layout()) {
        l->invalidate();
        l->activate();
    }
    panel->adjustSize();
}

// Computes the shown chart again and draws it once: an outer chart after the
// natal chart it is measured against; the composite is left as it is.
void RecomputeShownChart() {
    const int slot = ShownSlot();
    // The composite slot returns without computing anything.
    if (slot == kCompositeSlot) return;
    // ComputeChart draws the wheel.
    if (slot == kPartnerSlot || slot == kTransitSlot) ComputeChartSlot(kNatalSlot);
    ComputeChart(slot);
}

}  // namespace

namespace settingspanels {

// Slider hundredths become a tenths zoom, with halves rounded to even. Example: 125 gives 12.5,
// which becomes 12; 135 gives 13.5, which becomes 14; 100 gives 10.
int ZoomOfSlider(int sliderValue) { return RoundHalfEvenInt(sliderValue / 10.0); }

// ---- program panel -----------------------------------------------------------

void ComboStatChange(TForm1& f) {
    // Activations before startup is done are ignored.
    if (!StartupDone) return;
    // Clamped to the three language sets in kSets, so a missing selection (-1) becomes 0.
    const int index = std::clamp(f.ComboStat->currentIndex(), 0, 2);
    WriteIntSetting(keys::jazyk, index);
    LanguageIndex = static_cast<Byte>(index);
    ApplyLanguage();
    ApplyToolkitLanguage(index);
    // Recording the applied language keeps ButtonZavriNastaveniClick from applying it a second
    // time.
    LastAppliedLanguage = LanguageIndex;
    f.TranslateMainForm();
    // The open panel takes the width of its captions in the new language.
    if (!f.PanelProgram->isHidden()) {
        FitPanel(f.PanelProgram);
        f.ShowProgramSettingsPanel();
    }
    // Texts the charts hold: place names, the program's own chart names and the
    // strength texts; no slot changes its moment, person or place.
    RenameSlotPlaces();
    RenameCharts();
    // Strength texts are recalculated for every slot, not only the shown one.
    for (int s = 0; s < kChartSlots; ++s) CalcDignities(s);
    ShowSlotNameAndPlace(CurrentChartSlot);
    // The status texts are reset, and the hook, if one is set, is told.
    StatusBar = StatusTexts{};
    if (StatusChangedHook) StatusChangedHook();
    // A set is selected only when the texts database holds a table of that name, compared without
    // regard to case. Otherwise the current set stays.
    static const char* const kSets[3] = {"AstroCZ", "AstroSK", "AstroEN"};
    if (DB.texty.isOpen())
        for (const std::string& t : DB.texty.tableNames())
            if (QString::fromStdString(t).compare(kSets[index], Qt::CaseInsensitive) == 0) {
                SelectInterpretationSet(kSets[index]);
                break;
            }
    // The chart's header lines in the new language.
    DrawChartWheel();
    // The windows open beside the main window, each with its own texts anew.
    RetranslateOpenWindows();
}

void ComboVzhledChange(TForm1& f) {
    WriteIntSetting(keys::vzhled, std::clamp(f.ComboVzhled->currentIndex(), 0, 4));
    f.ApplyVisualStyle();
}

void ButtonZavriNastaveniClick(TForm1& f) {
    // The language is applied on closing only if it changed after it was last applied.
    if (LanguageIndex != LastAppliedLanguage) {
        ApplyLanguage();
        LastAppliedLanguage = LanguageIndex;
    }
    f.PanelProgram->hide();
}

// ---- astrology panel ---------------------------------------------------------

void FillAstrologyPanel(TForm1& f);

void CornerButton20Click(TForm1& f) {
    f.HidePopupPanels();
    FillAstrologyPanel(f);
    // The panel is filled first so that FitPanel measures the filled combos.
    FitPanel(f.PanelAstrologie);
    f.ShowAstrologySettingsPanel();
    f.PanelAstrologie->show();
    f.PanelAstrologie->raise();
}

void FillAstrologyPanel(TForm1& f) {
    // Signals stay blocked until the function ends, so filling the widgets writes no setting back
    // through their handlers.
    QSignalBlocker b1(f.CheckBox1), b2(f.CheckBox2), b3(f.CheckDenNoc), b4(f.ComboNastavDomy),
        b5(f.ComboNastavDomyKruh), b6(f.ComboZnameniVladce), b7(f.ComboVladce), b8(f.RadioOrientace1Item[0]),
        b9(f.RadioOrientace1Item[1]), b10(f.CheckSider), b11(f.SpinBoxJaro);
    f.CheckBox1->setChecked(ReadBoolSetting(keys::EkliptikDelka));
    f.CheckBox2->setChecked(ReadBoolSetting(keys::StupneDecimal));
    f.CheckDenNoc->setChecked(ReadBoolSetting(keys::DenNoc));
    f.ComboNastavDomy->clear();
    // The full list holds systems 1 to 16, at index system minus 1. The polar list holds 5 to 16,
    // at index system minus 5. Example: system 7 is index 6 in the first list and index 2 in the
    // second.
    for (int s = 1; s <= 16; ++s) f.ComboNastavDomy->addItem(Q(HouseSystemNames[s]));
    f.ComboNastavDomyKruh->clear();
    for (int s = 5; s <= 16; ++s) f.ComboNastavDomyKruh->addItem(Q(HouseSystemNames[s]));
    f.ComboNastavDomy->setCurrentIndex(PreferredHouseSystem() - 1);
    f.ComboNastavDomyKruh->setCurrentIndex(PolarHouseSystem() - 5);
    f.ComboZnameniVladce->clear();
    for (int s = 1; s <= 12; ++s) f.ComboZnameniVladce->addItem(Q(SignNames[s]));
    f.ComboVladce->clear();
    for (int c = kFirstBody; c <= kLastBody; ++c) f.ComboVladce->addItem(Q(GetObjectName(c)));
    // The sign list starts on sign 1, and the ruler list shows that sign's ruler, clamped to the
    // body range.
    f.ComboZnameniVladce->setCurrentIndex(0);
    f.ComboVladce->setCurrentIndex(std::clamp<int>(SignRulers[1], kFirstBody, kLastBody) - kFirstBody);
    const bool aries = ReadIntSetting(keys::Orientace) != 0;  // unreadable: the default
    f.RadioOrientace1Item[aries ? 1 : 0]->setChecked(true);
    f.CheckSider->setChecked(ReadBoolSetting(keys::Sider));
    // The year is clamped to 1..1000, and the box is editable only while the sidereal option is
    // checked.
    f.SpinBoxJaro->setValue(std::clamp(ReadIntSetting(keys::JarniBod), 1, 1000));
    f.SpinBoxJaro->setEnabled(f.CheckSider->isChecked());
}

void CheckBox1Change(TForm1& f) { WriteBoolSetting(keys::EkliptikDelka, f.CheckBox1->isChecked()); }

void CheckBox2Change(TForm1& f) {
    WriteBoolSetting(keys::StupneDecimal, f.CheckBox2->isChecked());
    // Besides the setting, the global used for number display changes at once.
    DegreesDecimal = f.CheckBox2->isChecked();
}

void CheckDenNocChange(TForm1& f) {
    WriteBoolSetting(keys::DenNoc, f.CheckDenNoc->isChecked());
    // The Arabic parts of the shown chart take the new rule at once; a chart without them stays as it is.
    const int slot = ShownSlot();
    // A recomputation is needed only when the shown slot has active bodies. For a partner or
    // transit chart the natal slot's bodies count too, since RecomputeShownChart computes the
    // natal chart first.
    bool parts = slot >= 0 && slot < kChartSlots && ActiveBodyCounts[slot].Body > 0;
    if (slot == kPartnerSlot || slot == kTransitSlot) parts = parts || ActiveBodyCounts[kNatalSlot].Body > 0;
    if (parts) RecomputeShownChart();
}

void ComboNastavDomyChange(TForm1& f) {
    const int i = f.ComboNastavDomy->currentIndex();
    // Index 0 stores system 1; an empty list (-1) stores nothing.
    if (i >= 0) WriteIntSetting(keys::PreferDum, i + 1);
}

void ComboNastavDomyKruhChange(TForm1& f) {
    const int i = f.ComboNastavDomyKruh->currentIndex();
    // Index 0 stores system 5, matching the polar list, which starts at 5.
    if (i >= 0) WriteIntSetting(keys::PreferDumKruh, i + 5);
}

void ComboZnameniVladceChange(TForm1& f) {
    const int sign = f.ComboZnameniVladce->currentIndex() + 1;
    if (sign < 1 || sign > 12) return;
    // The ruler list follows the chosen sign with its signals blocked.
    QSignalBlocker block(f.ComboVladce);
    f.ComboVladce->setCurrentIndex(std::clamp<int>(SignRulers[sign], kFirstBody, kLastBody) - kFirstBody);
}

void ComboVladceChange(TForm1& f, bool byUser) {
    const int sign = f.ComboZnameniVladce->currentIndex() + 1;
    const int ruler = f.ComboVladce->currentIndex() + kFirstBody;
    // A ruler is written only for a choice made by the user, for a sign from 1 to 12, and when the
    // chosen object is a body. The rulers are reloaded in every case.
    if (byUser && sign >= 1 && sign <= 12 && ObjectKindOf(ruler) == ObjectKind::Body) WriteIntSetting(keys::Vladce(sign), ruler);
    LoadSignRulers();
}

void RadioOrientace1RadioButtonChange(TForm1& f) {
    // "1" means the second option is checked.
    WriteSetting(keys::Orientace, f.RadioOrientace1Item[1]->isChecked() ? "1" : "0");
    DrawChartWheel();
}

void CheckSiderChange(TForm1& f, bool fromYear) {
    // Both the sidereal checkbox and the year spin box arrive here; nothing happens before the
    // application is ready.
    if (!AppReady) return;
    f.SpinBoxJaro->setEnabled(f.CheckSider->isChecked());
    WriteBoolSetting(keys::Sider, f.CheckSider->isChecked());
    // Only a change of the year writes the year.
    if (fromYear) WriteIntSetting(keys::JarniBod, f.SpinBoxJaro->value());
    RecomputeShownChart();
}

void Button3Click(TForm1& f) { f.PanelAstrologie->hide(); }

// ---- drawing panel -----------------------------------------------------------

namespace {

// CheckBox6 needs CheckBox4 and CheckBox5; CheckAspektSymbolMys needs CheckAspektSymbol and
// CheckBox5. The out flags report which box was unchecked now.
void EnableMouseRules(TForm1& f, bool& cleared6, bool& clearedSym) {
    cleared6 = EnableOrClear(f.CheckBox6, f.CheckBox4->isChecked() && f.CheckBox5->isChecked());
    clearedSym = EnableOrClear(f.CheckAspektSymbolMys, f.CheckAspektSymbol->isChecked() && f.CheckBox5->isChecked());
}

}  // namespace

void CornerButton22Click(TForm1& f) {
    f.HidePopupPanels();
    FitPanel(f.PanelKresli);
    f.ShowDrawingSettingsPanel();
    f.PanelKresli->show();
    f.PanelKresli->raise();
    const int slot = ShownSlot();
    {
        QSignalBlocker a(f.FramePravy1->CheckKresliAspekty), b(f.FramePravy1->CheckBox1);
        // These two boxes hold a separate setting for each slot, read here for the shown slot.
        f.FramePravy1->CheckKresliAspekty->setChecked(ReadBoolSetting(keys::KreslitAspekty(slot)));
        f.FramePravy1->CheckBox1->setChecked(ReadBoolSetting(keys::AspektDum(slot)));
    }
    QSignalBlocker b1(f.TrackBar1), b2(f.CheckBox4), b3(f.CheckBox5), b4(f.CheckBox6), b5(f.CheckAspektSymbol),
        b6(f.CheckAspektSymbolMys), b7(f.CheckDekany), b8(f.CheckBox7), b9(f.CheckBox8);
    // The stored zoom is in tenths and the slider in hundredths: 12 becomes 120, and ZoomOfSlider
    // turns it back into 12.
    f.TrackBar1->setValue(ReadIntSetting(keys::ZoomObjektu) * 10);
    f.CheckBox4->setChecked(ReadBoolSetting(keys::AspektyAccu));
    f.CheckBox5->setChecked(ReadBoolSetting(keys::MysAspekt));
    f.CheckBox6->setChecked(ReadBoolSetting(keys::MysAspektOnly));
    f.CheckAspektSymbol->setChecked(ReadBoolSetting(keys::AspektSymbol));
    f.CheckAspektSymbolMys->setChecked(ReadBoolSetting(keys::AspektSymbolMys));
    f.CheckDekany->setChecked(ReadBoolSetting(keys::KreslitDekany));
    f.CheckBox7->setChecked(ReadBoolSetting(keys::InfoText));
    f.CheckBox8->setChecked(ReadBoolSetting(keys::VnitrniKruh));
    // Shown as the rules stand; nothing is written on opening.
    f.CheckBox6->setEnabled(f.CheckBox4->isChecked() && f.CheckBox5->isChecked());
    f.CheckAspektSymbolMys->setEnabled(f.CheckAspektSymbol->isChecked() && f.CheckBox5->isChecked());
}

void TrackBar1Change(TForm1& f) {
    WriteIntSetting(keys::ZoomObjektu, ZoomOfSlider(f.TrackBar1->value()));
    DrawChartWheel();
}

void CheckBox4Change(TForm1& f) {
    WriteBoolSetting(keys::AspektyAccu, f.CheckBox4->isChecked());
    // Any box cleared by the rules has its setting written off too.
    bool c6 = false, cs = false;
    EnableMouseRules(f, c6, cs);
    if (c6) WriteBoolSetting(keys::MysAspektOnly, false);
    if (cs) WriteBoolSetting(keys::AspektSymbolMys, false);
    DrawChartWheel();
}

void CheckBox5Change(TForm1& f) {
    WriteBoolSetting(keys::MysAspekt, f.CheckBox5->isChecked());
    bool c6 = false, cs = false;
    EnableMouseRules(f, c6, cs);
    if (c6) WriteBoolSetting(keys::MysAspektOnly, false);
    if (cs) WriteBoolSetting(keys::AspektSymbolMys, false);
    // The hover rules take effect at the next move; a cleared rule changes the picture now.
    if (c6 || cs) DrawChartWheel();
}

void CheckAspektSymbolChange(TForm1& f) {
    WriteBoolSetting(keys::AspektSymbol, f.CheckAspektSymbol->isChecked());
    bool c6 = false, cs = false;
    EnableMouseRules(f, c6, cs);
    if (c6) WriteBoolSetting(keys::MysAspektOnly, false);
    if (cs) WriteBoolSetting(keys::AspektSymbolMys, false);
    DrawChartWheel();
}

void CheckBox6Change(TForm1& f) {
    WriteBoolSetting(keys::MysAspektOnly, f.CheckBox6->isChecked());
    DrawChartWheel();
}
void CheckAspektSymbolMysChange(TForm1& f) {
    WriteBoolSetting(keys::AspektSymbolMys, f.CheckAspektSymbolMys->isChecked());
    DrawChartWheel();
}
void CheckDekanyChange(TForm1& f) {
    WriteBoolSetting(keys::KreslitDekany, f.CheckDekany->isChecked());
    DrawChartWheel();
}
void CheckBox7Change(TForm1& f) {
    WriteBoolSetting(keys::InfoText, f.CheckBox7->isChecked());
    DrawChartWheel();
}
void CheckBox8Change(TForm1& f) {
    WriteBoolSetting(keys::VnitrniKruh, f.CheckBox8->isChecked());
    DrawChartWheel();
}

void Button5Click(TForm1& f) { f.PanelKresli->hide(); }

// ---- choice popups -----------------------------------------------------------

void CheckAspektyCheckBoxChange(TForm1& f, int index) {
    // Aspect kinds are numbered from 1 and the group from 0; an index outside the kinds is
    // ignored.
    const int k = index + 1;
    if (k < 1 || k > kAspectKinds) return;
    QCheckBox* box = f.CheckAspekty->Item(index);
    if (!box) return;
    const int slot = ShownSlot();
    // The shown flag and the setting of that slot are updated before the chart is computed again.
    AspectShown[slot][k] = box->isChecked();
    WriteBoolSetting(keys::UkazAspekt(slot, k), box->isChecked());
    ComputeChart(slot);
}

void CheckObjektyCheckBoxChange(TForm1& f, int index) {
    const int b = index + 1;
    if (b < 1 || b > kBodySlots) return;
    QCheckBox* box = f.CheckObjekty->Item(index);
    if (!box) return;
    const int slot = ShownSlot();
    const bool on = box->isChecked();
    // Some body codes are linked, so changing one body can show or hide others.
    const int code = BodySlots[b].Cislo;
    // Body slots of the given codes follow the changed one.
    auto follow = [&](auto matches, bool show) {
        for (int n = 1; n <= kBodySlots; ++n) {
            if (n == b || !matches(BodySlots[n].Cislo)) continue;
            if (n - 1 < f.CheckObjekty->Count()) f.CheckObjekty->SetChecked(n - 1, show);
            ObjectShown[slot][n] = show;
            WriteBoolSetting(keys::UkazObjekt(slot, n), show);
        }
    };
    auto isPart = [](int c) { return ObjectKindOf(c) == ObjectKind::Part; };
    // Turning code 13 off hides every part, and turning a part on shows code 13 again. The same
    // holds for code 15 with codes 19 and 20.
    if (code == 13 && !on) follow(isPart, false);
    if (isPart(code) && on) follow([](int c) { return c == 13; }, true);
    if (code == 15 && !on) follow([](int c) { return c == 19 || c == 20; }, false);
    if ((code == 19 || code == 20) && on) follow([](int c) { return c == 15; }, true);
    ObjectShown[slot][b] = on;
    WriteBoolSetting(keys::UkazObjekt(slot, b), on);
    // The masks are rebuilt after every flag has changed and before the chart is computed.
    BuildBodyMasks();
    ComputeChart(slot);
}

}  // namespace settingspanels

void ConnectSettingsPanels(TForm1& f) {
    using namespace settingspanels;
    TForm1* w = &f;
    // Glyph size 0.5 .. 1.5 in hundredths, so that a size between two tenths rounds halves to even.
    f.TrackBar1->setRange(50, 150);
    // A step of 5 lands on halves such as 125, which ZoomOfSlider rounds to 12.
    f.TrackBar1->setSingleStep(5);
    f.TrackBar1->setPageStep(10);
    // Set before the handlers below are connected, so this writes no setting and draws nothing.
    f.TrackBar1->setValue(100);
    // The house-system names are shown whole.
    for (QComboBox* c : {f.ComboNastavDomy, f.ComboNastavDomyKruh, f.ComboZnameniVladce, f.ComboVladce})
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    // activated fires only on the user's choice, so the setCurrentIndex calls made while filling
    // never reach these handlers.
    On(w, f.ComboStat, &QComboBox::activated, [w] { ComboStatChange(*w); });
    On(w, f.ComboVzhled, &QComboBox::activated, [w] { ComboVzhledChange(*w); });
    On(w, f.ButtonZavriNastaveni, &QPushButton::clicked, [w] { ButtonZavriNastaveniClick(*w); });

    On(w, f.CornerButton[20], &QPushButton::clicked, [w] { CornerButton20Click(*w); });
    On(w, f.CheckBox1, &QCheckBox::toggled, [w] { CheckBox1Change(*w); });
    On(w, f.CheckBox2, &QCheckBox::toggled, [w] { CheckBox2Change(*w); });
    On(w, f.CheckDenNoc, &QCheckBox::toggled, [w] { CheckDenNocChange(*w); });
    On(w, f.ComboNastavDomy, &QComboBox::activated, [w] { ComboNastavDomyChange(*w); });
    On(w, f.ComboNastavDomyKruh, &QComboBox::activated, [w] { ComboNastavDomyKruhChange(*w); });
    On(w, f.ComboZnameniVladce, &QComboBox::activated, [w] { ComboZnameniVladceChange(*w); });
    On(w, f.ComboVladce, &QComboBox::activated, [w] { ComboVladceChange(*w, true); });
    // Only the second option is connected; toggled fires on both checking and unchecking it, so
    // any switch between the two options reaches the handler.
    On(w, f.RadioOrientace1Item[1], &QRadioButton::toggled, [w] { RadioOrientace1RadioButtonChange(*w); });
    On(w, f.CheckSider, &QCheckBox::toggled, [w] { CheckSiderChange(*w, false); });
    On(w, f.SpinBoxJaro, &QSpinBox::valueChanged, [w] { CheckSiderChange(*w, true); });
    On(w, f.Button3, &QPushButton::clicked, [w] { Button3Click(*w); });

    On(w, f.CornerButton[22], &QPushButton::clicked, [w] { CornerButton22Click(*w); });
    // valueChanged also fires on setValue, which is why CornerButton22Click blocks the slider's
    // signals while it fills the panel.
    On(w, f.TrackBar1, &QSlider::valueChanged, [w] { TrackBar1Change(*w); });
    On(w, f.CheckBox4, &QCheckBox::toggled, [w] { CheckBox4Change(*w); });
    On(w, f.CheckBox5, &QCheckBox::toggled, [w] { CheckBox5Change(*w); });
    On(w, f.CheckBox6, &QCheckBox::toggled, [w] { CheckBox6Change(*w); });
    On(w, f.CheckAspektSymbol, &QCheckBox::toggled, [w] { CheckAspektSymbolChange(*w); });
    On(w, f.CheckAspektSymbolMys, &QCheckBox::toggled, [w] { CheckAspektSymbolMysChange(*w); });
    On(w, f.CheckDekany, &QCheckBox::toggled, [w] { CheckDekanyChange(*w); });
    On(w, f.CheckBox7, &QCheckBox::toggled, [w] { CheckBox7Change(*w); });
    On(w, f.CheckBox8, &QCheckBox::toggled, [w] { CheckBox8Change(*w); });
    On(w, f.Button5, &QPushButton::clicked, [w] { Button5Click(*w); });

    // The group passes the zero-based index of the changed box.
    On(w, f.CheckAspekty, &TCheckGroup::itemChanged, [w](int index) { CheckAspektyCheckBoxChange(*w, index); });
    On(w, f.CheckObjekty, &TCheckGroup::itemChanged, [w](int index) { CheckObjektyCheckBoxChange(*w, index); });
}
