// Opening RTF files into the report editor with its toolbars, laid out whole:
// reports of 24 KB, 96 KB and 1 MB, one run of 500,000 characters without a
// break, a paragraph of 20,000 format runs and a word made of as many.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "ui/richtext/Document.h"
#include "ui/richtext/RichEditor.h"
#include "ui/richtext/Rtf.h"
#include "../tests/support/rtf_samples.h"

namespace {

using namespace rtfsamples;

// Builds the editor once per benchmark: a 900 x 700 window, the editor below a 60-pixel strip with
// its FormatToolBar, shown before the loop so the first show is not timed. Each iteration loads
// the RTF and then reads the layout's document size, which keeps the layout's work inside the
// timing.
void Open(benchmark::State& state, const QByteArray& rtf) {
    QWidget window;
    window.resize(900, 700);
    auto* editor = new richtext::RichEditor(&window);
    editor->setGeometry(0, 60, 900, 640);
    new richtext::FormatToolBar(editor, &window);
    window.show();
    for (auto _ : state) {
        benchmark::DoNotOptimize(editor->LoadRtf(rtf));
        benchmark::DoNotOptimize(editor->document()->documentLayout()->documentSize());
    }
    // Uses rtf.size(), the generated text's real length, so 50 iterations of a 24,576-byte text
    // count 1,228,800 bytes.
    state.SetBytesProcessed(int64_t(state.iterations()) * rtf.size());
}

}  // namespace

static void BM_OpenReport24K(benchmark::State& state) { Open(state, ReportRtf(24 * 1024)); }
BENCHMARK(BM_OpenReport24K)->Unit(benchmark::kMillisecond);

static void BM_OpenReport96K(benchmark::State& state) { Open(state, ReportRtf(96 * 1024)); }
BENCHMARK(BM_OpenReport96K)->Unit(benchmark::kMillisecond);

static void BM_OpenReport1M(benchmark::State& state) { Open(state, ReportRtf(1024 * 1024)); }
BENCHMARK(BM_OpenReport1M)->Unit(benchmark::kMillisecond);

static void BM_OpenUnbrokenRun500K(benchmark::State& state) { Open(state, UnbrokenRunRtf(500'000)); }
BENCHMARK(BM_OpenUnbrokenRun500K)->Unit(benchmark::kMillisecond);

static void BM_OpenParagraphOfFormatRuns(benchmark::State& state) { Open(state, FormatRunsRtf(20'000, true)); }
BENCHMARK(BM_OpenParagraphOfFormatRuns)->Unit(benchmark::kMillisecond);

// Same 20,000 runs as the paragraph benchmark; only the second argument differs.
static void BM_OpenWordOfFormatRuns(benchmark::State& state) { Open(state, FormatRunsRtf(20'000, false)); }
BENCHMARK(BM_OpenWordOfFormatRuns)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // The last argument 0 keeps a platform the caller already set, and this must happen before
    // QApplication is built.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
