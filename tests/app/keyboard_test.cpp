// The program's windows by keyboard alone: in every registered window (each
// page of its tabs shown in turn) Tab and Shift+Tab reach every control a user
// can operate, in reading order, each way the other's reverse, and change
// nothing on the way: no list's row, no text, no choice, no record.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QRadioButton>
#include <QHeaderView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>
#include <map>
#include <set>

#include "app/support/program_windows_suite.h"
#include "shell/Dotaz.h"
#include "shell/Hlavni.h"
#include "shell/Openers.h"

namespace {

// A control the keyboard must reach: a kind a user operates, shown and enabled
// in the window itself (not in a popup of its own).
bool Operable(QWidget* w, QWidget* window) {
    if (w->window() != window || !w->isVisible() || !w->isEnabled()) return false;
    if (qobject_cast<QScrollBar*>(w) || qobject_cast<QHeaderView*>(w)) return false;
    // A control inside another (the line edit of a spin box or a combo box) is that control.
    for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractItemView*>(p) ||
            qobject_cast<QTabBar*>(p))
            return false;
    if (auto* t = qobject_cast<QTextEdit*>(w)) return !t->isReadOnly() || t->focusPolicy() != Qt::NoFocus;
    if (auto* t = qobject_cast<QPlainTextEdit*>(w)) return !t->isReadOnly() || t->focusPolicy() != Qt::NoFocus;
    // A table the window shows for reading only takes no focus.
    if (auto* v = qobject_cast<QAbstractItemView*>(w)) return v->focusPolicy() != Qt::NoFocus;
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
           qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSlider*>(w) || qobject_cast<QTabBar*>(w);
}

QString Name(QWidget* w) {
    QString n = w->objectName();
    if (n.isEmpty()) n = QString::fromLatin1(w->metaObject()->className());
    if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty()) n += " \"" + b->text() + "\"";
    return n;
}

QRect ScreenRect(QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// b comes before a in reading order: on a's row and to its left, or above a
// and not in a column to a's right.
bool Before(QWidget* a, QWidget* b) {
    const QRect ra = ScreenRect(a), rb = ScreenRect(b);
    const bool sameRow = (rb.center().y() >= ra.top() && rb.center().y() <= ra.bottom()) ||
                         (ra.center().y() >= rb.top() && ra.center().y() <= rb.bottom());
    if (sameRow) return rb.center().x() < ra.center().x() && rb.right() <= ra.left() + 2;
    return rb.bottom() < ra.top() && rb.left() < ra.right() - 2;
}

// The control Tab must reach for `w`: one button of an exclusive radio group
// (or of the alignment buttons of a toolbar) stands for the group (the arrow
// keys move within it), as the toolkit has it.
QWidget* Stop(QWidget* w) {
    auto* r = qobject_cast<QAbstractButton*>(w);
    if (!r) return w;
    if (QButtonGroup* g = r->group(); g && g->exclusive()) return g->buttons().front();
    if (qobject_cast<QRadioButton*>(w) && r->autoExclusive() && r->parentWidget())
        for (QRadioButton* first : r->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            if (first->autoExclusive()) return first;
    return w;
}

// What Tab must not change: a list's current row (a list that had none may
// show its cursor), its selection, a text, a choice.
std::map<QWidget*, QString> StateOf(QWidget* window) {
    std::map<QWidget*, QString> s;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (qobject_cast<QHeaderView*>(w)) continue;
        if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
            QString rows;
            if (v->selectionModel())
                for (const QModelIndex& i : v->selectionModel()->selectedRows()) rows += QString::number(i.row()) + " ";
            s[w] = "selected " + rows;
            if (v->currentIndex().isValid()) s[w] += QString(" current %1").arg(v->currentIndex().row());
        }
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            s[w] = e->text();
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            s[w] = p->toPlainText();
        else if (auto* t = qobject_cast<QTextEdit*>(w))
            s[w] = t->toPlainText();
        else if (auto* c = qobject_cast<QComboBox*>(w))
            s[w] = QString::number(c->currentIndex());
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            s[w] = b->isChecked() ? "on" : "off";
        else if (auto* tb = qobject_cast<QTabBar*>(w))
            s[w] = QString::number(tb->currentIndex());
    }
    return s;
}

// The control of the window that holds the focus (a spin box for its line edit).
QWidget* Focused(QWidget* window) {
    QWidget* f = QApplication::focusWidget();
    if (!f || f->window() != window) return nullptr;
    for (QWidget* p = f; p && p != window; p = p->parentWidget())
        if (Operable(p, window)) return p;
    return f;
}

