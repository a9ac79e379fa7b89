/*
 * Manages text sets and their texts in the "texty" connection. A new set draws a numeric table
 * name that no table and no "Sady" row uses, then creates that table and its "Sady" row in one
 * transaction. A deletion is planned first, by checking the table and whether another row shares
 * it, and then carried out in one transaction. Table names reach SQL only as a drawn number or as
 * the stored name CheckedSetTable returns, and always through quoteIdentifier. The text functions
 * post the active set's dataset and then call WriteChangesThrough; a SilentAbort means the user
 * was already told.
 */
#include "texts/astrovyklad/store.h"
#include "core/FileFailure.h"
#include "core/SingleLineName.h"

#include <random>

#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/SilentAbort.h"
#include "db/Text.h"
#include "shell/Tables.h"
#include "texts/astrovyklad/rules.h"
#include "texts/texty/filters.h"

namespace {

// Upper bound on draws in DrawSetTableName; skipped and colliding draws both count.
constexpr int kNameTries = 100;

// One generator for the program's run, seeded once: names drawn in one clock
// tick differ.
uint32_t DrawFromGenerator() {
    // Static locals are initialised on the first call only, so the generator is seeded once per
    // run and shared by all later draws.
    static std::mt19937 generator{std::random_device{}()};
    // Same range that DrawSetTableName accepts, so the default source never yields a skipped draw.
    static std::uniform_int_distribution<uint32_t> range(1, 0x7FFFFFFFu);
    return range(generator);
}

// A name counts as taken when any "Sady" row names it, compared case-folded, even if that row's
// table is gone. Empty rows are skipped.
bool NamedBySet(db::Connection& texty, const std::string& name) {
    const db::QueryResult r = texty.query("SELECT Tbl FROM Sady");
    for (const db::Row& row : r.rows)
        if (!row.empty() && db::EqualsFolded(row[0].toText(), name)) return true;
    return false;
}

}  // namespace

// Default source; replacing it changes every later draw.
std::function<uint32_t()> SetTableNameSource = DrawFromGenerator;

// ASCII only: "Sada_1" passes, "a-b" and any byte outside A-Z, a-z, 0-9 and "_" fail, and ""
// fails.
bool IsPlainTableName(const std::string& name) {
    if (name.empty()) return false;
    for (char ch : name) {
        const bool letter = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
        const bool digit = ch >= '0' && ch <= '9';
        if (!letter && !digit && ch != '_') return false;
    }
    return true;
}

// Order matters: the plain-name check runs before the name is used in a lookup. The fault is set
// on every path, but only when a pointer is given.
std::optional<std::string> CheckedSetTable(db::Connection& texty, const std::string& tbl, SetTableFault* fault) {
    auto fail = [&](SetTableFault f) -> std::optional<std::string> {
        if (fault) *fault = f;
        return std::nullopt;
    };
    if (!IsPlainTableName(tbl)) return fail(SetTableFault::NotPlain);
    const std::optional<std::string> stored = texty.storedTableName(tbl);
    if (!stored) return fail(SetTableFault::Missing);
    // Uses the file's stored spelling of the name, not the caller's, and quotes it as an
    // identifier.
    const db::QueryResult columns = texty.query("PRAGMA table_info(" + db::Connection::quoteIdentifier(*stored) + ")");
    const int nameColumn = columns.column("name");
    // Every name in kSetColumns must appear among the table's columns, case-folded. When
    // table_info has no "name" column, nameColumn is -1, nothing matches and the result is
    // NotASet.
    for (const char* wanted : kSetColumns) {
        bool found = false;
        for (const db::Row& row : columns.rows)
            if (nameColumn >= 0 && db::EqualsFolded(row[size_t(nameColumn)].toText(), wanted)) found = true;
        if (!found) return fail(SetTableFault::NotASet);
    }
    if (fault) *fault = SetTableFault::None;
    return stored;
}

