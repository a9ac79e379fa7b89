// orbelun_manualgen SOURCE.md OUT.pdf: the user's manual of the data folder
// ("ManualOB4.pdf", "ManualOE.pdf") from its UTF-8 source.
//
// The source, line by line:
//   key: value        header lines up to the first empty line: "title",
//                     "subtitle", "contents" (heading of the table of
//                     contents), "page" (the word before the page number)
//   # Text            a chapter; it starts a new page
//   ## Text           a section of the chapter
//   - Text            a bullet; indented lines continue it
//   ! FILE | Caption  a picture (FILE relative to the source), as wide as the
//                     text at most, with its caption below
//   other lines       a paragraph; an empty line ends it
// In text, **word** is bold. Every chapter and section goes into the table of
// contents with the number of its page.
//
// Runs without a display (the "offscreen" platform) and writes A4 pages in
// Liberation Sans with the page number at the foot.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QAbstractTextDocumentLayout>
#include <QTextStream>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

namespace {

constexpr int kDpi = 300;           // resolution of the page's coordinates
constexpr double kMarginMm = 20.0;  // all four sides of the text
constexpr double kFootMm = 10.0;    // the page number's distance below the text
const char* kFamily = "Liberation Sans";

struct Line {
    enum Kind { Chapter, Section, Bullet, Picture, Text, Blank } kind;
    QString text;     // heading, bullet or paragraph text; the picture's caption
    QString file;     // the picture
    int lineNo = 0;
};

struct Manual {
    QString title, subtitle, contents, page;
    std::vector<Line> lines;
};

[[noreturn]] void Fail(const QString& what) {
    std::fprintf(stderr, "orbelun_manualgen: error: %s\n", qPrintable(what));
    std::exit(1);
}

Manual Read(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) Fail("cannot read " + path);
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    Manual m;
    bool header = true;
    int lineNo = 0;
    const QDir base = QFileInfo(path).absoluteDir();
    while (!in.atEnd()) {
        QString line = in.readLine();
        ++lineNo;
        if (lineNo == 1 && line.startsWith(QChar(0xFEFF))) line.remove(0, 1);
        if (header) {
            if (line.trimmed().isEmpty()) {
                header = false;
                continue;
            }
            const int colon = line.indexOf(':');
            if (colon < 0) Fail(QString("%1:%2: a header line is \"key: value\"").arg(path).arg(lineNo));
            const QString key = line.left(colon).trimmed(), value = line.mid(colon + 1).trimmed();
            if (key == "title") m.title = value;
            else if (key == "subtitle") m.subtitle = value;
            else if (key == "contents") m.contents = value;
            else if (key == "page") m.page = value;
            else Fail(QString("%1:%2: unknown header \"%3\"").arg(path).arg(lineNo).arg(key));
            continue;
        }
        Line l{Line::Text, {}, {}, lineNo};
        if (line.trimmed().isEmpty()) {
            l.kind = Line::Blank;
        } else if (line.startsWith("## ")) {
            l = {Line::Section, line.mid(3).trimmed(), {}, lineNo};
        } else if (line.startsWith("# ")) {
            l = {Line::Chapter, line.mid(2).trimmed(), {}, lineNo};
        } else if (line.startsWith("- ")) {
            l = {Line::Bullet, line.mid(2).trimmed(), {}, lineNo};
        } else if (line.startsWith("! ")) {
            const QString rest = line.mid(2);
            const int bar = rest.indexOf('|');
            const QString file = (bar < 0 ? rest : rest.left(bar)).trimmed();
            l = {Line::Picture, bar < 0 ? QString() : rest.mid(bar + 1).trimmed(), base.absoluteFilePath(file), lineNo};
            if (!QFileInfo::exists(l.file)) Fail(QString("%1:%2: no picture %3").arg(path).arg(lineNo).arg(file));
        } else if (line.startsWith("  ") && !m.lines.empty() && m.lines.back().kind == Line::Bullet) {
            m.lines.back().text += ' ' + line.trimmed();
            continue;
        } else {
            l.text = line.trimmed();
            if (!m.lines.empty() && m.lines.back().kind == Line::Text) {
                m.lines.back().text += ' ' + l.text;
                continue;
            }
        }
        m.lines.push_back(l);
    }
    if (m.title.isEmpty() || m.contents.isEmpty()) Fail(path + ": the header needs \"title\" and \"contents\"");
    return m;
}

