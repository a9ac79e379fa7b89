// The result tables of the period searches.
#include "analyses/PeriodTables.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "analyses/Common.h"
#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/NumberFormat.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "core/vypocty/time.h"
#include "shell/Zone.h"

namespace analyses {

namespace {

// The local date text of a step at the period's zone.
QString StepDate(double step, double zone) { return ShortDate(std::floor(step - kDayCountZeroJD + zone / 24.0)); }

// Resets the grid to its caption row alone, so every earlier data row is dropped; captions go only
// to the listed columns, and any other column keeps an empty caption.
void Header(ui::StringGrid& g, int cols, std::initializer_list<std::pair<int, QString>> captions) {
    g.SetColCount(cols);
    g.SetRowCount(1);
    g.SetDefaultColumnWidth(kResultColumnWidth);
    for (const auto& [c, text] : captions) g.SetCell(c, 0, text);
}

// Grows the grid by one row and returns that new row's index, which is the old row count; after
// Header this yields 1, 2, 3 in turn.
int AddRow(ui::StringGrid& g) {
    const int r = g.RowCount();
    g.SetRowCount(r + 1);
    return r;
}

// Date and time of an exact moment in local time; a moment at midnight shows its date alone.
QString DateAndLongTime(double local) {
    // The midnight test uses the moment rounded to the second, so a moment a fraction of a second
    // before or after midnight also shows its date alone.
    const SecondMoment m = ToTheSecond(local);
    if (m.hour == 0 && m.minute == 0 && m.second == 0) return ShortDate(m.date);
    return DateOfMoment(local) + QLatin1Char(' ') + LongTime(local);
}

// Exact moments put their date and time at `col` and the JD text two columns to the right, in a
// hidden column; Unknown shows "?", and AtStart and StillOpen share the `openPhrase` text and
// leave the JD cell empty.
void WriteSpanMoment(ui::StringGrid& g, int col, int row, const SpanMoment& m, int natalState, int openPhrase) {
    switch (m.kind) {
    case SpanMoment::Exact:
        g.SetCell(col, row, DateAndLongTime(LocalMomentOf(natalState, m.jd)));
        g.SetCell(col + 2, row, JdText(m.jd));
        break;
    case SpanMoment::Unknown: g.SetCell(col, row, QStringLiteral("?")); break;
    case SpanMoment::AtStart:
    case SpanMoment::StillOpen: g.SetCell(col, row, Q(GetPhrase(openPhrase))); break;
    }
}

}  // namespace

// ---- source 1 --------------------------------------------------------------------------

void SetUpAspectTables(ui::StringGrid& grid1, ui::StringGrid& grid2) {
    // Five columns, with columns 3 and 4 at width 0: they hold the JD texts of the begin and end
    // dates, so they are kept but not seen; grid2 gets the three code columns of each row.
    Header(grid1, 5, {{0, Q(GetPhrase(310))}, {1, Q(GetPhrase(295))}, {2, Q(GetPhrase(164))}});
    grid1.SetColumnWidth(0, 200);
    grid1.SetColumnWidth(3, 0);
    grid1.SetColumnWidth(4, 0);
    grid2.SetColCount(3);
    grid2.SetRowCount(1);
}

namespace {

// What an aspects-over-a-period search found: its rows, the object code of
// each body slot at the search (the slots may hold other objects later), and
// the period whose days the dates are.
struct AspectRows {
    std::vector<PeriodAspectRow> rows;
    // Indexed from 1 to kBodySlots like BodySlots; index 0 stays 0.
    int codes[kBodySlots + 1] = {};
    double firstStep = 0, zone = 0;
    int days = 0;
};

// Appends the rows to Grid1 and Grid2 in the language of the moment.
void WriteAspectRows(ui::StringGrid& g1, ui::StringGrid& g2, const AspectRows& found) {
    const std::vector<PeriodAspectRow>& rows = found.rows;
    const double firstStep = found.firstStep, zone = found.zone;
    // Rows are appended after whatever grid1 already holds, and grid2 is sized from grid1's count,
    // so the two grids stay row for row in step; a redraw goes through SetUpAspectTables first,
    // which cuts both back to one row.
    const int base = g1.RowCount();
    g1.SetRowCount(base + static_cast<int>(rows.size()));
    g2.SetRowCount(base + static_cast<int>(rows.size()));
    const QString open = Q(GetPhrase(291)), still = Q(GetPhrase(293));
    // Names of the objects and aspects, looked up once; the texts of a pair, a
    // day and a code made once and shared by every row that has them.
    QString names[kBodySlots + 1], aspects[kAspectKinds + 1], codes[kBodySlots + 1], kinds[kAspectKinds + 1];
    for (int i = 1; i <= kBodySlots; ++i) {
        names[i] = Q(GetObjectName(found.codes[i]));
        codes[i] = QString::number(found.codes[i]);
    }
    for (int k = 1; k <= kAspectKinds; ++k) {
        aspects[k] = Q(AspectList[k].Nazev);
        kinds[k] = QString::number(k);
    }
    // One cached pair text per (transit slot, aspect, natal slot), flattened as (transit ×
    // (kAspectKinds + 1) + aspect) × (kBodySlots + 1) + natal.
    std::vector<QString> pairText(static_cast<size_t>((kBodySlots + 1) * (kAspectKinds + 1) * (kBodySlots + 1)));
    // One cached date and JD text per day of the period; a negative day count gives an empty
    // cache, so every date is then computed directly.
    std::vector<QString> dayDate(static_cast<size_t>(found.days > 0 ? found.days : 0)), dayJd(dayDate.size());
    auto day = [&](double step, QString& date, QString& jd) {
        // Days are counted from the first step and rounded, e.g. a step 3.0 after firstStep uses
        // slot 3; steps before the period or past its last day bypass the cache.
        const long k = std::lround(step - firstStep);
        if (k < 0 || k >= static_cast<long>(dayDate.size())) {
            date = StepDate(step, zone);
            jd = JdText(step);
            return;
        }
        QString& d = dayDate[static_cast<size_t>(k)];
        // A null QString marks a day not yet formatted, so each day's texts are made once.
        if (d.isNull()) {
            d = StepDate(step, zone);
            dayJd[static_cast<size_t>(k)] = JdText(step);
        }
        date = d;
        jd = dayJd[static_cast<size_t>(k)];
    };
    QString date, jd;
    for (size_t i = 0; i < rows.size(); ++i) {
        const PeriodAspectRow& row = rows[i];
        const int r = base + static_cast<int>(i);
        QString& name =
            pairText[(static_cast<size_t>(row.transitSlot) * (kAspectKinds + 1) + row.aspect) * (kBodySlots + 1) +
                     row.natalSlot];
        // The pair text is built on the first row with this triple and reused by each later row
        // with it.
        if (name.isNull())
            name = names[row.transitSlot] + QLatin1Char(' ') + aspects[row.aspect] + QLatin1Char(' ') +
                   names[row.natalSlot];
        g1.SetCell(0, r, name);
        // Without a begin the row shows the open phrase and leaves its hidden JD cell empty; the
        // end below is handled the same way.
        if (row.begin == kNotFound) {
            g1.SetCell(1, r, open);
        } else {
            day(row.begin, date, jd);
            g1.SetCell(1, r, date);
            g1.SetCell(3, r, jd);
        }
        if (row.end == kNotFound) {
            g1.SetCell(2, r, still);
        } else {
            day(row.end, date, jd);
            g1.SetCell(2, r, date);
            g1.SetCell(4, r, jd);
        }
        g2.SetCell(0, r, codes[row.transitSlot]);
        g2.SetCell(1, r, kinds[row.aspect]);
        g2.SetCell(2, r, codes[row.natalSlot]);
    }
}

}  // namespace

bool RunAspectsOverPeriod(ui::StringGrid& g1, ui::StringGrid& g2, double firstStep, int days, double zone,
                          const PeriodProgress& progress, bool* stopped, TableWriter* again) {
    // Held in a shared_ptr so the `again` writer keeps the found rows alive after this returns and
    // can redraw them later.
    auto found = std::make_shared<AspectRows>();
    const bool done = SearchAspectsOverPeriod(firstStep, days, found->rows, progress);
    // `stopped` reports that the search did not run to its end; the rows found up to then are
    // still written.
    if (stopped) *stopped = !done;
    // Object codes are copied now, because the slots can hold other objects by the time `again`
    // redraws.
    for (int i = 1; i <= kBodySlots; ++i) found->codes[i] = BodySlots[i].Cislo;
    found->firstStep = firstStep;
    found->zone = zone;
    found->days = days;
    WriteAspectRows(g1, g2, *found);
    if (again)
        *again = [found](ui::StringGrid& grid1, ui::StringGrid& grid2) {
            SetUpAspectTables(grid1, grid2);
            WriteAspectRows(grid1, grid2, *found);
        };
    // True only when at least one aspect row was found, whether or not the search was stopped.
    return !found->rows.empty();
}

// ---- sources 2 to 5 ------------------------------------------------------------------------

namespace {

// Source 2 and 5: the captions, then a date, a time and the hidden moment per
// found moment (local at `natalState`), and the fertility text of a phase return.
void WriteMomentRows(ui::StringGrid& g, const std::vector<double>& moments, const std::vector<int>& moonSigns,
                     bool fertility, int natalState) {
    // The fertility table has a fourth visible column; column 2 holds the hidden JD text in both
    // layouts.
    if (fertility)
        Header(g, 4, {{0, Q(GetPhrase(177))}, {1, Q(GetPhrase(112))}, {3, Q(GetPhrase(298))}});
    else
        Header(g, 3, {{0, Q(GetPhrase(177))}, {1, Q(GetPhrase(112))}});
    g.SetColumnWidth(2, 0);
    // Row 0 is the caption row, so moment i goes to row i + 1.
    g.SetRowCount(1 + static_cast<int>(moments.size()));
    for (size_t i = 0; i < moments.size(); ++i) {
        const int r = 1 + static_cast<int>(i);
        const double local = LocalMomentOf(natalState, moments[i]);
        g.SetCell(0, r, DateOfMoment(local));
        g.SetCell(1, r, TimeHM(local));
        g.SetCell(2, r, JdText(moments[i]));
        // Odd moon sign values get one phrase and even ones the other; moonSigns must have an
        // entry for each moment whenever fertility is set.
        if (fertility) g.SetCell(3, r, Q(moonSigns[i] % 2 == 1 ? GetPhrase(250) : GetPhrase(251)));
    }
}

// Sources 3 and 4: the captions, then an entry and an exit per stay.
void WriteArcRows(ui::StringGrid& g, const std::vector<ArcStay>& stays, int natalState) {
    // Columns 2 and 3 are hidden and take the JD texts that WriteSpanMoment writes two columns to
    // the right of the entry and exit.
    Header(g, 4, {{0, Q(GetPhrase(295))}, {1, Q(GetPhrase(164))}});
    g.SetColumnWidth(2, 0);
    g.SetColumnWidth(3, 0);
    for (const ArcStay& s : stays) {
        const int r = AddRow(g);
        WriteSpanMoment(g, 0, r, s.entry, natalState, 291);
        WriteSpanMoment(g, 1, r, s.exit, natalState, 293);
    }
}

}  // namespace

bool RunAspectSearch(ui::StringGrid& g, int transitCode, int natalCode, int aspect, double firstStep, int days,
                     int natalState, const PeriodProgress& progress, bool* stopped, TableWriter* again) {
    // Targets are the natal longitude plus the aspect angle and, for most aspects, minus it; an
    // aspect outside 1..kAspectKinds uses angle 0, and aspect kinds 1 and 5 search a single
    // target, with -1 passed in place of a second.
    const double p = NatalLongitude(natalCode);
    const double a = aspect >= 1 && aspect <= kAspectKinds ? AspectList[aspect].Uhel : 0;
    const double a1 = NormalizeAngle(p + a, 0, 360, 360);
    const double a2 = (aspect == 1 || aspect == 5) ? -1.0 : NormalizeAngle(p - a, 0, 360, 360);
    auto found = std::make_shared<std::vector<double>>();
    const bool done = SearchLongitudeCrossings(transitCode, a1, a2, firstStep, days, *found, progress);
    if (stopped) *stopped = !done;
    // No sign list and no fertility column for aspect moments.
    WriteMomentRows(g, *found, {}, false, natalState);
    if (again)
        *again = [found, natalState](ui::StringGrid& grid, ui::StringGrid&) {
            WriteMomentRows(grid, *found, {}, false, natalState);
        };
    return !found->empty();
}

bool RunArcSearch(ui::StringGrid& g, int transitCode, double lower, double upper, double firstStep, int days,
                  int natalState, const PeriodProgress& progress, bool* stopped, TableWriter* again) {
    auto stays = std::make_shared<std::vector<ArcStay>>();
    // `stopped` reflects whether SearchArcStays finished; stays found before a stop are still
    // shown.
    const bool done = SearchArcStays(transitCode, lower, upper, firstStep, days, *stays, progress);
    if (stopped) *stopped = !done;
    WriteArcRows(g, *stays, natalState);
    if (again)
        *again = [stays, natalState](ui::StringGrid& grid, ui::StringGrid&) { WriteArcRows(grid, *stays, natalState); };
    return !stays->empty();
}

bool RunPhaseReturnSearch(ui::StringGrid& g, bool fertility, double firstStep, int days, int natalState,
                          const PeriodProgress& progress, bool* stopped, TableWriter* again) {
    std::vector<PhaseReturn> found;
    // The target is the phase value of Planets[kNatalSlot][2].
    const bool done = SearchPhaseReturns(Planets[kNatalSlot][2].FazeStupne, firstStep, days, found, progress);
    if (stopped) *stopped = !done;
    // The found returns are split into two shared vectors, moments and their moon signs, which is
    // the form WriteMomentRows and the redraw closure take.
    auto moments = std::make_shared<std::vector<double>>();
    auto signs = std::make_shared<std::vector<int>>();
    for (const PhaseReturn& f : found) {
        moments->push_back(f.jd);
        signs->push_back(f.moonSign);
    }
    WriteMomentRows(g, *moments, *signs, fertility, natalState);
    if (again)
        *again = [moments, signs, fertility, natalState](ui::StringGrid& grid, ui::StringGrid&) {
            WriteMomentRows(grid, *moments, *signs, fertility, natalState);
        };
    return !found.empty();
}

// ---- source 6 -----------------------------------------------------------------------------

QString SignificantFixed(double value, int digits, int decimals) {
    char buf[64];
    // Rounds to `digits` significant figures first, then prints with exactly `decimals` places:
    // 123.456789 with 5 and 3 becomes 123.46 and then "123.460", while 0.000123456 becomes
    // 0.00012346 and then "0.000".
    std::snprintf(buf, sizeof buf, "%.*g", digits, value);
    const double rounded = std::strtod(buf, nullptr);
    std::snprintf(buf, sizeof buf, "%.*f", decimals, rounded);
    // The printed number is passed through WithDecimalSeparator before it becomes the cell text.
    return Q(WithDecimalSeparator(buf));
}

namespace {

// The order of a table's Column list is the order of its grid columns, starting at column 1;
// column 0 is always the date.
enum class Column { Position, Declination, Latitude, Speed, Direction, Helio, Geo, SunDistance, MoonDistance, Phase, Entry };

// What an ephemeris search found: its rows, the object, the table's columns,
// and whether the zodiac was sidereal (no seasons then).
struct EphemerisTable {
    std::vector<EphemerisRow> rows;
    int code = 0;
    std::vector<Column> columns;
    // Read once when the table is built, so a redraw keeps the choice the search was made with.
    bool sidereal = false;
};

void WriteEphemeris(ui::StringGrid& g, const EphemerisTable& table) {
    const std::vector<EphemerisRow>& rows = table.rows;
    const std::vector<Column>& columns = table.columns;
    const int code = table.code;
    const bool sidereal = table.sidereal;
    const int cols = 1 + static_cast<int>(columns.size());
    g.SetColCount(cols);
    // Rows written before (in another language) leave no text or comment behind.
    g.SetRowCount(1);
    // Row 0 keeps the captions; row i + 1 is ephemeris row i.
    g.SetRowCount(1 + static_cast<int>(rows.size()));
    g.SetDefaultColumnWidth(90);
    g.SetFixedFirstColumn(true);
    g.SetCell(0, 0, Q(GetPhrase(177)));
    // Stay -1 when the table has no phase or entry column, which turns off the event texts written
    // after the regular cells.
    int entryCol = -1, phaseCol = -1;
    for (size_t i = 0; i < columns.size(); ++i) {
        const int c = static_cast<int>(i) + 1;
        int phrase = 0;
        switch (columns[i]) {
        case Column::Position: phrase = 194; break;
        case Column::Declination: phrase = 197; break;
        case Column::Latitude: phrase = 196; break;
        case Column::Speed: phrase = 198; break;
        case Column::Direction: phrase = 195; break;
        case Column::Helio: phrase = 1248; break;
        case Column::Geo: phrase = 1249; break;
        case Column::SunDistance:
        // Both distance columns share one caption and differ only in how the value is formatted.
        case Column::MoonDistance: phrase = 118; break;
        case Column::Phase: phrase = 185; phaseCol = c; break;
        case Column::Entry: phrase = 132; entryCol = c; break;
        }
        g.SetCell(c, 0, Q(GetPhrase(phrase)));
    }
    const QString waxing = Q(GetPhrase(87)), waning = Q(GetPhrase(88));
    QString signNames[13];
    for (int s = 1; s <= 12; ++s) signNames[s] = Q(SignNames[s]);
    for (size_t i = 0; i < rows.size(); ++i) {
        const EphemerisRow& row = rows[i];
        const int r = static_cast<int>(i) + 1;
        g.SetCell(0, r, ShortDate(row.date));
        g.SetComment(0, r, JdText(row.step));
        for (size_t k = 0; k < columns.size(); ++k) {
            const int c = static_cast<int>(k) + 1;
            QString text;
            switch (columns[k]) {
            case Column::Position: text = Q(FormatEclipticPosition(row.longitude)); break;
            case Column::Declination: text = Q(FormatDegrees(row.declination)); break;
            case Column::Latitude: text = Q(FormatDegrees(row.latitude)); break;
            // Speed and the planet distances show 5 significant figures with 3 decimals, the Sun's
            // distance 7 with 5, and the Moon's distance is a whole number rounded half to even.
            case Column::Speed: text = SignificantFixed(row.speed, 5, 3); break;
            case Column::Direction: text = row.retrograde ? QStringLiteral("R") : QStringLiteral("D"); break;
            case Column::Helio: text = SignificantFixed(row.distanceHelio, 5, 3); break;
            case Column::Geo: text = SignificantFixed(row.distanceGeo, 5, 3); break;
            case Column::SunDistance: text = SignificantFixed(row.distanceGeo, 7, 5); break;
            case Column::MoonDistance: text = QString::number(RoundHalfEvenInt(row.distanceGeo)); break;
            // Elongation below 180 gives the waxing text; this is replaced further down when the
            // row has a phase event.
            case Column::Phase: text = row.elongation < 180 ? waxing : waning; break;
            // Left empty here and filled below only on days that have a sign entry.
            case Column::Entry: break;
            }
            g.SetCell(c, r, text);
        }
        // A phase event overwrites the waxing or waning text; value / 90 picks its phrase, e.g.
        // 180 gives index 2, and the event's JD goes into the cell comment.
        if (phaseCol > 0 && row.phase.present()) {
            static const int kPhasePhrase[] = {90, 91, 89, 92};
            const int which = row.phase.value / 90;
            g.SetCell(phaseCol, r, Q(GetPhrase(kPhasePhrase[which])) + QLatin1Char(' ') + TimeHM(row.phase.local));
            g.SetComment(phaseCol, r, JdText(row.phase.jd));
        }
        if (entryCol > 0 && row.entry.present()) {
            const int s = row.entry.value;
            QString text = signNames[s] + QLatin1Char(' ') + TimeHM(row.entry.local);
            // Only in the Sun table (code 1, as EphemerisOfSun passes) with a tropical zodiac do
            // entries into signs 1, 4, 7 and 10 get a season; e.g. sign 7 gives (7 - 1) / 3 = 2.
            if (code == 1 && !sidereal && (s - 1) % 3 == 0) {
                static const int kSeason[] = {82, 79, 80, 81};
                text += QLatin1Char('(') + Q(GetPhrase(kSeason[(s - 1) / 3])) + QLatin1Char(')');
            }
            g.SetCell(entryCol, r, text);
            g.SetComment(entryCol, r, JdText(row.entry.jd));
        }
    }
}

bool BuildTable(ui::StringGrid& g, int code, std::vector<Column> columns, double firstStep, int days, double zone,
                int state, const PeriodProgress& progress, bool* stopped, TableWriter* again) {
    auto table = std::make_shared<EphemerisTable>();
    table->code = code;
    table->columns = std::move(columns);
    table->sidereal = ReadBoolSetting(keys::Sider);
    // The zone given is passed on as well, and each moment's local zone is looked up for `state`
    // at that JD.
    const bool done = BuildEphemeris(code, firstStep, days, zone, [state](double jd) { return LocalZoneOf(state, jd); },
                                     table->rows, progress);
    if (stopped) *stopped = !done;
    WriteEphemeris(g, *table);
    if (again) *again = [table](ui::StringGrid& grid, ui::StringGrid&) { WriteEphemeris(grid, *table); };
    // True even when nothing was found or the build was stopped; the table with its captions is
    // always written.
    return true;
}

}  // namespace

bool EphemerisOfSun(ui::StringGrid& g, double t0, int days, double zone, int state, const PeriodProgress& p,
                    bool* stopped, TableWriter* again) {
    // Code 1 with position, declination, speed, distance and sign entry columns.
    return BuildTable(g, 1, {Column::Position, Column::Declination, Column::Speed, Column::SunDistance, Column::Entry},
                      t0, days, zone, state, p, stopped, again);
}

bool EphemerisOfMoon(ui::StringGrid& g, double t0, int days, double zone, int state, const PeriodProgress& p,
                     bool* stopped, TableWriter* again) {
    // Code 2; the Moon's table alone has latitude, phase and the rounded distance.
    return BuildTable(g, 2,
                      {Column::Position, Column::Declination, Column::Latitude, Column::Speed, Column::MoonDistance,
                       Column::Phase, Column::Entry},
                      t0, days, zone, state, p, stopped, again);
}

bool EphemerisOfPlanet(ui::StringGrid& g, int code, double t0, int days, double zone, int state,
                       const PeriodProgress& p, bool* stopped, TableWriter* again) {
    // Planets show motion direction and both distances in addition to the Moon's set, without
    // phase.
    return BuildTable(g, code,
                      {Column::Position, Column::Declination, Column::Latitude, Column::Speed, Column::Direction,
                       Column::Helio, Column::Geo, Column::Entry},
                      t0, days, zone, state, p, stopped, again);
}

bool EphemerisOfExtraBody(ui::StringGrid& g, int code, double t0, int days, double zone, int state,
                          const PeriodProgress& p, bool* stopped, TableWriter* again) {
    // Like a planet's table but without the speed column.
    return BuildTable(g, code,
                      {Column::Position, Column::Declination, Column::Latitude, Column::Direction, Column::Helio,
                       Column::Geo, Column::Entry},
                      t0, days, zone, state, p, stopped, again);
}

bool EphemerisOfPoint(ui::StringGrid& g, int code, double t0, int days, double zone, int state,
                      const PeriodProgress& p, bool* stopped, TableWriter* again) {
    // Points have only a position and its sign entries.
    return BuildTable(g, code, {Column::Position, Column::Entry}, t0, days, zone, state, p, stopped, again);
}

bool EphemerisOfObject(ui::StringGrid& g, int code, double t0, int days, double zone, int state,
                       const PeriodProgress& p, bool* stopped, TableWriter* again) {
    // Picks the column set by the kind of the object; kind None leaves the grid, `stopped` and
    // `again` untouched and returns false.
    switch (EphemerisKindOf(code)) {
    case EphemerisKind::Sun: return EphemerisOfSun(g, t0, days, zone, state, p, stopped, again);
    case EphemerisKind::Moon: return EphemerisOfMoon(g, t0, days, zone, state, p, stopped, again);
    case EphemerisKind::Planet: return EphemerisOfPlanet(g, code, t0, days, zone, state, p, stopped, again);
    case EphemerisKind::ExtraBody: return EphemerisOfExtraBody(g, code, t0, days, zone, state, p, stopped, again);
    case EphemerisKind::Point: return EphemerisOfPoint(g, code, t0, days, zone, state, p, stopped, again);
    case EphemerisKind::None: break;
    }
    return false;
}

}  // namespace analyses