std::optional<std::string> DrawSetTableName(db::Connection& texty) {
    for (int i = 0; i < kNameTries; ++i) {
        const uint32_t n = SetTableNameSource();
        // A replaced source may return 0 or values above 2^31 - 1; these are dropped without being
        // tested. For example, n = 12345 gives the name "12345".
        if (n == 0 || n > 0x7FFFFFFFu) continue;
        const std::string name = std::to_string(n);
        // Checks both the tables the file holds and the names "Sady" rows point to.
        if (!texty.hasTable(name) && !NamedBySet(texty, name)) return name;
    }
    return std::nullopt;
}

std::optional<std::string> CreateInterpretationSet(db::Connection& texty, const std::string& name,
                                                   const std::string& description, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<std::string> {
        if (error) *error = why;
        return std::nullopt;
    };
    // The name is drawn before the transaction opens, so a failed draw touches nothing.
    const std::optional<std::string> table = DrawSetTableName(texty);
    if (!table) return fail("no free table name was found");
    db::Transaction tx(texty);
    if (!tx.ok()) return fail(DescribeDbFailure(texty));
    // Texts as TEXT: a text such as "007" stays a text.
    const std::string create = "CREATE TABLE " + db::Connection::quoteIdentifier(*table) +
                               " (Typ integer, Planeta1 integer, Znameni1 integer, Dum1 integer, Aspekt integer,"
                               " Planeta2 integer, Znameni2 integer, Dum2 integer, Titul char(255), Vyklad text)";
    // Any failure returns before commit, leaving tx uncommitted.
    if (!texty.exec(create)) return fail(DescribeDbFailure(texty));
    // Values are bound as parameters, so the name and description are never spliced into the SQL.
    // The name is first reduced by SingleLineName.
    if (!texty.exec("INSERT INTO Sady (Nazev, Popis, Tbl) VALUES (?1, ?2, ?3)",
                    {db::Value(SingleLineName(name)), db::Value(description), db::Value(*table)}))
        return fail(DescribeDbFailure(texty));
    if (!tx.commit()) return fail(DescribeDbFailure(texty));
    return table;
}

bool RenameInterpretationSet(db::Dataset& sady, const std::string& name, const std::string& description,
                             std::string* error) {
    if (!sady.isOpen() || sady.currentIndex() < 0) {
        if (error) *error = "no set is chosen";
        return false;
    }
    // Edit is entered only from Browse; in any other state the row already pending takes the new
    // values.
    if (sady.state() == db::DatasetState::Browse) sady.edit();
    sady.setValue("Nazev", db::Value(SingleLineName(name)));
    sady.setValue("Popis", db::Value(description));
    try {
        if (!sady.post()) {
            if (error) *error = DescribeDbFailure(sady);
            return false;
        }
    } catch (const SilentAbort&) {
        // The write was refused and the user told why; the change stays pending.
        if (error) error->clear();
        return false;
    }
    // Written at once (the table's own write after the post has done it already
    // in the program); a refusal was told to the user.
    if (!WriteChangesThrough(sady)) {
        if (error) error->clear();
        return false;
    }
    return true;
}

// The fault is cleared first, so the early return for "no current row" leaves None.
std::optional<SetDeletion> PlanSetDeletion(db::Connection& texty, const db::Dataset& sady, SetTableFault* fault) {
    if (fault) *fault = SetTableFault::None;
    if (!sady.isOpen() || sady.currentIndex() < 0) return std::nullopt;
    SetDeletion plan;
    plan.rowid = sady.rowid();
    const std::string tbl = sady.asText("Tbl");
    SetTableFault f = SetTableFault::None;
    const std::optional<std::string> table = CheckedSetTable(texty, tbl, &f);
    if (fault) *fault = f;
    // Only NotPlain refuses the plan. Missing or NotASet still give a plan in which the row goes
    // and no table is dropped.
    if (f == SetTableFault::NotPlain) return std::nullopt;
    // A table another set also names stays for that set.
    bool shared = false;
    // Scans all records the dataset holds, not just the visible ones, comparing Tbl case-folded.
    // Two rows both naming "123" keep table "123".
    for (int i = 0; i < sady.totalCount(); ++i) {
        const db::Record r = sady.anyRecordAt(i);
        if (r.rowid() != plan.rowid && db::EqualsFolded(r.asText("Tbl"), tbl)) shared = true;
    }
    // plan.table stays "" when the check failed or the table is shared.
    if (table && !shared) plan.table = *table;
    return plan;
}

