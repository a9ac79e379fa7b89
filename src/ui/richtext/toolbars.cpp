// The format and edit toolbars of the rich-text editor.
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QShowEvent>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>

#include "ui/DeferredIcon.h"
#include "ui/richtext/Document.h"
#include "ui/richtext/Export.h"
#include "ui/richtext/RichEditor.h"

namespace richtext {
namespace {

// Icon of an alignment: five lines set as the alignment sets them.
QIcon AlignmentIcon(Qt::Alignment a) {
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QPen(Qt::black, 1.6));
    const int widths[5] = {16, 10, 14, 8, 16};
    for (int i = 0; i < 5; ++i) {
        // Justify makes every stroke the full 16 pixels, so its icon is five equal lines.
        const int w = a == Qt::AlignJustify ? 16 : widths[i];
        int x = 2;
        // Centred strokes are offset by half the slack: a width of 10 starts at x = 2 + 3 = 5 and
        // ends at 15.
        if (a == Qt::AlignHCenter) x = 2 + (16 - w) / 2;
        // Right-aligned strokes end at x = 18, so a width of 10 runs from 8 to 18.
        if (a == Qt::AlignRight) x = 18 - w;
        // The product is a double truncated to int, so the rows land at y = 3, 6, 10, 13 and 17.
        const int y = 3 + i * 3.5;
        p.drawLine(x, y, x + w, y);
    }
    return QIcon(pm);
}

// Icon of the clipboard (paste).
QIcon ClipboardIcon() {
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.4));
    p.setBrush(QColor(235, 225, 200));
    p.drawRoundedRect(QRectF(3.5, 3.5, 13, 15), 1.5, 1.5);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7, 2, 6, 3.5));
    for (int i = 0; i < 3; ++i) p.drawLine(QPointF(6, 9 + i * 3), QPointF(14, 9 + i * 3));
    return QIcon(pm);
}

// Builds an auto-raised tool button with the given object name and text; checkable ones act as
// toggles whose state Refresh sets from the document.
QToolButton* Button(QWidget* parent, const QString& name, const QString& text, bool checkable = false) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setCheckable(checkable);
    b->setAutoRaise(true);
    // Reached by Tab; a click leaves the focus in the document.
    b->setFocusPolicy(Qt::TabFocus);
    b->setMinimumSize(26, 26);
    return b;
}

}  // namespace

