// Start-up and close of the databases: check, backup, restore, connect, open.
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "db/Integrity.h"
#include "shell/AppState.h"
#include "shell/Databases.h"

namespace fs = std::filesystem;

Databases DB;

std::string DataFolder;
bool StartupDone = false;
bool DataUpdatePending = false;
bool PersonLoaded = false;
int TempPersonId = 0;
bool SaveNoticeEnabled = true;
bool PlaceSyncEnabled = true;
bool LCFromPerson = false;
int LCStateId = 0;
int LCYear = 0;
bool NewStateMode = false;
int LastAppliedLanguage = 0;
int CurrentYear = 2026;
int SavedNatalId = -1;
int EventsPersonId = -1;

std::function<void(const std::string&)> StartupMessageBox;

const char* const kStartupDatabases[5] = {"personal", "program", "texty", "lunar", "kelt"};

namespace {

void Tell(const std::string& text) {
    if (StartupMessageBox) StartupMessageBox(text);
}

// Language of the start-up messages shown before the settings are read.
int SystemLanguage() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string s = v;
        if (s.rfind("cs", 0) == 0) return 0;
        if (s.rfind("sk", 0) == 0) return 1;
        return 2;
    }
    return 2;
}

std::string FilePath(const std::string& name) { return DataFolder + name + ".dbm"; }
std::string BackupPath(const std::string& name) { return DataFolder + "BackUp/" + name + ".dbm"; }

bool Exists(const std::string& p) {
    std::error_code ec;
    return fs::exists(p, ec);
}

db::Connection& ConnectionOf(const std::string& name) {
    if (name == "personal") return DB.personal;
    if (name == "program") return DB.program;
    if (name == "texty") return DB.texty;
    if (name == "lunar") return DB.lunar;
    return DB.kelt;
}

// One table object, opened with its order; false with a message naming the table.
bool OpenTable(std::unique_ptr<db::Dataset>& slot, db::Connection& conn, const std::string& table,
               std::vector<std::string> order, bool cached, std::string& error) {
    slot = std::make_unique<db::Dataset>(conn, table, cached);
    if (!slot->open()) {
        error = table + ": " + slot->errorMessage();
        return false;
    }
    if (!order.empty()) slot->setOrder(std::move(order));
    slot->first();
    return true;
}

}  // namespace

std::string BuiltInStartupText(int phrase) {
    static const char* const texts[3][3] = {
        // 1200: a damaged database without a sound copy
        {"Databázi se nepodařilo obnovit ze zálohy. Program bude ukončen.",
         "Databázu sa nepodarilo obnoviť zo zálohy. Program bude ukončený.",
         "The database could not be restored from its backup. The program will end."},
        // 1202: the backup folder cannot be created
        {"Složku záloh se nepodařilo vytvořit. Program poběží bez záloh.",
         "Priečinok záloh sa nepodarilo vytvoriť. Program pobeží bez záloh.",
         "The backup folder could not be created. The program will run without backups."},
        // 1203: a database is missing and has no copy
        {"Chybí databázový soubor a jeho záloha. Program bude ukončen.",
         "Chýba databázový súbor a jeho záloha. Program bude ukončený.",
         "A database file and its backup are missing. The program will end."}};
    int lang = SystemLanguage();
    switch (phrase) {
        case 1200: return texts[0][lang];
        case 1202: return texts[1][lang];
        case 1203: return texts[2][lang];
        default: return {};
    }
}

