// Every phrase number the program uses has a row in "Fraze" of the generated
// program.dbm with a text in each of the three languages.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using PhraseTable = std::map<int, std::array<std::string, 3>>;

// Reads every row of the Fraze table from program.dbm in the seed directory into a map from ID to
// the CZ, SK and EN texts; on failure it records a test failure and returns what it has, so
// callers then report the wanted numbers as missing.
PhraseTable LoadFraze() {
    PhraseTable table;
    const fs::path file = fs::path(ORBELUN_SEED_DIR) / "program.dbm";
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << file;
        // sqlite3_open_v2 can return a handle even when opening fails, so it is closed here too;
        // closing a null handle does nothing.
        sqlite3_close(db);
        return table;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT ID, CZ, SK, EN FROM Fraze", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            // The map entry is created by the row's ID; a repeated ID reuses the same entry and
            // all three texts are overwritten by the later row.
            auto& texts = table[sqlite3_column_int(st, 0)];
            for (int k = 0; k < 3; ++k) {
                const auto* t = sqlite3_column_text(st, k + 1);
                // A NULL column becomes an empty string, which MissingPhrases later reports as a
                // missing text.
                texts[k] = t ? reinterpret_cast<const char*>(t) : "";
            }
        }
    } else {
        ADD_FAILURE() << "no table Fraze in " << file << ": " << sqlite3_errmsg(db);
    }
    // Reached after both branches; finalizing a statement that failed to prepare is a harmless
    // no-op.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return table;
}

// Literal calls GetPhrase(<digits>) in one text, as number -> line numbers.
std::map<int, std::vector<int>> LiteralPhraseCalls(const std::string& text) {
    // Only a bare run of digits inside the parentheses matches, with optional spaces, so
    // GetPhrase(n) and GetPhrase(755 + n) are skipped; the word boundary rejects names ending in
    // GetPhrase, such as MyGetPhrase.
    static const std::regex call(R"(\bGetPhrase\s*\(\s*(\d+)\s*\))");
    std::map<int, std::vector<int>> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it) {
        const auto pos = static_cast<size_t>(it->position(0));
        const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + pos, '\n'));
        found[std::stoi((*it)[1].str())].push_back(line);
    }
    return found;
}

// Every literal call in the C++ sources under src/, as number -> "file:line" places.
std::map<int, std::vector<std::string>> LiteralPhraseCallsInSources() {
    std::map<int, std::vector<std::string>> uses;
    const fs::path src = fs::path(ORBELUN_SOURCE_DIR) / "src";
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        // Directories and files with other extensions are skipped, so only C++ sources and headers
        // are scanned.
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".hpp")) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream buffer;
        buffer << in.rdbuf();
        // The path is made relative to the source root with forward slashes, so the failure
        // message reads the same on every platform.
        const std::string rel = fs::relative(entry.path(), ORBELUN_SOURCE_DIR).generic_string();
        for (const auto& [number, lines] : LiteralPhraseCalls(buffer.str()))
            for (int line : lines) uses[number].push_back(rel + ":" + std::to_string(line));
    }
    return uses;
}

// The numbers without a row, or with an empty text in some language.
std::string MissingPhrases(const PhraseTable& table, const std::map<int, std::string>& wanted) {
    static const char* const kLanguage[] = {"CZ", "SK", "EN"};
    std::ostringstream out;
    for (const auto& [number, where] : wanted) {
        const auto it = table.find(number);
        if (it == table.end()) {
            out << "  phrase " << number << " has no row (" << where << ")\n";
            continue;
        }
        // A text that is empty or holds only spaces, tabs or line breaks counts as missing for
        // that language.
        for (int k = 0; k < 3; ++k)
            if (it->second[k].find_first_not_of(" \t\r\n") == std::string::npos)
                out << "  phrase " << number << " has no " << kLanguage[k] << " text (" << where << ")\n";
    }
    return out.str();
}

}  // namespace

TEST(PhraseNumbers, ScannerFindsLiteralCallsOnly) {
    const auto found = LiteralPhraseCalls(
        "a = GetPhrase(12);\n"
        "b = GetPhrase( 1455 ) + GetPhrase(n) + GetPhrase(755 + n);\n"
        "c = MyGetPhrase(99); d = GetPhrase(12);\n");
    // GetPhrase(12) appears twice but yields one key holding both lines, 1 and 3, so only two
    // numbers are found.
    EXPECT_EQ(found.size(), 2u);
    EXPECT_EQ(found.at(12), (std::vector<int>{1, 3}));
    EXPECT_EQ(found.at(1455), (std::vector<int>{2}));
}

TEST(PhraseNumbers, EveryLiteralCallInTheSourcesHasTextsInAllLanguages) {
    const PhraseTable table = LoadFraze();
    std::map<int, std::string> wanted;
    for (const auto& [number, places] : LiteralPhraseCallsInSources()) {
        std::string where = places.front();
        // Only the first place is named: three uses give, for example, "src/a.cpp:10 and 2 more".
        if (places.size() > 1) where += " and " + std::to_string(places.size() - 1) + " more";
        wanted[number] = where;
    }
    const std::string missing = MissingPhrases(table, wanted);
    EXPECT_TRUE(missing.empty()) << "phrases used in src/ but missing from data/phrases:\n" << missing;
}

TEST(PhraseNumbers, TheNameRangesOfTheCoreHaveTextsInAllLanguages) {
    const PhraseTable table = LoadFraze();
    struct Range {
        int first, last;
        const char* use;
    };
    // Each range is inclusive at both ends, so a single phrase is written with equal first and
    // last numbers.
    const std::vector<Range> ranges{
        {833, 851, "object names"},         {1086, 1086, "seven-year point"},
        {161, 161, "house cusp"},           {410, 410, "Arabic part prefix"},
        {756, 827, "Arabic part names"},    {922, 986, "fixed star names"},
        {906, 921, "house system names"},   {987, 991, "major aspect names"},
        {1087, 1101, "minor aspect names"}, {992, 995, "parallel kinds"},
        {858, 869, "sign names"},           {894, 905, "sign names in positions"},
        // Without it the start-up takes the phrase table for an old one and
        // closes the program to update it.
        {1455, 1455, "data version check"},
    };
    std::map<int, std::string> wanted;
    // Every number in each range is added with the range's label, which then appears in the
    // failure message.
    for (const Range& r : ranges)
        for (int n = r.first; n <= r.last; ++n) wanted[n] = r.use;
    const std::string missing = MissingPhrases(table, wanted);
    EXPECT_TRUE(missing.empty()) << "phrases the core computes but missing from data/phrases:\n" << missing;
}
