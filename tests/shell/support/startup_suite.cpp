/*
 * Runs each start-up test in a fresh temporary home with cleared program state. The clock is
 * fixed, dialogs answer themselves, and start-up message boxes are collected into messages. Start
 * and Stop may alternate any number of times in one test. TearDown destroys the window before
 * resetting the state, and deletes the home last.
 */
#include "startup_suite.h"

#include <filesystem>
#include <system_error>

#include "core/DateCodec.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "db/Integrity.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/Hlavni.h"
#include "shell/Panels.h"
#include "wheel/Kresli.h"

namespace fs = std::filesystem;

namespace shelltest {

StartupSuite::StartupSuite() = default;
StartupSuite::~StartupSuite() = default;

void StartupSuite::SetUp() {
    ResetShellState();
    // The old home goes first, so $HOME is restored before the new home saves it; otherwise the
    // new one would save the previous temporary path.
    home.reset();
    home = std::make_unique<TempHome>();
    StartupMessageBox = [this](const std::string& t) { messages.push_back(t); };
    TFrmDotaz::AutoAnswer = true;
    // Every start sees 10 May 2024, 12:00.
    LocalNow = [] { return EncodeDate(2024, 5, 10) + EncodeTime(12, 0); };
    LanguageIndex = 2;
    TempPersonId = 0;
    DataUpdatePending = false;
}

void StartupSuite::TearDown() {
    form.reset();
    ResetShellState();
    StartupMessageBox = nullptr;
    home.reset();
}

TForm1& StartupSuite::Start() {
    form.reset();
    // Cleared so each start's messages are checked alone.
    messages.clear();
    LanguageIndex = 2;
    AppReady = false;
    form = std::make_unique<TForm1>();
    return *form;
}

void StartupSuite::Stop() {
    // FormClose runs only when a window exists, so Stop may follow Stop.
    if (form) form->FormClose();
    form.reset();
    DB.CloseAll();
    ResetSettingsStore();
}

std::string StartupSuite::SeedPhrase(int id, const std::string& column) {
    // The id is bound as a parameter; the column name is spliced into the SQL text.
    return QueryValue(SeedDir() + "/program.dbm", "SELECT " + column + " FROM Fraze WHERE ID = ?1", {id}).toText();
}

bool IsSound(const std::string& file, const std::string& name) {
    return CheckDatabase(name, file).status == db::CheckStatus::Ok;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::vector<std::string> TemporaryFilesIn(const std::string& dir) {
    std::vector<std::string> found;
    std::error_code ec;
    // A missing folder gives an empty list instead of a throw.
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (Contains(e.path().filename().string(), ".tmp-")) found.push_back(e.path().string());
    return found;
}

std::string Joined(const std::vector<std::string>& texts) {
    std::string all;
    // The last text gets a separator too: {"a","b"} gives "a\n--\nb\n--\n".
    for (const std::string& t : texts) all += t + "\n--\n";
    return all;
}

bool HasColumn(const std::string& file, const std::string& table, const std::string& column) {
    // An unknown table yields no rows, so the count is 0 and the result false.
    return QueryValue(file, "SELECT count(*) FROM pragma_table_info(?1) WHERE name = ?2", {table, column}).toInt() == 1;
}

}  // namespace shelltest
