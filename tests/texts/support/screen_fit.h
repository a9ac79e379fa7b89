// Checks that a window and the controls it names lie on the screen: the
// chart names that pushed the other systems' windows off it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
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

// The window as the user sees it once it has settled: the events waiting,
// then the layouts' answers to them. A control may resize itself outside its
// layout from a timer (a combo box sized to its items does, a moment after
// they change); on a busy machine that timer is due at the first look, and
// the layout puts the control back only at its next pass.
inline void Settle() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// The window inside the available area of its screen, and each control,
// shown, inside the window.
inline void ExpectOnTheScreen(QWidget& window, std::initializer_list<QWidget*> controls) {
    Settle();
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

// Each control at least as large as its layout would make it at the least:
// no text of it cut off.
inline void ExpectWhole(std::initializer_list<QWidget*> controls) {
    Settle();
    for (QWidget* c : controls) {
        ASSERT_TRUE(c);
        const QSize hint = c->sizeHint(), least = c->minimumSizeHint();
        const QSizePolicy p = c->sizePolicy();
        int w = (p.horizontalPolicy() & QSizePolicy::ShrinkFlag) && least.isValid() ? least.width() : hint.width();
        int h = (p.verticalPolicy() & QSizePolicy::ShrinkFlag) && least.isValid() ? least.height() : hint.height();
        if (auto* l = qobject_cast<QLabel*>(c); l && l->wordWrap()) h = l->heightForWidth(l->width());
        EXPECT_GE(c->width(), w) << c->objectName().toStdString();
        EXPECT_GE(c->height(), h) << c->objectName().toStdString();
    }
}

// Each control inside the scroll area can be scrolled into its view, every
// corner of it (a table larger than the view, too).
inline void ExpectScrollsIntoView(QScrollArea& area, std::initializer_list<QWidget*> controls) {
    QWidget* content = area.widget();
    ASSERT_TRUE(content);
    for (QWidget* c : controls) {
        ASSERT_TRUE(c);
        const QRect r(c->mapTo(content, QPoint(0, 0)), c->size());
        for (const QPoint& corner : {r.topLeft(), r.bottomRight(), r.topRight(), r.bottomLeft()}) {
            area.ensureVisible(corner.x(), corner.y(), 1, 1);
            QApplication::processEvents();
            const QPoint seen = content->mapTo(area.viewport(), corner);
            EXPECT_TRUE(area.viewport()->rect().contains(seen))
                << c->objectName().toStdString() << " corner " << corner.x() << "," << corner.y() << " seen at "
                << seen.x() << "," << seen.y() << " in " << area.viewport()->width() << "x"
                << area.viewport()->height();
        }
    }
    area.ensureVisible(0, 0, 0, 0);
}

}  // namespace textstest
