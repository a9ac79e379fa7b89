// Checks that a window and the controls it names lie on the screen: the
// chart names that pushed the other systems' windows off it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <initializer_list>
#include <string>

namespace textstest {

// A name of sixty words and one of five hundred letters without a space.
inline std::string SixtyWordName() {
    std::string name;
    for (int i = 0; i < 60; ++i) name += (i ? " " : "") + std::string(i % 2 ? "Nováková" : "Marie");
    return name;
}
inline std::string FiveHundredLetterName() { return std::string(500, 'W'); }

// The window inside the available area of its screen, and each control,
// shown, inside the window.
inline void ExpectOnTheScreen(QWidget& window, std::initializer_list<QWidget*> controls) {
    QApplication::processEvents();
    const QRect area = window.screen()->availableGeometry();
    EXPECT_TRUE(area.contains(window.frameGeometry()))
        << "window " << window.frameGeometry().x() << "," << window.frameGeometry().y() << " "
        << window.frameGeometry().width() << "x" << window.frameGeometry().height() << " on " << area.width() << "x"
        << area.height();
    for (QWidget* c : controls) {
        ASSERT_TRUE(c);
        EXPECT_TRUE(c->isVisible()) << c->objectName().toStdString();
        const QRect r(c->mapTo(&window, QPoint(0, 0)), c->size());
        EXPECT_TRUE(window.rect().contains(r))
            << c->objectName().toStdString() << " at " << r.x() << "," << r.y() << " " << r.width() << "x"
            << r.height() << " in " << window.width() << "x" << window.height();
    }
}

}  // namespace textstest
