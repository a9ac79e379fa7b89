// The settings store's mirror: case-insensitive keys, switches, numbers, write-through.
#include <gtest/gtest.h>

#include "core/Settings.h"
#include "core/store/settings_backend.h"

namespace {

TEST(Settings, KeysIgnoreCaseAndKeepFirstSpelling) {
    ResetSettingsStore();
    WriteBoolSetting("Sider", true);
    EXPECT_TRUE(ReadBoolSetting("SIDER", false));
    WriteSetting("SIDER", "0");
    auto all = AllSettings();
    ASSERT_EQ(all.size(), 1u);  // no second row for an existing key
    EXPECT_EQ(all[0].first, "Sider");
    EXPECT_EQ(all[0].second, "0");
}

TEST(Settings, SwitchesAndDefaults) {
    ResetSettingsStore();
    EXPECT_TRUE(ReadBoolSetting("Missing", true));
    EXPECT_EQ(ReadSetting("Missing", "dflt"), "dflt");
    for (const char* v : {"True", "yes", "", "2", "0"}) {
        WriteSetting("Flag", v);
        EXPECT_FALSE(ReadBoolSetting("Flag", true)) << v;
    }
    WriteSetting("Empty", "");
    EXPECT_EQ(ReadSetting("Empty", "dflt"), "");  // an empty stored value is not replaced
}

TEST(Settings, NumbersAcceptEitherSeparatorElseDefault) {
    ResetSettingsStore();
    WriteSetting("a", "12,5");
    WriteSetting("b", "12.5");
    WriteSetting("c", "abc");
    WriteSetting("d", "7");
    WriteSetting("e", "0x10");
    EXPECT_DOUBLE_EQ(ReadNumberSetting("a", 0), 12.5);
    EXPECT_DOUBLE_EQ(ReadNumberSetting("b", 0), 12.5);
    EXPECT_DOUBLE_EQ(ReadNumberSetting("c", 50), 50);
    EXPECT_EQ(ReadIntSetting("c", 3), 3);
    EXPECT_EQ(ReadIntSetting("d", 3), 7);
    EXPECT_EQ(ReadIntSetting("e", 3), 3);
    EXPECT_EQ(ReadIntSetting("none", 479), 479);
}

TEST(Settings, WriteThroughUsesStoredKeyAndReportsFailure) {
    std::vector<std::string> written;
    bool fail = false;
    SetSettingsBackend(
        [&](SettingsOp op, const std::string& k, const std::string& v, std::string* err) {
            if (fail) {
                *err = "disk full";
                return false;
            }
            written.push_back((op == SettingsOp::Write ? "W " : "D ") + k + "=" + v);
            return true;
        },
        {{"Jazyk", "2"}, {"JAZYK", "1"}});
    EXPECT_EQ(ReadSetting("jazyk", "0"), "2");  // a duplicate row: the first one wins
    WriteSetting("jazyk", "1");
    DeleteSetting("JAZYK");
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0], "W Jazyk=1");
    EXPECT_EQ(written[1], "D Jazyk=");
    fail = true;
    WriteSetting("x", "1");
    std::string msg;
    EXPECT_TRUE(SettingsWriteFailed(&msg));
    EXPECT_EQ(msg, "disk full");
    EXPECT_EQ(ReadSetting("x", ""), "1");  // the mirror keeps the value
    ResetSettingsStore();
}

}  // namespace