// The focus moved by `key` until it comes back: the controls in the order reached.
std::vector<QWidget*> Walk(QWidget* window, Qt::Key key) {
    std::vector<QWidget*> seen;
    QWidget* first = Focused(window);
    if (!first) return seen;
    seen.push_back(first);
    for (int i = 0; i < 200; ++i) {
        QWidget* f = QApplication::focusWidget();
        QTest::keyClick(f, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QWidget* now = Focused(window);
        if (!now || now == first) break;
        seen.push_back(now);
    }
    return seen;
}

// Everything the ruling asks of one page of one window; `where` names it.
void CheckPage(QWidget* window, const QString& where) {
    SCOPED_TRACE(where.toStdString());
    QApplication::processEvents();
    std::vector<QWidget*> operable;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (Operable(w, window)) operable.push_back(w);
    if (operable.empty()) return;
    if (!Focused(window)) operable.front()->setFocus(Qt::TabFocusReason);
    if (!Focused(window)) QTest::keyClick(window, Qt::Key_Tab);
    ASSERT_NE(Focused(window), nullptr) << "no control takes the focus";
    const auto before = StateOf(window);
    const std::vector<QWidget*> forth = Walk(window, Qt::Key_Tab);
    const std::vector<QWidget*> back = Walk(window, Qt::Key_Backtab);
    // Every control reached.
    std::set<QWidget*> reached;
    for (QWidget* w : forth) reached.insert(Stop(w));
    QStringList missing;
    for (QWidget* w : operable)
        if (!reached.count(Stop(w))) missing << Name(w);
    EXPECT_TRUE(missing.isEmpty()) << "not reached by Tab: " << missing.join(", ").toStdString();
    // In reading order: one step back in the whole round, where it starts again.
    QStringList backSteps;
    for (size_t i = 0; i < forth.size(); ++i) {
        QWidget* a = forth[i];
        QWidget* b = forth[(i + 1) % forth.size()];
        auto at = [](QWidget* w) {
            const QRect r = ScreenRect(w);
            return QString(" (%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        if (Before(a, b)) backSteps << Name(a) + at(a) + " -> " + Name(b) + at(b);
    }
    QStringList round;
    for (QWidget* w : forth) round << Name(w);
    EXPECT_LE(backSteps.size(), 1) << "out of reading order: " << backSteps.join("; ").toStdString() << "\n  round: "
                                   << round.join(", ").toStdString();
    // Shift+Tab the same way back.
    std::vector<QWidget*> reversed(forth.rbegin(), forth.rend());
    if (!reversed.empty()) std::rotate(reversed.begin(), reversed.end() - 1, reversed.end());
    EXPECT_EQ(back.size(), forth.size());
    if (back.size() == forth.size()) {
        QStringList differ;
        for (size_t i = 0; i < back.size(); ++i)
            if (back[i] != reversed[i]) differ << Name(back[i]) + " instead of " + Name(reversed[i]);
        EXPECT_TRUE(differ.isEmpty()) << "Shift+Tab: " << differ.join("; ").toStdString();
    }
    // Nothing changed.
    const auto after = StateOf(window);
    QStringList changed;
    for (const auto& [w, value] : before) {
        auto it = after.find(w);
        const bool cursorShown = value.startsWith("selected ") && !value.contains(" current") &&
                                 it != after.end() && it->second.startsWith(value + " current");
        if (it != after.end() && it->second != value && !cursorShown) changed << Name(w) + ": " + value + " -> " + it->second;
    }
    EXPECT_TRUE(changed.isEmpty()) << "changed by Tab: " << changed.join("; ").toStdString();
}

// Each page of each tab control that can be chosen, then the window as it opened.
void CheckWindow(QWidget* window) {
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
    const QString name = window->objectName();
    std::vector<QTabWidget*> tabs;
    for (QTabWidget* t : window->findChildren<QTabWidget*>())
        if (t->isVisible()) tabs.push_back(t);
    if (tabs.empty()) {
        CheckPage(window, name);
        return;
    }
    for (QTabWidget* t : tabs) {
        const int opened = t->currentIndex();
        for (int i = 0; i < t->count(); ++i) {
            if (!t->isTabEnabled(i)) continue;
            t->setCurrentIndex(i);
            CheckPage(window, name + " page " + QString::number(i));
        }
        t->setCurrentIndex(opened);
    }
}

class Keyboard : public apptest::ProgramWindowsSuite {};

TEST_F(Keyboard, TabReachesEveryControlOfEveryWindowInReadingOrderAndChangesNothing) {
    form->show();
    QApplication::processEvents();
    CheckWindow(form);
    for (const std::string& name : RegisteredWindowNames()) {
        SCOPED_TRACE(name);
        bool checked = false;
        // Checked where it stands once shown, modal or not, and then closed.
        QTimer::singleShot(0, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) w = ExistingWindow(name);
            if (!w || !w->isVisible()) return;
            checked = true;
            CheckWindow(w);
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
            else
                w->close();
        });
        OpenWindow(name, OpenMode::Modal);
        QApplication::processEvents();
        EXPECT_TRUE(checked) << "the window did not open";
        TFrmDotaz::ShownTexts.clear();
    }
}

}  // namespace
