// A string grid as a PDF document: our own small paginator on QPdfWriter.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <map>
#include <optional>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "ui/FileFailureText.h"
#include "ui/grid/GridExport.h"
#include "ui/grid/StringGrid.h"

namespace ui {

namespace {

// Page set-up in points (the writer runs at 72 dots per inch).
constexpr double kLeft = 20, kTop = 50, kRight = 20, kBottom = 50;
// Gap in points between the page edge and the header or footer text, inside the top and bottom
// margins.
constexpr double kHeaderMargin = 5;
// Inset from the left and right page edges of the rectangle in which the page number is
// right-aligned.
constexpr double kNumberMargin = 10;
constexpr double kBaseFontSize = 8;
constexpr double kPad = 2;
constexpr double kPixelToPoint = 0.75;  // grid widths are screen pixels at 96 per inch
constexpr int kProgressRows = 250;      // rows between two reports of the progress

// The columns printed side by side on one run of pages; a grid wider than the page is split into
// several bands, and each band is paged through all rows.
struct Band {
    std::vector<int> cols;
};

// The texts of one font, each laid out once: a table repeats its dates and
// names on every page, and the glyphs of a plain text need no shaping.
class TextCache {
public:
    // Layout of one text: glyph indexes with x positions relative to its start, and its total
    // advance width in device units, which are points at this writer's 72 dots per inch.
    struct Laid {
        QList<quint32> glyphs;
        QList<QPointF> positions;
        double width = 0;
        bool glyphRun = false;  // false: drawn as text (a character the font lacks)
    };

    // Must be called before Lay; it binds the font and metrics to the device and empties the
    // cache, since laid widths depend on the font size.
    void Set(const QFont& font, QPaintDevice& device) {
        font_ = QFont(font, &device);
        metrics_.emplace(font_, &device);
        raw_ = QRawFont::fromFont(font_);
        // The raw font is sized in device pixels, so at 72 dots per inch an 8-point font gets
        // pixel size 8 * 72 / 72 = 8.
        if (raw_.isValid()) raw_.setPixelSize(font_.pointSizeF() * device.logicalDpiY() / 72.0);
        laid_.clear();
    }
    const QFont& Font() const { return font_; }
    const QRawFont& Raw() const { return raw_; }

    // Returns the cached layout of text, laying it out on first use.
    const Laid& Lay(const QString& text) {
        if (auto it = laid_.constFind(text); it != laid_.constEnd()) return *it;
        // The cache is bounded by dropping every entry once it holds more than 50000 texts.
        if (laid_.size() > 50000) laid_.clear();
        Laid l;
        bool plain = raw_.isValid();
        // Text falls back to QPainter::drawText when the raw font is invalid, or when the text has
        // surrogates, characters below 0x20, or characters from 0x300 to 0x36F.
        for (QChar c : text)
            if (c.isSurrogate() || c.unicode() < 0x20 || (c.unicode() >= 0x300 && c.unicode() < 0x370)) plain = false;
        if (plain) {
            l.glyphs = raw_.glyphIndexesForString(text);
            // A glyph index of 0 means the font has no glyph for that character, which also forces
            // the fallback.
            for (quint32 g : l.glyphs)
                if (g == 0) plain = false;
        }
        if (plain && !l.glyphs.isEmpty()) {
            // Positions are running sums of the kerned advances: advances 4, 5 and 3 give
            // positions 0, 4 and 9 and a width of 12.
            const QList<QPointF> advances = raw_.advancesForGlyphIndexes(l.glyphs, QRawFont::KernedAdvances);
            l.positions.reserve(l.glyphs.size());
            double x = 0;
            for (const QPointF& a : advances) {
                l.positions.push_back(QPointF(x, 0));
                x += a.x();
            }
            l.width = x;
            l.glyphRun = true;
        } else {
            l.glyphs.clear();
            // Fallback texts keep no glyphs; only their width is needed, to align them.
            l.width = metrics_->horizontalAdvance(text);
        }
        return *laid_.insert(text, std::move(l));
    }

private:
    QFont font_;
    std::optional<QFontMetricsF> metrics_;
    QRawFont raw_;
    QHash<QString, Laid> laid_;
};

// Draws a StringGrid through a painter the caller has begun on the writer: it splits the columns
// into bands, then pages each band's rows with the caption row repeated at the top of every page.
class Paginator {
public:
    Paginator(const StringGrid& g, const GridPdfOptions& o, QPdfWriter& w, QPainter& p)
        : g_(g), o_(o), w_(w), p_(p) {
        // The page layout has zero margins, so the full rectangle in points is the whole page; the
        // k* constants supply the margins.
        const QRectF page = w.pageLayout().fullRectPoints();
        pageW_ = page.width();
        pageH_ = page.height();
        // Columns of width 0 are hidden in the grid and are left out of the document.
        for (int c = 0; c < g.ColCount(); ++c)
            if (g.ColumnWidth(c) > 0) visible_.push_back(c);
    }

