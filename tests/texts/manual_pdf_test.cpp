// The user's manuals built with the seed: both PDFs open, carry the table of
// contents with the right page numbers, a number on every page after the title,
// every heading of their source, no page nearly empty, and the Czech letters; a fresh data folder gets
// them, and a data folder that lost one gets it back at the next start.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>
#include <filesystem>
#include <fstream>
#include <map>

#include "shell/Databases.h"
#include "shell/support/shell_test_util.h"

namespace fs = std::filesystem;

namespace {

struct Manual {
    const char* source;  // in data/docs
    const char* pdf;     // in the seed folder and the data folder
    const char* contents;
    const char* page;
};
const Manual kManuals[] = {{"manual.cz.md", "ManualOB4.pdf", "Obsah", "Strana"},
                           {"manual.en.md", "ManualOE.pdf", "Contents", "Page"}};

QString RunTool(const QString& program, const QStringList& args, int* exitCode = nullptr) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000)) return {};
    if (exitCode) *exitCode = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString PdfFile(const Manual& m) { return QStringLiteral(ORBELUN_SEED_DIR "/") + m.pdf; }

int PageCount(const Manual& m) {
    int code = -1;
    const QString info = RunTool("pdfinfo", {PdfFile(m)}, &code);
    const QRegularExpressionMatch pages = QRegularExpression(R"(^Pages:\s+(\d+))", QRegularExpression::MultilineOption).match(info);
    return code == 0 && pages.hasMatch() ? pages.captured(1).toInt() : 0;
}

// The text of every page, from 1 (pdftotext ends each page with a form feed).
QStringList Pages(const Manual& m, bool layout = false) {
    QStringList args{"-enc", "UTF-8"};
    if (layout) args << "-layout";
    QStringList pages = RunTool("pdftotext", args << PdfFile(m) << "-").split('\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    pages.prepend(QString());
    return pages;
}

// The chapter and section headings of a source, in order.
QStringList Headings(const Manual& m) {
    QFile f(QStringLiteral(ORBELUN_SOURCE_DIR "/data/docs/") + m.source);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << m.source;
    QTextStream in(&f);
    QStringList out;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith("# ")) out << line.mid(2).trimmed();
        else if (line.startsWith("## ")) out << line.mid(3).trimmed();
    }
    return out;
}

// Lines of text without the spacing pdftotext puts in.
QString Squeezed(const QString& s) { return s.simplified(); }

TEST(ManualPdf, OpensAsA4WithNumberedPages) {
    for (const Manual& m : kManuals) {
        SCOPED_TRACE(m.pdf);
        int code = -1;
        const QString info = RunTool("pdfinfo", {PdfFile(m)}, &code);
        ASSERT_EQ(code, 0) << "pdfinfo cannot read the file";
        EXPECT_TRUE(info.contains(QRegularExpression(R"(Page size:\s+595(\.\d+)? x 841(\.\d+)?|Page size:\s+595(\.\d+)? x 842)")))
            << info.toStdString();
        const int pages = PageCount(m);
        ASSERT_GE(pages, 10);
        const QStringList text = Pages(m);
        ASSERT_EQ(text.size(), pages + 1);
        for (int p = 2; p <= pages; ++p)
            EXPECT_TRUE(text[p].contains(QRegularExpression(QString(R"((^|\n)\s*%1 %2\s*(\n|$))").arg(m.page).arg(p))))
                << "no number at the foot of page " << p;
    }
}

TEST(ManualPdf, ContentsListEveryHeadingWithItsPage) {
    for (const Manual& m : kManuals) {
        SCOPED_TRACE(m.pdf);
        const int pages = PageCount(m);
        ASSERT_GT(pages, 0);
        const QStringList headings = Headings(m);
        ASSERT_GE(headings.size(), 20);
        // The contents run from page 2 to the page before the first chapter,
        // whose page starts with the chapter's heading alone.
        const QStringList laidOut = Pages(m, true), plain = Pages(m);
        ASSERT_EQ(plain.size(), pages + 1);
        std::map<QString, int> listed;
        QString contentsText;
        for (int p = 2; p <= pages; ++p) {
            const QString& text = laidOut[p];
            if (Squeezed(text.trimmed().section('\n', 0, 0)) == Squeezed(headings.first())) break;
            contentsText += text;
        }
        EXPECT_TRUE(contentsText.contains(m.contents));
        for (const QString& line : contentsText.split('\n')) {
            const QRegularExpressionMatch row = QRegularExpression(R"(^\s*(\S.*\S)\s{2,}(\d+)\s*$)").match(line);
            if (row.hasMatch()) listed[Squeezed(row.captured(1))] = row.captured(2).toInt();
        }
        for (const QString& h : headings) {
            const auto at = listed.find(Squeezed(h));
            ASSERT_NE(at, listed.end()) << "not in the contents: " << h.toStdString();
            ASSERT_GT(at->second, 1);
            ASSERT_LE(at->second, pages);
            EXPECT_TRUE(Squeezed(plain[at->second]).contains(Squeezed(h)))
                << h.toStdString() << " is not on page " << at->second;
        }
    }
}

