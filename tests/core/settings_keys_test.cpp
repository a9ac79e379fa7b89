// The table of settings keys: absent keys, numbered key names, the typed readers
// and writers with their ranges, and the sources reaching the store only through it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "core/Settings.h"
#include "core/Konstanty.h"
#include "core/astrocalcul/aspect_kinds.h"

namespace {

// FindSetting returns an empty optional when no row exists and a filled one for a row holding "",
// and its lookup ignores the case of the key.
TEST(SettingKeys, FindTellsAbsentFromEmpty) {
    // Clears the mirror so that rows left by earlier tests cannot make the key present.
    ResetSettingsStore();
    EXPECT_FALSE(FindSetting("BarvaHoroskopu").has_value());
    // Writing the empty string still creates a row, so the lookups below see the key as present
    // with the value "".
    WriteSetting("BarvaHoroskopu", "");
    ASSERT_TRUE(FindSetting("barvahoroskopu").has_value());
    EXPECT_EQ(*FindSetting("BARVAHOROSKOPU"), "");
    DeleteSetting("BarvaHoroskopu");
    EXPECT_FALSE(FindSetting("BarvaHoroskopu").has_value());
}

// UkazObjekt and UkazAspekt join their two numbers with "X", and both aspect colour keys shown
// here carry one less than the number passed, such as 1 giving "ColorC1_0" and 20 giving
// "ColorC1_19".
TEST(SettingKeys, NumberedKeysAsStored) {
    struct Case { std::string name, expected; } cases[] = {
        {keys::Vladce(12).name, "Vladce12"},         {keys::Objekt(30).name, "Objekt30"},
        {keys::UkazObjekt(4, 30).name, "UkazObjekt4X30"}, {keys::UkazAspekt(0, 7).name, "UkazAspekt0X7"},
        {keys::UkazDomy(3).name, "UkazDomy3"},       {keys::KreslitAspekty(0).name, "KreslitAspekty0"},
        {keys::AspektDum(2).name, "AspektDum2"},     {keys::AspectLineColor(1).name, "ColorC1_0"},
        {keys::AspectSymbolColor(20).name, "ColorC1_19"}, {keys::ColorC2(29).name, "ColorC2_29"},
        {keys::ColorPoz2(0).name, "ColorPoz2_0"},    {keys::ColorP0(7).name, "ColorP0_7"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.name, c.expected);
}

// Objekt(n) defaults to n up to slot 20 and to 0 from slot 21, and UkazAspekt(1, k) is on for kind
// 5 but off for kind 6.
TEST(SettingKeys, DefaultsThatDependOnTheNumber) {
    EXPECT_EQ(keys::Objekt(20).def, 20);
    EXPECT_EQ(keys::Objekt(21).def, 0);
    EXPECT_TRUE(keys::UkazAspekt(1, 5).def);
    EXPECT_FALSE(keys::UkazAspekt(1, 6).def);
    // The conjunction's symbol has a default of its own; other kinds share theirs.
    EXPECT_STRNE(keys::AspectLineColor(1).def, keys::AspectSymbolColor(1).def);
    // For every kind except the conjunction, the line and symbol colours share one default, and
    // kind 20's default is "Darkslategray".
    EXPECT_STREQ(keys::AspectLineColor(2).def, keys::AspectSymbolColor(2).def);
    EXPECT_STREQ(keys::AspectLineColor(20).def, "Darkslategray");
}

// Each typed reader falls back to the table's default only when no row exists: the writes below
// use other spellings of the key, and an empty "Sada" row reads back as "" rather than "AstroCZ".
TEST(SettingKeys, ReadersTakeTheTableDefaultOnlyWhenAbsent) {
    ResetSettingsStore();
    EXPECT_EQ(ReadIntSetting(keys::Domov), 479);
    EXPECT_EQ(ReadSetting(keys::Sada), "AstroCZ");
    EXPECT_FALSE(ReadBoolSetting(keys::Sider));
    // For a switch with no row, the text reader gives its default as the stored form "0".
    EXPECT_EQ(ReadSettingText(keys::Sider), "0");
    EXPECT_DOUBLE_EQ(ReadNumberSetting(keys::orbis_partner), 50.0);
    WriteSetting("domov", "12");
    WriteSetting("SIDER", "1");
    WriteSetting("Sada", "");
    EXPECT_EQ(ReadIntSetting(keys::Domov), 12);
    EXPECT_TRUE(ReadBoolSetting(keys::Sider));
    EXPECT_EQ(ReadSetting(keys::Sada), "");
}

// Each stored text is written to all four keys at once, and each column gives what that key reads
// back. For example, "6.5" gives zoom 6 but polar 5, because polar takes only whole values. "-5"
// clamps to zoom 5, orientation 0 and partner 0, and "1e999" or "nan" fall back to the defaults.
TEST(SettingKeys, RangesClampOrGiveTheDefault) {
    struct Case {
        const char* stored;  // nullptr: no row
        int zoom;            // clamped into 5..15, the drawing panel's range
        int polar;           // 5..16, anything else the default
        int orientation;     // a text key read as a number, clamped into 0..1
        double partner;      // a number clamped into 0..100
    } cases[] = {
        {nullptr, 10, 5, 0, 50}, {"abc", 10, 5, 0, 50},   {"", 10, 5, 0, 50},      {"nan", 10, 5, 0, 50},
        {"1e999", 10, 5, 0, 50}, {"7", 7, 7, 1, 7},       {"12,0", 12, 12, 1, 12}, {"6.5", 6, 5, 1, 6.5},
        {"-5", 5, 5, 0, 0},      {"1e12", 15, 5, 1, 100}, {"17", 15, 5, 1, 17},    {"250", 15, 5, 1, 100},
    };
    // The store is reset for each case, so the "no row" case really reads from an empty store.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "no row");
        ResetSettingsStore();
        // A null entry writes nothing, so all four reads take their table defaults.
        if (c.stored)
            for (const std::string& k : {keys::ZoomObjektu.name, keys::PreferDumKruh.name, keys::Orientace.name,
                                         keys::orbis_partner.name})
                WriteSetting(k, c.stored);
        EXPECT_EQ(ReadIntSetting(keys::ZoomObjektu), c.zoom);
        EXPECT_EQ(ReadIntSetting(keys::PreferDumKruh), c.polar);
        EXPECT_EQ(ReadIntSetting(keys::Orientace), c.orientation);
        EXPECT_DOUBLE_EQ(ReadNumberSetting(keys::orbis_partner), c.partner);
    }
    // A key without a range takes any whole number it can hold.
    WriteSetting(keys::MistaX.name, "-5000");
    EXPECT_EQ(ReadIntSetting(keys::MistaX), -5000);
    // 1e12 does not fit in an int, so the key with no range gives its default instead of a clamped
    // value.
    WriteSetting(keys::MistaX.name, "1e12");
    EXPECT_EQ(ReadIntSetting(keys::MistaX), keys::MistaX.def);
}

// LoadObjectShowFlags fills ObjectShown from the stored switches. For "UkazObjekt0X1", whose
// default is on, "abc", "" and "-1" all read as on, and the array must match ReadBoolSetting.
TEST(SettingKeys, UnreadableSwitchesAndObjectListsGiveTheControlsDefaults) {
    // A switch is "1" or "0"; anything else is its default.
    const std::pair<const char*, bool> switches[] = {{"1", true}, {"0", false}, {"abc", true}, {"", true}, {"-1", true}};
    for (const auto& [stored, shown] : switches) {
        SCOPED_TRACE(stored);
        ResetSettingsStore();
        WriteSetting("UkazObjekt0X1", stored);
        LoadObjectShowFlags();
        EXPECT_EQ(ObjectShown[0][1], shown);
        EXPECT_EQ(ReadBoolSetting(keys::UkazObjekt(0, 1)), shown);
    }
    // The object list holds the Sun to Saturn once each, and no code twice or of no object.
    struct Case {
        const char* what;
        // Pairs of slot number and text, written to "Objekt<slot>" before the load.
        std::vector<std::pair<int, const char*>> stored;
        std::vector<std::pair<int, int>> expected;  // slot, code
    } const cases[] = {
        {"shipped", {}, {{1, 1}, {3, 3}, {6, 6}, {13, 13}, {20, 20}, {21, 0}}},
        {"a negative code and a second Sun", {{3, "-5"}, {6, "1"}}, {{1, 1}, {3, 3}, {6, 6}}},
        {"codes of no object", {{4, "25"}, {5, "abc"}, {21, "99999"}, {22, "104"}}, {{4, 4}, {5, 5}, {21, 0}, {22, 104}}},
        {"a body moved to another slot stays there", {{2, "15"}, {15, "2"}}, {{2, 15}, {15, 2}}},
        {"a missing body takes the first empty slot", {{2, "0"}, {21, "0"}, {1, "104"}, {22, "0"}},
         {{1, 104}, {2, 1}, {3, 3}}},
        {"a duplicate asteroid", {{21, "104"}, {22, "104"}}, {{21, 104}, {22, 0}}},
    };
    // In these cases an out-of-range code or unreadable text, such as 25 or "abc", falls back to
    // the slot's default. A second Sun at slot 6 is reset to 6, and the Sun that is missing from
    // slot 1 fills slot 2, the first slot stored as 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetSettingsStore();
        for (const auto& [slot, text] : c.stored) WriteSetting("Objekt" + std::to_string(slot), text);
        // LoadBodySlotCodes reads the "Objekt" rows into BodySlots[slot].Cislo and applies the
        // repair rules checked below.
        LoadBodySlotCodes();
        for (const auto& [slot, code] : c.expected) EXPECT_EQ(BodySlots[slot].Cislo, code) << slot;
        // The counter is sized 8 so that codes 1 to 7 index it directly.
        int count[8] = {};
        std::set<int> seen;
        for (int n = 1; n <= kBodySlots; ++n) {
            const int code = BodySlots[n].Cislo;
            if (code >= 1 && code <= 7) ++count[code];
            // Every nonzero code may appear in only one slot, which catches a duplicate such as
            // asteroid 104 at slots 21 and 22.
            if (code != 0) EXPECT_TRUE(seen.insert(code).second) << code;
        }
        // Each of codes 1 to 7 must sit in exactly one slot after any repair.
        for (int code = 1; code <= 7; ++code) EXPECT_EQ(count[code], 1) << code;
    }
    // Leaves no "Objekt" rows behind for later tests.
    ResetSettingsStore();
}

