/*
 * Opens the seed's personal.dbm read-only through sqlite and maps each Kod of the Stat table to
 * the set of row IDs carrying it. The map is computed on the first call only, and the same
 * instance is handed out after that.
 */
#include "people/support/shipped_states.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

namespace peopletest {

namespace {

std::map<std::string, std::set<int>> ReadCodes() {
    std::map<std::string, std::set<int>> codes;
    const std::string file = (std::filesystem::path(ORBELUN_SEED_DIR) / "personal.dbm").string();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << file;
        // sqlite3_open_v2 can leave a handle even when it fails, so it is closed here too.
        sqlite3_close(db);
        return codes;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT ID, Kod FROM Stat", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW) {
            const auto* k = sqlite3_column_text(st, 1);
            // A NULL code is grouped under the empty string.
            codes[k ? reinterpret_cast<const char*>(k) : ""].insert(sqlite3_column_int(st, 0));
        }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return codes;
}

}  // namespace

const std::map<std::string, std::set<int>>& ShippedStateCodes() {
    static const auto codes = ReadCodes();
    return codes;
}

}  // namespace peopletest
