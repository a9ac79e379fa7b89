// Our RTF writer and reader together: what the report puts into a document
// comes back from its RTF unchanged, and Debian's unrtf reads the same text.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

#include "ui/richtext/Document.h"
#include "ui/richtext/RichEditor.h"
#include "ui/richtext/Rtf.h"

using namespace richtext;

namespace {

// Czech and Slovak text with several accented letters plus degree and acute signs. Every one of
// these characters is outside 7-bit ASCII, so the writer must escape each of them.
const QString kCzech = QString::fromUtf8("Příliš žluťoučký kůň úpěl ďábelské ódy: 15°30´ Ľuďom ôsmy štvrť");

// One run of equal formatting as RunsOf sees it. Defaulted == lets whole vectors be compared with
// EXPECT_EQ.
struct Run {
    QString text;
    double size;
    bool bold, italic, underline;
    QString href;
    QRgb color;
    bool operator==(const Run&) const = default;
};

// gtest calls PrintTo to show a Run in failure messages, with the colour in hex.
void PrintTo(const Run& r, std::ostream* os) {
    *os << r.text.toStdString() << " size " << r.size << (r.bold ? " bold" : "") << (r.italic ? " italic" : "")
        << (r.underline ? " ul" : "") << (r.href.isEmpty() ? "" : " href " + r.href.toStdString()) << " colour "
        << std::hex << r.color << std::dec;
}

// The runs of a document with their effective size; pictures as "[picture]".
std::vector<Run> RunsOf(const QTextDocument& doc) {
    // A fragment with no explicit point size takes the document default, so "unset" and "set to
    // the default" compare equal after the round trip.
    std::vector<Run> out;
    const double def = doc.defaultFont().pointSizeF();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat cf = f.charFormat();
            // A foreground with no brush counts as colour 0. Without that, a written-and-read
            // default colour would differ from the original's absent one.
            Run r{cf.isImageFormat() ? QStringLiteral("[picture]") : f.text(),
                  cf.fontPointSize() > 0 ? cf.fontPointSize() : def,
                  cf.fontWeight() >= QFont::DemiBold,
                  cf.fontItalic(),
                  cf.fontUnderline(),
                  cf.anchorHref(),
                  cf.foreground().style() == Qt::NoBrush ? QRgb(0) : cf.foreground().color().rgb()};
            // Adjacent fragments with identical attributes are merged. Writer and reader may split
            // text into fragments differently without changing what is shown. Pictures are never
            // merged with their neighbours in either direction.
            if (!out.empty() && !cf.isImageFormat() && out.back().text != "[picture]" && out.back().size == r.size &&
                out.back().bold == r.bold && out.back().italic == r.italic && out.back().underline == r.underline &&
                out.back().href == r.href && out.back().color == r.color)
                out.back().text += r.text;
            else
                out.push_back(r);
        }
        // The pilcrow run with size 0 marks each block end. Block boundaries then take part in the
        // comparison, and no merge can cross one.
        out.push_back(Run{QStringLiteral("\u00b6"), 0, false, false, false, {}, 0});
    }
    return out;
}

// A 7 by 5 RGB32 image whose channels vary with x, y and x*y. Most pixels differ from each other,
// so a mirrored copy or mixed-up pixel data is caught. Channel values stay in range: x*36 is at
// most 216 and y*60 at most 240.
QImage TestPicture() {
    QImage img(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) img.setPixel(x, y, qRgb(x * 36, y * 60, (x * y * 17) % 256));
    return img;
}

// PNG is lossless, so a decoded copy can be compared pixel for pixel with TestPicture.
QByteArray Png(const QImage& img) {
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return bytes;
}

// JPEG at quality 95 is still lossy, so a decoded copy can only be checked for size, not pixels.
QByteArray Jpeg(const QImage& img) {
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "JPG", 95);
    return bytes;
}

