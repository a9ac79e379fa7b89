// Start-up and close of the databases: connect, open the tables, write them back at close.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include <QCoreApplication>
#include <QTimer>

#include "core/FileFailure.h"
#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "shell/AppState.h"
#include "shell/DataFolder.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/Tables.h"
#include "shell/Zone.h"
#include "shell/ZoneValues.h"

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
int SavedNatalId = kNoRowId;
int EventsPersonId = kNoRowId;

std::function<void(const std::string&)> StartupMessageBox;
bool CloseWriteFailed = false;

namespace {

void Tell(const std::string& text) { TellStartup(text); }

// A name in the quotes of the start-up language.
std::string QuotedName(const std::string& name) {
    return StartupLanguage() == 2 ? "\"" + name + "\"" : "„" + name + "“";
}

db::Connection& ConnectionOf(const std::string& name) {
    if (name == "personal") return DB.personal;
    if (name == "program") return DB.program;
    if (name == "texty") return DB.texty;
    if (name == "lunar") return DB.lunar;
    return DB.kelt;
}

void TellUnreadableTable(const std::string& table, db::Connection& c) {
    Tell(StartupMessageText(StartupText::CannotReadTable, table, c.path()));
}

// One table object, opened with its order; false with the table's name.
bool OpenTable(std::unique_ptr<db::Dataset>& slot, db::Connection& conn, const std::string& table,
               std::vector<std::string> order, bool cached, std::string& failedTable) {
    slot = std::make_unique<db::Dataset>(conn, table, cached);
    if (!slot->open()) {
        failedTable = table;
        return false;
    }
    if (!order.empty()) slot->setOrder(std::move(order));
    slot->first();
    return true;
}

// A table read when first needed is tried in its place: one that cannot be read
// still ends the start there.
bool TableReadable(db::Connection& conn, const std::string& table, std::string& failedTable) {
    const std::optional<std::string> stored = conn.storedTableName(table);
    if (stored && conn.query("SELECT rowid, * FROM " + db::Connection::quoteIdentifier(*stored) + " LIMIT 1").ok)
        return true;
    failedTable = table;
    return false;
}

// Orders a text set by its key columns. A table that lacks one of the set's
// columns stays unordered (the readers of the texts report it), never throws.
void OrderTextSet(db::Dataset& set) {
    for (const char* c : {"Typ", "Planeta1", "Znameni1", "Dum1", "Aspekt", "Planeta2", "Znameni2", "Dum2", "Titul", "Vyklad"})
        if (!set.hasField(c)) return;
    set.setOrder({"Typ", "Planeta1", "Znameni1", "Dum1", "Aspekt", "Planeta2", "Znameni2", "Dum2"});
}

// Connects the five databases and gives "personal.dbm" its notes table.
StartupOutcome ConnectDatabases() {
    for (const char* n : kStartupDatabases) {
        db::Connection& c = ConnectionOf(n);
        c.close();
        if (!c.open(DatabaseFile(n), std::string(n) == "program" ? db::OpenMode::ReadOnly : db::OpenMode::ReadWrite)) {
            Tell(StartupMessageText(StartupText::CannotOpen, DatabaseFile(n)));
            return StartupOutcome::Exit;
        }
        c.setBusyTimeout(2000);
    }
    if (!DB.personal.hasTable("PoznObjekt") &&
        !DB.personal.exec("CREATE TABLE PoznObjekt (ID integer not null, Pozice integer, Text TEXT)")) {
        Tell(StartupMessageText(StartupText::CannotWriteTable, DatabaseFile("personal")));
        return StartupOutcome::Exit;
    }
    return StartupOutcome::Ready;
}

// The tables of "personal.dbm", "program.dbm" and "texty.dbm", the settings and the phrases.
StartupOutcome OpenMainTables() {
    std::string failed;
    auto tellTable = [&](db::Connection& c) { TellUnreadableTable(failed, c); };
    bool ok = OpenTable(DB.TablePoznObjekt, DB.personal, "PoznObjekt", {}, true, failed) &&
              OpenTable(DB.TableNastav, DB.personal, "Sets", {"Klic"}, true, failed) &&
              OpenTable(DB.TableStat, DB.personal, "Stat", {"StatCZ"}, true, failed) &&
              OpenTable(DB.TableMista, DB.personal, "Mista", {"NazevCZ"}, true, failed) &&
              TableReadable(DB.personal, "LC", failed) &&
              OpenTable(DB.TableOsoby, DB.personal, "Osoby", {"Jmeno"}, true, failed) &&
              OpenTable(DB.TableEvent, DB.personal, "Event", {"Datum"}, true, failed) &&
              OpenTable(DB.TableOrbis, DB.personal, "Orbis", {}, true, failed);
    if (!ok) {
        tellTable(DB.personal);
        return StartupOutcome::Exit;
    }
    ok = OpenTable(DB.TableFraze, DB.program, "Fraze", {"ID"}, false, failed) &&
         OpenTable(DB.TableAsteroid, DB.program, "Asteroid", {"ID"}, true, failed) &&
         OpenTable(DB.TableSuma, DB.program, "Suma", {"ID"}, true, failed);
    if (!ok) {
        tellTable(DB.program);
        return StartupOutcome::Exit;
    }
    ok = OpenTable(DB.TableSymbol, DB.texty, "Symbol", {"Uhel", "Typ"}, true, failed) &&
         OpenTable(DB.TableNumera, DB.texty, "Numera", {"Cislo", "Krat"}, true, failed) &&
         OpenTable(DB.TableSada, DB.texty, "Sady", {"Nazev"}, true, failed);
    if (!ok) {
        tellTable(DB.texty);
        return StartupOutcome::Exit;
    }
    std::string err;
    if (!OpenSettingsStore(&DB.personal, &err)) {
        failed = "Sets";
        tellTable(DB.personal);
        return StartupOutcome::Exit;
    }
    if (!LoadPhrases(&DB.program, &err)) {
        failed = "Fraze";
        tellTable(DB.program);
        return StartupOutcome::Exit;
    }
    return StartupOutcome::Ready;
}

// The active set read at its first use and failing there is told once per start,
// with the set choice's notice, after the reader has returned (it runs inside a build).
bool gSetFailureTold = false;
constexpr int kSetUnreadable = 4240;

void TellSetUnreadableOnce(const std::string& tbl) {
    if (gSetFailureTold) return;
    gSetFailureTold = true;
    std::string name = tbl;
    if (const db::Dataset* sady = IfOpen(DB.TableSada); sady && sady->hasField("Tbl") && sady->hasField("Nazev"))
        for (int i = 0; i < sady->totalCount(); ++i) {
            const db::Record r = sady->anyRecordAt(i);
            if (r.asText("Tbl") == tbl && !r.asText("Nazev").empty()) {
                name = r.asText("Nazev");
                break;
            }
        }
    const std::string text = GetPhrase(kSetUnreadable) + "\n" + name;
    if (QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), [text] { ShowNotice(text); });
}