// The writers store plain text: -40 as "-40", 30.0 as "30" with no fraction, and false as "0".
TEST(SettingKeys, WritersStoreTextTheReadersTakeBack) {
    ResetSettingsStore();
    WriteIntSetting(keys::NarozkyLeft, -40);
    WriteNumberSetting(keys::orbis_partner, 75.5);
    WriteNumberSetting(keys::orbis_tranzit, 30);
    WriteBoolSetting(keys::RTFOpen, false);
    WriteBoolSetting(keys::Vyklad(3), true);
    WriteSetting(keys::Sada, "AstroEN");
    WriteIntSetting(keys::vzhled, 3);
    const std::map<std::string, std::string> stored{
        {"NarozkyLeft", "-40"}, {"orbis_partner", "75.5"}, {"orbis_tranzit", "30"}, {"RTFOpen", "0"},
        {"Vyklad3", "1"},       {"Sada", "AstroEN"},       {"vzhled", "3"}};
    // Reading each key by its raw name with the fallback "none" shows that a row was really
    // written.
    for (const auto& [key, text] : stored) EXPECT_EQ(ReadSetting(key, "none"), text) << key;
    EXPECT_EQ(ReadIntSetting(keys::NarozkyLeft), -40);
    EXPECT_DOUBLE_EQ(ReadNumberSetting(keys::orbis_partner), 75.5);
    EXPECT_FALSE(ReadBoolSetting(keys::RTFOpen));
    // Vyklad(4) has no row, so the table default, which is on, applies.
    EXPECT_TRUE(ReadBoolSetting(keys::Vyklad(4)));  // no row: on
    EXPECT_EQ(ReadIntSetting(keys::vzhled), 3);
}

