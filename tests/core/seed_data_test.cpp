// The generated seed databases and the generator's handling of its inputs.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/DateCodec.h"
#include "core/Settings.h"
#include "seedgen/Generator.h"

namespace fs = std::filesystem;

namespace {

// A read-only connection to a database file, closed with the object.
class Db {
public:
    // A handle may be returned even when opening fails, so it is closed and set to null. After
    // that ok() reports the failure, and the destructor's close of a null handle does nothing.
    explicit Db(const fs::path& file) {
        if (sqlite3_open_v2(file.string().c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db_);
            db_ = nullptr;
        }
    }
    ~Db() { sqlite3_close(db_); }
    bool ok() const { return db_ != nullptr; }

    // Every row of a query, each value as text ("<null>" for NULL).
    std::vector<std::vector<std::string>> rows(const std::string& sql) const {
        std::vector<std::vector<std::string>> out;
        sqlite3_stmt* st = nullptr;
        // A query that fails to prepare is recorded as a test failure and yields no rows, so
        // callers see an empty result rather than a crash.
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
            return out;
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const auto* t = sqlite3_column_text(st, c);
                // NULL becomes "<null>" so that it can be told apart from an empty string in
                // comparisons.
                row.push_back(sqlite3_column_type(st, c) == SQLITE_NULL
                                  ? "<null>"
                                  : std::string(reinterpret_cast<const char*>(t)));
            }
            out.push_back(std::move(row));
        }
        sqlite3_finalize(st);
        return out;
    }
    std::string value(const std::string& sql) const {
        const auto r = rows(sql);
        // The first column of the first row, or an empty string when the query returns nothing.
        return r.empty() || r[0].empty() ? std::string() : r[0][0];
    }
    std::vector<std::string> columns(const std::string& table) const {
        std::vector<std::string> out;
        for (const auto& r : rows("PRAGMA table_info(\"" + table + "\")")) out.push_back(r[1]);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

// ORBELUN_SEED_DIR comes from the build and names the folder of the generated databases.
fs::path SeedFile(const std::string& name) { return fs::path(ORBELUN_SEED_DIR) / (name + ".dbm"); }

}  // namespace

// ---------------------------------------------------------------------------
// The generated databases

TEST(SeedDatabases, EveryDatabaseHasItsTablesAndColumns) {
    struct Case {
        const char* db;
        const char* table;
        std::vector<std::string> columns;
    };
    // The three text-set tables share one layout: eight key columns, then title and text.
    const std::vector<std::string> setColumns{"Typ", "Planeta1", "Znameni1", "Dum1", "Aspekt",
                                              "Planeta2", "Znameni2", "Dum2", "Titul", "Vyklad"};
    std::vector<std::string> orbis;
    for (int c = 1; c <= 18; ++c) orbis.push_back("o" + std::to_string(c));
    std::vector<std::string> luna{"Tema", "TextCZ", "TextSK", "TextEN", "Sestup"};
    for (int k = 1; k <= 8; ++k) luna.push_back("Faze" + std::to_string(k));
    for (int k = 1; k <= 12; ++k) luna.push_back("M" + std::to_string(k));
    for (int k = 1; k <= 12; ++k) luna.push_back("Z" + std::to_string(k));

    const std::vector<Case> cases{
        {"personal", "Osoby", {"ID", "Jmeno", "Sex", "Datum", "Misto", "Zona", "Necas", "Ulice", "Mesto",
                               "PSC", "Kraj", "Stat", "Mail", "Web", "Tel", "Adresa", "Pozn"}},
        {"personal", "Event", {"ID", "Osoba", "Nazev", "Datum", "Misto", "Zona", "Pozn"}},
        {"personal", "Mista", {"ID", "NazevCZ", "NazevSK", "NazevEN", "Sirka", "Delka", "Stat"}},
        {"personal", "Stat", {"ID", "StatCZ", "StatSK", "StatEN", "Zona", "Skupina", "Kod", "Lock"}},
        {"personal", "LC", {"Stat", "Rok", "Typ", "Standard", "Start1", "Stop1", "Posun1", "Start2",
                            "Stop2", "Posun2"}},
        {"personal", "Sets", {"Klic", "Value"}},
        {"personal", "Orbis", orbis},
        {"personal", "PoznObjekt", {"ID", "Pozice", "Text"}},
        {"program", "Fraze", {"ID", "CZ", "SK", "EN"}},
        {"program", "Asteroid", {"ID", "Nazev", "JD", "Epoch", "m", "w", "n", "i", "e", "Den"}},
        {"program", "Suma", {"ID", "SumaCZ", "SumaSK", "SumaEN"}},
        {"texty", "Sady", {"Nazev", "Popis", "Tbl"}},
        {"texty", "AstroCZ", setColumns},
        {"texty", "AstroSK", setColumns},
        {"texty", "AstroEN", setColumns},
        {"texty", "Symbol", {"Typ", "Uhel", "NoteCZ", "NoteSK", "NoteEN"}},
        {"texty", "Numera", {"Typ", "Cislo", "Krat", "TitulCZ", "TitulSK", "TitulEN", "TextCZ",
                             "TextSK", "TextEn"}},
        {"lunar", "Luna", luna},
        {"kelt", "Kelt", {"ID", "StromCZ", "StromSK", "StromEN", "TextCZ", "TextSK", "TextEN"}},
        {"color", "Seznam", {"ID", "NazevCZ", "NazevSK", "NazevEN"}},
        {"color", "Color", {"ID", "Klic", "Barva"}},
    };
    for (const Case& c : cases) {
        Db db(SeedFile(c.db));
        ASSERT_TRUE(db.ok()) << c.db;
        // integrity_check returns the single row "ok" when the file is sound, otherwise a list of
        // problems.
        EXPECT_EQ(db.value("PRAGMA integrity_check"), "ok") << c.db;
        EXPECT_EQ(db.columns(c.table), c.columns) << c.db << "." << c.table;
    }
}