// The interpretation set named by "Sada", else the first set in name order.
void OpenActiveSet() {
    gSetFailureTold = false;
    std::string set = ReadSetting(keys::Sada);
    DB.TableSada->first();
    if (!DB.TableSada->locate("Tbl", db::Value(set))) DB.TableSada->first();
    std::string tbl = DB.TableSada->isEmpty() ? set : DB.TableSada->asText("Tbl");
    std::string ignored;
    if (TableReadable(DB.texty, tbl, ignored)) {
        DB.TableAstro.reset();
        DB.activeSetToRead = tbl;
    } else {
        DB.TableAstro = std::make_unique<db::Dataset>(DB.texty, tbl, true);
        // A set table that the file does not have is refused, never pasted into SQL
        // (said once: the sets that cannot be read were named already).
        const std::vector<UnreadableSet>& told = UnreadableSetsAtStart();
        const bool named = std::any_of(told.begin(), told.end(), [&](const UnreadableSet& s) { return s.table == tbl; });
        const std::string name = DB.TableSada->isEmpty() ? std::string() : DB.TableSada->asText("Nazev");
        if (!named) Tell(StartupMessageText(StartupText::SetUnreadable, name.empty() ? tbl : name));
    }
}

// Years as "1990, 2001–2003".
std::string YearRanges(const std::vector<int>& years) {
    std::string text;
    for (size_t i = 0; i < years.size();) {
        size_t j = i;
        while (j + 1 < years.size() && years[j + 1] == years[j] + 1) ++j;
        text += (text.empty() ? "" : ", ") + std::to_string(years[i]);
        if (j > i) text += "\u2013" + std::to_string(years[j]);
        i = j + 1;
    }
    return text;
}

