/*
 * Gives each shell test a private $HOME in a temporary folder, builds the program's data folder
 * there from the seed databases, and opens them as start-up does. It also reads and writes the
 * database files through connections separate from the program's. TempHome must outlive whatever
 * uses its folder, since its destructor deletes the folder and puts $HOME back. AddStoredPerson
 * writes the new row to the file before returning, while AddPendingPerson leaves it to the table.
 */
#include "shell_test_util.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "core/Konstanty.h"
#include "core/Settings.h"
#include "db/Connection.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/AppState.h"
#include "shell/Panels.h"
#include "shell/Tables.h"
#include "shell/Zone.h"
#include "wheel/Kresli.h"

namespace fs = std::filesystem;

namespace shelltest {

// This is the compile-time value, which stays fixed even after UsePrivateSeeds points the
// environment variable of the same name elsewhere.
std::string SeedDir() { return ORBELUN_SEED_DIR; }

namespace {

// Where the temporary homes go: $TMPDIR when it is set, else the memory-backed
// /dev/shm when there is one. Every start copies and syncs the databases; on a
// disk those syncs are most of a start-up test's time, in memory they cost nothing.
fs::path TemporaryHomesFolder() {
    const char* chosen = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. When TMPDIR is set, or /dev/shm is not writable and
    // searchable, the standard library's temporary folder is used.
    if ((!chosen || !*chosen) && access("/dev/shm", W_OK | X_OK) == 0) return "/dev/shm";
    return fs::temp_directory_path();
}

}  // namespace

TempHome::TempHome() {
    std::string tmpl = (TemporaryHomesFolder() / "orbelun-shell-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place and creates the folder, so tmpl must be a
    // writable buffer and the result points into it.
    char* made = mkdtemp(tmpl.data());
    if (!made) throw std::runtime_error("cannot create a temporary home");
    path_ = made;
    // The old $HOME is kept only when it was set, so the destructor knows whether to restore it or
    // remove it.
    if (const char* h = std::getenv("HOME")) {
        hadHome_ = true;
        oldHome_ = h;
    }
    setenv("HOME", path_.c_str(), 1);
    // Points the seed variable back at the build folder, in case an earlier home's UsePrivateSeeds
    // moved it.
    setenv("ORBELUN_SEED_DIR", ORBELUN_SEED_DIR, 1);
}

TempHome::~TempHome() {
    if (hadHome_)
        setenv("HOME", oldHome_.c_str(), 1);
    else
        unsetenv("HOME");
    setenv("ORBELUN_SEED_DIR", ORBELUN_SEED_DIR, 1);
    // With the error_code overload, file-system errors are reported through ec instead of thrown,
    // so the destructor does not fail over a folder that is already gone.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

// Only the .dbm files at the top of the seed folder are copied. copy_file with default options
// refuses to overwrite, so a second call on the same home throws.
std::string TempHome::UsePrivateSeeds() {
    std::string dir = path_ + "/seed";
    fs::create_directories(dir);
    for (const auto& e : fs::directory_iterator(SeedDir()))
        if (e.path().extension() == ".dbm") fs::copy_file(e.path(), fs::path(dir) / e.path().filename());
    setenv("ORBELUN_SEED_DIR", dir.c_str(), 1);
    return dir;
}

// Each call opens its own connection, so the statement runs outside the program's connections. A
// failure is non-fatal, and the test goes on unless the caller checks the result.
bool Exec(const std::string& file, const std::string& sql, const std::vector<db::Value>& params) {
    db::Connection c;
    if (!c.open(file)) {
        ADD_FAILURE() << file << ": " << c.errorMessage();
        return false;
    }
    if (!c.exec(sql, params)) {
        ADD_FAILURE() << sql << ": " << c.errorMessage();
        return false;
    }
    return true;
}

db::Value QueryValue(const std::string& file, const std::string& sql, const std::vector<db::Value>& params) {
    db::Connection c;
    // Read-only, so a query cannot change the file.
    if (!c.open(file, db::OpenMode::ReadOnly)) {
        ADD_FAILURE() << file << ": " << c.errorMessage();
        return {};
    }
    db::QueryResult r = c.query(sql, params);
    if (!r.ok) {
        ADD_FAILURE() << sql << ": " << c.errorMessage();
        return {};
    }
    if (r.rows.empty() || r.rows[0].empty()) return {};
    return r.rows[0][0];
}

// The block starts at the 4096-byte boundary at or below the middle. A 10000-byte file gets 4096
// bytes at offset 4096 (10000/2 = 5000, rounded down). A 3000-byte file is overwritten from offset
// 0 for its 3000 bytes, because the write is cut at the end and the file never grows.
void CorruptMiddle(const std::string& file) {
    const auto size = fs::file_size(file);
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    // ASSERT returns from this void function at once, so a file that cannot be opened is left
    // untouched.
    ASSERT_TRUE(f.good()) << file;
    std::string garbage(4096, '\0');
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 131 + 7) & 0xFF);
    f.seekp(static_cast<std::streamoff>(size / 2 / 4096 * 4096));
    f.write(garbage.data(), static_cast<std::streamsize>(std::min<uintmax_t>(garbage.size(), size - size / 2 / 4096 * 4096)));
}

std::string ReadAll(const std::string& file) {
    std::ifstream f(file, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void OpenSeededDatabases(const TempHome& home) {
    DataFolder = home.DataFolder();
    std::string err;
    ASSERT_TRUE(CreateDataFolderFromSeeds(DataFolder, &err)) << err;
    StartupMessageBox = [](const std::string& t) { ADD_FAILURE() << "start-up message: " << t; };
    // The restored flag is not looked at; only the Ready outcome counts.
    bool restored = false;
    ASSERT_EQ(OpenDatabases(restored), StartupOutcome::Ready);
}

void InitOnce() {
    // A function-local flag runs InitKonstanty at most once per process, however many suites reset
    // the state.
    static bool done = false;
    if (!done) {
        InitKonstanty();
        done = true;
    }
}

void ResetShellState() {
    InitOnce();
    DB.CloseAll();
    ResetSettingsStore();
    ResetChartState();
    SetZoneTables({});
    StatusNotice.clear();
    TFrmDotaz::QueuedAnswers.clear();
    TFrmDotaz::ShownTexts.clear();
    TFrmDotaz::AutoAnswer = false;
    // A new program run: start-up has not finished yet.
    AppReady = false;
    StartupDone = false;
}

// The previous notice handler is saved and restored by the destructor. The new handler captures
// this, which is why copying is deleted.
RefusedWrites::RefusedWrites(db::Connection& connection)
    : connection_(connection), savedNotice_(WriteFailureNotice) {
    WriteFailureNotice = [this](const std::string& t) { told.push_back(t); };
    // A timeout of 0 makes a locked file fail at the first try.
    connection_.setBusyTimeout(0);
}

RefusedWrites::~RefusedWrites() {
    WriteFailureNotice = savedNotice_;
    connection_.setBusyTimeout(2000);  // as the start-up sets it
}

int AddPendingPerson(const std::string& name, int sex, double datum, int place) {
    db::Dataset& t = *DB.TableOsoby;
    t.setFiltered(false);
    t.insert();
    t.setValue("Jmeno", db::Value(name));
    t.setValue("Sex", db::Value(sex));
    t.setValue("Datum", db::Value(datum));
    t.setValue("Misto", db::Value(place));
    // A failed post only records a failure; the ID is then read from whatever row is current.
    EXPECT_TRUE(t.post()) << name;
    return static_cast<int>(t.asInt("ID"));
}

int AddStoredPerson(const std::string& name, int sex, double datum, int place) {
    if (!DB.TableOsoby) {
        ADD_FAILURE() << "the persons table is not open";
        return 0;
    }
    db::Dataset& osoby = *DB.TableOsoby;
    osoby.insert();
    osoby.setValue("Jmeno", db::Value(name));
    osoby.setValue("Sex", db::Value(sex));
    osoby.setValue("Datum", db::Value(datum));
    osoby.setValue("Misto", db::Value(place));
    // If the post or the apply fails, 0 is returned and the row stays as the table holds it. The
    // ID is read only after the commit.
    if (!osoby.post() || !osoby.ApplyUpdates().ok) {
        ADD_FAILURE() << "the person " << name << " was not written";
        return 0;
    }
    osoby.CommitUpdates();
    return static_cast<int>(osoby.asInt("ID"));
}

}  // namespace shelltest
