// Fixture of the report tests: private copies of the seed databases opened as
// the main window opens them, the phrases, and a small chart put together by hand.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "shell/support/shell_test_util.h"

namespace textstest {

class TextsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens `set` of texty.dbm as the active text set.
    void OpenSet(const std::string& set);
    // Body slots 1..n hold codes 1..n (Sun ...) with their names; all active in slots 0..4.
    void ChooseBodies(int n);
    // Puts a body of a slot at a longitude with a house and natal house.
    void Place(int slot, int code, double longitude, int house, int natalHouse = 0);
    // Gives a slot twelve cusps 30 degrees apart from a start.
    void Cusps(int slot, double start);
    // Opens the object notes ("PoznObjekt" of a private personal.dbm) and the
    // main window's table hooks, so posts reach the files.
    void OpenNotes();
    // A natal-style slot record.
    void Person(int slot, const std::string& name, bool timeKnown);

    std::unique_ptr<shelltest::TempHome> home;
};

}  // namespace textstest
