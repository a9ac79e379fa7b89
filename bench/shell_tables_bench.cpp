// The main window's persons popup and table rules over 10,000 persons: one
// keystroke of the search committed, and one post written through to the file.
// Runs in a home folder of its own.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <cstdlib>
#include <string>

#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "db/Dataset.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/Hlavni.h"
#include "shell/Popups.h"
#include "ui/Animation.h"

#include "support/program_main.h"

namespace {

// Both benchmarks share this main window. StartWithManyPersons makes it once, and main's closing
// callback deletes it while the databases are still open.
TForm1* g_form = nullptr;
constexpr int kPersons = 10000;

// A started main window whose persons table holds kPersons rows.
bool StartWithManyPersons() {
    if (g_form) return true;
    if (!benchsupport::StartMainWindowOnce(g_form)) return false;
    // Names cycle through ten first names and ten surnames, so there are 100 pairs, and the
    // appended index makes each name unique. For example, i = 123 gives first[3] and last[2],
    // which is "Jana Dvořák 123". Accents and the apostrophe give the search something to match.
    const char* first[] = {"Jan", "Petr", "Eva", "Jana", "Tomáš", "Lucie", "Karel", "Zdeněk", "Věra", "Ivan"};
    const char* last[] = {"Novák", "Svoboda", "Dvořák", "Černý", "Procházka", "Kučera", "Veselý", "Horák", "Ivanov", "O'Brien"};
    db::Connection& c = DB.personal;
    // All 10,000 inserts share one transaction, which is committed once after the loop.
    if (!c.begin()) return false;
    for (int i = 0; i < kPersons; ++i) {
        const std::string name = std::string(first[i % 10]) + " " + last[(i / 10) % 10] + " " + std::to_string(i);
        // Every row has Sex 1 and place 479. The year runs 1950 + i % 60, the month 1 + i % 12 and
        // the day 1 + i % 28, so every date exists in every month.
        if (!c.exec("INSERT INTO Osoby (Jmeno, Sex, Datum, Misto) VALUES (?, 1, ?, 479)",
                    {db::Value(name), db::Value(EncodeDate(1950 + i % 60, 1 + i % 12, 1 + i % 28) + 0.5)}))
            return false;
    }
    if (!c.commit()) return false;
    // The count must equal kPersons exactly, so this holds only if the table held no persons
    // before the inserts.
    return DB.TableOsoby->Refresh() && DB.TableOsoby->totalCount() == kPersons;
}

void BM_PersonSearchKeystroke(benchmark::State& state) {
    if (!StartWithManyPersons()) {
        state.SkipWithError("cannot start the main window");
        return;
    }
    TMainPopups* popups = MainPopups();
    // The button is clicked once, before the timed loop, so the iterations time only the search.
    g_form->CornerButton[8]->click();
    // The search texts grow a prefix, then switch to accented and apostrophe keys that appear in
    // the inserted names.
    const QString texts[] = {"n", "no", "nov", "nová", "č", "če", "o'", "iv"};
    size_t i = 0;
    for (auto _ : state) {
        g_form->SearchOsoba->setText(texts[i++ % std::size(texts)]);
        // setText does not call the handler here, so the handler is called directly to commit the
        // search.
        popups->SearchOsobaChange();
        benchmark::DoNotOptimize(DB.TableOsoby->recordCount());
    }
    g_form->HidePopupPanels();
    state.counters["persons"] = DB.TableOsoby->totalCount();
}
BENCHMARK(BM_PersonSearchKeystroke)->Unit(benchmark::kMillisecond);

void BM_PostWrittenThrough(benchmark::State& state) {
    if (!StartWithManyPersons()) {
        state.SkipWithError("cannot start the main window");
        return;
    }
    db::Dataset& t = *DB.TableOsoby;
    // Each post writes to the first row.
    t.first();
    int sex = 0;
    for (auto _ : state) {
        t.edit();
        // Sex cycles 0, 1, 2, so consecutive posts always store a different value than the one
        // before.
        t.setValue("Sex", sex++ % 3);
        // The post counts as written through only if it succeeds and leaves no pending updates.
        if (!t.post() || t.UpdatesPending()) {
            state.SkipWithError("the post was not written");
            return;
        }
    }
}
BENCHMARK(BM_PostWrittenThrough)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::RunInTemporaryHome(argc, argv, [] {
        delete g_form;
        g_form = nullptr;
    });
}
