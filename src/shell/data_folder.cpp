// The data folder and the five databases' files: the first start from the seeds,
// leftovers of an interrupted start, the check, the backup copy and the restore.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>

#include "core/Phrases.h"
#include "db/Connection.h"
#include "db/Integrity.h"
#include "db/Text.h"
#include "shell/AppState.h"
#include "shell/DataFolder.h"
#include "shell/ZoneValues.h"
#include "shell/Databases.h"

namespace fs = std::filesystem;

const char* const kStartupDatabases[5] = {"personal", "program", "texty", "lunar", "kelt"};

void TellStartup(const std::string& text) {
    if (StartupMessageBox) StartupMessageBox(text);
}

std::string DatabaseFile(const std::string& name) { return DataFolder + name + ".dbm"; }

std::string UserDataFolder() { return QDir::homePath().toStdString() + "/OB4/"; }

namespace {

void Tell(const std::string& text) { TellStartup(text); }

std::string BackupPath(const std::string& name) { return DataFolder + "BackUp/" + name + ".dbm"; }
std::string SeedPath(const std::string& name) {
    const std::string seeds = SeedFolder();
    return seeds.empty() ? std::string() : seeds + "/" + name + ".dbm";
}

bool Exists(const std::string& p) {
    std::error_code ec;
    return !p.empty() && fs::exists(p, ec);
}

std::string WithoutSlash(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

// A sentence about the file joined to a phrase that names no file.
std::string AboutFile(const std::string& text, const std::string& file) {
    return text + "\n" + StartupMessageText(StartupText::FileConcerned, file);
}

// A file or table name in the quotes of the start-up language.
std::string Quoted(const std::string& name) {
    return StartupLanguage() == 2 ? "\"" + name + "\"" : "„" + name + "“";
}

// The columns of the given tables in a file installed with the program.
std::vector<db::TableColumns> SeedColumns(const std::string& seed, const std::vector<std::string>& tables) {
    std::vector<db::TableColumns> out;
    db::Connection c;
    if (!Exists(seed) || !c.open(seed, db::OpenMode::Immutable)) return out;
    for (const std::string& table : tables) {
        db::QueryResult r = c.query("SELECT name FROM pragma_table_info(?1)", {db::Value(table)});
        if (!r.ok || r.rows.empty()) continue;
        db::TableColumns tc{table, {}};
        for (const db::Row& row : r.rows) tc.columns.push_back(row[0].toText());
        out.push_back(std::move(tc));
    }
    return out;
}

// Copies the seed tree into `to`: databases through the online copy, other files as they are.
bool CopySeedTree(const fs::path& from, const fs::path& to, bool onlyMissing, std::string* error) {
    std::error_code ec;
    auto checkedAtStart = [](const fs::path& rel) {
        for (const char* n : kStartupDatabases)
            if (rel == fs::path(std::string(n) + ".dbm")) return true;
        return false;
    };
    for (fs::recursive_directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path rel = fs::relative(it->path(), from, ec);
        if (ec) break;
        const std::string relName = rel.string();
        if (relName.empty() || relName[0] == '.') continue;  // build stamps and the like
        const fs::path target = to / rel;
        if (it->is_directory(ec)) {
            fs::create_directories(target, ec);
            if (ec) break;
            continue;
        }
        if (!it->is_regular_file(ec)) continue;
        // A missing database of the five is the start-up check's business (its copy comes first).
        if (onlyMissing && (checkedAtStart(rel) || fs::exists(target, ec))) continue;
        if (target.extension() == ".dbm") {
            db::BackupResult r = db::Backup(it->path().string(), target.string());
            if (!r.ok) {
                if (error) *error = FaultDescription(r.fault);
                return false;
            }
        } else {
            const fs::path tmp = target.string() + ".tmp-seed";
            fs::copy_file(it->path(), tmp, fs::copy_options::overwrite_existing, ec);
            if (!ec) fs::rename(tmp, target, ec);
            if (ec) {
                fs::remove(tmp);
                break;
            }
        }
    }
    if (ec) {
        if (error) *error = FaultDescription(ec == std::errc::no_space_on_device ? db::Fault::NoSpace
                                             : ec == std::errc::permission_denied ? db::Fault::NoPermission
                                                                                   : db::Fault::Other);
        return false;
    }
    return true;
}

// True for a name that a temporary copy of ours carries: "<name>.tmp-XXXXXX" (+ "-journal").
bool IsTemporaryName(const std::string& n) {
    const size_t at = n.rfind(".tmp-");
    if (at == std::string::npos || at == 0) return false;
    std::string rest = n.substr(at + 5);
    if (rest.size() > 8 && rest.compare(rest.size() - 8, 8, "-journal") == 0) rest.resize(rest.size() - 8);
    return rest.size() == 6 || rest == "seed";
}

// Removes what an interrupted start or backup left behind: temporary copies in the
// data folder and in "BackUp", and temporary data folders of an interrupted first
// start (only those left for a while, not one that another start is building now).
void RemoveLeftovers() {
    std::error_code ec;
    for (const std::string& dir : {DataFolder, DataFolder + "BackUp/"}) {
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->is_regular_file(ec) && IsTemporaryName(it->path().filename().string())) fs::remove(it->path(), ec);
        }
        ec.clear();
    }
    const fs::path folder = WithoutSlash(DataFolder);
    const std::string prefix = folder.filename().string() + ".tmp-";
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(folder.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string n = it->path().filename().string();
        if (n.rfind(prefix, 0) != 0 || n.size() != prefix.size() + 6 || !it->is_directory(ec)) continue;
        auto age = now - fs::last_write_time(it->path(), ec);
        if (!ec && age > std::chrono::minutes(1)) fs::remove_all(it->path(), ec);
        ec.clear();
    }
}

