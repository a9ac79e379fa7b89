// Saving documents: PDF (A4, numbered pages, the Arial stand-in embedded,
// extractable text with diacritics), plain text (UTF-8, no pictures or
// rules) and the refusal of a file that cannot be written.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "ui/richtext/Export.h"
#include "ui/richtext/RichEditor.h"

using namespace richtext;

namespace {

// Characters outside ASCII plus degree and acute signs, used to check that extracted PDF text
// keeps them.
const QString kCzech = QString::fromUtf8("Příliš žluťoučký kůň úpěl ďábelské ódy 15°30´");

// Runs a command-line tool for up to 30 seconds; a timeout or a nonzero exit returns "<failed>",
// so the checks that follow fail instead of matching empty output.
QString Tool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return QStringLiteral("<failed>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Only pdftotext is looked up; pdfinfo and pdffonts, which come in the same package, are assumed
// to be there with it.
bool Poppler() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

// A title, a rule, a 40 x 30 picture shown at 200 x 150, then the given number of numbered lines,
// each ending in kCzech.
void LongReport(RichEditor& e, int lines) {
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(QColor(30, 60, 200));
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    e.BeginUpdate();
    e.AddText(QStringLiteral("Report title"), 24, {}, {true, false, false});
    e.AddLineBreak();
    e.AddRule();
    e.AddPicture(png, 200, 150);
    e.AddLineBreak();
    for (int i = 0; i < lines; ++i) {
        e.AddText(QStringLiteral("Line %1 ").arg(i + 1) + kCzech);
        e.AddLineBreak();
    }
    e.EndUpdate();
}

TEST(Export, PdfPagesFontAndText) {
    if (!Poppler()) GTEST_SKIP() << "poppler-utils are not installed";
    RichEditor e;
    LongReport(e, 120);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    QString error;
    ASSERT_TRUE(SavePdf(*e.document(), path, &error)) << error.toStdString();
    const QString info = Tool(QStringLiteral("pdfinfo"), {path});
    // A4 is about 595 x 842 points; the pattern also takes 841 and optional decimals, so rounding
    // differences in the PDF writer still pass.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))))
        << info.toStdString();
    // If pdfinfo failed, nothing is captured, pages comes out as 0, and this check fails.
    const int pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
    EXPECT_GE(pages, 3);
    const QString fonts = Tool(QStringLiteral("pdffonts"), {path});
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSans"))) << fonts.toStdString();
    // Each LiberationSans row in the pdffonts table must show " yes ", as its embedded column.
    for (const QString& line : fonts.split('\n'))
        if (line.contains(QStringLiteral("LiberationSans"))) EXPECT_TRUE(line.contains(QStringLiteral(" yes "))) << line.toStdString();
    // Every page ends with its number; the text carries the diacritics.
    for (int page = 1; page <= pages; ++page) {
        // Extracts one page at a time with -layout, so that page's number stands as its last text
        // line.
        const QString text = Tool(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                                  QStringLiteral("-layout"), path, QStringLiteral("-")});
        const QStringList lines = text.trimmed().split('\n');
        EXPECT_EQ(lines.last().trimmed(), QString::number(page));
        // Every page must hold at least one whole line with its diacritics intact.
        EXPECT_TRUE(text.contains(kCzech)) << text.toStdString();
    }
    const QString all = Tool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    EXPECT_TRUE(all.contains(QStringLiteral("Line 120 ") + kCzech));
    EXPECT_TRUE(all.startsWith(QStringLiteral("Report title")));
}

// A line next to a page break is written on its own page only: the text of
// the PDF (what copying and searching see) holds every line once, in order,
// both for lines of one paragraph and for paragraphs of one line.
TEST(Export, PdfHoldsEachLineOnce) {
    if (!Poppler()) GTEST_SKIP() << "poppler-utils are not installed";
    // Three font sizes move the page breaks onto different lines, each trying another spot for a
    // line to be written twice or lost.
    for (double size : {14.0, 11.0, 23.0}) {
        RichEditor e;
        e.SetDefaultFontSize(size);
        LongReport(e, 100);
        e.BeginUpdate();
        QString paragraph;
        for (int i = 100; i < 250; ++i) paragraph += QStringLiteral("Line %1 ").arg(i + 1) + kCzech + QLatin1Char('\n');
        e.AddText(paragraph);
        e.EndUpdate();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.pdf"));
        QString error;
        ASSERT_TRUE(SavePdf(*e.document(), path, &error)) << error.toStdString();
        // Pages are parted by form feeds.
        const QString all = Tool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).replace(QLatin1Char('\f'), QLatin1Char('\n'));
        // Anchored to line starts, so only the numbers that open a line are collected.
        const QRegularExpression line(QStringLiteral("^Line (\\d+) "), QRegularExpression::MultilineOption);
        QStringList numbers, expected;
        for (auto it = line.globalMatch(all); it.hasNext();) numbers << it.next().captured(1);
        for (int i = 1; i <= 250; ++i) expected << QString::number(i);
        // The collected numbers must be exactly 1 to 250 in order, so a line repeated or dropped
        // at a page break shows up as a mismatch; the size is printed with any failure.
        EXPECT_EQ(numbers.join(' ').toStdString(), expected.join(' ').toStdString()) << size;
        EXPECT_EQ(all.count(QStringLiteral("Report title")), 1) << size;
    }
}

TEST(Export, TextIsUtf8WithoutPicturesAndRules) {
    RichEditor e;
    LongReport(e, 2);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.txt"));
    QString error;
    ASSERT_TRUE(SaveText(*e.document(), path, &error));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The UTF-8 file must start with no byte order mark.
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    // The rule and the picture give no text; past the title they leave only the one empty line.
    EXPECT_EQ(QString::fromUtf8(bytes), QStringLiteral("Report title\n\nLine 1 ") + kCzech + QStringLiteral("\nLine 2 ") +
                                            kCzech + QStringLiteral("\n"));
}

TEST(Export, UnwritableTargetIsReported) {
    RichEditor e;
    e.AddText(QStringLiteral("x"));
    QTemporaryDir dir;
    // The directory keeps owner read and search rights but loses write, so a file cannot be
    // created in it.
    QDir(dir.path()).mkdir(QStringLiteral("ro"));
    const QString ro = dir.filePath(QStringLiteral("ro"));
    QFile::setPermissions(ro, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // When the process can write there anyway, a path under directories that do not exist is used
    // instead.
    const bool root = QFileInfo(ro).isWritable();  // root writes anywhere
    // SaveRtf and SaveText share one signature, so each can be called through the same pointer.
    for (auto save : {&SaveRtf, &SaveText}) {
        QString error;
        const QString target = root ? dir.filePath(QStringLiteral("missing/dir/x")) : ro + QStringLiteral("/x");
        EXPECT_FALSE(save(*e.document(), target, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    QString error;
    EXPECT_FALSE(SavePdf(*e.document(), dir.filePath(QStringLiteral("missing/dir/x.pdf")), &error));
    EXPECT_FALSE(error.isEmpty());
    // Restores the write right so that QTemporaryDir can remove the directory.
    QFile::setPermissions(ro, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace
