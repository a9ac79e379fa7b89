/*
 * Wraps a rich-text edit widget with helpers that append formatted text, paragraphs, rules and
 * pictures to its document, and that load RTF into it. Every append goes through a fresh cursor at
 * the document end from EndCursor, so the user's caret is untouched; only InsertPictureAtCaret
 * uses the widget's own cursor. BeginUpdate and EndUpdate nest through a counter, and only the
 * outermost pair turns repainting and undo off and back on. LoadRtf wraps the reader in such a
 * pair.
 */
#include "ui/richtext/RichEditor.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>

#include "ui/richtext/Document.h"

namespace richtext {

// Sets both the widget font and the document default, so both start at 14 points in
// DefaultFontFamily.
RichEditor::RichEditor(QWidget* parent) : MultiLineRichEdit(parent) {
    setAcceptRichText(true);
    QFont f(DefaultFontFamily());
    f.setPointSizeF(14);
    document()->setDefaultFont(f);
    setFont(f);
}

void RichEditor::SetDefaultFontSize(double points) {
    // Reads the current default font back first, so only the size changes and the family set at
    // construction is kept.
    QFont f = document()->defaultFont();
    f.setPointSizeF(points);
    document()->setDefaultFont(f);
    setFont(f);
}

double RichEditor::DefaultFontSize() const { return document()->defaultFont().pointSizeF(); }

void RichEditor::Clear() {
    ClearDocument(document());
    setCurrentCharFormat(QTextCharFormat());
}

void RichEditor::BeginUpdate() {
    // The increment happens after the test, so only the call that takes the count from 0 to 1
    // disables updates; nested calls only count.
    if (updates_++ > 0) return;
    setUpdatesEnabled(false);
    document()->setUndoRedoEnabled(false);
}

void RichEditor::EndUpdate() {
    // An EndUpdate with the count already at 0 does nothing. Otherwise only the call that brings
    // the count back to 0 turns undo and repaint back on, so two BeginUpdate calls need two
    // EndUpdate calls.
    if (updates_ == 0 || --updates_ > 0) return;
    document()->setUndoRedoEnabled(true);
    setUpdatesEnabled(true);
}

QTextCursor RichEditor::EndCursor() {
    QTextCursor c(document());
    c.movePosition(QTextCursor::End);
    return c;
}

void RichEditor::AddText(const QString& text, double size, const QString& family, const RunStyle& style) {
    QTextCharFormat f;
    // A size of 0 or below, or an empty family, leaves that property unset in the format, so the
    // document default applies.
    if (size > 0) f.setFontPointSize(size);
    if (!family.isEmpty()) f.setFontFamilies(QStringList{ResolveFamily(family)});
    f.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(style.italic);
    f.setFontUnderline(style.underline);
    QString t = text;
    // CRLF is replaced first so it becomes one separator, not two. Every line end becomes a line
    // separator, which keeps the text inside the last block instead of starting new paragraphs.
    t.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    t.replace(QLatin1Char('\r'), QChar::LineSeparator);
    t.replace(QLatin1Char('\n'), QChar::LineSeparator);
    EndCursor().insertText(t, f);
}

void RichEditor::AddText(const QString& text) {
    QString t = text;
    t.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    t.replace(QLatin1Char('\r'), QChar::LineSeparator);
    t.replace(QLatin1Char('\n'), QChar::LineSeparator);
    EndCursor().insertText(t, QTextCharFormat());
}

void RichEditor::AddMultiLineText(const QString& text) {
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Unlike AddText, each line end starts a new block with empty formats. For example, "a\n\nb"
    // splits into a, an empty line and b, so two blocks are inserted.
    const QStringList lines = t.split(QLatin1Char('\n'));
    QTextCursor c = EndCursor();
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0) c.insertBlock(QTextBlockFormat(), QTextCharFormat());
        c.insertText(lines[i], QTextCharFormat());
    }
}

void RichEditor::AddLineBreak() { EndCursor().insertBlock(QTextBlockFormat(), QTextCharFormat()); }

void RichEditor::AddRule(const QColor& color, double width) {
    QTextCursor c = EndCursor();
    QTextBlockFormat rule;
    SetRule(rule, color, width);
    // An empty last block (length 1 is its block separator alone) that is not already a rule takes
    // the rule format itself; otherwise a new block carries the rule. The trailing empty block
    // keeps later text out of the rule.
    if (c.block().length() <= 1 && !IsRuleBlock(c.block().blockFormat()))
        c.setBlockFormat(rule);
    else
        c.insertBlock(rule, QTextCharFormat());
    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
}

namespace {

// The picture added to the document's resources and put in at the cursor in the given size.
bool InsertPicture(QTextDocument* document, QTextCursor cursor, const QByteArray& encoded, double width,
                   double height) {
    const QString name = richtext::AddPicture(document, encoded);
    // An empty name means the picture could not be added, and nothing is inserted.
    if (name.isEmpty()) return false;
    QTextImageFormat f;
    f.setName(name);
    f.setWidth(width);
    f.setHeight(height);
    cursor.insertImage(f);
    return true;
}

}  // namespace

bool RichEditor::AddPicture(const QByteArray& encoded, double width, double height) {
    return InsertPicture(document(), EndCursor(), encoded, width, height);
}

bool RichEditor::InsertPictureAtCaret(const QByteArray& encoded, double width, double height) {
    // Uses the widget's own cursor, unlike AddPicture, which always appends at the end.
    return InsertPicture(document(), textCursor(), encoded, width, height);
}

RtfReadResult RichEditor::LoadRtf(const QByteArray& data) {
    // Data without an RTF header returns a default result and leaves the document as it was.
    // Otherwise reading runs with repaint and undo turned off.
    if (!LooksLikeRtf(data)) return {};
    BeginUpdate();
    RtfReadResult r = ReadRtf(data, document());
    EndUpdate();
    return r;
}

}  // namespace richtext
