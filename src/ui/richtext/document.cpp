/*
 * Stores pictures in a QTextDocument as image resources under generated names, and keeps three
 * dynamic properties of the document beside them: a map from each name to its encoded bytes, a
 * counter that numbers the names, and a running total of decoded memory. AddPicture and
 * AddPictureFrame decode or draw a picture, then Register updates all three and adds the resource.
 * PictureBytes reads the map for the writers, falling back to re-encoding a resource as PNG. Rules
 * are block formats carrying Qt's trailing horizontal rule property, with colour and width in user
 * properties.
 */
#include "ui/richtext/Document.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QImageReader>
#include <QPainter>
#include <QTextDocument>
#include <QTextFormat>
#include <QTextLength>
#include <QUrl>
#include <QVariantMap>
#include <algorithm>

namespace richtext {
namespace {

// Dynamic property names on the document: the map of names to encoded bytes, the counter behind
// picture names, and the decoded memory total.
const char* const kPicturesProperty = "orbelunPictures";
const char* const kCountProperty = "orbelunPictureCount";
const char* const kBytesProperty = "orbelunPictureBytes";  // decoded memory of the pictures
// Block format properties holding a rule's colour and width; RuleColor reads the colour.
constexpr int kRuleColorProperty = QTextFormat::UserProperty + 1;
constexpr int kRuleWidthProperty = QTextFormat::UserProperty + 2;

// Decodes a picture within the pixel cap and, when `budget` >= 0, within that
// many bytes of decoded memory; a null image otherwise (`overBudget` says why).
QImage DecodeCapped(const QByteArray& bytes, qint64 budget = -1, bool* overBudget = nullptr) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The size comes from the header, so an oversized picture is refused before any pixel is
    // decoded; an unreadable header gives an invalid size.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) return {};
    if (qint64(size.width()) * size.height() > kMaxPicturePixels) return {};
    // Four bytes a pixel at most before decoding, the real size after it.
    if (budget >= 0 && qint64(size.width()) * size.height() * 4 > budget) {
        // Example: a 2000 by 1500 picture counts as 12,000,000 bytes, so a budget of 10,000,000
        // refuses it.
        if (overBudget) *overBudget = true;
        return {};
    }
    QImage image;
    if (!reader.read(&image)) return {};
    // The estimate is checked again against the decoded image's real size.
    if (budget >= 0 && image.sizeInBytes() > budget) {
        if (overBudget) *overBudget = true;
        return {};
    }
    return image;
}

qint64 PictureMemory(const QTextDocument* doc) { return doc->property(kBytesProperty).toLongLong(); }

// Every added picture passes through here: its decoded size joins the memory total and the
// incremented counter names it, so the third registration in a document gets "orbelun-picture-3".
QString Register(QTextDocument* doc, const QByteArray& encoded, const QImage& image) {
    doc->setProperty(kBytesProperty, PictureMemory(doc) + image.sizeInBytes());
    const int n = doc->property(kCountProperty).toInt() + 1;
    doc->setProperty(kCountProperty, n);
    const QString name = QStringLiteral("orbelun-picture-%1").arg(n);
    QVariantMap map = doc->property(kPicturesProperty).toMap();
    map.insert(name, encoded);
    doc->setProperty(kPicturesProperty, map);
    doc->addResource(QTextDocument::ImageResource, QUrl(name), image);
    return name;
}

}  // namespace

QString DefaultFontFamily() { return ResolveFamily(QStringLiteral("Arial")); }

// Matches "Arial" in any letter case and swaps it only when Liberation Sans is installed; any
// other family comes back unchanged.
QString ResolveFamily(const QString& family) {
    if (family.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0 &&
        QFontDatabase::families().contains(QLatin1String("Liberation Sans")))
        return QStringLiteral("Liberation Sans");
    return family;
}

bool IsRuleBlock(const QTextBlockFormat& format) {
    // Only the presence of the property counts, whatever length it holds.
    return format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
}

void SetRule(QTextBlockFormat& format, const QColor& color, double width) {
    format.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                       QTextLength(QTextLength::PercentageLength, 100));
    // Qt draws the rule in the text colour of the palette; colour and width are kept for the writers.
    format.setProperty(kRuleColorProperty, color);
    format.setProperty(kRuleWidthProperty, width);
}

QColor RuleColor(const QTextBlockFormat& format) {
    const QVariant v = format.property(kRuleColorProperty);
    // A rule block without a stored colour reads as black, the default of SetRule.
    return v.isValid() ? v.value<QColor>() : QColor(Qt::black);
}

