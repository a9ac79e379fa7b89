// Damaged and hostile RTF: every input gives the readable text and the
// issues found, never a crash or a run without end.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextFragment>
#include <QTextDocument>
#include <random>

#include "ui/richtext/Export.h"
#include "ui/richtext/RichEditor.h"
#include "ui/richtext/Rtf.h"

using namespace richtext;

namespace {

// The image decoders complain about every damaged picture; those complaints are expected here.
struct QuietImageWarnings {
    // Drops libpng messages and any in the qt.gui.imageio category, and passes the rest on to the
    // handler that was installed before.
    QuietImageWarnings() {
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& ctx, const QString& msg) {
            if (msg.startsWith(QLatin1String("libpng")) || QByteArray(ctx.category ? ctx.category : "") == "qt.gui.imageio")
                return;
            if (previous) previous(type, ctx, msg);
        });
    }
    // Static so the lambda, which captures nothing and so can convert to a plain handler pointer,
    // can still reach it.
    static inline QtMessageHandler previous = nullptr;
} quietImageWarnings;

// A linear search of the issues the reader reported.
bool Has(const RtfReadResult& r, RtfIssue i) { return std::find(r.issues.begin(), r.issues.end(), i) != r.issues.end(); }

// Reads into a fresh document each time and returns its text as PlainText gives it.
QString Read(const QByteArray& rtf, RtfReadResult* r) {
    QTextDocument doc;
    *r = ReadRtf(rtf, &doc);
    return PlainText(doc);
}

// 100,000 nested groups: the reader reports TooDeep but still keeps the innermost text, and since
// the braces match, it does not report Unbalanced.
TEST(RtfHostile, DeepNestingKeepsTheText) {
    QByteArray rtf = "{\\rtf1\\ansi before ";
    rtf += QByteArray(100000, '{');
    rtf += "deep";
    rtf += QByteArray(100000, '}');
    rtf += " after}";
    RtfReadResult r;
    const QString text = Read(rtf, &r);
    EXPECT_TRUE(Has(r, RtfIssue::TooDeep));
    EXPECT_FALSE(Has(r, RtfIssue::Unbalanced));
    EXPECT_EQ(text, QStringLiteral("before deep after"));
}

TEST(RtfHostile, TruncatedAndUnbalanced) {
    struct Case {
        QByteArray rtf;
        QString text;
        RtfIssue issue;
    };
    // Each input stops part way through a group, a control word, a hex escape or picture data, or
    // holds picture data too short to decode, or has a \bin that claims more bytes than follow;
    // all are still taken as RTF.
    const Case cases[] = {
        {"{\\rtf1\\ansi{\\b half", QStringLiteral("half"), RtfIssue::Unbalanced},
        {"{\\rtf1\\ansi text\\", QStringLiteral("text"), RtfIssue::Unbalanced},
        {"{\\rtf1\\ansi \\'4", QString(), RtfIssue::Unbalanced},
        {"{\\rtf1\\ansi ok{\\pict\\pngblip 89504e47", QStringLiteral("ok"), RtfIssue::Unbalanced},
        {"{\\rtf1\\ansi a{\\pict\\pngblip 0011223344}b}", QStringLiteral("ab"), RtfIssue::BadPicture},
        {"{\\rtf1\\ansi a\\bin999999999 xyz}", QStringLiteral("a"), RtfIssue::BadBinary},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rtf.toStdString());
        RtfReadResult r;
        EXPECT_EQ(Read(c.rtf, &r), c.text);
        EXPECT_TRUE(r.isRtf);
        EXPECT_TRUE(Has(r, c.issue));
    }
}

TEST(RtfHostile, HugeInputIsCapped) {
    QByteArray rtf = "{\\rtf1\\ansi ";
    // 9 MiB of text, larger than the input cap the test expects.
    rtf += QByteArray(9 * 1024 * 1024, 'x');
    rtf += "}";
    RtfReadResult r;
    const QString text = Read(rtf, &r);
    EXPECT_TRUE(Has(r, RtfIssue::TooLarge));
    // 12 is the length of the "{\rtf1\ansi " opening, so the text holds every x that fits within
    // the first kMaxRtfBytes bytes of the input.
    EXPECT_EQ(text.size(), kMaxRtfBytes - 12);
}

