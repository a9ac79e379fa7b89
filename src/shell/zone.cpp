// Zone offset of a state at a local moment.
#include "shell/Zone.h"

#include <cmath>

#include "core/DateCodec.h"
#include "db/Connection.h"
#include "shell/AppState.h"

namespace {
ZoneTables g_tables;
db::Connection* g_source = nullptr;
}  // namespace

bool LoadZoneTables(db::Connection& personal) {
    g_source = &personal;
    ZoneTables t;
    db::QueryResult s = personal.query("SELECT ID, Zona FROM Stat");
    db::QueryResult r = personal.query(
        "SELECT Stat, Rok, Typ, Standard, Start1, Stop1, Posun1, Start2, Stop2, Posun2 FROM LC ORDER BY rowid");
    if (!s.ok || !r.ok) return false;
    for (const auto& row : s.rows) t.zones[static_cast<int>(row[0].toInt())] = row[1].toDouble();
    for (const auto& row : r.rows) {
        std::pair<int, int> key{static_cast<int>(row[0].toInt()), static_cast<int>(row[1].toInt())};
        if (t.rules.count(key)) continue;  // the first row of a state and year counts
        LCRule rule;
        rule.Typ = static_cast<int>(row[2].toInt());
        rule.Standard = row[3].toDouble();
        rule.Start1 = row[4].toDouble();
        rule.Stop1 = row[5].toDouble();
        rule.Posun1 = row[6].toDouble();
        rule.Start2 = row[7].toDouble();
        rule.Stop2 = row[8].toDouble();
        rule.Posun2 = row[9].toDouble();
        t.rules[key] = rule;
    }
    t.loaded = true;
    g_tables = std::move(t);
    return true;
}

void SetZoneTables(ZoneTables tables) {
    g_tables = std::move(tables);
    g_tables.loaded = true;
    g_source = nullptr;
}

void InvalidateZoneTables() {
    if (g_source) g_tables.loaded = false;
}

double ZoneOffsetAt(int stateId, double localMoment) {
    if (!g_tables.loaded && g_source) LoadZoneTables(*g_source);
    auto z = g_tables.zones.find(stateId);
    if (z == g_tables.zones.end()) return 0;
    double result = z->second;
    if (!std::isfinite(localMoment)) return result;
    double date, time;
    SplitStoredDateTime(localMoment, date, time);
    int y = DecodeDate(date).year;
    if (y < 1900 || y > CurrentYear + 5) return result;
    auto r = g_tables.rules.find({stateId, y});
    if (r == g_tables.rules.end()) return result;
    const LCRule& rule = r->second;
    // Window bounds are local clock times, both ends inclusive; window 2 wins.
    if (rule.Typ == 0) {
        result = rule.Standard;
    } else if (rule.Typ == 1 || rule.Typ == 2) {
        if (rule.Start1 <= localMoment && localMoment <= rule.Stop1) result = rule.Posun1;
        if (rule.Typ == 2 && rule.Start2 <= localMoment && localMoment <= rule.Stop2) result = rule.Posun2;
    }
    return result;
}