// Names are compared in lower case because the store ignores case, so two spellings of one key
// would count as a duplicate.
TEST(SettingKeys, TheTableHoldsEveryKeyOnceWithItsDefaultInItsRange) {
    std::map<std::string, int> seen;
    for (const keys::Entry& e : keys::All()) {
        std::string folded = e.name;
        for (char& ch : folded) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(++seen[folded], 1) << e.name;
        if (!e.range) continue;
        EXPECT_LE(e.range->min, e.range->max) << e.name;
        double v = 0;
        // A ranged key's default must parse as a number and lie inside its range.
        ASSERT_TRUE(ParseSettingNumber(e.def, v)) << e.name;
        EXPECT_GE(v, e.range->min) << e.name;
        EXPECT_LE(v, e.range->max) << e.name;
    }
    // Every key the header declares is in the list, the numbered ones by their prefix.
    std::ifstream in(std::filesystem::path(ORBELUN_SOURCE_DIR) / "src/core/store/keys.h");
    std::stringstream text;
    text << in.rdbuf();
    const std::string header = text.str();
    // Matches declarations of the form "inline [const] XxxKey name" or "name(params)", followed by
    // "{" and optionally "return {", and captures the first quoted name.
    const std::regex declared(R"(inline (?:const )?\w+Key \w+(?:\([^)]*\))?\s*\{\s*(?:return \{)?\s*"(\w+)\")");
    int found = 0;
    for (auto it = std::sregex_iterator(header.begin(), header.end(), declared); it != std::sregex_iterator(); ++it) {
        ++found;
        std::string name = (*it)[1];
        for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        // A parenthesis in the match marks a function, whose quoted text is only the prefix of a
        // numbered key.
        const bool numbered = (*it)[0].str().find('(') != std::string::npos;
        bool listed = false;
        // A numbered key needs some listed key starting with its prefix, while a plain key needs
        // an exact match.
        for (const auto& [key, n] : seen) listed = listed || (numbered ? key.rfind(name, 0) == 0 : key == name);
        EXPECT_TRUE(listed) << (*it)[1];
    }
    // Without this check, a regex that matched nothing would let the test pass with no work done.
    EXPECT_GT(found, 0) << "the header's declarations were not recognised";
}