TEST(SeedDatabases, KeysAndDateColumnsHaveTheirStorageForms) {
    struct Case {
        const char* db;
        const char* table;
        const char* column;
        const char* type;
        bool primaryKey;
    };
    const std::vector<Case> cases{
        {"personal", "Osoby", "ID", "INTEGER", true},  {"personal", "Mista", "ID", "INTEGER", true},
        {"personal", "Stat", "ID", "INTEGER", true},   {"color", "Seznam", "ID", "INTEGER", true},
        {"personal", "Osoby", "Datum", "REAL", false}, {"personal", "Event", "Datum", "REAL", false},
        {"personal", "LC", "Start1", "REAL", false},   {"personal", "LC", "Stop2", "REAL", false},
        {"personal", "PoznObjekt", "Text", "TEXT", false},
        {"texty", "AstroCZ", "Vyklad", "TEXT", false},
    };
    for (const Case& c : cases) {
        Db db(SeedFile(c.db));
        ASSERT_TRUE(db.ok());
        bool found = false;
        // table_info gives the declared type in column 2. Column 5 is 0 for a column outside the
        // primary key and its position within the key otherwise.
        for (const auto& r : db.rows(std::string("PRAGMA table_info(\"") + c.table + "\")")) {
            if (r[1] != c.column) continue;
            found = true;
            EXPECT_EQ(r[2], c.type) << c.table << "." << c.column;
            EXPECT_EQ(r[5] != "0", c.primaryKey) << c.table << "." << c.column;
        }
        EXPECT_TRUE(found) << c.table << "." << c.column;
    }
    // Every table keeps its rowid: rows are identified by it.
    for (const std::string name : seedgen::DatabaseNames()) {
        Db db(SeedFile(name));
        for (const auto& r : db.rows("SELECT sql FROM sqlite_master WHERE type = 'table'"))
            EXPECT_EQ(r[0].find("WITHOUT ROWID"), std::string::npos) << name << ": " << r[0];
    }
}

TEST(SeedDatabases, OrbisHas108RowsOfOrbsWithin0To12AndSymmetricGroups) {
    Db db(SeedFile("personal"));
    ASSERT_TRUE(db.ok());
    std::string select = "SELECT ";
    // The columns o1 to o18 are selected in order, so rows[r][c] is column o(c + 1).
    for (int c = 1; c <= 18; ++c) select += (c > 1 ? ", o" : "o") + std::to_string(c);
    const auto rows = db.rows(select + " FROM Orbis ORDER BY rowid");
    // 108 rows form six groups of an 18 × 18 matrix.
    ASSERT_EQ(rows.size(), 108u);
    // Only o1 is checked to be stored as an integer; stoi below would also read integer-looking
    // text.
    EXPECT_EQ(db.value("SELECT count(*) FROM Orbis WHERE " + std::string("typeof(o1) <> 'integer'")), "0");
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < 18; ++c) {
            const int v = std::stoi(rows[r][c]);
            EXPECT_GE(v, 0) << "row " << r + 1 << " o" << c + 1;
            EXPECT_LE(v, 12) << "row " << r + 1 << " o" << c + 1;
            // Row 18 * group + class a, column class b: each group's matrix is mirrored.
            const size_t group = r / 18, a = r % 18;
            // Row 18 × g + a, column b must equal row 18 × g + b, column a. For example,
            // rows[1][0] must equal rows[0][1].
            EXPECT_EQ(rows[r][c], rows[group * 18 + c][a]) << "group " << group;
        }
    // The luminaries get the widest conjunction; minor aspects stay small.
    EXPECT_GE(std::stoi(rows[0][1]), 8);   // Sun conjunction Moon
    EXPECT_GE(std::stoi(rows[72][1]), 8);  // Sun opposition Moon
    // Rows 90 to 107 are the last group; all its orbs are at most 2.
    for (size_t r = 90; r < 108; ++r)
        for (size_t c = 0; c < 18; ++c) EXPECT_LE(std::stoi(rows[r][c]), 2);
    EXPECT_LE(std::stoi(rows[17][0]), 2);  // a fixed star conjunct the Sun
}

TEST(SeedDatabases, SetsHoldTheDefaultsOfTheKeyTable) {
    Db db(SeedFile("personal"));
    ASSERT_TRUE(db.ok());
    std::map<std::string, keys::Entry> table;
    // Keys are compared in lower case, so a shipped key differing only in case still finds its
    // table entry. The exact spelling is checked separately below.
    for (const keys::Entry& e : keys::All()) table.emplace(seedgen::Lower(e.name), e);
    // A fresh installation writes two of the three degree-symbol systems off,
    // though a missing key means on.
    const std::map<std::string, std::string> shippedOtherwise{{"vyklad6", "0"}, {"vyklad7", "0"}};
    std::set<std::string> seen;
    for (const auto& r : db.rows("SELECT Klic, Value FROM Sets")) {
        const std::string key = seedgen::Lower(r[0]);
        // A key appearing twice in any letter case fails here.
        EXPECT_TRUE(seen.insert(key).second) << "key twice: " << r[0];
        // rfind at position 0 tests for the prefix "Color" only, and case-sensitively.
        EXPECT_EQ(r[0].rfind("Color", 0), std::string::npos) << "colour keys are the painters' defaults";
        const auto it = table.find(key);
        if (it == table.end()) {
            ADD_FAILURE() << "a key the program does not know: " << r[0];
            continue;
        }
        EXPECT_EQ(r[0], it->second.name) << "spelt as the program writes it";
        const auto other = shippedOtherwise.find(key);
        // Each value must equal the key table's default, except the two keys listed above, which
        // are shipped as "0".
        EXPECT_EQ(r[1], other == shippedOtherwise.end() ? it->second.def : other->second) << r[0];
    }
    for (const auto& [key, value] : shippedOtherwise) EXPECT_TRUE(seen.count(key)) << key;
    // The keys a fresh installation is documented to hold.
    for (const char* key : {"jazyk", "domov", "sada", "preferdum", "preferdumkruh", "jarnibod", "orbis_partner",
                            "orbis_tranzit", "deklorbis", "vzhled", "zoomobjektu", "mysaspektonly", "objekt30"})
        EXPECT_TRUE(seen.count(key)) << key;
    for (int n = 1; n <= 12; ++n) EXPECT_TRUE(seen.count("vladce" + std::to_string(n))) << n;
    for (int n = 1; n <= 20; ++n) EXPECT_TRUE(seen.count("objekt" + std::to_string(n))) << n;
    // Older keys must not be shipped: their presence triggers the migration at start.
    EXPECT_EQ(seen.count("barvahoroskopu"), 0u);
    EXPECT_EQ(seen.count("barvaplanet"), 0u);
}