TEST(RtfHostile, HugeBinaryAndHugePictureClaims) {
    // A \bin that claims the rest of a large file, and a picture whose header claims a giant size.
    QImage img(2, 2, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    // Patch the PNG header's width and height to 100000 x 100000.
    png[16] = 0; png[17] = 1; png[18] = char(0x86); png[19] = char(0xA0);
    png[20] = 0; png[21] = 1; png[22] = char(0x86); png[23] = char(0xA0);
    // The patched picture gives BadPicture; the \bin claims 2147483647 bytes when only 1 MiB
    // follows, gives BadBinary and takes the rest of the input, so the "c" never appears.
    QByteArray rtf = "{\\rtf1\\ansi a{\\pict\\pngblip " + png.toHex() + "}b{\\pict\\pngblip\\bin2147483647 ";
    rtf += QByteArray(1 << 20, '\0');
    rtf += "}c}";
    RtfReadResult r;
    EXPECT_EQ(Read(rtf, &r), QStringLiteral("ab"));
    EXPECT_TRUE(Has(r, RtfIssue::BadPicture));
    EXPECT_TRUE(Has(r, RtfIssue::BadBinary));
}

TEST(RtfHostile, PictureCount) {
    QImage img(1, 1, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    QByteArray rtf = "{\\rtf1\\ansi ";
    // Five pictures more than the cap allows; only kMaxRtfPictures may reach the document.
    for (int i = 0; i < kMaxRtfPictures + 5; ++i) rtf += "{\\pict\\pngblip " + png.toHex() + "}";
    rtf += "}";
    QTextDocument doc;
    const RtfReadResult r = ReadRtf(rtf, &doc);
    EXPECT_TRUE(Has(r, RtfIssue::TooManyPictures));
    int pictures = 0;
    for (auto it = doc.begin().begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat()) pictures += it.fragment().length();
    EXPECT_EQ(pictures, kMaxRtfPictures);
}

// Seeded mutations of a rich document: cuts, flipped bytes, inserted braces,
// backslashes and numbers. Every one must be read to its end.
TEST(RtfHostile, RandomMutationsNeverCrash) {
    RichEditor e;
    e.AddText(QStringLiteral("Title"), 24, {}, {true, false, false});
    e.AddLineBreak();
    e.AddRule();
    e.AddMultiLineText(QString::fromUtf8("Příliš žluťoučký kůň\núpěl ďábelské ódy"));
    e.AddLineBreak();
    QImage img(3, 3, QImage::Format_RGB32);
    img.fill(Qt::green);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    e.AddPicture(png, 30, 30);
    // The written document, which holds a title, a rule, non-ASCII text and a picture, is the base
    // for every mutation.
    QByteArray base = WriteRtf(*e.document());
    // Adds a field, a table row and a \bin near the end, so that these forms are mutated as well.
    base.insert(base.size() - 2, "{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt y}}\\trowd a\\cell b\\row\\bin3 abc");
    const char* inserts[] = {"{", "}", "\\", "\\'", "\\u", "\\bin", "\\uc9", "\\pict", "\\*", "-99999999999", "\\fs0",
                             "\\f999", "\\cf77", "{\\*", "\\'zz", "\\par", "\\u-99999"};
    // A fixed seed makes all 3000 rounds the same on every run.
    std::mt19937 rng(20240519);
    for (int round = 0; round < 3000; ++round) {
        QByteArray m = base;
        const int edits = 1 + int(rng() % 6);
        // Stops editing once a cut has emptied the data, since the modulo by size below needs at
        // least one byte.
        for (int k = 0; k < edits && !m.isEmpty(); ++k) {
            const qsizetype at = rng() % m.size();
            switch (rng() % 4) {
            case 0: m.truncate(at); break;
            case 1: m[at] = char(rng() % 256); break;
            case 2: m.insert(at, inserts[rng() % std::size(inserts)]); break;
            case 3: m.remove(at, 1 + rng() % 16); break;
            }
        }
        QTextDocument doc;
        (void)ReadRtf(m, &doc);
        (void)PlainText(doc);
        (void)WriteRtf(doc);
    }
    SUCCEED();
}

}  // namespace
