#include "ui/richtext/Export.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>
#include <memory>

#include "ui/FileFailureText.h"
#include "ui/richtext/Document.h"
#include "ui/richtext/Rtf.h"

namespace richtext {
namespace {

bool WriteWhole(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = FileFailureText(path, file.errorString());
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        if (error) *error = FileFailureText(path, file.errorString());
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error) *error = FileFailureText(path, file.errorString());
        return false;
    }
    return true;
}

// True when the document is plain paragraphs (no tables, frames or lists),
// which DrawPage draws line by line.
bool PlainParagraphs(const QTextDocument& doc) {
    if (!doc.rootFrame()->childFrames().isEmpty()) return false;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (b.textList()) return false;
    return true;
}

// Draws one page of a laid-out document of plain paragraphs. The layout moves
// a line that would cross a page break to the next page, but a paragraph's
// layout, drawn whole with a clip, also draws its line just above the clip: it
// is clipped away, yet its text stays in the PDF, so copying and searching see
// the line twice. Here each line is drawn on the page its top stands on (a line
// taller than the room left, on every page it reaches), and each rule there.
void DrawPage(const QTextDocument& doc, QPainter* painter, const QRectF& page) {
    constexpr double kSlack = 1.0;  // pixels of rounding in the layout's positions
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextLayout* tl = b.layout();
        if (!tl || !b.isVisible()) continue;
        const QPointF at = tl->position();
        const QRectF r = tl->boundingRect().translated(at);
        if (r.bottom() < page.top() - kSlack || r.top() > page.bottom()) continue;
        painter->setPen(Qt::black);
        for (int i = 0; i < tl->lineCount(); ++i) {
            const QTextLine line = tl->lineAt(i);
            const double top = at.y() + line.y(), bottom = top + line.height();
            const bool starts = top >= page.top() - kSlack && top < page.bottom() - kSlack;
            const bool reaches = top < page.top() - kSlack && bottom > page.top() + kSlack;
            if (starts || reaches) line.draw(painter, at);
        }
        const QTextBlockFormat format = b.blockFormat();
        if (IsRuleBlock(format)) {
            const double width = format.lengthProperty(QTextFormat::BlockTrailingHorizontalRulerWidth).value(r.width());
            const double y = b.length() == 1 ? r.top() + r.height() / 2 : r.bottom();
            if (y >= page.top() && y < page.bottom()) {
                painter->setPen(QPen(RuleColor(format), 0));
                const double middle = r.left() + r.width() / 2;
                painter->drawLine(QLineF(middle - width / 2, y, middle + width / 2, y));
            }
        }
    }
}

}  // namespace

QString PlainText(const QTextDocument& doc) {
    QString out;
    bool first = true;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QString line = b.text();
        line.remove(QChar::ObjectReplacementCharacter);
        line.remove(QChar(kLayoutBreak));
        line.replace(QChar::LineSeparator, QLatin1Char('\n'));
        line.replace(QChar::Nbsp, QLatin1Char(' '));
        // Line ends and tabs stay; any other control character of a text is a space.
        for (QChar& ch : line) {
            const char16_t u = ch.unicode();
            if (u == '\r') ch = QLatin1Char('\n');
            else if ((u < 0x20 && u != '\n' && u != '\t') || u == 0x7F) ch = QLatin1Char(' ');
        }
        // A rule is left out; an empty line that only carried it goes with it.
        if (IsRuleBlock(b.blockFormat()) && line.isEmpty()) continue;
        if (!first) out += QLatin1Char('\n');
        first = false;
        out += line;
    }
    return out;
}

bool SaveRtf(const QTextDocument& doc, const QString& path, QString* error) {
    return WriteWhole(path, WriteRtf(doc), error);
}

bool SaveText(const QTextDocument& doc, const QString& path, QString* error) {
    return WriteWhole(path, PlainText(doc).toUtf8(), error);
}

bool SavePdf(const QTextDocument& doc, const QString& path, QString* error, const PdfLayout& layout) {
    // Written to memory first, so a failure leaves the old file as it was.
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, layout.pageMargins,
                                         QPageLayout::Point));
        writer.setCreator(QStringLiteral("Orbelun"));
        std::unique_ptr<QTextDocument> copy(doc.clone());
        CopyPictures(&doc, copy.get());
        QPainter painter;
        if (!painter.begin(&writer)) {
            if (error) *error = FileFailureText(path, QStringLiteral("PDF"));
            return false;
        }
        copy->documentLayout()->setPaintDevice(&writer);
        const QRect body = writer.pageLayout().paintRectPixels(writer.resolution());
        copy->setPageSize(QSizeF(body.width(), body.height()));
        copy->setDocumentMargin(0);
        const int pages = std::max(1, copy->pageCount());
        const bool plain = PlainParagraphs(*copy);
        QFont numberFont(ResolveFamily(layout.fontFamily));
        numberFont.setPointSizeF(layout.pageNumberSize);
        const double bottom = layout.pageMargins.bottom() * writer.resolution() / 72.0;
        for (int page = 0; page < pages; ++page) {
            if (page > 0) writer.newPage();
            painter.save();
            const QRectF clip(0, page * body.height(), body.width(), body.height());
            painter.translate(0, -clip.top());
            painter.setClipRect(clip);
            if (plain) {
                DrawPage(*copy, &painter, clip);
            } else {
                QAbstractTextDocumentLayout::PaintContext ctx;
                ctx.clip = clip;
                ctx.palette.setColor(QPalette::Text, Qt::black);
                ctx.palette.setColor(QPalette::WindowText, Qt::black);
                copy->documentLayout()->draw(&painter, ctx);
            }
            painter.restore();
            // The page number, centred in the bottom margin.
            painter.save();
            painter.setFont(numberFont);
            painter.setPen(Qt::black);
            QString number = layout.pageNumberFormat;
            number.replace(QLatin1String("%d"), QString::number(page + 1));
            painter.drawText(QRectF(0, body.height(), body.width(), bottom), Qt::AlignCenter, number);
            painter.restore();
        }
        painter.end();
    }
    return WriteWhole(path, pdf, error);
}

bool ReadFileCapped(const QString& path, QByteArray* data, QString* error, bool* truncated) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = FileFailureText(path, file.errorString(), 0, false);
        return false;
    }
    *data = file.read(kMaxRtfBytes + 1);
    if (truncated) *truncated = data->size() > kMaxRtfBytes;
    return true;
}

}  // namespace richtext
