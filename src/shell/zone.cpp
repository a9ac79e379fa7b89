// Zone offset of a state at a local moment.
#include "shell/Zone.h"

#include <algorithm>
#include <cmath>
#include <set>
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
// While the main window's "LC" is not read yet, the rules of a state are read from
// the file when the state is first asked for (an indexed query of its few rows);
// the states whose rules are in g_tables then.
bool g_rulesByState = false;
std::set<int> g_statesRead;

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
// Without `lc` only the zones.
bool BuildFromTables(const db::Dataset& stat, const db::Dataset* lcTable, ZoneTables& t) {
    const int id = stat.fieldIndex("ID"), zona = stat.fieldIndex("Zona");
    if (id < 0 || zona < 0) return false;
    for (int i = 0; i < stat.totalCount(); ++i) {
        const db::Record r = stat.anyRecordAt(i);
        t.zones[static_cast<int>(r.at(size_t(id)).toInt())] = r.at(size_t(zona)).toDouble();
    }
    if (!lcTable) return true;
    const db::Dataset& lc = *lcTable;
    const int state = lc.fieldIndex("Stat"), year = lc.fieldIndex("Rok");
    int rule[8];
    for (int k = 0; k < 8; ++k) rule[k] = lc.fieldIndex(kRuleColumns[k]);
    if (state < 0 || year < 0) return false;
    for (int k = 0; k < 8; ++k)
        if (rule[k] < 0) return false;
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
    if (g_followTables && IfOpen(DB.TableStat)) {
        db::Dataset* lc = IfOpen(DB.TableLC);
        if (lc) g_invalidator.watch(*lc);
        ZoneTables t;
        if (!BuildFromTables(*DB.TableStat, lc, t)) return false;
        t.loaded = true;
        g_tables = std::move(t);
        g_rulesByState = !lc;
        g_statesRead.clear();
        return true;
    }
    return g_source && LoadZoneTables(*g_source);
}

// The rules of one state from the file, the first row of each year (in rowid
// order, as the table reads them); a failed read is tried again next time.
void ReadStateRules(int stateId) {
    if (!g_rulesByState || g_statesRead.count(stateId) || !g_source) return;
    db::QueryResult r = g_source->query(
        "SELECT Rok, Typ, Standard, Start1, Stop1, Posun1, Start2, Stop2, Posun2 FROM LC WHERE Stat = ?1 ORDER BY rowid",
        {db::Value(stateId)});
    if (!r.ok) return;
    for (const db::Row& row : r.rows) {
        std::pair<int, int> key{stateId, static_cast<int>(row[0].toInt())};
        if (!g_tables.rules.count(key)) g_tables.rules[key] = RuleOf(std::vector<db::Value>(row.begin() + 1, row.end()));
    }
    g_statesRead.insert(stateId);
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
    g_rulesByState = false;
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
    g_rulesByState = false;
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
    ReadStateRules(stateId);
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
