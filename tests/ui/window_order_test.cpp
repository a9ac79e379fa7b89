// The order of windows on the screen and their frames: a modal window opened
// while a stay-on-top window is shown stands above it (the program's own
// windows and the toolkit's dialogs), a frame is kept inside the screen's
// available area, and no window is narrower than its title.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <functional>

#include "ui/Stacking.h"
#include "ui/Window.h"

namespace {

void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// A small dialog of the skeleton, opened modally.
class Small : public Window<Small> {
public:
    static inline Small* Global = nullptr;
    Small() : Window(nullptr, "Small", Global) {
        auto* v = new QVBoxLayout(this);
        v->addWidget(new QLabel(QStringLiteral("OK?"), this));
    }
};

// Runs `check` on the modal window of the moment once `open` has opened it,
// then closes that window; false when no modal window opened.
bool WhileModal(const std::function<void()>& open, const std::function<void(QWidget&)>& check) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        seen = true;
        check(*modal);
        if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
        else modal->close();
    });
    open();
    return seen;
}

TEST(WindowOrder, AModalWindowStandsAboveTheShownStayOnTopWindows) {
    KeepWindowsInOrder();
    QWidget tool(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
    tool.setWindowTitle(QStringLiteral("Tool"));
    struct Opening {
        const char* what;
        std::function<void()> open;
    };
    Small small;
    const Opening openings[] = {
        {"the skeleton's modal opening", [&] { small.ShowModal(); }},
        {"a message box", [] { QMessageBox::warning(nullptr, QStringLiteral("Orbelun"), QStringLiteral("Disk full")); }},
        {"an input dialog", [] { (void)QInputDialog::getText(nullptr, QStringLiteral("Key"), QStringLiteral("Key:")); }},
    };
    for (bool toolShown : {true, false}) {
        tool.setVisible(toolShown);
        Settle();
        for (const Opening& o : openings) {
            SCOPED_TRACE(std::string(o.what) + (toolShown ? " over a tool window" : " alone"));
            bool onTop = !toolShown;
            EXPECT_TRUE(WhileModal(o.open, [&](QWidget& modal) { onTop = StaysOnTop(&modal); }));
            EXPECT_EQ(onTop, toolShown);
        }
        // Closed, the window is what it was: shown again alone it is no longer on top.
        EXPECT_FALSE(StaysOnTop(&small));
        EXPECT_FALSE(small.windowHandle() && (small.windowHandle()->flags() & Qt::WindowStaysOnTopHint));
    }
    tool.hide();
}

// A window manager keeps a window above its owner only: a modal window owned by
// the main window would go under a tool window clicked while it waits. While a
// tool window is shown the modal window is owned by the whole program (no
// transient parent), and it has its owner back once it is closed; one opened
// from a modal window and a window-modal one keep theirs.
TEST(WindowOrder, AModalWindowIsOwnedByTheWholeProgramWhileAToolWindowIsShown) {
    KeepWindowsInOrder();
    QWidget owner;
    owner.setWindowTitle(QStringLiteral("Orbelun"));
    owner.show();
    QWidget tool(&owner, Qt::Tool | Qt::WindowStaysOnTopHint);
    tool.setWindowTitle(QStringLiteral("Tool"));
    Settle();
    struct Opening {
        const char* what;
        QWidget* from;
        Qt::WindowModality modality;
        bool freed;  // over a shown tool window
    };
    const Opening openings[] = {
        {"a dialog of the main window", &owner, Qt::ApplicationModal, true},
        {"a dialog of the tool window", &tool, Qt::ApplicationModal, true},
        {"a window-modal dialog", &owner, Qt::WindowModal, false},
    };
    for (bool toolShown : {true, false}) {
        tool.setVisible(toolShown);
        Settle();
        for (const Opening& o : openings) {
            SCOPED_TRACE(std::string(o.what) + (toolShown ? " over a tool window" : " alone"));
            QDialog dialog(o.from);
            dialog.setWindowModality(o.modality);
            QWindow* own = nullptr;
            QWindow* whileShown = nullptr;
            EXPECT_TRUE(WhileModal([&] { dialog.exec(); },
                                   [&](QWidget& modal) {
                                       own = o.from->windowHandle();
                                       whileShown = modal.windowHandle()->transientParent();
                                   }));
            ASSERT_TRUE(own);
            EXPECT_EQ(whileShown, toolShown && o.freed ? nullptr : own);
            EXPECT_EQ(dialog.windowHandle()->transientParent(), own);
        }
    }
    // A message box opened from a freed modal window stays owned by it.
    tool.show();
    Settle();
    QDialog outer(&owner);
    QWindow* outerParent = owner.windowHandle();
    QWindow* innerParent = nullptr;
    auto openBox = [](QWidget& from) {
        return [&from] { QMessageBox::warning(&from, QStringLiteral("Orbelun"), QStringLiteral("Disk full")); };
    };
    EXPECT_TRUE(WhileModal([&] { outer.exec(); },
                           [&](QWidget& modal) {
                               outerParent = modal.windowHandle()->transientParent();
                               EXPECT_TRUE(WhileModal(openBox(modal), [&](QWidget& box) {
                                   innerParent = box.windowHandle()->transientParent();
                               }));
                           }));
    EXPECT_EQ(outerParent, nullptr);
    EXPECT_EQ(innerParent, outer.windowHandle());
    EXPECT_EQ(outer.windowHandle()->transientParent(), owner.windowHandle());
    tool.hide();
}

TEST(WindowOrder, TheDecisionTakesOnlyModalWindowsWithoutTheHintOverAShownOne) {
    QWidget tool(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
    QDialog modal, modeless, ownHint(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint);
    modal.setWindowModality(Qt::ApplicationModal);
    ownHint.setWindowModality(Qt::ApplicationModal);
    EXPECT_FALSE(ModalMustStayOnTop(&modal));  // no stay-on-top window shown
    tool.show();
    Settle();
    EXPECT_TRUE(ModalMustStayOnTop(&modal));
    EXPECT_FALSE(ModalMustStayOnTop(&modeless));
    EXPECT_FALSE(ModalMustStayOnTop(&ownHint));
    EXPECT_FALSE(ModalMustStayOnTop(&tool));
    // A popup menu is no window to stand above.
    tool.hide();
    QMenu menu;
    menu.addAction(QStringLiteral("Copy"));
    menu.show();
    Settle();
    EXPECT_FALSE(ModalMustStayOnTop(&modal));
    menu.hide();
}

// A window as large as the whole area without its frame counted, at the
// area's corner (a window restored from maximised): the frame is brought inside.
TEST(WindowFrame, ARestoredWindowKeepsItsWholeFrameInsideTheArea) {
    struct Case {
        const char* screen;
        QRect area;
        QMargins frame;
        QPoint frameAt;
        QSize inner, minimum;
    };
    const QMargins openbox(1, 20, 1, 1), scaled(1, 10, 1, 1);
    const Case cases[] = {
        {"1280x720", {0, 0, 1280, 720}, openbox, {-1, -20}, {1280, 720}, {}},
        {"1024x700", {0, 0, 1024, 700}, openbox, {-1, -20}, {1024, 700}, {}},
        {"1024x700 with a panel at the top", {0, 30, 1024, 670}, openbox, {-1, 10}, {1024, 670}, {}},
        // At a pixel ratio of 2 a 2560 x 1440 screen is 1280 x 720 device-independent pixels.
        {"1280x720 at scale 2", {0, 0, 1280, 720}, scaled, {-1, -10}, {1280, 720}, {}},
        {"a window off the right edge", {0, 0, 1280, 720}, openbox, {1200, 300}, {400, 300}, {}},
        {"a second screen", {1280, 0, 1024, 700}, openbox, {1279, -20}, {1024, 700}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        const QRect inner = FrameInsideArea(c.frameAt, c.inner, c.frame, c.area, c.minimum);
        const QRect frame = inner.marginsAdded(c.frame);
        EXPECT_TRUE(c.area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                            << frame.height();
        EXPECT_GE(inner.top() - c.frame.top(), c.area.top());  // the title bar on the screen
    }
    // A window that cannot be made smaller than the area keeps its title bar on the screen.
    const QRect big = FrameInsideArea({-1, -20}, {1500, 900}, openbox, {0, 0, 1280, 720}, {1400, 800});
    EXPECT_EQ(big.size(), QSize(1400, 800));
    EXPECT_EQ(big.topLeft(), QPoint(1, 20));
}

// A dialog whose contents are narrower than its title: the skeleton's, one of
// fixed size, and the toolkit's input dialog; a popup is left as it is.
TEST(WindowTitle, NoWindowIsNarrowerThanItsTitle) {
    KeepWindowsInOrder();
    const QString title = QStringLiteral("Kľúč služby obrázkov dňa – nastavenie");
    {
        Small small;
        small.setWindowTitle(title);
        small.show();
        Settle();
        EXPECT_GE(small.width(), TitleWidth(&small));
        EXPECT_GT(TitleWidth(&small), QFontMetrics(small.font()).horizontalAdvance(title));
        small.close();
    }
    {
        Small fixed;
        fixed.setWindowTitle(title);
        fixed.setFixedSize(120, 80);
        fixed.show();
        Settle();
        EXPECT_GE(fixed.width(), TitleWidth(&fixed));
        fixed.close();
    }
    {
        QInputDialog prompt;
        prompt.setWindowTitle(title);
        prompt.setLabelText(QStringLiteral("Key:"));
        prompt.show();
        Settle();
        EXPECT_GE(prompt.width(), TitleWidth(&prompt));
        prompt.close();
    }
    {
        QMenu menu;
        menu.setWindowTitle(title);
        menu.addAction(QStringLiteral("Copy"));
        menu.show();
        Settle();
        EXPECT_LT(menu.width(), TitleWidth(&menu));
        menu.hide();
    }
}

}  // namespace
