// The date and time calculator's handlers: the two computations and what
// starts them.
#include <QButtonGroup>
#include <QLocale>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "analyses/Common.h"
#include "analyses/Kalkulacka.h"
#include "analyses/kalkulacka/send.h"
#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "core/store/keys.h"
#include "shell/Panels.h"
#include "ui/DateTimeEdit.h"
#include "ui/NumberEdit.h"
#include "ui/grid/StringGrid.h"

using namespace kalkulacka;

namespace {

// The local clock to the whole second.
Moment Now() {
    // The local clock is a day count with the time as its fraction, split here into the whole day
    // and the part of the day.
    const double now = LocalNow();
    const double day = std::floor(now);
    const Moment m = MomentOfDayCount(day, now - day);
    // The double modulo rounds down to a whole second even for negative moments. For m = -1500 ms:
    // -1500 % 1000 = -500, then (-500 + 1000) % 1000 = 500, giving -2000.
    return m - ((m % kMsPerSecond) + kMsPerSecond) % kMsPerSecond;
}

// A time edit's own hour, minute and second, without its milliseconds.
void CutToSeconds(DateTimeEdit* time) {
    const CivilTime t = time->civilTime();
    // The edit is set only when it holds milliseconds.
    if (t.msec != 0) time->setCivilTime(t.hour, t.minute, t.second, 0);
}

}  // namespace

Moment TFrmKalkulacka::MomentOf(const DateTimeEdit* date, const DateTimeEdit* time) {
    return kalkulacka::MomentOf(date->civilDate(), time->civilTime());
}

void TFrmKalkulacka::SetMoment(DateTimeEdit* date, DateTimeEdit* time, Moment m) {
    CivilDate d;
    CivilTime t;
    CivilOf(m, d, t);
    date->setCivilDate(d.year, d.month, d.day);
    time->setCivilTime(t.hour, t.minute, t.second, t.msec);
}

bool TFrmKalkulacka::ShownChartHasPlace() {
    // A user slot with a place ID of at least 0.
    return CurrentChartSlot < kUserSlots && ChartSlots[CurrentChartSlot].MistoID >= 0;
}

void TFrmKalkulacka::TakeShownChart(DateTimeEdit* date, DateTimeEdit* time) {
    // A shown slot past the user slots is read as the last user slot.
    const Clovek& c = ChartSlots[std::min<int>(CurrentChartSlot, kUserSlots - 1)];
    SetMoment(date, time, MomentOfDayCount(c.Datum, c.Cas));
}

// ---- show and close ------------------------------------------------------------------

void TFrmKalkulacka::FormShow() {
    // The position stored by FormClose is restored.
    move(ReadIntSetting(keys::KalkulLeft), ReadIntSetting(keys::KalkulTop));
    SetMoment(DateEdit1, TimeEdit1, Now());
    // The chart's moment is used for the second and third moments only when the shown chart has a
    // place. The three chart buttons are enabled on the same condition.
    const bool place = ShownChartHasPlace();
    if (place) {
        TakeShownChart(DateEdit2, TimeEdit2);
        TakeShownChart(DateEdit3, TimeEdit3);
    } else {
        SetMoment(DateEdit2, TimeEdit2, Now());
        SetMoment(DateEdit3, TimeEdit3, Now());
    }
    for (QToolButton* b : {SpeedButton3, SpeedButton4, SpeedButton7}) b->setEnabled(place);
    ComputeDateDifference();
    ComputeDateSum();
}

void TFrmKalkulacka::LanguageChanged() {
    Translate();
    ComputeDateDifference();
    ComputeDateSum();
}

void TFrmKalkulacka::FormClose() {
    WriteIntSetting(keys::KalkulTop, y());
    WriteIntSetting(keys::KalkulLeft, x());
}

void TFrmKalkulacka::Button1Click() { close(); }

// ---- changes -------------------------------------------------------------------------

// The edit has already kept a typed year within the program's years.
void TFrmKalkulacka::DateEdit1Change(DateTimeEdit*) {
    // One handler serves every date edit, and the open tab picks the computation: the difference
    // tab recomputes the difference, any other tab the sum.
    if (TabControl1->currentWidget() == TabItem1) ComputeDateDifference();
    else ComputeDateSum();
}

void TFrmKalkulacka::TimeEdit1Change() { ComputeDateDifference(); }
void TFrmKalkulacka::TimeEdit3Change() { ComputeDateSum(); }
void TFrmKalkulacka::Radio1RadioButtonChange() { ComputeDateSum(); }

void TFrmKalkulacka::NumberBox1Change(int unit) {
    NumberEdit* box = NumberBox[unit];
    const std::optional<std::int64_t> v = AmountOf(box->text().toStdString(), unit);
    if (!v) return;  // not a whole number (yet): the last result stays
    // Typing past the box's largest amount stops at it.
    if (box->text().trimmed().toLongLong() > kAmountMax[unit]) box->setText(QString::number(kAmountMax[unit]));
    // The last valid amount is what ComputeDateSum falls back to while the box holds text that is
    // not yet a number.
    lastAmount_[unit] = *v;
    ComputeDateSum();
}

// ---- the small buttons ---------------------------------------------------------------

