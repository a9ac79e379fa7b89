// Rules of the object detail window, without widgets: which object a wheel
// index names, its rows of position data, its aspects and the filters of its
// texts, all read from the computed chart slots.
#pragma once

#include <string>
#include <vector>

#include "texts/texty/filters.h"

// The object of a wheel index (HoverObject) while a chart slot is shown.
struct DetailObject {
    int index = 0;   // 1..30 inner body slot, 31..42 inner cusp, 101..130 outer body slot, 131..142 outer cusp
    int code = 0;    // object code; cusp n: 30 + n
    int slot = 0;    // the chart slot the object belongs to
    bool outer = false;
    std::string name;
    // The index within its own chart: 1..30 body slot, 31..42 cusp.
    int own() const { return outer ? index - 100 : index; }
    bool cusp() const { return own() > 30; }
};

// The object of `index` with `shown` the chart slot on the wheel; code 0 for an index that names none.
DetailObject DetailOf(int index, int shown);

// The window's title: the name, for an outer object with the outer chart's word.
std::string DetailTitle(const DetailObject& o);

// "12.345" with the program's decimal separator.
std::string Fixed3(double x);

struct PositionRow {
    std::string label, value;
};
// The position rows of the object by its kind (11 planets, 6 asteroids, 3 cusps,
// 2 points, parts and stars); `degree` gets its longitude in whole degrees 0..359.
std::vector<PositionRow> PositionRows(const DetailObject& o, int shown, int* degree);

struct AspectRow {
    std::string aspect, other, orb;
};
// The caption over the aspects: within the chart, or across the two charts of a bi-wheel.
std::string AspectsCaption(const DetailObject& o, int shown);
// The object's aspects, partners in the order of their index (body slots, then cusps).
std::vector<AspectRow> ObjectAspects(const DetailObject& o, int shown);

// The filters of the object's texts in the order the window writes them.
void ObjectTextFilters(const DetailObject& o, int shown, const FilterSink& sink);
