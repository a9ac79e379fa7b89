// The rich-text document model shared by the report, the tips and news windows
// and the Celtic tree document: a QTextDocument whose rules are blocks with a
// trailing horizontal rule and whose pictures are resources stored under names
// of their own, with the encoded bytes kept for the RTF and PDF writers.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <QTextBlockFormat>

class QTextDocument;

namespace richtext {

// Family of the documents' default font: "Arial" stands for Liberation Sans.
QString DefaultFontFamily();
// The family to use for a family name read from a file or the toolbar ("Arial" -> Liberation Sans).
QString ResolveFamily(const QString& family);

// A block whose format carries a rule below its text (Qt's horizontal-rule property).
bool IsRuleBlock(const QTextBlockFormat& format);
// Gives the block format a rule across the full width (colour, line width in pixels).
void SetRule(QTextBlockFormat& format, const QColor& color = Qt::black, double width = 1.0);
QColor RuleColor(const QTextBlockFormat& format);

// Kinds of picture data the documents embed.
enum class PictureKind { None, Jpeg, Png };
PictureKind DetectPictureKind(const QByteArray& bytes);

// Pictures larger than this (pixels) are never decoded.
constexpr qint64 kMaxPicturePixels = 40'000'000;
// The decoded pictures of one document take at most this memory (bytes).
constexpr qint64 kMaxDocumentPictureBytes = 256LL * 1024 * 1024;

// A break opportunity of no width that the RTF reader puts into a run too long
// to lay out; the writers leave it out.
constexpr char16_t kLayoutBreak = 0x200B;

// Why an encoded picture was not added.
enum class PictureRefusal {
    None,
    NotAPicture,  // no readable JPEG or PNG within the pixel cap
    MemoryCap,    // the document's pictures would pass kMaxDocumentPictureBytes
};

// Adds an encoded JPEG or PNG picture to the document under a new name and
// returns the name; empty when the bytes are no readable picture within the
// caps (the reason in `refusal`).
QString AddPicture(QTextDocument* doc, const QByteArray& encoded, PictureRefusal* refusal = nullptr);
// Adds the stand-in of a picture that was left out: an empty frame.
QString AddPictureFrame(QTextDocument* doc);
// Adds a picture, kept as PNG so its pixels stay exactly as they are.
QString AddPicture(QTextDocument* doc, const QImage& image);
// The encoded bytes of a picture of the document. Pictures that came from
// elsewhere (pasted) are encoded as PNG. False when the name has no picture.
bool PictureBytes(const QTextDocument* doc, const QString& name, QByteArray* bytes, PictureKind* kind);
// Empties the document, its pictures included.
void ClearDocument(QTextDocument* doc);
// Copies the pictures of one document into another (after QTextDocument::clone).
void CopyPictures(const QTextDocument* from, QTextDocument* to);

}  // namespace richtext
