// Controls by their paths of object names: FindControl and the finder the caption pass uses.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QWidget>
#include <map>
#include <memory>

#include "shell/Hlavni.h"
#include "shell/hlavni/find_control.h"

namespace {

// A window of its own with the same names at several depths, in scopes and in an owned window.
class FindControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::make_unique<QWidget>();
        QWidget* a = Add<QWidget>("A", root.get(), "A");
        QWidget* b = Add<QWidget>("B", root.get(), "B");
        QFrame* frame1 = Add<QFrame>("Frame1", root.get(), "Frame1");
        QFrame* frame2 = Add<QFrame>("Frame2", root.get(), "Frame2");
        MarkControlScope(frame1);
        MarkControlScope(frame2);
        auto* owned = Add<QDialog>("Owned", root.get(), "Owned");

        // Depth 3 under A, which comes first; depth 2 under B: breadth first takes B's.
        QWidget* a1 = Add<QWidget>("A1", a, "A1");
        Add<QLabel>("Target", a1, "A/A1/Target");
        Add<QLabel>("Target", b, "B/Target");
        // A scope's controls at depth 2, before anything of depth 2 outside it.
        Add<QLabel>("Target", frame1, "Frame1/Target");
        Add<QLabel>("OnlyInFrame", frame1, "Frame1/OnlyInFrame");
        Add<QLabel>("Twin", frame1, "Frame1/Twin");
        Add<QLabel>("Twin", frame2, "Frame2/Twin");
        QWidget* inner = Add<QWidget>("Inner", frame1, "Frame1/Inner");
        Add<QLabel>("Sub", inner, "Frame1/Inner/Sub");
        // A scope in a scope.
        QFrame* nested = Add<QFrame>("Nested", frame1, "Frame1/Nested");
        MarkControlScope(nested);
        Add<QLabel>("Hidden", nested, "Frame1/Nested/Hidden");
        // A window the main window owns has names of its own.
        Add<QLabel>("OnlyInWindow", owned, "Owned/OnlyInWindow");
        Add<QLabel>("Sub", owned, "Owned/Sub");
        // Objects that are not widgets are found as well.
        auto* action = new QAction(b);
        action->setObjectName("Action");
        tagged["B/Action"] = action;
    }

    template <class W>
    W* Add(const char* name, QWidget* parent, const std::string& tag) {
        auto* w = new W(parent);
        w->setObjectName(QString::fromLatin1(name));
        tagged[tag] = w;
        return w;
    }

    std::unique_ptr<QWidget> root;
    std::map<std::string, QObject*> tagged;
};

struct Case {
    const char* path;
    const char* found;  // the tag of the control found, empty for none
};

const Case kCases[] = {
    {"Target", "B/Target"},               // the first of its name breadth first
    {"A/Target", "A/A1/Target"},          // a path's names descend
    {"Frame1/Target", "Frame1/Target"},   // a path through a scope enters it
    {"Frame1", "Frame1"},                 // a scope itself is found by its name
    {"OnlyInFrame", ""},                  // a search does not enter a scope
    {"Frame1/OnlyInFrame", "Frame1/OnlyInFrame"},
    {"Twin", ""},                         // the same name in two scopes
    {"Frame1/Twin", "Frame1/Twin"},
    {"Frame2/Twin", "Frame2/Twin"},
    {"Frame1/Inner/Sub", "Frame1/Inner/Sub"},
    {"Frame1/Sub", "Frame1/Inner/Sub"},
    {"Sub", ""},                          // only in the scope and in the owned window
    {"Frame1/Hidden", ""},                // a scope in a scope is not entered either
    {"Frame1/Nested/Hidden", "Frame1/Nested/Hidden"},
    {"Owned", "Owned"},                   // an owned window is found by its name
    {"OnlyInWindow", ""},                 // but a search does not enter it
    {"Owned/OnlyInWindow", "Owned/OnlyInWindow"},
    {"Action", "B/Action"},
    {"Missing", ""},
    {"Missing/Sub", ""},
    {"Frame1/Missing/Sub", ""},
    {"Frame2/Target", ""},
};

QObject* Expected(const std::map<std::string, QObject*>& tagged, const Case& c) {
    return *c.found ? tagged.at(c.found) : nullptr;
}

TEST_F(FindControlTest, EachPathFindsTheFirstControlOfItsNameWithinItsScope) {
    // One finder for all the paths, as a caption pass uses it, and a new one for each path.
    ControlFinder shared(root.get());
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.path);
        QObject* want = Expected(tagged, c);
        EXPECT_EQ(FindControl(root.get(), c.path), want);
        EXPECT_EQ(shared.Find(c.path), want);
        EXPECT_EQ(ControlFinder(root.get()).Find(c.path), want);
    }
}

TEST_F(FindControlTest, AFinderMadeAfterAChangeSeesTheChange) {
    {
        ControlFinder before(root.get());
        EXPECT_EQ(before.Find("Target"), tagged["B/Target"]);
    }
    // A control of the same name nearer the top now comes first; a renamed one is gone.
    auto* top = new QLabel(root.get());
    top->setObjectName("Target");
    tagged["A/A1/Target"]->setObjectName("Renamed");
    ControlFinder after(root.get());
    EXPECT_EQ(after.Find("Target"), top);
    EXPECT_EQ(after.Find("A/Target"), nullptr);
    EXPECT_EQ(after.Find("A/Renamed"), tagged["A/A1/Target"]);
    EXPECT_EQ(FindControl(root.get(), "Target"), top);
}

}  // namespace