// The data folder exists: built from the seeds at the first start. False when the program must end.
bool EnsureDataFolder(bool& firstStart) {
    std::error_code ec;
    firstStart = false;
    if (fs::exists(DataFolder, ec)) return true;
    std::string err;
    if (!CreateDataFolderFromSeeds(DataFolder, &err)) {
        const std::string folder = WithoutSlash(DataFolder);
        Tell(SeedFolder().empty() || !Exists(SeedPath("program"))
                 ? StartupMessageText(StartupText::SeedsMissing, folder)
                 : StartupMessageText(StartupText::CannotCreateDataFolder, folder, err));
        return false;
    }
    firstStart = true;
    return true;
}


}  // namespace

std::vector<std::string> RequiredTables(const std::string& dbName) {
    if (dbName == "personal") return {"Osoby", "Event", "Mista", "Stat", "LC", "Sets", "Orbis"};
    if (dbName == "program") return {"Fraze", "Asteroid", "Suma"};
    if (dbName == "texty") return {"Sady", "Symbol", "Numera"};
    if (dbName == "lunar") return {"Luna"};
    if (dbName == "kelt") return {"Kelt"};
    return {};
}

std::vector<db::TableColumns> RequiredColumns(const std::string& dbName) {
    return SeedColumns(SeedPath(dbName), RequiredTables(dbName));
}

db::CheckResult CheckDatabase(const std::string& dbName, const std::string& file, bool immutable) {
    db::CheckRequest request;
    request.tables = RequiredTables(dbName);
    request.columns = RequiredColumns(dbName);
    request.immutable = immutable;
    return db::IntegrityCheck(file, request);
}

