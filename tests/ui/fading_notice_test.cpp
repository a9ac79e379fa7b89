// The fading notice, the fade of any widget and the switch that makes the
// program's animations and delayed calls immediate.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include "ui/Animation.h"
#include "ui/FadingNotice.h"

namespace {

class FadingNoticeTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = new QWidget;
        window->resize(300, 200);
        notice = new FadingNotice(window);
        window->show();
    }
    void TearDown() override {
        delete window;
        AnimationsImmediate = false;
    }
    QWidget* window = nullptr;
    FadingNotice* notice = nullptr;
};

TEST_F(FadingNoticeTest, AppearsAtFullOpacityThenFadesAndHides) {
    EXPECT_TRUE(notice->isHidden());
    notice->setTiming(400, 150);
    QSignalSpy faded(notice, &FadingNotice::faded);
    QElapsedTimer shownFor;
    shownFor.start();
    notice->showNotice("Uloženo");
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(notice->isFading());
    EXPECT_EQ(notice->text(), "Uloženo");
    EXPECT_DOUBLE_EQ(notice->opacity(), 1.0);
    // Still at full opacity during the pause (when a busy machine has not kept the test
    // waiting past it).
    QTest::qWait(50);
    const double duringPause = notice->opacity();
    if (shownFor.elapsed() < 300) EXPECT_DOUBLE_EQ(duringPause, 1.0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return notice->opacity() < 1.0; }, 2000));
    EXPECT_TRUE(notice->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return notice->isHidden(); }, 3000));
    EXPECT_EQ(faded.count(), 1);
    EXPECT_DOUBLE_EQ(notice->opacity(), 0.0);
    EXPECT_FALSE(notice->isFading());

    // A new notice while one fades starts again from full opacity; the first never reports.
    notice->setTiming(0, 400);
    notice->showNotice("one");
    ASSERT_TRUE(QTest::qWaitFor([&] { return notice->opacity() < 0.9; }, 2000));
    notice->showNotice("two");
    EXPECT_DOUBLE_EQ(notice->opacity(), 1.0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return notice->isHidden(); }, 3000));
    QTest::qWait(50);
    EXPECT_EQ(faded.count(), 2);
    EXPECT_EQ(notice->text(), "two");
}

TEST_F(FadingNoticeTest, ImmediateSwitchEndsFadesAndDelayedCallsAtOnce) {
    AnimationsImmediate = true;
    QSignalSpy shown(notice, &FadingNotice::noticeShown);
    QSignalSpy faded(notice, &FadingNotice::faded);
    notice->showNotice("Saved");
    EXPECT_TRUE(notice->isHidden());
    EXPECT_DOUBLE_EQ(notice->opacity(), 0.0);
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown.at(0).at(0).toString(), "Saved");
    EXPECT_EQ(faded.count(), 1);

    // Any widget: a fade in ends at its target and stays shown.
    QWidget panel(window);
    panel.show();
    bool done = false;
    EXPECT_EQ(FadeWidget(&panel, 0.0, 0.8, 1000, 1000, false, [&] { done = true; }), nullptr);
    EXPECT_TRUE(done);
    EXPECT_DOUBLE_EQ(WidgetOpacity(&panel), 0.8);
    EXPECT_TRUE(panel.isVisible());

    int calls = 0;
    RunLater(window, 5000, [&] { ++calls; });
    EXPECT_EQ(calls, 1);

    // Switched off again, a delayed call waits for the event loop and dies with its context.
    AnimationsImmediate = false;
    auto* context = new QObject;
    RunLater(context, 0, [&] { calls += 10; });
    RunLater(window, 0, [&] { calls += 100; });
    EXPECT_EQ(calls, 1);
    delete context;
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls > 1; }, 2000));
    QTest::qWait(20);
    EXPECT_EQ(calls, 101);
}

}  // namespace