// A document as the report builds one.
void BuildReportLike(RichEditor& e) {
    // Everything is added between BeginUpdate and EndUpdate, which must be called as a pair.
    e.BeginUpdate();
    e.AddText(QStringLiteral("Title"), 24, {}, {true, false, false});
    e.AddLineBreak();
    e.AddLineBreak();
    e.AddRule();
    e.AddText(QStringLiteral("Heading:"), 20, {}, {true, false, false});
    e.AddLineBreak();
    e.AddText(QStringLiteral("(a note)"), 12, {}, {false, true, false});
    e.AddLineBreak();
    e.AddText(kCzech);
    e.AddLineBreak();
    // Mixed \r\n and lone \r line ends plus braces and a backslash, the characters RTF must
    // escape.
    e.AddMultiLineText(QStringLiteral("first line\r\nsecond {braced} \\ line\rthird"));
    e.AddLineBreak();
    // The shown size of 550 by 393 differs from the 7 by 5 pixel size. The round trip must
    // therefore keep the display size separately from the image data.
    e.AddPicture(Png(TestPicture()), 550, 393);
    e.AddLineBreak();
    e.AddText(QStringLiteral("underlined"), 18, {}, {false, false, true});
    e.AddRule();
    e.EndUpdate();
}

TEST(RtfRoundTrip, KeepsRunsRulesTextAndPictures) {
    RichEditor e;
    BuildReportLike(e);
    // Formatting the toolbar offers: alignment, indents, colour, a link.
    QTextCursor c(e.document());
    c.movePosition(QTextCursor::Start);
    QTextBlockFormat bf;
    bf.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(bf);
    c.movePosition(QTextCursor::End);
    c.insertBlock();
    QTextBlockFormat indented;
    indented.setAlignment(Qt::AlignJustify);
    indented.setLeftMargin(30);
    indented.setRightMargin(15);
    indented.setTextIndent(-10);
    c.setBlockFormat(indented);
    QTextCharFormat red;
    red.setForeground(QColor(200, 10, 20));
    red.setFontPointSize(11);
    c.insertText(QStringLiteral("red text "), red);
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(QStringLiteral("https://example.org/a?b=1"));
    c.insertText(QStringLiteral("a link"), link);

    const QByteArray rtf = WriteRtf(*e.document());
    // Any byte of 0x80 or above fails the test. All non-ASCII text and picture data must be
    // written as escapes.
    for (char ch : rtf) ASSERT_LT(uchar(ch), 0x80) << "RTF must be 7-bit";
    ASSERT_TRUE(rtf.startsWith("{\\rtf1"));

    RichEditor back;
    const RtfReadResult r = back.LoadRtf(rtf);
    EXPECT_TRUE(r.ok());
    // Runs must match exactly after the merging in RunsOf, including sizes, weights, colours,
    // hrefs and block ends.
    EXPECT_EQ(RunsOf(*back.document()), RunsOf(*e.document()));

    // Blocks: the same count, rules and paragraph formats.
    ASSERT_EQ(back.document()->blockCount(), e.document()->blockCount());
    // Blocks are walked in step. The count assertion above guarantees b stays valid while a does.
    // Margins may differ by 0.1 to allow for unit conversion through twips.
    for (QTextBlock a = e.document()->begin(), b = back.document()->begin(); a.isValid(); a = a.next(), b = b.next()) {
        SCOPED_TRACE(a.text().toStdString());
        EXPECT_EQ(IsRuleBlock(b.blockFormat()), IsRuleBlock(a.blockFormat()));
        EXPECT_EQ(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                  a.blockFormat().alignment() & Qt::AlignHorizontal_Mask);
        EXPECT_NEAR(b.blockFormat().leftMargin(), a.blockFormat().leftMargin(), 0.1);
        EXPECT_NEAR(b.blockFormat().rightMargin(), a.blockFormat().rightMargin(), 0.1);
        EXPECT_NEAR(b.blockFormat().textIndent(), a.blockFormat().textIndent(), 0.1);
    }

    // The picture keeps its pixels and its shown size.
    bool found = false;
    // Each picture found must keep its 550 by 393 display size and its PNG kind. Its decoded
    // pixels, converted back to RGB32, must equal TestPicture exactly.
    for (QTextBlock b = back.document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat cf = it.fragment().charFormat();
            if (!cf.isImageFormat()) continue;
            const QTextImageFormat f = cf.toImageFormat();
            EXPECT_NEAR(f.width(), 550, 0.1);
            EXPECT_NEAR(f.height(), 393, 0.1);
            QByteArray bytes;
            PictureKind kind;
            // PictureBytes looks the image up by its resource name in the loaded document and
            // reports the bytes and their kind.
            ASSERT_TRUE(PictureBytes(back.document(), f.name(), &bytes, &kind));
            EXPECT_EQ(kind, PictureKind::Png);
            QImage img;
            ASSERT_TRUE(img.loadFromData(bytes));
            EXPECT_EQ(img.convertToFormat(QImage::Format_RGB32), TestPicture());
            found = true;
        }
    EXPECT_TRUE(found);
}

