// The number edit (both decimal separators, refusal with the red glow) and
// the glow of any control.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGraphicsDropShadowEffect>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "core/NumberFormat.h"
#include "ui/Glow.h"
#include "ui/NumberEdit.h"

namespace {

class NumberEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = new QWidget;
        auto* layout = new QVBoxLayout(window);
        edit = new NumberEdit(window);
        other = new QPushButton("OK", window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window->show();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        edit->setFocus();
    }
    void TearDown() override {
        delete window;
        DecimalSeparator = '.';
    }
    QWidget* window = nullptr;
    NumberEdit* edit = nullptr;
    QPushButton* other = nullptr;
};

TEST_F(NumberEditTest, AcceptsBothSeparatorsAndRefusesEverythingElseWithTheGlow) {
    struct Case {
        const char* keys;
        bool negative;
        int decimals;
        const char* text;  // what stands in the edit afterwards
        int refusals;
        bool hasNumber;
        double number;
        bool noNumber = false;  // a separator too many: it stays and the edit glows
    };
    const Case cases[] = {
        {"12.5", true, -1, "12.5", 0, true, 12.5},
        {"12,5", true, -1, "12,5", 0, true, 12.5},
        {"-3,25", true, -1, "-3,25", 0, true, -3.25},
        {"1a", true, -1, "1", 1, true, 1.0},
        {"4x5e", true, -1, "45", 2, true, 45.0},
        {"1.2.", true, -1, "1.2.", 1, false, 0.0, true},
        {"1.2,", true, -1, "1.2,", 1, false, 0.0, true},
        {"50,5.3", true, -1, "50,5.3", 1, false, 0.0, true},
        {"7 ", true, -1, "7", 1, true, 7.0},
        {"-5", false, -1, "5", 1, true, 5.0},
        {"3.5", true, 0, "3.5", 1, false, 0.0, true},
        {"0.125", true, 2, "0.12", 1, true, 0.12},
        {"5-", true, -1, "5", 1, true, 5.0},
        {"-", true, -1, "-", 0, false, 0.0},
        {"8,", true, -1, "8,", 0, false, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        edit->clear();
        edit->setAllowNegative(c.negative);
        edit->setMaxDecimals(c.decimals);
        QSignalSpy spy(edit, &NumberEdit::refused);
        QTest::keyClicks(edit, c.keys);
        EXPECT_EQ(edit->text().toStdString(), c.text);
        EXPECT_EQ(spy.count(), c.refusals);
        EXPECT_EQ(edit->hasNumber(), c.hasNumber);
        EXPECT_DOUBLE_EQ(edit->number(-99), c.hasNumber ? c.number : -99);
        // The last key was refused exactly when the edit glows red now.
        const QString last = QString::fromLatin1(c.keys).right(1);
        const bool lastRefused = !edit->text().endsWith(last);
        EXPECT_EQ(GlowIsRed(edit), lastRefused || c.noNumber);
        if (lastRefused) EXPECT_EQ(GlowOf(edit)->color(), QColor::fromRgba(0xFFFF0000u));
    }
    // The next accepted key and leaving the edit both put the glow out.
    edit->clear();
    QTest::keyClicks(edit, "x");
    EXPECT_TRUE(GlowIsRed(edit));
    QTest::keyClicks(edit, "1");
    EXPECT_FALSE(GlowIsOn(edit));
    QTest::keyClicks(edit, "y");
    ASSERT_TRUE(GlowIsRed(edit));
    other->setFocus();
    EXPECT_FALSE(GlowIsOn(edit));
}

// A second separator never quietly drops out: the text keeps it and glows
// through further digits and leaving the edit, until the user mends it.
TEST_F(NumberEditTest, ASecondSeparatorGlowsUntilMended) {
    QSignalSpy spy(edit, &NumberEdit::refused);
    QTest::keyClicks(edit, "50,5.3");
    QTest::keyClicks(edit, "1");
    EXPECT_EQ(edit->text(), "50,5.31");
    EXPECT_TRUE(GlowIsRed(edit));
    EXPECT_FALSE(edit->hasNumber());
    EXPECT_EQ(spy.count(), 1);
    other->setFocus();
    EXPECT_TRUE(GlowIsRed(edit));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_End);
    for (int i = 0; i < 3; ++i) QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "50,5");
    EXPECT_FALSE(GlowIsOn(edit));
    EXPECT_DOUBLE_EQ(edit->number(), 50.5);
    // Pasted whole, the same text glows as well.
    edit->clear();
    QApplication::clipboard()->setText("50,5.3");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "50,5.3");
    EXPECT_TRUE(GlowIsRed(edit));
    EXPECT_FALSE(edit->hasNumber());
}

TEST_F(NumberEditTest, ProgramSetNumbersUseTheDecimalSeparator) {
    QSignalSpy edited(edit, &QLineEdit::textChanged);
    DecimalSeparator = ',';
    edit->setNumber(12.5, 2);
    EXPECT_EQ(edit->text(), "12,50");
    EXPECT_DOUBLE_EQ(edit->number(), 12.5);
    edit->setNumber(-0.0004, 3);
    EXPECT_EQ(edit->text(), "0,000");
    DecimalSeparator = '.';
    edit->setNumber(-49.26, 1);
    EXPECT_EQ(edit->text(), "-49.3");
    EXPECT_EQ(edited.count(), 0);
    double v = 0;
    EXPECT_TRUE(NumberEdit::ParseNumberText(" 3,5 ", v));
    EXPECT_DOUBLE_EQ(v, 3.5);
    EXPECT_FALSE(NumberEdit::ParseNumberText("1e5", v));
    EXPECT_FALSE(NumberEdit::ParseNumberText("inf", v));
}

TEST_F(NumberEditTest, GlowOnAnyControl) {
    EXPECT_EQ(GlowOf(other), nullptr);
    EXPECT_FALSE(GlowIsOn(other));
    SetGlow(other, false);  // nothing to switch off: no glow is made
    EXPECT_EQ(GlowOf(other), nullptr);

    QGraphicsDropShadowEffect* g = AttachGlow(other, "ShadowUloz");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(window->findChild<QGraphicsDropShadowEffect*>("ShadowUloz"), g);
    EXPECT_FALSE(g->isEnabled());
    EXPECT_EQ(AttachGlow(other), g);

    // A refused post glows red; switched off it is black again.
    SetGlow(other, true);
    EXPECT_TRUE(GlowIsRed(other));
    EXPECT_EQ(g->color(), GlowErrorColor);
    SetGlow(other, false);
    EXPECT_FALSE(GlowIsOn(other));
    EXPECT_EQ(g->color(), GlowNormalColor);
    // The "next step" highlight keeps the normal colour.
    SetGlowEnabled(other, true);
    EXPECT_TRUE(GlowIsOn(other));
    EXPECT_FALSE(GlowIsRed(other));
    SetGlowColor(other, GlowErrorColor);
    EXPECT_TRUE(GlowIsRed(other));
    SetGlowEnabled(other, false);
    EXPECT_EQ(g->color(), GlowErrorColor);
}

}  // namespace