// Builds the family and size boxes and the style, colour and alignment buttons. Each control's
// handler sends a character format to Merge, or an alignment straight to the editor. Refresh, run
// on every editor format or cursor change, sets the controls back from the document.
FormatToolBar::FormatToolBar(QTextEdit* editor, QWidget* parent) : QWidget(parent), editor_(editor) {
    setObjectName(QStringLiteral("FormatToolBar"));
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(2, 2, 2, 2);
    lay->setSpacing(2);
    ComboFamily = new QFontComboBox(this);
    ComboFamily->setObjectName(QStringLiteral("ComboFamily"));
    ComboFamily->setFocusPolicy(Qt::StrongFocus);
    ComboSize = new QComboBox(this);
    ComboSize->setObjectName(QStringLiteral("ComboSize"));
    ComboSize->setEditable(true);
    QStringList sizes;
    for (int s : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 28, 32, 36, 48, 72}) sizes << QString::number(s);
    // The sixteen sizes fill the editable size box, which still takes any typed value.
    ComboSize->addItems(sizes);  // in one insertion, not sixteen
    ComboSize->setFocusPolicy(Qt::StrongFocus);
    ButtBold = Button(this, QStringLiteral("ButtBold"), QStringLiteral("B"), true);
    QFont bf = ButtBold->font();
    bf.setBold(true);
    ButtBold->setFont(bf);
    ButtItalic = Button(this, QStringLiteral("ButtItalic"), QStringLiteral("I"), true);
    QFont itf = ButtItalic->font();
    itf.setItalic(true);
    ButtItalic->setFont(itf);
    ButtUnderline = Button(this, QStringLiteral("ButtUnderline"), QStringLiteral("U"), true);
    QFont uf = ButtUnderline->font();
    uf.setUnderline(true);
    ButtUnderline->setFont(uf);
    ButtColor = Button(this, QStringLiteral("ButtColor"), QStringLiteral("A"));
    ButtLeft = Button(this, QStringLiteral("ButtLeft"), QString(), true);
    ButtCenter = Button(this, QStringLiteral("ButtCenter"), QString(), true);
    ButtRight = Button(this, QStringLiteral("ButtRight"), QString(), true);
    ButtJustify = Button(this, QStringLiteral("ButtJustify"), QString(), true);
    ButtLeft->setIcon(AlignmentIcon(Qt::AlignLeft));
    ButtCenter->setIcon(AlignmentIcon(Qt::AlignHCenter));
    ButtRight->setIcon(AlignmentIcon(Qt::AlignRight));
    ButtJustify->setIcon(AlignmentIcon(Qt::AlignJustify));
    // Being exclusive, checking one alignment button unchecks the rest, so Refresh needs only to
    // check one.
    align_ = new QButtonGroup(this);
    align_->setExclusive(true);
    align_->addButton(ButtLeft);
    align_->addButton(ButtCenter);
    align_->addButton(ButtRight);
    align_->addButton(ButtJustify);
    lay->addWidget(ComboFamily);
    lay->addWidget(ComboSize);
    for (QToolButton* b : {ButtBold, ButtItalic, ButtUnderline, ButtColor, ButtLeft, ButtCenter, ButtRight, ButtJustify})
        lay->addWidget(b);
    lay->addStretch(1);

    // Held as a function member so the colour choice can be swapped; the click handler allows it
    // to be empty.
    ChooseColor = [this](const QColor& current) { return QColorDialog::getColor(current, this); };

    connect(ComboFamily, &QFontComboBox::textActivated, this, [this](const QString& family) {
        QTextCharFormat f;
        f.setFontFamilies(QStringList{family});
        Merge(f);
    });
    connect(ComboSize, &QComboBox::textActivated, this, [this](const QString& text) {
        bool ok = false;
        // A comma is read as a decimal point, so "10,5" gives 10.5. Text that is not a number, or
        // a size outside 1 to 400, applies nothing; Refresh puts the box back to the current size.
        const double size = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok || size < 1 || size > 400) {
            Refresh();
            return;
        }
        QTextCharFormat f;
        f.setFontPointSize(size);
        Merge(f);
    });
    // The clicked flag is the button's new checked state, so unchecking sets the normal weight.
    connect(ButtBold, &QToolButton::clicked, this, [this](bool on) {
        QTextCharFormat f;
        f.setFontWeight(on ? QFont::Bold : QFont::Normal);
        Merge(f);
    });
    connect(ButtItalic, &QToolButton::clicked, this, [this](bool on) {
        QTextCharFormat f;
        f.setFontItalic(on);
        Merge(f);
    });
    connect(ButtUnderline, &QToolButton::clicked, this, [this](bool on) {
        QTextCharFormat f;
        f.setFontUnderline(on);
        Merge(f);
    });
    connect(ButtColor, &QToolButton::clicked, this, [this] {
        // An invalid colour (dialog cancelled, or no chooser) leaves the text as it is.
        const QColor c = ChooseColor ? ChooseColor(editor_->textColor()) : QColor();
        if (!c.isValid()) return;
        QTextCharFormat f;
        f.setForeground(c);
        Merge(f);
    });
    const std::pair<QToolButton*, Qt::Alignment> aligns[] = {
        {ButtLeft, Qt::AlignLeft}, {ButtCenter, Qt::AlignHCenter}, {ButtRight, Qt::AlignRight},
        {ButtJustify, Qt::AlignJustify}};
    for (const auto& [b, a] : aligns) {
        // The structured binding is copied because a lambda cannot capture one before C++20.
        const Qt::Alignment al = a;
        connect(b, &QToolButton::clicked, this, [this, al] { editor_->setAlignment(al); });
    }
    // Cursor moves are watched too, since a move into another paragraph changes the alignment
    // shown without any format change.
    connect(editor_, &QTextEdit::currentCharFormatChanged, this, [this] { Refresh(); });
    connect(editor_, &QTextEdit::cursorPositionChanged, this, [this] { Refresh(); });
    Refresh();
}

