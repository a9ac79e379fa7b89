// The grid's PDF and spreadsheet writers, read back with poppler's tools and
// openpyxl.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

#include "ui/grid/GridExport.h"
#include "ui/grid/StringGrid.h"

using ui::StringGrid;

namespace {

// Runs an external tool, waits up to 60 seconds and returns its standard output decoded as UTF-8,
// plus the exit code when asked. A tool that cannot start yields empty text, so the checks that
// follow fail instead of hanging.
QString RunTool(const QString& program, const QStringList& args, int* exitCode = nullptr) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    if (exitCode) *exitCode = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A result table of 5 columns, two of them hidden moment columns.
std::unique_ptr<StringGrid> ResultTable(int rows) {
    // SetCell takes the column first, then the row. Row 0 holds the captions, so ResultTable(3)
    // has 4 rows by 5 columns, which is the "4 5" the spreadsheet test expects.
    auto g = std::make_unique<StringGrid>();
    g->BeginUpdate();
    g->SetColCount(5);
    g->SetRowCount(rows + 1);
    g->SetDefaultColumnWidth(140);
    g->SetColumnWidth(0, 200);
    // A width of 0 hides columns 3 and 4, whose values every writer test looks for or must not
    // find.
    g->SetColumnWidth(3, 0);
    g->SetColumnWidth(4, 0);
    const char* caps[] = {"Aspekt", "Začátek", "Konec", "", ""};
    for (int c = 0; c < 5; ++c) g->SetCell(c, 0, QString::fromUtf8(caps[c]));
    for (int r = 1; r <= rows; ++r) {
        g->SetCell(0, r, QStringLiteral("Slunce kvadratura Měsíc %1").arg(r));
        g->SetCell(1, r, QStringLiteral("1.2.2024"));
        g->SetCell(2, r, QStringLiteral("5.2.2024"));
        g->SetCell(3, r, QStringLiteral("2460342.%1").arg(r));
        g->SetCell(4, r, QStringLiteral("2460345.%1").arg(r));
    }
    g->EndUpdate();
    return g;
}

// Each test gets its own temporary folder, removed with the fixture, and Path joins a file name
// onto it.
class GridExport : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
};

TEST_F(GridExport, PdfPagesHeaderFooterAndNumbers) {
    auto g = ResultTable(150);
    for (auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        ui::GridPdfOptions o;
        o.header = QStringLiteral("Jana Nováková: Aspekty za období 1/2024 - 12/2024");
        o.footer = QStringLiteral("Orbelun patička");
        o.orientation = orientation;
        const QString path = Path(orientation == QPageLayout::Portrait ? "p.pdf" : "l.pdf");
        QString error;
        ASSERT_TRUE(ui::WriteGridPdf(*g, path, o, &error)) << error.toStdString();
        const QString info = RunTool("pdfinfo", {path});
        const bool portrait = orientation == QPageLayout::Portrait;
        // A4 in points is 595 by 841 or 842, swapped in landscape; the regex allows fractional
        // digits after either number.
        EXPECT_TRUE(info.contains(QRegularExpression(portrait ? "Page size: +595[.0-9]* x 84[12][.0-9]* pts \\(A4\\)"
                                                               : "Page size: +84[12][.0-9]* x 595[.0-9]* pts \\(A4\\)")))
            << info.toStdString();
        // Takes the text after "Pages:", trims it, keeps its first line and reads the number; a
        // missing label gives 0, which fails the next check.
        const int pages = info.section("Pages:", 1).trimmed().section('\n', 0, 0).toInt();
        // A landscape page holds fewer rows, so 150 rows need more pages.
        EXPECT_GE(pages, portrait ? 3 : 5);
        for (int p = 1; p <= pages; ++p) {
            // -f and -l pick a single page, -layout keeps the text positions, and "-" writes to
            // standard output.
            const QString text = RunTool("pdftotext", {"-f", QString::number(p), "-l", QString::number(p), "-layout", path, "-"});
            EXPECT_TRUE(text.contains(o.header)) << p;
            EXPECT_TRUE(text.contains(o.footer)) << p;
            EXPECT_TRUE(text.contains(QString::fromUtf8("Začátek"))) << p;  // captions on every page
            // The page number must stand as a whole word at the end of a line, e.g. "2" followed
            // by a newline on page 2.
            EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\b%1\\s*\\n").arg(p)))) << p;
            // Every value of hidden column 3 starts with "2460342.", so none of it may appear.
            EXPECT_FALSE(text.contains("2460342.")) << p;  // hidden columns are not printed
        }
        const QString all = RunTool("pdftotext", {path, "-"});
        EXPECT_TRUE(all.contains(QString::fromUtf8("Slunce kvadratura Měsíc 150")));
    }
}