std::vector<UnreadableSet> UnreadableSets(const std::string& textyFile) {
    static const char* const kSetColumns[] = {"Typ",      "Planeta1", "Znameni1", "Dum1",  "Aspekt",
                                              "Planeta2", "Znameni2", "Dum2",     "Titul", "Vyklad"};
    std::vector<UnreadableSet> bad;
    db::Connection c;
    if (!c.open(textyFile, db::OpenMode::ReadOnly)) return bad;
    db::QueryResult sets = c.query("SELECT Tbl, Nazev FROM Sady ORDER BY Nazev");
    if (!sets.ok) return bad;
    for (const db::Row& row : sets.rows) {
        if (row.empty() || row[0].isNull()) continue;
        const std::string tbl = row[0].toText();
        if (tbl.empty()) continue;
        bool readable = false;
        if (std::optional<std::string> stored = c.storedTableName(tbl)) {
            db::QueryResult cols = c.query("SELECT name FROM pragma_table_info(?1)", {db::Value(*stored)});
            readable = cols.ok;
            for (const char* need : kSetColumns) {
                bool found = false;
                for (const db::Row& col : cols.rows) found = found || db::EqualsFolded(col[0].toText(), need);
                readable = readable && found;
            }
        }
        const bool listed =
            std::any_of(bad.begin(), bad.end(), [&](const UnreadableSet& s) { return s.table == tbl; });
        if (readable || listed) continue;
        const std::string name = row.size() > 1 && !row[1].isNull() ? row[1].toText() : std::string();
        bad.push_back(UnreadableSet{tbl, name.empty() ? tbl : name});
    }
    return bad;
}

