// The RTF writer: one paragraph per block, one group per run.
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

#include <cmath>

#include "ui/richtext/Document.h"
#include "ui/richtext/Rtf.h"

namespace richtext {
namespace {

// Pixels of the documents (96 per inch) to twips (1440 per inch).
int Twips(double px) { return int(std::lround(px * 15.0)); }

// Appends text as RTF: ASCII as it is, the rest as \uN with "?" for readers without Unicode.
void AppendText(QByteArray& out, const QString& text) {
    for (QChar ch : text) {
        const ushort u = ch.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u == QChar::LineSeparator || u == '\n' || u == '\r') {
            out += "\\line ";
        } else if (u == QChar::Nbsp) {
            out += "\\~";
        } else if (u == QChar::ObjectReplacementCharacter || u == QChar::ParagraphSeparator || u == kLayoutBreak) {
            // pictures are written from their formats; paragraphs from the blocks
        } else if (u < 0x20 || u == 0x7F) {
            // other control characters have no place in the text: a space keeps the words apart
            out += ' ';
        } else if (u < 0x80) {
            out += char(u);
        } else {
            out += "\\u";
            out += QByteArray::number(int(short(u)));
            out += "\\'3f";
        }
    }
}

// Writes the body first, because fonts and colours are collected while runs are written; the
// header with both tables is built afterwards and the body appended to it.
class Writer {
public:
    explicit Writer(const QTextDocument& doc) : doc_(doc) {
        defaultFamily_ = doc.defaultFont().family();
        // A default font with no point size, for example one sized in pixels, gives 12.
        defaultSize_ = doc.defaultFont().pointSizeF() > 0 ? doc.defaultFont().pointSizeF() : 12.0;
        // The default family is font 0, to match \deff0.
        fonts_.push_back(defaultFamily_);
    }

    QByteArray Write() {
        QByteArray body;
        bool firstBlock = true;
        for (QTextBlock b = doc_.begin(); b.isValid(); b = b.next()) {
            // \par goes between blocks, not after the last one, so reading back gives the same
            // number of blocks.
            if (!firstBlock) body += "\\par\n";
            firstBlock = false;
            WriteBlock(body, b);
        }
        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
        for (int i = 0; i < int(fonts_.size()); ++i) {
            out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 ";
            AppendText(out, fonts_[i]);
            out += ";}";
        }
        // The colour table starts with an empty entry at index 0, the automatic colour; ColorIndex
        // counts from 1 to match.
        out += "}\n{\\colortbl ;";
        for (const QColor& c : colors_)
            out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" +
                   QByteArray::number(c.blue()) + ";";
        out += "}\n\\viewkind4\n";
        out += body;
        out += "}\n";
        return out;
    }

private:
    // A linear lookup by exact family name; a new family gets the next index.
    int FontIndex(const QString& family) {
        for (int i = 0; i < int(fonts_.size()); ++i)
            if (fonts_[i] == family) return i;
        fonts_.push_back(family);
        return int(fonts_.size()) - 1;
    }
    // 1-based index in the colour table (0 is the automatic colour).
    int ColorIndex(const QColor& c) {
        // Colours are compared through rgb(), which ignores alpha, so colours differing only in
        // alpha share one entry.
        const QRgb rgb = c.rgb();
        for (int i = 0; i < int(colors_.size()); ++i)
            if (colors_[i].rgb() == rgb) return i + 1;
        colors_.push_back(c);
        return int(colors_.size());
    }

