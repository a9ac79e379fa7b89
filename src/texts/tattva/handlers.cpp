// The tattva window's handlers: the periods of the chart shown, the table,
// the remembered first tattva and system, the export.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cmath>

#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "core/vypocty/sun.h"
#include "shell/AppState.h"
#include "shell/Captions.h"
#include "shell/Dotaz.h"
#include "shell/FrameTabulkuUlozit.h"
#include "texts/Tattva.h"
#include "ui/Phrases.h"
#include "ui/grid/StringGrid.h"

namespace {

const Clovek& ShownChart() { return ChartSlots[std::min<int>(CurrentChartSlot, kUserSlots - 1)]; }

}  // namespace

void TFrmTattvy::FormShow() {
    Ready = false;
    FrameTabUloz1->SetDataFolder(DataFolder);
    FrameTabUloz1->LabelJmeno->setText(Q(ChartCaption()));
    FrameTabUloz1->LoadChecks();
    FrameTabUloz1->Bind(Grid1);
    ComboTattva->setCurrentIndex(ReadIntSetting(keys::PrvniTattva) - 1);
    RadioItems[ReadIntSetting(keys::SystemTattev)]->setChecked(true);
    const bool sunrise = CalcTattvaPeriods();
    FillTattvaGrid();
    Ready = true;
    if (sunrise) {
        const tattvas::Cell c = tattvas::CellOfPeriod(Day.current);
        static_cast<QAbstractItemView*>(Grid1View)->scrollTo(Grid1->index(c.row, c.col));
    }
}

bool TFrmTattvy::CalcTattvaPeriods() {
    const Clovek& c = ShownChart();
    const bool date = std::isfinite(c.Datum) && std::fabs(c.Datum) < 1e7;
    if (date) CalcSunRiseSet(std::floor(c.Datum), c.MistoDelka, c.MistoSirka, c.Zona, 0);
    const double birth = std::isfinite(c.Cas) ? c.Cas : 0;
    Day = date ? tattvas::CalcTattvaPeriods(SunRiseSet.Vychod, SunRiseSet.Zapad, SunRiseSet.DelkaDne,
                                            RadioItems[1]->isChecked() ? 1 : 0, birth)
               : tattvas::TattvaDay{};
    if (Day.sunrise) return true;
    // No sunrise that day: the notice once the window stands on the screen, then it closes.
    QTimer::singleShot(0, this, [this] {
        ShowNotice(GetPhrase(208));
        close();
    });
    return false;
}

void TFrmTattvy::FillTattvaGrid() {
    Grid1->BeginUpdate();
    const int first = ComboTattva->currentIndex() + 1;
    for (int r = 1; r <= tattvas::kTattvas; ++r)
        Grid1->SetCell(0, r, Q(GetPhrase(827 + tattvas::TattvaOfRow(r, first))));
    for (int i = 1; i <= tattvas::kPeriods; ++i) {
        const tattvas::Cell c = tattvas::CellOfPeriod(i);
        Grid1->SetCell(c.col, c.row, Day.sunrise ? Q(tattvas::StartText(Day.start[i])) : QString());
    }
    Grid1->EndUpdate();
    SizeGrid();
}

void TFrmTattvy::ComboTattvaChange() {
    if (!Ready) return;
    WriteIntSetting(keys::PrvniTattva, ComboTattva->currentIndex() + 1);
    CalcTattvaPeriods();
    FillTattvaGrid();
}

void TFrmTattvy::RadioSystemRadioButtonChange() {
    if (!Ready) return;
    WriteIntSetting(keys::SystemTattev, RadioItems[1]->isChecked() ? 1 : 0);
    CalcTattvaPeriods();
    FillTattvaGrid();
}

void TFrmTattvy::FrameTabUloz1Button3Click() {
    FrameTabUloz1->Bind(Grid1);
    (void)FrameTabUloz1->Button3Click();
}

void TFrmTattvy::Button1Click() { close(); }