std::string SeedFolder() {
    if (const char* env = std::getenv("ORBELUN_SEED_DIR"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (fs::path cand : {exe.parent_path() / "../share/orbelun/seed", exe.parent_path() / "seed",
                              exe.parent_path() / "../seed"})
            if (fs::exists(cand / "program.dbm", ec)) return fs::weakly_canonical(cand, ec).string();
    }
#ifdef ORBELUN_INSTALLED_SEED_DIR
    return ORBELUN_INSTALLED_SEED_DIR;
#else
    return {};
#endif
}

bool CreateDataFolderFromSeeds(const std::string& dataFolder, std::string* error) {
    std::string seeds = SeedFolder();
    std::error_code ec;
    if (seeds.empty() || !fs::exists(fs::path(seeds) / "program.dbm", ec)) {
        if (error) *error = FaultDescription(db::Fault::NotFound);
        return false;
    }
    const fs::path target = WithoutSlash(dataFolder);
    fs::create_directories(target.parent_path(), ec);
    std::string tmpl = (target.parent_path() / (target.filename().string() + ".tmp-XXXXXX")).string();
    if (!::mkdtemp(tmpl.data())) {
        if (error) *error = FaultDescription(errno == EACCES || errno == EROFS ? db::Fault::NoPermission
                                             : errno == ENOSPC                 ? db::Fault::NoSpace
                                                                               : db::Fault::Other);
        return false;
    }
    const fs::path tmp = tmpl;
    fs::permissions(tmp, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec, ec);
    if (!CopySeedTree(seeds, tmp, false, error)) {
        fs::remove_all(tmp, ec);
        return false;
    }
    // Complete: it takes the data folder's name in one step.
    fs::rename(tmp, target, ec);
    if (ec) {
        std::error_code ignore;
        fs::remove_all(tmp, ignore);
        if (fs::is_directory(target, ignore)) return true;  // another start was quicker
        if (error) *error = FaultDescription(db::Fault::Other);
        return false;
    }
    return true;
}

namespace {

std::vector<RestoredDatabase> gRestored;
std::vector<UnreadableSet> gUnreadableSets;
bool gZonesLeftOut = true;
bool gDataFolderReadOnly = false;

bool PathTaken(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

// Renames `from` to `to` unless `to` is taken (never overwrites).
bool RenameNoReplace(const fs::path& from, const fs::path& to, std::error_code& ec) {
    ec.clear();
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) {
        ec = std::error_code(errno, std::generic_category());
        return false;
    }
    // A file system without the flag: look first.
    if (PathTaken(to)) {
        ec = std::make_error_code(std::errc::file_exists);
        return false;
    }
    fs::rename(from, to, ec);
    return !ec;
}

// The first free name of "<base>", "<base>-2", "<base>-3", ...
fs::path FreeName(const std::string& base) {
    if (!PathTaken(base)) return base;
    for (int n = 2;; ++n) {
        fs::path p = base + "-" + std::to_string(n);
        if (!PathTaken(p)) return p;
    }
}

// Moves what stands at the live file's place (a damaged file, a folder, a link) aside,
// with the journal beside it. A file kept aside earlier is never replaced: a new one
// takes the next free name. "" when it could not be moved (nothing was changed).
std::string KeepAside(const std::string& name) {
    const std::string file = DatabaseFile(name);
    std::error_code ec;
    const std::string folder = fs::is_directory(DataFolder + "BackUp", ec) ? DataFolder + "BackUp/" : DataFolder;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path aside = FreeName(folder + name + ".dbm.damaged");
        if (RenameNoReplace(file, aside, ec)) {
            for (const char* suffix : {"-journal", "-wal"})
                if (PathTaken(file + suffix)) {
                    std::error_code jec;
                    if (!RenameNoReplace(file + suffix, aside.string() + suffix, jec))
                        RenameNoReplace(file + suffix, FreeName(aside.string() + suffix), jec);
                }
            return aside.string();
        }
        if (ec == std::errc::file_exists) continue;  // taken meanwhile: the next name
        break;
    }
    // Another file system (or no right to rename): a regular file is copied aside.
    const fs::path aside = FreeName(folder + name + ".dbm.damaged");
    if (fs::is_regular_file(file, ec) && fs::copy_file(file, aside, fs::copy_options::none, ec) && !ec)
        return aside.string();
    std::error_code ignore;
    if (ec) fs::remove(aside, ignore);
    return {};
}

// A backup is a regular file; a folder, link or device at its place is no copy.
bool HasBackupFile(const std::string& name) {
    std::error_code ec;
    return fs::symlink_status(BackupPath(name), ec).type() == fs::file_type::regular;
}

// A folder, link or device at a backup's place would make every refresh fail: it is
// moved aside (never replaced) so that the refresh can write the copy. True when the
// place holds nothing or a regular file; otherwise `fault` names what stands there
// when it could not be moved.
bool ClearBackupPlace(const std::string& name, std::string& fault) {
    const fs::path backup = BackupPath(name);
    std::error_code ec;
    const fs::file_type type = fs::symlink_status(backup, ec).type();
    if (ec || type == fs::file_type::not_found || type == fs::file_type::regular) return true;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path aside = FreeName(backup.string() + ".damaged");
        if (RenameNoReplace(backup, aside, ec)) {
            Tell(StartupMessageText(StartupText::BackupPlaceKeptAside, backup.string(), aside.string()));
            return true;
        }
        if (ec != std::errc::file_exists) break;  // taken meanwhile: the next name
    }
    fault = StartupMessageText(type == fs::file_type::directory ? StartupText::BackupPlaceFolder
                               : type == fs::file_type::symlink ? StartupText::BackupPlaceLink
                                                                : StartupText::BackupPlaceSpecial);
    return false;
}

// The copies a database is restored from, in order of preference.
std::vector<std::string> RestoreSources(const std::string& name) {
    std::vector<std::string> from;
    // The program database is reference data: the installed copy comes first.
    if (name == "program" && Exists(SeedPath("program"))) from.push_back(SeedPath("program"));
    if (HasBackupFile(name)) from.push_back(BackupPath(name));
    return from;
}

