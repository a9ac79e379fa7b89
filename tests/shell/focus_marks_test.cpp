// The keyboard focus can be seen in every style sheet: walking a window with Tab, each
// control looks clearly different while it holds the focus (a default button
// too, whose own mark must not pass for the focus), and none of them grows,
// shrinks or moves for it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "shell/support/shell_test_util.h"

namespace {

// Pixels whose colour changed by at least this much in one channel are a change
// a user sees at a glance (the rest is antialiasing and shades of one colour).
constexpr int kClearChange = 64;

int ClearlyChangedPixels(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            const int d = std::max({std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                                    std::abs(p.blue() - q.blue())});
            n += d >= kClearChange;
        }
    return n;
}

// The size a control asks for now, not the one it remembered from before the
// focus came (buttons keep their size hint until their text changes).
QSize FreshSizeHint(QWidget* w) {
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        const QString text = b->text();
        b->setText(text + QStringLiteral("x"));
        b->setText(text);
    }
    return w->sizeHint();
}

// The control as the user sees it in its window, over what stands behind it.
QImage Seen(QWidget& window, QWidget* w) {
    return window.grab(QRect(w->mapTo(&window, QPoint(0, 0)), w->size())).toImage();
}

struct Control {
    const char* what;
    QWidget* widget;
    // How many pixels at least must change: a ring around a frame, the handle of a slider.
    int minimumChange;
};

// A window with one control of each kind that takes the focus, in Tab's order.
struct Sample {
    QMainWindow window;
    QPushButton* first;
    std::vector<Control> controls;
    Sample() {
        auto* central = new QWidget(&window);
        central->setObjectName("Central");
        auto* col = new QVBoxLayout(central);
        auto* row = new QHBoxLayout();
        col->addLayout(row);
        first = new QPushButton("Start", central);
        auto* button = new QPushButton("Uložit", central);
        auto* defaultButton = new QPushButton("Zavřít", central);
        defaultButton->setDefault(true);
        auto* tool = new QToolButton(central);
        tool->setText("B");
        for (QWidget* w : std::initializer_list<QWidget*>{first, button, defaultButton, tool}) row->addWidget(w);
        auto* check = new QCheckBox("Domy", central);
        check->setChecked(true);
        auto* unchecked = new QCheckBox("Aspekty", central);
        auto* radio = new QRadioButton("ASC - DSC", central);
        auto* edit = new QLineEdit("Praha", central);
        auto* slider = new QSlider(Qt::Horizontal, central);
        auto* tabs = new QTabBar(central);
        tabs->addTab("Osoby");
        tabs->addTab("Místa");
        for (QWidget* w : std::initializer_list<QWidget*>{check, unchecked, radio, edit, slider, tabs}) col->addWidget(w);
        window.setCentralWidget(central);
        window.resize(420, 260);
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
        // Three quarters of a ring one pixel wide round a frame; half of a check box's band.
        auto ring = [](QWidget* w) { return 3 * (w->width() + w->height()) / 2; };
        auto band = [](QWidget* w) { return w->width() * w->height() / 2; };
        controls = {
            {"push button", button, ring(button)},
            {"default push button", defaultButton, ring(defaultButton)},
            {"tool button", tool, ring(tool)},
            {"checked check box", check, band(check)},
            {"check box", unchecked, band(unchecked)},
            {"radio button", radio, band(radio)},
            {"line edit", edit, ring(edit)},
            {"slider", slider, 60},
            {"tab bar", tabs, 60},
        };
    }
};

TEST(FocusMarks, EachControlShowsTheFocusInEveryLookAndKeepsItsSize) {
    for (int n = 0; n <= 3; ++n) {
        SCOPED_TRACE("style file " + std::to_string(n));
        qApp->setStyleSheet(QString::fromStdString(
            shelltest::ReadAll(shelltest::SeedDir() + "/style/s" + std::to_string(n) + ".s")));
        Sample s;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&s.window));
        s.first->setFocus(Qt::TabFocusReason);
        for (const Control& c : s.controls) {
            SCOPED_TRACE(c.what);
            QWidget* w = c.widget;
            ASSERT_FALSE(w->hasFocus());
            const QSize hintBefore = FreshSizeHint(w);
            const QRect placeBefore = w->geometry();
            const QImage before = Seen(s.window, w);
            // Tab, as a user moves the focus.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QApplication::processEvents();
            ASSERT_TRUE(w->hasFocus()) << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
            EXPECT_EQ(FreshSizeHint(w), hintBefore);
            s.window.centralWidget()->layout()->activate();
            EXPECT_EQ(w->geometry(), placeBefore);
            const QImage after = Seen(s.window, w);
            ASSERT_EQ(after.size(), before.size());
            EXPECT_GE(ClearlyChangedPixels(before, after), c.minimumChange);
        }
    }
    qApp->setStyleSheet(QString());
}

}  // namespace
