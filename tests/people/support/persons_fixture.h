// The persons window and the birthdays list on a started main window in a
// temporary home: the shipped places, states and rules, the main window's
// table rules, persons and events written to the file as the program writes
// them, the wheel's redraws counted, and the seams of the dialog, the states
// window and the system's URL opener answering.
#pragma once

#include <gtest/gtest.h>

#include <QUrl>
#include <memory>
#include <string>
#include <vector>

#include "db/Value.h"
#include "shell/support/main_window_suite.h"
#include "shell/support/shell_test_util.h"

class TForm1;
class TFrmOsoby;

namespace peopletest {

class MainWindowTables : public shelltest::MainWindowSuite {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A person (or an event of a person) written through the table's own rules; its ID.
    static int AddPerson(const std::string& name, double stored, int place = 479, const std::string& mail = {});
    static int AddEvent(int person, const std::string& name, double stored, int place = 479);
    // A value of the file, read through a connection of its own.
    static db::Value InFile(const std::string& sql, const std::vector<db::Value>& params = {});
    static std::string Personal();
    // The language and its name columns (the places in that language's order).
    static void UseLanguage(int index);

    // Redraws of the wheel since the last reset.
    static int draws;
    // URLs handed to the system.
    static std::vector<QUrl> opened;
    // Notices of failed writes.
    static std::vector<std::string> failures;
};

// Stored date-time of a local date and time.
double Stored(int y, int mo, int d, int h = 0, int mi = 0);

}  // namespace peopletest
