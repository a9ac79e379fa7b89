// The start-up tests: each test starts and closes the main window as often as
// it needs, in a temporary home of its own, and hears the start-up messages.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shell/support/shell_test_util.h"

class TForm1;

namespace shelltest {

class StartupSuite : public ::testing::Test {
protected:
    StartupSuite();
    ~StartupSuite() override;
    void SetUp() override;
    void TearDown() override;

    // Creates the main window (its creation half of start-up runs).
    TForm1& Start();
    // Ends the program the way closing the main window does, and lets go of the files.
    void Stop();
    // The text of a phrase as the shipped phrase table holds it, by default in the
    // language of the shipped "jazyk" (Czech).
    std::string SeedPhrase(int id, const std::string& column = "CZ");

    std::unique_ptr<TempHome> home;
    std::unique_ptr<TForm1> form;
    std::vector<std::string> messages;
};

// The database file passes the start-up check of the database it stands for.
bool IsSound(const std::string& file, const std::string& name);
bool Contains(const std::string& text, const std::string& part);
// Names in a folder that a temporary copy carries.
std::vector<std::string> TemporaryFilesIn(const std::string& dir);
// Messages one after another, for a failure's record.
std::string Joined(const std::vector<std::string>& texts);
bool HasColumn(const std::string& file, const std::string& table, const std::string& column);

}  // namespace shelltest

// The name the start-up tests go by.
using StartupTest = shelltest::StartupSuite;
