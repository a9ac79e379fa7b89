// The natal report of a chart of thirty objects with every section and the
// shipped Czech texts: building it, its RTF written and read back, its PDF.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/Phrases.h"
#include "core/Settings.h"
#include "shell/Databases.h"
#include "texts/Texty.h"
#include "texts/texty/report_writer.h"
#include "ui/richtext/Export.h"
#include "ui/richtext/RichEditor.h"
#include "ui/richtext/Rtf.h"
#include "wheel/tools/SampleCharts.h"

namespace {

// The seed databases opened as the main window opens them, and the sample chart in slot 2.
void Prepare() {
    // All three benchmarks call this, and the static flag lets its body run only once per process.
    static bool done = false;
    if (done) return;
    done = true;
    const std::string seed = ORBELUN_SEED_DIR;
    ResetSettingsStore();
    FillSampleState();
    DB.program.open(seed + "/program.dbm", db::OpenMode::ReadOnly);
    LoadPhrases(&DB.program);
    LanguageIndex = 0;
    ApplyLanguage();
    // Object names are filled only after the phrases are loaded and the language applied.
    for (int i = 1; i <= kBodySlots; ++i) BodySlots[i].Nazev = GetObjectName(BodySlots[i].Cislo);
    DB.texty.open(seed + "/texty.dbm", db::OpenMode::ReadOnly);
    DB.kelt.open(seed + "/kelt.dbm", db::OpenMode::ReadOnly);
    DB.TableAstro = std::make_unique<db::Dataset>(DB.texty, "AstroCZ");
    DB.TableAstro->open();
    DB.TableAstro->setOrder({"Typ", "Planeta1", "Znameni1", "Dum1", "Aspekt", "Planeta2", "Znameni2", "Dum2"});
    DB.TableSymbol = std::make_unique<db::Dataset>(DB.texty, "Symbol");
    DB.TableSymbol->open();
    DB.TableKelt = std::make_unique<db::Dataset>(DB.kelt, "Kelt", false);
    DB.TableKelt->open();
    CurrentChartSlot = 2;
    ReportMode = kChartReport;
    // This switches on the report settings Vyklad0 to Vyklad9, except Vyklad8.
    for (int i = 0; i <= 9; ++i) WriteBoolSetting("Vyklad" + std::to_string(i), i != 8);
}

// The editor is made on the first call, after main has created the QApplication. All three
// benchmarks write into and read from this one editor.
richtext::RichEditor& Editor() {
    static richtext::RichEditor* e = new richtext::RichEditor;
    return *e;
}

// Each call builds the report into the same shared editor, with an empty second argument.
void BuildOnce() {
    EditorReportWriter w(&Editor());
    BuildReport(w, {});
}

}  // namespace

static void BM_NatalReportBuild(benchmark::State& state) {
    Prepare();
    for (auto _ : state) BuildOnce();
    // The block count comes from the last build.
    state.counters["blocks"] = Editor().document()->blockCount();
}
BENCHMARK(BM_NatalReportBuild)->Unit(benchmark::kMillisecond);

static void BM_NatalReportRtfRoundTrip(benchmark::State& state) {
    Prepare();
    // The report is built once before the loop, so only the RTF conversion is timed.
    BuildOnce();
    for (auto _ : state) {
        const QByteArray rtf = richtext::WriteRtf(*Editor().document());
        // Each iteration reads the RTF back into a new document.
        QTextDocument back;
        benchmark::DoNotOptimize(richtext::ReadRtf(rtf, &back));
    }
}
BENCHMARK(BM_NatalReportRtfRoundTrip)->Unit(benchmark::kMillisecond);

static void BM_NatalReportPdf(benchmark::State& state) {
    Prepare();
    BuildOnce();
    // Every iteration writes to the same r.pdf. The directory is removed when the benchmark
    // returns.
    QTemporaryDir dir;
    for (auto _ : state) {
        QString error;
        benchmark::DoNotOptimize(richtext::SavePdf(*Editor().document(), dir.filePath("r.pdf"), &error));
    }
}
BENCHMARK(BM_NatalReportPdf)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // The offscreen platform is used unless a platform is already set. Loopback-only is always
    // forced.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("ORBELUN_LOOPBACK_ONLY", "1", 1);  // no service beyond this machine
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
