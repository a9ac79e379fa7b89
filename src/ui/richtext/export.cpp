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
#include <memory>

#include "ui/richtext/Document.h"
#include "ui/richtext/Rtf.h"

namespace richtext {
namespace {

bool WriteWhole(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        if (error) *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace

QString PlainText(const QTextDocument& doc) {
    QString out;
    bool first = true;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QString line = b.text();
        line.remove(QChar::ObjectReplacementCharacter);
        line.replace(QChar::LineSeparator, QLatin1Char('\n'));
        line.replace(QChar::Nbsp, QLatin1Char(' '));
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
            if (error) *error = QStringLiteral("PDF");
            return false;
        }
        copy->documentLayout()->setPaintDevice(&writer);
        const QRect body = writer.pageLayout().paintRectPixels(writer.resolution());
        copy->setPageSize(QSizeF(body.width(), body.height()));
        copy->setDocumentMargin(0);
        const int pages = std::max(1, copy->pageCount());
        QFont numberFont(ResolveFamily(layout.fontFamily));
        numberFont.setPointSizeF(layout.pageNumberSize);
        const double bottom = layout.pageMargins.bottom() * writer.resolution() / 72.0;
        for (int page = 0; page < pages; ++page) {
            if (page > 0) writer.newPage();
            painter.save();
            const QRectF clip(0, page * body.height(), body.width(), body.height());
            painter.translate(0, -clip.top());
            QAbstractTextDocumentLayout::PaintContext ctx;
            ctx.clip = clip;
            ctx.palette.setColor(QPalette::Text, Qt::black);
            ctx.palette.setColor(QPalette::WindowText, Qt::black);
            painter.setClipRect(clip);
            copy->documentLayout()->draw(&painter, ctx);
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
        if (error) *error = file.errorString();
        return false;
    }
    *data = file.read(kMaxRtfBytes + 1);
    if (truncated) *truncated = data->size() > kMaxRtfBytes;
    return true;
}

}  // namespace richtext
