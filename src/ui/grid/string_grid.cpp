// The string grid model, its cell marks and its view with a frozen first column.
#include "ui/grid/StringGrid.h"

#include <QFont>
#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

namespace ui {

// ---- the model -----------------------------------------------------------------

StringGrid::StringGrid(QObject* parent) : QAbstractTableModel(parent) {}

// Cells are kept row-major, with cell (c, r) at r * cols + c; when only the row count changes, the
// flat vector is resized in place and every remaining cell keeps its index.
void StringGrid::Resize(int rows, int cols) {
    rows = std::max(rows, 0);
    cols = std::max(cols, 0);
    if (rows == rows_ && cols == cols_) return;
    if (cols == cols_) {
        cells_.resize(static_cast<size_t>(rows) * cols);
        if (!comments_.empty()) comments_.resize(cells_.size());
    } else {
        // A new column count changes every index, so the overlap moves into fresh vectors: going
        // from 3 rows by 4 columns to 2 by 5 moves rows 0 and 1, columns 0 to 3.
        std::vector<QString> cells(static_cast<size_t>(rows) * cols);
        // comments_ stays empty until a comment is set, and a resize keeps it empty.
        std::vector<QString> comments(comments_.empty() ? 0 : cells.size());
        for (int r = 0; r < std::min(rows, rows_); ++r)
            for (int c = 0; c < std::min(cols, cols_); ++c) {
                cells[static_cast<size_t>(r) * cols + c] = std::move(cells_[At(c, r)]);
                if (!comments.empty()) comments[static_cast<size_t>(r) * cols + c] = std::move(comments_[At(c, r)]);
            }
        cells_ = std::move(cells);
        comments_ = std::move(comments);
        // New columns get width -1, which ColumnWidth reads as the default width.
        widths_.resize(static_cast<size_t>(cols), -1);
    }
    rows_ = rows;
    cols_ = cols;
    // A resize resets the model, or only marks it dirty inside BeginUpdate.
    Reset();
}

void StringGrid::SetRowCount(int rows) { Resize(rows, cols_); }
void StringGrid::SetColCount(int cols) { Resize(rows_, cols); }

// Cells out of range read as empty, and SetCell ignores them.
QString StringGrid::Cell(int col, int row) const { return Inside(col, row) ? cells_[At(col, row)] : QString(); }

void StringGrid::SetCell(int col, int row, const QString& text) {
    if (!Inside(col, row)) return;
    cells_[At(col, row)] = text;
    Changed(col, row);
}

QString StringGrid::Comment(int col, int row) const {
    return Inside(col, row) && !comments_.empty() ? comments_[At(col, row)] : QString();
}

void StringGrid::SetComment(int col, int row, const QString& text) {
    if (!Inside(col, row)) return;
    // The comment store is allocated on the first non-empty comment, so clearing comments on a
    // grid without any allocates nothing.
    if (comments_.empty()) {
        if (text.isEmpty()) return;
        comments_.resize(cells_.size());
    }
    comments_[At(col, row)] = text;
    Changed(col, row);
}

bool StringGrid::HasComment(int col, int row) const { return !Comment(col, row).isEmpty(); }

// Returns 0 for columns out of range; -1 in widths_ means the default width, and 0 means a column
// the views and exporters hide.
int StringGrid::ColumnWidth(int col) const {
    if (col < 0 || col >= cols_) return 0;
    const int w = widths_[static_cast<size_t>(col)];
    return w < 0 ? defaultWidth_ : w;
}

void StringGrid::SetColumnWidth(int col, int width) {
    if (col < 0 || col >= cols_) return;
    // Negative widths clamp to 0 and so hide the column rather than restore the default.
    widths_[static_cast<size_t>(col)] = std::max(width, 0);
    Reset();
}

void StringGrid::SetDefaultColumnWidth(int width) {
    defaultWidth_ = std::max(width, 0);
    Reset();
}

void StringGrid::SetFixedFirstColumn(bool on) {
    fixedFirst_ = on;
    Reset();
}

void StringGrid::SetLayoutCallback(LayoutCallback cb) {
    layout_ = std::move(cb);
    Reset();
}

// The layout starts from CellLayout's defaults and the callback, if set, edits it; cells out of
// range keep the defaults.
CellLayout StringGrid::LayoutOf(int col, int row) const {
    CellLayout l;
    if (layout_ && Inside(col, row)) layout_(col, row, l);
    return l;
}

// Calls nest; changes made in between only set dirty_ and are announced by one model reset at the
// outermost EndUpdate.
void StringGrid::BeginUpdate() { ++updating_; }

void StringGrid::EndUpdate() {
    // An EndUpdate without a matching BeginUpdate is ignored.
    if (updating_ == 0) return;
    if (--updating_ == 0 && dirty_) {
        dirty_ = false;
        beginResetModel();
        endResetModel();
    }
}

void StringGrid::Clear() {
    // Wrapping the clear in an update makes it end in exactly one reset.
    BeginUpdate();
    cells_.clear();
    comments_.clear();
    widths_.clear();
    rows_ = cols_ = 0;
    dirty_ = true;
    EndUpdate();
}

void StringGrid::Changed(int col, int row) {
    // Inside an update a cell change is folded into the later full reset instead of sending
    // dataChanged.
    if (updating_ > 0) {
        dirty_ = true;
        return;
    }
    const QModelIndex i = index(row, col);
    emit dataChanged(i, i);
    // Row 0 holds the column captions, so a change there also refreshes the header.
    if (row == 0) emit headerDataChanged(Qt::Horizontal, col, col);
}

void StringGrid::Reset() {
    if (updating_ > 0) {
        dirty_ = true;
        return;
    }
    beginResetModel();
    endResetModel();
}

int StringGrid::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }
int StringGrid::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_; }