// Copies `from` into a temporary file beside the live file and checks the copy; its
// path, or "" with the reason in `why` (nothing is left behind).
std::string CheckedCopy(const std::string& name, const std::string& from, std::string& why) {
    std::string tmp = DatabaseFile(name) + ".tmp-XXXXXX";
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        why = StartupMessageText(StartupText::RestoreFailed, from,
                                 FaultDescription(errno == ENOSPC ? db::Fault::NoSpace : db::Fault::NoPermission));
        return {};
    }
    ::fchmod(fd, 0644);
    ::close(fd);
    db::BackupResult r = db::Backup(from, tmp, true);
    if (!r.ok) {
        ::unlink(tmp.c_str());
        why = StartupMessageText(StartupText::RestoreFailed, from, FaultDescription(r.fault));
        return {};
    }
    db::CheckResult check = CheckDatabase(name, tmp, true);
    if (check.status != db::CheckStatus::Ok) {
        ::unlink(tmp.c_str());
        why = StartupMessageText(StartupText::Damaged, from, FaultDescription(check.fault, check.table, check.column));
        return {};
    }
    return tmp;
}

// A colour schemes file that is empty, damaged or lacks its tables is kept aside and
// made again from the installed copy with the shipped schemes; the user is told.
void KeepBadColourFileAside() {
    const std::string file = DatabaseFile("color");
    const std::string seed = SeedPath("color");
    if (!PathTaken(file) || !Exists(seed)) return;
    db::CheckRequest request;
    request.tables = {"Seznam", "Color"};
    request.columns = SeedColumns(seed, request.tables);
    const db::CheckResult check = db::IntegrityCheck(file, request);
    if (check.status != db::CheckStatus::Damaged && check.status != db::CheckStatus::Missing) return;
    const std::string aside = KeepAside("color");
    if (aside.empty()) {
        Tell(StartupMessageText(StartupText::Damaged, file, FaultDescription(check.fault, check.table, check.column)) +
             "\n" + StartupMessageText(StartupText::CannotMoveAside, file));
        return;
    }
    const db::BackupResult r = db::Backup(seed, file, true);
    Tell(StartupMessageText(StartupText::ColoursRemade, file, aside) +
         (r.ok ? std::string() : "\n" + StartupMessageText(StartupText::RestoreFailed, seed, FaultDescription(r.fault))));
}

}  // namespace

bool RestoreDatabase(const std::string& name) {
    const std::vector<std::string> sources = RestoreSources(name);
    if (sources.empty()) {
        Tell(AboutFile(BuiltInStartupText(1200), DatabaseFile(name)));
        return false;
    }
    std::string copy;
    std::string reasons;
    for (const std::string& from : sources) {
        std::string why;
        copy = CheckedCopy(name, from, why);
        if (!copy.empty()) break;
        reasons += "\n" + why;
    }
    if (copy.empty()) {
        // Every copy is bad: the files stay exactly as they are.
        Tell(AboutFile(BuiltInStartupText(1200), DatabaseFile(name)) + reasons);
        return false;
    }
    RestoredDatabase done{DatabaseFile(name), {}};
    if (PathTaken(DatabaseFile(name))) {
        done.keptAside = KeepAside(name);
        if (done.keptAside.empty()) {
            ::unlink(copy.c_str());
            Tell(AboutFile(BuiltInStartupText(1200), DatabaseFile(name)) + "\n" +
                 StartupMessageText(StartupText::CannotMoveAside, DatabaseFile(name)));
            return false;
        }
    }
    std::error_code ec;
    fs::rename(copy, DatabaseFile(name), ec);
    if (ec) {
        ::unlink(copy.c_str());
        Tell(AboutFile(BuiltInStartupText(1200), DatabaseFile(name)));
        return false;
    }
    gRestored.push_back(std::move(done));
    return true;
}

const std::vector<UnreadableSet>& UnreadableSetsAtStart() { return gUnreadableSets; }

bool ZoneValuesLeftOut(const std::string& personalFile) {
    db::Connection c;
    // Not readable here: the start looks again on its own connection.
    if (!c.open(personalFile, db::OpenMode::ReadOnly)) return true;
    return !LeftOutZoneValues(c, 0).empty();
}

bool ZoneValuesLeftOutAtStart() { return gZonesLeftOut; }
bool DataFolderReadOnly() { return gDataFolderReadOnly; }

