// Rule and state rows written through to "personal.dbm".
#include "people/lc/store.h"

#include <cmath>

#include "core/FileFailure.h"
#include "people/lc/rules.h"
#include "shell/Zone.h"

namespace {

// Holds a table's after-post and after-delete hooks back while a batch of
// changes is made, so that they are written together; the hooks run once after.
class HeldHooks {
public:
    // Both hooks are swapped for null, so posts and deletes made during the batch fire neither.
    explicit HeldHooks(db::Dataset& t) : t_(t) {
        post_ = std::exchange(t.hooks.afterPost, nullptr);
        del_ = std::exchange(t.hooks.afterDelete, nullptr);
    }
    // Without release, as on an early return, the hooks are restored but never run.
    ~HeldHooks() { restore(); }
    void release() {
        restore();
        // Each held hook runs once, after the hooks are back in place.
        if (post_) post_(t_);
        if (del_) del_(t_);
    }

private:
    void restore() {
        // done_ makes restore happen once, so the destructor after release leaves the hooks alone.
        if (done_) return;
        done_ = true;
        t_.hooks.afterPost = post_;
        t_.hooks.afterDelete = del_;
    }
    db::Dataset& t_;
    std::function<void(db::Dataset&)> post_, del_;
    bool done_ = false;
};

struct RuleColumns {
    int stat, rok;
    // Missing columns give index -1. ok() is then false and no rule row is ever found.
    explicit RuleColumns(const db::Dataset& lc) : stat(lc.fieldIndex("Stat")), rok(lc.fieldIndex("Rok")) {}
    bool ok() const { return stat >= 0 && rok >= 0; }
};

void SetAll(db::Dataset& t, const ColumnValues& values) {
    for (const auto& [field, v] : values) t.setValue(field, v);
}

}  // namespace

bool WriteTableThrough(db::Dataset& table, std::string* error) {
    bool ok = true;
    // Only a table that caches updates and has some pending is applied. Otherwise there is nothing
    // to write and the result is true.
    if (table.cachedUpdates() && table.UpdatesPending()) {
        db::ApplyResult r = table.ApplyUpdates();
        table.CommitUpdates();
        if (!r.ok) {
            ok = false;
            if (error) *error = DescribeDbFailure(table.connection().path(), r);
        }
    }
    // The zone tables are invalidated whether or not the write succeeded.
    InvalidateZoneTables();
    return ok;
}

bool LocateRule(db::Dataset& lc, int state, int year) {
    // The filter goes off first so a row hidden by it can still be found.
    if (lc.filtered()) lc.setFiltered(false);
    const RuleColumns c(lc);
    if (!c.ok()) return false;
    return lc.locateIf([&](const db::Record& r) {
        return r.at(size_t(c.stat)).toInt() == state && r.at(size_t(c.rok)).toInt() == year;
    });
}

namespace {

// The row of a state and year in edit, or a new one with its key.
void EditOrInsertRule(db::Dataset& lc, int state, int year) {
    if (LocateRule(lc, state, year)) {
        lc.edit();
        return;
    }
    // A new row gets its key columns Stat and Rok here. The caller sets the rest.
    lc.insert();
    lc.setValue("Stat", db::Value(state));
    lc.setValue("Rok", db::Value(year));
}

}  // namespace

bool WriteRule(db::Dataset& lc, int state, int year, const ColumnValues& values, std::string* error) {
    EditOrInsertRule(lc, state, year);
    SetAll(lc, values);
    // The failure is described before cancel drops the edit.
    if (!lc.post()) {
        if (error) *error = DescribeDbFailure(lc);
        lc.cancel();
        return false;
    }
    return WriteTableThrough(lc, error);
}

bool DeleteRule(db::Dataset& lc, int state, int year, std::string* error) {
    // A missing row counts as already deleted.
    if (!LocateRule(lc, state, year)) return true;
    if (!lc.remove()) {
        if (error) *error = DescribeDbFailure(lc);
        return false;
    }
    return WriteTableThrough(lc, error);
}