QVariant StringGrid::data(const QModelIndex& index, int role) const {
    const int c = index.column(), r = index.row();
    if (!index.isValid() || !Inside(c, r)) return {};
    switch (role) {
    case Qt::DisplayRole: return cells_[At(c, r)];
    // The tooltip and kCommentRole both give the cell's comment, or no value when it has none.
    case Qt::ToolTipRole:
    case kCommentRole: {
        const QString s = Comment(c, r);
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    case Qt::BackgroundRole: {
        const CellLayout l = LayoutOf(c, r);
        return l.background.isValid() ? QVariant(l.background) : QVariant();
    }
    case Qt::TextAlignmentRole: return QVariant(static_cast<int>(LayoutOf(c, r).alignment));
    case Qt::FontRole: {
        const CellLayout l = LayoutOf(c, r);
        // A font is returned only when the layout sets a size or a family, so other cells keep the
        // view's font.
        if (l.fontSize <= 0 && l.fontFamily.isEmpty()) return {};
        QFont f;
        if (!l.fontFamily.isEmpty()) f.setFamily(l.fontFamily);
        if (l.fontSize > 0) f.setPointSize(l.fontSize);
        return f;
    }
    default: return {};
    }
}

QVariant StringGrid::headerData(int section, Qt::Orientation o, int role) const {
    // Only horizontal headers exist; their captions come from row 0 with marks stripped, and a
    // grid without rows has none.
    if (o != Qt::Horizontal || section < 0 || section >= cols_ || rows_ == 0) return {};
    if (role == Qt::DisplayRole) return PlainCellText(cells_[At(section, 0)]);
    if (role == Qt::TextAlignmentRole) return QVariant(static_cast<int>(LayoutOf(section, 0).alignment));
    if (role == Qt::ToolTipRole) return data(index(0, section), Qt::ToolTipRole);
    return {};
}

Qt::ItemFlags StringGrid::flags(const QModelIndex& index) const {
    // Cells can be selected but never edited.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// ---- marks -----------------------------------------------------------------------

std::vector<MarkedLine> ParseCellMarks(const QString& text) {
    std::vector<MarkedLine> lines(1);
    bool bold = false;
    QString piece;
    auto flush = [&] {
        if (!piece.isEmpty()) lines.back().push_back({piece, bold});
        piece.clear();
    };
    for (int i = 0; i < text.size();) {
        if (text[i] == QLatin1Char('<')) {
            auto at = [&](const char* tag) { return text.mid(i, static_cast<int>(qstrlen(tag))).compare(QLatin1String(tag), Qt::CaseInsensitive) == 0; };
            if (at("<br>") || at("<br/>") || at("<br />")) {
                flush();
                lines.emplace_back();
                // The matched tag ends in '>', so this moves just past it.
                i = text.indexOf(QLatin1Char('>'), i) + 1;
                continue;
            }
            if (at("<b>") || at("</b>")) {
                flush();
                // Bold is a switch, not a nesting: a second <b> changes nothing, one </b> ends it,
                // and it carries across line breaks.
                bold = !at("</b>");
                i = text.indexOf(QLatin1Char('>'), i) + 1;
                continue;
            }
        }
        if (text[i] == QLatin1Char('\n')) {
            flush();
            lines.emplace_back();
        } else {
            piece += text[i];
        }
        ++i;
    }
    flush();
    return lines;
}

QString PlainCellText(const QString& text) {
    // Text without '<' is returned as it is, newlines included.
    if (!text.contains(QLatin1Char('<'))) return text;
    QString out;
    const auto lines = ParseCellMarks(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) out += QLatin1Char('\n');
        for (const auto& r : lines[i]) out += r.text;
    }
    return out;
}

// Only an opening <b> counts, in any case.
bool HasBoldMark(const QString& text) { return text.contains(QLatin1String("<b>"), Qt::CaseInsensitive); }

// ---- the view ----------------------------------------------------------------------

namespace {

// Draws the marks of a cell and the corner mark of a comment.
class GridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The style draws background, selection and focus with the text removed from marked cells,
    // then DrawMarked writes their runs on top; a commented cell also gets a filled triangle in
    // its top-right corner.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QString text = index.data(Qt::DisplayRole).toString();
        const bool marked = text.contains(QLatin1Char('<')) || text.contains(QLatin1Char('\n'));
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        if (marked) o.text.clear();
        const QWidget* w = option.widget;
        QStyle* style = w ? w->style() : nullptr;
        if (style) style->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
        if (marked) DrawMarked(p, o, text);
        if (!index.data(kCommentRole).toString().isEmpty()) {
            const auto* grid = dynamic_cast<const StringGrid*>(index.model());
            const QColor c = grid ? grid->CommentColor() : QColor(0x87, 0xCE, 0xEB);
            const QRect r = option.rect;
            // The triangle's side is 7 pixels, or half the smaller side of a small cell: a 20 by
            // 10 cell gets 5.
            const int s = std::min(7, std::min(r.width(), r.height()) / 2);
            QPainterPath tri;
            tri.moveTo(r.right() - s, r.top());
            tri.lineTo(r.right(), r.top());
            tri.lineTo(r.right(), r.top() + s);
            tri.closeSubpath();
            p->save();
            p->setRenderHint(QPainter::Antialiasing);
            p->fillPath(tri, c);
            p->restore();
        }
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        const QString text = index.data(Qt::DisplayRole).toString();
        // Only tag-marked text enlarges the hint, to its line count times the font height plus 4;
        // a plain newline does not.
        if (text.contains(QLatin1Char('<'))) {
            const int lines = static_cast<int>(ParseCellMarks(text).size());
            s.setHeight(std::max(s.height(), lines * option.fontMetrics.height() + 4));
        }
        return s;
    }

private:
    static void DrawMarked(QPainter* p, const QStyleOptionViewItem& o, const QString& text) {
        const auto lines = ParseCellMarks(text);
        QFont regular = o.font, bold = o.font;
        bold.setBold(true);
        const QFontMetrics fm(regular);
        const int lh = fm.height();
        // Text is inset 3 pixels left and right and 1 pixel top and bottom, while drawing is
        // clipped to the full cell.
        const QRect r = o.rect.adjusted(3, 1, -3, -1);
        int y = r.top() + (r.height() - lh * static_cast<int>(lines.size())) / 2;
        // Vertical centring is the default; without AlignVCenter the lines start at the top.
        if (!(o.displayAlignment & Qt::AlignVCenter)) y = r.top();
        p->save();
        p->setClipRect(o.rect);
        p->setPen(o.palette.color(QPalette::Text));
        for (const auto& line : lines) {
            int width = 0;
            for (const auto& run : line) width += QFontMetrics(run.bold ? bold : regular).horizontalAdvance(run.text);
            int x = r.left();
            if (o.displayAlignment & Qt::AlignRight) x = r.right() - width;
            else if (o.displayAlignment & Qt::AlignHCenter) x = r.left() + (r.width() - width) / 2;
            for (const auto& run : line) {
                p->setFont(run.bold ? bold : regular);
                p->drawText(x, y + fm.ascent(), run.text);
                x += QFontMetrics(run.bold ? bold : regular).horizontalAdvance(run.text);
            }
            y += lh;
        }
        p->restore();
    }
};

