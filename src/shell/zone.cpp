// Zone offset of a state at a local moment.
#include "shell/Zone.h"
#include "core/WholeNumber.h"
#include "shell/ZoneValues.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include <QCoreApplication>
#include <QTimer>

#include "core/DateCodec.h"
#include "core/Phrases.h"
#include "core/vypocty/time.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"

namespace {
ZoneTables g_tables;
db::Connection* g_source = nullptr;
bool g_followTables = false;  // built from DB.TableStat and DB.TableLC
// While the main window's "LC" is not read yet, the rules of a state are read from
// the file when the state is first asked for (an indexed query of its few rows);
// the states whose rules are in g_tables then.
bool g_rulesByState = false;
std::set<int> g_statesRead;
// Rules that could not be read when first asked for are told once per start.
bool g_rulesFailureTold = false;
constexpr int kRulesUnreadable = 4733;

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

// A stored offset or window bound as a number: NaN for null and for text that is
// no number (toDouble would read both as 0, a plausible offset).
double StoredNumber(const db::Value& v) {
    if (v.isNumber()) return v.toDouble();
    double d = 0;
    if (v.type() == db::Value::Type::Text && db::ParseNumber(v.storedText(), d)) return d;
    return std::numeric_limits<double>::quiet_NaN();
}

// `Typ` 0, 1 or 2 as stored; -1 for anything else (7, 1.5, text, null).
int StoredTyp(const db::Value& v) {
    const double t = StoredNumber(v);
    return t == 0 || t == 1 || t == 2 ? static_cast<int>(t) : -1;
}

LCRule RuleOf(const std::vector<db::Value>& v) {
    LCRule rule;
    rule.Typ = StoredTyp(v[0]);
    rule.Standard = StoredNumber(v[1]);
    rule.Start1 = StoredNumber(v[2]);
    rule.Stop1 = StoredNumber(v[3]);
    rule.Posun1 = StoredNumber(v[4]);
    rule.Start2 = StoredNumber(v[5]);
    rule.Stop2 = StoredNumber(v[6]);
    rule.Posun2 = StoredNumber(v[7]);
    return rule;
}

// A window bound is a stored date-time of a calendar day in years 1 to 9999
// (before 1899-12-30 the whole days minus the time: above the first day - 1).
bool IsStoredDate(double bound) {
    static const double first = EncodeDate(1, 1, 1), end = EncodeDate(10000, 1, 1);
    return std::isfinite(bound) && bound > first - 1 && bound < end;
}

const char* const kRuleColumns[8] = {"Typ", "Standard", "Start1", "Stop1", "Posun1", "Start2", "Stop2", "Posun2"};

// Every row of both tables, whatever filter is on; false when a column is missing.
// Without `lc` only the zones.
bool BuildFromTables(const db::Dataset& stat, const db::Dataset* lcTable, ZoneTables& t) {
    const int id = stat.fieldIndex("ID"), zona = stat.fieldIndex("Zona");
    if (id < 0 || zona < 0) return false;
    for (int i = 0; i < stat.totalCount(); ++i) {
        const db::Record r = stat.anyRecordAt(i);
        t.zones[static_cast<int>(r.at(size_t(id)).toInt())] = StoredNumber(r.at(size_t(zona)));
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

// The state's name in the chosen language, from the main window's "Stat".
std::string StateName(int stateId) {
    const db::Dataset* stat = IfOpen(DB.TableStat);
    if (!stat) return std::to_string(stateId);
    const int id = stat->fieldIndex("ID");
    int name = stat->fieldIndex(StateNameField);
    if (name < 0) name = stat->fieldIndex("StatCZ");
    for (int i = 0; id >= 0 && name >= 0 && i < stat->totalCount(); ++i) {
        const db::Record r = stat->anyRecordAt(i);
        if (r.at(size_t(id)).toInt() == stateId) return r.at(size_t(name)).toText();
    }
    return std::to_string(stateId);
}

// Said after the lookup has returned: a lookup runs inside drawing and searches,
// where no dialog may open.
void TellRulesUnreadable(int stateId) {
    if (g_rulesFailureTold) return;
    g_rulesFailureTold = true;
    const std::string text = GetPhrase(kRulesUnreadable) + "\n" + StateName(stateId);
    if (QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), [text] { ShowNotice(text); });
}

// The rules of one state from the file, the first row of each year (in rowid
// order, as the table reads them); a failed read is told once and tried again
// next time, the state's own offset standing meanwhile.
void ReadStateRules(int stateId) {
    if (!g_rulesByState || g_statesRead.count(stateId) || !g_source) return;
    db::QueryResult r = g_source->query(
        "SELECT Rok, Typ, Standard, Start1, Stop1, Posun1, Start2, Stop2, Posun2 FROM LC WHERE Stat = ?1 ORDER BY rowid",
        {db::Value(stateId)});
    if (!r.ok) {
        TellRulesUnreadable(stateId);
        return;
    }
    for (const db::Row& row : r.rows) {
        std::pair<int, int> key{stateId, static_cast<int>(row[0].toInt())};
        if (!g_tables.rules.count(key)) g_tables.rules[key] = RuleOf(std::vector<db::Value>(row.begin() + 1, row.end()));
    }
    g_statesRead.insert(stateId);
}
}  // namespace

bool UsableZoneOffset(double hours) { return std::isfinite(hours) && std::fabs(hours) <= kZoneOffsetLimit; }

bool UsableRule(const LCRule& rule) {
    switch (rule.Typ) {
    case 0: return UsableZoneOffset(rule.Standard);
    case 1: return IsStoredDate(rule.Start1) && IsStoredDate(rule.Stop1) && UsableZoneOffset(rule.Posun1);
    case 2:
        return IsStoredDate(rule.Start1) && IsStoredDate(rule.Stop1) && UsableZoneOffset(rule.Posun1) &&
               IsStoredDate(rule.Start2) && IsStoredDate(rule.Stop2) && UsableZoneOffset(rule.Posun2);
    default: return false;
    }
}

std::vector<LeftOutZone> LeftOutZoneValues(db::Connection& personal, int language) {
    std::vector<LeftOutZone> out;
    const char* const sql = language == 0   ? "SELECT ID, StatCZ, Zona FROM Stat ORDER BY ID"
                            : language == 1 ? "SELECT ID, StatSK, Zona FROM Stat ORDER BY ID"
                                            : "SELECT ID, StatEN, Zona FROM Stat ORDER BY ID";
    db::QueryResult s = personal.query(sql);
    // SQLite passes over the rows whose values are all plain numbers in range (the
    // shipped table, at every start); UsableRule judges the rest. A row of a year
    // that an earlier row holds is never used, so the first of each counts.
    db::QueryResult r = personal.query(
        "SELECT Stat, Rok, Typ, Standard, Start1, Stop1, Posun1, Start2, Stop2, Posun2 FROM LC AS r WHERE NOT ("
        "typeof(Typ) = 'integer' AND Typ IN (0, 1, 2) AND "
        "(Typ <> 0 OR (typeof(Standard) IN ('integer', 'real') AND Standard BETWEEN ?1 AND ?2)) AND "
        "(Typ = 0 OR (typeof(Posun1) IN ('integer', 'real') AND Posun1 BETWEEN ?1 AND ?2 AND "
        "typeof(Start1) IN ('integer', 'real') AND Start1 BETWEEN ?3 AND ?4 AND "
        "typeof(Stop1) IN ('integer', 'real') AND Stop1 BETWEEN ?3 AND ?4)) AND "
        "(Typ <> 2 OR (typeof(Posun2) IN ('integer', 'real') AND Posun2 BETWEEN ?1 AND ?2 AND "
        "typeof(Start2) IN ('integer', 'real') AND Start2 BETWEEN ?3 AND ?4 AND "
        "typeof(Stop2) IN ('integer', 'real') AND Stop2 BETWEEN ?3 AND ?4))) AND NOT EXISTS "
        "(SELECT 1 FROM LC AS e WHERE e.Stat = r.Stat AND e.Rok = r.Rok AND e.rowid < r.rowid) ORDER BY rowid",
        {db::Value(-kZoneOffsetLimit), db::Value(kZoneOffsetLimit), db::Value(EncodeDate(1, 1, 2)),
         db::Value(EncodeDate(9999, 12, 31))});
    if (!s.ok) return out;
    std::map<int, LeftOutZone> byState;
    std::map<int, std::string> names;
    for (const db::Row& row : s.rows) {
        const int id = static_cast<int>(row[0].toInt());
        names[id] = row[1].toText();
        if (!UsableZoneOffset(StoredNumber(row[2]))) byState[id].ownZone = true;
    }
    for (const db::Row& row : r.ok ? r.rows : std::vector<db::Row>{}) {
        const std::pair<int, int> key{static_cast<int>(row[0].toInt()), static_cast<int>(row[1].toInt())};
        // Rows of a state that "Stat" does not have are never used.
        if (!names.count(key.first)) continue;
        if (!UsableRule(RuleOf(std::vector<db::Value>(row.begin() + 2, row.end()))))
            byState[key.first].years.push_back(key.second);
    }
    for (auto& [id, left] : byState) {
        left.state = id;
        left.name = names[id];
        std::sort(left.years.begin(), left.years.end());
        out.push_back(std::move(left));
    }
    return out;
}

bool LoadZoneTables(db::Connection& personal) {
    g_source = &personal;
    ZoneTables t;
    db::QueryResult s = personal.query("SELECT ID, Zona FROM Stat");
    db::QueryResult r = personal.query(
        "SELECT Stat, Rok, Typ, Standard, Start1, Stop1, Posun1, Start2, Stop2, Posun2 FROM LC ORDER BY rowid");
    if (!s.ok || !r.ok) return false;
    for (const auto& row : s.rows) t.zones[static_cast<int>(row[0].toInt())] = StoredNumber(row[1]);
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
    g_rulesFailureTold = false;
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
    // A state whose own offset is unusable has 0 as its standard, as an unknown state has.
    double result = UsableZoneOffset(z->second) ? z->second : 0;
    if (!std::isfinite(localMoment)) return result;
    double date, time;
    SplitStoredDateTime(localMoment, date, time);
    int y = DecodeDate(date).year;
    if (y < 1900 || y > CurrentYear + 5) return result;
    ReadStateRules(stateId);
    auto r = g_tables.rules.find({stateId, y});
    // An unusable row counts as no row for that year.
    if (r == g_tables.rules.end() || !UsableRule(r->second)) return result;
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
