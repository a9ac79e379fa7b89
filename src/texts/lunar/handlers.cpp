// The lunar calendar window's handlers: showing, stepping the months, building
// the month's rows, the dialogs it opens and the export.
#include <QLabel>
#include <QSpinBox>

#include <algorithm>
#include <cmath>

#include "core/DateCodec.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "db/Dataset.h"
#include "shell/Databases.h"
#include "shell/FrameTabulkuUlozit.h"
#include "shell/Panels.h"
#include "texts/Lunar.h"
#include "texts/LunarEdit.h"
#include "texts/LunarNastav.h"
#include "texts/lunar/cells.h"
#include "texts/lunar/month.h"
#include "ui/Language.h"
#include "ui/Phrases.h"

namespace {

// The resting filter of "Luna": the activities with a text in the language.
void RestLunaFilter() {
    db::Dataset* luna = IfOpen(DB.TableLuna);
    // Without an open "Luna" table there is no filter to set.
    if (!luna) return;
    luna->setFilter(HasLunarText(LunaTextField));
    luna->setFiltered(true);
}

}  // namespace

void TFrmLunar::FormShow() {
    RestLunaFilter();
    Cells.Clear();
    // The range is set before the values, so the new month and year are not clamped by an older
    // range.
    SpinRok->setRange(MinYear, MaxYear);
    // The floor drops the time of day and leaves today's date.
    const CivilDate today = DecodeDate(std::floor(LocalNow()));
    SpinMesic->setValue(today.month);
    SpinRok->setValue(today.year);
    FrameTabUloz1->LoadChecks();
    FrameTabUloz1->Bind(&Cells);
    FrameTabUloz1->LabelJmeno->setText(Q(GetPhrase(1134)));
    // Builds the month just put in the spin boxes.
    Button3Click();
    // Wide enough for the three columns (the skeleton keeps it on the screen).
    if (width() < TableWidth()) resize(TableWidth(), height());
}

void TFrmLunar::ShowLunarMonthCaption() {
    FrameTabUloz1->LabelJmeno->setText(Q(GetPhrase(1134)) + QStringLiteral(": %1/%2").arg(month_).arg(year_));
}

void TFrmLunar::Button3Click() {
    // Every other handler works from month_ and year_, taken from the spins here.
    month_ = SpinMesic->value();
    year_ = SpinRok->value();
    ShowLunarMonthCaption();
    const int D = LunarMonthLength(month_, year_);
    // P is the margin setting as stored; CalcLunarMonth clamps it to 0..6.
    const int P = ReadIntSetting(keys::PredNov);
    Cells.BeginUpdate();
    ShapeGrid(D);
    for (int d = 1; d <= D; ++d) {
        const double day = EncodeDate(year_, month_, d);
        // Weekday 1 Sunday .. 7 Saturday (the day number counts Monday as 0).
        const int w = static_cast<int>((JulianDayNumber(year_, month_, d) + 1) % 7) + 1;
        Cells.SetCell(0, d, QStringLiteral("<b>") + ShortDate(day) + QStringLiteral("</b><br>") + Q(GetPhrase(1106 + w)));
    }
    // Must come before the two columns below, which read LunarDays.
    CalcLunarMonth(month_, year_, P);
    FillLunarMoonColumn();
    FillLunarActivities();
    Cells.EndUpdate();
    FitRowHeights();
}

void TFrmLunar::FillLunarMoonColumn() {
    // Row d shows record LunarMargin + d, day d of the month inside the window.
    for (int d = 1; d < Cells.RowCount(); ++d) Cells.SetCell(1, d, Q(LunarMoonCell(LunarDays[LunarMargin + d])));
}

void TFrmLunar::FillLunarActivities() {
    db::Dataset* luna = DB.TableLuna.get();
    const UnsuitableRules rules = ReadUnsuitableRules();
    for (int d = 1; d < Cells.RowCount(); ++d) {
        const LunarDay& day = LunarDays[LunarMargin + d];
        // With no "Luna" table the activity cells are left empty.
        Cells.SetCell(2, d, luna ? Q(LunarActivitiesCell(*luna, month_, day, LunaTextField, rules)) : QString());
    }
    // Runs after every row is filled, so the table ends with its resting filter.
    RestLunaFilter();
}

void TFrmLunar::Button4Click() {
    // Stepping stops at December of MaxYear; Button5 stops likewise at January of MinYear.
    if (SpinMesic->value() >= 12 && SpinRok->value() >= MaxYear) return;
    if (SpinMesic->value() >= 12) {
        SpinMesic->setValue(1);
        SpinRok->setValue(SpinRok->value() + 1);
    } else {
        SpinMesic->setValue(SpinMesic->value() + 1);
    }
    Button3Click();
}

void TFrmLunar::Button5Click() {
    if (SpinMesic->value() <= 1 && SpinRok->value() <= MinYear) return;
    if (SpinMesic->value() <= 1) {
        SpinMesic->setValue(12);
        SpinRok->setValue(SpinRok->value() - 1);
    } else {
        SpinMesic->setValue(SpinMesic->value() - 1);
    }
    Button3Click();
}

void TFrmLunar::Button1Click() { ShowLunarEditor(); }
void TFrmLunar::Button6Click() { ShowLunarSettings(); }
void TFrmLunar::Button2Click() { close(); }

void TFrmLunar::FrameTabUloz1Button2Click() {
    // The frame is rebound to Cells before each of its actions.
    FrameTabUloz1->Bind(&Cells);
    FrameTabUloz1->Button2Click();
}

void TFrmLunar::FrameTabUloz1Button3Click() {
    FrameTabUloz1->Bind(&Cells);
    FrameTabUloz1->Button3Click();
}