// Twelve columns at 140 each are too wide for one page: fitToPage scales them onto a single page,
// and without it they run over several pages.
TEST_F(GridExport, PdfOfAWideTableFitsOrRunsInBands) {
    StringGrid g;
    g.SetColCount(12);
    g.SetRowCount(3);
    g.SetDefaultColumnWidth(140);
    for (int c = 0; c < 12; ++c) {
        g.SetCell(c, 0, QStringLiteral("Col%1").arg(c));
        g.SetCell(c, 1, QStringLiteral("v%1").arg(c));
        g.SetCell(c, 2, QStringLiteral("<b>Jia</b><br>w%1").arg(c));
    }
    ui::GridPdfOptions o;
    o.fitToPage = true;
    ASSERT_TRUE(ui::WriteGridPdf(g, Path("fit.pdf"), o));
    EXPECT_TRUE(RunTool("pdfinfo", {Path("fit.pdf")}).contains(QRegularExpression("Pages:\\s+1\\n")));
    const QString fit = RunTool("pdftotext", {Path("fit.pdf"), "-"});
    EXPECT_TRUE(fit.contains("Col11"));
    EXPECT_TRUE(fit.contains("w11"));
    // Markup cells print their text, never their tags.
    EXPECT_FALSE(fit.contains("<b>"));
    o.fitToPage = false;
    ASSERT_TRUE(ui::WriteGridPdf(g, Path("bands.pdf"), o));
    EXPECT_FALSE(RunTool("pdfinfo", {Path("bands.pdf")}).contains(QRegularExpression("Pages:\\s+1\\n")));
    EXPECT_TRUE(RunTool("pdftotext", {Path("bands.pdf"), "-"}).contains("Col11"));
}

TEST_F(GridExport, XlsxHoldsEveryCellAsTextHiddenColumnsToo) {
    auto g = ResultTable(3);
    g->SetCell(0, 2, QStringLiteral("<b>Jia</b><br>dřevo"));
    const QString path = Path("t.xlsx");
    QString error;
    ASSERT_TRUE(ui::WriteGridXlsx(*g, path, &error)) << error.toStdString();
    // The script prints the sheet size, each row as type:value, the hidden flags of columns D and
    // E (grid columns 3 and 4), and the bold and wrap flags of A3, which is grid row 2.
    const QString script = QStringLiteral(
        "import openpyxl,sys\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
        "print(ws.max_row, ws.max_column)\n"
        "for row in ws.iter_rows():\n"
        "    print('|'.join('' if c.value is None else ('%s:%s' % (type(c.value).__name__, c.value)) for c in row))\n"
        "print('hidden', ws.column_dimensions['D'].hidden, ws.column_dimensions['E'].hidden)\n"
        "print('bold', ws['A3'].font.b, ws['A3'].alignment.wrap_text)\n");
    int code = 0;
    const QString out = RunTool("/usr/bin/python3", {"-c", script, path}, &code);
    ASSERT_EQ(code, 0) << out.toStdString();
    const QStringList lines = out.split('\n');
    EXPECT_EQ(lines[0], "4 5");
    // The empty captions of the hidden columns read back as None and print as empty fields, hence
    // the trailing "||".
    EXPECT_EQ(lines[1], QString::fromUtf8("str:Aspekt|str:Začátek|str:Konec||"));
    // Values that look like numbers are still stored as str.
    EXPECT_TRUE(lines[2].endsWith("str:2460342.1|str:2460345.1")) << lines[2].toStdString();
    // The <br> becomes a newline inside the cell, which splits the printed row across two output
    // lines, so the whole output is searched as well.
    EXPECT_TRUE(lines[3].startsWith(QString::fromUtf8("str:Jia\ndřevo")) || out.contains(QString::fromUtf8("Jia\ndřevo")));
    EXPECT_TRUE(out.contains("hidden True True"));
    EXPECT_TRUE(out.contains("bold True True"));
}

