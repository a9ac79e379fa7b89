// Reading table "Orbis" for the orb table.
#include <limits>
#include <string>

#include "core/astrocalcul/aspect_kinds.h"
#include "db/Connection.h"

bool LoadOrbTable(db::Connection* conn) {
    // A missing or closed connection returns false and leaves the orb table untouched.
    if (!conn || !conn->isOpen()) return false;
    const auto name = conn->storedTableName("Orbis");
    if (!name) return false;
    // No key column: the rows count in the order they were stored.
    const db::QueryResult res =
        conn->query("SELECT * FROM " + db::Connection::quoteIdentifier(*name) + " ORDER BY rowid");
    if (!res.ok) return false;
    // Columns o1 to oN are located by name once; any missing column aborts before the table
    // changes.
    int index[kOrbColumns];
    for (int c = 0; c < kOrbColumns; ++c) {
        index[c] = res.column("o" + std::to_string(c + 1));
        if (index[c] < 0) return false;
    }
    std::vector<OrbRow> rows;
    rows.reserve(res.rows.size());
    for (const db::Row& row : res.rows) {
        OrbRow r{};
        for (int c = 0; c < kOrbColumns; ++c) {
            const int64_t v = row[index[c]].toInt();
            // Out-of-range values are pinned to -1 or 256, and LoadOrbTable then clamps them to 0
            // or 255, so 300 becomes 255.
            r[c] = v < 0 ? -1 : (v > 255 ? 256 : static_cast<int>(v));
        }
        rows.push_back(r);
    }
    // An empty table still loads: every orb becomes 0.
    LoadOrbTable(rows);
    return true;
}
