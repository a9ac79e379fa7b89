// The multi-line fields: a paste from a clipboard without formats (an empty
// one, or one that no program owns) inserts nothing and asks nothing, a paste
// of a text still works, and Tab moves the focus on instead of typing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <functional>
#include <memory>

#include "support/ownerless_clipboard.h"
#include "ui/MultiLineEdit.h"
#include "ui/richtext/RichEditor.h"

namespace {

// One field of each kind the program uses, in a window with a line edit after it.
struct FieldCase {
    const char* kind;
    std::function<QWidget*(QWidget*)> make;
    std::function<QString(QWidget*)> text;
    std::function<bool(QWidget*)> canPaste;
};

std::vector<FieldCase> Fields() {
    auto plainText = [](QWidget* w) { return static_cast<QPlainTextEdit*>(w)->toPlainText(); };
    auto richText = [](QWidget* w) { return static_cast<QTextEdit*>(w)->toPlainText(); };
    return {
        {"plain", [](QWidget* p) -> QWidget* { return new MultiLineEdit(p); }, plainText,
         [](QWidget* w) { return static_cast<QPlainTextEdit*>(w)->canPaste(); }},
        {"rich", [](QWidget* p) -> QWidget* { return new MultiLineRichEdit(p); }, richText,
         [](QWidget* w) { return static_cast<QTextEdit*>(w)->canPaste(); }},
        {"report", [](QWidget* p) -> QWidget* { return new richtext::RichEditor(p); }, richText,
         [](QWidget* w) { return static_cast<QTextEdit*>(w)->canPaste(); }},
    };
}

void SetText(QWidget* w, const QString& t) {
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->setPlainText(t);
    if (auto* r = qobject_cast<QTextEdit*>(w)) r->setPlainText(t);
}

struct Shown {
    QWidget window;
    QWidget* field;
    QLineEdit* after;
    explicit Shown(const FieldCase& c) {
        auto* lay = new QVBoxLayout(&window);
        field = c.make(&window);
        after = new QLineEdit(&window);
        lay->addWidget(field);
        lay->addWidget(after);
        window.show();
        QApplication::setActiveWindow(&window);
        field->setFocus();
        SetText(field, QStringLiteral("kept text"));
    }
};

TEST(MultiLineFields, PasteFromAClipboardWithoutFormatsDoesNothing) {
    for (const FieldCase& c : Fields()) {
        SCOPED_TRACE(c.kind);
        Shown s(c);
        // Cleared: nothing at all.
        QGuiApplication::clipboard()->clear();
        EXPECT_FALSE(c.canPaste(s.field));
        QTest::keyClick(s.field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(c.text(s.field), QStringLiteral("kept text"));
        // Owned by no program: the source is not even asked.
        int asked = 0;
        testsupport::MakeClipboardOwnerless(&asked);
        EXPECT_FALSE(c.canPaste(s.field));
        QTest::keyClick(s.field, Qt::Key_V, Qt::ControlModifier);
        QMetaObject::invokeMethod(s.field, "paste");
        EXPECT_EQ(asked, 0);
        EXPECT_EQ(c.text(s.field), QStringLiteral("kept text"));
        // A copied text is pasted as before.
        testsupport::PutOnClipboard(QStringLiteral(" and more"));
        EXPECT_TRUE(c.canPaste(s.field));
        QTest::keyClick(s.field, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(s.field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(c.text(s.field), QStringLiteral("kept text and more"));
        QGuiApplication::clipboard()->clear();
    }
}

TEST(MultiLineFields, TabMovesTheFocusOnAndTypesNothing) {
    for (const FieldCase& c : Fields()) {
        SCOPED_TRACE(c.kind);
        Shown s(c);
        ASSERT_TRUE(s.field->hasFocus());
        QTest::keyClick(s.field, Qt::Key_Tab);
        EXPECT_TRUE(s.after->hasFocus());
        EXPECT_EQ(c.text(s.field), QStringLiteral("kept text"));
        QTest::keyClick(s.after, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(s.field->hasFocus());
        EXPECT_EQ(c.text(s.field), QStringLiteral("kept text"));
    }
}

TEST(MultiLineFields, ThePasteButtonFollowsTheClipboard) {
    QWidget window;
    auto* editor = new richtext::RichEditor(&window);
    auto* bar = new richtext::EditToolBar(editor, &window);
    editor->setPlainText(QStringLiteral("kept text"));
    window.show();
    struct Case {
        const char* clipboard;
        std::function<void(int*)> set;
        bool enabled;
        QString after;
    };
    const Case cases[] = {
        {"cleared", [](int*) { QGuiApplication::clipboard()->clear(); }, false, QStringLiteral("kept text")},
        {"ownerless", [](int* asked) { testsupport::MakeClipboardOwnerless(asked); }, false,
         QStringLiteral("kept text")},
        {"text", [](int*) { testsupport::PutOnClipboard(QStringLiteral("!")); }, true, QStringLiteral("kept text!")},
        {"cleared again", [](int*) { QGuiApplication::clipboard()->clear(); }, false, QStringLiteral("kept text!")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clipboard);
        int asked = 0;
        c.set(&asked);
        EXPECT_EQ(bar->ButtPaste->isEnabled(), c.enabled);
        editor->moveCursor(QTextCursor::End);
        bar->ButtPaste->click();
        EXPECT_EQ(editor->toPlainText(), c.after);
        EXPECT_EQ(asked, 0);
    }
    // A read-only document takes no paste.
    testsupport::PutOnClipboard(QStringLiteral("!"));
    editor->setReadOnly(true);
    bar->RefreshPaste();
    EXPECT_FALSE(bar->ButtPaste->isEnabled());
}

}  // namespace