    void WriteBlock(QByteArray& out, const QTextBlock& b) {
        const QTextBlockFormat bf = b.blockFormat();
        out += "\\pard";
        const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
        // Alignment is tested in this order; anything else, including a default left alignment,
        // writes \ql.
        if (a & Qt::AlignHCenter)
            out += "\\qc";
        else if (a & Qt::AlignJustify)
            out += "\\qj";
        else if (a & (Qt::AlignRight | Qt::AlignTrailing))
            out += "\\qr";
        else
            out += "\\ql";
        const double indentStep = doc_.indentWidth();
        // The indent level is folded into the left margin, since RTF has only \li. For example,
        // indent 2 with indentWidth 40 and margin 0 gives 80 pixels, \li1200.
        const double left = bf.leftMargin() + bf.indent() * indentStep;
        if (left != 0) out += "\\li" + QByteArray::number(Twips(left));
        if (bf.rightMargin() != 0) out += "\\ri" + QByteArray::number(Twips(bf.rightMargin()));
        if (bf.textIndent() != 0) out += "\\fi" + QByteArray::number(Twips(bf.textIndent()));
        if (bf.topMargin() != 0) out += "\\sb" + QByteArray::number(Twips(bf.topMargin()));
        if (bf.bottomMargin() != 0) out += "\\sa" + QByteArray::number(Twips(bf.bottomMargin()));
        if (IsRuleBlock(bf)) {
            out += "\\brdrb\\brdrs\\brdrw15\\brsp40";
            const QColor c = RuleColor(bf);
            // The colour is written only when it is not black, which the reader assumes when
            // \brdrcf is absent.
            if (c.rgb() != QColor(Qt::black).rgb()) out += "\\brdrcf" + QByteArray::number(ColorIndex(c));
        }
        out += ' ';
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.isValid()) continue;
            const QTextCharFormat cf = f.charFormat();
            if (cf.isImageFormat()) {
                // The fragment length is how many image characters share this format, and
                // WritePicture writes the picture that many times.
                WritePicture(out, cf.toImageFormat(), f.length());
                continue;
            }
            WriteRun(out, cf, f.text());
        }
    }

    void WriteRun(QByteArray& out, const QTextCharFormat& cf, const QString& text) {
        QByteArray run = "{";
        // Only the first of the font families is written.
        const QString family = cf.hasProperty(QTextFormat::FontFamilies) && !cf.fontFamilies().toStringList().isEmpty()
                                   ? cf.fontFamilies().toStringList().first()
                                   : defaultFamily_;
        run += "\\f" + QByteArray::number(FontIndex(family));
        const double size = cf.fontPointSize() > 0 ? cf.fontPointSize() : defaultSize_;
        run += "\\fs" + QByteArray::number(int(std::lround(size * 2)));
        // DemiBold and heavier count as bold.
        if (cf.fontWeight() >= QFont::DemiBold) run += "\\b";
        if (cf.fontItalic()) run += "\\i";
        if (cf.fontUnderline()) run += "\\ul";
        if (cf.fontStrikeOut()) run += "\\strike";
        // A colour is written only when a foreground brush is set.
        if (cf.foreground().style() != Qt::NoBrush) run += "\\cf" + QByteArray::number(ColorIndex(cf.foreground().color()));
        run += ' ';
        const QString href = cf.isAnchor() ? cf.anchorHref() : QString();
        if (!href.isEmpty()) {
            // A linked run is wrapped in a field whose instruction carries the URL; quotes are
            // removed so they cannot end the quoted string early. The run itself becomes the field
            // result.
            out += "{\\field{\\*\\fldinst HYPERLINK \"";
            AppendText(out, QString(href).remove(QLatin1Char('"')));
            out += "\"}{\\fldrslt ";
        }
        AppendText(run, text);
        run += '}';
        out += run;
        if (!href.isEmpty()) out += "}}";
    }

    void WritePicture(QByteArray& out, const QTextImageFormat& f, int count) {
        QByteArray bytes;
        PictureKind kind = PictureKind::None;
        // A picture whose bytes cannot be found is left out of the output.
        if (!PictureBytes(&doc_, f.name(), &bytes, &kind)) return;
        QImage image;
        image.loadFromData(bytes);
        const int pw = image.width(), ph = image.height();
        // A format without a width or height uses the image's own pixel size.
        const double w = f.width() > 0 ? f.width() : pw, h = f.height() > 0 ? f.height() : ph;
        QByteArray head = "{\\pict";
        // Any kind other than JPEG is labelled PNG.
        head += kind == PictureKind::Jpeg ? "\\jpegblip" : "\\pngblip";
        head += "\\picw" + QByteArray::number(pw) + "\\pich" + QByteArray::number(ph);
        head += "\\picwgoal" + QByteArray::number(Twips(w)) + "\\pichgoal" + QByteArray::number(Twips(h)) + "\n";
        const QByteArray hex = bytes.toHex();
        for (int n = 0; n < count; ++n) {
            out += head;
            // Hex is written in lines of 128 digits, 64 bytes each; the reader skips the line
            // ends.
            for (qsizetype i = 0; i < hex.size(); i += 128) {
                out += hex.mid(i, 128);
                out += '\n';
            }
            out += '}';
        }
    }

    const QTextDocument& doc_;
    QString defaultFamily_;
    double defaultSize_;
    std::vector<QString> fonts_;
    std::vector<QColor> colors_;
};

}  // namespace

QByteArray WriteRtf(const QTextDocument& doc) { return Writer(doc).Write(); }

}  // namespace richtext