void TFrmKalkulacka::SpeedButton1Click() {
    SetMoment(DateEdit1, TimeEdit1, Now());
    ComputeDateDifference();
}
void TFrmKalkulacka::SpeedButton2Click() {
    SetMoment(DateEdit2, TimeEdit2, Now());
    ComputeDateDifference();
}
void TFrmKalkulacka::SpeedButton8Click() {
    SetMoment(DateEdit3, TimeEdit3, Now());
    ComputeDateSum();
}
void TFrmKalkulacka::SpeedButton3Click() {
    TakeShownChart(DateEdit1, TimeEdit1);
    ComputeDateDifference();
}
void TFrmKalkulacka::SpeedButton4Click() {
    TakeShownChart(DateEdit2, TimeEdit2);
    ComputeDateDifference();
}
void TFrmKalkulacka::SpeedButton7Click() {
    TakeShownChart(DateEdit3, TimeEdit3);
    ComputeDateSum();
}
void TFrmKalkulacka::SpeedButton5Click() {
    TimeEdit1->setCivilTime(0, 0, 0);
    ComputeDateDifference();
}
void TFrmKalkulacka::SpeedButton6Click() {
    TimeEdit2->setCivilTime(0, 0, 0);
    ComputeDateDifference();
}
void TFrmKalkulacka::SpeedButton9Click() {
    TimeEdit3->setCivilTime(0, 0, 0);
    ComputeDateSum();
}

void TFrmKalkulacka::SpeedButton10Click() {
    // The result becomes the base of the next sum, so sums can be chained.
    if (!CalculatorResult) return;
    SetMoment(DateEdit3, TimeEdit3, *CalculatorResult);
    ComputeDateSum();
}

void TFrmKalkulacka::Button2Click() {
    if (CalculatorResult) SendToTransit(*CalculatorResult);
}

void TFrmKalkulacka::Button3Click() {
    if (CalculatorResult) SendToNatal(*CalculatorResult);
}

// ---- the computations ----------------------------------------------------------------

void TFrmKalkulacka::ComputeDateDifference() {
    // All three time edits are cut to whole seconds before reading, so milliseconds never enter a
    // result.
    CutToSeconds(TimeEdit1);
    CutToSeconds(TimeEdit2);
    // DateDifference takes the absolute difference, so it does not matter which of the two moments
    // is later.
    const Difference d = DateDifference(MomentOf(DateEdit1, TimeEdit1), MomentOf(DateEdit2, TimeEdit2));
    const NumberSeparators s = LocaleSeparators();
    Grid1->SetCell(1, 0, Q(FormatFigure(d.years, s)));
    Grid1->SetCell(1, 1, Q(FormatFigure(d.days, s)));
    Grid1->SetCell(1, 2, Q(FormatFigure(d.hours, s)));
    Grid1->SetCell(1, 3, Q(FormatFigure(d.minutes, s)));
    Grid1->SetCell(1, 4, Q(FormatSeconds(d.seconds, s)));
}

void TFrmKalkulacka::ComputeDateSum() {
    CutToSeconds(TimeEdit3);
    Amounts a;
    // Per unit: a blank box counts as 0, a box that is not a number keeps the last valid amount,
    // and a valid amount becomes the new last one.
    for (int u = 0; u < kAmountUnits; ++u) {
        const std::string text = NumberBox[u]->text().toStdString();
        a.value[u] = AmountForSum(text, u, lastAmount_[u]);
        if (AmountOf(text, u)) lastAmount_[u] = a.value[u];
    }
    // Only button id 1 subtracts; any other id adds.
    const bool subtract = Radio1Items->checkedId() == 1;
    CalculatorResult = DateSum(MomentOf(DateEdit3, TimeEdit3), a, subtract);
    if (CalculatorResult) {
        Label10->setText(ResultText(*CalculatorResult));
    } else {
        Label10->setText(Q(GetPhrase(1485)));  // outside the years 1 to 9999
    }
    // Copying the result back is possible only when there is a result.
    SpeedButton10->setEnabled(CalculatorResult.has_value());
    // Only a moment of the program's years at a natal place goes to a chart.
    bool sendable = false;
    if (CalculatorResult) {
        const int year = YearOf(*CalculatorResult);
        sendable = year >= MinYear && year <= MaxYear && ChartSlots[kNatalSlot].MistoID > 0;
    }
    Button2->setEnabled(sendable);
    Button3->setEnabled(sendable);
}

// ---- the texts -----------------------------------------------------------------------

QString TFrmKalkulacka::ResultText(Moment m) {
    double date = 0, time = 0;
    DayCountOf(m, date, time);
    // Weekday gives 1 to 7, so the weekday phrases are 1107 to 1113.
    QString text = Q(GetPhrase(1106 + Weekday(m))) + QStringLiteral(", ") + analyses::ShortDate(date);
    CivilDate d;
    CivilTime t;
    CivilOf(m, d, t);
    // The time is shown only when it is not midnight.
    if (t.hour != 0 || t.minute != 0 || t.second != 0)
        text += QLatin1Char(' ') + analyses::LongTime(date + EncodeTime(t.hour, t.minute, t.second));
    return text;
}

NumberSeparators TFrmKalkulacka::LocaleSeparators() {
    // The separators come from the default QLocale.
    const QLocale locale;
    return {QString(locale.groupSeparator()).toStdString(), QString(locale.decimalPoint()).toStdString()};
}
