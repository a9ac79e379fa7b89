// The shipped "personal.dbm" opened as the main window opens it, in a temporary
// home: the tables "Stat", "LC" and "Mista", the phrases, the zone lookup
// following the tables, and the dialog seam answering.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "db/Value.h"
#include "shell/support/seeded_suite.h"
#include "shell/support/shell_test_util.h"

namespace peopletest {

// Opens the databases once per suite; each test may change them freely (the
// next test starts from the data as the suite's first test found it).
class ShippedTables : public shelltest::SeededSuite {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // The personal database file of the temporary home.
    static std::string Personal();
    // A value read through a connection of its own.
    static db::Value FileValue(const std::string& sql, const std::vector<db::Value>& params = {});
    // Sets the language and the name columns.
    static void UseLanguage(int index);
};

}  // namespace peopletest
