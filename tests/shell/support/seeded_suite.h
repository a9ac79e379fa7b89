// A suite on the seed databases in a temporary home of its own, opened once per
// suite, whose every test starts from the same data: the databases and every
// other file of the data folder as they stood when the suite's first test
// began. Whatever a test writes (through the tables, the settings, its own
// connections or plain file writes) is put back before the next test, the
// tables are read again and the settings and orbs re-read from the file.
//
//   class MyWindowTest : public shelltest::SeededSuite {
//   protected:
//       static void SetUpTestSuite() {
//           SeededSuite::SetUpTestSuite();  // the home and the opened databases
//           ...                             // what every test needs; kept in the snapshot
//       }
//   };
//
// The putting back happens in the base's constructor, so a suite's own SetUp
// and TearDown need not call the base's. A suite that opens the databases in
// another way (a main window) derives from MainWindowSuite, which is one too.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "shell/support/shell_test_util.h"

namespace shelltest {

// The files of a data folder at one moment, and their putting back.
class DataSnapshot {
public:
    // Copies every file below `folder` (in memory).
    void Take(const std::string& folder);
    // Makes the folder hold again what it held at Take: files written since are
    // put back (an open database through SQLite, so its connections see it),
    // files made since removed, files removed made again. The tables over a
    // database that changed are read again; the settings and orbs are re-read
    // from "personal.dbm". Edits and pending changes of the tables are dropped.
    void Restore();
    bool taken() const { return !folder_.empty(); }
    const std::string& folder() const { return folder_; }
    void Clear();

private:
    std::string folder_;
    std::map<std::string, std::string> files_;  // path relative to the folder -> content at Take
    std::map<std::string, std::string> live_;   // the same after the last putting back
};

class SeededSuite : public ::testing::Test {
protected:
    // The first test of a suite takes the snapshot, every later one puts it back.
    SeededSuite();

    // A new home with the seed databases opened as the start-up opens them
    // (language and zone tables left to the suite).
    static void SetUpTestSuite();
    // Closes the databases and deletes the home.
    static void TearDownTestSuite();

    // Puts the data back now (a test that wants the fresh data half-way).
    static void RestoreData();
    // Forgets the snapshot (the home is going away).
    static void DropSnapshot();

    // True in the test that took the snapshot (the suite's first).
    bool tookSnapshot() const { return tookSnapshot_; }

    static TempHome* home;

private:
    bool tookSnapshot_ = false;
    static DataSnapshot snapshot_;
    static const void* snapshotSuite_;
};

}  // namespace shelltest