std::function<void(const std::string& name)> BeforeBackupRefresh;

std::function<bool(const std::string& folder)> FolderWritable = [](const std::string& folder) {
    // Named like a temporary copy, so that a start that dies here leaves nothing for long.
    std::string probe = folder + "write-probe.tmp-XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
};

void TellRestored() {
    const Byte before = LanguageIndex;
    LanguageIndex = static_cast<Byte>(StartupLanguage());
    std::string text = GetPhrase(1206);
    LanguageIndex = before;
    for (const RestoredDatabase& r : gRestored) {
        text += "\n" + StartupMessageText(StartupText::FileConcerned, r.file);
        if (!r.keptAside.empty()) text += " " + StartupMessageText(StartupText::KeptAside, r.keptAside);
    }
    Tell(text);
}

StartupOutcome PrepareDataFolder(bool& firstStart, bool& haveBackups) {
    gRestored.clear();
    gUnreadableSets.clear();
    gZonesLeftOut = true;
    gDataFolderReadOnly = false;
    firstStart = false;
    if (!EnsureDataFolder(firstStart)) return StartupOutcome::Exit;
    RemoveLeftovers();

    // A folder that cannot be written is said once; the program goes on reading.
    gDataFolderReadOnly = FolderWritable && !FolderWritable(DataFolder);
    if (gDataFolderReadOnly) Tell(StartupMessageText(StartupText::DataFolderReadOnly, WithoutSlash(DataFolder)));

    std::error_code ec;
    haveBackups = true;
    if (!fs::is_directory(DataFolder + "BackUp", ec)) {
        fs::create_directories(DataFolder + "BackUp", ec);
        if (ec || !fs::is_directory(DataFolder + "BackUp", ec)) {
            if (!gDataFolderReadOnly)
                Tell(BuiltInStartupText(1202) + "\n" +
                     StartupMessageText(StartupText::FolderConcerned, DataFolder + "BackUp"));
            haveBackups = false;
        }
    }

    // A folder without any of the databases or their copies holds no data: a first start.
    bool anyData = false;
    for (const char* n : kStartupDatabases) anyData = anyData || Exists(DatabaseFile(n)) || Exists(BackupPath(n));
    if (!anyData) firstStart = true;
    if (!gDataFolderReadOnly) KeepBadColourFileAside();
    // Files of the seed besides the five databases (colour schemes, styles) that are missing.
    if (!SeedFolder().empty() && !gDataFolderReadOnly) {
        std::string ignored;
        CopySeedTree(SeedFolder(), WithoutSlash(DataFolder), true, &ignored);
    }
    return StartupOutcome::Ready;
}