TEST(SeedDatabases, KeltHasTheTwentyOneTrees) {
    Db db(SeedFile("kelt"));
    ASSERT_TRUE(db.ok());
    const auto rows = db.rows("SELECT ID, StromCZ, StromSK, StromEN, TextCZ, TextSK, TextEN FROM Kelt ORDER BY ID");
    ASSERT_EQ(rows.size(), 21u);
    for (size_t k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(rows[k][0], std::to_string(k + 1));
        // All six names and texts must be present, neither NULL ("<null>") nor empty.
        for (size_t c = 1; c < 7; ++c) EXPECT_FALSE(rows[k][c].empty() || rows[k][c] == "<null>") << k + 1;
    }
    // The single-day signs and a few ranges of the tree calendar.
    const std::map<int, std::string> trees{{1, "Oak"}, {2, "Olive"}, {12, "Birch"}, {13, "Beech"},
                                           {14, "Apple"}, {19, "Pine"}, {20, "Willow"}, {3, "Hazel"}};
    // Column 3 is StromEN, and row id - 1 holds that ID because IDs run 1 to 21 without gaps.
    // These IDs match the sign numbers that CelticTreeSign returns.
    for (const auto& [id, name] : trees) EXPECT_EQ(rows[id - 1][3], name) << id;
    EXPECT_EQ(rows[0][1], "Dub");
}

TEST(SeedDatabases, SadyNamesTheThreeShippedSets) {
    Db db(SeedFile("texty"));
    ASSERT_TRUE(db.ok());
    // Sorting by Tbl makes the order fixed: the CZ, EN and SK sets.
    const auto rows = db.rows("SELECT Tbl FROM Sady ORDER BY Tbl");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0], "AstroCZ");
    EXPECT_EQ(rows[1][0], "AstroEN");
    EXPECT_EQ(rows[2][0], "AstroSK");
    for (const auto& r : rows)
        EXPECT_EQ(db.value("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = '" + r[0] + "'"),
                  "1");
    EXPECT_EQ(db.value("SELECT count(*) FROM Sady WHERE Nazev IS NULL OR Nazev = ''"), "0");
}

TEST(SeedDatabases, ColorShipsTwoNamedSchemesOfColourKeys) {
    Db db(SeedFile("color"));
    ASSERT_TRUE(db.ok());
    EXPECT_EQ(db.value("SELECT count(*) FROM Seznam"), "2");
    // coalesce turns NULL into an empty string, so a missing name and an empty name are both
    // counted.
    EXPECT_EQ(db.value("SELECT count(*) FROM Seznam WHERE coalesce(NazevCZ, '') = '' OR coalesce(NazevSK, '') = '' "
                       "OR coalesce(NazevEN, '') = ''"),
              "0");
    EXPECT_EQ(db.value("SELECT count(*) FROM Color WHERE ID NOT IN (SELECT ID FROM Seznam)"), "0");
    // SQLite's LIKE ignores ASCII case, so this prefix check is looser than the case-sensitive one
    // in the Sets test.
    EXPECT_EQ(db.value("SELECT count(*) FROM Color WHERE Klic NOT LIKE 'Color%'"), "0");
}

// ---------------------------------------------------------------------------
// States, their yearly rules and places

namespace {

// The offset that the shipped "Stat" and "LC" give a state at a local
// moment, by the rule of the tables: the year's row (Typ 0 its Standard;
// Typ 1 and 2 the window holding the moment, both ends inclusive, window 2
// winning), else the state's Zona.
double ShippedOffset(const Db& db, const std::string& state, int y, int mo, int d, int h) {
    // The local moment is encoded the same way as the Start and Stop columns, so BETWEEN can
    // compare them directly.
    const double m = CombineStoredDateTime(EncodeDate(y, mo, d), EncodeTime(h, 0));
    std::ostringstream text;
    // Seventeen significant digits keep the full double in the SQL literal. A shorter form could
    // fall just outside a window's inclusive end.
    text.precision(17);
    text << m;
    const std::string at = text.str();
    // The LEFT JOIN leaves Typ NULL when the state has no row for that year, which falls back to
    // Zona. Window 2 is tested before window 1, so it wins where both hold. A moment outside both
    // windows also gets Zona.
    const std::string sql =
        "SELECT CASE WHEN l.Typ IS NULL THEN s.Zona WHEN l.Typ = 0 THEN l.Standard"
        " WHEN l.Typ = 2 AND " + at + " BETWEEN l.Start2 AND l.Stop2 THEN l.Posun2"
        " WHEN " + at + " BETWEEN l.Start1 AND l.Stop1 THEN l.Posun1 ELSE s.Zona END"
        " FROM Stat s LEFT JOIN LC l ON l.Stat = s.ID AND l.Rok = " + std::to_string(y) +
        " WHERE s.ID = " + state;
    const std::string v = db.value(sql);
    EXPECT_FALSE(v.empty()) << "state " << state;
    // A missing state records a failure and returns 0, which also fails the caller's comparison.
    return v.empty() ? 0.0 : std::stod(v);
}

// The state of the one place of that English name in the states of a code.
std::string StateOfPlace(const Db& db, const std::string& name, const std::string& code) {
    // The place is found by English name within the states of one country code, so a name shared
    // across countries still resolves.
    const auto rows = db.rows("SELECT m.Stat FROM Mista m JOIN Stat s ON s.ID = m.Stat WHERE m.NazevEN = '" +
                              name + "' AND s.Kod = '" + code + "'");
    EXPECT_EQ(rows.size(), 1u) << name << " (" << code << ")";
    // "-1" matches no state, so a later query by this ID returns nothing and its own check fails.
    return rows.empty() ? "-1" : rows[0][0];
}

}  // namespace