QFont Font(double points, bool bold = false) {
    QFont f(kFamily);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

// Text with **bold** runs, in the given character format.
void InsertMarked(QTextCursor& c, const QString& text, QTextCharFormat plain) {
    const QStringList parts = text.split("**");
    for (int i = 0; i < parts.size(); ++i) {
        QTextCharFormat f = plain;
        if (i % 2) f.setFontWeight(QFont::Bold);
        c.insertText(parts[i], f);
    }
}

// A picture read once for all passes, at most as many pixels wide as the page
// shows at 150 dpi: a screenshot keeps its text readable and the file small.
const QImage& Picture(const QString& file) {
    static QHash<QString, QImage> read;
    auto it = read.find(file);
    if (it != read.end()) return *it;
    QImageReader reader(file);
    QImage image = reader.read();
    if (image.isNull()) Fail(QString("%1: %2").arg(file, reader.errorString()));
    image = image.convertToFormat(QImage::Format_RGB32);
    const int widest = static_cast<int>((210.0 - 2 * kMarginMm) / 25.4 * 150);
    if (image.width() > widest) image = image.scaledToWidth(widest, Qt::SmoothTransformation);
    return *read.insert(file, image);
}

struct Heading {
    int level;
    QString text;
    int block;  // its block number in the document
    int line;   // its index in the source's lines
};

// What one pass of the layout found and the next pass uses.
struct Plan {
    std::vector<int> pages;   // page number of each heading (empty: not known yet)
    std::set<int> newPage;    // source lines (sections, pictures) moved to the next page
    std::set<int> runOn;      // source lines of chapters that go on below the one before
    std::set<int> apart;      // chapters that ran on and lost their first picture to the next page
};

// A chapter normally begins a page; when the chapter before it would end on a
// page filled less than this (of the text's height), a short section or a small
// picture alone, the chapter runs on below it instead.
constexpr double kThinPage = 0.22;

// A block that must stand on one page with the block after it: a section
// heading with its first paragraph, a picture with its caption.
struct KeepWithNext {
    int line;   // in the source
    int block;  // in the document
};

// The whole manual; `pages` holds the page number of each heading in order
// (empty on the first pass: numbers are left blank at the same width); `pictures`
// the source line and block of each picture.
void Build(QTextDocument& doc, const Manual& m, double textWidth, double textHeight, const Plan& plan,
           std::vector<Heading>& headings, std::vector<KeepWithNext>& keep,
           std::vector<std::pair<int, int>>& pictures) {
    doc.clear();
    headings.clear();
    keep.clear();
    pictures.clear();
    const std::vector<int>& pages = plan.pages;
    QTextCursor c(&doc);
    QTextCharFormat body;
    body.setFont(Font(10.5));
    QTextBlockFormat para;
    para.setBottomMargin(textWidth * 0.012);
    para.setLineHeight(115, QTextBlockFormat::ProportionalHeight);

    // Title, then the table of contents.
    QTextBlockFormat titleBlock;
    titleBlock.setAlignment(Qt::AlignHCenter);
    titleBlock.setTopMargin(textWidth * 0.25);
    titleBlock.setBottomMargin(textWidth * 0.02);
    QTextCharFormat titleFormat;
    titleFormat.setFont(Font(30, true));
    titleFormat.setForeground(QColor(0x1a, 0x4f, 0xa0));
    c.setBlockFormat(titleBlock);
    c.insertText(m.title, titleFormat);
    if (!m.subtitle.isEmpty()) {
        QTextBlockFormat sub;
        sub.setAlignment(Qt::AlignHCenter);
        QTextCharFormat subFormat;
        subFormat.setFont(Font(16));
        c.insertBlock(sub, subFormat);
        c.insertText(m.subtitle, subFormat);
    }
    QTextBlockFormat tocHead;
    tocHead.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    tocHead.setBottomMargin(textWidth * 0.03);
    QTextCharFormat h1;
    h1.setFont(Font(20, true));
    h1.setForeground(QColor(0x1a, 0x4f, 0xa0));
    QTextCharFormat h2;
    h2.setFont(Font(13.5, true));
    h2.setForeground(QColor(0x1a, 0x4f, 0xa0));
    c.insertBlock(tocHead, h1);
    c.insertText(m.contents, h1);

    std::vector<const Line*> heads;
    for (const Line& l : m.lines)
        if (l.kind == Line::Chapter || l.kind == Line::Section) heads.push_back(&l);
    if (!heads.empty()) {
        QTextTableFormat tf;
        tf.setBorder(0);
        // Rows close enough that the contents do not spill a line or two onto a page of their own.
        tf.setCellPadding(textWidth * 0.002);
        tf.setCellSpacing(0);
        tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        tf.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 90),
                                      QTextLength(QTextLength::PercentageLength, 10)});
        QTextTable* table = c.insertTable(static_cast<int>(heads.size()), 2, tf);
        for (size_t i = 0; i < heads.size(); ++i) {
            const bool chapter = heads[i]->kind == Line::Chapter;
            QTextCharFormat f;
            f.setFont(Font(chapter ? 11 : 10.5, chapter));
            QTextCursor cell = table->cellAt(static_cast<int>(i), 0).firstCursorPosition();
            QTextBlockFormat b;
            b.setLeftMargin(chapter ? 0 : textWidth * 0.04);
            if (chapter && i > 0) b.setTopMargin(textWidth * 0.008);
            cell.setBlockFormat(b);
            cell.insertText(heads[i]->text, f);
            QTextCursor num = table->cellAt(static_cast<int>(i), 1).firstCursorPosition();
            QTextBlockFormat r = b;
            r.setLeftMargin(0);
            r.setAlignment(Qt::AlignRight);
            num.setBlockFormat(r);
            num.insertText(i < pages.size() ? QString::number(pages[i]) : QString("000"), f);
        }
        c.movePosition(QTextCursor::End);
    }

    bool firstInChapter = false;
    QTextList* list = nullptr;
    for (size_t index = 0; index < m.lines.size(); ++index) {
        const Line& l = m.lines[index];
        const bool breakHere = plan.newPage.count(static_cast<int>(index)) > 0;
        if (l.kind != Line::Blank && l.kind != Line::Bullet) list = nullptr;
        switch (l.kind) {
        case Line::Blank:
            list = nullptr;
            break;
        case Line::Chapter: {
            QTextBlockFormat b;
            const bool runOn = plan.runOn.count(static_cast<int>(index)) > 0;
            b.setPageBreakPolicy(runOn && !breakHere ? QTextFormat::PageBreak_Auto : QTextFormat::PageBreak_AlwaysBefore);
            if (runOn && !breakHere) b.setTopMargin(textWidth * 0.06);
            b.setBottomMargin(textWidth * 0.02);
            c.insertBlock(b, h1);
            // A chapter that runs on keeps its heading with what follows.
            if (runOn) keep.push_back({static_cast<int>(index), c.block().blockNumber()});
            headings.push_back({1, l.text, c.block().blockNumber(), static_cast<int>(index)});
            c.insertText(l.text, h1);
            firstInChapter = true;
            break;
        }
        case Line::Section: {
            QTextBlockFormat b;
            b.setTopMargin(firstInChapter ? 0 : textWidth * 0.025);
            b.setBottomMargin(textWidth * 0.01);
            b.setPageBreakPolicy(breakHere ? QTextFormat::PageBreak_AlwaysBefore : QTextFormat::PageBreak_Auto);
            c.insertBlock(b, h2);
            headings.push_back({2, l.text, c.block().blockNumber(), static_cast<int>(index)});
            keep.push_back({static_cast<int>(index), c.block().blockNumber()});
            c.insertText(l.text, h2);
            break;
        }
        case Line::Text:
            c.insertBlock(para, body);
            InsertMarked(c, l.text, body);
            firstInChapter = false;
            break;
        case Line::Bullet: {
            QTextBlockFormat b = para;
            b.setBottomMargin(textWidth * 0.005);
            c.insertBlock(b, body);
            // One list while bullets follow each other.
            if (list)
                list->add(c.block());
            else {
                QTextListFormat lf;
                lf.setStyle(QTextListFormat::ListDisc);
                lf.setIndent(1);
                list = c.createList(lf);
            }
            InsertMarked(c, l.text, body);
            firstInChapter = false;
            continue;
        }
        case Line::Picture: {
            const QImage image = Picture(l.file);
            const QUrl name(QUrl::fromLocalFile(l.file));
            doc.addResource(QTextDocument::ImageResource, name, image);
            QTextBlockFormat b;
            b.setAlignment(Qt::AlignHCenter);
            b.setTopMargin(textWidth * 0.01);
            b.setPageBreakPolicy(breakHere ? QTextFormat::PageBreak_AlwaysBefore : QTextFormat::PageBreak_Auto);
            c.insertBlock(b, body);
            keep.push_back({static_cast<int>(index), c.block().blockNumber()});
            pictures.emplace_back(static_cast<int>(index), c.block().blockNumber());
            QTextImageFormat img;
            img.setName(name.toString());
            // As wide as the text at most, never enlarged past 1 picture pixel per 0.25 mm.
            // The layout scales image sizes from 96 dpi to the page's resolution.
            const double natural = image.width() * kDpi / 101.6;
            // A tall window leaves room for its caption and some text on its page.
            const double fit = std::min({textWidth, natural, textHeight * 0.6 * image.width() / image.height()});
            const double w = fit * 96.0 / kDpi;
            img.setWidth(w);
            img.setHeight(w * image.height() / image.width());
            c.insertImage(img);
            QTextBlockFormat cap = b;
            cap.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
            cap.setTopMargin(textWidth * 0.004);
            cap.setBottomMargin(textWidth * 0.02);
            QTextCharFormat capFormat;
            capFormat.setFont(Font(9));
            capFormat.setFontItalic(true);
            capFormat.setForeground(QColor(0x44, 0x44, 0x44));
            c.insertBlock(cap, capFormat);
            c.insertText(l.text, capFormat);
            firstInChapter = false;
            break;
        }
        }
    }
}