// The stored offsets and rule rows that the zone lookup leaves out are told once,
// state by state; the file itself is sound and stays as it is.
void TellLeftOutZones() {
    if (!ZoneValuesLeftOutAtStart()) return;
    const int language = StartupLanguage();
    const std::vector<LeftOutZone> left = LeftOutZoneValues(DB.personal, language);
    if (left.empty()) return;
    const Byte before = LanguageIndex;
    LanguageIndex = static_cast<Byte>(language);
    std::string text = GetPhrase(4731);
    constexpr size_t kShown = 20;  // a whole table gone wrong still gives a readable notice
    for (size_t i = 0; i < left.size() && i < kShown; ++i) {
        const LeftOutZone& z = left[i];
        std::string line = "\n" + (z.name.empty() ? std::to_string(z.state) : z.name) + ": ";
        if (z.ownZone) line += GetPhrase(4732);
        if (!z.years.empty()) line += (z.ownZone ? "; " : "") + GetPhrase(4734) + " (" + YearRanges(z.years) + ")";
        text += line;
    }
    if (left.size() > kShown) text += "\n\u2026";
    LanguageIndex = before;
    Tell(text);
}

// The tables of "lunar.dbm" and "kelt.dbm".
StartupOutcome OpenLunarAndCelticTables() {
    std::string failed;
    auto tellTable = [&](db::Connection& c) { TellUnreadableTable(failed, c); };
    bool ok = OpenTable(DB.TableLuna, DB.lunar, "Luna", {}, true, failed);
    if (!ok) {
        tellTable(DB.lunar);
        return StartupOutcome::Exit;
    }
    ok = OpenTable(DB.TableKelt, DB.kelt, "Kelt", {"StromCZ"}, false, failed);
    if (!ok) {
        tellTable(DB.kelt);
        return StartupOutcome::Exit;
    }
    return StartupOutcome::Ready;
}

}  // namespace

StartupOutcome OpenDatabases(bool& restored) {
    restored = false;
    CloseWriteFailed = false;
    bool firstStart = false;
    bool haveBackups = true;
    if (PrepareDataFolder(firstStart, haveBackups) != StartupOutcome::Ready) return StartupOutcome::Exit;
    if (CheckDatabaseFiles(firstStart, haveBackups, restored) != StartupOutcome::Ready) return StartupOutcome::Exit;
    if (ConnectDatabases() != StartupOutcome::Ready) return StartupOutcome::Exit;
    if (OpenMainTables() != StartupOutcome::Ready) return StartupOutcome::Exit;
    TellLeftOutZones();
    OpenActiveSet();
    return OpenLunarAndCelticTables();
}

void TellCloseFailures(const std::vector<std::string>& failures) {
    if (failures.empty()) return;
    std::string text = StartupMessageText(StartupText::CloseWriteFailed);
    for (const std::string& f : failures) text += "\n" + f;
    Tell(text);
}

bool SelectInterpretationSet(const std::string& tableName) {
    if (!DB.TableSada) return false;
    auto next = std::make_unique<db::Dataset>(DB.texty, tableName, true);
    if (!next->open()) return false;  // unknown set: the active one stays
    if (DB.TableAstro && DB.TableAstro->isOpen()) {
        // The texts of the active set reach its file first; a refused one keeps the set.
        try {
            if (DB.TableAstro->state() != db::DatasetState::Browse && !DB.TableAstro->post()) return false;
        } catch (const SilentAbort&) {
            return false;
        }
        if (!WriteChangesThrough(*DB.TableAstro)) return false;
    }
    DB.TableSada->locate("Tbl", db::Value(tableName));
    WriteSetting(keys::Sada, tableName);
    OrderTextSet(*next);
    next->first();
    DB.TableAstro = std::move(next);
    DB.activeSetToRead.clear();
    InstallTextSetHooks();
    return true;
}

