// Whether a backup copy already holds its file's database (db::CopyIsCurrent).
#include <sqlite3.h>

#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "db/Integrity.h"

namespace db {

namespace {

bool IsRegular(const std::string& path, struct stat& st) {
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Taken(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Reads exactly `n` bytes (fewer only at the end of the file); false on an error.
bool ReadFully(int fd, char* buf, size_t n, size_t& got) {
    got = 0;
    while (got < n) {
        const ssize_t r = ::read(fd, buf + got, n - got);
        if (r < 0) return false;
        if (r == 0) break;
        got += size_t(r);
    }
    return true;
}

// The header fields that a copy made by the online backup writes anew.
void MaskRewrittenHeaderFields(char* header) {
    for (const int at : {24, 40, 92, 96}) std::memset(header + at, 0, 4);
}

// Compares the two open files byte by byte, the rewritten header fields left out.
bool SameBytes(int a, int b, off_t size) {
    constexpr size_t kChunk = 1 << 16;
    std::vector<char> bufA(kChunk), bufB(kChunk);
    off_t done = 0;
    bool first = true;
    while (done < size) {
        size_t gotA = 0, gotB = 0;
        if (!ReadFully(a, bufA.data(), kChunk, gotA) || !ReadFully(b, bufB.data(), kChunk, gotB)) return false;
        if (gotA != gotB || gotA == 0) return false;
        if (first) {
            if (gotA < 100) return false;
            // Rollback-journal mode in both (the read and write versions are 1).
            for (const char* h : {bufA.data(), bufB.data()})
                if (h[18] != 1 || h[19] != 1) return false;
            MaskRewrittenHeaderFields(bufA.data());
            MaskRewrittenHeaderFields(bufB.data());
            first = false;
        }
        if (std::memcmp(bufA.data(), bufB.data(), gotA) != 0) return false;
        done += off_t(gotA);
    }
    return done == size;
}

}  // namespace

bool CopyIsCurrent(const std::string& file, const std::string& copy) {
    struct stat fileSt {}, copySt {};
    if (!IsRegular(file, fileSt) || !IsRegular(copy, copySt)) return false;
    if (fileSt.st_size != copySt.st_size || fileSt.st_size < 100) return false;
    if (fileSt.st_dev == copySt.st_dev && fileSt.st_ino == copySt.st_ino) return false;  // one file: no copy
    if (Taken(file + "-journal") || Taken(file + "-wal")) return false;
    // A journal beside the copy belongs to an older state of it: writing the copy anew removes it.
    if (Taken(copy + "-journal") || Taken(copy + "-wal")) return false;

    // A read transaction holds SQLite's shared lock on the file while its bytes are read.
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        sqlite3_close(h);
        return false;
    }
    bool locked = sqlite3_exec(h, "BEGIN; SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
    // The file as it stands under the lock (a journal could have come meanwhile).
    struct stat lockedSt {};
    locked = locked && IsRegular(file, lockedSt) && lockedSt.st_ino == fileSt.st_ino &&
             lockedSt.st_size == fileSt.st_size && !Taken(file + "-journal") && !Taken(file + "-wal");
    bool same = false;
    // The descriptors stay open until SQLite has let go of the file: closing another
    // descriptor of a file drops every POSIX lock the process holds on it.
    const int a = locked ? ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW) : -1;
    const int b = locked ? ::open(copy.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW) : -1;
    if (a >= 0 && b >= 0) same = SameBytes(a, b, fileSt.st_size);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(h);
    if (a >= 0) ::close(a);
    if (b >= 0) ::close(b);
    return same;
}

}  // namespace db
