// The colour schemes file.
#include "settings/color/schemes.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "core/FileFailure.h"
#include "db/Integrity.h"
#include "db/Text.h"

namespace fs = std::filesystem;

namespace color {

namespace {

// Run in this order inside one transaction by open(), and only for a new file without the two
// tables.
const char* const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS Seznam (ID INTEGER PRIMARY KEY, NazevCZ TEXT, NazevSK TEXT, NazevEN TEXT)",
    "CREATE TABLE IF NOT EXISTS Color (ID INTEGER, Klic TEXT, Barva TEXT)",
    "CREATE INDEX IF NOT EXISTS ColorID ON Color (ID)",
};

// Stores the reason only when the caller gave a place for it; always returns false, so a caller
// can end with return Fail(...).
bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

}  // namespace

// Lower-cases first, so letter case never matters. For example, "ColorC2_15" becomes "colorc2_15":
// prefix "colorc" gives p = 6, k[6] is the group '2', k[7] is '_', and "15" is two digits, so the
// key is accepted.
bool IsColorKey(const std::string& key) {
    std::string k;
    for (char c : key) k.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    size_t p = 0;
    // "colorpoz" must be tried before "colorp". With the shorter prefix first, "colorpoz1_2" would
    // match "colorp" and fail on k[6] = 'o'.
    for (const char* prefix : {"colorpoz", "colorc", "colorp"})
        if (k.rfind(prefix, 0) == 0) {
            p = std::char_traits<char>::length(prefix);
            break;
        }
    // p == 0 rejects keys with none of the prefixes. p + 3 > size rejects keys with no digit after
    // the '_', such as "colorc1_".
    if (p == 0 || p + 3 > k.size()) return false;
    if (k[p] < '0' || k[p] > '2' || k[p + 1] != '_') return false;
    // At most four item digits: "colorp0_1234" passes, while "colorp0_12345" fails.
    if (k.size() - (p + 2) > 4) return false;  // item numbers are small
    for (size_t i = p + 2; i < k.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(k[i]))) return false;
    return true;
}

// Closing here writes any posted name edits of the dataset before the connection ends.
SchemeFile::~SchemeFile() { close(); }

bool SchemeFile::open(const std::string& path, const std::string& seedPath, std::string* error) {
    // Any earlier file is closed first, so one object can be reopened on another path.
    close();
    std::error_code ec;
    // Taken before the seed copy, so a file that came from the seeds still counts as new below and
    // may get its tables made.
    const bool existed = fs::exists(path, ec);
    if (!existed && !seedPath.empty() && fs::exists(seedPath, ec)) {
        // The shipped schemes; when the copy fails, an empty file is made instead.
        (void)db::Backup(seedPath, path);
    }
    // Checked again after the copy: the connection is asked to create the file only when neither
    // the user's file nor a seed copy is there.
    const bool create = !fs::exists(path, ec);
    if (!conn_.open(path, db::OpenMode::ReadWrite, create))
        return Fail(error, DescribeFileFailure({path, 0, conn_.errorCode(), conn_.errorMessage()}));
    // A file that is no database fails on its first read; its contents stay as they are.
    const db::QueryResult tables = conn_.query("SELECT name FROM sqlite_master WHERE type = 'table'");
    if (!tables.ok) {
        const std::string why = DescribeDbFailure(conn_);
        conn_.close();
        return Fail(error, why);
    }
    if (!conn_.hasTable("Seznam") || !conn_.hasTable("Color")) {
        // A file of the user's without its tables (also an empty one) is left as it is:
        // the start-up makes it again from the shipped schemes. Only a new file gets them empty.
        if (existed) {
            conn_.close();
            return Fail(error, FileCauseText(FileCause::Damaged, "") + " (the tables \"Seznam\" and \"Color\" are missing).");
        }
        db::Transaction t(conn_);
        bool ok = t.ok();
        for (const char* sql : kSchema) ok = ok && conn_.exec(sql);
        if (!ok || !t.commit()) {
            const std::string why = DescribeDbFailure(conn_);
            conn_.close();
            return Fail(error, why);
        }
    }
    // The column checks that follow refuse a Seznam table of another layout instead of showing it.
    schemes_ = std::make_unique<db::Dataset>(conn_, "Seznam", true);
    std::string why;
    if (!schemes_->open())
        why = DescribeDbFailure(*schemes_);
    else
        for (const char* f : {"ID", "NazevCZ", "NazevSK", "NazevEN"})
            if (!schemes_->hasField(f))
                why = FileCauseText(FileCause::Damaged, "") + " (table \"Seznam\" has no column \"" + f + "\").";
    if (why.empty()) {
        // LIMIT 0 reads no rows. The query only fails when the table or one of its three columns
        // is missing.
        const db::QueryResult cols = conn_.query("SELECT ID, Klic, Barva FROM Color LIMIT 0");
        if (!cols.ok) why = DescribeDbFailure(conn_);
    }
    if (!why.empty()) {
        // On any failure the dataset is dropped before the connection it reads through.
        schemes_.reset();
        conn_.close();
        return Fail(error, why);
    }
    // Rows are sorted by the current name column and the first becomes current.
    schemes_->setOrder({nameField_});
    schemes_->first();
    return true;
}