namespace {

// Refreshes the backup of a sound (checked or just restored) file: whatever stands
// at the backup's place is moved aside, the copy is written beside the old backup
// and checked as its database is, and only a sound copy takes the old one's place,
// so a file changed since its check never replaces a sound backup. `current`: the
// backup holds the file already and is left as it is. Failures go to `failures`.
void RefreshBackup(const std::string& name, bool current, std::vector<std::string>& failures) {
    std::string standing;
    if (!gDataFolderReadOnly && !ClearBackupPlace(name, standing)) {
        failures.push_back(StartupMessageText(StartupText::BackupRefreshLine, BackupPath(name), standing));
        return;
    }
    if (current) return;
    if (BeforeBackupRefresh) BeforeBackupRefresh(name);
    db::CheckResult copyCheck;
    copyCheck.status = db::CheckStatus::Ok;
    const db::BackupResult b = db::Backup(DatabaseFile(name), BackupPath(name), false,
                                          [&](const std::string& copy, std::string& why) {
                                              copyCheck = CheckDatabase(name, copy, true);
                                              why = copyCheck.message;
                                              return copyCheck.status == db::CheckStatus::Ok;
                                          });
    if (b.ok || gDataFolderReadOnly) return;
    const std::string fault =
        copyCheck.status != db::CheckStatus::Ok
            ? StartupMessageText(StartupText::BackupCopyFailedCheck,
                                 FaultDescription(copyCheck.fault, copyCheck.table, copyCheck.column))
            : FaultDescription(b.fault);
    failures.push_back(StartupMessageText(StartupText::BackupRefreshLine, BackupPath(name), fault));
}

// What can be learnt of one database's file before anything is changed: the files
// are independent, so the five are looked at side by side, each in a thread of
// its own with connections of its own. The walk in order then uses these results.
struct FileLook {
    bool looked = false;           // the file stood there and was checked
    db::CheckResult check;
    std::vector<UnreadableSet> unreadableSets;  // "texty" only
    bool zonesLeftOut = false;     // "personal" only: stored offsets or rules the lookup leaves out
    bool backupCurrent = false;    // the backup already holds this sound file
};

// The folder is given (the threads never read the DataFolder that start-up sets).
FileLook LookAtFile(const std::string& folder, const std::string& name) {
    FileLook look;
    const std::string file = folder + name + ".dbm";
    if (!PathTaken(file)) return look;
    look.looked = true;
    look.check = CheckDatabase(name, file);
    if (look.check.status != db::CheckStatus::Ok) return look;
    if (name == "texty") look.unreadableSets = UnreadableSets(file);
    if (name == "personal") look.zonesLeftOut = ZoneValuesLeftOut(file);
    // A link is compared through to the file it leads to, beside which SQLite keeps the journal.
    std::error_code ec;
    const fs::path target = fs::canonical(file, ec);
    look.backupCurrent = db::CopyIsCurrent(ec ? file : target.string(), folder + "BackUp/" + name + ".dbm");
    return look;
}

// One look started ahead: in a worker thread, or, where none could be started,
// left to run on the main thread when its result is taken.
struct StartedLook {
    std::shared_ptr<std::packaged_task<FileLook()>> task;
    std::future<FileLook> result;
    std::future<void> thread;  // invalid: no thread took the task
};

// The looks started ahead, for the folder they look at.
struct LookAhead {
    std::string folder;
    std::vector<StartedLook> looks;
};
LookAhead gLookAhead;

std::vector<FileLook> TakeLooks(const std::string& folder) {
    if (gLookAhead.folder != folder || gLookAhead.looks.empty()) StartLookingAtDatabaseFiles(folder);
    std::vector<FileLook> looks;
    for (StartedLook& l : gLookAhead.looks) {
        if (!l.thread.valid()) (*l.task)();
        looks.push_back(l.result.get());
    }
    gLookAhead = LookAhead{};
    return looks;
}

}  // namespace

std::function<std::future<void>(std::function<void()> work)> StartWorkerThread = [](std::function<void()> work) {
    return std::async(std::launch::async, std::move(work));
};

void StartLookingAtDatabaseFiles(const std::string& folder) {
    gLookAhead = LookAhead{};  // waits for looks that were never taken
    gLookAhead.folder = folder;
    for (const char* n : kStartupDatabases) {
        StartedLook look;
        look.task = std::make_shared<std::packaged_task<FileLook()>>(
            [folder, name = std::string(n)] { return LookAtFile(folder, name); });
        look.result = look.task->get_future();
        // No thread to be had (a process at its limit): the look waits for the main thread.
        if (StartWorkerThread) {
            try {
                look.thread = StartWorkerThread([task = look.task] { (*task)(); });
            } catch (const std::exception&) {
                look.thread = {};
            }
        }
        gLookAhead.looks.push_back(std::move(look));
    }
}

