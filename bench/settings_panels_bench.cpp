// The settings panels and the orb window of a started main window (1600 x 1000)
// to the redrawn wheel: a glyph-size change on the drawing panel (the chart of
// the present moment, and a bi-wheel of thirty objects in each chart with every
// aspect kind), the Ascendant cleared and chosen again in the object choice of
// thirty objects (its ten Arabic parts follow; one computation each), and a save
// of the orb window (the settings, the 108 rows of "Orbis", the aspects).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QSlider>

#include "core/Konstanty.h"
#include "core/Settings.h"
#include "core/astrocalcul/aspect_kinds.h"
#include "core/astrocalcul/chart.h"
#include "shell/Databases.h"
#include "shell/FramePravyVyber.h"
#include "shell/Hlavni.h"
#include "settings/Orbisy.h"
#include "shell/Pipeline.h"
#include "shell/SettingsPanels.h"
#include "shell/Slots.h"
#include "shell/hlavni/widgets.h"
#include "support/program_main.h"
#include "ui/Animation.h"
#include "wheel/Kresli.h"
#include "wheel/tools/SampleCharts.h"

namespace {

TForm1* g_form = nullptr;

bool Start() {
    if (g_form) return true;
    AnimationsImmediate = true;
    g_form = new TForm1();
    if (!g_form->Created()) return false;
    g_form->setGeometry(0, 0, 1600, 1000);
    g_form->show();
    QApplication::processEvents();
    return true;
}

// The here-and-now chart with its objects as stored.
void BackToTheStoredObjects() {
    for (int n = 1; n <= kBodySlots; ++n) BodySlots[n].Cislo = ReadIntSetting(keys::Objekt(n));
    FillBodySlotNames();
    CountBodies();
    LoadObjectShowFlags();
    BuildBodyMasks();
    FillObjectCheckList();
    CurrentChartSlot = kNowSlot;
    SetSlotToNow(true);
}

void BM_GlyphSizeToRedrawnWheel(benchmark::State& state) {
    if (!Start()) {
        state.SkipWithError("cannot start the main window");
        return;
    }
    if (state.range(0) == 1) {
        FillSampleState();
        FillSampleAspects(4);
        CurrentChartSlot = 4;
    }
    TForm1& f = *g_form;
    settingspanels::CornerButton22Click(f);
    int i = 0;
    for (auto _ : state) f.TrackBar1->setValue(i++ % 2 ? 125 : 135);  // stored as 12 and 14
    if (ReadSetting("ZoomObjektu", "") != (i % 2 ? "14" : "12")) state.SkipWithError("the size was not written");
    state.counters["wheel_radius"] = double(WheelRadius);
    f.TrackBar1->setValue(100);
    f.HidePopupPanels();
    if (state.range(0) == 1) BackToTheStoredObjects();
}
BENCHMARK(BM_GlyphSizeToRedrawnWheel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_AscendantWithTenArabicParts(benchmark::State& state) {
    if (!Start()) {
        state.SkipWithError("cannot start the main window");
        return;
    }
    TForm1& f = *g_form;
    for (int n = 21; n <= kBodySlots; ++n) BodySlots[n].Cislo = 180 + n;  // parts 201 .. 210
    for (int n = 1; n <= kBodySlots; ++n) ObjectShown[kNowSlot][n] = true;
    FillBodySlotNames();
    CountBodies();
    BuildBodyMasks();
    FillObjectCheckList();
    f.FramePravy1->CornerButton11Click();
    QCheckBox* asc = f.CheckObjekty->Item(12);
    for (auto _ : state) {
        state.PauseTiming();
        for (int n = 13; n <= kBodySlots; ++n) {
            f.CheckObjekty->SetChecked(n - 1, true);
            ObjectShown[kNowSlot][n] = true;
        }
        BuildBodyMasks();
        state.ResumeTiming();
        asc->click();  // the ten parts go with it: one computation and drawing
    }
    if (ObjectShown[kNowSlot][13] || ObjectShown[kNowSlot][21] || ObjectShown[kNowSlot][30])
        state.SkipWithError("the parts did not follow the Ascendant");
    f.HidePopupPanels();
    for (int n = 13; n <= kBodySlots; ++n) DeleteSetting("UkazObjekt0X" + std::to_string(n));
    BackToTheStoredObjects();
}
BENCHMARK(BM_AscendantWithTenArabicParts)->Unit(benchmark::kMillisecond);

void BM_OrbSave(benchmark::State& state) {
    if (!Start()) {
        state.SkipWithError("cannot start the main window");
        return;
    }
    TFrmOrbisy w;
    w.show();
    int i = 0;
    for (auto _ : state) {
        OrbTable[1][2] = OrbTable[2][1] = Byte(8 + i++ % 2);
        w.Button1Click();
    }
    if (!w.OrbsSaved || DB.TableOrbis->UpdatesPending()) state.SkipWithError("the orbs were not saved");
    w.Button2Click();
}
BENCHMARK(BM_OrbSave)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::RunInTemporaryHome(argc, argv, [] {
        delete g_form;
        g_form = nullptr;
    });
}