bool DeleteInterpretationSetRows(db::Connection& texty, const SetDeletion& plan, std::string* error) {
    auto fail = [&] {
        if (error) *error = DescribeDbFailure(texty);
        return false;
    };
    db::Transaction tx(texty);
    if (!tx.ok()) return fail();
    if (!plan.table.empty()) {
        const std::string quoted = db::Connection::quoteIdentifier(plan.table);
        // The || short-circuits, so DROP does not run when DELETE fails. Both happen inside the
        // transaction.
        if (!texty.exec("DELETE FROM " + quoted) || !texty.exec("DROP TABLE " + quoted)) return fail();
    }
    // The "Sady" row is removed by the planned rowid, even when no table went.
    if (!texty.exec("DELETE FROM Sady WHERE rowid = ?1", {db::Value(plan.rowid)})) return fail();
    if (!tx.commit()) return fail();
    return true;
}

// ---------------------------------------------------------------- the texts

bool TextsPending(const db::Dataset& astro) {
    // A non-Browse state means a row is being edited or inserted; UpdatesPending covers writes the
    // file refused earlier.
    return astro.isOpen() && (astro.state() != db::DatasetState::Browse || astro.UpdatesPending());
}

void StartNewText(db::Dataset& astro, const EditorCombination& key, const std::string& title) {
    // All eight key columns are set from the key, including zeros, so an unchosen member is stored
    // as 0 rather than left empty.
    astro.insert();
    const std::pair<const char*, int> columns[] = {{"Typ", key.Typ},           {"Planeta1", key.Planeta1},
                                                   {"Znameni1", key.Znameni1}, {"Dum1", key.Dum1},
                                                   {"Aspekt", key.Aspekt},     {"Planeta2", key.Planeta2},
                                                   {"Znameni2", key.Znameni2}, {"Dum2", key.Dum2}};
    for (const auto& [column, value] : columns) astro.setValue(column, db::Value(value));
    astro.setValue("Titul", db::Value(title));
    astro.setValue("Vyklad", db::Value(std::string()));
}

bool WriteTexts(db::Dataset& astro, std::string* error) {
    // Cleared first, so the false returns for a closed dataset or a SilentAbort leave an empty
    // error.
    if (error) error->clear();
    if (!astro.isOpen()) return false;
    try {
        // Posts only when a row is being edited or inserted. WriteChangesThrough below still runs
        // in Browse, which flushes changes refused before.
        if (astro.state() != db::DatasetState::Browse && !astro.post()) {
            if (error) *error = DescribeDbFailure(astro);
            return false;
        }
    } catch (const SilentAbort&) {
        // The table's own write was refused and told; the change stays pending.
        return false;
    }
    // Also what the file refused before; a refusal is told there.
    return WriteChangesThrough(astro);
}

bool RemoveText(db::Dataset& astro, std::string* error) {
    if (error) error->clear();
    if (!astro.isOpen()) return false;
    try {
        if (!astro.remove()) {
            // An empty errorMessage (for example, no row to delete) gives an empty error;
            // otherwise the database reason is described.
            if (error) *error = astro.errorMessage().empty() ? std::string() : DescribeDbFailure(astro);
            return false;
        }
    } catch (const SilentAbort&) {
        return false;
    }
    return WriteChangesThrough(astro);
}

void CancelTexts(db::Dataset& astro) {
    if (!astro.isOpen()) return;
    // The row being edited is dropped first, then the cached updates, so both kinds of pending
    // change go.
    if (astro.state() != db::DatasetState::Browse) astro.cancel();
    if (astro.UpdatesPending()) astro.CancelUpdates();
}
