// Texts and moments shared by the analysis windows.
#include "analyses/Common.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

#include <cmath>
#include <cstdio>
#include <memory>

#include "core/DateCodec.h"
#include "core/NumberFormat.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "core/WholeNumber.h"
#include "core/vypocty/time.h"
#include "shell/Hlavni.h"
#include "shell/Zone.h"

namespace analyses {

// By default, the hook forwards to the main window only while Form1 exists. Assigning another
// function reroutes every SelectSection call.
std::function<void(int)> SelectSectionHook = [](int section) {
    if (Form1) Form1->SelectSection(section);
};

// Does nothing when the hook has been emptied.
void SelectSection(int section) {
    if (SelectSectionHook) SelectSectionHook(section);
}

QString JdText(double jd) {
    char buf[64];
    // %.15g keeps up to 15 significant digits without trailing zeros, e.g. 2451545.25 gives
    // "2451545.25"; the point is then turned into the decimal separator.
    std::snprintf(buf, sizeof buf, "%.15g", jd);
    return Q(WithDecimalSeparator(buf));
}

// Accepts a comma or a point and parses in the C locale. On any failure it returns false and
// leaves jd untouched.
bool ParseJd(const QString& text, double& jd) {
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty()) return false;
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    // 1 January of the year 2 to 31 December 3000.
    const double lo = static_cast<double>(JulianDayNumber(2, 1, 1)) - 0.5;
    // Half a day either side of the two day numbers, so the whole of both end days is accepted.
    const double hi = static_cast<double>(JulianDayNumber(3000, 12, 31)) + 0.5;
    if (!ok || !std::isfinite(v) || v < lo || v > hi) return false;
    jd = v;
    return true;
}

QString TimeHM(double localMoment) { return Q(HourMinuteText(ToTheSecond(localMoment))); }

QString LongTime(double localMoment) {
    const SecondMoment m = ToTheSecond(localMoment);
    // The long format without its time zone: the moment is local, not universal.
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    // Drops the zone letters and the space before them, e.g. "HH:mm:ss t" becomes "HH:mm:ss".
    format.remove(QRegularExpression(QStringLiteral("\\s*t+")));
    format = format.trimmed();
    return QLocale().toString(QTime(m.hour, m.minute, m.second), format);
}

QString DateOfMoment(double localMoment) { return ShortDate(ToTheSecond(localMoment).date); }

namespace {

// The local zone, date and time of a universal moment taken to whole ticks
// of `ticksPerDay`.
void LocalDateAndTimeIn(long long ticksPerDay, int state, double jd, double& zone, double& date, double& time) {
    const double perDay = static_cast<double>(ticksPerDay);
    const double perHour = perDay / 24.0;
    // The moment as a whole count of ticks since day count zero.
    const long long t = WholeOr<long long>(std::round((jd - kDayCountZeroJD) * perDay), 0);
    // Half a tick on: a change at that very tick has happened.
    const double z0 = ZoneOffsetAt(state, (t + 0.5) / perDay);
    // The second lookup is made at the moment shifted by the first offset, so the zone returned is
    // the one found at that shifted moment.
    zone = ZoneOffsetAt(state, (t + WholeOr<long long>(std::round(z0 * perHour), 0) + 0.5) / perDay);
    const long long local = t + WholeOr<long long>(std::round(zone * perHour), 0);
    // Floor division also for negative ticks. Example: local = -1 gives day -1 and a time of
    // (ticksPerDay - 1)/ticksPerDay.
    const long long day = local >= 0 ? local / ticksPerDay : -((-local + ticksPerDay - 1) / ticksPerDay);
    date = static_cast<double>(day);
    time = static_cast<double>(local - day * ticksPerDay) / perDay;
}

}  // namespace

void LocalDateAndTime(int state, double jd, double& zone, double& date, double& time) {
    // Millisecond ticks: 86,400,000 per day.
    LocalDateAndTimeIn(86400000LL, state, jd, zone, date, time);
}

void LocalDateAndTimeToTheSecond(int state, double jd, double& zone, double& date, double& time) {
    // Whole seconds: 86,400 ticks per day.
    LocalDateAndTimeIn(86400LL, state, jd, zone, date, time);
}

QString SiderealNote() { return SiderealNote(ReadBoolSetting(keys::Sider)); }

QString SiderealNote(bool sidereal) {
    if (!sidereal) return {};
    // Phrase 533 in lower case, in parentheses, with a leading space so it can be appended to a
    // caption.
    return QStringLiteral(" (") + Q(GetPhrase(533)).toLower() + QStringLiteral(")");
}

QString ChartNameNow(const Clovek& chart) {
    // A given name, or a chart with a positive ID, shows the stored name; any other chart gets
    // OwnChartName.
    if (chart.NameKind == ChartName::Given || chart.ID > 0) return Q(chart.Jmeno);
    return Q(OwnChartName(chart));
}

void PlaceAtTopLeftOfChart(QWidget* w) {
    // Does nothing unless the main window and both panels exist.
    if (!Form1 || !Form1->Panel1 || !Form1->Panel2) return;
    const QPoint origin = Form1->geometry().topLeft();
    const QPoint chart = Form1->Panel1->mapTo(Form1, QPoint(0, 0));
    // Left edge aligned with Panel1, top just below Panel2's height.
    w->move(origin.x() + chart.x(), origin.y() + Form1->Panel2->height());
}

void PlaceBesideRightPanel(QWidget* w) {
    if (!Form1 || !Form1->PanelPravy || !Form1->Panel1) return;
    const QPoint origin = Form1->geometry().topLeft();
    const QPoint right = Form1->PanelPravy->mapTo(Form1, QPoint(0, 0));
    const QPoint chart = Form1->Panel1->mapTo(Form1, QPoint(0, 0));
    // The right edge of the window is aligned with the left edge of PanelPravy.
    w->move(origin.x() + right.x() - w->width(), origin.y() + chart.y());
}

QFont PictureFont(int pixels, bool bold) {
    QFont f(QStringLiteral("Liberation Sans"));
    // A pixel size, not points, so the picture's text keeps the same size in layout units on any
    // screen.
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

}  // namespace analyses