// Code of the program (comments taken out) that passes a quoted key to a
// settings read or write, or builds a key from a quoted prefix there.
TEST(SettingKeys, NoSourceReachesTheStoreWithAQuotedKey) {
    namespace fs = std::filesystem;
    const fs::path src = fs::path(ORBELUN_SOURCE_DIR) / "src";
    // Flags any identifier containing "Setting" that is called with a string literal as its first
    // argument.
    const std::regex call(R"(\b\w*Setting\w*\s*\(\s*")");
    // Comments are replaced by a space, so that quoted keys in prose are ignored and the tokens on
    // either side do not merge.
    const std::regex comment(R"(//[^\n]*|/\*[\s\S]*?\*/)");
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".cxx")) continue;
        const std::string rel = fs::relative(entry.path(), src).generic_string();
        // keys.h is where the quoted names are declared, so it is the one file allowed to hold
        // them.
        if (rel == "core/store/keys.h") continue;
        ++files;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string code = std::regex_replace(text.str(), comment, " ");
        for (auto it = std::sregex_iterator(code.begin(), code.end(), call); it != std::sregex_iterator(); ++it) {
            // Reports up to 60 characters from the call, cut at the first line break.
            const std::string rest = code.substr(it->position(), 60);
            ADD_FAILURE() << rel << ": " << rest.substr(0, rest.find('\n'));
        }
    }
    // Fails if the walk found too few files, which would mean the source directory was wrong.
    EXPECT_GT(files, 100);
}

}  // namespace
