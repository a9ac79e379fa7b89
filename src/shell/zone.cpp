// Zone offset of a state at a local moment.
#include "shell/Zone.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/DateCodec.h"
#include "core/vypocty/time.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "shell/AppState.h"
#include "shell/Databases.h"

namespace {
ZoneTables g_tables;
db::Connection* g_source = nullptr;
bool g_followTables = false;  // built from DB.TableStat and DB.TableLC

// Any change of "Stat" or "LC" through the main window's tables drops the index.
// It lets go of the tables it still watches when it goes: at the program's exit
// the tables (DB) may outlive it, and they must not call it then.
struct IndexInvalidator : db::DatasetObserver {
    std::vector<db::Dataset*> watched;
    ~IndexInvalidator() override {
        for (db::Dataset* t : watched) t->removeObserver(this);
    }
    void watch(db::Dataset& t) {
        if (std::find(watched.begin(), watched.end(), &t) == watched.end()) watched.push_back(&t);
        t.addObserver(this);
    }
    void datasetReset(db::Dataset&) override { InvalidateZoneTables(); }
    void datasetRowChanged(db::Dataset&, int) override { InvalidateZoneTables(); }
    void datasetDestroyed(db::Dataset& t) override { watched.erase(std::remove(watched.begin(), watched.end(), &t), watched.end()); }
} g_invalidator;

LCRule RuleOf(const std::vector<db::Value>& v) {
    LCRule rule;
    rule.Typ = static_cast<int>(v[0].toInt());
    rule.Standard = v[1].toDouble();
    rule.Start1 = v[2].toDouble();
    rule.Stop1 = v[3].toDouble();
    rule.Posun1 = v[4].toDouble();
    rule.Start2 = v[5].toDouble();
    rule.Stop2 = v[6].toDouble();
    rule.Posun2 = v[7].toDouble();
    return rule;
}

const char* const kRuleColumns[8] = {"Typ", "Standard", "Start1", "Stop1", "Posun1", "Start2", "Stop2", "Posun2"};

// Every row of both tables, whatever filter is on; false when a column is missing.
bool BuildFromTables(const db::Dataset& stat, const db::Dataset& lc, ZoneTables& t) {
    const int id = stat.fieldIndex("ID"), zona = stat.fieldIndex("Zona");
    const int state = lc.fieldIndex("Stat"), year = lc.fieldIndex("Rok");
    int rule[8];
    for (int k = 0; k < 8; ++k) rule[k] = lc.fieldIndex(kRuleColumns[k]);
    if (id < 0 || zona < 0 || state < 0 || year < 0) return false;
    for (int k = 0; k < 8; ++k)
        if (rule[k] < 0) return false;
    for (int i = 0; i < stat.totalCount(); ++i) {
        const db::Record r = stat.anyRecordAt(i);
        t.zones[static_cast<int>(r.at(size_t(id)).toInt())] = r.at(size_t(zona)).toDouble();
    }
    std::vector<db::Value> v(8);
    for (int i = 0; i < lc.totalCount(); ++i) {
        const db::Record r = lc.anyRecordAt(i);
        std::pair<int, int> key{static_cast<int>(r.at(size_t(state)).toInt()),
                                static_cast<int>(r.at(size_t(year)).toInt())};
        if (t.rules.count(key)) continue;  // the first row of a state and year counts
        for (int k = 0; k < 8; ++k) v[size_t(k)] = r.at(size_t(rule[k]));
        t.rules[key] = RuleOf(v);
    }
    return true;
}

bool Rebuild() {
    if (g_followTables && IfOpen(DB.TableStat) && IfOpen(DB.TableLC)) {
        ZoneTables t;
        if (!BuildFromTables(*DB.TableStat, *DB.TableLC, t)) return false;
        t.loaded = true;
        g_tables = std::move(t);
        return true;
    }
    return g_source && LoadZoneTables(*g_source);
}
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
        t.rules[key] = RuleOf(std::vector<db::Value>(row.begin() + 2, row.end()));
    }
    t.loaded = true;
    g_tables = std::move(t);
    return true;
}

void FollowMainWindowZoneTables() {
    g_followTables = true;
    g_source = &DB.personal;
    for (db::Dataset* t : {DB.TableStat.get(), DB.TableLC.get()})
        if (t) g_invalidator.watch(*t);
    g_tables.loaded = false;
}

void SetZoneTables(ZoneTables tables) {
    g_tables = std::move(tables);
    g_tables.loaded = true;
    g_source = nullptr;
    g_followTables = false;
}

void InvalidateZoneTables() {
    if (g_source || g_followTables) g_tables.loaded = false;
}

double ZoneOffsetAt(int stateId, double localMoment) {
    if (!g_tables.loaded) Rebuild();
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

double LocalZoneOf(int state, double jd) {
    const double asLocal = jd - kDayCountZeroJD;
    const double z0 = ZoneOffsetAt(state, asLocal);
    return ZoneOffsetAt(state, asLocal + z0 / 24.0);
}

double LocalMomentOf(int state, double jd) { return jd - kDayCountZeroJD + LocalZoneOf(state, jd) / 24.0; }