TEST(SeedDatabases, PlacesKeepTheClocksOfTheirOwnRegion) {
    Db db(SeedFile("personal"));
    ASSERT_TRUE(db.ok());
    struct Case {
        const char* place;
        const char* code;
        int y, mo, d, h;
        double expected;
    };
    const std::vector<Case> cases{
        // Regions without the summer time of their row's largest city.
        {"Brisbane", "AU", 2020, 1, 15, 12, 10.0},   {"Sydney", "AU", 2020, 1, 15, 12, 11.0},
        {"Darwin", "AU", 2020, 1, 15, 12, 9.5},      {"Adelaide", "AU", 2020, 1, 15, 12, 10.5},
        {"Hobart", "AU", 2005, 10, 15, 12, 11.0},    {"Melbourne", "AU", 2005, 10, 15, 12, 10.0},
        {"Phoenix", "US", 2020, 7, 15, 12, -7.0},    {"Tucson", "US", 2020, 7, 15, 12, -7.0},
        {"Denver", "US", 2020, 7, 15, 12, -6.0},     {"Phoenix", "US", 2020, 1, 15, 12, -7.0},
        {"Regina", "CA", 2020, 7, 15, 12, -6.0},     {"Saskatoon", "CA", 2020, 7, 15, 12, -6.0},
        {"Winnipeg", "CA", 2020, 7, 15, 12, -5.0},   {"Regina", "CA", 2020, 1, 15, 12, -6.0},
        // A region that differs in some years only.
        {"Indianapolis", "US", 2000, 7, 15, 12, -5.0}, {"Indianapolis", "US", 2010, 7, 15, 12, -4.0},
        {"New York", "US", 2000, 7, 15, 12, -4.0},   {"Funchal", "PT", 1994, 7, 15, 12, 1.0},
        {"Lisbon", "PT", 1994, 7, 15, 12, 2.0},      {"Ürümqi", "CN", 2020, 7, 15, 12, 6.0},
        {"Beijing", "CN", 2020, 7, 15, 12, 8.0},     {"Prague", "CZ", 2020, 7, 15, 12, 2.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ShippedOffset(db, StateOfPlace(db, c.place, c.code), c.y, c.mo, c.d, c.h), c.expected)
            << c.place << " " << c.y << "-" << c.mo << "-" << c.d;
}

TEST(SeedDatabases, SplitRegionsHaveRowsOfTheirOwnAfterTheFixedIds) {
    Db db(SeedFile("personal"));
    ASSERT_TRUE(db.ok());
    // The rows that the places window's region rules choose keep their IDs.
    const std::vector<std::pair<int, std::string>> fixed{
        {1, "RU"},   {10, "RU"},  {49, "RU"},  {7, "ES"},   {121, "ES"}, {13, "PT"},  {122, "PT"},
        {163, "US"}, {164, "US"}, {165, "US"}, {166, "US"}, {167, "US"}, {168, "US"}, {158, "CA"},
        {159, "CA"}, {160, "CA"}, {161, "CA"}, {206, "AU"}, {207, "AU"}, {208, "AU"}, {228, "AU"},
        {184, "MX"}, {185, "MX"}, {194, "BR"}, {195, "BR"}, {270, "PG"}, {2, "CZ"},   {3, "SK"},
    };
    int largestFixed = 0;
    // The largest fixed ID here is 270, and every split region row must come after it.
    for (const auto& [id, code] : fixed) {
        EXPECT_EQ(db.value("SELECT Kod FROM Stat WHERE ID = " + std::to_string(id)), code) << id;
        largestFixed = std::max(largestFixed, id);
    }
    struct Case {
        const char* place;
        const char* code;
        std::vector<std::string> names;  // CZ, SK, EN
    };
    const std::vector<Case> cases{
        {"Brisbane", "AU", {"Austrálie (Queensland)", "Austrália (Queensland)", "Australia (Queensland)"}},
        {"Darwin", "AU",
         {"Austrálie (Severní teritorium)", "Austrália (Severné teritórium)", "Australia (Northern Territory)"}},
        {"Phoenix", "US", {"Spojené státy (Arizona)", "Spojené štáty (Arizona)", "United States (Arizona)"}},
        {"Regina", "CA", {"Kanada (Saskatchewan)", "Kanada (Saskatchewan)", "Canada (Saskatchewan)"}},
    };
    for (const Case& c : cases) {
        const std::string state = StateOfPlace(db, c.place, c.code);
        // A split region row needs an ID above the fixed ones, so adding it does not shift the IDs
        // that the region rules refer to.
        EXPECT_GT(std::stoi(state), largestFixed) << c.place;
        const auto rows = db.rows("SELECT StatCZ, StatSK, StatEN, Kod, Lock FROM Stat WHERE ID = " + state);
        ASSERT_EQ(rows.size(), 1u) << c.place;
        // Only the first three values, the CZ, SK and EN names, are compared with the expected
        // names.
        EXPECT_EQ(std::vector<std::string>(rows[0].begin(), rows[0].begin() + 3), c.names) << c.place;
        EXPECT_EQ(rows[0][3], c.code) << c.place;
        EXPECT_EQ(rows[0][4], "1") << c.place;
        // Its yearly rules are its own: Queensland's rows stop where Sydney's go on.
        EXPECT_EQ(db.value("SELECT count(*) FROM LC WHERE Stat = " + state + " AND Rok BETWEEN 2010 AND 2030"),
                  "0")
            << c.place;
    }
    // The places of Tucson, Saskatoon share the rows of Phoenix and Regina.
    EXPECT_EQ(StateOfPlace(db, "Tucson", "US"), StateOfPlace(db, "Phoenix", "US"));
    EXPECT_EQ(StateOfPlace(db, "Saskatoon", "CA"), StateOfPlace(db, "Regina", "CA"));
}

TEST(SeedDatabases, EveryStateHasAPlace) {
    Db db(SeedFile("personal"));
    ASSERT_TRUE(db.ok());
    // Each state ID must appear as some place's Stat, so a place list filtered by state is never
    // empty.
    for (const auto& r : db.rows("SELECT ID, StatEN FROM Stat WHERE ID NOT IN (SELECT Stat FROM Mista)"))
        ADD_FAILURE() << "state " << r[0] << " (" << r[1] << ") has no place";
    // The converse check: no place refers to a state ID that does not exist.
    EXPECT_EQ(db.value("SELECT count(*) FROM Mista WHERE Stat NOT IN (SELECT ID FROM Stat)"), "0");
    // The island rows the city list has no town of: their principal place.
    struct Case {
        int state;
        const char* place;
        double lat, lon;
    };
    const std::vector<Case> cases{
        {228, "Lord Howe Island", -31.55, 159.08},       {231, "Waitangi", -43.95, -176.55},
        {234, "Hanga Roa", -27.15, -109.43},             {222, "Puerto Baquerizo Moreno", -0.9, -89.6},
        {209, "Weno", 7.42, 151.78},                     {241, "Rikitea", -23.13, -134.95},
        {260, "Fernando de Noronha", -3.85, -32.42},    {263, "Kanton", -2.78, -171.72},
        {264, "Kiritimati", 1.87, -157.33},              {240, "Marquesas Islands", -9.0, -139.5},
    };
    for (const Case& c : cases) {
        const auto rows = db.rows("SELECT Sirka, Delka FROM Mista WHERE NazevEN = '" + std::string(c.place) +
                                  "' AND Stat = " + std::to_string(c.state));
        ASSERT_EQ(rows.size(), 1u) << c.place;
        // Coordinates are compared to within 0.01 degree.
        EXPECT_NEAR(std::stod(rows[0][0]), c.lat, 0.01) << c.place;
        EXPECT_NEAR(std::stod(rows[0][1]), c.lon, 0.01) << c.place;
    }
    for (const char* code : {"BV", "HM"})
        EXPECT_EQ(db.value("SELECT count(*) FROM Mista m JOIN Stat s ON s.ID = m.Stat WHERE s.Kod = '" +
                           std::string(code) + "'"),
                  "1")
            << code;
}

TEST(SeedDatabases, StateAndPlaceNamesHaveEachLanguagesOwnForm) {
    Db db(SeedFile("personal"));
    ASSERT_TRUE(db.ok());
    struct Case {
        const char* code;
        std::vector<std::string> names;  // CZ, SK, EN
    };
    const std::vector<Case> states{
        {"TR", {"Turecko", "Turecko", "Turkey"}},
        {"MK", {"Severní Makedonie", "Severné Macedónsko", "North Macedonia"}},
        {"IR", {"Írán", "Irán", "Iran"}},
        {"SY", {"Sýrie", "Sýria", "Syria"}},
        {"LA", {"Laos", "Laos", "Laos"}},
        {"BN", {"Brunej", "Brunej", "Brunei"}},
        {"VA", {"Vatikán", "Vatikán", "Vatican City"}},
        {"GF", {"Francouzská Guyana", "Francúzska Guyana", "French Guiana"}},
        {"AT", {"Rakousko", "Rakúsko", "Austria"}},
        {"BE", {"Belgie", "Belgicko", "Belgium"}},
    };
    for (const Case& c : states) {
        // Each country code must match exactly one state row, so a code split into regions is not
        // tested here.
        const auto rows = db.rows("SELECT StatCZ, StatSK, StatEN FROM Stat WHERE Kod = '" + std::string(c.code) + "'");
        ASSERT_EQ(rows.size(), 1u) << c.code;
        EXPECT_EQ(rows[0], c.names) << c.code;
    }
    // Region rows put the region after the state's own name.
    EXPECT_EQ(db.value("SELECT StatCZ FROM Stat WHERE ID = 125"), "DR Kongo (Kinshasa)");
    EXPECT_EQ(db.value("SELECT StatSK FROM Stat WHERE ID = 270"), "Papua-Nová Guinea (Bougainville)");
    const std::vector<std::vector<std::string>> places{
        {"Brusel", "Brusel", "Brussels"},
        {"Salzburg", "Salzburg", "Salzburg"},
        {"Šardžá", "Šardžá", "Sharjah"},
        {"Rabat", "Rabat", "Rabat"},
        {"Vídeň", "Viedeň", "Vienna"},
    };
    for (const auto& names : places) {
        // Places are looked up by English name across all countries and must match exactly one
        // row.
        const auto rows = db.rows("SELECT NazevCZ, NazevSK, NazevEN FROM Mista WHERE NazevEN = '" + names[2] + "'");
        ASSERT_EQ(rows.size(), 1u) << names[2];
        EXPECT_EQ(rows[0], names) << names[2];
    }
}

// ---------------------------------------------------------------------------
// The generator on small data folders of its own

namespace {

// A throw-away data folder with one small table per database.
class GeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name includes the process ID and test name, so parallel runs and the cases of
        // one test do not share files. Removing it first clears anything left by an earlier
        // crashed run.
        root_ = fs::temp_directory_path() /
                ("orbelun_seedgen_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(data() / "phrases");
        // Every database gets a schema. "program" gets the Fraze table, which the phrase files are
        // loaded into; the others get table T with an INTEGER, a TEXT, a REAL and an untyped
        // column.
        for (const std::string& name : seedgen::DatabaseNames())
            write("schema-" + name + ".sql",
                  name == "program"
                      ? "CREATE TABLE Fraze (ID INTEGER PRIMARY KEY, CZ TEXT, SK TEXT, EN TEXT);\n"
                      : "-- a small table\nCREATE TABLE T (a INTEGER, b TEXT, c REAL, d);\n");
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path data() const { return root_ / "data"; }
    fs::path out() const { return root_ / "out"; }
    void write(const std::string& rel, const std::string& text) {
        fs::create_directories((data() / rel).parent_path());
        // Binary mode writes the text byte for byte, so the \r\n line ends reach the generator
        // unchanged.
        std::ofstream(data() / rel, std::ios::binary) << text;
    }
    int run() {
        // The message stream is emptied before each run, so error() shows only that run's text.
        err_.str("");
        return seedgen::Run(data(), out(), err_);
    }
    std::string error() const { return err_.str(); }
    std::string path(const std::string& rel) const { return (data() / rel).generic_string(); }

    fs::path root_;
    std::ostringstream err_;
};

}  // namespace

TEST_F(GeneratorTest, LoadsRowsWithTypesEscapesNullsAndComments) {
    // Comment lines and blank lines are skipped and \r\n ends are accepted. A lone "+4" becomes
    // integer 4, and "007" stays text in the TEXT column. An empty field becomes NULL. The untyped
    // column d takes each value's own type: "-3" integer, "x" text, "0.25" real.
    write("seed/kelt/T.tsv",
          "# comment before the header\r\n"
          "a\tb\tc\td\r\n"
          "1\t007\t2.5\t-3\r\n"
          "\n"
          "# a comment line\n"
          "+4\tone\\ttwo\\nthree \\\\ \\#\t\tx\n"
          "\t1.50\t1e3\t0.25\n");
    write("phrases/x.tsv", "ID\tCZ\tSK\tEN\n7\tČau\tAhoj\tHi\n");
    ASSERT_EQ(run(), 0) << error();
    Db db(out() / "kelt.dbm");
    const auto rows = db.rows("SELECT a, typeof(a), b, typeof(b), c, typeof(c), d, typeof(d) FROM T ORDER BY rowid");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"1", "integer", "007", "text", "2.5", "real", "-3", "integer"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"4", "integer", "one\ttwo\nthree \\ #", "text", "<null>",
                                                 "null", "x", "text"}));
    // In the REAL column "1e3" is stored as the real 1000.0, while "1.50" in the TEXT column keeps
    // its spelling.
    EXPECT_EQ(rows[2], (std::vector<std::string>{"<null>", "null", "1.50", "text", "1000.0", "real", "0.25",
                                                 "real"}));
    Db program(out() / "program.dbm");
    // The phrase file under phrases/ ends up as a row of Fraze in program.dbm.
    EXPECT_EQ(program.value("SELECT CZ || '|' || SK || '|' || EN FROM Fraze WHERE ID = 7"), "Čau|Ahoj|Hi");
    for (const std::string& name : seedgen::DatabaseNames()) {
        // After a successful run every database exists and no ".dbm.tmp" file is left behind.
        EXPECT_TRUE(fs::exists(out() / (name + ".dbm"))) << name;
        EXPECT_FALSE(fs::exists(out() / (name + ".dbm.tmp"))) << name;
    }
}

