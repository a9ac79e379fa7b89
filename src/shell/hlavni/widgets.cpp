// Small widgets of the main window.
#include "shell/hlavni/widgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QHelpEvent>
#include <QStackedLayout>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTextLayout>
#include <QToolTip>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVBoxLayout>

#include "ui/Animation.h"
#include "ui/Handler.h"

// ---- TSection -----------------------------------------------------------------------

TSection::TSection(const char* name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    // The section starts at the title height, so only its title row shows until it is animated
    // open.
    setFixedHeight(height_);
    Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    TitleRow = new QWidget(this);
    TitleRow->setFixedHeight(kTitleHeight);
    Layout->addWidget(TitleRow);
    // The animation drives the sectionHeight property, so every frame passes through
    // setSectionHeight and its clamp.
    Animation = new QPropertyAnimation(this, "sectionHeight", this);
    Animation->setDuration(400);
}

void TSection::setSectionHeight(int h) {
    // The height never drops below the title row: AnimateTo(0) ends at 40 px, with the title still
    // visible.
    height_ = std::max(kTitleHeight, h);
    setFixedHeight(height_);
}

void TSection::AnimateTo(int target) {
    // target_ is stored first, so target() reports the requested end while the animation is still
    // running.
    target_ = target;
    // A running animation is stopped so that a new one starts from wherever the height is now;
    // reversing halfway through a fold continues from that point without a jump.
    Animation->stop();
    // A hidden section, or immediate animation mode, takes the target height at once, with no
    // frames.
    if (AnimationsImmediate || !isVisible()) {
        setSectionHeight(target);
        return;
    }
    Animation->setStartValue(height_);
    Animation->setEndValue(target);
    Animation->start();
}

// ---- titles, icons, discs -----------------------------------------------------------

TTitleLabel::TTitleLabel(const char* name, QWidget* parent) : QLabel(parent) {
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    f.setBold(true);
    setFont(f);
}

void TTitleLabel::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    // The click is reported only for a left-button release inside the label, so pressing and then
    // dragging off the label cancels it.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
}

TTitleIcon::TTitleIcon(const QString& symbol, QWidget* parent) : QLabel(symbol, parent) {
    setFixedWidth(24);
    setAlignment(Qt::AlignCenter);
}

// Accepting both press and release keeps them from propagating to the parent, so a click on the
// icon does not reach the title.
void TTitleIcon::mousePressEvent(QMouseEvent* e) { e->accept(); }
void TTitleIcon::mouseReleaseEvent(QMouseEvent* e) { e->accept(); }

TDisc::TDisc(const char* name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    setFixedSize(14, 14);
}

void TDisc::setFillColor(QRgb argb) {
    argb_ = argb;
    // update() only schedules a repaint with the new colour.
    update();
}

void TDisc::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x50, 0x50, 0x50), 1));
    p.setBrush(QColor::fromRgba(argb_));
    // The ellipse is inset by 1 px so the 1-px outline stays inside the 14 by 14 widget.
    p.drawEllipse(QRectF(1, 1, width() - 2, height() - 2));
}

// ---- TSideSplitter ------------------------------------------------------------------

TSideSplitter::TSideSplitter(const char* name, QWidget* panel, int sign, QWidget* parent)
    : QWidget(parent), panel_(panel), sign_(sign) {
    setObjectName(name);
    setFixedWidth(5);
    setCursor(Qt::SplitHCursor);
}

void TSideSplitter::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    dragging_ = true;
    // The global position is used because the splitter moves with the panel as it resizes, so its
    // own local coordinates would shift during the drag.
    startX_ = e->globalPosition().x();
    startWidth_ = panel_->width();
}

void TSideSplitter::mouseMoveEvent(QMouseEvent* e) {
    // A move with no drag in progress, or with no WidthRequested receiver, does nothing.
    if (!dragging_ || !WidthRequested) return;
    // Example: a start width of 200 with sign -1, dragged 30 px to the right, asks for 200 - 30 =
    // 170.
    const int w = startWidth_ + sign_ * static_cast<int>(e->globalPosition().x() - startX_);
    // The request is clamped at 0; no upper bound is applied here.
    RunHandler([&] { WidthRequested(std::max(0, w)); }, this);
}

// Any button release ends the drag.
void TSideSplitter::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

// ---- TLabelEdit ---------------------------------------------------------------------

