// Fixture of the numerology and tattva tests: the seed databases opened as
// the start-up opens them (once per suite, each test on the data as the
// suite's first test found it), the main window's table handlers, the
// phrases in a chosen language, a birth chart in the natal slot and the
// question dialog answering by itself.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "db/Value.h"
#include "shell/support/seeded_suite.h"

namespace textstest {

class SystemsSuite : public shelltest::SeededSuite {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // Sets the language and its column names.
    static void UseLanguage(int index);
    // The natal slot shown, born on that local date and time at a place.
    static void Birth(int year, int month, int day, int hour, int minute, double latitude = 50.0833,
                      double longitude = 14.4167, double zone = 1);
    // A value of texty.dbm read through a connection of its own.
    static db::Value TextsValue(const std::string& sql, const std::vector<db::Value>& params = {});
};

}  // namespace textstest
