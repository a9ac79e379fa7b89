// Saving a document: RTF, plain text (UTF-8 without a byte-order mark,
// pictures and rules left out) and PDF (A4, margins in points, the page
// number centred in the bottom margin, "Arial" as Liberation Sans).
#pragma once

#include <QMarginsF>
#include <QString>

class QTextDocument;

namespace richtext {

struct PdfLayout {
    QMarginsF pageMargins{20, 50, 20, 50};  // left, top, right, bottom, in points
    QString pageNumberFormat = QStringLiteral("%d");  // "%d" becomes the page number
    QString fontFamily = QStringLiteral("Arial");     // of the page numbers
    double pageNumberSize = 10;                       // points
};

// The text of the document: blocks as lines, line breaks as line ends, no pictures or rules;
// tabs stay and every other control character is a space.
QString PlainText(const QTextDocument& doc);

// Each writer replaces the file as a whole (nothing is left half-written) and
// returns false with the reason when the file cannot be written.
bool SaveRtf(const QTextDocument& doc, const QString& path, QString* error);
bool SaveText(const QTextDocument& doc, const QString& path, QString* error);
bool SavePdf(const QTextDocument& doc, const QString& path, QString* error, const PdfLayout& layout = {});

// Reads a file of at most the reader's cap; false with the reason.
bool ReadFileCapped(const QString& path, QByteArray* data, QString* error, bool* truncated = nullptr);

}  // namespace richtext
