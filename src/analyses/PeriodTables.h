// The result tables of the period searches, filled without any window: each
// runs its search of the core and writes the rows into a string grid by the
// contract of the result window (Tabulka.h). Tests and benchmarks run them
// headless; the windows run them with their progress bar and event yields.
#pragma once

#include <functional>

#include "core/Konstanty.h"
#include "core/astrocalcul/periods.h"
#include "ui/grid/StringGrid.h"

namespace analyses {

// Writes a result table anew, in the language of the moment, from what its
// search found (moments and codes, no texts): the captions and rows of Grid1
// and, for aspects over a period, Grid2. Each search below gives one through
// `again` when asked, for a result window that follows a language switch.
using TableWriter = std::function<void(ui::StringGrid& grid1, ui::StringGrid& grid2)>;

// Default column width of the result grid.
constexpr int kResultColumnWidth = 140;

// An object the period windows offer as the moving one: any chosen object but
// the angles (13..16) and the vertex and antivertex (19, 20), which turn with
// the day, and the parts and stars (200 on).
constexpr bool IsTransitObject(int code) {
    return code != 0 && !(code >= 13 && code <= 16) && code != 19 && code != 20 && code < kPartBase;
}

// ---- source 1: aspects over a period -------------------------------------------------

// Columns, captions and widths of Grid1 and Grid2 (header row only).
void SetUpAspectTables(ui::StringGrid& grid1, ui::StringGrid& grid2);
// Runs the search from T0 over N days and appends its rows; dates are the
// local dates of the steps at the period's zone. True when a row was found;
// `stopped` tells whether the yield ended it. `again` writes the whole table,
// captions included.
bool RunAspectsOverPeriod(ui::StringGrid& grid1, ui::StringGrid& grid2, double firstStep, int days,
                          double periodZone, const PeriodProgress& progress, bool* stopped = nullptr,
                          TableWriter* again = nullptr);

// ---- sources 2 to 5: constellations and returns --------------------------------------------
// Each writes its captions and rows once its search has ended.

// Source 2: the aspect of a transit object to a natal object, or a return:
// three columns (date, time, hidden moment), moments local at `natalState`.
bool RunAspectSearch(ui::StringGrid& grid, int transitCode, int natalCode, int aspect, double firstStep,
                     int days, int natalState, const PeriodProgress& progress, bool* stopped = nullptr,
                     TableWriter* again = nullptr);
// Sources 3 and 4: entries and exits of the arc from lower forward to upper.
bool RunArcSearch(ui::StringGrid& grid, int transitCode, double lower, double upper, double firstStep,
                  int days, int natalState, const PeriodProgress& progress, bool* stopped = nullptr,
                  TableWriter* again = nullptr);
// Source 5: the returns of the natal Moon's elongation, with the fertility column.
bool RunPhaseReturnSearch(ui::StringGrid& grid, bool fertility, double firstStep, int days, int natalState,
                          const PeriodProgress& progress, bool* stopped = nullptr, TableWriter* again = nullptr);

// ---- source 6: ephemerides ------------------------------------------------------------

// The ephemeris of an object code in its kind's table; `state` is the state
// (of slot 0) whose clock shows the exact moments. False when the code has no
// table.
bool EphemerisOfObject(ui::StringGrid& grid, int code, double firstStep, int days, double periodZone, int state,
                       const PeriodProgress& progress, bool* stopped = nullptr, TableWriter* again = nullptr);
bool EphemerisOfSun(ui::StringGrid& grid, double firstStep, int days, double periodZone, int state,
                    const PeriodProgress& progress = {}, bool* stopped = nullptr, TableWriter* again = nullptr);
bool EphemerisOfMoon(ui::StringGrid& grid, double firstStep, int days, double periodZone, int state,
                     const PeriodProgress& progress = {}, bool* stopped = nullptr, TableWriter* again = nullptr);
bool EphemerisOfPlanet(ui::StringGrid& grid, int code, double firstStep, int days, double periodZone, int state,
                       const PeriodProgress& progress = {}, bool* stopped = nullptr, TableWriter* again = nullptr);
bool EphemerisOfExtraBody(ui::StringGrid& grid, int code, double firstStep, int days, double periodZone,
                          int state, const PeriodProgress& progress = {}, bool* stopped = nullptr,
                          TableWriter* again = nullptr);
bool EphemerisOfPoint(ui::StringGrid& grid, int code, double firstStep, int days, double periodZone, int state,
                      const PeriodProgress& progress = {}, bool* stopped = nullptr, TableWriter* again = nullptr);

// Number texts of the ephemeris: a value taken to `digits` significant digits
// and written with `decimals` decimals and the program's decimal separator.
QString SignificantFixed(double value, int digits, int decimals);

}  // namespace analyses