// The page (from 1) of a block's first line; a page break puts the block's own
// top on the page before.
int PageOf(QTextDocument& doc, int blockNumber, double pageHeight) {
    const QTextBlock block = doc.findBlockByNumber(blockNumber);
    const QRectF r = doc.documentLayout()->blockBoundingRect(block);
    const QTextLayout* lines = block.layout();
    const double y = lines && lines->lineCount() > 0 ? r.top() + lines->lineAt(0).y() : r.top();
    return static_cast<int>((y + 0.5) / pageHeight) + 1;
}

// The page of a block's last line.
int LastPageOf(QTextDocument& doc, int blockNumber, double pageHeight) {
    const QTextBlock block = doc.findBlockByNumber(blockNumber);
    const QRectF r = doc.documentLayout()->blockBoundingRect(block);
    const QTextLayout* lines = block.layout();
    const double y = lines && lines->lineCount() > 0 ? r.top() + lines->lineAt(lines->lineCount() - 1).y() : r.top();
    return static_cast<int>((y + 0.5) / pageHeight) + 1;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: orbelun_manualgen SOURCE.md OUT.pdf\n");
        return 2;
    }
    if (!QFontDatabase::families().contains(kFamily)) Fail(QString("the font %1 is not installed").arg(kFamily));
    const Manual m = Read(QString::fromLocal8Bit(argv[1]));
    const QString out = QString::fromLocal8Bit(argv[2]);
    const QString tmp = out + ".tmp";

    QPdfWriter writer(tmp);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    writer.setResolution(kDpi);
    writer.setTitle(m.title + (m.subtitle.isEmpty() ? QString() : " – " + m.subtitle));
    writer.setCreator("Orbelun");
    const double mm = kDpi / 25.4;
    const QRectF pageRect(0, 0, writer.width(), writer.height());
    // Whole device pixels, so that the layout's pages and the painted pages agree.
    const QRectF textRect = QRectF(pageRect.adjusted(kMarginMm * mm, kMarginMm * mm, -kMarginMm * mm, -kMarginMm * mm).toRect());

    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(&writer);
    doc.setDefaultFont(Font(10.5));
    doc.setDocumentMargin(0);
    doc.setPageSize(textRect.size());

    // The page numbers of the table of contents are known once the text is laid
    // out; the second pass writes them at the width the first pass kept free.
    // The page numbers of the contents and the pages that a heading or a picture
    // must move to are known once the text is laid out; each pass lays it out
    // with what the pass before found, until nothing changes.
    std::vector<Heading> headings;
    std::vector<KeepWithNext> keep;
    std::vector<std::pair<int, int>> pictures;
    Plan plan;
    for (int pass = 0;; ++pass) {
        if (pass == 24) Fail("the layout of the pages does not settle");
        Build(doc, m, textRect.width(), textRect.height(), plan, headings, keep, pictures);
        Plan found = plan;
        found.pages.clear();
        for (const Heading& h : headings) found.pages.push_back(PageOf(doc, h.block, textRect.height()));
        for (const KeepWithNext& k : keep)
            if (k.block + 1 < doc.blockCount() &&
                LastPageOf(doc, k.block, textRect.height()) != PageOf(doc, k.block + 1, textRect.height()))
                found.newPage.insert(k.line);
        // A chapter after one that ends high on a page of its own runs on, unless
        // its first picture, the chapter's end, would then stand alone on the next page.
        for (size_t i = 1; i < headings.size(); ++i) {
            if (headings[i].level != 1 || found.apart.count(headings[i].line)) continue;
            if (found.runOn.count(headings[i].line)) {
                size_t next = i + 1;
                while (next < headings.size() && headings[next].level != 1) ++next;
                const int end = next < headings.size() ? headings[next].line : static_cast<int>(m.lines.size());
                const int lastBlock = next < headings.size() ? headings[next].block - 1 : doc.blockCount() - 1;
                for (const auto& [line, block] : pictures)
                    if (line > headings[i].line && line < end) {
                        // The picture and its caption end the chapter: they would stand alone.
                        if (block + 1 == lastBlock &&
                            PageOf(doc, block, textRect.height()) != PageOf(doc, headings[i].block, textRect.height())) {
                            found.runOn.erase(headings[i].line);
                            found.apart.insert(headings[i].line);
                        }
                        break;
                    }
                continue;
            }
            size_t before = i - 1;
            while (before > 0 && headings[before].level != 1) --before;
            const int last = headings[i].block - 1;
            const int lastPage = LastPageOf(doc, last, textRect.height());
            if (headings[before].level != 1 || lastPage == PageOf(doc, headings[before].block, textRect.height()))
                continue;
            const QRectF r = doc.documentLayout()->blockBoundingRect(doc.findBlockByNumber(last));
            if (r.bottom() - (lastPage - 1) * textRect.height() < kThinPage * textRect.height())
                found.runOn.insert(headings[i].line);
        }
        if (found.pages == plan.pages && found.newPage == plan.newPage && found.runOn == plan.runOn &&
            found.apart == plan.apart)
            break;
        plan = found;
    }

    QPainter p;
    if (!p.begin(&writer)) Fail("cannot write " + tmp);
    // Screenshots kept sharp and small: deflated, not JPEG.
    p.setRenderHint(QPainter::LosslessImageRendering);
    const int count = doc.pageCount();
    const QFont footFont = Font(9);
    for (int page = 0; page < count; ++page) {
        if (page > 0) writer.newPage();
        p.save();
        p.translate(textRect.left(), textRect.top() - page * textRect.height());
        // A hair short of the page's foot: a picture moved to the next page starts exactly there.
        const QRectF clip(0, page * textRect.height(), textRect.width(), textRect.height() - 2);
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = clip;
        ctx.palette.setColor(QPalette::Text, Qt::black);
        p.setClipRect(clip);
        doc.documentLayout()->draw(&p, ctx);
        p.restore();
        if (page > 0) {
            p.setFont(footFont);
            p.setPen(QColor(0x55, 0x55, 0x55));
            const QRectF foot(textRect.left(), textRect.bottom() + kFootMm * mm * 0.5, textRect.width(), kFootMm * mm);
            const QString number = m.page.isEmpty() ? QString::number(page + 1) : m.page + ' ' + QString::number(page + 1);
            p.drawText(foot, Qt::AlignHCenter | Qt::AlignTop, number);
        }
    }
    if (!p.end()) Fail("cannot write " + tmp);
    QFile::remove(out);
    if (!QFile::rename(tmp, out)) {
        QFile::remove(tmp);
        Fail("cannot write " + out);
    }
    return 0;
}