void FormatToolBar::SetToolTips(const QStringList& tips) {
    QWidget* w[] = {ComboFamily, ComboSize, ButtBold, ButtItalic, ButtUnderline, ButtColor, ButtLeft, ButtCenter, ButtRight,
                    ButtJustify};
    // Tips go to the controls in the order of the array; missing tips leave the rest unchanged and
    // surplus ones are ignored.
    for (int i = 0; i < 10 && i < tips.size(); ++i) w[i]->setToolTip(tips[i]);
}

// With no selection the word under the cursor takes the format. The editor's current format takes
// it too, so text typed next carries it as well.
void FormatToolBar::Merge(const QTextCharFormat& f) {
    QTextCursor c = editor_->textCursor();
    if (!c.hasSelection()) c.select(QTextCursor::WordUnderCursor);
    c.mergeCharFormat(f);
    editor_->mergeCurrentCharFormat(f);
    // After a choice in a box the typing goes on in the document; a button
    // keeps the focus it has (a click leaves it in the document, Tab on the
    // button), and a box left by Tab lets the focus go where Tab put it.
    QWidget* focus = QApplication::focusWidget();
    // The casts give both boxes one pointer type for the initializer list. A focus inside a box's
    // popup or line edit counts as the box.
    for (QWidget* box : {static_cast<QWidget*>(ComboFamily), static_cast<QWidget*>(ComboSize)})
        if (focus && (focus == box || box->isAncestorOf(focus))) editor_->setFocus();
}

// Sets every control from the editor's current character format and paragraph alignment; the
// boxes' signals are blocked while they are set.
void FormatToolBar::Refresh() {
    const QTextCharFormat f = editor_->currentCharFormat();
    const QFont font = f.font();
    const QFont def = editor_->document()->defaultFont();
    const QStringList families = f.fontFamilies().toStringList();
    {
        QSignalBlocker b(ComboFamily);
        // A format naming no family shows the document's default font family.
        ComboFamily->setCurrentFont(QFont(families.isEmpty() ? def.family() : families.first()));
    }
    {
        QSignalBlocker b(ComboSize);
        // An unset point size reads as 0 and falls back to the default. For 12 the text "12"
        // matches an item. For 10.5 findText gives -1, so no item is current and only the edit
        // text shows "10.5".
        const double size = f.fontPointSize() > 0 ? f.fontPointSize() : def.pointSizeF();
        // The item of that size too, so that leaving the box chooses nothing anew.
        const QString text = QString::number(size);
        ComboSize->setCurrentIndex(ComboSize->findText(text));
        ComboSize->setEditText(text);
    }
    // A weight of DemiBold or heavier counts as bold, so the button is checked for semi-bold text
    // as well.
    ButtBold->setChecked(f.fontWeight() >= QFont::DemiBold);
    ButtItalic->setChecked(f.fontItalic());
    ButtUnderline->setChecked(f.fontUnderline());
    // Only the horizontal bits count. Centre is tested first; any other value, or none, checks
    // Left.
    const Qt::Alignment a = editor_->alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter)
        ButtCenter->setChecked(true);
    else if (a & Qt::AlignJustify)
        ButtJustify->setChecked(true);
    else if (a & Qt::AlignRight)
        ButtRight->setChecked(true);
    else
        ButtLeft->setChecked(true);
    // A format with no foreground brush shows black. The "A" is drawn in the colour of the text at
    // the cursor.
    const QColor color = f.foreground().style() != Qt::NoBrush ? f.foreground().color() : QColor(Qt::black);
    ButtColor->setStyleSheet(QStringLiteral("QToolButton { color: %1; font-weight: bold; }").arg(color.name()));
}