bool SaveEuGroupYear(const db::Dataset& stat, db::Dataset& lc, int year, std::string* error) {
    const int id = stat.fieldIndex("ID"), zona = stat.fieldIndex("Zona"), group = stat.fieldIndex("Skupina");
    if (id < 0 || zona < 0 || group < 0) return false;
    bool posted = true;
    {
        HeldHooks held(lc);
        for (int i = 0; i < stat.totalCount(); ++i) {
            const db::Record s = stat.anyRecordAt(i);
            // Only states whose Skupina is 1 get the EU rule. Each uses its own zone, and a
            // non-finite zone reads as 0.
            if (s.at(size_t(group)).toInt() != 1) continue;
            const int state = static_cast<int>(s.at(size_t(id)).toInt());
            double z = s.at(size_t(zona)).toDouble();
            if (!std::isfinite(z)) z = 0;
            const RulePeriod p = EuSummerPeriod(year, z);
            EditOrInsertRule(lc, state, year);
            SetAll(lc, {{"Typ", db::Value(1)},
                        {"Standard", db::Value(z)},
                        {"Start1", db::Value(p.start)},
                        {"Stop1", db::Value(p.stop)},
                        {"Posun1", db::Value(p.offset)}});
            // The first failed post stops the batch. Rows posted before it are still released and
            // written below.
            if (!lc.post()) {
                if (error) *error = DescribeDbFailure(lc);
                lc.cancel();
                posted = false;
                break;
            }
        }
        // The hooks run once for the whole batch, not once per row.
        held.release();
    }
    std::string writeError;
    // A write failure replaces any post error. The result is true only when every post and the
    // write succeeded.
    const bool written = WriteTableThrough(lc, &writeError);
    if (!written && error) *error = writeError;
    return posted && written;
}

bool StateUsedByPlace(const db::Dataset& mista, int stateId) {
    const int col = mista.fieldIndex("Stat");
    if (col < 0) return false;
    for (int i = 0; i < mista.totalCount(); ++i)
        if (mista.anyRecordAt(i).at(size_t(col)).toInt() == stateId) return true;
    return false;
}

bool DeleteStateAndRules(db::Dataset& stat, db::Dataset& lc, std::string* error) {
    // With no current state, nothing is deleted and no reason is given.
    if (stat.isEmpty()) return false;
    const long long id = stat.asInt("ID");
    // If removing the state fails, the early return restores both tables' hooks without running
    // them.
    HeldHooks heldStat(stat), heldRules(lc);
    if (!stat.remove()) {
        if (error) *error = DescribeDbFailure(stat);
        return false;
    }
    // The rules go from memory; the file loses them with the state.
    const RuleColumns c(lc);
    if (lc.filtered()) lc.setFiltered(false);
    // Notifications are suspended while the rows are found and removed one by one.
    lc.suspendNotifications();
    // Each pass finds the next remaining rule row of the state. The loop ends when none is left or
    // a removal fails, and does not run when the key columns are missing.
    while (c.ok() && lc.locateIf([&](const db::Record& r) { return r.at(size_t(c.stat)).toInt() == id; }))
        if (!lc.remove()) break;
    lc.resumeNotifications();
    bool ok = true;
    // The deletion is applied when the states table has pending changes or does not cache updates.
    // The DELETE on LC runs with that apply.
    if (stat.UpdatesPending() || !stat.cachedUpdates()) {
        db::ApplyResult r = stat.ApplyUpdates([&](db::Connection& conn) {
            return conn.exec("DELETE FROM LC WHERE Stat = ?", {db::Value(id)});
        });
        stat.CommitUpdates();
        if (!r.ok) {
            ok = false;
            if (error) *error = DescribeDbFailure(stat.connection().path(), r);
        }
    }
    // Rows that are gone from the file already count as deleted.
    if (ok) ok = WriteTableThrough(lc, error);
    InvalidateZoneTables();
    heldStat.release();
    heldRules.release();
    return ok;
}

// NULL, text and non-finite values read as 0.
double StoredNumber(const db::Record& r, const std::string& field) {
    const double v = r.value(field).toDouble();
    return std::isfinite(v) ? v : 0.0;
}
