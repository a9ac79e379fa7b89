// The choice popups and settings panels over the wheel by keyboard: opened
// from their button, Escape anywhere in them closes them as their close button
// does, and the focus goes back to the button that opened them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QtTest/QTest>
#include <functional>
#include <string>

#include "shell/FramePravyVyber.h"
#include "shell/Hlavni.h"
#include "shell/hlavni/widgets.h"
#include "shell/support/main_window_suite.h"
#include "shell/support/shell_test_util.h"

namespace {

class PopupPanelKeys : public shelltest::ActiveMainWindowSuite {};

std::string FocusName() {
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName().toStdString() + " (" + w->metaObject()->className() + ")" : "none";
}

TEST_F(PopupPanelKeys, EscapeClosesEachPanelAndTheFocusGoesBackToItsButton) {
    TForm1& f = *form;
    ASSERT_TRUE(HereAndNowWithoutPerson());
    struct Case {
        const char* what;
        bool settingsSection;  // its button stands in the settings section
        QFrame* panel;
        QPushButton* opener;
        QPushButton* close;
        // Where the focus is in the panel when Escape comes; null: where opening put it.
        std::function<QWidget*()> inside;
    };
    const Case cases[] = {
        {"aspects", false, f.PanelAspekty, f.FramePravy1->CornerButton12, f.Button2, nullptr},
        {"aspects, on its close button", false, f.PanelAspekty, f.FramePravy1->CornerButton12, f.Button2,
         [&] { return f.Button2; }},
        {"objects", false, f.PanelObjekty, f.FramePravy1->CornerButton11, f.ButtonObjekty,
         [&] { return f.CheckObjekty->Item(8); }},
        {"program", true, f.PanelProgram, f.CornerButton[1], f.ButtonZavriNastaveni, [&] { return f.ComboVzhled; }},
        {"astrology", true, f.PanelAstrologie, f.CornerButton[20], f.Button3, [&] { return f.CheckBox1; }},
        {"drawing", true, f.PanelKresli, f.CornerButton[22], f.Button5, [&] { return f.Button5; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.settingsSection) f.Label6Click();
        QApplication::processEvents();
        ASSERT_TRUE(c.opener->isVisible());
        // The user stands on the button and presses it with the space bar.
        c.opener->setFocus(Qt::TabFocusReason);
        QTest::keyClick(c.opener, Qt::Key_Space);
        QApplication::processEvents();
        ASSERT_TRUE(c.panel->isVisible());
        if (c.inside) c.inside()->setFocus(Qt::TabFocusReason);
        QWidget* in = QApplication::focusWidget();
        ASSERT_TRUE(in && c.panel->isAncestorOf(in)) << FocusName();
        const bool checked = f.CheckAspekty->Item(0)->isChecked();

        QTest::keyClick(in, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(c.panel->isVisible());
        EXPECT_TRUE(c.opener->hasFocus()) << FocusName();
        EXPECT_EQ(f.CheckAspekty->Item(0)->isChecked(), checked);  // Escape changed no choice

        // Its close button pressed from the keyboard gives the focus back as well.
        QTest::keyClick(c.opener, Qt::Key_Space);
        QApplication::processEvents();
        ASSERT_TRUE(c.panel->isVisible());
        c.close->setFocus(Qt::TabFocusReason);
        QTest::keyClick(c.close, Qt::Key_Space);
        QApplication::processEvents();
        EXPECT_FALSE(c.panel->isVisible());
        EXPECT_TRUE(c.opener->hasFocus()) << FocusName();
    }
}

TEST_F(PopupPanelKeys, EscapeOutsideAnOpenPanelLeavesItOpen) {
    TForm1& f = *form;
    ASSERT_TRUE(HereAndNowWithoutPerson());
    f.FramePravy1->CornerButton12Click();
    ASSERT_TRUE(f.PanelAspekty->isVisible());
    // A control of the window beside the panel.
    f.FramePravy1->CornerButton11->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.FramePravy1->CornerButton11, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(f.PanelAspekty->isVisible());
    f.HidePopupPanels();
}

}  // namespace
