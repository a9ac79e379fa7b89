// The main window on the common small screens (the window as a window manager
// leaves it on 1280 x 720 and 1024 x 700, in each language): the right panel
// needs no scrolling, every control of its open section stands whole inside
// it, a long chart name is elided, and the wheel's header keeps clear of the
// ring.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <cmath>
#include <cstdlib>

#include "core/Phrases.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/FrameOsobyUloz.h"
#include "shell/FramePravyVyber.h"
#include "shell/Hlavni.h"
#include "shell/Panels.h"
#include "shell/Pipeline.h"
#include "shell/Slots.h"
#include "shell/hlavni/widgets.h"
#include "shell/support/main_window_suite.h"
#include "ui/DateTimeEdit.h"
#include "wheel/Kresli.h"
#include "wheel/WheelCanvas.h"

namespace {

// The client area a window manager leaves of the screen: a title bar of 30 px.
const QSize kScreens[] = {{1280, 720 - 30}, {1024, 700 - 30}};

class SmallScreens : public shelltest::MainWindowSuite {
protected:
    static void SetUpTestSuite() { StartMainWindow({.show = shelltest::MainWindowStart::Show::Active}); }
    void SetUp() override {
        ASSERT_NE(form, nullptr);
        TFrmDotaz::QueuedAnswers.clear();
    }
    void TearDown() override { Language(0); }

    static void Language(int l) {
        LanguageIndex = static_cast<Byte>(l);
        ApplyLanguage();
        form->RefillLanguageLists();
        form->TranslateMainForm();
    }
    static void Size(const QSize& s) {
        form->resize(s);
        QApplication::processEvents();
    }
    // The natal chart of a person of that name, then the partner and transit
    // sections as the titles open them.
    static void Person(const std::string& name) {
        db::Dataset& t = *DB.TableOsoby;
        t.setFiltered(false);
        t.insert();
        t.setValue("Jmeno", name);
        t.setValue("Datum", 27000.5);
        t.setValue("Misto", 479);
        ASSERT_TRUE(t.post());
        form->Label3Click();
        if (CurrentChartSlot == kNowSlot) CurrentChartSlot = kNatalSlot;
        ASSERT_TRUE(ShowPersonInChart());
        ASSERT_EQ(CurrentChartSlot, kNatalSlot);
        ASSERT_EQ(form->CurrentSection, 1);
    }
    static void Open(int section) {
        TForm1& f = *form;
        if (section == 1) f.Label3Click();
        if (section == 2) f.Label4Click();
        if (section == 3) f.Label5Click();
        QApplication::processEvents();
    }
};

QRect In(const QWidget* w, const QWidget* ancestor) { return QRect(w->mapTo(ancestor, QPoint(0, 0)), w->size()); }

// Every visible control of the open section: whole inside its section and the
// panel, and wide enough for its text.
void ExpectSectionFits(TForm1& f, TSection* open) {
    const QRect panel = f.PanelPravy->rect();
    const QRect section = In(open, f.PanelPravy);
    EXPECT_TRUE(panel.contains(section)) << open->objectName().toStdString();
    for (QWidget* w : open->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(f.PanelPravy) || w->isWindow()) continue;
        if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QComboBox*>(w) && !qobject_cast<QLabel*>(w) &&
            !qobject_cast<DateTimeEdit*>(w))
            continue;
        const QRect r = In(w, f.PanelPravy);
        const std::string name = w->objectName().toStdString() + " in " + open->objectName().toStdString();
        EXPECT_TRUE(section.contains(r)) << name << " at " << r.x() << "," << r.y() << " " << r.width() << "x"
                                         << r.height();
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty())
            EXPECT_GE(b->width(), b->sizeHint().width()) << name;
    }
}