TEST_F(GeneratorTest, RefusesBadInputNamingFileAndLine) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        std::vector<std::string> expected;  // parts of the error message
    };
    const std::vector<Case> cases{
        {"phrase number in two files",
         {{"phrases/a.tsv", "ID\tCZ\tSK\tEN\n5\ta\tb\tc\n"},
          {"phrases/b.tsv", "# b\nID\tCZ\tSK\tEN\n5\td\te\tf\n"}},
         {"b.tsv:3:", "phrase 5 is already defined at", "a.tsv:2"}},
        {"phrase number twice in one file",
         {{"phrases/a.tsv", "ID\tCZ\tSK\tEN\n5\ta\tb\tc\n6\ta\tb\tc\n5\ta\tb\tc\n"}},
         {"a.tsv:4:", "a.tsv:2"}},
        {"unknown column",
         {{"seed/lunar/T.tsv", "# header follows\na\tzz\n1\t2\n"}},
         {"T.tsv:2:", "unknown column \"zz\""}},
        {"column named twice", {{"seed/lunar/T.tsv", "a\tA\n1\t2\n"}}, {"T.tsv:1:", "named twice"}},
        {"unknown table", {{"seed/texty/Nothing.tsv", "a\n1\n"}}, {"Nothing.tsv:1:", "unknown table"}},
        {"empty text", {{"phrases/a.tsv", "ID\tCZ\tSK\tEN\n5\ta\t\tc\n"}}, {"a.tsv:2:", "no Slovak text"}},
        {"blank text", {{"phrases/a.tsv", "ID\tCZ\tSK\tEN\n5\ta\tb\t  \n"}}, {"a.tsv:2:", "no English text"}},
        {"too few fields", {{"phrases/a.tsv", "ID\tCZ\tSK\tEN\n5\ta\tb\tc\n6\ta\tb\n"}},
         {"a.tsv:3:", "3 fields"}},
        {"too many fields", {{"seed/kelt/T.tsv", "a\tb\n1\t2\t3\n"}}, {"T.tsv:2:", "3 fields"}},
        {"not a phrase number", {{"phrases/a.tsv", "ID\tCZ\tSK\tEN\nx5\ta\tb\tc\n"}},
         {"a.tsv:2:", "not a phrase number"}},
        {"phrase number zero", {{"phrases/a.tsv", "ID\tCZ\tSK\tEN\n0\ta\tb\tc\n"}}, {"a.tsv:2:"}},
        {"wrong phrase header", {{"phrases/a.tsv", "ID\tCZ\tEN\tSK\n1\ta\tb\tc\n"}},
         {"a.tsv:1:", "ID, CZ, SK, EN"}},
        {"unknown escape", {{"seed/kelt/T.tsv", "a\tb\n1\tx\\qy\n"}}, {"T.tsv:2:", "unknown escape"}},
        {"backslash at the end", {{"seed/kelt/T.tsv", "a\tb\n1\tx\\\n"}}, {"T.tsv:2:", "backslash"}},
        {"invalid UTF-8", {{"seed/kelt/T.tsv", "a\tb\n1\t\xC3\x28\n"}}, {"T.tsv:2:", "UTF-8"}},
        {"no header", {{"seed/kelt/T.tsv", "# only a comment\n"}}, {"T.tsv", "no header"}},
        {"constraint", {{"phrases/a.tsv", "ID\tCZ\tSK\tEN\n1\ta\tb\tc\n"}, {"seed/program/Fraze.tsv", "ID\n1\n"}},
         {"Fraze.tsv", "data/phrases"}},
        {"folder of no database", {{"seed/personel/T.tsv", "a\n1\n"}}, {"personel", "no database"}},
        {"table file outside a database folder", {{"seed/T.tsv", "a\n1\n"}}, {"T.tsv", "belongs"}},
        {"schema error", {{"schema-lunar.sql", "CREATE TABLE T (a);\n\nCREATE TABLEX U (b);\n"}},
         {"schema-lunar.sql:3:"}},
    };
    for (const Case& c : cases) {
        // SetUp is called again for each case, which removes and rebuilds the folder, so a case's
        // files and output never leak into the next.
        SetUp();
        for (const auto& [rel, text] : c.files) write(rel, text);
        EXPECT_EQ(run(), 1) << c.what;
        for (const std::string& part : c.expected)
            EXPECT_NE(error().find(part), std::string::npos) << c.what << ": " << error();
        // SetUp removed the output folder, so a program.dbm here would mean the failed run still
        // wrote output.
        EXPECT_FALSE(fs::exists(out() / "program.dbm")) << c.what;
    }
}