std::vector<std::string> RequiredTables(const std::string& dbName) {
    if (dbName == "personal") return {"Osoby", "Event", "Mista", "Stat", "LC", "Sets", "Orbis"};
    if (dbName == "program") return {"Fraze", "Asteroid", "Suma"};
    if (dbName == "texty") return {"Sady", "Symbol", "Numera"};
    if (dbName == "lunar") return {"Luna"};
    if (dbName == "kelt") return {"Kelt"};
    return {};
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
        if (error) *error = "the seed databases installed with the program were not found";
        return false;
    }
    fs::create_directories(dataFolder, ec);
    if (ec) {
        if (error) *error = "cannot create " + dataFolder + ": " + ec.message();
        return false;
    }
    for (const char* name : {"personal", "program", "texty", "lunar", "kelt", "color"}) {
        fs::path to = fs::path(dataFolder) / (std::string(name) + ".dbm");
        if (fs::exists(to, ec)) continue;
        db::BackupResult r = db::Backup((fs::path(seeds) / (std::string(name) + ".dbm")).string(), to.string());
        if (!r.ok) {
            if (error) *error = r.message;
            return false;
        }
    }
    return true;
}

bool RestoreDatabase(const std::string& name) {
    std::string from = BackupPath(name);
    // The program database is reference data: the installed copy comes first.
    if (name == "program") {
        std::string seeds = SeedFolder();
        if (!seeds.empty() && Exists(seeds + "/program.dbm")) from = seeds + "/program.dbm";
    }
    if (!Exists(from)) {
        Tell(BuiltInStartupText(1200));
        return false;
    }
    db::BackupResult r = db::Backup(from, FilePath(name));
    if (!r.ok) {
        Tell(BuiltInStartupText(1200) + "\n" + r.message);
        return false;
    }
    return true;
}

