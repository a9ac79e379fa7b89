// The data folder and the five databases' files: the first start from the seeds,
// leftovers of an interrupted start, the check, the backup copy and the restore.
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <stdlib.h>

#include "core/Phrases.h"
#include "db/Integrity.h"
#include "shell/AppState.h"
#include "shell/DataFolder.h"
#include "shell/Databases.h"

namespace fs = std::filesystem;

const char* const kStartupDatabases[5] = {"personal", "program", "texty", "lunar", "kelt"};

void TellStartup(const std::string& text) {
    if (StartupMessageBox) StartupMessageBox(text);
}

std::string DatabaseFile(const std::string& name) { return DataFolder + name + ".dbm"; }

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

std::vector<db::NamedTables> NamedRequiredTables(const std::string& dbName) {
    if (dbName == "texty") return {{"Sady", "Tbl"}};
    return {};
}

db::CheckResult CheckDatabase(const std::string& dbName, const std::string& file) {
    return db::IntegrityCheck(file, RequiredTables(dbName), NamedRequiredTables(dbName));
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

bool RestoreDatabase(const std::string& name) {
    std::string from = BackupPath(name);
    // The program database is reference data: the installed copy comes first.
    if (name == "program" && Exists(SeedPath("program"))) from = SeedPath("program");
    if (!Exists(from)) {
        Tell(AboutFile(BuiltInStartupText(1200), DatabaseFile(name)));
        return false;
    }
    db::BackupResult r = db::Backup(from, DatabaseFile(name));
    if (!r.ok) {
        Tell(BuiltInStartupText(1200) + "\n" +
             StartupMessageText(StartupText::RestoreFailed, from, FaultDescription(r.fault)));
        return false;
    }
    return true;
}

void TellRestored() {
    const Byte before = LanguageIndex;
    LanguageIndex = static_cast<Byte>(StartupLanguage());
    const std::string text = GetPhrase(1206);
    LanguageIndex = before;
    Tell(text);
}

StartupOutcome PrepareDataFolder(bool& firstStart, bool& haveBackups) {
    firstStart = false;
    if (!EnsureDataFolder(firstStart)) return StartupOutcome::Exit;
    RemoveLeftovers();

    std::error_code ec;
    haveBackups = true;
    if (!fs::is_directory(DataFolder + "BackUp", ec)) {
        fs::create_directories(DataFolder + "BackUp", ec);
        if (ec || !fs::is_directory(DataFolder + "BackUp", ec)) {
            Tell(BuiltInStartupText(1202) + "\n" +
                 StartupMessageText(StartupText::FolderConcerned, DataFolder + "BackUp"));
            haveBackups = false;
        }
    }

    // A folder without any of the databases or their copies holds no data: a first start.
    bool anyData = false;
    for (const char* n : kStartupDatabases) anyData = anyData || Exists(DatabaseFile(n)) || Exists(BackupPath(n));
    if (!anyData) firstStart = true;
    // Files of the seed besides the five databases (colour schemes, styles) that are missing.
    if (!SeedFolder().empty()) {
        std::string ignored;
        CopySeedTree(SeedFolder(), WithoutSlash(DataFolder), true, &ignored);
    }
    return StartupOutcome::Ready;
}

StartupOutcome CheckDatabaseFiles(bool firstStart, bool haveBackups, bool& restored) {
    std::error_code ec;
    std::vector<std::string> createdFromSeed;
    std::vector<std::string> refreshFailures;
    for (const char* n : kStartupDatabases) {
        const std::string name = n;
        const std::string file = DatabaseFile(name);
        bool canRestore = Exists(BackupPath(name)) || (name == "program" && Exists(SeedPath("program")));
        if (!Exists(file)) {
            if (Exists(BackupPath(name))) {
                if (!RestoreDatabase(name)) return StartupOutcome::Exit;
                restored = true;
            } else if (Exists(SeedPath(name))) {
                // Missing together with its copy: no user data to lose, the seed takes its place.
                db::BackupResult r = db::Backup(SeedPath(name), file);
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
        db::CheckResult check = CheckDatabase(name, file);
        if (check.status == db::CheckStatus::CouldNotCheck) {
            // Busy or not readable: not damaged, and the file is left untouched.
            Tell(StartupMessageText(StartupText::CouldNotCheck, file, FaultDescription(check.fault, check.table)));
            return StartupOutcome::Exit;
        }
        if (check.status == db::CheckStatus::Ok) {
            if (haveBackups) {
                db::BackupResult b = db::Backup(file, BackupPath(name));
                if (!b.ok)
                    refreshFailures.push_back(
                        StartupMessageText(StartupText::BackupRefreshLine, BackupPath(name), FaultDescription(b.fault)));
            }
            continue;
        }
        // Damaged: keep it aside, restore the copy, check again.
        const std::string damage =
            StartupMessageText(StartupText::Damaged, file, FaultDescription(check.fault, check.table));
        if (!canRestore) {
            Tell(BuiltInStartupText(1200) + "\n" + damage);
            return StartupOutcome::Exit;
        }
        fs::path aside = haveBackups ? fs::path(BackupPath(name) + ".damaged") : fs::path(file + ".damaged");
        fs::remove(aside, ec);
        fs::rename(file, aside, ec);
        if (ec) fs::copy_file(file, aside, fs::copy_options::overwrite_existing, ec);
        if (!RestoreDatabase(name)) return StartupOutcome::Exit;
        if (CheckDatabase(name, file).status != db::CheckStatus::Ok) {
            Tell(BuiltInStartupText(1200) + "\n" + damage);
            return StartupOutcome::Exit;
        }
        restored = true;
    }
    // Failures of one kind are told together.
    if (!refreshFailures.empty()) {
        std::string text = StartupMessageText(StartupText::BackupRefreshFailed);
        for (const std::string& line : refreshFailures) text += "\n" + line;
        Tell(text);
    }
    if (!createdFromSeed.empty() && !firstStart) {
        std::string list;
        for (const std::string& f : createdFromSeed) list += (list.empty() ? "" : ", ") + ("„" + f + "“");
        if (StartupLanguage() == 2) {
            list.clear();
            for (const std::string& f : createdFromSeed) list += (list.empty() ? "" : ", ") + ("\"" + f + "\"");
        }
        Tell(StartupMessageText(StartupText::CreatedFromSeed, list));
    }
    return StartupOutcome::Ready;
}
