// Opening large and awkward RTF files in the editor: the work it takes (the
// thread's processor time, which load on the machine does not stretch), the
// toolbar refreshed once rather than per run, and the pictures' total memory.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

#include "support/sleep_meter.h"
#include "ui/richtext/Document.h"
#include "ui/richtext/Export.h"
#include "ui/richtext/RichEditor.h"
#include "ui/richtext/Rtf.h"
#include "support/rtf_samples.h"

using namespace richtext;
using namespace rtfsamples;

namespace {

struct Editor {
    QWidget window;
    RichEditor* editor = new RichEditor(&window);
    FormatToolBar* format = new FormatToolBar(editor, &window);
    EditToolBar* edit = new EditToolBar(editor, &window);
    int refreshes = 0;
    std::vector<OpenNotice> notices;
    Editor() {
        window.resize(900, 700);
        editor->setGeometry(0, 60, 900, 640);
        QObject::connect(editor, &QTextEdit::cursorPositionChanged, [this] { ++refreshes; });
        QObject::connect(editor, &QTextEdit::currentCharFormatChanged, [this] { ++refreshes; });
        edit->Notice = [this](OpenNotice n, const QString&) { notices.push_back(n); };
    }
    // Opens the data as a file through the toolbar and lays the document out
    // whole; the processor time it took (ms).
    double Open(const QByteArray& rtf) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("in.rtf"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(rtf);
        f.close();
        refreshes = 0;
        notices.clear();
        SleepMeter meter;
        edit->OpenFile(path);
        (void)editor->document()->documentLayout()->documentSize();
        QApplication::processEvents();
        return meter.ranMs();
    }
};

// The cases that held the editor for seconds to minutes: each opens within
// about a second per megabyte (bounded here at four seconds in all), and the
// toolbar shows the format once instead of after every run.
TEST(RtfLoad, LargeAndAwkwardFilesOpenQuickly) {
    SleepMeter probe;
    if (!probe.available()) GTEST_SKIP() << "the thread's scheduler figures are not available";
    struct Case {
        const char* name;
        QByteArray rtf;
    };
    const Case cases[] = {
        {"short report", ReportRtf(24 * 1024)},
        {"report", ReportRtf(96 * 1024)},
        {"report of a megabyte", ReportRtf(1024 * 1024)},
        {"run of 500,000 characters", UnbrokenRunRtf(500'000)},
        {"paragraph of 20,000 format runs", FormatRunsRtf(20'000, true)},
        {"word of 20,000 format runs", FormatRunsRtf(20'000, false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor e;
        e.window.show();
        const double ms = e.Open(c.rtf);
        std::printf("[ timing   ] %s: %.0f ms of processor time for %lld bytes\n", c.name, ms,
                    static_cast<long long>(c.rtf.size()));
        ASSERT_LT(ms, 4000.0);  // stop at the first slow case: the next ones would only be slower
        EXPECT_TRUE(e.notices.empty());
        EXPECT_LE(e.refreshes, 4);
        EXPECT_FALSE(e.editor->document()->isUndoAvailable());
    }
}

// A run without a break opportunity is broken for layout only: the text, the
// plain-text file and the RTF written back hold the characters as they came.
TEST(RtfLoad, BreaksOfALongRunAreLeftOutOfTheWrittenText) {
    const QByteArray rtf = UnbrokenRunRtf(5000);
    QTextDocument doc;
    ASSERT_TRUE(ReadRtf(rtf, &doc).ok());
    const QString run = QString::fromLatin1(rtf.mid(int(rtf.indexOf("Before ")) + 7, 5000));
    EXPECT_TRUE(doc.toPlainText().contains(QChar(kLayoutBreak)));
    EXPECT_EQ(PlainText(doc), QStringLiteral("Before ") + run + QStringLiteral(" after."));
    QTextDocument back;
    ASSERT_TRUE(ReadRtf(WriteRtf(doc), &back).ok());
    EXPECT_EQ(PlainText(back), PlainText(doc));
    EXPECT_FALSE(WriteRtf(doc).contains("\\u8203"));
    // Every line of the laid-out run is narrower than the page.
    doc.setTextWidth(400);
    (void)doc.documentLayout()->documentSize();
    const QTextLayout* layout = doc.begin().layout();
    ASSERT_GT(layout->lineCount(), 10);
    for (int i = 0; i < layout->lineCount(); ++i) EXPECT_LE(layout->lineAt(i).naturalTextWidth(), 400.5) << i;
}

// Eight pictures of 4000 x 4000 pixels in a file of about a megabyte: the
// decoded ones stay under the document's memory cap, the rest stand as empty
// frames of their size, and the file is reported as damaged.
TEST(RtfLoad, PicturesStayUnderTheMemoryCap) {
    QImage big(4000, 4000, QImage::Format_RGB32);
    big.fill(QColor(30, 90, 160));
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    ASSERT_TRUE(big.save(&b, "PNG"));
    QByteArray rtf = "{\\rtf1\\ansi Pictures:";
    const QByteArray hex = png.toHex();
    for (int i = 0; i < 8; ++i) rtf += "{\\pict\\pngblip\\picwgoal3000\\pichgoal3000 " + hex + "}";
    rtf += " end.}";

    Editor e;
    auto count = [&](int& pictures, int& frames) {
        QTextDocument* doc = e.editor->document();
        qint64 memory = 0;
        pictures = frames = 0;
        for (QTextBlock bl = doc->begin(); bl.isValid(); bl = bl.next())
            for (auto it = bl.begin(); !it.atEnd(); ++it) {
                if (!it.fragment().charFormat().isImageFormat()) continue;
                const QTextImageFormat f = it.fragment().charFormat().toImageFormat();
                const QImage image = doc->resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
                memory += image.sizeInBytes();
                ++pictures;
                if (image.width() < 100) ++frames;
                EXPECT_EQ(f.width(), 200);  // 3000 twips, whether picture or frame
                EXPECT_EQ(f.height(), 200);
            }
        EXPECT_LE(memory, kMaxDocumentPictureBytes);
    };
    e.Open(rtf);
    EXPECT_EQ(e.notices, (std::vector<OpenNotice>{OpenNotice::Damaged}));
    int pictures = 0, frames = 0;
    count(pictures, frames);
    EXPECT_EQ(pictures, 8);
    EXPECT_GE(frames, 4);
    EXPECT_LT(frames, 8);
    QTextDocument plain;
    const RtfReadResult r = ReadRtf(rtf, &plain);
    EXPECT_NE(std::find(r.issues.begin(), r.issues.end(), RtfIssue::PictureMemory), r.issues.end());
    // Opened again, the emptied document counts afresh: the same pictures are decoded.
    e.Open(rtf);
    int again = 0, framesAgain = 0;
    count(again, framesAgain);
    EXPECT_EQ(again, 8);
    EXPECT_EQ(framesAgain, frames);
}

}  // namespace