void SchemeFile::close() {
    if (schemes_) {
        // A half-done edit is cancelled rather than posted, and only names already posted are
        // written.
        if (schemes_->state() != db::DatasetState::Browse) schemes_->cancel();
        if (schemes_->UpdatesPending()) {
            const db::ApplyResult r = schemes_->ApplyUpdates();
            schemes_->CommitUpdates();
            (void)r;
        }
        schemes_.reset();
    }
    conn_.close();
}

void SchemeFile::setNameField(const std::string& field) {
    nameField_ = field;
    // When the file is open, the order follows the new column at once.
    if (schemes_) schemes_->setOrder({nameField_});
}

// Walks every record and compares case-folded. The first match met wins, so of two names differing
// only in case, only one is ever found.
std::optional<int64_t> SchemeFile::findByName(const std::string& name) {
    if (!schemes_) return std::nullopt;
    for (int i = 0; i < schemes_->totalCount(); ++i) {
        const db::Record r = schemes_->anyRecordAt(i);
        if (db::EqualsFolded(r.asText(nameField_), name)) return r.asInt("ID");
    }
    return std::nullopt;
}

bool SchemeFile::reload(std::string* error) {
    // An open edit is cancelled and posted renames are written before Refresh, so the refreshed
    // rows include them.
    if (schemes_->state() != db::DatasetState::Browse) schemes_->cancel();
    if (schemes_->UpdatesPending() && !applySchemeUpdates(error)) return false;
    if (!schemes_->Refresh()) return Fail(error, DescribeDbFailure(*schemes_));
    return true;
}

std::optional<int64_t> SchemeFile::save(const std::string& name, const ColorRows& rows, std::string* error) {
    if (!schemes_) {
        Fail(error, "the schemes file is not open");
        return std::nullopt;
    }
    // A rename still pending goes first, so that the reload below keeps it.
    if (schemes_->UpdatesPending() && !applySchemeUpdates(error)) return std::nullopt;
    // A name already present (ignoring case) reuses its ID, so saving under it replaces that
    // scheme's rows instead of adding a second scheme.
    std::optional<int64_t> id = findByName(name);
    db::Transaction t(conn_);
    bool ok = t.ok();
    if (ok && !id) {
        // ?1 is bound once and used three times: the new scheme gets the same text in all three
        // name columns.
        ok = conn_.exec("INSERT INTO Seznam (NazevCZ, NazevSK, NazevEN) VALUES (?1, ?1, ?1)", {db::Value(name)});
        if (ok) id = conn_.lastInsertRowid();
    }
    // Deleting before inserting leaves exactly the given rows, inserted in the order of `rows`,
    // which rowsOf reads back by rowid.
    ok = ok && conn_.exec("DELETE FROM Color WHERE ID = ?1", {db::Value(*id)});
    for (const auto& [key, value] : rows) {
        // After the first failed statement no more rows are tried, and the transaction is not
        // committed.
        if (!ok) break;
        ok = conn_.exec("INSERT INTO Color (ID, Klic, Barva) VALUES (?1, ?2, ?3)",
                        {db::Value(*id), db::Value(key), db::Value(value)});
    }
    if (!ok || !t.commit()) {
        Fail(error, DescribeDbFailure(conn_));
        return std::nullopt;
    }
    if (!reload(error)) return std::nullopt;
    // The saved scheme becomes the current record of the dataset.
    schemes_->locate("ID", db::Value(*id));
    return id;
}

ColorRows SchemeFile::rowsOf(int64_t id, std::string* error) {
    ColorRows out;
    // ORDER BY rowid returns the rows in insertion order.
    const db::QueryResult q = conn_.query("SELECT Klic, Barva FROM Color WHERE ID = ?1 ORDER BY rowid", {db::Value(id)});
    // Only this path sets the reason. An empty result alone does not mean failure, because a
    // scheme may have no rows.
    if (!q.ok) {
        Fail(error, DescribeDbFailure(conn_));
        return out;
    }
    for (const db::Row& r : q.rows) out.emplace_back(r[0].toText(), r[1].toText());
    return out;
}

bool SchemeFile::remove(int64_t id, std::string* error) {
    if (!schemes_) return Fail(error, "the schemes file is not open");
    if (schemes_->UpdatesPending() && !applySchemeUpdates(error)) return false;
    db::Transaction t(conn_);
    // The && chain stops at the first failing statement; the Color rows go before the scheme's
    // Seznam row.
    bool ok = t.ok() && conn_.exec("DELETE FROM Color WHERE ID = ?1", {db::Value(id)}) &&
              conn_.exec("DELETE FROM Seznam WHERE ID = ?1", {db::Value(id)});
    if (!ok || !t.commit()) return Fail(error, DescribeDbFailure(conn_));
    return reload(error);
}

bool SchemeFile::applySchemeUpdates(std::string* error) {
    // Having nothing to write counts as success, so callers may call this unconditionally.
    if (!schemes_ || !schemes_->UpdatesPending()) return true;
    const db::ApplyResult r = schemes_->ApplyUpdates();
    schemes_->CommitUpdates();
    if (r.ok) return true;
    return Fail(error, DescribeDbFailure(conn_.path(), r));
}

}  // namespace color