TEST_F(GeneratorTest, FailedRunKeepsThePreviousDatabases) {
    // The first run succeeds and writes kelt.dbm with two rows. The second run then fails on an
    // unknown column in another database.
    write("seed/kelt/T.tsv", "a\n1\n2\n");
    ASSERT_EQ(run(), 0) << error();
    write("seed/lunar/T.tsv", "a\tnope\n1\t2\n");
    EXPECT_EQ(run(), 1);
    Db db(out() / "kelt.dbm");
    // The failed run leaves the earlier database as it was. Its two rows show that the earlier
    // file was not replaced.
    EXPECT_EQ(db.value("SELECT count(*) FROM T"), "2");
    for (const std::string& name : seedgen::DatabaseNames())
        EXPECT_FALSE(fs::exists(out() / (name + ".dbm.tmp"))) << name;
}

TEST_F(GeneratorTest, MissingFoldersAndSchemasAreClearErrors) {
    // A data folder that does not exist gives exit code 1 and a message, not an exception.
    EXPECT_EQ(seedgen::Run(root_ / "absent", out(), err_), 1);
    EXPECT_NE(err_.str().find("does not exist"), std::string::npos);
    // Without one database's schema the run fails, and the message names the missing file.
    fs::remove(data() / "schema-color.sql");
    EXPECT_EQ(run(), 1);
    EXPECT_NE(error().find("schema-color.sql"), std::string::npos) << error();
}