TLabelEdit::TLabelEdit(const char* name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    // The stack holds the label and the edit, and isEditing tells the two modes apart by which of
    // them is current.
    auto* stack = new QStackedLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    label_ = new QLabel(this);
    // The lines are broken here, to the width the panel gives.
    label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label_->setCursor(Qt::IBeamCursor);
    // Plain text keeps markup characters in the text from being read as rich text.
    label_->setTextFormat(Qt::PlainText);
    edit_ = new QLineEdit(this);
    // The filter sees the edit's key presses first, so Escape can be caught before the line edit
    // handles it.
    edit_->installEventFilter(this);
    stack->addWidget(label_);
    stack->addWidget(edit_);
    // editingFinished fires on Enter and on loss of focus; the isEditing guard drops it once the
    // label is back, for example after Escape or a second signal after Enter, so editStop is
    // emitted only once per edit.
    connect(edit_, &QLineEdit::editingFinished, this, [this] {
        if (isEditing()) FinishEditing();
    });
    // The widget starts in label mode.
    ShowLabel();
}

void TLabelEdit::setText(const QString& text) {
    text_ = text;
    edit_->setText(text);
    // During an edit the label is left alone, so setting the text does not interrupt the edit;
    // StartEditing reloads the edit from text_ anyway.
    if (!isEditing()) ShowLabel();
}

void TLabelEdit::setPlaceholderText(const QString& prompt) {
    prompt_ = prompt;
    edit_->setPlaceholderText(prompt);
    if (!isEditing()) ShowLabel();
}

bool TLabelEdit::isEditing() const {
    return static_cast<QStackedLayout*>(layout())->currentWidget() == edit_;
}

void TLabelEdit::StartEditing() {
    // The edit is refilled from text_ so it starts from the saved text rather than from whatever
    // an earlier edit left.
    edit_->setText(text_);
    static_cast<QStackedLayout*>(layout())->setCurrentWidget(edit_);
    edit_->setFocus();
    edit_->selectAll();
}

namespace {

// The text broken into lines of the width (within a word where one is longer),
// at most `lines` of them, the last one elided when text is left over.
QString BrokenLines(const QString& text, const QFont& font, int width, int lines, bool& elided) {
    elided = false;
    // With no width yet, for example before the first layout, the text is returned unbroken.
    if (width <= 0) return text;
    const QFontMetrics fm(font);
    QTextLayout layout(text, font);
    QTextOption option;
    // WrapAtWordBoundaryOrAnywhere breaks at spaces where it can and inside a word only when the
    // word alone is wider than the line.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList out;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // With lines = 2, the first line is appended and the second pass takes the rest of the
        // text from that line's start, elided to the width, however many lines it would need.
        if (out.size() == lines - 1) {
            // The last line shown takes the rest of the text, elided.
            const QString rest = text.mid(line.textStart());
            const QString shown = fm.elidedText(rest, Qt::ElideRight, width);
            elided = shown != rest;
            out << shown;
            break;
        }
        // Trimming drops the blank where the line was broken.
        out << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return out.join(u'\n');
}

}  // namespace

QString TLabelEdit::shownText() const { return label_->text(); }

void TLabelEdit::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The line breaks depend on the width, so a resize rebuilds them, but only while the label is
    // shown.
    if (!isEditing()) ShowLabel();
}

void TLabelEdit::ShowLabel() {
    static_cast<QStackedLayout*>(layout())->setCurrentWidget(label_);
    // An empty text shows the prompt instead, coloured with the palette's placeholder colour.
    const bool empty = text_.isEmpty();
    bool elided = false;
    label_->setText(BrokenLines(empty ? prompt_ : text_, label_->font(), width(), kShownLines, elided));
    // The full text becomes the tool tip only when something was cut off; otherwise the tool tip
    // is cleared.
    label_->setToolTip(elided ? text_ : QString());
    QPalette pal = label_->palette();
    pal.setColor(QPalette::WindowText, empty ? palette().color(QPalette::PlaceholderText) : palette().color(QPalette::WindowText));
    label_->setPalette(pal);
}

void TLabelEdit::FinishEditing() {
    // The edit's text is saved and reported even when it is unchanged.
    text_ = edit_->text();
    ShowLabel();
    emit editStop(text_);
}

void TLabelEdit::mouseReleaseEvent(QMouseEvent* e) {
    QWidget::mouseReleaseEvent(e);
    // A left click on the label starts editing; clicks during an edit go to the line edit.
    if (e->button() == Qt::LeftButton && !isEditing()) StartEditing();
}

