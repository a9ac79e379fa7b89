/*
 * Helpers that build the data-layer test fixtures: a unique temporary folder removed with its
 * contents, databases created by running a script through raw SQLite, and whole-file reads, writes
 * and in-place overwrites. MakeDatabase throws on any open or script error, closing the handle
 * first.
 */
#include "db/support/db_test_util.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace dbtest {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "orbelun-db-XXXXXX").string();
    // mkdtemp replaces the XXXXXX inside the buffer itself, so tmpl then holds the created
    // folder's name.
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    // Full owner rights go back on the folder first, so a test that removed them cannot block
    // removal; errors are ignored.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

void MakeDatabase(const std::string& path, const std::string& script) {
    sqlite3* h = nullptr;
    if (sqlite3_open(path.c_str(), &h) != SQLITE_OK) throw std::runtime_error("cannot create " + path);
    char* err = nullptr;
    if (sqlite3_exec(h, script.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::string m = err ? err : "?";
        sqlite3_free(err);
        sqlite3_close(h);
        throw std::runtime_error("script failed: " + m);
    }
    sqlite3_close(h);
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << bytes;
}

std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void Scribble(const std::string& path, long offset, long count) {
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(offset);
    // Byte i becomes (i·37+11) mod 256: 11, 48, 85 and so on.
    for (long i = 0; i < count; ++i) f.put(char((i * 37 + 11) & 0xFF));
}

}  // namespace dbtest