    // False when the progress cancelled the document.
    bool Run() {
        // The fonts start at the base size, so FitWidths measures texts as they would print
        // unscaled.
        regular_ = QFont(o_.fontFamily);
        regular_.setPointSizeF(kBaseFontSize);
        bold_ = regular_;
        bold_.setBold(true);
        if (g_.FitColumnsToText()) FitWidths();
        const double avail = pageW_ - kLeft - kRight;
        double total = 0;
        for (int c : visible_) total += Width(c);
        // The grid shrinks only when asked to and when it has to: with 555 points available and
        // columns totalling 740, scale_ is 0.75, and every width, font and pad shrinks by it.
        scale_ = o_.fitToPage && total > avail ? avail / total : 1.0;
        std::vector<Band> bands;
        Band cur;
        double used = 0;
        // Greedy packing: a column starts a new band when it would overrun the available width by
        // more than 0.01, and a first column wider than the page still gets a band of its own.
        for (int c : visible_) {
            const double wc = Width(c) * scale_;
            if (!cur.cols.empty() && used + wc > avail + 0.01) {
                bands.push_back(cur);
                cur = Band{};
                used = 0;
            }
            cur.cols.push_back(c);
            used += wc;
        }
        // When no column is visible an empty band is kept, so the document still has one page with
        // header and footer.
        if (!cur.cols.empty() || bands.empty()) bands.push_back(cur);

        // The fonts are rebuilt at the scaled size, and the line height and ascent come from them,
        // so the text shrinks with the column widths.
        regular_ = QFont(o_.fontFamily);
        regular_.setPointSizeF(kBaseFontSize * scale_);
        bold_ = regular_;
        bold_.setBold(true);
        const QFontMetricsF fm(regular_, &w_);
        lineH_ = fm.height();
        ascent_ = fm.ascent();
        regularText_.Set(regular_, w_);
        boldText_.Set(bold_, w_);

        bool firstPage = true;
        // Progress counts data rows over all bands, caption rows excluded: 3 bands of a 1001-row
        // grid give 3000.
        const qint64 rows = qint64(bands.size()) * std::max(0, g_.RowCount() - 1);
        qint64 done = 0;
        // Progress is reported at 0, then every kProgressRows rows, then at the total; a false
        // answer stops the document and Run returns false.
        if (o_.progress && !o_.progress(0, rows)) return false;
        for (const Band& b : bands) {
            double y = StartPage(firstPage);
            firstPage = false;
            // Row 0 is the caption row and heads the band's first page.
            if (g_.RowCount() > 0) y += DrawRow(b, 0, y);
            for (int r = 1; r < g_.RowCount(); ++r, ++done) {
                if (o_.progress && done % kProgressRows == 0 && done > 0 && !o_.progress(done, rows)) return false;
                const double h = RowHeight(b, r);
                // A new page starts only if the row would cross the bottom margin and the page
                // already holds more than the caption, so a row taller than a page is drawn anyway
                // rather than breaking pages without end.
                if (y + h > pageH_ - kBottom && y > kTop + RowHeight(b, 0) + 0.5) {
                    y = StartPage(false);
                    y += DrawRow(b, 0, y);
                }
                y += DrawRow(b, r, y);
            }
        }
        if (o_.progress && !o_.progress(rows, rows)) return false;
        return true;
    }

private:
    // Width in points before scaling: the fitted width when FitWidths ran, otherwise the grid's
    // pixel width times 0.75, so 100 pixels give 75 points.
    double Width(int c) const {
        const auto it = fitted_.find(c);
        return it != fitted_.end() ? it->second : g_.ColumnWidth(c) * kPixelToPoint;
    }