void LoadSumTexts() {
    if (!IfOpen(DB.TableSuma) || !DB.TableSuma->hasField(SumTextField)) return;
    db::Dataset& t = *DB.TableSuma;
    int i = 1;
    for (int k = 0; k < t.recordCount() && i <= 26; ++k, ++i) SumTexts[i] = t.recordAt(k).asText(SumTextField);
}

void MigrateOldColourKeys() {
    const std::optional<std::string> old = FindSetting(keys::BarvaHoroskopu.name);
    if (!old) return;
    WriteSetting(keys::ColorP0(0).name, *old);
    DeleteSetting(keys::BarvaHoroskopu.name);
    DeleteSetting(keys::BarvaPlanet.name);
}

db::Dataset* Databases::Astro() {
    if (TableAstro || activeSetToRead.empty() || !texty.isOpen()) return TableAstro.get();
    auto set = std::make_unique<db::Dataset>(texty, activeSetToRead, true);
    if (!set->open()) {
        // The set stays to be read: its next use, or the user choosing it again, tries again.
        TellSetUnreadableOnce(activeSetToRead);
        return nullptr;
    }
    activeSetToRead.clear();
    TableAstro = std::move(set);
    OrderTextSet(*TableAstro);
    TableAstro->first();
    InstallTextSetHooks();
    return TableAstro.get();
}

db::Dataset* Databases::LC() {
    if (IfOpen(TableLC)) return TableLC.get();
    if (!personal.isOpen()) return nullptr;
    std::string failed;
    if (!OpenTable(TableLC, personal, "LC", {}, true, failed)) {
        TableLC.reset();
        TellUnreadableTable("LC", personal);
        return nullptr;
    }
    InstallStateRuleHooks();
    // The zone lookup takes its rules from the table from now on.
    InvalidateZoneTables();
    return TableLC.get();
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
    activeSetToRead.clear();
    for (db::Connection* c : {&personal, &program, &texty, &lunar, &kelt}) c->close();
}

std::vector<std::string> CloseDatabases() {
    std::vector<std::string> failures;
    // The temporary person goes only when its row is found, also when it is the
    // only one (no user deletes it); a refusal skips nothing else.
    if (TempPersonId > 0 && IfOpen(DB.TableOsoby)) {
        db::Dataset& t = *DB.TableOsoby;
        bool wasFiltered = t.filtered();
        if (wasFiltered) t.setFiltered(false);
        if (t.locate("ID", db::Value(TempPersonId))) {
            try {
                if (!RemovePersonQuietly(t)) failures.push_back("Osoby: " + DescribeDbFailure(t));
            } catch (const SilentAbort&) {
            }
        }
    }
    for (db::Dataset* t : DB.TablesWrittenAtClose()) {
        if (!t || !t->isOpen()) continue;
        if (t->state() != db::DatasetState::Browse) t->cancel();
        if (!t->UpdatesPending()) continue;
        db::ApplyResult r = t->ApplyUpdates(PendingWritesAlongside(*t));
        t->CommitUpdates();
        if (!r.ok) {
            failures.push_back(t->tableName() + ": " + DescribeDbFailure(t->connection().path(), r));
        }
    }
    // A setting the file still refuses is named, as the user knows it.
    std::string why;
    const std::vector<std::string> refused = WritePendingSettings(&why);
    if (!refused.empty()) {
        std::string names;
        for (const std::string& key : refused) names += (names.empty() ? "" : ", ") + QuotedName(key);
        failures.push_back(StartupMessageText(refused.size() == 1 ? StartupText::SettingNotWritten
                                                                   : StartupText::SettingsNotWritten,
                                              names, why));
    }
    CloseWriteFailed = !failures.empty();
    if (DataUpdatePending) {
        DB.CloseAll();
        std::error_code ec;
        fs::remove(DataFolder + "ManualOB4.pdf", ec);
        fs::remove(DataFolder + "program.dbm", ec);
        fs::remove(DataFolder + "BackUp/program.dbm", ec);
    }
    return failures;
}
