// The shared question and notice dialog: buttons, caption and focus by mode,
// and the answers of a real modal showing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextEdit>
#include <QKeyEvent>
#include <QTimer>

#include "core/Phrases.h"
#include "shell/Dotaz.h"
#include "shell/support/shell_test_util.h"

namespace {

// Builds a phrase text that names its own number, e.g. "P(1244)", so each expectation shows which
// phrase number a control took.
std::string P(int n) { return "P(" + std::to_string(n) + ")"; }

// A key pressed where the user's keyboard sends it: the focused button, else the dialog.
void Press(TFrmDotaz* d, int key) {
    // When nothing inside the dialog holds the focus, the key goes to the dialog itself, so the
    // dialog's own key handling still runs.
    QWidget* target = d->focusWidget() ? d->focusWidget() : d;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    // sendEvent delivers the press synchronously, so the key has been handled when Press returns;
    // no release event is sent.
    QApplication::sendEvent(target, &press);
}

class DotazTest : public ::testing::Test {
protected:
    // Each test starts from reset shell state with only the four phrases the dialog uses, the same
    // text in all three columns; LanguageIndex 2 reads the third column.
    void SetUp() override {
        shelltest::ResetShellState();
        std::map<int, std::array<std::string, 3>> phrases;
        for (int n : {76, 77, 1244, 1245}) phrases[n] = {P(n), P(n), P(n)};
        SetPhrasesForTest(phrases);
        LanguageIndex = 2;
        dialog = new TFrmDotaz();
    }
    void TearDown() override {
        // Deleting the dialog must leave the global FrmDotaz null, even in the helper test that
        // points it at this dialog, so no later test sees a deleted window.
        delete dialog;
        EXPECT_EQ(FrmDotaz, nullptr);
        shelltest::ResetShellState();
    }
    TFrmDotaz* dialog = nullptr;
};

TEST_F(DotazTest, ButtonsCaptionAndFocusByMode) {
    struct Case {
        unsigned char mode;
        bool question;
        const char* caption;
    };
    // Mode 1 comes again after mode 2 to show that a second showing resets buttons, caption and
    // focus rather than keeping the notice's state.
    const Case cases[] = {{1, true, "P(1244)"}, {2, false, "P(1245)"}, {1, true, "P(1244)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        DialogText = "line one\nline two";
        DialogMode = c.mode;
        dialog->show();
        // Lets the show handling run before visibility and focus are read.
        QApplication::processEvents();
        EXPECT_EQ(dialog->Button1->isVisible(), c.question);
        EXPECT_EQ(dialog->Button2->isVisible(), c.question);
        EXPECT_EQ(dialog->Button3->isVisible(), !c.question);
        EXPECT_EQ(dialog->windowTitle().toStdString(), c.caption);
        // A question focuses Button1, the button whose click answers 7 in the modal test below; a
        // notice focuses its single Button3.
        EXPECT_EQ(dialog->focusWidget(), c.question ? dialog->Button1 : dialog->Button3);
        // The two question buttons get their phrase texts (77 and 76) in either mode.
        EXPECT_EQ(dialog->Button1->text().toStdString(), P(77));
        EXPECT_EQ(dialog->Button2->text().toStdString(), P(76));
        EXPECT_EQ(dialog->Memo1->toPlainText().toStdString(), "line one\nline two");
        EXPECT_TRUE(dialog->Memo1->isReadOnly());
        // Hidden so the next case's show() runs the mode handling again.
        dialog->hide();
    }
    // The fixed size and the stay-on-top flag hold after all the modes.
    EXPECT_EQ(dialog->size(), QSize(347, 166));
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(DotazTest, EveryLineOfTheTextIsCentred) {
    const char* const texts[] = {"one\ntwo\nthree", "a short first line\nx\n\nlast", "single"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        DialogText = text;
        DialogMode = 2;
        dialog->show();
        QApplication::processEvents();
        QTextDocument* doc = dialog->Memo1->document();
        // The viewport width is the room each line is centred in.
        const double width = dialog->Memo1->viewport()->width();
        int blocks = 0;
        // One block per line of the text; the loop's increment also counts the blocks.
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next(), ++blocks) {
            SCOPED_TRACE(b.text().toStdString());
            EXPECT_TRUE(b.blockFormat().alignment() & Qt::AlignHCenter);
            // An empty line has no ink to measure, so only its alignment is checked.
            if (b.text().isEmpty()) continue;
            // The ink of the line sits in the middle of the memo.
            const QTextLine line = b.layout()->lineAt(0);
            const QRectF box = doc->documentLayout()->blockBoundingRect(b);
            // Left margin of the ink is the block's left plus the line's offset inside it; the
            // right margin is what remains of the width. With width 300 and a 100 px line starting
            // at 100, both are 100.
            const double left = box.left() + line.naturalTextRect().left();
            const double right = width - (left + line.naturalTextWidth());
            // Four pixels allow for the document margin and rounding.
            EXPECT_NEAR(left, right, 4.0);
        }
        // "a short first line\nx\n\nlast" has three newlines, so four blocks, the empty one
        // included.
        EXPECT_EQ(blocks, QString(text).count('\n') + 1);
        dialog->hide();
    }
}

TEST_F(DotazTest, QueuedAnswersReturnAtOnceAndRecordTheText) {
    // Queued answers are taken in order: ShowModal returns each at once without an event loop and
    // records DialogText in ShownTexts.
    TFrmDotaz::QueuedAnswers = {6, 7};
    DialogText = "Sure?";
    DialogMode = 1;
    EXPECT_EQ(dialog->ShowModal(), 6);
    EXPECT_EQ(dialog->ShowModal(), 7);
    ASSERT_EQ(TFrmDotaz::ShownTexts.size(), 2u);
    EXPECT_EQ(TFrmDotaz::ShownTexts[0], "Sure?");
    // Even without a real showing the buttons are set up for mode 1.
    EXPECT_TRUE(dialog->Button3->isHidden());
    EXPECT_FALSE(dialog->Button1->isHidden());
}

TEST_F(DotazTest, RealModalShowingAnswersByButtonAndNoWhenClosedWithoutAnswer) {
    struct Case {
        const char* what;
        unsigned char mode;
        std::function<void(TFrmDotaz*)> act;
        int answer;
    };
    // Button2 answers 6 and Button1 answers 7; any close without a button, and the notice's OK,
    // also give 7.
    const Case cases[] = {
        {"yes", 1, [](TFrmDotaz* d) { d->Button2->click(); }, 6},
        {"no", 1, [](TFrmDotaz* d) { d->Button1->click(); }, 7},
        {"question closed without an answer", 1, [](TFrmDotaz* d) { d->reject(); }, 7},
        {"window closed", 1, [](TFrmDotaz* d) { d->close(); }, 7},
        {"notice OK", 2, [](TFrmDotaz* d) { d->Button3->click(); }, 7},
        {"Return on a question answers its focused no", 1, [](TFrmDotaz* d) { Press(d, Qt::Key_Return); }, 7},
        {"Return on the focused yes", 1,
         [](TFrmDotaz* d) {
             // Moving the focus to Button2 makes Return press it instead of the default focused
             // button.
             d->Button2->setFocus();
             Press(d, Qt::Key_Return);
         },
         6},
        {"Enter on a notice presses OK", 2, [](TFrmDotaz* d) { Press(d, Qt::Key_Enter); }, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DialogText = c.what;
        DialogMode = c.mode;
        bool acted = false;
        // The zero timer fires only once ShowModal's event loop runs; acted proves the action
        // happened inside the modal showing rather than ShowModal returning early. The dialog as
        // context drops the timer if the dialog goes.
        QTimer::singleShot(0, dialog, [&] {
            acted = true;
            c.act(dialog);
        });
        // A safety net: the dialog never stays open.
        QTimer::singleShot(5000, dialog, [this] { dialog->done(-1); });
        // Without the 5000 ms timer a case whose action leaves the dialog open would hang; with it
        // such a case fails with -1.
        EXPECT_EQ(dialog->ShowModal(), c.answer);
        EXPECT_TRUE(acted);
        // Whatever ended the showing, the dialog is hidden afterwards.
        EXPECT_FALSE(dialog->isVisible());
    }
}

TEST_F(DotazTest, HelpersSetModeAndTextOfTheSharedDialog) {
    // The helpers work on the global FrmDotaz; TearDown relies on the destructor to clear it
    // again.
    FrmDotaz = dialog;
    TFrmDotaz::QueuedAnswers = {6};
    // AskQuestion takes the queued 6 as yes and switches the dialog to mode 1.
    EXPECT_TRUE(AskQuestion("Delete?"));
    EXPECT_EQ(DialogMode, 1);
    // With AutoAnswer the notice returns without waiting and still records its text.
    TFrmDotaz::AutoAnswer = true;
    ShowNotice("Saved.");
    EXPECT_EQ(DialogMode, 2);
    EXPECT_EQ(TFrmDotaz::ShownTexts, (std::vector<std::string>{"Delete?", "Saved."}));
    // The queue is now empty and AutoAnswer still set, and the question comes back as no.
    EXPECT_FALSE(AskQuestion("Again?"));  // no queued answer: "no"
}

}  // namespace