    // Columns as wide as their longest text (caption and the first rows) at the base size.
    void FitWidths() {
        const QFontMetricsF fr(regular_, &w_), fb(bold_, &w_);
        // Only the first 4000 rows are measured, which bounds the cost on large grids.
        const int rows = std::min(g_.RowCount(), 4000);
        for (int c : visible_) {
            double need = g_.ColumnWidth(c) * kPixelToPoint;
            for (int r = 0; r < rows; ++r) {
                const QString s = g_.Cell(c, r);
                if (s.isEmpty()) continue;
                for (const auto& line : ParseCellMarks(s)) {
                    double w = 0;
                    // Caption texts and bold runs are measured in the bold font, as DrawText draws
                    // them.
                    for (const auto& run : line) w += (run.bold || r == 0 ? fb : fr).horizontalAdvance(run.text);
                    // A column never gets narrower than its grid width; the extra 2 * kPad + 1
                    // leaves room for the padding and the frame.
                    need = std::max(need, w + 2 * kPad + 1);
                }
            }
            fitted_[c] = need;
        }
    }

    // Draws the header, page number and footer in a fixed 10-point font and returns kTop as the
    // first row's y; the writer already holds its first page, so only later pages call newPage.
    double StartPage(bool first) {
        if (!first) w_.newPage();
        ++page_;
        QFont hf(o_.fontFamily);
        hf.setPointSizeF(10);
        p_.setFont(hf);
        p_.setPen(Qt::black);
        const QRectF header(kLeft, kHeaderMargin, pageW_ - kLeft - kRight, kTop - 2 * kHeaderMargin);
        p_.drawText(header, Qt::AlignHCenter | Qt::AlignVCenter, o_.header);
        const QRectF number(kNumberMargin, kHeaderMargin, pageW_ - 2 * kNumberMargin, kTop - 2 * kHeaderMargin);
        p_.drawText(number, Qt::AlignRight | Qt::AlignVCenter, QString::number(page_));
        const QRectF footer(kLeft, pageH_ - kBottom + kHeaderMargin, pageW_ - kLeft - kRight,
                            kBottom - 2 * kHeaderMargin);
        p_.drawText(footer, Qt::AlignHCenter | Qt::AlignVCenter, o_.footer);
        return kTop;
    }

    // The number of lines a cell takes; texts without '<' or a newline skip parsing.
    int Lines(const QString& s) const {
        if (!s.contains(QLatin1Char('<')) && !s.contains(QLatin1Char('\n'))) return 1;
        return std::max<int>(1, static_cast<int>(ParseCellMarks(s).size()));
    }

    double RowHeight(const Band& b, int r) const {
        int lines = 1;
        for (int c : b.cols) lines = std::max(lines, Lines(g_.Cell(c, r)));
        // Height comes from the tallest cell in the band: 2 lines with lineH_ 10 at scale 1 give 2
        // * 10 + 4 = 24.
        return lines * lineH_ + 2 * kPad * scale_;
    }

