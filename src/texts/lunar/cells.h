// The texts of the lunar calendar's day rows: the Moon's column (sign, phase,
// direction, node, apsis with their local times) and the garden activities of
// table "Luna" that suit the day, marked with "<b>", "</b>" and "<br>". No
// widgets here; texts are UTF-8.
#pragma once

#include <functional>
#include <string>

#include "texts/lunar/month.h"

namespace db {
class Dataset;
class Record;
}  // namespace db

// The kinds of day on which the garden rests (settings "NeGarden0".."NeGarden3").
struct UnsuitableRules {
    bool turn = true;     // the Moon changes between rising and falling
    bool node = true;     // the Moon crosses a node
    bool apsis = true;    // apogee or perigee
    bool quarter = true;  // first or last quarter
};
UnsuitableRules ReadUnsuitableRules();
bool IsUnsuitableDay(const LunarDay& day, const UnsuitableRules& rules);

// The Moon's column of a day.
std::string LunarMoonCell(const LunarDay& day);

// Whether an activity row suits a day of a calendar month: its month column,
// its sign column (when the day's sign is known), the phase columns of every
// phase class of the day, its direction (0 any, 1 rising, 2 falling) and a
// text in the language's column. NULL flags read as not set.
bool ActivitySuitsDay(const db::Record& row, int month, const LunarDay& day, const std::string& textField);
// The resting filter of table "Luna": rows with a text in the language's column.
std::function<bool(const db::Record&)> HasLunarText(const std::string& textField);

// The activities' column of a day: "<b>" + the unsuitable text + "</b>" on an
// unsuitable day, else the texts of the suiting rows (table order), each
// followed by "<br>". Leaves the table on its resting filter.
std::string LunarActivitiesCell(db::Dataset& luna, int month, const LunarDay& day, const std::string& textField,
                                const UnsuitableRules& rules);

// The phrase numbers of the cells.
namespace lunarphrase {
constexpr int Waxing = 87, Waning = 88, FullMoon = 89, NewMoon = 90;
constexpr int Perigee = 187, Apogee = 188;
constexpr int Quarter = 1114, AfterNew = 1115, BeforeFull = 1116, AfterFull = 1117, BeforeNew = 1118;
constexpr int Rising = 1119, Falling = 1120, Node = 1122, Unsuitable = 1123;
}  // namespace lunarphrase
