// Temporary folders and small database files for the data-layer tests.
#pragma once

#include <string>

namespace dbtest {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    // Absolute path of a file inside the folder.
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Creates (or extends) a database file with raw SQLite, running a script of statements.
void MakeDatabase(const std::string& path, const std::string& script);
// Writes bytes to a file, replacing it.
void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
// Overwrites `count` bytes at `offset` with a garbage pattern.
void Scribble(const std::string& path, long offset, long count);

}  // namespace dbtest
