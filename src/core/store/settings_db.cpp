// Binds the settings mirror to table "Sets" of personal.dbm.
#include "core/FileFailure.h"
#include "core/Settings.h"
#include "core/store/settings_backend.h"
#include "db/Connection.h"

// Reads every row of table Sets in rowid order and passes them to SetSettingsBackend with a writer
// bound to this connection, so the mirror starts from the file and each later change is written
// through. A closed connection or a failed query returns false with a message and leaves the
// mirror as it was.
bool OpenSettingsStore(db::Connection* conn, std::string* error, bool keepPending) {
    if (!conn || !conn->isOpen()) {
        if (error) *error = "settings: no open database";
        return false;
    }
    db::QueryResult r = conn->query("SELECT Klic, Value FROM Sets ORDER BY rowid");
    if (!r.ok) {
        if (error) *error = "settings: " + conn->errorMessage();
        return false;
    }
    std::vector<std::pair<std::string, std::string>> rows;
    rows.reserve(r.rows.size());
    for (const auto& row : r.rows) rows.emplace_back(row[0].toText(), row[1].toText());
    SetSettingsBackend(
        [conn](SettingsOp op, const std::string& key, const std::string& value, std::string* err) {
            bool ok;
            if (op == SettingsOp::Delete) {
                // COLLATE NOCASE matches the key regardless of letter case, as the mirror's folded
                // keys do.
                ok = conn->exec("DELETE FROM Sets WHERE Klic = ?1 COLLATE NOCASE", {key});
            } else {
                ok = conn->exec("UPDATE Sets SET Value = ?2 WHERE Klic = ?1 COLLATE NOCASE", {key, value});
                // An update that touched no row means the file lacks the key, so it is inserted; a
                // failed update is not followed by an insert.
                if (ok && conn->changes() == 0)
                    ok = conn->exec("INSERT INTO Sets (Klic, Value) VALUES (?1, ?2)", {key, value});
            }
            if (!ok && err) *err = DescribeFileFailureBriefly({conn->path(), 0, conn->errorCode(), conn->errorMessage()});
            return ok;
        },
        rows, keepPending);
    return true;
}
