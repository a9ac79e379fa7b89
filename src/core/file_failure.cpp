// The cause of a failed file operation and its text.
#include "core/FileFailure.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <vector>

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "core/Phrases.h"
#include "db/Connection.h"
#include "db/Dataset.h"

namespace {

// Below this much free space a write that failed for no told reason is put
// down to a full disk.
constexpr uint64_t kLowSpace = 1024 * 1024;

bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// access(2) refused for lack of permission (the superuser is never refused).
bool Refused(const std::string& path, int mode, FileCause& cause) {
    if (::access(path.c_str(), mode) == 0) return false;
    if (errno == EROFS) {
        cause = FileCause::ReadOnlyDisk;
        return true;
    }
    if (errno == EACCES || errno == EPERM) {
        cause = FileCause::NoPermission;
        return true;
    }
    return false;
}

// What the file system says: the folder, the mount, the permissions, the free space.
FileCause FromFileSystem(const FileFailure& f) {
    if (f.path.empty()) return FileCause::Unknown;
    const std::string folder = FolderOfPath(f.path);
    const bool fileExists = Exists(f.path);
    if (!fileExists) {
        if (!folder.empty() && !IsFolder(folder)) return FileCause::FolderMissing;
        if (!f.writing) return FileCause::FileMissing;
    }
    const std::string where = fileExists ? f.path : folder;
    struct statvfs vfs {};
    const bool haveVfs = !where.empty() && ::statvfs(where.c_str(), &vfs) == 0;
    if (haveVfs && f.writing && (vfs.f_flag & ST_RDONLY)) return FileCause::ReadOnlyDisk;
    FileCause cause = FileCause::Unknown;
    if (fileExists && Refused(f.path, f.writing ? W_OK : R_OK, cause)) return cause;
    // A new file, and SQLite's journal beside an old one, need a writable folder.
    if (f.writing && !folder.empty() && Refused(folder, W_OK | X_OK, cause)) return cause;
    if (!f.writing && !folder.empty() && Refused(folder, X_OK, cause)) return cause;
    if (haveVfs && f.writing && uint64_t(vfs.f_bavail) * uint64_t(vfs.f_frsize) < kLowSpace)
        return FileCause::DiskFull;
    return FileCause::Unknown;
}

FileCause FromErrno(const FileFailure& f) {
    switch (f.sysError) {
    case EACCES:
    case EPERM: return FileCause::NoPermission;
    case EROFS: return FileCause::ReadOnlyDisk;
    case ENOSPC:
    case EDQUOT: return FileCause::DiskFull;
    case EBUSY:
    case ETXTBSY: return FileCause::InUse;
    case ENOENT:
    case ENOTDIR: {
        const FileCause seen = FromFileSystem(f);
        if (seen != FileCause::Unknown) return seen;
        return f.writing ? FileCause::FolderMissing : FileCause::FileMissing;
    }
    default: return FromFileSystem(f);
    }
}

}  // namespace

std::string FolderOfPath(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return {};
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

FileCause DiagnoseFileFailure(const FileFailure& f) {
    if (f.sqliteCode != 0) {
        switch (f.sqliteCode & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return FileCause::InUse;
        case SQLITE_FULL: return FileCause::DiskFull;
        case SQLITE_PERM:
        case SQLITE_AUTH: return FileCause::NoPermission;
        case SQLITE_NOTADB: return FileCause::NotDatabase;
        case SQLITE_CORRUPT: return FileCause::Damaged;
        case SQLITE_READONLY: {
            // A file opened read-only: the mount or the permissions made it so.
            const FileCause seen = FromFileSystem(f);
            return seen == FileCause::ReadOnlyDisk ? seen : FileCause::NoPermission;
        }
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR: return FromErrno(f);
        default:
            // A statement's own fault (a constraint, a missing table): nothing of the file system.
            return FileCause::Unknown;
        }
    }
    return FromErrno(f);
}

std::string FileCauseText(FileCause cause, const std::string& folder) {
    switch (cause) {
    case FileCause::FolderMissing: {
        std::string text = GetPhrase(4480);  // "The folder "%1" does not exist"
        const size_t at = text.find("%1");
        if (at != std::string::npos) text.replace(at, 2, folder);
        return text;
    }
    case FileCause::FileMissing: return GetPhrase(4481);
    case FileCause::NoPermission: return GetPhrase(4482);
    case FileCause::ReadOnlyDisk: return GetPhrase(4483);
    case FileCause::DiskFull: return GetPhrase(4484);
    case FileCause::InUse: return GetPhrase(4485);
    case FileCause::NotDatabase: return GetPhrase(4486);
    case FileCause::Damaged: return GetPhrase(4487);
    case FileCause::Unknown: break;
    }
    return {};
}

std::string DescribeFileFailure(const FileFailure& f) {
    std::string text = FileCauseText(DiagnoseFileFailure(f), FolderOfPath(f.path));
    if (text.empty()) text = GetPhrase(4488);  // "The file cannot be read or written"
    std::string system = f.systemText;
    while (!system.empty() && (system.back() == '.' || system.back() == ' ' || system.back() == '\n')) system.pop_back();
    // Without the phrases (not open yet) the system's text is all there is.
    if (text.empty()) return system;
    if (!system.empty() && system != text) text += " (" + system + ")";
    return text + ".";
}

std::string DescribeFileFailureBriefly(const FileFailure& f) {
    const std::string cause = FileCauseText(DiagnoseFileFailure(f), FolderOfPath(f.path));
    return cause.empty() ? DescribeFileFailure(f) : cause + ".";
}

std::string DescribeDbFailure(const db::Connection& conn) {
    return DescribeFileFailure({conn.path(), 0, conn.errorCode(), conn.errorMessage()});
}

std::string DescribeDbFailure(const db::Dataset& table) {
    return DescribeFileFailure({table.connection().path(), 0, table.errorCode(), table.errorMessage()});
}

std::string DescribeDbFailure(const std::string& path, const db::ApplyResult& r) {
    if (!r.message.empty() || r.errors.empty()) return DescribeFileFailure({path, 0, r.code, r.message});
    // One line for each refused change.
    std::string lines;
    for (const db::UpdateError& e : r.errors)
        lines += (lines.empty() ? "" : "\n") + DescribeFileFailure({path, 0, e.code, e.message});
    return lines;
}

std::string DescribeDbFailureBriefly(const std::string& path, const db::ApplyResult& r) {
    if (!r.message.empty() || r.errors.empty()) return DescribeFileFailureBriefly({path, 0, r.code, r.message});
    std::vector<std::string> causes;
    for (const db::UpdateError& e : r.errors) {
        std::string cause = DescribeFileFailureBriefly({path, 0, e.code, e.message});
        if (std::find(causes.begin(), causes.end(), cause) == causes.end()) causes.push_back(std::move(cause));
    }
    std::string text;
    for (const std::string& c : causes) text += (text.empty() ? "" : " ") + c;
    return text;
}
