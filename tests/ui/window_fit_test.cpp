// A window on the screen whatever its contents ask for, its handlers
// connected through its guard, and the one-line label that cuts a long text
// short and holds it whole in its tool tip.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/ElidedLabel.h"
#include "ui/Handler.h"
#include "ui/Window.h"

namespace {

// A control whose wish for room and whose least room are set by the test.
class Greedy : public QWidget {
public:
    QSize wish{300, 200}, least{50, 50};
    QSize sizeHint() const override { return wish; }
    QSize minimumSizeHint() const override { return least; }
};

// A window whose contents are set at each show, as a window fills its
// controls for the chart shown.
class Probe : public Window<Probe> {
public:
    static inline Probe* Global = nullptr;
    Probe() : Window(nullptr, "Probe", Global) {
        auto* v = new QVBoxLayout(this);
        greedy = new Greedy;
        v->addWidget(greedy);
    }
    void FormShow() override {
        greedy->wish = nextWish;
        greedy->least = nextLeast;
        greedy->updateGeometry();
    }
    Greedy* greedy;
    QSize nextWish{300, 200}, nextLeast{50, 50};
};

void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

TEST(WindowFit, AWindowFittedToTheScreenTakesItsOwnSizeAgainAtTheNextShow) {
    Probe w;
    w.show();
    Settle();
    const QSize usual = w.size();
    w.close();
    // Contents that cannot be made smaller than the screen once (a name that
    // could not be cut short): the window is as near the screen as it can be.
    const QRect area = w.screen()->availableGeometry();
    w.nextWish = w.nextLeast = QSize(area.width() + 200, 100);
    w.show();
    Settle();
    EXPECT_EQ(w.frameGeometry().left(), area.left());
    w.close();
    w.nextWish = QSize(300, 200);
    w.nextLeast = QSize(50, 50);
    w.show();
    Settle();
    EXPECT_EQ(w.size(), usual);
    w.close();
}

TEST(WindowFit, AWindowTheProgramSizedKeepsItsSize) {
    Probe w;
    w.resize(420, 310);
    w.show();
    Settle();
    w.close();
    w.show();
    Settle();
    EXPECT_EQ(w.size(), QSize(420, 310));
    w.close();
}

// A window whose controls are connected with On: what each handler does is
// set by the test, and the window counts the bodies its guard runs.
class Handlers : public Window<Handlers> {
public:
    static inline Handlers* Global = nullptr;
    Handlers() : Window(nullptr, "Handlers", Global) {
        Button = new QPushButton(this);
        Box = new QCheckBox(this);
        Other = new QPushButton(this);
        On(Button, &QPushButton::clicked, &Handlers::ButtonClick);
        On(Box, &QCheckBox::toggled, &Handlers::BoxChange);
        On(Other, &QPushButton::clicked, [this] { ran.push_back("lambda"); });
    }
    void ButtonClick() {
        ran.push_back("ButtonClick");
        if (throws == 1) throw SilentAbort();
        if (throws == 2) throw std::runtime_error("the table is locked");
    }
    void BoxChange(bool on) { ran.push_back(on ? "BoxChange on" : "BoxChange off"); }
    void RunHook(const std::function<void()>& body) override {
        ++guarded;
        Window::RunHook(body);
    }
    QPushButton *Button, *Other;
    QCheckBox* Box;
    int throws = 0, guarded = 0;
    std::vector<std::string> ran;
};

// A handler connected with On runs through the window's guard: a silent abort
// ends it quietly, any other exception shows one notice with its text; a
// handler takes the signal's argument it names; a frame that is no window
// connects its handlers the same way.
TEST(WindowHandlers, AHandlerConnectedWithOnRunsThroughTheGuard) {
    std::vector<std::string> notices;
    HandlerErrorSink = [&](const std::string& m) { notices.push_back(m); };
    struct Case {
        int throws;
        std::vector<std::string> notices;
    };
    for (const Case& c : {Case{0, {}}, Case{1, {}}, Case{2, {"the table is locked"}}}) {
        notices.clear();
        Handlers w;
        w.throws = c.throws;
        w.Button->click();
        EXPECT_EQ(w.ran, std::vector<std::string>{"ButtonClick"}) << c.throws;
        EXPECT_EQ(w.guarded, 1) << c.throws;
        EXPECT_EQ(notices, c.notices) << c.throws;
    }
    {
        Handlers w;
        w.Box->setChecked(true);
        w.Box->setChecked(false);
        w.Other->click();
        EXPECT_EQ(w.ran, (std::vector<std::string>{"BoxChange on", "BoxChange off", "lambda"}));
        EXPECT_EQ(w.guarded, 3);
    }
    {
        notices.clear();
        QWidget frame;
        auto* button = new QPushButton(&frame);
        On(&frame, button, &QPushButton::clicked, [] { throw std::runtime_error("no disk"); });
        auto* quiet = new QPushButton(&frame);
        On(&frame, quiet, &QPushButton::clicked, [] { throw SilentAbort(); });
        quiet->click();
        button->click();
        EXPECT_EQ(notices, std::vector<std::string>{"no disk"});
    }
    HandlerErrorSink = nullptr;
}

TEST(ElidedLabel, ALongTextIsCutShortAndWholeInTheToolTip) {
    QWidget holder;
    auto* v = new QVBoxLayout(&holder);
    auto* label = new ElidedLabel(&holder);
    v->addWidget(label);
    holder.resize(300, 60);
    holder.show();
    Settle();
    struct Case {
        QString text;
        bool elided;
    };
    const QString longName = QString(500, QLatin1Char('W')) + QStringLiteral(", 17.12.2026 10:54, Praha");
    for (const Case& c : {Case{QStringLiteral("Jana Nováková, Praha"), false}, Case{longName, true},
                          Case{QString(), false}}) {
        label->setText(c.text);
        EXPECT_EQ(label->text(), c.text);
        EXPECT_EQ(label->isElided(), c.elided) << c.text.size();
        EXPECT_EQ(label->toolTip(), c.elided ? c.text : QString());
        EXPECT_LE(label->width(), holder.width());
    }
    // The name is cut: the date and the place after it stay in view whole.
    label->setText(longName);
    EXPECT_TRUE(label->shownText().endsWith(QStringLiteral("W\u2026, 17.12.2026 10:54, Praha")))
        << label->shownText().toStdString();
    EXPECT_TRUE(label->shownText().startsWith(QStringLiteral("WWW")));
    // A text without parts is cut in its middle.
    label->setText(QString(300, QLatin1Char('A')) + QString(300, QLatin1Char('Z')));
    EXPECT_TRUE(label->shownText().startsWith(QStringLiteral("AAA")));
    EXPECT_TRUE(label->shownText().endsWith(QStringLiteral("ZZZ")));
    EXPECT_TRUE(label->shownText().contains(QChar(0x2026)));
    // However long the text, the label asks for no more than a line of modest width.
    EXPECT_LT(label->minimumSizeHint().width(), 50);
    EXPECT_LT(label->sizeHint().width(), label->fontMetrics().horizontalAdvance(longName) / 4);
    // A wider place shows the text whole, and the tool tip goes.
    holder.resize(label->fontMetrics().horizontalAdvance(longName) + 100, 60);
    Settle();
    EXPECT_FALSE(label->isElided());
    EXPECT_TRUE(label->toolTip().isEmpty());
}

}  // namespace
