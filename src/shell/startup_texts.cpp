// Texts of the start-up and close messages in Czech, Slovak and English. They are
// built in because the phrase table may not be open yet (or be the missing file),
// and they are shown in the language of the setting "jazyk" as soon as it can be read.
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "core/Settings.h"
#include "db/Connection.h"
#include "shell/AppState.h"
#include "shell/DataFolder.h"
#include "shell/Databases.h"

namespace {

// Language of the environment, for a start without a readable "personal.dbm".
int SystemLanguage() {
    // Only the first of these variables that is set and non-empty decides, so a set LC_ALL hides
    // LANG. For example, with LC_ALL unset, LC_MESSAGES empty and LANG "sk_SK.UTF-8", the result
    // is 1.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // An unset or empty variable passes the choice on to the next one.
        if (!v || !*v) continue;
        std::string s = v;
        // rfind from position 0 is a case-sensitive prefix test, so "cs_CZ.UTF-8" gives 0, while
        // "C", "POSIX" or "CS_CZ" give 2.
        if (s.rfind("cs", 0) == 0) return 0;
        if (s.rfind("sk", 0) == 0) return 1;
        // A set variable naming any other language means English, and the later variables are not
        // looked at.
        return 2;
    }
    // When no variable is set at all, the result is also English.
    return 2;
}

// Maps the stored text of "jazyk" to a column of the text tables: 0 is Czech, 1 Slovak and 2
// English.
int LanguageOfSetting(const std::string& text) {
    double v = 0;
    if (!ParseSettingNumber(text, v)) v = 0;  // the default of "jazyk"
    // The comparisons are exact, so a text that parses as 1.0 gives Slovak, while one that does
    // not parse at all gives Czech.
    if (v == 0) return 0;
    if (v == 1) return 1;
    return 2;  // any other value is treated as English
}

// "jazyk" of one copy of "personal.dbm", when the file can be read.
bool LanguageOfFile(const std::string& file, int& language, bool immutable) {
    // Returns false when the file cannot be opened or queried, so the caller can try the next
    // copy. language is written only when it returns true.
    db::Connection c;
    // The backup copy is opened in immutable mode and the working copy read-only, so neither is
    // changed by this read.
    if (!c.open(file, immutable ? db::OpenMode::Immutable : db::OpenMode::ReadOnly)) return false;
    // Limits how long a locked file is waited for before the query gives up.
    c.setBusyTimeout(200);
    // The key is matched without regard to letter case, and only the oldest row by rowid counts,
    // so among duplicate "jazyk" rows the first one wins.
    db::QueryResult r =
        c.query("SELECT Value FROM Sets WHERE Klic = 'jazyk' COLLATE NOCASE ORDER BY rowid LIMIT 1");
    // A failed query, such as on a file without a Sets table, counts as unreadable and lets the
    // backup or the environment decide.
    if (!r.ok) return false;
    // A readable file without the key, or with an empty first row, still gives Czech and ends the
    // fallback here.
    language = r.rows.empty() || r.rows[0].empty() ? 0 : LanguageOfSetting(r.rows[0][0].toText());
    return true;
}

// Replaces every "%1" with the first argument, every "%2" with the second, and so on. For example,
// "The file \"%1\" is damaged: %2." with {"texty.dbm", "the disk is full"} gives The file
// "texty.dbm" is damaged: the disk is full.
std::string Fill(std::string text, std::initializer_list<std::string> args) {
    int n = 1;
    for (const std::string& a : args) {
        // Marks are numbered from 1 in the order of the arguments.
        const std::string mark = "%" + std::to_string(n++);
        // The search resumes after the inserted text, so an argument that contains its own mark is
        // not replaced again. An empty argument just removes the mark.
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + a.size()))
            text.replace(at, mark.size(), a);
    }
    return text;
}

