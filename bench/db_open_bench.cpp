// Reading a whole table into memory: the states' rules table ("LC", about 27,000
// rows), the largest table read at start, against SQLite stepping over it alone.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <string>

#include "db/Connection.h"
#include "db/Dataset.h"

namespace {

// The path is built once, when the program starts, from the ORBELUN_SEED_DIR macro.
const std::string kPersonal = std::string(ORBELUN_SEED_DIR) + "/personal.dbm";

void BM_OpenRulesTable(benchmark::State& state) {
    db::Connection c;
    if (!c.open(kPersonal, db::OpenMode::ReadOnly)) {
        state.SkipWithError("cannot open the seed file");
        return;
    }
    for (auto _ : state) {
        // A new Dataset in each iteration makes every pass read the whole table again.
        db::Dataset t(c, "LC", true);
        if (!t.open()) state.SkipWithError("cannot read LC");
        // If the open fails, the skip is recorded but the loop still runs.
        benchmark::DoNotOptimize(t.totalCount());
    }
}
BENCHMARK(BM_OpenRulesTable)->Unit(benchmark::kMillisecond);

void BM_StepRulesTable(benchmark::State& state) {
    sqlite3* db = nullptr;
    // The file is opened read-only, like the Dataset benchmark's connection.
    if (sqlite3_open_v2(kPersonal.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        state.SkipWithError("cannot open the seed file");
        return;
    }
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        // The statement is prepared again in each iteration, so setup cost is counted as it is in
        // the Dataset benchmark.
        sqlite3_prepare_v2(db, "SELECT rowid, * FROM LC", -1, &st, nullptr);
        double sum = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(st); ++i) sum += sqlite3_column_double(st, i);
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_close(db);
}
BENCHMARK(BM_StepRulesTable)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
