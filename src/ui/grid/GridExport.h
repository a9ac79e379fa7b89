// Writers of a string grid: a PDF document of our own pages and an .xlsx
// workbook. Both read the model (row 0, the captions, included), write to a
// temporary file beside the target and rename it over the target only when the
// file is complete: a failed write leaves an older file of that name as it was.
#pragma once

#include <QPageLayout>
#include <QString>

#include <functional>

namespace ui {

class StringGrid;

struct GridPdfOptions {
    QString header;           // title at the top of every page
    QString footer;           // text at the bottom of every page
    bool colour = true;       // cell backgrounds and a shaded caption row; off: plain cells
    bool fitToPage = true;    // a table wider than the page is scaled to its width
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QString fontFamily = QStringLiteral("Liberation Sans");  // stands for "Arial"
    // Told now and then of the rows written of all rows (bands of columns
    // counted one after the other); false cancels the document.
    std::function<bool(qint64 done, qint64 total)> progress;
};

// A4 pages with margins left 20, top 50, right 20, bottom 50 points: the header
// centred in the top margin, the page number right-aligned above it, the
// footer centred in the bottom margin; the caption row at the top of every
// page; columns of width 0 left out; rows run over as many pages as they need.
// Without fit to page a wide table is printed in bands of columns. False with
// a message when the file cannot be written; false with an empty message when
// the progress cancelled it (nothing is left behind).
bool WriteGridPdf(const StringGrid& grid, const QString& path, const GridPdfOptions& options,
                  QString* error = nullptr);

// Rows a sheet can hold.
constexpr int kSheetRowLimit = 1048576;
// One sheet holding every row and column (hidden columns too, hidden there as
// well), every cell as text, "<br>" as a wrapped line break and a cell with a
// bold mark in bold; constant-memory writing. A grid with more rows than a
// sheet holds is refused and nothing is written.
bool WriteGridXlsx(const StringGrid& grid, const QString& path, QString* error = nullptr);

// The temporary file beside a target, and its rename over the target.
QString TemporaryPathFor(const QString& target);
bool ReplaceWithTemporary(const QString& temporary, const QString& target, QString* error);

}  // namespace ui