// Cut, copy, undo and redo start disabled and follow the editor's availability signals. Paste
// follows the clipboard, checked at build time, on each clipboard change and on every show.
EditToolBar::EditToolBar(RichEditor* editor, QWidget* parent) : QWidget(parent), editor_(editor) {
    setObjectName(QStringLiteral("EditToolBar"));
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(2, 2, 2, 2);
    lay->setSpacing(2);
    ButtOpen = Button(this, QStringLiteral("ButtOpen"), QString());
    // The style's folder, its picture decoded when it is first drawn.
    ButtOpen->setIcon(DeferredStandardIcon(this, QStyle::SP_DirOpenIcon));
    ButtCut = Button(this, QStringLiteral("ButtCut"), QString(QChar(0x2702)));
    ButtCopy = Button(this, QStringLiteral("ButtCopy"), QString(QChar(0x2750)));
    ButtPaste = Button(this, QStringLiteral("ButtPaste"), QString());
    ButtPaste->setIcon(ClipboardIcon());
    ButtUndo = Button(this, QStringLiteral("ButtUndo"), QString(QChar(0x21B6)));
    ButtRedo = Button(this, QStringLiteral("ButtRedo"), QString(QChar(0x21B7)));
    // Only the buttons drawn with a text character get this font; open and paste show icons.
    for (QToolButton* b : {ButtCut, ButtCopy, ButtUndo, ButtRedo}) {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSize(13);
        b->setFont(f);
    }
    for (QToolButton* b : {ButtOpen, ButtCut, ButtCopy, ButtPaste, ButtUndo, ButtRedo}) lay->addWidget(b);
    lay->addStretch(1);
    ButtCut->setEnabled(false);
    ButtCopy->setEnabled(false);
    ButtUndo->setEnabled(false);
    ButtRedo->setEnabled(false);

    // A swappable function member like ChooseColor; the filter lists both cases of the extension.
    ChooseFile = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("RTF (*.rtf *.RTF)"));
    };
    connect(ButtOpen, &QToolButton::clicked, this, [this] {
        const QString path = ChooseFile ? ChooseFile() : QString();
        // An empty path, as from a cancelled dialog, opens nothing.
        if (!path.isEmpty()) OpenFile(path);
    });
    connect(ButtCut, &QToolButton::clicked, editor_, &QTextEdit::cut);
    connect(ButtCopy, &QToolButton::clicked, editor_, &QTextEdit::copy);
    connect(ButtPaste, &QToolButton::clicked, this, [this] {
        // The clipboard is checked again on the click, as its content may have changed since the
        // button was enabled.
        if (editor_->canPaste()) editor_->paste();
    });
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &EditToolBar::RefreshPaste);
    RefreshPaste();
    connect(ButtUndo, &QToolButton::clicked, editor_, &QTextEdit::undo);
    connect(ButtRedo, &QToolButton::clicked, editor_, &QTextEdit::redo);
    // copyAvailable reports whether there is a selection, so cut and copy are enabled only while
    // text is selected.
    connect(editor_, &QTextEdit::copyAvailable, ButtCut, &QWidget::setEnabled);
    connect(editor_, &QTextEdit::copyAvailable, ButtCopy, &QWidget::setEnabled);
    connect(editor_, &QTextEdit::undoAvailable, ButtUndo, &QWidget::setEnabled);
    connect(editor_, &QTextEdit::redoAvailable, ButtRedo, &QWidget::setEnabled);
}

void EditToolBar::RefreshPaste() { ButtPaste->setEnabled(editor_->canPaste()); }

// Showing the bar refreshes paste as well, on top of the clipboard signal.
void EditToolBar::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    RefreshPaste();
}

void EditToolBar::SetToolTips(const QStringList& tips) {
    QToolButton* b[] = {ButtOpen, ButtCut, ButtCopy, ButtPaste, ButtUndo, ButtRedo};
    for (int i = 0; i < 6 && i < tips.size(); ++i) b[i]->setToolTip(tips[i]);
}

// Reads the file with a cap, checks that it looks like RTF, then loads it. A read or RTF-check
// failure reports its own notice and stops; a failed load reports Damaged. Each notice is sent
// only when Notice is set.
void EditToolBar::OpenFile(const QString& path) {
    QByteArray data;
    QString error;
    if (!ReadFileCapped(path, &data, &error)) {
        if (Notice) Notice(OpenNotice::Unreadable, path);
        return;
    }
    if (!LooksLikeRtf(data)) {
        if (Notice) Notice(OpenNotice::NotRtf, path);
        return;
    }
    const RtfReadResult r = editor_->LoadRtf(data);
    if (!r.ok() && Notice) Notice(OpenNotice::Damaged, path);
}

}  // namespace richtext