StartupOutcome CheckDatabaseFiles(bool firstStart, bool haveBackups, bool& restored) {
    std::vector<std::string> createdFromSeed;
    std::vector<std::string> refreshFailures;
    std::vector<FileLook> looks = TakeLooks(DataFolder);
    for (size_t index = 0; index < looks.size(); ++index) {
        const std::string name = kStartupDatabases[index];
        const std::string file = DatabaseFile(name);
        FileLook& look = looks[index];
        if (!PathTaken(file)) {
            look.looked = false;  // gone meanwhile: what takes its place is checked anew
            if (HasBackupFile(name)) {
                if (!RestoreDatabase(name)) return StartupOutcome::Exit;
                restored = true;
            } else if (Exists(SeedPath(name))) {
                // Missing together with its copy: no user data to lose, the seed takes its place.
                db::BackupResult r = db::Backup(SeedPath(name), file, true);
                if (!r.ok) {
                    Tell(AboutFile(BuiltInStartupText(1203), file) + "\n" +
                         StartupMessageText(StartupText::RestoreFailed, SeedPath(name), FaultDescription(r.fault)));
                    return StartupOutcome::Exit;
                }
                // The program database is reference data: taking the installed copy is no news
                // (the data update removes it and its copy on purpose).
                if (name != "program") createdFromSeed.push_back(name + ".dbm");
            } else {
                Tell(AboutFile(BuiltInStartupText(1203), file));
                return StartupOutcome::Exit;
            }
        }
        // A file restored or made just now is checked here; only a file that stood
        // there from the start was looked at.
        if (!look.looked) look = LookAtFile(DataFolder, name);
        db::CheckResult check = look.check;
        if (check.status == db::CheckStatus::Missing) {
            // A link that leads nowhere stands in the file's place.
            check.status = db::CheckStatus::Damaged;
            check.fault = db::Fault::NotFound;
        }
        if (check.status == db::CheckStatus::CouldNotCheck) {
            // Busy or not readable: not damaged, and the file is left untouched.
            Tell(StartupMessageText(StartupText::CouldNotCheck, file,
                                    FaultDescription(check.fault, check.table, check.column)));
            return StartupOutcome::Exit;
        }
        if (check.status == db::CheckStatus::Ok) {
            // A set that cannot be read keeps the older copy of the texts as it is.
            if (name == "texty") gUnreadableSets = look.unreadableSets;
            if (name == "personal") gZonesLeftOut = look.zonesLeftOut;
            const bool refresh = haveBackups && !(name == "texty" && !gUnreadableSets.empty());
            // A backup that already holds the file is left as it is: no copy is
            // written, so the start does not wait for it to reach the disk.
            if (refresh) RefreshBackup(name, look.backupCurrent, refreshFailures);
            continue;
        }
        // Damaged: restore a sound copy; the damaged file is kept aside.
        if (RestoreSources(name).empty()) {
            Tell(BuiltInStartupText(1200) + "\n" +
                 StartupMessageText(StartupText::Damaged, file, FaultDescription(check.fault, check.table, check.column)));
            return StartupOutcome::Exit;
        }
        if (!RestoreDatabase(name)) return StartupOutcome::Exit;
        restored = true;
        // What stands at the backup's place is cleared now too, and a file restored
        // from the installed copy gets its backup, so the next start has nothing to say.
        if (haveBackups) RefreshBackup(name, HasBackupFile(name), refreshFailures);
    }
    // Failures of one kind are told together.
    if (!refreshFailures.empty()) {
        std::string text = StartupMessageText(StartupText::BackupRefreshFailed);
        for (const std::string& line : refreshFailures) text += "\n" + line;
        Tell(text);
    }
    if (!gUnreadableSets.empty()) {
        std::string list;
        for (const UnreadableSet& s : gUnreadableSets) list += (list.empty() ? "" : ", ") + Quoted(s.name);
        Tell(gUnreadableSets.size() == 1 ? OneSetUnreadableText(list) : StartupMessageText(StartupText::SetsUnreadable, list));
    }
    if (!createdFromSeed.empty() && !firstStart) {
        std::string list;
        for (const std::string& f : createdFromSeed) list += (list.empty() ? "" : ", ") + Quoted(f);
        Tell(StartupMessageText(StartupText::CreatedFromSeed, list));
    }
    return StartupOutcome::Ready;
}
