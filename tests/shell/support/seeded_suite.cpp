/*
 * Takes a byte copy of every file in a suite's data folder and puts it back between tests. Take
 * reads the files into files_ (the snapshot) and live_ (the bytes last known on disk). Restore
 * first drops open edits and transactions and deletes anything new. It then rewrites only the
 * files whose bytes differ from live_: through SQLite when a program connection has the file open,
 * and directly otherwise. Finally it makes the tables and the settings read again. SeededSuite's
 * constructor takes the snapshot in a suite's first test and restores it in every later test of
 * that suite and home.
 */
#include "seeded_suite.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "core/astrocalcul/aspect_kinds.h"
#include "core/Settings.h"
#include "shell/Databases.h"

namespace fs = std::filesystem;

namespace shelltest {

namespace {

// Reads in binary mode so the bytes compare exactly. It returns false when the file cannot be
// opened, which Restore treats as a missing file.
bool ReadFile(const fs::path& p, std::string& out) {
    std::ifstream f(p, std::ios::binary);
    if (!f) return false;
    std::ostringstream s;
    s << f.rdbuf();
    out = s.str();
    return true;
}

// Truncates any old content. The stream's state after the write is the result.
bool WriteFile(const fs::path& p, const std::string& content) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(content.data(), static_cast<std::streamsize>(content.size()));
    return bool(f);
}

std::vector<db::Connection*> Connections() { return {&DB.personal, &DB.program, &DB.texty, &DB.lunar, &DB.kelt}; }

// Only tables that exist and are open count; the others have nothing to check or read again.
std::vector<db::Dataset*> Tables() {
    std::vector<db::Dataset*> all;
    for (auto* t : {&DB.TablePoznObjekt, &DB.TableNastav, &DB.TableStat, &DB.TableMista, &DB.TableLC,
                    &DB.TableOsoby, &DB.TableEvent, &DB.TableOrbis, &DB.TableFraze, &DB.TableAsteroid,
                    &DB.TableSuma, &DB.TableSymbol, &DB.TableNumera, &DB.TableSada, &DB.TableAstro,
                    &DB.TableLuna, &DB.TableKelt})
        if (*t && (*t)->isOpen()) all.push_back(t->get());
    return all;
}

// The program's connection open on that file, or null.
db::Connection* ConnectionOn(const fs::path& file) {
    // The error_code overload of equivalent does not throw when a path is missing; that comparison
    // simply fails.
    std::error_code ec;
    for (db::Connection* c : Connections())
        if (c->isOpen() && !c->path().empty() && fs::equivalent(c->path(), file, ec)) return c;
    return nullptr;
}

// Writes a whole database image into the database file through SQLite, so that
// the connections open on it take the new content at their next read.
bool CopyIntoDatabase(const std::string& image, const fs::path& file, std::string& error) {
    sqlite3* src = nullptr;
    sqlite3* dst = nullptr;
    bool ok = false;
    if (sqlite3_open_v2(":memory:", &src, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_open_v2(file.c_str(), &dst, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        // sqlite3_deserialize keeps the buffer; it frees it with sqlite3_free.
        auto* buf = static_cast<unsigned char*>(sqlite3_malloc64(image.size()));
        std::copy(image.begin(), image.end(), buf);
        if (sqlite3_deserialize(src, "main", buf, image.size(), image.size(),
                                SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) == SQLITE_OK) {
            // Waits up to 2 s for a lock held by one of the program's connections instead of
            // failing at once.
            sqlite3_busy_timeout(dst, 2000);
            // Only tests read it back, and never after a crash.
            sqlite3_exec(dst, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
            if (sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main")) {
                // A step of -1 copies all pages in one go, so only SQLITE_DONE means the whole
                // image arrived.
                ok = sqlite3_backup_step(b, -1) == SQLITE_DONE;
                sqlite3_backup_finish(b);
            }
        }
        if (!ok) error = sqlite3_errmsg(dst ? dst : src);
    } else {
        error = dst ? sqlite3_errmsg(dst) : "cannot open";
    }
    // Both handles are closed on every path, including when one of them failed to open.
    sqlite3_close(dst);
    sqlite3_close(src);
    return ok;
}

}  // namespace

void DataSnapshot::Clear() {
    folder_.clear();
    files_.clear();
    live_.clear();
}

// The snapshot holds file bytes only, so unwritten table changes would be lost from it; they are
// reported as failures instead.
void DataSnapshot::Take(const std::string& folder) {
    Clear();
    for (db::Dataset* t : Tables())
        if (t->state() != db::DatasetState::Browse || t->UpdatesPending())
            ADD_FAILURE() << "table " << t->tableName() << " has changes not written when the snapshot is taken";
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(folder, ec)) {
        // Only regular files are recorded; a folder is kept later only if it holds a recorded
        // file.
        if (!e.is_regular_file()) continue;
        std::string content;
        if (!ReadFile(e.path(), content)) {
            ADD_FAILURE() << "cannot read " << e.path();
            continue;
        }
        // Keys are relative paths, so files_ is ordered and the folder test in Restore can search
        // it by prefix.
        const std::string rel = fs::relative(e.path(), folder).string();
        live_[rel] = content;
        files_[rel] = std::move(content);
    }
    folder_ = folder;
}

void DataSnapshot::Restore() {
    if (!taken()) return;
    // Collects the connections whose data changed, so that only their tables are read again.
    std::set<db::Connection*> changed;
    // Edits and unwritten changes are dropped.
    for (db::Dataset* t : Tables()) {
        if (t->state() != db::DatasetState::Browse) t->cancel();
        if (t->UpdatesPending()) {
            t->CancelUpdates();
            changed.insert(&t->connection());
        }
    }
    for (db::Connection* c : Connections())
        if (c->isOpen() && c->inTransaction()) {
            c->rollback();
            changed.insert(c);
        }
    // Files and folders made since go (deepest first).
    std::error_code ec;
    std::vector<fs::path> extra;
    for (const auto& e : fs::recursive_directory_iterator(folder_, ec)) {
        const std::string rel = fs::relative(e.path(), folder_).string();
        if (e.is_directory()) {
            const std::string prefix = rel + "/";
            // A folder stays only if some recorded file starts with "folder/". For example, with
            // the key "style/s1.s", the folder "style/s.." has the prefix "style/s../". Since '.'
            // sorts before '1', lower_bound lands on "style/s1.s", which does not start with that
            // prefix, so the folder is removed. A folder that held no file at the snapshot goes as
            // well.
            auto it = files_.lower_bound(prefix);
            if (it == files_.end() || it->first.compare(0, prefix.size(), prefix) != 0) extra.push_back(e.path());
        } else if (!files_.count(rel)) {
            extra.push_back(e.path());
        }
    }
    // The iteration lists a folder before its contents, so going backwards removes the deepest
    // paths first.
    for (auto it = extra.rbegin(); it != extra.rend(); ++it) fs::remove_all(*it, ec);
    // What differs is put back.
    for (const auto& [rel, content] : files_) {
        const fs::path file = fs::path(folder_) / rel;
        std::string now;
        const bool exists = ReadFile(file, now);
        // Compared with live_, not with the snapshot: a database rewritten through SQLite never
        // matches its image byte for byte, but it matches live_ until something changes it again.
        if (exists && now == live_[rel]) continue;
        db::Connection* c = exists ? ConnectionOn(file) : nullptr;
        std::string error;
        if (c) {
            if (!CopyIntoDatabase(content, file, error)) ADD_FAILURE() << "cannot put back " << file << ": " << error;
            changed.insert(c);
        } else {
            // The parent folder may have been deleted above, so it is made again before the write.
            fs::create_directories(file.parent_path(), ec);
            if (!WriteFile(file, content)) ADD_FAILURE() << "cannot put back " << file;
        }
        // A database written through SQLite differs from its image in its header.
        if (!ReadFile(file, live_[rel])) live_[rel] = content;
    }
    // The tables over a changed file read it again.
    for (db::Dataset* t : Tables())
        if (changed.count(&t->connection()) && !t->Refresh())
            ADD_FAILURE() << "table " << t->tableName() << ": " << t->errorMessage();
    // Opened again after the data is put back, so the settings and the orb table are read from the
    // restored personal database.
    if (DB.personal.isOpen()) {
        std::string error;
        if (!OpenSettingsStore(&DB.personal, &error)) ADD_FAILURE() << error;
        LoadOrbTable(&DB.personal);
    }
}

TempHome* SeededSuite::home = nullptr;
DataSnapshot SeededSuite::snapshot_;
// Identifies the suite that took the snapshot, so that another suite never restores it.
const void* SeededSuite::snapshotSuite_ = nullptr;

SeededSuite::SeededSuite() {
    // A null home means the suite's set-up failed, so there is nothing to take or restore.
    if (!home) return;  // the suite's set-up failed and says so
    const void* suite = ::testing::UnitTest::GetInstance()->current_test_suite();
    if (snapshot_.taken() && snapshotSuite_ == suite && snapshot_.folder() == home->DataFolder()) {
        snapshot_.Restore();
    } else {
        snapshot_.Take(home->DataFolder());
        snapshotSuite_ = suite;
        // Read by derived constructors, such as MainWindowSuite, to know whether to record their
        // own state or put it back.
        tookSnapshot_ = true;
    }
}

void SeededSuite::SetUpTestSuite() {
    DropSnapshot();
    ResetShellState();
    home = new TempHome();
    // Asserted so that a fatal failure while opening the databases ends the suite's set-up.
    ASSERT_NO_FATAL_FAILURE(OpenSeededDatabases(*home));
}

void SeededSuite::TearDownTestSuite() {
    DropSnapshot();
    ResetShellState();
    StartupMessageBox = nullptr;
    delete home;
    home = nullptr;
}

void SeededSuite::RestoreData() { snapshot_.Restore(); }

// Clearing the owner together with the snapshot makes the next test take a new snapshot.
void SeededSuite::DropSnapshot() {
    snapshot_.Clear();
    snapshotSuite_ = nullptr;
}

}  // namespace shelltest
