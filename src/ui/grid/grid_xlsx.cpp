// A string grid as an .xlsx workbook through libxlsxwriter.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

#include "ui/FileFailureText.h"
#include "ui/grid/GridExport.h"
#include "ui/grid/StringGrid.h"

namespace ui {

// Writes the grid into one worksheet of a temporary workbook, with row 0 as an ordinary row, and
// renames it onto path; on any failure it returns false with an error text and path is left as it
// was.
bool WriteGridXlsx(const StringGrid& grid, const QString& path, QString* error) {
    // The limit is checked first, so an oversized grid creates no file.
    if (grid.RowCount() > kSheetRowLimit) {
        if (error)
            *error = QStringLiteral("the table has %1 rows; a sheet holds at most %2")
                         .arg(grid.RowCount())
                         .arg(kSheetRowLimit);
        return false;
    }
    const QString tmp = TemporaryPathFor(path);
    const QByteArray tmpName = QFile::encodeName(tmp);
    const QByteArray tmpDir = QFile::encodeName(QFileInfo(tmp).absolutePath());
    lxw_workbook_options opts{};
    // Constant-memory mode streams rows through temporary files in tmpdir, here the target's
    // directory, and needs rows written in ascending order, as the loop below writes them.
    opts.constant_memory = LXW_TRUE;
    opts.tmpdir = const_cast<char*>(tmpDir.constData());
    lxw_workbook* wb = workbook_new_opt(tmpName.constData(), &opts);
    if (!wb) {
        if (error) *error = FileFailureText(tmp, QStringLiteral("the workbook could not be created"));
        return false;
    }
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    lxw_format* wrap = workbook_add_format(wb);
    format_set_text_wrap(wrap);
    lxw_format* bold = workbook_add_format(wb);
    format_set_bold(bold);
    lxw_format* boldWrap = workbook_add_format(wb);
    format_set_bold(boldWrap);
    format_set_text_wrap(boldWrap);
    lxw_row_col_options hidden{};
    hidden.hidden = LXW_TRUE;

    // Without a worksheet ok is false from the start, so both loops are skipped and the workbook
    // is only closed.
    bool ok = ws != nullptr;
    for (int c = 0; ok && c < grid.ColCount(); ++c) {
        // Pixel widths become character units at 7 pixels each, so 84 pixels give 12; hidden grid
        // columns become hidden sheet columns, where the 12 is only their width.
        const int w = grid.ColumnWidth(c);
        if (w == 0)
            worksheet_set_column_opt(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), 12, nullptr, &hidden);
        else
            worksheet_set_column(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), w / 7.0, nullptr);
    }
    for (int r = 0; ok && r < grid.RowCount(); ++r) {
        for (int c = 0; c < grid.ColCount(); ++c) {
            const QString s = grid.Cell(c, r);
            if (s.isEmpty()) continue;
            lxw_format* f = nullptr;
            QString text = s;
            // Marked or multi-line texts are stored as plain text; line breaks get a wrapping
            // format, and a bold mark anywhere makes the whole cell bold.
            if (s.contains(QLatin1Char('<')) || s.contains(QLatin1Char('\n'))) {
                text = PlainCellText(s);
                const bool multi = text.contains(QLatin1Char('\n'));
                const bool b = HasBoldMark(s);
                f = b ? (multi ? boldWrap : bold) : (multi ? wrap : nullptr);
            }
            const QByteArray u = text.toUtf8();
            if (worksheet_write_string(ws, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), u.constData(), f) !=
                LXW_NO_ERROR) {
                // The break ends this row, and ok then stops the outer loop.
                ok = false;
                break;
            }
        }
    }
    // The workbook is closed on every path, since closing writes the file and frees the workbook.
    const lxw_error closed = workbook_close(wb);
    if (!ok || closed != LXW_NO_ERROR) {
        QFile::remove(tmp);
        // A close failure reports its own text; a failed write followed by a good close reports
        // the text of LXW_ERROR_MEMORY_MALLOC_FAILED.
        if (error)
            *error = FileFailureText(
                tmp, QString::fromUtf8(lxw_strerror(closed != LXW_NO_ERROR ? closed : LXW_ERROR_MEMORY_MALLOC_FAILED)));
        return false;
    }
    return ReplaceWithTemporary(tmp, path, error);
}

}  // namespace ui
