// The RTF reader on files written elsewhere: code pages, Unicode skip counts,
// skipped destinations, links, tables and the formatting words.
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include "ui/richtext/Document.h"
#include "ui/richtext/Export.h"
#include "ui/richtext/Rtf.h"

using namespace richtext;

namespace {

// Runs ReadRtf into a scratch document and returns its plain text; the read result is copied out
// only when the caller passes somewhere to put it, so cases that need only the text can omit it.
QString Read(const QByteArray& rtf, RtfReadResult* r = nullptr) {
    QTextDocument doc;
    RtfReadResult res = ReadRtf(rtf, &doc);
    if (r) *r = res;
    return PlainText(doc);
}

TEST(RtfReader, TextOfFixtures) {
    struct Case {
        const char* name;
        QByteArray rtf;
        QString text;
    };
    const Case cases[] = {
        {"cp1250 by ansicpg", "{\\rtf1\\ansi\\ansicpg1250 P\\'f8\\'edli\\'9a \\'9elu\\'9dou\\'e8k\\'fd k\\'f9\\'f2}",
         QString::fromUtf8("Příliš žluťoučký kůň")},
        {"cp1250 by the font's charset",
         "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fswiss\\fcharset238 Arial CE;}}"
         "\\f0 caf\\'e9 {\\f1 \\'e8\\'ed\\'9a}}",
         QString::fromUtf8("café číš")},
        {"cp1252 default", "{\\rtf1\\ansi \\'80 \\'93q\\'94 \\'e9}", QString::fromUtf8("€ “q” é")},
        {"raw 8-bit text in the code page", "{\\rtf1\\ansi\\ansicpg1250 \xe8\xed\x9a}", QString::fromUtf8("číš")},
        {"uc1 skips one fallback", "{\\rtf1\\ansi\\uc1 \\u345?\\u237\\'3fx}", QString::fromUtf8("říx")},
        {"uc0 skips nothing", "{\\rtf1\\ansi\\uc0 \\u345 x\\u353y}", QString::fromUtf8("řxšy")},
        {"uc2 skips two, an escape counting as one", "{\\rtf1\\ansi\\uc2 \\u345\\'72\\'3fa\\u269 ??b}",
         QString::fromUtf8("řačb")},
        {"uc is kept per group", "{\\rtf1\\ansi\\uc1 {\\uc2 \\u345??}\\u345?c}", QString::fromUtf8("řřc")},
        {"negative \\u and surrogate pairs", "{\\rtf1\\ansi \\u-3913?\\u-10179?\\u-8704?}",
         QString::fromUtf8("\xef\x82\xb7") + QString::fromUtf8("\xf0\x9f\x98\x80")},
        {"skipped destinations",
         "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}{\\stylesheet{\\s0 Normal;}}"
         "{\\info{\\title Secret}{\\author Someone}}{\\*\\generator Writer 1.0;}{\\*\\unknownthing data}"
         "{\\header head}Body{\\footnote note} text}",
         QStringLiteral("Body text")},
        {"paragraphs, line breaks and tabs", "{\\rtf1\\ansi one\\par two\\line three\\tab four\\par\\pard five}",
         QString::fromUtf8("one\ntwo\nthree\tfour\nfive")},
        {"table cells and rows",
         "{\\rtf1\\ansi\\trowd\\cellx1000\\cellx2000\\intbl A1\\cell B1\\cell\\row\\trowd\\intbl A2\\cell B2\\cell\\row}",
         QStringLiteral("A1\tB1\nA2\tB2\n")},
        {"list text", "{\\rtf1\\ansi{\\listtext\\'95\\tab}First\\par{\\pntext 2.\\tab}Second}",
         QString::fromUtf8("•\tFirst\n2.\tSecond")},
        {"escaped braces and backslash", "{\\rtf1\\ansi a\\{b\\}c\\\\d}", QStringLiteral("a{b}c\\d")},
        {"special characters", "{\\rtf1\\ansi \\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote\\~x}",
         QString::fromUtf8("—–•‘’“” x")},
        {"metafile pictures are left out", "{\\rtf1\\ansi a{\\pict\\wmetafile8\\picw10\\pich10 0102030405}b}",
         QStringLiteral("ab")},
        {"leading byte-order mark and white space", "\xEF\xBB\xBF  \r\n{\\rtf1 ok}", QStringLiteral("ok")},
    };
    // SCOPED_TRACE puts the case name on any failure inside the loop. Every case must also report
    // ok(), not just yield the right text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RtfReadResult r;
        EXPECT_EQ(Read(c.rtf, &r), c.text);
        EXPECT_TRUE(r.ok());
    }
}