// Returns the three texts of one message, in Czech, Slovak and English, to be indexed by the
// result of StartupLanguage.
const char* const* Row(StartupText which) {
    // The rows are indexed by the numeric value of StartupText, so their order must follow that
    // enumeration exactly. A row inserted out of place shifts every later message.
    static const char* const texts[][3] = {
        // DamagedNoCopy (phrase 1200)
        {"Databázový soubor je poškozen a nepodařilo se jej obnovit ze zálohy. Program bude ukončen.",
         "Databázový súbor je poškodený a nepodarilo sa ho obnoviť zo zálohy. Program sa ukončí.",
         "A database file is damaged and could not be restored from its backup. The program will now close."},
        // BackupFolder (phrase 1202)
        {"Složku pro zálohy (BackUp) nelze vytvořit. Program poběží dál, ale databáze nebudou zálohovány.",
         "Priečinok pre zálohy (BackUp) sa nedá vytvoriť. Program pobeží ďalej, ale databázy nebudú zálohované.",
         "The backup folder (BackUp) cannot be created. The program goes on, but the databases will not be "
         "backed up."},
        // MissingNoCopy (phrase 1203)
        {"Databázový soubor chybí a jeho záloha nebyla nalezena. Program bude ukončen.",
         "Databázový súbor chýba a jeho záloha sa nenašla. Program sa ukončí.",
         "A database file is missing and no backup copy of it was found. The program will now close."},
        // FileConcerned
        {"Jde o soubor „%1“.", "Ide o súbor „%1“.", "The file is \"%1\"."},
        // FolderConcerned
        {"Jde o složku „%1“.", "Ide o priečinok „%1“.", "The folder is \"%1\"."},
        // Damaged
        {"Soubor „%1“ je poškozen: %2.", "Súbor „%1“ je poškodený: %2.", "The file \"%1\" is damaged: %2."},
        // CreatedFromSeed
        {"Databázové soubory %1 chyběly i se svými zálohami. Byly založeny znovu z výchozích dat instalovaných "
         "s programem.",
         "Databázové súbory %1 chýbali aj so svojimi zálohami. Boli založené znovu z východiskových údajov "
         "nainštalovaných s programom.",
         "The database files %1 were missing together with their backups. They have been created again from the "
         "data installed with the program."},
        // CouldNotCheck
        {"Soubor „%1“ nelze zkontrolovat: %2. Soubor zůstal beze změny. Program bude ukončen.",
         "Súbor „%1“ sa nedá skontrolovať: %2. Súbor zostal bez zmeny. Program sa ukončí.",
         "The file \"%1\" cannot be checked: %2. The file has been left as it was. The program will now close."},
        // BackupRefreshFailed (heading of a list of BackupRefreshLine)
        {"Zálohy těchto databází se nepodařilo obnovit; ve složce BackUp zůstávají jejich dřívější kopie.",
         "Zálohy týchto databáz sa nepodarilo obnoviť; v priečinku BackUp zostávajú ich skoršie kópie.",
         "The backups of these databases could not be refreshed; their earlier copies stay in the BackUp folder."},
        // BackupRefreshLine
        {"Záloha „%1“ nebyla zapsána: %2.", "Záloha „%1“ nebola zapísaná: %2.",
         "The backup \"%1\" was not written: %2."},
        // RestoreFailed
        {"Zálohu „%1“ nelze zkopírovat: %2.", "Zálohu „%1“ nie je možné skopírovať: %2.",
         "The backup \"%1\" cannot be copied: %2."},
        // CannotOpen
        {"Databázi „%1“ nelze otevřít. Program bude ukončen.", "Databázu „%1“ nie je možné otvoriť. Program sa ukončí.",
         "The database \"%1\" cannot be opened. The program will now close."},
        // CannotReadTable
        {"Tabulku „%1“ databáze „%2“ nelze přečíst. Program bude ukončen.",
         "Tabuľku „%1“ databázy „%2“ nie je možné prečítať. Program sa ukončí.",
         "The table \"%1\" of the database \"%2\" cannot be read. The program will now close."},
        // CannotWriteTable
        {"Do databáze „%1“ nelze zapisovat. Program bude ukončen.",
         "Do databázy „%1“ nie je možné zapisovať. Program sa ukončí.",
         "The database \"%1\" cannot be written. The program will now close."},
        // CannotCreateDataFolder
        {"Složku dat „%1“ nelze vytvořit: %2. Program bude ukončen.",
         "Priečinok údajov „%1“ nie je možné vytvoriť: %2. Program sa ukončí.",
         "The data folder \"%1\" cannot be created: %2. The program will now close."},
        // SeedsMissing
        {"Výchozí databáze instalované s programem nebyly nalezeny, složku dat „%1“ proto nelze založit. Program "
         "bude ukončen.",
         "Východiskové databázy nainštalované s programom sa nenašli, priečinok údajov „%1“ preto nie je možné "
         "založiť. Program sa ukončí.",
         "The databases installed with the program were not found, so the data folder \"%1\" cannot be created. "
         "The program will now close."},
        // SetUnreadable
        {"Sadu výkladů „%1“ nelze otevřít; výklady nebudou k dispozici.",
         "Sadu výkladov „%1“ nie je možné otvoriť; výklady nebudú k dispozícii.",
         "The interpretation set \"%1\" cannot be opened; interpretations will not be available."},
        // CloseWriteFailed (heading of a list of technical lines)
        {"Některé změny se nepodařilo zapsat do databáze a zůstaly neuloženy:",
         "Niektoré zmeny sa nepodarilo zapísať do databázy a zostali neuložené:",
         "Some changes could not be written to the database and were not saved:"},
        // KeptAside
        {"Soubor, který stál na jeho místě, je uschován jako „%1“.",
         "Súbor, ktorý bol na jeho mieste, je uschovaný ako „%1“.",
         "The file that stood in its place was kept as \"%1\"."},
        // CannotMoveAside
        {"Soubor „%1“ nelze přesunout stranou, proto zůstal beze změny.",
         "Súbor „%1“ nie je možné presunúť nabok, preto zostal bez zmeny.",
         "The file \"%1\" cannot be moved aside, so it has been left as it is."},
        // DataFolderReadOnly
        {"Do složky dat „%1“ nelze zapisovat. Program poběží dál, ale změny nebude možné uložit a databáze "
         "nebudou zálohovány.",
         "Do priečinka údajov „%1“ nie je možné zapisovať. Program pobeží ďalej, ale zmeny nebude možné uložiť a "
         "databázy nebudú zálohované.",
         "The data folder \"%1\" cannot be written. The program goes on, but changes cannot be saved and the "
         "databases will not be backed up."},
        // SetsUnreadable
        {"Sady výkladů %1 nelze přečíst: jejich tabulka chybí nebo je neúplná. Záloha souboru texty.dbm se "
         "proto neobnovuje, dokud je nebude možné přečíst.",
         "Sady výkladov %1 nie je možné prečítať: ich tabuľka chýba alebo je neúplná. Záloha súboru texty.dbm sa "
         "preto neobnovuje, kým ich nebude možné prečítať.",
         "The interpretation sets %1 cannot be read: their table is missing or incomplete. The backup of texty.dbm "
         "is therefore not refreshed until they can be read."},
        // ColoursRemade
        {"Soubor barevných schémat „%1“ byl prázdný nebo poškozený. Byl založen znovu z kopie instalované s "
         "programem, s dodanými schématy; původní soubor je uschován jako „%2“.",
         "Súbor farebných schém „%1“ bol prázdny alebo poškodený. Bol založený znovu z kópie nainštalovanej s "
         "programom, s dodanými schémami; pôvodný súbor je uschovaný ako „%2“.",
         "The colour schemes file \"%1\" was empty or damaged. It has been made again from the copy installed with "
         "the program, with the shipped schemes; the original file was kept as \"%2\"."},
        // BackupPlaceKeptAside
        {"Na místě zálohy „%1“ nestál soubor databáze; to, co tam stálo, je uschováno jako „%2“ a záloha je "
         "zapsána znovu.",
         "Na mieste zálohy „%1“ nebol súbor databázy; to, čo tam bolo, je uschované ako „%2“ a záloha je "
         "zapísaná znovu.",
         "What stood in the place of the backup \"%1\" was not a database file; it was kept as \"%2\" and the "
         "backup was written again."},
        // BackupPlaceFolder
        {"na jejím místě stojí složka, kterou nelze přesunout stranou",
         "na jej mieste je priečinok, ktorý nie je možné presunúť nabok",
         "a folder stands in its place and cannot be moved aside"},
        // BackupPlaceLink
        {"na jejím místě stojí odkaz, který nelze přesunout stranou",
         "na jej mieste je odkaz, ktorý nie je možné presunúť nabok",
         "a link stands in its place and cannot be moved aside"},
        // BackupPlaceSpecial
        {"na jejím místě stojí zařízení nebo jiný zvláštní soubor, který nelze přesunout stranou",
         "na jej mieste je zariadenie alebo iný zvláštny súbor, ktorý nie je možné presunúť nabok",
         "a device or other special file stands in its place and cannot be moved aside"},
        // SettingNotWritten
        {"Nastavení %1 se nepodařilo zapsat. %2", "Nastavenie %1 sa nepodarilo zapísať. %2",
         "The setting %1 could not be written. %2"},
        // SettingsNotWritten
        {"Nastavení %1 se nepodařilo zapsat. %2", "Nastavenia %1 sa nepodarilo zapísať. %2",
         "The settings %1 could not be written. %2"},
        // BackupCopyFailedCheck
        {"nová kopie neprošla kontrolou (%1)", "nová kópia neprešla kontrolou (%1)",
         "the new copy failed its check (%1)"},
    };
    // There is no range check, so which must be one of the values listed in the table.
    return texts[static_cast<int>(which)];
}