StartupOutcome OpenDatabases(bool& restored) {
    restored = false;
    std::error_code ec;
    bool haveBackups = true;
    if (!fs::exists(DataFolder + "BackUp", ec)) {
        fs::create_directories(DataFolder + "BackUp", ec);
        if (ec || !fs::exists(DataFolder + "BackUp", ec)) {
            Tell(BuiltInStartupText(1202));
            haveBackups = false;
        }
    }

    for (const char* n : kStartupDatabases) {
        const std::string name = n;
        const std::string file = FilePath(name);
        bool canRestore = Exists(BackupPath(name)) ||
                          (name == "program" && !SeedFolder().empty() && Exists(SeedFolder() + "/program.dbm"));
        if (!Exists(file)) {
            if (!canRestore) {
                Tell(BuiltInStartupText(1203) + "\n" + file);
                return StartupOutcome::Exit;
            }
            if (!RestoreDatabase(name)) return StartupOutcome::Exit;
            restored = true;
        }
        db::CheckResult check = db::IntegrityCheck(file, RequiredTables(name));
        if (check.status == db::CheckStatus::CouldNotCheck) {
            // Busy or not readable: not damaged, and the file is left untouched.
            Tell(check.message);
            return StartupOutcome::Exit;
        }
        if (check.status == db::CheckStatus::Ok) {
            if (haveBackups) {
                db::BackupResult b = db::Backup(file, BackupPath(name));
                if (!b.ok) Tell(b.message);
            }
            continue;
        }
        // Damaged: keep it aside, restore the copy, check again.
        if (!canRestore) {
            Tell(BuiltInStartupText(1200) + "\n" + check.message);
            return StartupOutcome::Exit;
        }
        fs::path aside = haveBackups ? fs::path(BackupPath(name) + ".damaged") : fs::path(file + ".damaged");
        fs::remove(aside, ec);
        fs::rename(file, aside, ec);
        if (ec) fs::copy_file(file, aside, fs::copy_options::overwrite_existing, ec);
        if (!RestoreDatabase(name)) return StartupOutcome::Exit;
        if (db::IntegrityCheck(file, RequiredTables(name)).status != db::CheckStatus::Ok) {
            Tell(BuiltInStartupText(1200) + "\n" + check.message);
            return StartupOutcome::Exit;
        }
        restored = true;
    }

    // Connect.
    for (const char* n : kStartupDatabases) {
        db::Connection& c = ConnectionOf(n);
        c.close();
        if (!c.open(FilePath(n), std::string(n) == "program" ? db::OpenMode::ReadOnly : db::OpenMode::ReadWrite)) {
            Tell(c.errorMessage());
            return StartupOutcome::Exit;
        }
        c.setBusyTimeout(2000);
    }
    if (!DB.personal.hasTable("PoznObjekt") &&
        !DB.personal.exec("CREATE TABLE PoznObjekt (ID integer not null, Pozice integer, Text TEXT)")) {
        Tell(DB.personal.errorMessage());
        return StartupOutcome::Exit;
    }

    std::string err;
    bool ok = OpenTable(DB.TablePoznObjekt, DB.personal, "PoznObjekt", {}, true, err) &&
              OpenTable(DB.TableNastav, DB.personal, "Sets", {"Klic"}, true, err) &&
              OpenTable(DB.TableStat, DB.personal, "Stat", {"StatCZ"}, true, err) &&
              OpenTable(DB.TableMista, DB.personal, "Mista", {"NazevCZ"}, true, err) &&
              OpenTable(DB.TableLC, DB.personal, "LC", {}, true, err) &&
              OpenTable(DB.TableOsoby, DB.personal, "Osoby", {"Jmeno"}, true, err) &&
              OpenTable(DB.TableEvent, DB.personal, "Event", {"Datum"}, true, err) &&
              OpenTable(DB.TableOrbis, DB.personal, "Orbis", {}, true, err) &&
              OpenTable(DB.TableFraze, DB.program, "Fraze", {"ID"}, false, err) &&
              OpenTable(DB.TableAsteroid, DB.program, "Asteroid", {"ID"}, true, err) &&
              OpenTable(DB.TableSuma, DB.program, "Suma", {"ID"}, true, err) &&
              OpenTable(DB.TableSymbol, DB.texty, "Symbol", {"Uhel", "Typ"}, true, err) &&
              OpenTable(DB.TableNumera, DB.texty, "Numera", {"Cislo", "Krat"}, true, err) &&
              OpenTable(DB.TableSada, DB.texty, "Sady", {"Nazev"}, true, err);
    if (!ok) {
        Tell(err);
        return StartupOutcome::Exit;
    }
    if (!OpenSettingsStore(&DB.personal, &err) || !LoadPhrases(&DB.program, &err)) {
        Tell(err);
        return StartupOutcome::Exit;
    }

    // The interpretation set named by "Sada", else the first set in name order.
    std::string set = ReadSetting("Sada", "AstroCZ");
    DB.TableSada->first();
    if (!DB.TableSada->locate("Tbl", db::Value(set))) DB.TableSada->first();
    std::string tbl = DB.TableSada->isEmpty() ? set : DB.TableSada->asText("Tbl");
    DB.TableAstro = std::make_unique<db::Dataset>(DB.texty, tbl, true);
    if (DB.TableAstro->open()) {
        DB.TableAstro->setOrder({"Typ", "Planeta1", "Znameni1", "Dum1", "Aspekt", "Planeta2", "Znameni2", "Dum2"});
        DB.TableAstro->first();
    } else {
        // A set table that the file does not have is refused, never pasted into SQL.
        Tell(tbl + ": " + DB.TableAstro->errorMessage());
    }
    ok = OpenTable(DB.TableLuna, DB.lunar, "Luna", {}, true, err) &&
         OpenTable(DB.TableKelt, DB.kelt, "Kelt", {"StromCZ"}, false, err);
    if (!ok) {
        Tell(err);
        return StartupOutcome::Exit;
    }
    return StartupOutcome::Ready;
}