// The first field quotes its target inside a nested group, and the second gives it bare; both must
// become anchors.
TEST(RtfReader, HyperlinkFieldGivesALink) {
    QTextDocument doc;
    const QByteArray rtf =
        "{\\rtf1\\ansi See {\\field{\\*\\fldinst{HYPERLINK \"https://example.org/x\"}}{\\fldrslt{\\ul\\cf1 our page}}}"
        " and {\\field{\\*\\fldinst HYPERLINK mailto:a@b.c}{\\fldrslt mail}} end.}";
    ASSERT_TRUE(ReadRtf(rtf, &doc).ok());
    EXPECT_EQ(PlainText(doc), QStringLiteral("See our page and mail end."));
    std::vector<std::pair<QString, QString>> links;
    // Only the first block is walked. The RTF has no \par, so all text sits in one block, and
    // anchors are collected in document order.
    for (auto it = doc.begin().begin(); !it.atEnd(); ++it) {
        const QTextCharFormat f = it.fragment().charFormat();
        if (f.isAnchor()) links.push_back({it.fragment().text(), f.anchorHref()});
    }
    // Exactly two anchors: the plain text between the fields must carry no href.
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0], std::make_pair(QStringLiteral("our page"), QStringLiteral("https://example.org/x")));
    EXPECT_EQ(links[1], std::make_pair(QStringLiteral("mail"), QStringLiteral("mailto:a@b.c")));
}

// Paragraph measures are in twips and must come out as 1/15 of their value: \li720 gives 48,
// \ri360 gives 24 and \fi-180 gives -12. \fs counts half-points, so \fs36 is 18 points and \fs20
// is 10.
TEST(RtfReader, FormattingWords) {
    QTextDocument doc;
    const QByteArray rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 DejaVu Serif;}}{\\colortbl;\\red255\\green0\\blue0;}"
        "\\pard\\qc\\li720\\ri360\\fi-180 {\\f1\\fs36\\b\\i\\ul\\cf1 big}{\\b0 plain}\\par"
        "\\pard\\qr\\brdrb\\brdrs\\brdrw10 ruled\\par\\pard\\qj just\\plain\\fs20 small}";
    ASSERT_TRUE(ReadRtf(rtf, &doc).ok());
    // Each \par closes one paragraph and the trailing text forms a third.
    ASSERT_EQ(doc.blockCount(), 3);
    QTextBlock b = doc.begin();
    EXPECT_EQ(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_DOUBLE_EQ(b.blockFormat().leftMargin(), 48);
    EXPECT_DOUBLE_EQ(b.blockFormat().rightMargin(), 24);
    EXPECT_DOUBLE_EQ(b.blockFormat().textIndent(), -12);
    QTextFragment big = b.begin().fragment();
    EXPECT_EQ(big.text(), QStringLiteral("big"));
    EXPECT_EQ(big.charFormat().fontPointSize(), 18);
    EXPECT_TRUE(big.charFormat().fontWeight() >= QFont::Bold);
    EXPECT_TRUE(big.charFormat().fontItalic());
    EXPECT_TRUE(big.charFormat().fontUnderline());
    EXPECT_EQ(big.charFormat().foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(big.charFormat().fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Serif"));
    // \brdrb\brdrs\brdrw10 on a paragraph must make it a rule block.
    b = b.next();
    EXPECT_TRUE(IsRuleBlock(b.blockFormat()));
    EXPECT_EQ(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    b = b.next();
    EXPECT_FALSE(IsRuleBlock(b.blockFormat()));
    EXPECT_EQ(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
    // The third block's first fragment is "just" in the paragraph's inherited format. \plain\fs20
    // resets the character format, so "small" must be a separate second fragment at 10 points.
    auto it = b.begin();
    ++it;
    EXPECT_EQ(it.fragment().text(), QStringLiteral("small"));
    EXPECT_EQ(it.fragment().charFormat().fontPointSize(), 10);
}

// Input the reader does not accept as RTF must report isRtf false and leave the document's
// existing text untouched. The cases are plain text, another file signature, empty input, and a
// header cut short before "rtf1" is complete.
TEST(RtfReader, NonRtfLeavesTheDocumentAlone) {
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("kept"));
    for (const QByteArray& data : {QByteArray("plain text"), QByteArray("%PDF-1.4"), QByteArray(), QByteArray("{\\rt")}) {
        EXPECT_FALSE(ReadRtf(data, &doc).isRtf);
        EXPECT_EQ(doc.toPlainText(), QStringLiteral("kept"));
    }
}

}  // namespace