PictureKind DetectPictureKind(const QByteArray& bytes) {
    // Only the leading signature bytes are checked here; the decoder decides whether the rest is
    // readable.
    if (bytes.startsWith("\xFF\xD8\xFF")) return PictureKind::Jpeg;
    if (bytes.startsWith("\x89PNG\r\n\x1A\n")) return PictureKind::Png;
    return PictureKind::None;
}

QString AddPicture(QTextDocument* doc, const QByteArray& encoded, PictureRefusal* refusal) {
    // The refusal starts as NotAPicture so each early return reports it; only a decode stopped by
    // the budget turns it into MemoryCap.
    if (refusal) *refusal = PictureRefusal::NotAPicture;
    if (!doc || DetectPictureKind(encoded) == PictureKind::None) return {};
    bool overBudget = false;
    // The budget is what the cap leaves after the pictures already registered, never below zero.
    // Example: with 250 MiB used, 6,291,456 bytes remain, so a 1000 by 2000 picture estimated at
    // 8,000,000 bytes is refused.
    const QImage image = DecodeCapped(encoded, std::max<qint64>(0, kMaxDocumentPictureBytes - PictureMemory(doc)), &overBudget);
    if (image.isNull()) {
        if (overBudget && refusal) *refusal = PictureRefusal::MemoryCap;
        return {};
    }
    if (refusal) *refusal = PictureRefusal::None;
    return Register(doc, encoded, image);
}

QString AddPictureFrame(QTextDocument* doc) {
    if (!doc) return {};
    // A 48 by 48 transparent square with a grey one-pixel border; the half-pixel offset puts the
    // pen on whole pixels. Registered like any picture, it adds 9,216 bytes to the memory total.
    QImage frame(48, 48, QImage::Format_ARGB32);
    frame.fill(Qt::transparent);
    {
        // The painter must end before the image is saved, hence the inner scope.
        QPainter p(&frame);
        p.setPen(QPen(QColor(128, 128, 128), 1));
        p.drawRect(QRectF(0.5, 0.5, 47, 47));
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!frame.save(&buffer, "PNG")) return {};
    return Register(doc, png, frame);
}

QString AddPicture(QTextDocument* doc, const QImage& image) {
    // Only the pixel cap is checked here; the image's size still joins the memory total through
    // Register.
    if (!doc || image.isNull() || qint64(image.width()) * image.height() > kMaxPicturePixels) return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return {};
    return Register(doc, png, image);
}

bool PictureBytes(const QTextDocument* doc, const QString& name, QByteArray* bytes, PictureKind* kind) {
    const QVariantMap map = doc->property(kPicturesProperty).toMap();
    auto it = map.find(name);
    // A picture registered here returns the bytes it came with.
    if (it != map.end()) {
        *bytes = it->toByteArray();
        *kind = DetectPictureKind(*bytes);
        return *kind != PictureKind::None;
    }
    // Any other name is looked up as a resource and re-encoded as PNG; a resource held as bytes is
    // decoded within the pixel cap only.
    const QVariant res = doc->resource(QTextDocument::ImageResource, QUrl(name));
    QImage image;
    if (res.userType() == QMetaType::QImage)
        image = res.value<QImage>();
    else if (res.userType() == QMetaType::QPixmap)
        image = res.value<QPixmap>().toImage();
    else if (res.userType() == QMetaType::QByteArray)
        image = DecodeCapped(res.toByteArray());
    if (image.isNull()) return false;
    bytes->clear();
    QBuffer buffer(bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return false;
    *kind = PictureKind::Png;
    return true;
}

// The name counter is kept, so later pictures get names not used before in this document.
void ClearDocument(QTextDocument* doc) {
    doc->clear();
    doc->setProperty(kPicturesProperty, QVariant());
    doc->setProperty(kBytesProperty, QVariant());
}

// Copies the map, counter and memory total, then each named resource, so names, the memory cap and
// PictureBytes behave in the target as in the source.
void CopyPictures(const QTextDocument* from, QTextDocument* to) {
    const QVariantMap map = from->property(kPicturesProperty).toMap();
    to->setProperty(kPicturesProperty, map);
    to->setProperty(kCountProperty, from->property(kCountProperty));
    to->setProperty(kBytesProperty, from->property(kBytesProperty));
    for (auto it = map.begin(); it != map.end(); ++it) {
        const QVariant res = from->resource(QTextDocument::ImageResource, QUrl(it.key()));
        to->addResource(QTextDocument::ImageResource, QUrl(it.key()), res);
    }
}

}  // namespace richtext
