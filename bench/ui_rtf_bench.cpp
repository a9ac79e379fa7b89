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

namespace {

// A report as the program writes it: per section a heading, a paragraph of
// thirty lines of plain and bold runs with Czech letters, and a rule; the RTF
// of it, about `bytes` long.
QByteArray ReportRtf(qsizetype bytes) {
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat plain, bold, heading;
    bold.setFontWeight(QFont::Bold);
    heading.setFontWeight(QFont::Bold);
    heading.setFontPointSize(18);
    QTextBlockFormat rule;
    richtext::SetRule(rule);
    QByteArray rtf;
    for (int n = 1; rtf.size() < bytes; ++n) {
        c.insertText(QString::fromUtf8("Slunce v Rybách, část %1").arg(n), heading);
        c.insertBlock(QTextBlockFormat(), plain);
        for (int k = 0; k < 30; ++k) {
            c.insertText(QStringLiteral("Vztah "), plain);
            c.insertText(QStringLiteral("Slunce"), bold);
            c.insertText(QString::fromUtf8(" a Luny přináší klid i neklid, žádná část se neopakuje."), plain);
            if (k < 29) c.insertText(QString(QChar::LineSeparator), plain);
        }
        c.insertBlock(rule, plain);
        c.insertBlock(QTextBlockFormat(), plain);
        if (n % 4 == 0) rtf = richtext::WriteRtf(doc);
    }
    return rtf;
}

QByteArray UnbrokenRunRtf(int n) {
    QByteArray rtf = "{\\rtf1\\ansi Before ";
    const char digits[] = "0123456789abcdef";
    for (int i = 0; i < n; ++i) rtf += digits[(i * 7) % 16];
    return rtf + " after.}";
}

QByteArray FormatRunsRtf(int n, bool spaces) {
    QByteArray rtf = "{\\rtf1\\ansi ";
    for (int i = 0; i < n; ++i) {
        rtf += i % 2 ? "{\\b slovo}" : "{\\i\\fs30 slovo}";
        if (spaces) rtf += ' ';
    }
    return rtf + "}";
}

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

static void BM_OpenWordOfFormatRuns(benchmark::State& state) { Open(state, FormatRunsRtf(20'000, false)); }
BENCHMARK(BM_OpenWordOfFormatRuns)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
