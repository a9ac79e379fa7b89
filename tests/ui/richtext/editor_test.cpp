// The editor's operations and its two toolbars.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFontComboBox>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextFragment>
#include <QToolButton>
#include <QtTest/QTest>

#include "ui/richtext/Document.h"
#include "ui/richtext/Export.h"
#include "ui/richtext/RichEditor.h"

using namespace richtext;

namespace {

struct Fixture {
    QWidget window;
    RichEditor* editor = new RichEditor(&window);
    FormatToolBar* format = new FormatToolBar(editor, &window);
    EditToolBar* edit = new EditToolBar(editor, &window);
};

void SelectAll(RichEditor* e) {
    QTextCursor c = e->textCursor();
    c.select(QTextCursor::Document);
    e->setTextCursor(c);
}

// Building happens between BeginUpdate and EndUpdate; the check further down expects this sequence
// to leave no undo step behind.
TEST(Editor, OperationsBuildRunsRulesAndLines) {
    RichEditor e;
    // The format toolbar test expects this same 14 in its size box for text added without a size.
    EXPECT_EQ(e.DefaultFontSize(), 14);
    e.BeginUpdate();
    e.AddText(QStringLiteral("T"), 24, {}, {true, false, false});
    e.AddLineBreak();
    e.AddRule();
    // Each line ending gives exactly one break, including the two-character one: "a\r\nb\rc\nd"
    // becomes the four lines a, b, c and d, as the expected text shows.
    e.AddMultiLineText(QStringLiteral("a\r\nb\rc\nd"));
    e.AddRule();
    e.AddText(QStringLiteral("end"));
    e.EndUpdate();
    // The expected text has no lines for the two rules, so PlainText leaves rule blocks out
    // entirely.
    EXPECT_EQ(PlainText(*e.document()), QStringLiteral("T\na\nb\nc\nd\nend"));
    int rules = 0;
    // Counts the blocks whose format marks a rule; the bool adds as 0 or 1.
    for (QTextBlock b = e.document()->begin(); b.isValid(); b = b.next()) rules += IsRuleBlock(b.blockFormat());
    EXPECT_EQ(rules, 2);
    // Building leaves nothing to undo.
    EXPECT_FALSE(e.document()->isUndoAvailable());
    // Clear must empty the document, including the rule blocks.
    e.Clear();
    EXPECT_TRUE(e.document()->isEmpty());
}

// Each toolbar control acts on the whole selection made by SelectAll, and the toolbar's state is
// then read back from the caret's format.
TEST(Editor, FormatToolBarAppliesAndShowsTheFormat) {
    Fixture f;
    f.editor->AddText(QStringLiteral("some words here"));
    SelectAll(f.editor);
    f.format->ButtBold->click();
    f.format->ButtItalic->click();
    f.format->ButtUnderline->click();
    // setCurrentText raises no textActivated signal, so the test emits that signal itself to apply
    // the size as a user's choice would.
    f.format->ComboSize->setCurrentText(QStringLiteral("20"));
    emit f.format->ComboSize->textActivated(QStringLiteral("20"));
    // ChooseColor supplies the colour that ButtColor applies; returning an invalid QColor counts
    // as a cancel.
    f.format->ChooseColor = [](const QColor&) { return QColor(10, 120, 30); };
    f.format->ButtColor->click();
    f.format->ButtCenter->click();
    const QTextCharFormat cf = f.editor->document()->begin().begin().fragment().charFormat();
    // GE rather than EQ, since any weight at or above bold passes.
    EXPECT_GE(cf.fontWeight(), QFont::Bold);
    EXPECT_TRUE(cf.fontItalic());
    EXPECT_TRUE(cf.fontUnderline());
    EXPECT_EQ(cf.fontPointSize(), 20);
    EXPECT_EQ(cf.foreground().color(), QColor(10, 120, 30));
    // The mask drops the vertical alignment bits, so only the horizontal centring is compared.
    EXPECT_EQ(f.editor->document()->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // A cancelled colour dialog changes nothing.
    f.format->ChooseColor = [](const QColor&) { return QColor(); };
    f.format->ButtColor->click();
    EXPECT_EQ(f.editor->document()->begin().begin().fragment().charFormat().foreground().color(), QColor(10, 120, 30));
    // The toolbar follows the caret.
    f.editor->AddLineBreak();
    f.editor->AddText(QStringLiteral("plain"));
    QTextCursor c(f.editor->document());
    c.movePosition(QTextCursor::End);
    f.editor->setTextCursor(c);
    EXPECT_FALSE(f.format->ButtBold->isChecked());
    EXPECT_EQ(f.format->ComboSize->currentText(), QStringLiteral("14"));
    c.movePosition(QTextCursor::Start);
    // One step right puts the caret after the first formatted character, so its format is what the
    // toolbar shows.
    c.movePosition(QTextCursor::Right);
    f.editor->setTextCursor(c);
    EXPECT_TRUE(f.format->ButtBold->isChecked());
    EXPECT_TRUE(f.format->ButtCenter->isChecked());
    EXPECT_EQ(f.format->ComboSize->currentText(), QStringLiteral("20"));
    // A size that is no number is refused.
    emit f.format->ComboSize->textActivated(QStringLiteral("big"));
    // After the refused "big", the size stays at 20.
    EXPECT_EQ(f.editor->document()->begin().begin().fragment().charFormat().fontPointSize(), 20);
}

TEST(Editor, EditToolBarCutPasteUndoRedo) {
    Fixture f;
    f.window.show();
    f.editor->setPlainText(QStringLiteral("cut me"));
    // setPlainText leaves no selection, so Cut starts disabled; it becomes enabled only through
    // the selection signal that SelectAll sets off.
    EXPECT_FALSE(f.edit->ButtCut->isEnabled());
    SelectAll(f.editor);
    EXPECT_TRUE(f.edit->ButtCut->isEnabled());
    f.edit->ButtCut->click();
    EXPECT_TRUE(f.editor->document()->isEmpty());
    EXPECT_TRUE(f.edit->ButtUndo->isEnabled());
    // Each paste inserts the clipboard at the caret, so two pastes give "cut mecut me".
    f.edit->ButtPaste->click();
    f.edit->ButtPaste->click();
    EXPECT_EQ(f.editor->toPlainText(), QStringLiteral("cut mecut me"));
    // Undo removes only the second paste.
    f.edit->ButtUndo->click();
    EXPECT_EQ(f.editor->toPlainText(), QStringLiteral("cut me"));
    EXPECT_TRUE(f.edit->ButtRedo->isEnabled());
    f.edit->ButtRedo->click();
    EXPECT_EQ(f.editor->toPlainText(), QStringLiteral("cut mecut me"));
}

TEST(Editor, OpenFileKeepsTheDocumentOfAFileThatIsNoRtf) {
    Fixture f;
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("a.rtf")), rtf = dir.filePath(QStringLiteral("b.rtf")),
                  broken = dir.filePath(QStringLiteral("c.rtf"));
    // The QFile closes when it goes out of scope at the end of the lambda, so the data is on disk
    // before ButtOpen reads it.
    auto write = [](const QString& p, const QByteArray& b) {
        QFile file(p);
        file.open(QIODevice::WriteOnly);
        file.write(b);
    };
    write(text, "just text, no rtf");
    write(rtf, "{\\rtf1\\ansi\\ansicpg1250 Ji\\'9en\\'ed text}");
    write(broken, "{\\rtf1\\ansi readable {\\b part");
    std::vector<std::pair<OpenNotice, QString>> notices;
    // Collects every notice with its path; the check at the end expects exactly three.
    f.edit->Notice = [&](OpenNotice n, const QString& p) { notices.push_back({n, p}); };
    f.editor->setPlainText(QStringLiteral("kept"));
    QString chosen;
    // ChooseFile gives the path to open; an empty string is a cancel, which opens nothing and
    // gives no notice.
    f.edit->ChooseFile = [&] { return chosen; };
    chosen = text;
    f.edit->ButtOpen->click();
    // A file that is not RTF is refused with NotRtf, and the editor keeps "kept".
    EXPECT_EQ(f.editor->toPlainText(), QStringLiteral("kept"));
    chosen = QString();  // cancelled
    f.edit->ButtOpen->click();
    chosen = dir.filePath(QStringLiteral("missing.rtf"));
    // A missing file gives Unreadable and also leaves the document unchanged.
    f.edit->ButtOpen->click();
    EXPECT_EQ(f.editor->toPlainText(), QStringLiteral("kept"));
    chosen = rtf;
    f.edit->ButtOpen->click();
    EXPECT_EQ(f.editor->toPlainText(), QString::fromUtf8("Jižní text"));
    chosen = broken;
    f.edit->ButtOpen->click();
    // The unclosed groups still give their readable text, and a Damaged notice as well.
    EXPECT_EQ(f.editor->toPlainText(), QStringLiteral("readable part"));
    // Three notices: the cancel and the well-formed file add none.
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(notices[0], std::make_pair(OpenNotice::NotRtf, text));
    EXPECT_EQ(notices[1].first, OpenNotice::Unreadable);
    EXPECT_EQ(notices[2], std::make_pair(OpenNotice::Damaged, broken));
}

}  // namespace