    // Draws row r of band b with its top at y and returns its height, which the caller adds to y.
    double DrawRow(const Band& b, int r, double y) {
        const double h = RowHeight(b, r);
        // The cells' faces and frames with one pen, then their texts with another.
        p_.setPen(o_.colour ? QPen(QColor(0x90, 0x90, 0x90), 0.5) : QPen(Qt::black, 0.5));
        p_.setBrush(Qt::NoBrush);
        double x = kLeft;
        for (int c : b.cols) {
            const double wc = Width(c) * scale_;
            const QRectF cell(x, y, wc, h);
            if (o_.colour) {
                QColor bg = g_.LayoutOf(c, r).background;
                // In colour mode a caption cell without its own background gets a light grey face.
                if (!bg.isValid() && r == 0) bg = QColor(0xE8, 0xE8, 0xE8);
                if (bg.isValid()) p_.fillRect(cell, bg);
            }
            p_.drawRect(cell);
            x += wc;
        }
        p_.setPen(Qt::black);
        x = kLeft;
        for (int c : b.cols) {
            const double wc = Width(c) * scale_;
            const QRectF cell(x, y, wc, h);
            const QString& text = g_.Cell(c, r);
            // Caption cells are always centred and bold; other cells take their alignment from the
            // grid's layout callback.
            if (!text.isEmpty())
                DrawText(cell.adjusted(kPad * scale_, kPad * scale_, -kPad * scale_, -kPad * scale_), text,
                         r == 0 ? (Qt::AlignHCenter | Qt::AlignVCenter) : g_.LayoutOf(c, r).alignment, r == 0);
            x += wc;
        }
        return h;
    }

    // Draws text inside r, which the caller has already inset by the scaled padding.
    void DrawText(const QRectF& r, const QString& text, Qt::Alignment align, bool caption) {
        // Single-line unmarked text goes straight to one DrawLine, which clips only if the text
        // overflows.
        if (!text.contains(QLatin1Char('<')) && !text.contains(QLatin1Char('\n'))) {
            TextCache& t = caption ? boldText_ : regularText_;
            const TextCache::Laid& l = t.Lay(text);
            const bool clip = l.width > r.width() + 0.01 || lineH_ > r.height() + 0.01;
            DrawLine(r, {{&t, &l, text}}, l.width, align, clip, r.top() + ((align & Qt::AlignVCenter) ? (r.height() - lineH_) / 2 : 0));
            return;
        }
        const auto lines = ParseCellMarks(text);
        std::vector<std::vector<Piece>> laid;
        std::vector<double> widths;
        // For marked text one clip covers the whole block, set when any line is too wide or the
        // lines are too many for the height.
        bool clip = lines.size() * lineH_ > r.height() + 0.01;
        for (const auto& line : lines) {
            std::vector<Piece> pieces;
            double width = 0;
            for (const auto& run : line) {
                // A run is bold when it is marked so or when it belongs to the caption row.
                TextCache& t = run.bold || caption ? boldText_ : regularText_;
                const TextCache::Laid& l = t.Lay(run.text);
                pieces.push_back({&t, &l, run.text});
                width += l.width;
            }
            clip = clip || width > r.width() + 0.01;
            laid.push_back(std::move(pieces));
            widths.push_back(width);
        }
        double y = r.top();
        // Vertical centring splits the spare height above and below the block; without it the
        // lines start at the top.
        if (align & Qt::AlignVCenter) y += (r.height() - lines.size() * lineH_) / 2;
        if (clip) {
            p_.save();
            p_.setClipRect(r);
        }
        for (size_t i = 0; i < laid.size(); ++i) {
            DrawLine(r, laid[i], widths[i], align, false, y);
            y += lineH_;
        }
        if (clip) p_.restore();
    }

    // One laid run of a line: the cache it came from, which gives its raw font and fallback font,
    // its layout, and the text for the drawText fallback.
    struct Piece {
        TextCache* cache;
        const TextCache::Laid* laid;
        QString text;
    };

