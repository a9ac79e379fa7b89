// The Moon's column and the activities' column of the lunar calendar.
#include "texts/lunar/cells.h"

#include <cmath>

#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "db/Dataset.h"

namespace {

// "hh:nn" of a local moment.
std::string HourMinute(double local) { return HourMinuteText(ToTheSecond(local)); }

// Reads the boolean column named by prefix and number: for example "M" and 3 give column "M3", and
// "Faze" and 2 give "Faze2".
bool Flag(const db::Record& row, const char* prefix, int k) { return row.asBool(prefix + std::to_string(k)); }

}  // namespace

UnsuitableRules ReadUnsuitableRules() {
    // The four settings fill the fields in declaration order: NeGarden(0) is turn, 1 is node, 2 is
    // apsis and 3 is quarter.
    return {ReadBoolSetting(keys::NeGarden(0)), ReadBoolSetting(keys::NeGarden(1)), ReadBoolSetting(keys::NeGarden(2)),
            ReadBoolSetting(keys::NeGarden(3))};
}

bool IsUnsuitableDay(const LunarDay& d, const UnsuitableRules& r) {
    // A nonzero time means the event falls on that day. The day is unsuitable when any enabled
    // rule meets its event.
    return (r.turn && d.TurnTime != 0) || (r.node && d.NodeTime != 0) || (r.apsis && (d.Apogee || d.Perigee)) ||
           (r.quarter && d.QuarterTime != 0);
}

std::string LunarMoonCell(const LunarDay& d) {
    using namespace lunarphrase;
    std::string s;
    // The sign; an unknown sign leaves the line empty.
    const std::string sign = d.Sign >= 1 && d.Sign <= 12 ? SignNames[d.Sign] : std::string();
    // An ingress on that day puts its time before the sign, with both in bold.
    if (d.IngressTime != 0) s += "<b>" + HourMinute(d.IngressTime) + " " + sign + "</b>";
    else s += sign;
    s += "<br>";

    const auto& f = d.PhaseFlags;
    // A new moon, full moon or quarter is shown in bold with its time. Only otherwise are the
    // phase-class words shown, and several of them can join on one line.
    if (f[kNewMoon] || f[kFullMoon] || d.QuarterTime != 0) {
        s += "<b>";
        // New moon and full moon both take their time from NewFullTime.
        if (f[kNewMoon]) s += HourMinute(d.NewFullTime) + " " + GetPhrase(NewMoon) + " \u263B ";
        if (f[kFullMoon]) s += HourMinute(d.NewFullTime) + " " + GetPhrase(FullMoon) + " \u263A ";
        if (d.QuarterTime != 0) s += HourMinute(d.QuarterTime) + " " + GetPhrase(Quarter) + " ";
        s += "</b>";
    } else {
        if (f[kWaxing]) s += GetPhrase(Waxing) + " \u2191";
        if (f[kWaning]) s += GetPhrase(Waning) + " \u2193";
        if (f[kAfterNewMoon]) s += GetPhrase(AfterNew) + " \u2191";
        if (f[kBeforeFullMoon]) s += GetPhrase(BeforeFull) + " \u2191";
        if (f[kAfterFullMoon]) s += GetPhrase(AfterFull) + " \u2193";
        if (f[kBeforeNewMoon]) s += GetPhrase(BeforeNew) + " \u2193";
    }
    s += "<br>";

    // The course, after the time of its turn when it turns that day.
    const std::string direction = d.Rising ? GetPhrase(Rising) + " \u2191" : GetPhrase(Falling) + " \u2193";
    if (d.TurnTime != 0) s += "<b>" + HourMinute(d.TurnTime) + " " + direction + "</b>";
    else s += direction;
    s += "<br>";

    // The node line ends with a break, while apogee and perigee come last without one.
    if (d.NodeTime != 0) s += "<b>" + HourMinute(d.NodeTime) + " " + GetPhrase(Node) + "</b><br>";
    if (d.Apogee) s += "<b>" + GetPhrase(Apogee) + "</b>";
    if (d.Perigee) s += "<b>" + GetPhrase(Perigee) + "</b>";
    return s;
}

bool ActivitySuitsDay(const db::Record& row, int month, const LunarDay& d, const std::string& textField) {
    // For example, month 5 requires column M5 to be set, and a day of unknown sign skips the sign
    // check.
    if (month < 1 || month > 12 || !Flag(row, "M", month)) return false;
    if (d.Sign >= 1 && d.Sign <= 12 && !Flag(row, "Z", d.Sign)) return false;
    for (int k = 1; k <= kLunarPhases; ++k)
        if (d.PhaseFlags[k] && !Flag(row, "Faze", k)) return false;
    const auto direction = row.asInt("Sestup");
    // A rising day accepts Sestup 0 or 1, and a falling day accepts 0 or 2.
    if (direction != 0 && direction != (d.Rising ? 1 : 2)) return false;
    return !row.isNull(textField);
}

std::function<bool(const db::Record&)> HasLunarText(const std::string& textField) {
    // The field name is captured by value, so the filter stays valid after this call returns.
    return [textField](const db::Record& r) { return !r.isNull(textField); };
}

std::string LunarActivitiesCell(db::Dataset& luna, int month, const LunarDay& day, const std::string& textField,
                                const UnsuitableRules& rules) {
    // An unsuitable day returns before the table is touched, so its filter is left as it was.
    if (IsUnsuitableDay(day, rules)) return "<b>" + GetPhrase(lunarphrase::Unsuitable) + "</b>";
    std::string s;
    if (!luna.isOpen() || !luna.hasField(textField)) return s;
    luna.setFiltered(false);
    // This filter captures month, day and textField by reference and is valid only during this
    // call, which is why the resting filter is set before returning.
    luna.setFilter([&](const db::Record& r) { return ActivitySuitsDay(r, month, day, textField); });
    luna.setFiltered(true);
    for (int i = 0; i < luna.recordCount(); ++i) {
        const std::string text = luna.recordAt(i).asText(textField);
        // Rows whose text is empty add nothing.
        if (!text.empty()) s += text + "<br>";
    }
    luna.setFilter(HasLunarText(textField));
    return s;
}