// Set-up shared by the main view and its frozen overlay: read-only, single-cell selection, no row
// header, no word wrap, and fixed rows of the font height plus 6.
void SetUpTable(QTableView* v) {
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setSelectionBehavior(QAbstractItemView::SelectItems);
    v->verticalHeader()->hide();
    v->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    v->horizontalHeader()->setHighlightSections(false);
    v->setWordWrap(false);
    v->verticalHeader()->setDefaultSectionSize(v->fontMetrics().height() + 6);
    v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

}  // namespace

StringGridView::StringGridView(QWidget* parent) : QTableView(parent) {
    SetUpTable(this);
    delegate_ = new GridDelegate(this);
    setItemDelegate(delegate_);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Clicks are reported as (column, row), the grid's own argument order.
    connect(this, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (OnCellClick && i.isValid()) OnCellClick(i.column(), i.row());
    });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        // Widths set by ApplyColumns and Stretch raise no reaction here; a user resize of column 0
        // is mirrored into the overlay.
        if (applying_) return;
        if (frozen_ && section == 0) frozen_->setColumnWidth(0, size);
        PlaceFrozen();
    });
}

StringGridView::~StringGridView() = default;

void StringGridView::SetGrid(StringGrid* grid) {
    grid_ = grid;
    setModel(grid);
    // Every model reset reapplies the widths, hiding, stretching and overlay.
    if (grid) connect(grid, &QAbstractItemModel::modelReset, this, [this] { ApplyColumns(); });
    ApplyColumns();
}

