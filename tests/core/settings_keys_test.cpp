// The table of settings keys: absent keys, numbered key names and the typed readers.
#include <gtest/gtest.h>

#include "core/Settings.h"

namespace {

TEST(SettingKeys, FindTellsAbsentFromEmpty) {
    ResetSettingsStore();
    EXPECT_FALSE(FindSetting("BarvaHoroskopu").has_value());
    WriteSetting("BarvaHoroskopu", "");
    ASSERT_TRUE(FindSetting("barvahoroskopu").has_value());
    EXPECT_EQ(*FindSetting("BARVAHOROSKOPU"), "");
    DeleteSetting("BarvaHoroskopu");
    EXPECT_FALSE(FindSetting("BarvaHoroskopu").has_value());
}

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

TEST(SettingKeys, DefaultsThatDependOnTheNumber) {
    EXPECT_EQ(keys::Objekt(20).def, 20);
    EXPECT_EQ(keys::Objekt(21).def, 0);
    EXPECT_TRUE(keys::UkazAspekt(1, 5).def);
    EXPECT_FALSE(keys::UkazAspekt(1, 6).def);
    // The conjunction's symbol has a default of its own; other kinds share theirs.
    EXPECT_STRNE(keys::AspectLineColor(1).def, keys::AspectSymbolColor(1).def);
    EXPECT_STREQ(keys::AspectLineColor(2).def, keys::AspectSymbolColor(2).def);
    EXPECT_STREQ(keys::AspectLineColor(20).def, "Darkslategray");
}

TEST(SettingKeys, ReadersTakeTheTableDefaultOnlyWhenAbsent) {
    ResetSettingsStore();
    EXPECT_EQ(ReadIntSetting(keys::Domov), 479);
    EXPECT_EQ(ReadSetting(keys::Sada), "AstroCZ");
    EXPECT_FALSE(ReadBoolSetting(keys::Sider));
    EXPECT_EQ(ReadSettingText(keys::Sider), "0");
    EXPECT_DOUBLE_EQ(ReadNumberSetting(keys::orbis_partner), 50.0);
    WriteSetting("domov", "12");
    WriteSetting("SIDER", "1");
    WriteSetting("Sada", "");
    EXPECT_EQ(ReadIntSetting(keys::Domov), 12);
    EXPECT_TRUE(ReadBoolSetting(keys::Sider));
    EXPECT_EQ(ReadSetting(keys::Sada), "");
}

}  // namespace