TEST_F(SmallScreens, TheRightPanelShowsEverySectionWholeWithoutScrolling) {
    TForm1& f = *form;
    Person("Jana Nováková");
    auto* scroll = f.PanelPravy->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    for (const QSize& screen : kScreens) {
        Size(screen);
        for (int l = 0; l < 3; ++l) {
            Language(l);
            for (int section = 1; section <= 3; ++section) {
                SCOPED_TRACE(testing::Message() << screen.width() << "x" << screen.height() << " language " << l
                                                << " section " << section);
                Open(section);
                TSection* sections[3] = {f.PanelPravyNativita, f.PanelPravyPartner, f.PanelPravyTranzit};
                EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
                // Both other titles stay in sight below or above the open section.
                for (TSection* s : sections) {
                    const QRect title = In(s->TitleRow, &f);
                    EXPECT_TRUE(f.rect().contains(title)) << s->objectName().toStdString();
                    EXPECT_TRUE(In(f.PanelPravy, &f).contains(title)) << s->objectName().toStdString();
                }
                ExpectSectionFits(f, sections[section - 1]);
            }
        }
    }
}

// A window that is laid out at a low size before it stands on the screen (as
// at start) fits its open section at once.
TEST_F(SmallScreens, TheOpenSectionFitsAWindowLaidOutBeforeItIsShown) {
    TForm1& f = *form;
    f.Label3Click();
    for (const QSize& screen : kScreens) {
        SCOPED_TRACE(screen.height());
        f.hide();
        f.resize(screen);
        f.show();
        QApplication::processEvents();
        EXPECT_FALSE(f.PanelPravy->findChild<QScrollArea*>()->verticalScrollBar()->isVisible());
        for (TSection* s : {f.PanelPravyNativita, f.PanelPravyPartner, f.PanelPravyTranzit})
            EXPECT_TRUE(In(f.PanelPravy, &f).contains(In(s->TitleRow, &f))) << s->objectName().toStdString();
        ExpectSectionFits(f, f.PanelPravyNativita);
        f.resize(1600, 1000);
    }
}

// The window starts maximised on its screen: a window manager then keeps its
// title bar and frame on the screen, never above it.
TEST(MainWindowStart, TheWindowStartsMaximisedOnItsScreen) {
    TForm1 f(nullptr, false);
    EXPECT_TRUE(f.windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(f.screen()->availableGeometry().contains(f.geometry()));
}

TEST_F(SmallScreens, TheHouseSelectorShowsItsChoiceElidedAndItsListWhole) {
    TForm1& f = *form;
    Person("Jana Nováková");
    Size(kScreens[1]);
    for (int l = 0; l < 3; ++l) {
        SCOPED_TRACE(l);
        Language(l);
        auto* combo = qobject_cast<TElidingCombo*>(f.FramePravy1->ComboDomyNativita);
        ASSERT_NE(combo, nullptr);
        const QFontMetrics fm(combo->view()->font());
        for (int i = 0; i < combo->count(); ++i)
            EXPECT_GT(combo->view()->minimumWidth(), fm.horizontalAdvance(combo->itemText(i))) << i;
        // The longest name does not fit the row: the selector elides it.
        combo->setCurrentIndex(11);  // equal houses, Ascendant on the 11th cusp
        EXPECT_TRUE(combo->shownText().endsWith(QChar(0x2026))) << combo->shownText().toStdString();
        combo->setCurrentIndex(3);  // Koch
        EXPECT_EQ(combo->shownText(), combo->currentText());
        EXPECT_TRUE(In(f.PanelPravy, &f).contains(In(combo, &f)));
    }
}

TEST_F(SmallScreens, ALongNameIsElidedInThePanelAndKeptClearOfTheRing) {
    TForm1& f = *form;
    std::string words;
    for (int i = 0; i < 60; ++i) words += (i ? " " : "") + std::string(i % 2 ? "Nováková" : "Jana");
    const std::string letters(500, 'x');
    for (const std::string& name : {words, letters}) {
        Person(name);
        for (const QSize& screen : kScreens) {
            Size(screen);
            for (int section = 1; section <= 3; ++section) {
                SCOPED_TRACE(testing::Message() << name.size() << " letters, " << screen.width() << "x"
                                                << screen.height() << " section " << section);
                Open(section);
                TFramePravy* p = PanelOfSlot(CurrentChartSlot);
                if (section == 1) {
                    const QString shown = p->LabelJmenoNativita->shownText();
                    EXPECT_LE(shown.count(u'\n') + 1, TLabelEdit::kShownLines);
                    EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
                    EXPECT_EQ(p->LabelJmenoNativita->findChild<QLabel*>()->toolTip().toStdString(), name);
                }
                ExpectSectionFits(f, section == 1 ? f.PanelPravyNativita
                                                  : section == 2 ? f.PanelPravyPartner : f.PanelPravyTranzit);

                // The header's lines, drawn into a picture of the wheel's size, never meet the ring.
                RecordingCanvas c;
                WheelPicture pic;
                pic.width = f.Image1->width();
                pic.height = f.Image1->height();
                DrawChartWheel(c, pic);
                const QPointF centre(pic.width / 2, pic.height / 2);
                bool header = false;
                int lines = 0;
                for (const WheelOp& op : c.ops) {
                    if (op.kind == WheelOp::Mark) header = op.text == QLatin1String("header");
                    if (!header || op.kind != WheelOp::Text) continue;
                    ++lines;
                    const QRectF& r = op.rect;
                    EXPECT_GE(r.left(), 0);
                    EXPECT_LE(r.right(), pic.width);
                    const double dx = std::max({r.left() - centre.x(), 0.0, centre.x() - r.right()});
                    const double dy = std::max({r.top() - centre.y(), 0.0, centre.y() - r.bottom()});
                    EXPECT_GE(std::hypot(dx, dy), WheelRadius) << op.text.left(40).toStdString();
                    // A bi-wheel's outer glyphs stand outside the ring: the header keeps clear of them too.
                    if (CurrentChartSlot > kNatalSlot)
                        EXPECT_GE(std::hypot(dx, dy), WheelRadius + 15 + GlyphSize) << op.text.left(40).toStdString();
                }
                EXPECT_GE(lines, 4);
                // The wheel stays large: the header takes at most a fifth of it.
                EXPECT_GE(WheelRadius + (CurrentChartSlot > kNatalSlot ? 15 + GlyphSize : 0),
                          0.8 * (std::min(pic.width, pic.height) / 2 - 15) - 2);
            }
        }
    }
}

}  // namespace