// Gives the fault's text in language lang, which must be 0 to 2. Its %1 and %2 marks are filled by
// FaultDescription.
const char* FaultText(db::Fault f, int lang) {
    // The row order follows the numeric values of db::Fault, with the no-fault text at 0.
    static const char* const texts[][3] = {
        {"bez chyby", "bez chyby", "no fault"},
        {"soubor nebyl nalezen", "súbor sa nenašiel", "the file was not found"},
        {"soubor právě používá jiný program", "súbor práve používa iný program", "another program is using the file"},
        {"k souboru nebo složce chybí oprávnění", "k súboru alebo priečinku chýba oprávnenie",
         "there is no permission for the file or its folder"},
        {"na disku není místo", "na disku nie je miesto", "the disk is full"},
        {"soubor není databáze", "súbor nie je databáza", "the file is not a database"},
        {"obsah souboru je poškozen", "obsah súboru je poškodený", "the content of the file is damaged"},
        {"chybí v něm tabulka „%1“", "chýba v ňom tabuľka „%1“", "the table \"%1\" is missing from it"},
        {"soubor nelze přečíst nebo zapsat", "súbor nie je možné prečítať alebo zapísať",
         "the file cannot be read or written"},
        {"v tabulce „%1“ chybí sloupec „%2“", "v tabuľke „%1“ chýba stĺpec „%2“",
         "the table \"%1\" has no column \"%2\""},
    };
    return texts[static_cast<int>(f)][lang];
}

}  // namespace