void StringGridView::ApplyColumns() {
    if (!grid_) return;
    applying_ = true;
    for (int c = 0; c < grid_->ColCount(); ++c) {
        const int w = grid_->ColumnWidth(c);
        setColumnHidden(c, w == 0);
        if (w == 0) continue;
        int fit = w;
        if (grid_->FitColumnsToText()) {
            // The rows a view measures (up to its precision) and the caption.
            const int caption = horizontalHeader()->sectionSizeHint(c);
            // Commented cells leave room for their corner mark.
            const int mark = grid_->MayHaveComments() ? 8 : 0;
            // The column becomes the widest of its set width, its measured content plus room for
            // the comment mark, and its caption.
            fit = std::max({w, sizeHintForColumn(c) + mark, caption});
        }
        setColumnWidth(c, fit);
    }
    // natural_ keeps the widths before stretching, so Stretch always shares spare space from them
    // and repeated resizes do not keep widening columns.
    natural_.assign(static_cast<size_t>(grid_->ColCount()), 0);
    for (int c = 0; c < grid_->ColCount(); ++c) natural_[static_cast<size_t>(c)] = isColumnHidden(c) ? 0 : columnWidth(c);
    // Row 0 holds the captions, shown in the column headers.
    if (grid_->RowCount() > 0) setRowHidden(0, true);
    applying_ = false;
    Stretch();
    UpdateFrozen();
}

void StringGridView::SetStretchColumns(bool on) {
    stretch_ = on;
    ApplyColumns();
}