namespace {

// Pictures of the whole screen for a look by eye (ORBELUN_SCREENSHOT_DIR names
// the folder): the three sections in each language with a plain and two long
// names, the house list open, and a language switch with charts loaded.
TEST_F(SmallScreens, Screenshots) {
    const char* dir = std::getenv("ORBELUN_SCREENSHOT_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "ORBELUN_SCREENSHOT_DIR not set";
    TForm1& f = *form;
    const QString size = ShowOverTheScreen();
    const char* lang[3] = {"cz", "sk", "en"};
    auto shot = [&](const QString& what) {
        SaveScreen(QString("%1/small-%2-%3-%4.png").arg(dir, size, lang[LanguageIndex], what));
    };
    std::string words;
    for (int i = 0; i < 60; ++i) words += (i ? " " : "") + std::string(i % 2 ? "Nováková" : "Jana");
    const std::pair<const char*, std::string> names[] = {
        {"plain", "Jana Nováková"}, {"words", words}, {"letters", std::string(500, 'x')}};
    for (int l = 0; l < 3; ++l) {
        Language(l);
        for (const auto& [what, name] : names) {
            Person(name);
            for (int section = 1; section <= 3; ++section) {
                Open(section);
                shot(QString("%1-%2").arg(what).arg(section));
            }
        }
        Open(1);
        f.FramePravy1->ComboDomyNativita->showPopup();
        shot("houses");
        f.FramePravy1->ComboDomyNativita->hidePopup();
    }
    // English, the here-and-now chart, then Slovak chosen in the program panel.
    Language(2);
    for (int s = 0; s < kChartSlots; ++s) ChartSlots[s].ID = -1;
    SetCheckTadyTed(true);
    CurrentChartSlot = kNowSlot;
    f.SelectSection(1);
    SetSlotToNow(true);
    shot("switch-before");
    f.Label6Click();
    f.CornerButton1Click();
    {
        QSignalBlocker block(f.ComboStat);
        f.ComboStat->setCurrentIndex(1);
    }
    emit f.ComboStat->activated(1);
    QApplication::processEvents();
    shot("switch-after");
    TFrmDotaz::QueuedAnswers = {6};
    f.Label4Click();
    shot("switch-partner");
    f.Label5Click();
    shot("switch-transit");
    f.Label3Click();
}

}  // namespace