    // One line of pieces at the top `y`, aligned in `r`; clipped to `r` when asked.
    void DrawLine(const QRectF& r, const std::vector<Piece>& pieces, double width, Qt::Alignment align, bool clip,
                  double y) {
        // Left alignment is the default; right and centre alignment place the line by its total
        // width, so an overlong line may start left of r.
        double x = r.left();
        if (align & Qt::AlignRight) x = r.right() - width;
        else if (align & Qt::AlignHCenter) x = r.left() + (r.width() - width) / 2;
        if (clip) {
            p_.save();
            p_.setClipRect(r);
        }
        for (const Piece& piece : pieces) {
            const TextCache::Laid& l = *piece.laid;
            if (l.glyphRun) {
                QGlyphRun run;
                run.setRawFont(piece.cache->Raw());
                run.setGlyphIndexes(l.glyphs);
                run.setPositions(l.positions);
                // The glyph positions are relative, so the run is placed at the line's start with
                // its baseline ascent_ below the top.
                p_.drawGlyphRun(QPointF(x, y + ascent_), run);
            } else {
                p_.setFont(piece.cache->Font());
                p_.drawText(QPointF(x, y + ascent_), piece.text);
            }
            x += l.width;
        }
        if (clip) p_.restore();
    }

    const StringGrid& g_;
    const GridPdfOptions& o_;
    QPdfWriter& w_;
    QPainter& p_;
    std::vector<int> visible_;
    std::map<int, double> fitted_;
    // Defaults until the constructor and Run overwrite them; pageW_ and pageH_ are replaced from
    // the writer's layout.
    double pageW_ = 595, pageH_ = 842, scale_ = 1, lineH_ = 10, ascent_ = 8;
    QFont regular_, bold_;
    TextCache regularText_, boldText_;
    int page_ = 0;
};

}  // namespace

// Builds a hidden name next to the target that holds the process id: /data/report.pdf gives
// /data/.report.pdf.tmp-1234 for process 1234, so the final rename stays in one directory.
QString TemporaryPathFor(const QString& target) {
    const QFileInfo fi(target);
    return fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QStringLiteral(".tmp-") +
           QString::number(QCoreApplication::applicationPid());
}

bool ReplaceWithTemporary(const QString& temporary, const QString& target, QString* error) {
    // errno is copied at once, before the remove below can change it.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
        const int err = errno;
        if (error) *error = FileFailureText(target, QString::fromLocal8Bit(std::strerror(err)), err);
        QFile::remove(temporary);
        return false;
    }
    return true;
}

// Writes to the temporary path and renames it onto path only once the document is complete and
// non-empty; on every failure it removes the temporary and leaves path as it was.
bool WriteGridPdf(const StringGrid& grid, const QString& path, const GridPdfOptions& options, QString* error) {
    const QString tmp = TemporaryPathFor(path);
    {
        // Opening the temporary once up front turns a location that cannot be written into an
        // error text from QFile before any PDF work starts.
        QFile probe(tmp);
        if (!probe.open(QIODevice::WriteOnly)) {
            if (error) *error = FileFailureText(tmp, probe.errorString());
            return false;
        }
    }
    {
        // The writer lives in this block, so it is destroyed and its file closed before the size
        // check and the rename.
        QPdfWriter writer(tmp);
        // At 72 dots per inch one device unit is one point, matching the constants and the fonts'
        // pixel sizes.
        writer.setResolution(72);
        // Zero margins leave all the margins to the paginator.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), options.orientation, QMarginsF(0, 0, 0, 0),
                                         QPageLayout::Point));
        writer.setTitle(options.header);
        writer.setCreator(QStringLiteral("Orbelun"));
        QPainter painter;
        if (!painter.begin(&writer)) {
            if (error) *error = FileFailureText(tmp, QStringLiteral("the PDF document could not be started"));
            QFile::remove(tmp);
            return false;
        }
        const bool complete = Paginator(grid, options, writer, painter).Run();
        painter.end();
        if (!complete) {
            // A cancelled export leaves an empty error text, which tells the caller it was not a
            // failure.
            if (error) error->clear();
            QFile::remove(tmp);
            return false;
        }
    }
    // An empty file counts as a failure and is not moved onto the target.
    if (QFileInfo(tmp).size() == 0) {
        if (error) *error = FileFailureText(tmp, QStringLiteral("nothing could be written"));
        QFile::remove(tmp);
        return false;
    }
    return ReplaceWithTemporary(tmp, path, error);
}

}  // namespace ui
