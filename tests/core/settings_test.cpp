// The settings store's mirror: case-insensitive keys, switches, numbers, write-through.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <optional>
#include <string>

#include "core/Settings.h"
#include "core/store/settings_backend.h"
#include "db/Value.h"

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

// A refused write stays in the mirror and pending: it is told once, tried again
// after the next write the file takes (oldest first), survives a reload of the same
// file, and a delete is kept the same way; the close's last try names what is left.
TEST(Settings, RefusedWritesAreToldOnceKeptAndWrittenLater) {
    std::vector<std::string> file;  // what reached the file, in order
    bool refuse = false;
    auto backend = [&](SettingsOp op, const std::string& k, const std::string& v, std::string* err) {
        if (refuse) {
            *err = "disk full";
            return false;
        }
        file.push_back((op == SettingsOp::Write ? "W " : "D ") + k + "=" + v);
        return true;
    };
    std::vector<std::string> told;
    SetSettingsRefusalNotice([&](const std::string& why) { told.push_back(why); });
    SetSettingsBackend(backend, {{"Old", "x"}});
    refuse = true;
    WriteSetting("a", "1");
    WriteSetting("b", "2");
    DeleteSetting("old");
    WriteSetting("a", "3");
    EXPECT_EQ(told, std::vector<std::string>{"disk full"});
    EXPECT_TRUE(file.empty());
    EXPECT_EQ(ReadSetting("a", ""), "3");
    EXPECT_FALSE(FindSetting("Old"));
    // Read anew from the file (which has none of them): the pending ones stay over it.
    SetSettingsBackend(backend, {{"Old", "x"}}, true);
    EXPECT_EQ(ReadSetting("a", ""), "3");
    EXPECT_FALSE(FindSetting("Old"));
    EXPECT_TRUE(SettingsWriteFailed());
    refuse = false;
    WriteSetting("c", "4");
    EXPECT_EQ(file, (std::vector<std::string>{"W c=4", "W a=3", "W b=2", "D Old="}));
    EXPECT_FALSE(SettingsWriteFailed());
    EXPECT_TRUE(WritePendingSettings().empty());
    // A new refusal after everything was written is told again; a muted one is not.
    refuse = true;
    WriteSetting("d", "5");
    EXPECT_EQ(told.size(), 2u);
    MuteSettingsRefusalNotice(true);
    refuse = false;
    WriteSetting("e", "6");
    refuse = true;
    WriteSetting("f", "7");
    EXPECT_EQ(told.size(), 2u);
    std::string why;
    EXPECT_EQ(WritePendingSettings(&why), std::vector<std::string>{"f"});
    EXPECT_EQ(why, "disk full");
    refuse = false;
    EXPECT_TRUE(WritePendingSettings().empty());
    EXPECT_EQ(file.back(), "W f=7");
    // A fresh mirror drops them.
    refuse = true;
    WriteSetting("g", "8");
    SetSettingsBackend(backend, {});
    EXPECT_FALSE(SettingsWriteFailed());
    EXPECT_TRUE(WritePendingSettings().empty());
    SetSettingsRefusalNotice(nullptr);
    ResetSettingsStore();
}

// Every reader of a stored or typed number, once under the "C" locale and once
// under a Czech one (whose C library takes only "," as the decimal separator).
class NumberReadersUnderLocale : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        const char* old = std::setlocale(LC_ALL, nullptr);
        saved_ = old ? old : "C";
        if (!std::setlocale(LC_ALL, GetParam()))
            FAIL() << "locale " << GetParam() << " is missing; scripts/deps.sh generates it";
    }
    void TearDown() override {
        std::setlocale(LC_ALL, saved_.c_str());
        ResetSettingsStore();
    }
    std::string saved_;
};

TEST_P(NumberReadersUnderLocale, BothSeparatorsReadAlike) {
    struct Case {
        const char* text;
        std::optional<double> value;  // none: not a number
    };
    const Case cases[] = {
        {"75.5", 75.5}, {"75,5", 75.5},   {" 75,5 ", 75.5}, {"-12.25", -12.25}, {"-12,25", -12.25},
        {"+3,5", 3.5},  {"2.0", 2.0},     {"2,0", 2.0},     {"7", 7.0},         {"1e3", 1000.0},
        {"0,001", 0.001}, {"abc", {}},    {"", {}},         {"   ", {}},        {"0x10", {}},
        {"1,5,5", {}},  {"1.5,5", {}},    {"nan", {}},      {"inf", {}},        {"12 5", {}},
        {"+-5", {}},    {"+", {}},        {"5%", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        double parsed = -999;
        EXPECT_EQ(ParseSettingNumber(c.text, parsed), c.value.has_value());
        if (c.value) EXPECT_DOUBLE_EQ(parsed, *c.value);

        ResetSettingsStore();
        WriteSetting("orbis_partner", c.text);
        EXPECT_DOUBLE_EQ(ReadNumberSetting("orbis_partner", 50.0), c.value.value_or(50.0));
        const bool whole = c.value && std::isfinite(*c.value) && std::fabs(*c.value) < 2e9;
        EXPECT_EQ(ReadIntSetting("orbis_partner", 479), whole ? static_cast<int>(*c.value) : 479);

        // The data layer reads stored text the same way.
        double d = -999;
        EXPECT_EQ(db::ParseNumber(c.text, d), c.value.has_value());
        if (c.value) EXPECT_DOUBLE_EQ(d, *c.value);
        EXPECT_DOUBLE_EQ(db::Value(c.text).toDouble(), c.value.value_or(0.0));
        if (c.value) EXPECT_EQ(db::Value(c.text).toInt(), static_cast<int64_t>(std::nearbyint(*c.value)));
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, NumberReadersUnderLocale, ::testing::Values("C", "cs_CZ.UTF-8"),
                         [](const auto& info) { return std::string(info.index == 0 ? "C" : "Czech"); });

}  // namespace