// The language is worked out afresh on every call, so until the settings are open each message may
// open personal.dbm again. The sources are tried in order: open settings, working file, backup
// file, environment.
int StartupLanguage() {
    // Once the settings are open they are the source; before that the file is read directly.
    if (DB.personal.isOpen() && DB.TableNastav) return LanguageOfSetting(ReadSetting(keys::jazyk.name, std::to_string(keys::jazyk.def)));
    // The value stays 0 unless a file is read, and it is returned only after a successful read.
    int language = 0;
    // DataFolder is joined to the file names without a separator, so it must end with one. While
    // it is empty, only the environment can decide.
    if (!DataFolder.empty()) {
        // The copy is read as it stands: a journal beside it is never played into it.
        if (LanguageOfFile(DataFolder + "personal.dbm", language, false) ||
            LanguageOfFile(DataFolder + "BackUp/personal.dbm", language, true))
            return language;
    }
    // Reached when neither copy could be opened and queried.
    return SystemLanguage();
}

// Picks the message's row, takes the current language's column, and fills %1 with a and %2 with b.
// Texts without marks ignore both.
std::string StartupMessageText(StartupText which, const std::string& a, const std::string& b) {
    return Fill(Row(which)[StartupLanguage()], {a, b});
}

// table fills the %1 of the table faults and column the %2 of the missing-column fault. Other
// faults ignore both.
std::string FaultDescription(db::Fault fault, const std::string& table, const std::string& column) {
    return Fill(FaultText(fault, StartupLanguage()), {table, column});
}

// Gives built-in texts for the phrase numbers that may be needed before the phrase table can be
// read.
std::string BuiltInStartupText(int phrase) {
    switch (phrase) {
        case 1200: return StartupMessageText(StartupText::DamagedNoCopy);
        case 1202: return StartupMessageText(StartupText::BackupFolder);
        case 1203: return StartupMessageText(StartupText::MissingNoCopy);
        // Any other number, 1201 included, gives an empty string.
        default: return {};
    }
}

// Kept apart from Row, its three texts are indexed directly by language and carry only %1, which
// is the set's name.
std::string OneSetUnreadableText(const std::string& name) {
    // The notice of SetsUnreadable for a single set.
    static const char* const texts[3] = {
        "Sadu výkladů %1 nelze přečíst: její tabulka chybí nebo je neúplná. Záloha souboru texty.dbm se proto "
        "neobnovuje, dokud ji nebude možné přečíst.",
        "Sadu výkladov %1 nie je možné prečítať: jej tabuľka chýba alebo je neúplná. Záloha súboru texty.dbm sa "
        "preto neobnovuje, kým ju nebude možné prečítať.",
        "The interpretation set %1 cannot be read: its table is missing or incomplete. The backup of texty.dbm is "
        "therefore not refreshed until it can be read."};
    // name fills %1, and the language is read again here as for every other text.
    return Fill(texts[StartupLanguage()], {name});
}