TEST_F(GridExport, FailedWritesKeepTheOlderFile) {
    const QString path = Path("old.xlsx");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("older");
    }
    // Too many rows for a sheet: refused before anything is written.
    StringGrid big;
    big.SetColCount(1);
    big.SetRowCount(ui::kSheetRowLimit + 1);
    QString error;
    EXPECT_FALSE(ui::WriteGridXlsx(big, path, &error));
    // The refusal message must name the sheet's row limit, 1048576.
    EXPECT_TRUE(error.contains("1048576"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "older");
    // A folder that does not exist: a message, no file.
    auto g = ResultTable(2);
    error.clear();
    EXPECT_FALSE(ui::WriteGridPdf(*g, Path("none/t.pdf"), {}, &error));
    EXPECT_FALSE(error.isEmpty());
    // The error is not cleared first, so only the return value is checked here.
    EXPECT_FALSE(ui::WriteGridXlsx(*g, Path("none/t.xlsx"), &error));
    // No temporary file is left beside a target.
    ASSERT_TRUE(ui::WriteGridXlsx(*g, path, &error));
    // Hidden is included so dot-files count, and filter keeps any name containing "tmp".
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter("tmp").size(), 0);
}

// The progress is told with rising counts up to all rows; a cancel leaves
// nothing behind and an older file of the name as it was.
TEST_F(GridExport, PdfProgressAndCancel) {
    auto g = ResultTable(3000);
    g->SetCell(0, 7, QStringLiteral("Jupiter ♃ <b>trigon</b> Slunce<br>Čtvrtek"));
    ui::GridPdfOptions o;
    std::vector<std::pair<qint64, qint64>> told;
    o.progress = [&](qint64 done, qint64 total) {
        told.emplace_back(done, total);
        return true;
    };
    QString error;
    ASSERT_TRUE(ui::WriteGridPdf(*g, Path("all.pdf"), o, &error)) << error.toStdString();
    // At least a start, a middle and an end report.
    ASSERT_GE(told.size(), 3u);
    EXPECT_EQ(told.front().first, 0);
    EXPECT_EQ(told.back().first, 3000);
    for (size_t i = 1; i < told.size(); ++i) {
        EXPECT_GE(told[i].first, told[i - 1].first);
        // The total is the 3000 data rows, without the caption row, in every report.
        EXPECT_EQ(told[i].second, 3000);
    }
    const QString text = RunTool("pdftotext", {Path("all.pdf"), "-"});
    for (const char* t : {"Slunce kvadratura Měsíc 2999", "Jupiter", "trigon", "Čtvrtek", "5.2.2024", "Začátek"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t;

    const QString path = Path("old.pdf");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("older");
    }
    int calls = 0;
    // The first two calls return true; the third makes calls 3, returns false and cancels the
    // write.
    o.progress = [&](qint64 done, qint64) { return ++calls < 3 && done < 3000; };
    // A preset message shows that a cancel clears it rather than leaving old text, since a cancel
    // is not an error.
    error = QStringLiteral("x");
    EXPECT_FALSE(ui::WriteGridPdf(*g, path, o, &error));
    EXPECT_TRUE(error.isEmpty());
    // No progress call follows the one that cancelled.
    EXPECT_EQ(calls, 3);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "older");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter("tmp").size(), 0);
}

}  // namespace