// Gives each shown column an equal share of the viewport width beyond the natural total; a
// narrower viewport gets the natural widths.
void StringGridView::Stretch() {
    if (!stretch_ || !grid_) return;
    int total = 0, shown = 0;
    const int n = std::min(grid_->ColCount(), static_cast<int>(natural_.size()));
    for (int c = 0; c < n; ++c)
        if (natural_[static_cast<size_t>(c)] > 0) {
            total += natural_[static_cast<size_t>(c)];
            ++shown;
        }
    if (shown == 0) return;
    // With 100 spare pixels and 3 shown columns the shares are 33, 33 and 34.
    const int extra = std::max(0, viewport()->width() - total);
    applying_ = true;
    int given = 0, k = 0;
    for (int c = 0; c < n; ++c) {
        const int w = natural_[static_cast<size_t>(c)];
        if (w <= 0) continue;
        ++k;
        // The last shown column takes what the division leaves.
        const int share = k == shown ? extra - given : extra / shown;
        given += share;
        setColumnWidth(c, w + share);
    }
    if (frozen_) frozen_->setColumnWidth(0, columnWidth(0));
    applying_ = false;
}

// Keeps a second table view over the left edge that shows only column 0, so that column stays in
// place while the main view scrolls sideways; it exists only when the grid asks for it and has
// more than one column.
void StringGridView::UpdateFrozen() {
    const bool want = grid_ && grid_->FixedFirstColumn() && grid_->ColCount() > 1;
    if (!want) {
        delete frozen_;
        frozen_ = nullptr;
        return;
    }
    if (!frozen_) {
        frozen_ = new QTableView(this);
        frozen_->setObjectName(QStringLiteral("FrozenColumn"));
        SetUpTable(frozen_);
        frozen_->setItemDelegate(new GridDelegate(frozen_));
        frozen_->setFocusPolicy(Qt::NoFocus);
        frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        frozen_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        frozen_->setStyleSheet(QStringLiteral("QTableView { border: none; }"));
        // The two vertical scroll bars drive each other to keep the rows aligned; setValue with an
        // unchanged value emits nothing, so the exchange stops.
        connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
                &QAbstractSlider::setValue);
        connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(),
                &QAbstractSlider::setValue);
        connect(frozen_, &QTableView::clicked, this, [this](const QModelIndex& i) {
            if (OnCellClick && i.isValid()) OnCellClick(i.column(), i.row());
        });
    }
    if (frozen_->model() != grid_) {
        frozen_->setModel(grid_);
        // Sharing the selection model shows a selection made in either view in both.
        frozen_->setSelectionModel(selectionModel());
    }
    for (int c = 1; c < grid_->ColCount(); ++c) frozen_->setColumnHidden(c, true);
    frozen_->setColumnWidth(0, columnWidth(0));
    if (grid_->RowCount() > 0) frozen_->setRowHidden(0, true);
    for (int r = 1; r < grid_->RowCount() && r < 2; ++r) frozen_->setRowHeight(r, rowHeight(r));
    frozen_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    frozen_->show();
    PlaceFrozen();
}

void StringGridView::PlaceFrozen() {
    if (!frozen_) return;
    // The overlay sits inside the frame over column 0 and the header, with its own header matched
    // to the same height.
    frozen_->setGeometry(frameWidth(), frameWidth(), columnWidth(0),
                         viewport()->height() + horizontalHeader()->height());
    frozen_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    frozen_->raise();
}

void StringGridView::resizeEvent(QResizeEvent* e) {
    QTableView::resizeEvent(e);
    Stretch();
    PlaceFrozen();
}

QModelIndex StringGridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    QModelIndex current = QTableView::moveCursor(action, modifiers);
    // Moving left onto a cell the overlay covers scrolls left by the overlap: a cell at x 30 under
    // an 80-pixel overlay scrolls by -50.
    if (frozen_ && action == MoveLeft && current.column() > 0 &&
        visualRect(current).topLeft().x() < frozen_->columnWidth(0)) {
        const int x = visualRect(current).topLeft().x() - frozen_->columnWidth(0);
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + x);
    }
    return current;
}

void StringGridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // With the overlay shown, requests for column 0 do nothing, since the overlay always shows
    // that column.
    if (!frozen_ || index.column() > 0) QTableView::scrollTo(index, hint);
}

}  // namespace ui