TEST(RtfRoundTrip, JpegStaysJpegAndEachPictureKeepsItsOwnData) {
    RichEditor e;
    // The second image is mirrored so the two pictures have different pixels. If the reader
    // swapped or shared their data, the exact comparison of got[1] would fail.
    QImage a = TestPicture(), b = TestPicture().mirrored(true, false);
    ASSERT_TRUE(e.AddPicture(Jpeg(a), 70, 50));
    ASSERT_TRUE(e.AddPicture(Png(b), 14, 10));
    // AddPicture must refuse bytes that are no image, so only two pictures reach the RTF.
    EXPECT_FALSE(e.AddPicture(QByteArray("not a picture"), 10, 10));
    RichEditor back;
    ASSERT_TRUE(back.LoadRtf(WriteRtf(*e.document())).ok());
    std::vector<std::pair<PictureKind, QImage>> got;
    // Only the first block is scanned; both pictures are expected there, in the order they were
    // added.
    for (auto it = back.document()->begin().begin(); !it.atEnd(); ++it) {
        const QTextCharFormat cf = it.fragment().charFormat();
        if (!cf.isImageFormat()) continue;
        QByteArray bytes;
        PictureKind kind;
        ASSERT_TRUE(PictureBytes(back.document(), cf.toImageFormat().name(), &bytes, &kind));
        QImage img;
        img.loadFromData(bytes);
        got.push_back({kind, img.convertToFormat(QImage::Format_RGB32)});
    }
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].first, PictureKind::Jpeg);
    EXPECT_EQ(got[0].second.size(), a.size());
    EXPECT_EQ(got[1].first, PictureKind::Png);
    EXPECT_EQ(got[1].second, b);
}

TEST(RtfRoundTrip, UnrtfReadsTheSameText) {
    // The test is skipped rather than failed when unrtf is not on PATH.
    if (QStandardPaths::findExecutable(QStringLiteral("unrtf")).isEmpty()) GTEST_SKIP() << "unrtf is not installed";
    RichEditor e;
    BuildReportLike(e);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.rtf"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(WriteRtf(*e.document()));
    f.close();
    QProcess p;
    p.setWorkingDirectory(dir.path());  // unrtf writes the pictures it finds beside it
    p.start(QStringLiteral("unrtf"), {QStringLiteral("--html"), path});
    // The process gets up to 20 seconds. A non-zero exit prints unrtf's stderr.
    ASSERT_TRUE(p.waitForFinished(20000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // unrtf writes characters beyond ASCII as entities; Qt's HTML reader decodes them.
    QTextDocument html;
    // Loading unrtf's HTML into a QTextDocument turns its entities and tags into plain text, so
    // the strings below can be searched directly.
    html.setHtml(QString::fromUtf8(p.readAllStandardOutput()));
    const QString decoded = html.toPlainText();
    // Each piece of the report, including the escaped braces and backslash, must appear somewhere
    // in the decoded text. Only presence is checked, not order.
    for (const QString& want : {QStringLiteral("Title"), QStringLiteral("Heading:"), QStringLiteral("(a note)"), kCzech,
                                QStringLiteral("second {braced} \\ line"), QStringLiteral("third")})
        EXPECT_TRUE(decoded.contains(want)) << want.toStdString() << "\n" << decoded.toStdString();
}

}  // namespace