namespace {

// The header of every text file: the eight key columns, then Titul and Vyklad.
constexpr const char* kTextHeader = "Typ\tPlaneta1\tZnameni1\tDum1\tAspekt\tPlaneta2\tZnameni2\tDum2\tTitul\tVyklad\n";

class TextSourcesTest : public GeneratorTest {
protected:
    void SetUp() override {
        GeneratorTest::SetUp();
        std::string schema;
        // The fixture replaces the small texty schema with the three set tables the text files
        // load into.
        for (const char* t : {"AstroCZ", "AstroSK", "AstroEN"})
            schema += std::string("CREATE TABLE ") + t +
                      " (Typ INTEGER, Planeta1 INTEGER, Znameni1 INTEGER, Dum1 INTEGER, Aspekt INTEGER, "
                      "Planeta2 INTEGER, Znameni2 INTEGER, Dum2 INTEGER, Titul TEXT, Vyklad TEXT);\n";
        write("schema-texty.sql", schema);
    }
    void texts(const std::string& name, const std::string& rows) {
        write("texts/astro/" + name, std::string("# rows\n") + kTextHeader + rows);
    }
    // Titles of a set in key order.
    std::vector<std::string> titles(const std::string& table) {
        std::vector<std::string> out;
        Db db(out_dbm());
        // Ordering by all eight key columns gives a fixed order whatever the load order was.
        for (const auto& r : db.rows("SELECT Titul FROM " + table +
                                     " ORDER BY Typ, Planeta1, Znameni1, Dum1, Aspekt, Planeta2, Znameni2, Dum2"))
            out.push_back(r[0]);
        return out;
    }
    fs::path out_dbm() const { return out() / "texty.dbm"; }
};

}  // namespace

TEST_F(TextSourcesTest, LoadsEveryFileIntoTheSetOfItsLanguage) {
    // The part of the name after the dot (en, cz, sk) picks the table: AstroEN, AstroCZ or
    // AstroSK. A language with no files gives an empty table.
    texts("natal-sign.en.tsv", "1\t1\t1\t0\t0\t0\t0\t0\tSun in Aries\tnew\n");
    texts("natal-aspect-1.en.tsv", "1\t1\t0\t0\t1\t2\t0\t0\tSun conjunct Moon\tnew\n");
    texts("natal-sign.cz.tsv", "1\t1\t1\t0\t0\t0\t0\t0\tSlunce v Beranu\tnové\n");
    ASSERT_EQ(run(), 0) << error();
    EXPECT_EQ(titles("AstroEN"), (std::vector<std::string>{"Sun conjunct Moon", "Sun in Aries"}));
    EXPECT_EQ(titles("AstroCZ"), (std::vector<std::string>{"Slunce v Beranu"}));
    EXPECT_TRUE(titles("AstroSK").empty());
    Db db(out_dbm());
    // Key columns are stored as integers and texts as text.
    EXPECT_EQ(db.value("SELECT typeof(Planeta1) || typeof(Vyklad) FROM AstroCZ"), "integertext");
}

