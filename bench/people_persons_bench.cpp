// The persons window and the birthdays list on a generated personal.dbm of
// 20,000 persons: a birthdays search (own connection, the whole table), the
// opening of the persons window, and a person search as the user commits it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <random>
#include <string>

#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "db/Connection.h"
#include "people/Narozky.h"
#include "people/Osoby.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/Zone.h"
#include "ui/DateTimeEdit.h"
#include "ui/grid/StringGrid.h"
#include "wheel/Kresli.h"

#include "support/program_main.h"

namespace {

// The number of persons written into the generated file.
constexpr int kPersons = 20000;

// 20,000 persons of made-up names and birth moments written into the file.
bool WritePersons(const std::string& file) {
    db::Connection c;
    if (!c.open(file)) return false;
    // All inserts share one transaction, committed at the end; a failed insert returns false
    // before the commit.
    db::Transaction tx(c);
    // A fixed seed gives the same persons in every run.
    std::mt19937 rng(7);
    const char* first[] = {"Jan", "Petr", "Marie", "Eva", "Čeněk", "Šárka", "Zdeněk", "Chrudoš", "Ludmila", "Karel"};
    const char* last[] = {"Novák", "Svoboda", "Dvořák", "Černý", "Procházka", "Kučera", "Veselý", "Horák", "Chalupa"};
    for (int i = 0; i < kPersons; ++i) {
        // The modulo counts match the nine last names and ten first names; the appended index
        // makes every name unique.
        const std::string name = std::string(last[rng() % 9]) + " " + first[rng() % 10] + " " + std::to_string(i);
        // The year runs from 1900 to 2019 and the day only to 28, so every month is valid; the
        // fraction adds a minute of the day.
        const double born = EncodeDate(1900 + int(rng() % 120), 1 + int(rng() % 12), 1 + int(rng() % 28)) +
                            (rng() % 1440) / 1440.0;
        // Each person gets place 479. The mail field is empty when i is a multiple of 3, and for
        // other i it is an address built from i.
        if (!c.exec("INSERT INTO Osoby (Jmeno, Sex, Datum, Misto, Necas, Mail) VALUES (?, ?, ?, 479, 0, ?)",
                    {db::Value(name), db::Value(static_cast<long long>(rng() % 3)), db::Value(born),
                     db::Value(i % 3 ? std::string("p") + std::to_string(i) + "@example.cz" : std::string())}))
            return false;
    }
    return tx.commit();
}

bool Open() {
    // State 0 means not tried, -1 failed and 1 ready. Setting -1 before the work makes a failure
    // stick, so later benchmarks skip without trying again.
    static int state = 0;
    if (state) return state > 0;
    state = -1;
    DataFolder = QDir::homePath().toStdString() + "/OB4/";
    std::string err;
    if (!CreateDataFolderFromSeeds(DataFolder, &err)) return false;
    if (!WritePersons(DataFolder + "personal.dbm")) return false;
    bool restored = false;
    if (OpenDatabases(restored) != StartupOutcome::Ready) return false;
    // The year is fixed rather than read from the clock.
    CurrentYear = 2026;
    LanguageIndex = 0;
    ApplyLanguage();
    FollowMainWindowZoneTables();
    AppReady = true;
    // Both windows are created once and shared by the three benchmarks, then deleted in main's
    // callback.
    CreatePersonsWindow(nullptr);
    CreateBirthdaysWindow(nullptr);
    state = 1;
    return true;
}

void BM_BirthdaysSearch(benchmark::State& state) {
    if (!Open()) return state.SkipWithError("cannot prepare the data");
    // The date is set once, so every iteration runs the same search.
    FrmNarozky->DateEdit1->setCivilDate(2024, 5, 10);
    for (auto _ : state) FrmNarozky->Button1Click();
    // The count reported is one less than the grid's row count.
    state.SetLabel(std::to_string(FrmNarozky->Grid1->RowCount() - 1) + " found");
}
BENCHMARK(BM_BirthdaysSearch)->Unit(benchmark::kMillisecond);

void BM_OpenPersonsWindow(benchmark::State& state) {
    if (!Open()) return state.SkipWithError("cannot prepare the data");
    // The window state is reset before the loop, so the first opening starts from defaults.
    PersonWindowState = PersonWindowStateT{};
    for (auto _ : state) {
        FrmOsoby->show();
        QApplication::processEvents();
        // Closing and processing its events are left out of the time, so only the opening is
        // measured.
        state.PauseTiming();
        FrmOsoby->close();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenPersonsWindow)->Unit(benchmark::kMillisecond);

// The search box's text committed: the first person of the name order whose name begins with it.
void BM_PersonSearchKeystroke(benchmark::State& state) {
    if (!Open()) return state.SkipWithError("cannot prepare the data");
    FrmOsoby->show();
    QApplication::processEvents();
    // The four texts are cycled. They differ in case and diacritics, one is a full name with its
    // number, and "Žádný" is none of the generated last names, so no name begins with it.
    const char* prefixes[] = {"Veselý Š", "chalupa k", "Novák Jan 1999", "Žádný"};
    int i = 0;
    for (auto _ : state) {
        // fromUtf8 keeps the diacritics of the literals.
        FrmOsoby->SearchOsoba->setText(QString::fromUtf8(prefixes[i++ % 4]));
        FrmOsoby->SearchOsobaChange();
    }
    FrmOsoby->close();
}
BENCHMARK(BM_PersonSearchKeystroke)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::RunInTemporaryHome(argc, argv, [] {
        delete FrmOsoby;
        delete FrmNarozky;
    });
}