void SelectInterpretationSet(const std::string& tableName) {
    if (!DB.TableSada) return;
    DB.TableSada->locate("Tbl", db::Value(tableName));
    WriteSetting("Sada", tableName);
    if (!DB.TableAstro) return;
    if (DB.TableAstro->state() != db::DatasetState::Browse) (void)DB.TableAstro->post();
    if (DB.TableAstro->UpdatesPending()) {
        db::ApplyResult r = DB.TableAstro->ApplyUpdates();
        if (r.ok) DB.TableAstro->CommitUpdates();
    }
    auto next = std::make_unique<db::Dataset>(DB.texty, tableName, true);
    if (!next->open()) return;  // unknown set: the active one stays
    next->setOrder({"Typ", "Planeta1", "Znameni1", "Dum1", "Aspekt", "Planeta2", "Znameni2", "Dum2"});
    next->first();
    DB.TableAstro = std::move(next);
}

void LoadSumTexts() {
    if (!DB.TableSuma || !DB.TableSuma->isOpen() || !DB.TableSuma->hasField(SumTextField)) return;
    db::Dataset& t = *DB.TableSuma;
    int i = 1;
    for (int k = 0; k < t.recordCount() && i <= 26; ++k, ++i) SumTexts[i] = t.recordAt(k).asText(SumTextField);
}

void MigrateOldColourKeys() {
    if (ReadSetting("BarvaHoroskopu", "\x01") == "\x01") return;
    WriteSetting("ColorP0_0", ReadSetting("BarvaHoroskopu", "White"));
    DeleteSetting("BarvaHoroskopu");
    DeleteSetting("BarvaPlanet");
}

std::vector<db::Dataset*> Databases::TablesWrittenAtClose() {
    return {TablePoznObjekt.get(), TableStat.get(), TableNastav.get(), TableMista.get(),
            TableLC.get(),         TableOsoby.get(), TableEvent.get(), TableOrbis.get(),
            TableAsteroid.get(),   TableAstro.get(), TableSada.get(),  TableSymbol.get(),
            TableNumera.get(),     TableLuna.get(),  TableKelt.get()};
}

void Databases::CloseAll() {
    for (auto* t : {&TablePoznObjekt, &TableNastav, &TableStat, &TableMista, &TableLC, &TableOsoby,
                    &TableEvent, &TableOrbis, &TableFraze, &TableAsteroid, &TableSuma, &TableSymbol,
                    &TableNumera, &TableSada, &TableAstro, &TableLuna, &TableKelt})
        t->reset();
    for (db::Connection* c : {&personal, &program, &texty, &lunar, &kelt}) c->close();
}

std::vector<std::string> CloseDatabases() {
    std::vector<std::string> failures;
    // The temporary person goes only when its row is found; a refusal skips nothing else.
    if (TempPersonId > 0 && DB.TableOsoby && DB.TableOsoby->isOpen()) {
        db::Dataset& t = *DB.TableOsoby;
        bool wasFiltered = t.filtered();
        if (wasFiltered) t.setFiltered(false);
        if (t.locate("ID", db::Value(TempPersonId))) {
            try {
                if (!t.remove()) failures.push_back("Osoby: " + t.errorMessage());
            } catch (const SilentAbort&) {
            }
        }
    }
    for (db::Dataset* t : DB.TablesWrittenAtClose()) {
        if (!t || !t->isOpen()) continue;
        if (t->state() != db::DatasetState::Browse) t->cancel();
        if (!t->UpdatesPending()) continue;
        db::ApplyResult r = t->ApplyUpdates();
        t->CommitUpdates();
        if (!r.ok) {
            std::string msg = t->tableName() + ": ";
            msg += r.message.empty() && !r.errors.empty() ? r.errors.front().message : r.message;
            failures.push_back(msg);
        }
    }
    std::string err;
    if (SettingsWriteFailed(&err)) failures.push_back("Sets: " + err);
    if (DataUpdatePending) {
        DB.CloseAll();
        std::error_code ec;
        fs::remove(DataFolder + "ManualOB4.pdf", ec);
        fs::remove(DataFolder + "program.dbm", ec);
        fs::remove(DataFolder + "BackUp/program.dbm", ec);
    }
    return failures;
}