TEST_F(TextSourcesTest, RefusesRowsOutsideTheirFileNamingFileAndLine) {
    // A file's kind limits which keys its rows may have. The error names the kind the row belongs
    // to. For example, a row with a house in a natal-sign file points to natal-house.
    const std::vector<std::tuple<const char*, std::string, std::string, std::vector<std::string>>> cases{
        {"house row in a sign file", "natal-sign.en.tsv", "1\t1\t0\t5\t0\t0\t0\t0\tt\tx\n",
         {"natal-sign.en.tsv:3:", "natal-house"}},
        {"cusp in a sign file", "natal-sign.sk.tsv", "1\t31\t5\t0\t0\t0\t0\t0\tt\tx\n", {":3:", "cusp-sign"}},
        {"partner row in a transit file", "transit-aspect.cz.tsv", "2\t1\t0\t0\t1\t2\t0\t0\tt\tx\n",
         {":3:", "partner-aspect"}},
        {"other first object in a part", "natal-aspect-2.en.tsv",
         "1\t2\t0\t0\t1\t3\t0\t0\tt\tx\n1\t3\t0\t0\t1\t4\t0\t0\tt\tx\n", {":4:", "object 2"}},
        {"key twice", "natal-house.en.tsv", "1\t1\t0\t5\t0\t0\t0\t0\tt\tx\n1\t1\t0\t5\t0\t0\t0\t0\tu\ty\n",
         {"natal-house.en.tsv:4:", "already given at", "natal-house.en.tsv:3"}},
        {"empty key column", "natal-house.en.tsv", "1\t1\t\t5\t0\t0\t0\t0\tt\tx\n", {":3:", "Znameni1"}},
        {"key of no kind", "natal-sign.en.tsv", "1\t1\t2\t5\t0\t0\t0\t0\tt\tx\n", {":3:", "of no kind"}},
        {"unknown language", "natal-sign.de.tsv", "", {"natal-sign.de.tsv", "\"de\""}},
        {"unknown kind", "natal-signs.en.tsv", "", {"natal-signs.en.tsv", "no kind"}},
        {"older rows", "legacy.en.tsv", "", {"legacy.en.tsv", "no kind"}},
        {"bad part", "natal-aspect-sun.en.tsv", "", {"natal-aspect-sun.en.tsv", "object code"}},
    };
    for (const auto& [what, file, rows, expected] : cases) {
        SetUp();
        texts(file, rows);
        EXPECT_EQ(run(), 1) << what;
        for (const std::string& part : expected) EXPECT_NE(error().find(part), std::string::npos) << what << ": " << error();
    }
    SetUp();
    write("texts/astro/natal-sign.en.tsv", "Typ\tPlaneta1\tTitul\n1\t1\tx\n");
    EXPECT_EQ(run(), 1);
    EXPECT_NE(error().find("natal-sign.en.tsv:1:"), std::string::npos) << error();
}

namespace {

class SymbolSourcesTest : public GeneratorTest {
protected:
    void SetUp() override {
        GeneratorTest::SetUp();
        // The fixture replaces the texty schema with the Symbol table alone.
        write("schema-texty.sql", "CREATE TABLE Symbol (Typ INTEGER, Uhel INTEGER, NoteCZ TEXT, NoteSK TEXT, NoteEN TEXT);\n");
    }
    void symbols(const std::string& name, const std::string& rows) {
        write("texts/symbol/" + name, std::string("# degrees\nStupen\tNoteCZ\tNoteSK\tNoteEN\n") + rows);
    }
};

}  // namespace

TEST_F(SymbolSourcesTest, LoadsEachSignsDegreesAtTheirLongitudeAndSkipsUnwrittenOnes) {
    // Uhel is (sign number − 1) × 30 plus the degree: Pisces 12, degree 29 gives 359, and Taurus
    // 2, degree 0 gives 30. A degree whose three texts are all empty is not stored, and an empty
    // file adds nothing. The first number of the name becomes Typ.
    symbols("1-01-aries.tsv", "0\tcz0\tsk0\ten0\n29\tcz29\tsk29\ten29\n5\t\t\t\n");
    symbols("1-12-pisces.tsv", "29\tczP\tskP\tenP\n");
    symbols("3-02-taurus.tsv", "0\t007\tb\tc\n");
    symbols("2-05-leo.tsv", "");
    ASSERT_EQ(run(), 0) << error();
    Db db(out() / "texty.dbm");
    const auto rows = db.rows("SELECT Typ, Uhel, NoteCZ, NoteSK, NoteEN FROM Symbol ORDER BY Typ, Uhel");
    EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{{"1", "0", "cz0", "sk0", "en0"},
                                                          {"1", "29", "cz29", "sk29", "en29"},
                                                          {"1", "359", "czP", "skP", "enP"},
                                                          {"3", "30", "007", "b", "c"}}));
}

TEST_F(SymbolSourcesTest, RefusesBadNamesAndRowsNamingFileAndLine) {
    struct Case {
        const char* what;
        std::string file, rows;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases{
        {"sign name of another number", "1-02-aries.tsv", "", {"1-02-aries.tsv", "\"taurus\""}},
        {"system 4", "4-01-aries.tsv", "", {"4-01-aries.tsv", "system"}},
        {"one-digit sign", "1-1-aries.tsv", "", {"1-1-aries.tsv", "01 .. 12"}},
        {"no sign name", "1-01.tsv", "", {"1-01.tsv", "<system>-<NN>-<sign>"}},
        {"degree 30", "1-01-aries.tsv", "30\ta\tb\tc\n", {"1-01-aries.tsv:3:", "no degree"}},
        {"degree twice", "1-01-aries.tsv", "3\ta\tb\tc\n3\td\te\tf\n", {"1-01-aries.tsv:4:", "line 3"}},
        {"a language missing", "1-01-aries.tsv", "3\ta\t \tc\n", {"1-01-aries.tsv:3:", "no Slovak text"}},
        {"too few fields", "1-01-aries.tsv", "3\ta\tb\n", {"1-01-aries.tsv:3:", "3 fields"}},
    };
    for (const Case& c : cases) {
        SetUp();
        symbols(c.file, c.rows);
        EXPECT_EQ(run(), 1) << c.what;
        for (const std::string& part : c.expected)
            EXPECT_NE(error().find(part), std::string::npos) << c.what << ": " << error();
    }
    SetUp();
    write("texts/symbol/1-01-aries.tsv", "Stupen\tNoteEN\n1\tx\n");
    EXPECT_EQ(run(), 1);
    EXPECT_NE(error().find("1-01-aries.tsv:1:"), std::string::npos) << error();
}
