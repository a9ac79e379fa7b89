// The numerology window's handlers: the numbers of the chart shown, the
// weekday and the planetary hour, the report.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <cmath>

#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "core/vypocty/sun.h"
#include "shell/Captions.h"
#include "texts/FrameNumeraBunka.h"
#include "texts/Numerolog.h"
#include "texts/Texty.h"
#include "texts/numerolog/rules.h"
#include "ui/Phrases.h"

namespace {

// The slot index is capped at the last user slot, so a current slot beyond the user slots shows
// the last user chart.
const Clovek& ShownChart() { return ChartSlots[std::min<int>(CurrentChartSlot, kUserSlots - 1)]; }

// Gives a window back its own modality once it hides.
class ModalityReset : public QObject {
public:
    // Parented to the watched window, so it is destroyed with that window even if the window never
    // hides.
    explicit ModalityReset(QWidget* w) : QObject(w), window_(w) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // Acts on the first hide only: it stops watching, gives the window back NonModal, and
        // removes itself.
        if (watched == window_ && e->type() == QEvent::Hide) {
            window_->removeEventFilter(this);
            window_->setWindowModality(Qt::NonModal);
            // deleteLater rather than delete, because the object is still inside its own
            // eventFilter call.
            deleteLater();
        }
        // Returning false lets the hide event reach the window as usual.
        return false;
    }

private:
    QWidget* window_;
};

}  // namespace

void TFrmNumera::FormShow() {
    LabelJmeno->setText(Q(ChartCaption()));
    const Clovek& c = ShownChart();
    // The stored date must be finite and below 1e7 in magnitude before it is decoded; otherwise a
    // default date stands in.
    const bool valid = std::isfinite(c.Datum) && std::fabs(c.Datum) < 1e7;
    const CivilDate d = valid ? DecodeDate(c.Datum) : CivilDate{};
    // The date must also fall within MinYear..MaxYear and exist in the calendar. Otherwise all
    // eighteen numbers are zero and the cells show empty.
    const bool date = valid && d.year >= MinYear && d.year <= MaxYear && IsValidDate(d.year, d.month, d.day);
    if (date)
        numerology::NumerologyOfDate(d.day, d.month, d.year, NumerologyNumbers);
    else
        std::fill(std::begin(NumerologyNumbers), std::end(NumerologyNumbers), Byte(0));
    ShowNumbers(date);
    // d is passed even when it is not a date; the method then only clears its controls.
    ShowWeekdayAndHour(date, d.year, d.month, d.day);
}

void TFrmNumera::ShowNumbers(bool valid) {
    for (int i = 0; i < numerology::kNumbers; ++i)
        CellOfNumber(i)->SetNumber(valid ? QString::number(NumerologyNumbers[i]) : QString());
}

void TFrmNumera::ShowWeekdayAndHour(bool valid, int year, int month, int day) {
    if (!valid) {
        // A date that cannot be read shows no weekday and no hour.
        FrameNumeraTyden->SetNumber(QString());
        for (QLabel* l : {LabelDenTyden, LabelVladce, LabelHodina, LabelVladceHodiny}) l->clear();
        return;
    }
    const Clovek& c = ShownChart();
    const int w = numerology::WeekdayOf(year, month, day);
    FrameNumeraTyden->SetNumber(QString::number(w));
    // w runs from 1 (Sunday) to 7, so the weekday names are phrases 1107..1113.
    LabelDenTyden->setText(Q(GetPhrase(1106 + w)));
    LabelVladce->setText(Q(GetObjectName(WeekdayRulers[w])));

    // The call fills the global SunRiseSet, whose rise, set and day length are read below.
    CalcSunRiseSet(EncodeDate(year, month, day), c.MistoDelka, c.MistoSirka, c.Zona, 0);
    // The day fraction of the time, in hours. For example, Cas = 45000.75 gives 0.75 * 24 = 18.
    const double t = (c.Cas - std::floor(c.Cas)) * 24;
    const numerology::PlanetaryHour h =
        numerology::FindPlanetaryHour(w, SunRiseSet.Vychod, SunRiseSet.Zapad, SunRiseSet.DelkaDne, t);
    if (h.found) {
        // The hour number followed by the day or night phrase in brackets, for example "3 (…)".
        LabelHodina->setText(QString::number(h.hour) + QStringLiteral(" (") + Q(GetPhrase(h.night ? 143 : 142)) +
                             QLatin1Char(')'));
        LabelVladceHodiny->setText(Q(GetPhrase(357) + ": " + GetObjectName(h.ruler)));
        return;
    }
    LabelHodina->setText(Q(GetPhrase(1364)));
    // The polar codes come from FindPlanetaryHour: 1 when the Sun stays up, 2 when it stays down.
    if (h.polar == 1)
        LabelVladceHodiny->setText(Q("(" + GetPhrase(85) + ")"));
    else if (h.polar == 2)
        LabelVladceHodiny->setText(Q("(" + GetPhrase(86) + ")"));
    else
        LabelVladceHodiny->clear();
}

void TFrmNumera::Button2Click() {
    // The report mode is set even when no report window exists.
    ReportMode = kNumerologyReport;
    if (!FrmTextyVykladu) return;
    // A visible report is closed first, so it shows anew with the mode and modality set here.
    if (FrmTextyVykladu->isVisible()) FrmTextyVykladu->close();
    // Behind this modal window the report could not be used: it stands modal
    // over it for this showing.
    if (isModal() && isVisible()) {
        FrmTextyVykladu->setWindowModality(Qt::ApplicationModal);
        // The reset object puts the report back to non-modal when it next hides.
        new ModalityReset(FrmTextyVykladu);
    }
    ShowReportWindow();
}

void TFrmNumera::Button1Click() { close(); }
