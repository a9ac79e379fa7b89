// Paste with nothing to paste, in the real windows of a started program: with
// a cleared clipboard and with one that no program owns (data without any
// format), Ctrl+V and the paste button of the rich-text windows insert nothing,
// lose no text and end nothing; the paste button is off meanwhile and comes on
// once something is copied.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest/QTest>
#include <functional>

#include "app/support/program_windows_suite.h"
#include "people/Osoby.h"
#include "shell/AppState.h"
#include "shell/Dotaz.h"
#include "shell/Hlavni.h"
#include "support/ownerless_clipboard.h"
#include "texts/KeltMay.h"
#include "texts/Texty.h"
#include "ui/richtext/RichEditor.h"

namespace {

class EmptyClipboard : public apptest::ProgramWindowsSuite {
protected:
    void SetUp() override { TFrmDotaz::ShownTexts.clear(); }
    void TearDown() override {
        TFrmOsoby::ModalSeam = nullptr;
        TFrmKeltMay::ModalSeam = nullptr;
        QGuiApplication::clipboard()->clear();
    }
    // The two empty clipboards in turn; `check` runs with each (its name given).
    static void WithEachEmptyClipboard(const std::function<void(const char*)>& check) {
        QGuiApplication::clipboard()->clear();
        check("cleared");
        int asked = 0;
        testsupport::MakeClipboardOwnerless(&asked);
        check("owned by no program");
        EXPECT_EQ(asked, 0) << "the ownerless clipboard was asked for its data";
    }
    // Ctrl+V and the paste button into a report window's document.
    static void PasteIntoDocument(richtext::RichEditor* editor, richtext::EditToolBar* bar) {
        editor->setFocus();
        editor->moveCursor(QTextCursor::End);
        const QString kept = editor->toPlainText();
        ASSERT_FALSE(kept.isEmpty());
        WithEachEmptyClipboard([&](const char* clipboard) {
            SCOPED_TRACE(clipboard);
            EXPECT_FALSE(bar->ButtPaste->isEnabled());
            bar->ButtPaste->click();
            QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(editor->toPlainText(), kept);
        });
        testsupport::PutOnClipboard(QStringLiteral("[copied]"));
        EXPECT_TRUE(bar->ButtPaste->isEnabled());
        bar->ButtPaste->click();
        EXPECT_EQ(editor->toPlainText(), kept + QStringLiteral("[copied]"));
    }
};

TEST_F(EmptyClipboard, ThePersonsNotesTakeNothingAndKeepTheirText) {
    bool ran = false;
    TFrmOsoby::ModalSeam = [&](TFrmOsoby& w) {
        ran = true;
        QApplication::setActiveWindow(&w);
        // Each multi-line field of the window: the contact note, the event note, the notes tab.
        for (int tab : {0, 2}) {
            w.TabControl1->setCurrentIndex(tab);
            QPlainTextEdit* field = tab == 0 ? w.Memo1 : w.MemoPozn;
            SCOPED_TRACE(field->objectName().toStdString());
            field->setFocus();
            const QString kept = field->toPlainText();
            WithEachEmptyClipboard([&](const char* clipboard) {
                SCOPED_TRACE(clipboard);
                EXPECT_FALSE(field->canPaste());
                QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
                EXPECT_EQ(field->toPlainText(), kept);
            });
        }
        w.reject();
    };
    ShowPersonsWindow();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
}

TEST_F(EmptyClipboard, TheCelticDocumentTakesNothingFromTheButtonOrCtrlV) {
    CreateCelticTreeWindows(form);
    ASSERT_NE(FrmKeltMay, nullptr);
    bool ran = false;
    TFrmKeltMay::ModalSeam = [&](TFrmKeltMay& w) {
        ran = true;
        QApplication::processEvents();
        QApplication::processEvents();
        QApplication::setActiveWindow(&w);
        PasteIntoDocument(w.RTF1, w.TMSFMXRichEditorEditToolBar1);
        w.Button2->click();
    };
    ShowCelticTreeWindow();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
}

TEST_F(EmptyClipboard, TheReportTakesNothingFromTheButtonOrCtrlV) {
    CreateTextWindows(form);
    ASSERT_NE(FrmTextyVykladu, nullptr);
    ReportMode = kChartReport;
    ShowReportWindow();
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_TRUE(FrmTextyVykladu->isVisible());
    QApplication::setActiveWindow(FrmTextyVykladu);
    PasteIntoDocument(FrmTextyVykladu->RTF1, FrmTextyVykladu->TMSFMXRichEditorEditToolBar1);
    FrmTextyVykladu->close();
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
}

}  // namespace