bool TLabelEdit::eventFilter(QObject* watched, QEvent* e) {
    // Escape leaves the edit without a change.
    if (watched == edit_ && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        // The edit is reset to the saved text and the label shown; returning true keeps Escape
        // from the line edit.
        edit_->setText(text_);
        ShowLabel();
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

// ---- TElidingCombo -------------------------------------------------------------------

TElidingCombo::TElidingCombo(QWidget* parent) : QComboBox(parent) {
    // The row decides the width, never the longest item.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // With the Ignored horizontal policy the layout may shrink the selector below its items'
    // width; the minimum contents length is 6 characters.
    setMinimumContentsLength(6);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

namespace {

QRect LabelRect(const QComboBox* c, const QStyleOptionComboBox& opt) {
    // The rect of the edit field, where the style draws the chosen item's label.
    return c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
}

}  // namespace

QString TElidingCombo::shownText() const {
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    // The chosen text is elided to that field's width, less 2 px.
    return fontMetrics().elidedText(currentText(), Qt::ElideRight, LabelRect(this, opt).width() - 2);
}

void TElidingCombo::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    p.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    // The frame and arrow are drawn from the unchanged option; only the label is then drawn with
    // the elided text put in place of currentText.
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    opt.currentText = shownText();
    p.drawControl(QStyle::CE_ComboBoxLabel, opt);
}

bool TElidingCombo::event(QEvent* e) {
    // The event is always consumed here: the tool tip holds the full text only when it is elided,
    // and any tool tip still showing is hidden otherwise.
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        if (shownText() != currentText())
            QToolTip::showText(help->globalPos(), currentText(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QComboBox::event(e);
}

void FitListToItems(QComboBox* combo) { FitListsToItems({combo}); }

void FitListsToItems(std::initializer_list<QComboBox*> combos) {
    // Lists of the same items in the same font are measured once: text widths cost a layout each.
    const QComboBox* measured = nullptr;
    int widest = 0;
    // Two lists count as the same when they have the same font and the same item texts in the same
    // order.
    auto sameItems = [](const QComboBox* a, const QComboBox* b) {
        if (a->count() != b->count() || a->view()->font() != b->view()->font()) return false;
        for (int i = 0; i < a->count(); ++i)
            if (a->itemText(i) != b->itemText(i)) return false;
        return true;
    };
    for (QComboBox* combo : combos) {
        // Only the last list measured is compared, so lists A, A, B, A are measured three times.
        if (!measured || !sameItems(measured, combo)) {
            const QFontMetrics fm(combo->view()->font());
            widest = 0;
            for (int i = 0; i < combo->count(); ++i) widest = std::max(widest, fm.horizontalAdvance(combo->itemText(i)));
            measured = combo;
        }
        // The item's own margins and a scroll bar beside the items.
        const int extra = 24 + combo->view()->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        // Example: a widest item of 120 px with a 16-px scroll bar gives the list a minimum width
        // of 120 + 24 + 16 = 160.
        combo->view()->setMinimumWidth(widest + extra);
    }
}

// ---- TCheckGroup --------------------------------------------------------------------

TCheckGroup::TCheckGroup(const char* name, QWidget* parent) : QGroupBox(parent) {
    setObjectName(name);
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(6, 4, 6, 4);
    grid_->setHorizontalSpacing(8);
    grid_->setVerticalSpacing(2);
}

void TCheckGroup::Clear() {
    // Deleting each box also takes it out of the grid.
    for (QCheckBox* c : items_) delete c;
    items_.clear();
}

void TCheckGroup::AddItem(const QString& text) {
    auto* c = new QCheckBox(text, this);
    // The index is the box's position when it was added, and it stays fixed in the lambda; after
    // Clear, numbering starts again at 0.
    const int index = Count();
    // clicked fires only on user action, never on setChecked, so itemChanged reports the user's
    // changes alone.
    connect(c, &QCheckBox::clicked, this, [this, index](bool on) { emit itemChanged(index, on); });
    items_.push_back(c);
    Relayout();
}

QCheckBox* TCheckGroup::Item(int index) const {
    // An index out of range gives nullptr.
    return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)] : nullptr;
}

void TCheckGroup::SetColumns(int columns) {
    // At least one column is used.
    columns_ = std::max(1, columns);
    Relayout();
}

void TCheckGroup::SetChecked(int index, bool checked) {
    if (QCheckBox* c = Item(index)) {
        // The blocker also silences the box's other signals, such as toggled, while it is set.
        QSignalBlocker block(c);
        c->setChecked(checked);
    }
}

void TCheckGroup::Relayout() {
    // Every box is taken out first so that each one can be placed again in its new cell.
    for (QCheckBox* c : items_) grid_->removeWidget(c);
    // Rows are the count divided by the columns, rounded up, and at least 1: with 25 items in 3
    // columns there are 9 rows, items 0 to 8 fill column 0, 9 to 17 column 1 and 18 to 24 column
    // 2.
    const int rows = std::max(1, (Count() + columns_ - 1) / columns_);
    for (int i = 0; i < Count(); ++i) grid_->addWidget(items_[static_cast<size_t>(i)], i % rows, i / rows);
}