// Every picture line of a source ("! FILE | Caption") is one picture in its PDF,
// with its caption on the page.
TEST(ManualPdf, CarryEveryPictureWithItsCaption) {
    for (const Manual& m : kManuals) {
        SCOPED_TRACE(m.pdf);
        QFile f(QStringLiteral(ORBELUN_SOURCE_DIR "/data/docs/") + m.source);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QTextStream in(&f);
        QStringList captions;
        while (!in.atEnd()) {
            const QString line = in.readLine();
            if (line.startsWith("! ")) captions << line.section('|', 1).trimmed();
        }
        ASSERT_GE(captions.size(), 40);
        int code = -1;
        const QStringList list = RunTool("pdfimages", {"-list", PdfFile(m)}, &code).split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(code, 0);
        EXPECT_EQ(list.size() - 2, captions.size());  // two heading lines
        const QString all = Squeezed(Pages(m).join('\n'));
        for (const QString& c : captions) EXPECT_TRUE(all.contains(Squeezed(c))) << c.toStdString();
    }
}

// How much of each page's text area (from 1) its text blocks and pictures fill,
// from pdftotext's boxes and pdfimages' sizes; the page number is left out.
std::vector<double> PageFill(const Manual& m) {
    std::map<int, double> pictures;  // page -> points of height
    const QStringList list = RunTool("pdfimages", {"-list", PdfFile(m)}).split('\n', Qt::SkipEmptyParts);
    for (qsizetype i = 2; i < list.size(); ++i) {
        const QStringList f = list[i].simplified().split(' ');
        if (f.size() > 13) pictures[f[0].toInt()] += f[4].toDouble() / f[13].toDouble() * 72.0;
    }
    const QString xml = RunTool("pdftotext", {"-bbox-layout", PdfFile(m), "-"});
    const QStringList pages = xml.split("<page ");
    std::vector<double> fill{0.0};
    const QRegularExpression height(R"re(height="([\d.]+)")re");
    const QRegularExpression block(R"re(<block xMin="[\d.]+" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)")re");
    const double margin = 20.0 / 25.4 * 72.0;
    for (qsizetype n = 1; n < pages.size(); ++n) {
        const double h = height.match(pages[n]).captured(1).toDouble();
        double used = pictures[int(n)];
        for (auto it = block.globalMatch(pages[n]); it.hasNext();) {
            const QRegularExpressionMatch b = it.next();
            if (b.captured(1).toDouble() < h - margin) used += b.captured(2).toDouble() - b.captured(1).toDouble();
        }
        fill.push_back(h > 2 * margin ? used / (h - 2 * margin) : 0.0);
    }
    return fill;
}

// No page after the title is left nearly empty: one line of the contents, one
// short section or one small picture alone before the next chapter's page.
TEST(ManualPdf, LeaveNoPageNearlyEmpty) {
    for (const Manual& m : kManuals) {
        SCOPED_TRACE(m.pdf);
        const std::vector<double> fill = PageFill(m);
        ASSERT_EQ(int(fill.size()) - 1, PageCount(m));
        for (size_t p = 2; p < fill.size(); ++p) EXPECT_GE(fill[p], 0.15) << "page " << p << " is nearly empty";
    }
}

TEST(ManualPdf, CzechLettersSurvive) {
    const Manual& cz = kManuals[0];
    const QString all = Pages(cz).join('\n');
    for (const char* word : {"Nastavení", "Uživatelská příručka", "Výběr objektů", "Státy a změny času", "Kalkulačka",
                             "Lunární kalendář", "Ž", "ů", "ř", "ě"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(word))) << word;
    EXPECT_FALSE(all.contains(QChar(0xFFFD)));
}

TEST(ManualPdf, ReachTheDataFolder) {
    shelltest::TempHome home;
    shelltest::InitOnce();
    ASSERT_NO_FATAL_FAILURE(shelltest::OpenSeededDatabases(home));
    for (const Manual& m : kManuals) {
        const std::string file = home.DataFolder() + m.pdf;
        ASSERT_TRUE(fs::is_regular_file(file)) << m.pdf;
        EXPECT_EQ(fs::file_size(file), fs::file_size(PdfFile(m).toStdString())) << m.pdf;
    }
    // A manual removed from the data folder comes back at the next start; one
    // already there is left alone.
    shelltest::ResetShellState();
    fs::remove(home.DataFolder() + "ManualOE.pdf");
    { std::ofstream(home.DataFolder() + "ManualOB4.pdf", std::ios::trunc) << "%PDF mine"; }
    bool restored = false;
    ASSERT_EQ(OpenDatabases(restored), StartupOutcome::Ready);
    EXPECT_EQ(fs::file_size(home.DataFolder() + "ManualOE.pdf"), fs::file_size(PdfFile(kManuals[1]).toStdString()));
    EXPECT_EQ(shelltest::ReadAll(home.DataFolder() + "ManualOB4.pdf"), "%PDF mine");
    shelltest::ResetShellState();
}

}  // namespace
