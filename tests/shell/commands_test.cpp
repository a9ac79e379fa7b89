// The main window's commands on a started program in a temporary home: the
// refusals before a window opens, the opening modes of the registered windows
// (stand-ins with the windows' object names), the shortcuts in the slots they
// serve, the wheel saved as a picture, the manual and the picture-of-the-day
// probe. Every hand-over to the system is recorded, none reaches it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "core/DateCodec.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/FrameOsobyUloz.h"
#include "shell/FramePravyVyber.h"
#include "shell/Hlavni.h"
#include "shell/Openers.h"
#include "shell/Panels.h"
#include "shell/Slots.h"
#include "shell/support/main_window_suite.h"
#include "shell/support/shell_test_util.h"
#include "support/screen_runs.h"
#include "ui/Animation.h"
#include "ui/Handler.h"
#include "wheel/Kresli.h"

using shelltest::QueryValue;

namespace {

// A stand-in for a window of another part of the program. It counts its
// showings and hidings, records whether it was modal, and a modal one answers
// at once.
class StubWindow : public QDialog {
public:
    // The object name is the name the window is registered under. The answer is the result code a
    // modal showing ends with, Accepted unless given.
    explicit StubWindow(const char* name, int answer = QDialog::Accepted) : answer_(answer) {
        setObjectName(QString::fromLatin1(name));
        resize(200, 100);
    }
    // Counted in showEvent and hideEvent, so a test can tell a new showing from a window merely
    // brought forward.
    int shows = 0;
    int hides = 0;
    bool modalAtShow = false;
    // Called inside showEvent, so a test can sample other state at the very moment the window
    // appears.
    std::function<void()> onShow;

protected:
    // The modality is sampled before onShow runs. A modal window ends itself with done() on the
    // next pass of the event loop, so a command that waits on it returns without any input.
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        ++shows;
        modalAtShow = isModal();
        if (onShow) onShow();
        if (modalAtShow) QTimer::singleShot(0, this, [this] { done(answer_); });
    }
    void hideEvent(QHideEvent* e) override {
        QDialog::hideEvent(e);
        ++hides;
    }

private:
    int answer_;
};

// Registers the window `name` as made anew at each opening, a stand-in each
// time: `made` counts them and `last` follows the newest. The registration is
// given back for a test that changes it.
WindowRegistration RegisterNewEachOpening(const char* name, int& made, QPointer<StubWindow>& last) {
    // Each opening calls the factory. It counts the window in `made` and points `last` at it.
    // Because `last` is a QPointer, it turns null once the window is deleted, which the tests use
    // to see that a window was freed. `made`, `last` and `name` are captured by reference or
    // pointer and must outlive the registration.
    WindowRegistration r;
    r.newEachOpening = true;
    r.window = [name, &made, &last] {
        ++made;
        last = new StubWindow(name);
        return last.data();
    };
    RegisterWindow(name, r);
    return r;
}

// A window made for one opening that will not show: it throws, or stays hidden.
class RefusingWindow : public QWidget {
public:
    // Uses the colour window's name and is a top-level window, so the colour command takes it for
    // its own.
    explicit RefusingWindow(bool throws) : throws_(throws) {
        setObjectName("FrmColor");
        setWindowFlag(Qt::Window);
    }
    // Hiding passes through to QWidget. Showing either throws or does nothing, so the window never
    // becomes visible either way.
    void setVisible(bool visible) override {
        if (!visible) QWidget::setVisible(false);
        else if (throws_) throw std::runtime_error("no screen for the colours");
    }

private:
    bool throws_;
};

class CommandsTest : public shelltest::MainWindowSuite {
protected:
    // The main window is started once for the whole suite, sized to 1400x900 before it is first
    // shown, and made active. The result of waiting for activation is ignored, so the suite goes
    // on if the window is not active within 500 ms.
    static void SetUpTestSuite() {
        ASSERT_NO_FATAL_FAILURE(StartMainWindow({.show = shelltest::MainWindowStart::Show::Later}));
        form->resize(1400, 900);
        form->show();
        QApplication::setActiveWindow(form);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        (void)QTest::qWaitForWindowActive(form, 500);
    }
    void SetUp() override {
        ASSERT_NE(form, nullptr);
        TFrmDotaz::ShownTexts.clear();
        opened.clear();
        // Every hand-over to the system goes through this recorder, which reports success. The
        // tests read the paths from `opened`.
        OpenWithSystem = [this](const QString& path) {
            opened.push_back(path.toStdString());
            return true;
        };
        HereAndNow();
    }
    void TearDown() override {
        // Unregisters every command's window and three more names before the owned windows are
        // destroyed. A registration still in place would return a pointer into `stubs` after it is
        // cleared.
        for (const CommandOpener& c : CommandOpeners()) UnregisterWindow(c.window);
        for (const char* n : {"FrmInfo", "FrmOsoby", "FrmMista"}) UnregisterWindow(n);
        stubs.clear();
        OpenWithSystem = nullptr;
        form->HidePopupPanels();
        QApplication::setActiveWindow(form);
    }

    // The here-and-now chart without a natal person, in the natal section.
    static void HereAndNow() {
        // An ID of -1 in every slot and no temporary person leave no person loaded. Then the
        // here-and-now chart is shown in section 1 at the present moment.
        for (int s = 0; s < kChartSlots; ++s) ChartSlots[s].ID = -1;
        TempPersonId = 0;
        SetCheckTadyTed(true);
        CurrentChartSlot = kNowSlot;
        SetHereAndNowPanel(true);
        form->SelectSection(1);
        SetSlotToNow(true);
    }
    // A saved natal person in slot 2, shown.
    static void NatalPerson(double latitude = 50.08, bool timeUnknown = false) {
        // Slot 2 becomes a copy of the here-and-now chart with ID 77 and a name, so it counts as a
        // saved natal person. The latitude and the unknown-time flag are what the refusal checks
        // read.
        ChartSlots[kNatalSlot] = ChartSlots[kNowSlot];
        ChartSlots[kNatalSlot].ID = 77;
        ChartSlots[kNatalSlot].Jmeno = "Anna";
        ChartSlots[kNatalSlot].MistoSirka = latitude;
        ChartSlots[kNatalSlot].CasNeznamy = timeUnknown;
        CurrentChartSlot = kNatalSlot;
        SetCheckTadyTed(false);
        SetHereAndNowPanel(false);
        // The natal person controls are enabled and the unsaved-chart buttons switched off, as
        // after loading a saved person.
        EnableNatalPersonControls();
        SetUnsavedChartButtons(false);
    }
    // Registers a stand-in under its object name.
    StubWindow* Stub(const char* name, int answer = QDialog::Accepted) {
        // The window is owned by `stubs` and the registration returns that same window at every
        // opening. Registering a name again replaces the earlier window, so a test can take a
        // fresh one for each case.
        stubs.push_back(std::make_unique<StubWindow>(name, answer));
        StubWindow* w = stubs.back().get();
        WindowRegistration r;
        r.window = [w] { return w; };
        RegisterWindow(name, r);
        return w;
    }
    static int Rows(const char* table) {
        // Counts the rows of a table in the personal database file, to see whether a command
        // stored a person.
        return static_cast<int>(
            QueryValue(home->File("personal"), std::string("SELECT COUNT(*) FROM ") + table).toInt());
    }
    static void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // Sent to the main window, so a key reaches the window's actions as the user would press
        // it.
        QTest::keyClick(form, static_cast<Qt::Key>(key), mods);
    }

    std::vector<std::unique_ptr<StubWindow>> stubs;
    std::vector<std::string> opened;
};

// Four names for the same fixture, grouping the tests by what they cover.
class Commands : public CommandsTest {};
class Shortcuts : public CommandsTest {};
class SaveWheel : public CommandsTest {};
class HostProbe : public CommandsTest {};

// ---- refusals ------------------------------------------------------------------------

TEST_F(Commands, RefusalsComeBeforeTheWindowWithTheirNotices) {
    struct Case {
        const char* what;
        void (TForm1::*handler)();
        const char* window;
        double latitude;
        bool timeUnknown;
        int notice;  // 0: the window opens
    };
    // Notice 0 means the window opens. For the tattvas, latitude is checked first: at 66 without a
    // time the polar notice 1197 comes, not the time notice 1198. Latitude 66 and -70 are refused,
    // while -65.99 opens. The four pillars need only a time, so latitude 80 opens.
    const Case cases[] = {
        {"tattvas at 66 without time: latitude first", &TForm1::CornerButton36Click, "FrmTattvy", 66.0, true, 1197},
        {"tattvas at -70 with time", &TForm1::CornerButton36Click, "FrmTattvy", -70.0, false, 1197},
        {"tattvas at 50 without time", &TForm1::CornerButton36Click, "FrmTattvy", 50.0, true, 1198},
        {"tattvas just inside the polar circle", &TForm1::CornerButton36Click, "FrmTattvy", -65.99, false, 0},
        {"four pillars without time", &TForm1::CornerButton35Click, "FrmTibet", 50.0, true, 1196},
        {"four pillars at 80 with time", &TForm1::CornerButton35Click, "FrmTibet", 80.0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StubWindow* w = Stub(c.window);
        NatalPerson(c.latitude, c.timeUnknown);
        TFrmDotaz::ShownTexts.clear();
        (form->*c.handler)();
        if (c.notice) {
            ASSERT_EQ(TFrmDotaz::ShownTexts.size(), 1u);
            EXPECT_EQ(TFrmDotaz::ShownTexts[0], GetPhrase(c.notice));
            EXPECT_EQ(w->shows, 0);
        } else {
            EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
            EXPECT_EQ(w->shows, 1);
            EXPECT_TRUE(w->modalAtShow);
        }
    }
    // Phrase 1197 must not be empty, or the notice comparisons above could pass by matching two
    // empty texts.
    EXPECT_FALSE(GetPhrase(1197).empty());
}

TEST_F(Commands, PeriodSearchWithoutATransitAspectOpensTheAspectChoice) {
    StubWindow* w = Stub("FrmAspektyObdobi");
    // The transit aspect choice is saved and restored at the end, so the other tests keep their
    // aspects.
    bool saved[kAspectKinds + 1];
    std::copy(std::begin(AspectShown[kTransitSlot]), std::end(AspectShown[kTransitSlot]), saved);
    // With every transit aspect off, the period search shows notice 67 and opens the aspect panel
    // instead of its window.
    for (int n = 1; n <= kAspectKinds; ++n) AspectShown[kTransitSlot][n] = false;
    form->CornerButton26Click();
    ASSERT_EQ(TFrmDotaz::ShownTexts.size(), 1u);
    EXPECT_EQ(TFrmDotaz::ShownTexts[0], GetPhrase(67));
    EXPECT_TRUE(form->PanelAspekty->isVisible());
    EXPECT_EQ(w->shows, 0);
    // One aspect is enough.
    AspectShown[kTransitSlot][kAspectKinds] = true;
    TFrmDotaz::ShownTexts.clear();
    form->CornerButton26Click();
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
    EXPECT_EQ(w->shows, 1);
    EXPECT_FALSE(form->PanelAspekty->isVisible());
    std::copy(std::begin(saved), std::end(saved), AspectShown[kTransitSlot]);
}

TEST_F(Commands, ConstellationSearchBeforeAnyPersonOpensThePersonsPopup) {
    StubWindow* w = Stub("FrmKonstelace");
    // A spy on the persons-popup button counts the clicks the command makes on it.
    QSignalSpy popup(form->CornerButton[8], &QPushButton::clicked);
    // With no person loaded, the command clicks the persons popup and does not open its window.
    PersonLoaded = false;
    form->CornerButton27Click();
    EXPECT_EQ(popup.count(), 1);
    EXPECT_EQ(w->shows, 0);
    // After a person was loaded, the here-and-now chart becomes a temporary person first.
    PersonLoaded = true;
    const int persons = Rows("Osoby");
    form->CornerButton27Click();
    EXPECT_EQ(Rows("Osoby"), persons + 1);
    EXPECT_GT(TempPersonId, 0);
    EXPECT_EQ(w->shows, 1);
    EXPECT_EQ(popup.count(), 1);
    PersonLoaded = false;
}

// ---- opening modes -------------------------------------------------------------------

TEST_F(Commands, ModalWindowsOpenAfterThePopupsAndTheAnimationAreGone) {
    StubWindow* animation = Stub("FrmAnimace");
    struct Case {
        void (TForm1::*handler)();
        const char* window;
        bool hides;
        bool closesAnimation;
    };
    // `hides` says whether the persons popup is already hidden when the window shows.
    // `closesAnimation` says whether the animation window is. Each is sampled by onShow at the
    // moment of showing.
    const Case cases[] = {
        {&TForm1::CornerButton21Click, "FrmSumar", true, false},
        {&TForm1::CornerButton19Click, "FrmPolohy", true, false},
        {&TForm1::CornerButton23Click, "FrmAspektyNat", true, false},
        {&TForm1::CornerButton28Click, "FrmEfemeridy", true, true},
        {&TForm1::CornerButton31Click, "FrmVyklady", true, true},
        {&TForm1::CornerButton30Click, "FrmNumera", true, true},
        {&TForm1::CornerButton38Click, "FrmKeltMay", false, false},
        {&TForm1::CornerButton5Click, "FrmOrbisy", true, false},
        {&TForm1::CornerButton4Click, "FrmLC", true, false},
        {&TForm1::CornerButton29Click, "FrmAstroVyklad", true, false},
        {&TForm1::CornerButton34Click, "FrmNumVyklad", true, false},
        {&TForm1::CornerSymbolClick, "FrmSymbol", true, false},
        {&TForm1::Button4Click, "FrmLunar", false, false},
        {&TForm1::ButtNovinkyClick, "FrmNovinky", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        StubWindow* w = Stub(c.window);
        bool popupAtShow = true, animationAtShow = true;
        w->onShow = [&] {
            popupAtShow = form->PanelOsoby->isVisible();
            animationAtShow = animation->isVisible();
        };
        animation->show();
        form->PanelOsoby->show();
        (form->*c.handler)();
        // A modal window has answered and closed before the handler returns, so it was shown once
        // and is no longer visible.
        EXPECT_EQ(w->shows, 1);
        EXPECT_TRUE(w->modalAtShow);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(popupAtShow, !c.hides);
        EXPECT_EQ(animationAtShow, !c.closesAnimation);
        animation->hide();
    }
    // The partner and transit copies share the natal handlers.
    StubWindow* summary = Stub("FrmSumar");
    // Buttons 21, 12 and 16 all open the summary window, so it is shown three times.
    for (int b : {21, 12, 16}) form->CornerButton[b]->click();
    EXPECT_EQ(summary->shows, 3);
}

// A plain window shown modally: the command waits until it has closed.
class PlainWindow : public QWidget {
public:
    // A plain QWidget, not a dialog. It records whether it was shown application-modal and closes
    // itself 20 ms after showing.
    PlainWindow() {
        setObjectName("FrmSumar");
        setWindowFlag(Qt::Window);
    }
    bool modalAtShow = false;
    bool closed = false;

protected:
    void showEvent(QShowEvent*) override {
        modalAtShow = windowModality() == Qt::ApplicationModal;
        QTimer::singleShot(20, this, [this] {
            closed = true;
            close();
        });
    }
};

// The window lives on the stack, and the registration captures its address.
TEST_F(Commands, APlainWindowIsWaitedForLikeADialog) {
    PlainWindow w;
    WindowRegistration r;
    r.window = [&w] { return &w; };
    RegisterWindow("FrmSumar", r);
    form->CornerButton21Click();
    // The command showed the window application-modal and waited for it to close. Once it
    // returned, the window was closed and its modality set back to NonModal.
    EXPECT_TRUE(w.modalAtShow);
    EXPECT_TRUE(w.closed);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.windowModality(), Qt::NonModal);
}

TEST_F(Commands, ToolWindowsComeForwardOrAreShownAgain) {
    struct Case {
        void (TForm1::*handler)();
        const char* window;
        bool reshown;  // closed first when shown, then shown
    };
    // `reshown` windows are hidden and shown again by a second command, giving one hide and two
    // shows. The others are brought forward without a second showEvent.
    const Case cases[] = {
        {&TForm1::CornerButton24Click, "FrmAnimace", false}, {&TForm1::CornerButton25Click, "FrmDirekce", false},
        {&TForm1::CornerButtonBioClick, "FrmBio", true},     {&TForm1::MenuItem15Click, "FrmSlunce", true},
        {&TForm1::MenuItem10Click, "FrmKalkulacka", true},   {&TForm1::MenuItem12Click, "FrmNarozky", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        StubWindow* w = Stub(c.window);
        (form->*c.handler)();
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(w->modalAtShow);
        EXPECT_EQ(w->shows, 1);
        (form->*c.handler)();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->hides, c.reshown ? 1 : 0);
        EXPECT_EQ(w->shows, c.reshown ? 2 : 1);
        // Hidden, so the next case finds no window of this kind open.
        w->hide();
    }
    // The natal and partner titles close the directions window, the partner and transit titles the animation.
    StubWindow* directions = Stub("FrmDirekce");
    StubWindow* animation = Stub("FrmAnimace");
    directions->show();
    animation->show();
    NatalPerson();
    // The transit title hides the animation window but leaves the directions window. The natal
    // title then hides the directions window.
    form->Label5Click();
    EXPECT_FALSE(animation->isVisible());
    EXPECT_TRUE(directions->isVisible());
    form->Label3Click();
    EXPECT_FALSE(directions->isVisible());
}

TEST_F(Commands, AnUnregisteredWindowLeavesEverythingAsItWas) {
    const QWidgetList before = QApplication::topLevelWidgets();
    // With none of these windows registered, each handler must do nothing.
    for (auto h : {&TForm1::CornerButton21Click, &TForm1::CornerButton24Click, &TForm1::CornerButtonBioClick,
                   &TForm1::Button7Click, &TForm1::ButtRadyClick, &TForm1::MenuItem12Click, &TForm1::CornerButton7Click,
                   &TForm1::CornerButton3Click})
        (form->*h)();
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
    int visible = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) visible += w != form && w->isVisible() && w->isWindow();
    EXPECT_EQ(visible, 0);
    EXPECT_EQ(CurrentChartSlot, kNowSlot);
    // The same number of top-level widgets shows that no handler created a window and left it
    // behind.
    EXPECT_EQ(QApplication::topLevelWidgets().size(), before.size());
}

TEST_F(Commands, AColourWindowIsMadeForEachOpeningAndFreedWhenItFails) {
    int made = 0;
    QPointer<StubWindow> last;
    // The registration is kept so the second half can swap its factory and register it again.
    WindowRegistration r = RegisterNewEachOpening("FrmColor", made, last);
    form->PanelKresli->show();
    form->Button7->click();
    ASSERT_TRUE(last);
    EXPECT_TRUE(last->isVisible());
    EXPECT_FALSE(last->modalAtShow);
    // The colour window opens non-modally and hides the drawing panel.
    EXPECT_FALSE(form->PanelKresli->isVisible());
    // A second click brings the open window forward instead of making another.
    QPointer<StubWindow> first = last;
    form->Button7->click();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(first->shows, 1);
    // Closed, it frees itself; the next click makes a new one.
    first->close();
    // Runs the deleteLater the closed window posted, so the QPointer can show that the window
    // freed itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    form->Button7->click();
    EXPECT_EQ(made, 2);
    ASSERT_TRUE(last);
    // Deleted by hand, since this window is never closed.
    delete last.data();

    // A window that cannot be shown is freed, whether its showing throws or it stays hidden.
    for (bool throws : {true, false}) {
        SCOPED_TRACE(throws ? "throws" : "stays hidden");
        QPointer<RefusingWindow> refusing;
        // `r` keeps newEachOpening from the earlier registration, so only the factory changes.
        r.window = [&] {
            refusing = new RefusingWindow(throws);
            return refusing.data();
        };
        RegisterWindow("FrmColor", r);
        std::vector<std::string> errors;
        // Errors a handler catches go to this sink. The throwing window must give exactly one, and
        // the hidden one none. Both windows must be deleted.
        HandlerErrorSink = [&](const std::string& m) { errors.push_back(m); };
        form->Button7->click();
        HandlerErrorSink = nullptr;
        EXPECT_FALSE(refusing);
        EXPECT_EQ(errors.size(), throws ? 1u : 0u);
    }
}

TEST_F(Commands, PersonsAndPlacesWindowsGetWhatTheyOpenWith) {
    StubWindow* persons = Stub("FrmOsoby");
    int runs = 0;
    {
        WindowRegistration r;
        r.window = [persons] { return persons; };
        // Sets EditorOpenFlags[1] and counts its runs, so the places part below can see whether it
        // ran again.
        r.runOnce = [&] {
            ++runs;
            EditorOpenFlags[1] = true;
        };
        RegisterWindow("FrmOsoby", r);
    }
    // The state is preset with values the command must clear. At showing, the person ID is -1 and
    // the two flags are off.
    PersonWindowState = PersonWindowStateT{};
    PersonWindowState.PersonId = 5;
    PersonWindowState.NewPerson = true;
    PersonWindowState.CloseAfterSave = true;
    PersonWindowStateT atShow;
    persons->onShow = [&] { atShow = PersonWindowState; };
    form->CornerButton[2]->click();
    EXPECT_EQ(persons->shows, 1);
    EXPECT_TRUE(persons->modalAtShow);
    EXPECT_EQ(atShow.PersonId, -1);
    EXPECT_FALSE(atShow.NewPerson);
    EXPECT_FALSE(atShow.CloseAfterSave);

    // The places window: a new one each time, freed when closed; the persons
    // window runs its show and close once before the first.
    int made = 0;
    QPointer<StubWindow> place;
    bool syncAtShow = true;
    int placeAtShow = -1;
    WindowRegistration r;
    r.newEachOpening = true;
    // The places window is made anew for each opening. At showing it samples PlaceSyncEnabled and
    // the place ID, which the command sets to false and 0 over the preset values.
    r.window = [&] {
        ++made;
        place = new StubWindow("FrmMista");
        place->onShow = [&] {
            syncAtShow = PlaceSyncEnabled;
            placeAtShow = PersonWindowState.PlaceId;
        };
        return place.data();
    };
    RegisterWindow("FrmMista", r);
    // Cleared before the first places opening. The runOnce hook has run once by then and does not
    // run again at the second opening.
    EditorOpenFlags[1] = false;
    PlaceSyncEnabled = true;
    PersonWindowState.PlaceId = 9;
    form->CornerButton[3]->click();
    // The modal window has closed itself. Running the deferred deletes then frees it, so `place`
    // turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(syncAtShow);
    EXPECT_EQ(placeAtShow, 0);
    EXPECT_FALSE(place);
    form->CornerButton[3]->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(runs, 1);
    // The place button of a birth-data panel goes the same way.
    form->FramePravy1->CornerButton10->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(made, 3);
    // Restores the flag that the places command turned off.
    PlaceSyncEnabled = true;
}

TEST_F(Commands, ObjectChoiceRecomputesTheNatalChartOnlyOnOk) {
    // A rejected object choice leaves the transit chart and section 3 as they were.
    StubWindow* cancel = Stub("FrmVyber", QDialog::Rejected);
    NatalPerson();
    form->Label5Click();
    ASSERT_EQ(CurrentChartSlot, kTransitSlot);
    form->CornerButton7Click();
    EXPECT_EQ(cancel->shows, 1);
    EXPECT_EQ(CurrentChartSlot, kTransitSlot);
    EXPECT_EQ(form->CurrentSection, 3);
    // An accepted one replaces the registration and goes to the natal chart in section 1.
    StubWindow* ok = Stub("FrmVyber", QDialog::Accepted);
    form->CornerButton7Click();
    EXPECT_EQ(ok->shows, 1);
    EXPECT_EQ(CurrentChartSlot, kNatalSlot);
    EXPECT_EQ(form->CurrentSection, 1);
}

TEST_F(Commands, AboutAndTipsShareOneWindowByItsMode) {
    StubWindow* w = Stub("FrmInfoText");
    std::vector<int> modes;
    // Both buttons open the same window. Its mode, read at showing, is 2 after the tips button and
    // 1 after the about button.
    w->onShow = [&] { modes.push_back(InfoTextMode); };
    form->ButtRady->click();
    form->ButtInfoText->click();
    EXPECT_EQ(modes, (std::vector<int>{2, 1}));
}

TEST_F(Commands, TheExtraMenuOpensUnderItsButton) {
    form->Button8->click();
    ASSERT_TRUE(form->PopupMenuExtra->isVisible());
    // The menu's top-left corner must lie at the bottom middle of its button, within one pixel.
    const QPoint below = form->Button8->mapToGlobal(QPoint(form->Button8->width() / 2, form->Button8->height()));
    EXPECT_NEAR(form->PopupMenuExtra->geometry().top(), below.y(), 1);
    EXPECT_NEAR(form->PopupMenuExtra->geometry().left(), below.x(), 1);
    form->PopupMenuExtra->hide();
    StubWindow* lunar = Stub("FrmLunar");
    form->MenuItem11->trigger();
    EXPECT_EQ(lunar->shows, 1);
    EXPECT_TRUE(lunar->modalAtShow);
}

TEST_F(Commands, TheManualFollowsTheLanguage) {
    const std::string dir = home->DataFolder();
    struct Case {
        int language;
        bool present;
        const char* file;
    };
    // Language 2 opens ManualOE.pdf, and languages 0 and 1 open ManualOB4.pdf. The other
    // language's manual is always present, so a missing one cannot be replaced by it.
    const Case cases[] = {{2, true, "ManualOE.pdf"}, {1, true, "ManualOB4.pdf"}, {0, true, "ManualOB4.pdf"},
                          {2, false, "ManualOE.pdf"}, {0, false, "ManualOB4.pdf"}};
    const Byte saved = LanguageIndex;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " language " + std::to_string(c.language));
        std::filesystem::remove(dir + "ManualOE.pdf");
        std::filesystem::remove(dir + "ManualOB4.pdf");
        // The other language's manual is there in every case.
        std::ofstream(dir + (std::string(c.file) == "ManualOE.pdf" ? "ManualOB4.pdf" : "ManualOE.pdf")) << "%PDF";
        // Only "%PDF" is written, enough for a file that exists.
        if (c.present) std::ofstream(dir + c.file) << "%PDF";
        LanguageIndex = static_cast<Byte>(c.language);
        opened.clear();
        TFrmDotaz::ShownTexts.clear();
        form->ButtManual->click();
        if (c.present) {
            EXPECT_EQ(opened, (std::vector<std::string>{dir + c.file}));
            EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
        } else {
            EXPECT_TRUE(opened.empty());
            // A missing manual gives notice 1194 and nothing is opened.
            EXPECT_EQ(TFrmDotaz::ShownTexts, (std::vector<std::string>{GetPhrase(1194)}));
        }
    }
    LanguageIndex = saved;
}

// ---- shortcuts -----------------------------------------------------------------------

TEST_F(Shortcuts, EachKeyHasItsItemAndF8GoesFromThePartnerToHereAndNow) {
    // Each MenuItem1 to MenuItem9 has its key and is among the window's own actions. That is why
    // the keys work while the menu stays closed, as the check on PopupMenu1 below shows.
    const std::pair<int, QKeySequence> keys[] = {
        {1, QKeySequence(Qt::CTRL | Qt::Key_O)}, {2, QKeySequence(Qt::CTRL | Qt::Key_M)}, {3, QKeySequence(Qt::Key_F5)},
        {4, QKeySequence(Qt::Key_F6)},           {5, QKeySequence(Qt::Key_F7)},           {6, QKeySequence(Qt::Key_F8)},
        {7, QKeySequence(Qt::CTRL | Qt::Key_S)}, {8, QKeySequence(Qt::Key_F12)},          {9, QKeySequence(Qt::CTRL | Qt::Key_N)}};
    for (const auto& [n, key] : keys) {
        QAction* a = form->findChild<QAction*>(QStringLiteral("MenuItem%1").arg(n));
        ASSERT_NE(a, nullptr) << n;
        EXPECT_EQ(a->shortcut(), key) << n;
        EXPECT_TRUE(form->actions().contains(a)) << n;
    }
    EXPECT_FALSE(form->PopupMenu1->isVisible());
    // F8 from the partner chart: first the natal section, then here and now.
    NatalPerson();
    Key(Qt::Key_F6);
    ASSERT_EQ(CurrentChartSlot, kPartnerSlot);
    ASSERT_EQ(form->CurrentSection, 2);
    // One F8 press on the partner chart goes through the natal section to the here-and-now chart,
    // with its check box ticked and the natal panel shown.
    Key(Qt::Key_F8);
    EXPECT_EQ(CurrentChartSlot, kNowSlot);
    EXPECT_TRUE(form->CheckTadyTed->isChecked());
    EXPECT_EQ(form->CurrentSection, 1);
    EXPECT_TRUE(form->PanelPravyNat->isVisible());
    // F7 and F5 switch to the transit and back to the natal chart.
    NatalPerson();
    Key(Qt::Key_F7);
    EXPECT_EQ(CurrentChartSlot, kTransitSlot);
    Key(Qt::Key_F5);
    EXPECT_EQ(CurrentChartSlot, kNatalSlot);
}

// F8 toggles between the natal and the here-and-now chart. Going back restores the same natal
// person ID.
TEST_F(Shortcuts, F8TogglesHereAndNowFromTheNatalChartAndBack) {
    NatalPerson();
    ASSERT_EQ(CurrentChartSlot, kNatalSlot);
    const int natalId = ChartSlots[kNatalSlot].ID;
    Key(Qt::Key_F8);
    EXPECT_EQ(CurrentChartSlot, kNowSlot);
    EXPECT_TRUE(form->CheckTadyTed->isChecked());
    Key(Qt::Key_F8);
    EXPECT_EQ(CurrentChartSlot, kNatalSlot);
    EXPECT_FALSE(form->CheckTadyTed->isChecked());
    EXPECT_EQ(ChartSlots[kNatalSlot].ID, natalId);
}

TEST_F(Shortcuts, AKeyOutsideItsSlotsDoesNothing) {
    struct Case {
        const char* what;
        int slot;  // chart shown: 0 here and now, 1 composite, 2 natal, 4 transit
        int key;
        Qt::KeyboardModifiers mods;
    };
    // Each key is pressed in a chart it does not serve. Afterwards the slot, section, person count
    // and place must be unchanged, with no popup click, no places panel and no click on either
    // panel's save buttons.
    const Case cases[] = {
        {"F5 on the natal chart", kNatalSlot, Qt::Key_F5, Qt::NoModifier},
        {"F7 on the transit chart", kTransitSlot, Qt::Key_F7, Qt::NoModifier},
        {"Ctrl+S on here and now", kNowSlot, Qt::Key_S, Qt::ControlModifier},
        {"F12 on the transit chart", kTransitSlot, Qt::Key_F12, Qt::NoModifier},
        {"Ctrl+N on here and now", kNowSlot, Qt::Key_N, Qt::ControlModifier},
        {"Ctrl+O on the transit chart", kTransitSlot, Qt::Key_O, Qt::ControlModifier},
        {"Ctrl+M on the composite", kCompositeSlot, Qt::Key_M, Qt::ControlModifier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HereAndNow();
        if (c.slot != kNowSlot) NatalPerson();
        if (c.slot == kTransitSlot) form->Label5Click();
        // The composite is built from a partner copied from the natal chart.
        if (c.slot == kCompositeSlot) {
            ChartSlots[kPartnerSlot] = ChartSlots[kNatalSlot];
            form->CornerButton14Click();
        }
        ASSERT_EQ(CurrentChartSlot, c.slot);
        const int section = form->CurrentSection;
        const int persons = Rows("Osoby");
        const Clovek before = ChartSlots[c.slot];
        QSignalSpy popup(form->CornerButton[8], &QPushButton::clicked);
        std::vector<std::unique_ptr<QSignalSpy>> buttons;
        for (TFrameUlozOsoby* b : {form->FrameUlozOsoby1, form->FrameUlozOsoby2})
            for (QPushButton* p : {b->CornerButton13, b->CornerButton14, b->CornerButton16})
                buttons.push_back(std::make_unique<QSignalSpy>(p, &QPushButton::clicked));
        Key(c.key, c.mods);
        EXPECT_EQ(CurrentChartSlot, c.slot);
        EXPECT_EQ(form->CurrentSection, section);
        EXPECT_EQ(Rows("Osoby"), persons);
        EXPECT_EQ(ChartSlots[c.slot].MistoID, before.MistoID);
        EXPECT_EQ(popup.count(), 0);
        EXPECT_FALSE(form->PanelMista->isVisible());
        for (const auto& s : buttons) EXPECT_EQ(s->count(), 0);
    }
}

TEST_F(Shortcuts, SaveKeysPressTheButtonsOfTheShownSlotsOwnPanel) {
    NatalPerson();
    // On the natal chart, Ctrl+S, F12 and Ctrl+N click the save, save-as and new buttons of the
    // first panel.
    QSignalSpy save1(form->FrameUlozOsoby1->CornerButton13, &QPushButton::clicked);
    QSignalSpy saveAs1(form->FrameUlozOsoby1->CornerButton14, &QPushButton::clicked);
    QSignalSpy new1(form->FrameUlozOsoby1->CornerButton16, &QPushButton::clicked);
    Key(Qt::Key_S, Qt::ControlModifier);
    Key(Qt::Key_F12);
    Key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(save1.count(), 1);
    EXPECT_EQ(saveAs1.count(), 1);
    EXPECT_EQ(new1.count(), 1);
    // The partner chart is unsaved: its own save is off, whatever the natal panel shows.
    form->Label4Click();
    ASSERT_EQ(CurrentChartSlot, kPartnerSlot);
    ASSERT_TRUE(form->FrameUlozOsoby1->CornerButton13->isEnabled());
    // The partner panel's save button is disabled, so Ctrl+S gives no click there. F12 still
    // clicks its save-as, and the natal panel's save count stays at 1.
    ASSERT_FALSE(form->FrameUlozOsoby2->CornerButton13->isEnabled());
    QSignalSpy save2(form->FrameUlozOsoby2->CornerButton13, &QPushButton::clicked);
    QSignalSpy saveAs2(form->FrameUlozOsoby2->CornerButton14, &QPushButton::clicked);
    Key(Qt::Key_S, Qt::ControlModifier);
    Key(Qt::Key_F12);
    EXPECT_EQ(save2.count(), 0);
    EXPECT_EQ(saveAs2.count(), 1);
    EXPECT_EQ(save1.count(), 1);
    // Ctrl+O opens the persons popup, Ctrl+M the places popup of the shown slot.
    QSignalSpy popup(form->CornerButton[8], &QPushButton::clicked);
    Key(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(popup.count(), 1);
    Key(Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(form->PanelMista->isVisible());
}

// ---- the wheel as a picture ----------------------------------------------------------

TEST_F(SaveWheel, TheExtensionChoosesTheFormatAndAFailureOpensNothing) {
    const QString foto = QString::fromStdString(home->DataFolder() + "Foto");
    // The picture folder is removed first to show that the command creates it again.
    QDir(foto).removeRecursively();
    form->Image1->image = QImage(120, 80, QImage::Format_ARGB32_Premultiplied);
    form->Image1->image.fill(Qt::transparent);
    QString folderSeen, filterSeen, suffixSeen;
    QString answer;
    // The dialog seen by the command returns an empty text to cancel, or the folder joined with
    // the typed name.
    form->SaveDialog1 = [&](const QString& folder, const QString& filter, const QString& suffix) {
        folderSeen = folder;
        filterSeen = filter;
        suffixSeen = suffix;
        return answer.isEmpty() ? answer : folder + "/" + answer;
    };
    struct Case {
        const char* typed;  // "" cancels
        const char* written;
        QByteArray magic;
        bool opens;
    };
    // A name with no extension gets .jpg, and an upper-case .JPG is kept. The written bytes start
    // with the JPEG signature FF D8 FF or the PNG signature 89 "PNG". An unknown extension or a
    // cancel writes and opens nothing.
    const Case cases[] = {
        {"chart", "chart.jpg", QByteArray("\xFF\xD8\xFF", 3), true},
        {"chart.png", "chart.png", QByteArray("\x89PNG", 4), true},
        {"chart.JPG", "chart.JPG", QByteArray("\xFF\xD8\xFF", 3), true},
        {"chart.xyz", nullptr, {}, false},
        {"", nullptr, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        answer = QString::fromLatin1(c.typed);
        opened.clear();
        TFrmDotaz::ShownTexts.clear();
        form->ButtJPG->click();
        EXPECT_EQ(folderSeen, foto);
        EXPECT_TRUE(QDir(foto).exists());
        EXPECT_EQ(filterSeen, "JPG (*.jpg *.JPG)");
        EXPECT_EQ(suffixSeen, "jpg");
        if (c.written) {
            QFile f(foto + "/" + c.written);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_TRUE(f.readAll().startsWith(c.magic));
            EXPECT_EQ(opened, (std::vector<std::string>{(foto + "/" + c.written).toStdString()}));
            EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
        } else {
            EXPECT_TRUE(opened.empty());
            if (*c.typed) EXPECT_FALSE(QFile::exists(foto + "/" + c.typed));
        }
        // A refused format is named with the file.
        if (std::string(c.typed) == "chart.xyz") {
            // An unknown format gets one notice: phrase 1912, the full path and phrase 1540, on
            // three lines.
            ASSERT_EQ(TFrmDotaz::ShownTexts.size(), 1u);
            EXPECT_EQ(TFrmDotaz::ShownTexts[0],
                      GetPhrase(1912) + "\n" + (foto + "/chart.xyz").toStdString() + "\n" + GetPhrase(1540));
        }
    }
    // The transparent wheel lands on white in a JPG.
    QImage back(foto + "/chart.jpg");
    ASSERT_FALSE(back.isNull());
    EXPECT_GT(qGray(back.pixel(5, 5)), 240);
    // An unwritable place is reported, nothing opened.
    answer = "no/such/folder/chart";
    opened.clear();
    TFrmDotaz::ShownTexts.clear();
    form->ButtJPG->click();
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(TFrmDotaz::ShownTexts.size(), 1u);
}

TEST_F(SaveWheel, OpenAfterSavingIsTheUsersSwitch) {
    form->Image1->image = QImage(50, 50, QImage::Format_RGB32);
    form->Image1->image.fill(Qt::white);
    form->SaveDialog1 = [](const QString& folder, const QString&, const QString&) { return folder + "/quiet"; };
    // The open-after-saving box starts checked. Each click writes the new state to the "JPGOpen"
    // setting as "0" or "1".
    ASSERT_TRUE(form->CheckJPGOpen->isChecked());
    form->CheckJPGOpen->click();
    EXPECT_EQ(ReadSetting("JPGOpen", "?"), "0");
    // With opening off, the file is written but not opened. With it on, the next save opens one
    // file.
    form->ButtJPG->click();
    EXPECT_TRUE(QFile::exists(QString::fromStdString(home->DataFolder() + "Foto/quiet.jpg")));
    EXPECT_TRUE(opened.empty());
    form->CheckJPGOpen->click();
    EXPECT_EQ(ReadSetting("JPGOpen", "?"), "1");
    form->ButtJPG->click();
    EXPECT_EQ(opened.size(), 1u);
}

// ---- the picture of the day ------------------------------------------------------------

// Waits until the condition holds or the time is up.
bool WaitFor(const std::function<bool()>& done, int ms) {
    // Polls every 10 ms through qWait, so events keep running while it waits, and returns the
    // condition's final value.
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QTest::qWait(10);
    return done();
}

TEST_F(HostProbe, PictureOfTheDayAsksForItsKeyFirst) {
    QTcpServer open;
    ASSERT_TRUE(open.listen(QHostAddress::LocalHost, 0));
    // The service URL points at a local server that listens, and the empty key makes the command
    // ask for one.
    WriteSetting("PictureServiceUrl", "http://127.0.0.1:" + std::to_string(open.serverPort()));
    WriteSetting("NASAApiKey", "");
    int made = 0, asked = 0;
    QPointer<StubWindow> picture;
    RegisterNewEachOpening("FrmNasa", made, picture);
    // The key prompt is replaced for this test and put back at the end.
    const auto saved = AskPictureServiceKey;
    // Cancelled: no probe, no window, no key.
    AskPictureServiceKey = [&](std::string&) {
        ++asked;
        return false;
    };
    form->MenuItem13->trigger();
    QTest::qWait(100);
    // A cancelled prompt makes no window and stores no key.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(ReadSetting("NASAApiKey", ""), "");
    // Given: kept, and the window opens; the next opening asks no more.
    AskPictureServiceKey = [&](std::string& key) {
        ++asked;
        // The given key is stored trimmed, as "KEY123". With a key stored, the next opening does
        // not ask.
        key = "  KEY123  ";
        return true;
    };
    form->MenuItem13->trigger();
    ASSERT_TRUE(WaitFor([&] { return picture && picture->isVisible(); }, 2500));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(ReadSetting("NASAApiKey", ""), "KEY123");
    // Picture windows are non-modal and new at each opening, so each one is deleted by hand.
    delete picture.data();
    form->MenuItem13->trigger();
    ASSERT_TRUE(WaitFor([&] { return made == 2; }, 2500));
    EXPECT_EQ(asked, 2);
    delete picture.data();
    AskPictureServiceKey = saved;
    WriteSetting("PictureServiceUrl", "");
}

// On a small screen (run by KeyPromptScreens.OnSmallScreens) the prompt for
// the service's key stands inside it with its field and buttons, in every language.
TEST_F(HostProbe, TheKeyPromptFitsASmallScreen) {
    // Runs only inside a small-screen run started by KeyPromptScreens.OnSmallScreens.
    if (!testsupport::InScreenRun()) GTEST_SKIP() << "run by KeyPromptScreens.OnSmallScreens";
    for (int language : {0, 1, 2}) {
        SCOPED_TRACE(language);
        LanguageIndex = static_cast<Byte>(language);
        ApplyLanguage();
        bool seen = false;
        // The timer fires once the prompt's modal loop is running. The prompt's frame and at least
        // four labels, buttons or fields must lie inside the screen's available area. The prompt
        // is then rejected, so the call returns false.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!d) return;
            seen = true;
            QApplication::processEvents();
            const QRect area = d->screen()->availableGeometry();
            EXPECT_TRUE(area.contains(d->frameGeometry()))
                << d->frameGeometry().width() << "x" << d->frameGeometry().height() << " on " << area.width() << "x"
                << area.height();
            std::vector<QWidget*> controls;
            for (QWidget* c : d->findChildren<QWidget*>())
                if (qobject_cast<QAbstractButton*>(c) || qobject_cast<QLineEdit*>(c) || qobject_cast<QLabel*>(c))
                    controls.push_back(c);
            ASSERT_GE(controls.size(), 4u);
            for (QWidget* c : controls) {
                const QRect r(c->mapToGlobal(QPoint(0, 0)), c->size());
                EXPECT_TRUE(area.contains(r)) << c->metaObject()->className();
            }
            d->reject();
        });
        std::string key;
        EXPECT_FALSE(AskPictureServiceKey(key));
        EXPECT_TRUE(seen);
    }
    LanguageIndex = 0;
    ApplyLanguage();
}

TEST(KeyPromptScreens, OnSmallScreens) {
    if (testsupport::InScreenRun()) GTEST_SKIP();
    // Runs the named test again on each small screen. The skip above keeps those runs from
    // starting it once more.
    testsupport::RunOnScreens("HostProbe.TheKeyPromptFitsASmallScreen", testsupport::kSmallScreens);
}

TEST_F(HostProbe, PictureOfTheDayProbesOnlyAServiceItMayAsk) {
    // Tests run under the rule of this machine: only 127.0.0.1, https or http.
    WriteSetting("NASAApiKey", "KEY");
    QTcpServer open;
    ASSERT_TRUE(open.listen(QHostAddress::LocalHost, 0));
    int connections = 0;
    // Counts each connection and closes it at once, so the count shows whether the command probed
    // the service.
    QObject::connect(&open, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* s = open.nextPendingConnection()) {
            ++connections;
            s->close();
            s->deleteLater();
        }
    });
    int made = 0;
    QPointer<StubWindow> picture;
    RegisterNewEachOpening("FrmNasa", made, picture);
    const std::string port = std::to_string(open.serverPort());
    // "localhost" by name, https, ftp and an address with a user part are all refused with notice
    // 4981. No connection reaches the server and no window is made.
    for (const std::string& service : {"http://localhost:" + port, "https://localhost:" + port,
                                       "ftp://127.0.0.1:" + port, "http://user@127.0.0.1:" + port}) {
        SCOPED_TRACE(service);
        WriteSetting("PictureServiceUrl", service);
        TFrmDotaz::ShownTexts.clear();
        form->MenuItem13->trigger();
        ASSERT_EQ(TFrmDotaz::ShownTexts.size(), 1u);
        EXPECT_EQ(TFrmDotaz::ShownTexts[0], GetPhrase(4981));
        QTest::qWait(150);
        EXPECT_EQ(connections, 0);
        EXPECT_EQ(made, 0);
    }
    // The same host by its number: probed, and the window opens.
    WriteSetting("PictureServiceUrl", "http://127.0.0.1:" + port);
    TFrmDotaz::ShownTexts.clear();
    form->MenuItem13->trigger();
    ASSERT_TRUE(WaitFor([&] { return picture && picture->isVisible(); }, 2500));
    EXPECT_GE(connections, 1);
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
    delete picture.data();
    WriteSetting("PictureServiceUrl", "");
}

TEST_F(HostProbe, PictureOfTheDayOpensOnlyWhenItsServiceAnswers) {
    WriteSetting("NASAApiKey", "KEY");
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    // The port is taken from a server and then closed, so nothing listens there and the probe
    // fails.
    const quint16 closedPort = closed.serverPort();
    closed.close();
    WriteSetting("PictureServiceUrl", "http://127.0.0.1:" + std::to_string(closedPort));
    int made = 0;
    QPointer<StubWindow> picture;
    RegisterNewEachOpening("FrmNasa", made, picture);
    form->MenuItem13->trigger();
    ASSERT_TRUE(WaitFor([] { return !TFrmDotaz::ShownTexts.empty(); }, 2500));
    // The unreachable notice joins phrases 1508 and 1509 with a carriage return.
    EXPECT_EQ(TFrmDotaz::ShownTexts[0], GetPhrase(1508) + "\r" + GetPhrase(1509));
    EXPECT_EQ(made, 0);

    QTcpServer open;
    ASSERT_TRUE(open.listen(QHostAddress::LocalHost, 0));
    // A service URL with a path is still probed at the same local server.
    WriteSetting("PictureServiceUrl", "http://127.0.0.1:" + std::to_string(open.serverPort()) + "/planetary/apod");
    TFrmDotaz::ShownTexts.clear();
    // A second click while the probe runs does nothing.
    form->MenuItem13->trigger();
    form->MenuItem13->trigger();
    ASSERT_TRUE(WaitFor([&] { return picture && picture->isVisible(); }, 2500));
    QTest::qWait(50);
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(picture->modalAtShow);
    // While it is open, the command brings it forward.
    form->MenuItem13->trigger();
    QTest::qWait(50);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(picture->shows, 1);
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
    delete picture.data();
    WriteSetting("PictureServiceUrl", "");
}

}  // namespace

// ---- screenshots ---------------------------------------------------------------------

// Under a real display (ORBELUN_SCREENSHOT_DIR set, xvfb): the extra menu under
// its button and each refusal notice, in the three languages.
class CommandsLook : public CommandsTest {};

TEST_F(CommandsLook, Screenshots) {
    // Runs only when a folder for the screenshots is given.
    const char* dir = std::getenv("ORBELUN_SCREENSHOT_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "ORBELUN_SCREENSHOT_DIR not set";
    const char* lang[3] = {"cz", "sk", "en"};
    form->setGeometry(QRect(0, 0, 1600, 1000));
    QTest::qWait(200);
    // Waits 150 ms for the screen to settle, then saves the whole screen under the language code
    // and the name of the scene.
    auto shot = [&](int l, const QString& what) {
        QTest::qWait(150);
        QGuiApplication::primaryScreen()->grabWindow(0).save(QString("%1/commands-%2-%3.png").arg(dir, lang[l], what));
    };
    // The notice as the user sees it: photographed while it waits, then answered.
    auto notice = [&](int l, const QString& what, const std::function<void()>& command) {
        TFrmDotaz::AutoAnswer = false;
        QTimer::singleShot(400, [&, l, what] {
            shot(l, what);
            if (QWidget* m = QApplication::activeModalWidget()) m->close();
        });
        command();
        TFrmDotaz::AutoAnswer = true;
        QTest::qWait(50);
    };
    for (int l = 0; l < 3; ++l) {
        LanguageIndex = static_cast<Byte>(l);
        ApplyLanguage();
        HereAndNow();
        form->TranslateMainForm();
        form->Button8Click();
        shot(l, "menu");
        form->PopupMenuExtra->hide();
        // Windows are registered under these names so each command reaches its notice instead of
        // doing nothing.
        for (const char* n : {"FrmTattvy", "FrmTibet", "FrmAspektyObdobi", "FrmNasa"}) Stub(n);
        // At latitude 68.9 with no time, the polar notice comes. At 50.1 with no time, the time
        // notices of the tattvas and the four pillars come.
        NatalPerson(68.9, true);
        notice(l, "tattvas-polar", [] { form->CornerButton36Click(); });
        NatalPerson(50.1, true);
        notice(l, "tattvas-time", [] { form->CornerButton36Click(); });
        notice(l, "pillars-time", [] { form->CornerButton35Click(); });
        bool saved[kAspectKinds + 1];
        std::copy(std::begin(AspectShown[kTransitSlot]), std::end(AspectShown[kTransitSlot]), saved);
        for (int n = 1; n <= kAspectKinds; ++n) AspectShown[kTransitSlot][n] = false;
        form->Label5Click();
        notice(l, "period-no-aspect", [] { form->CornerButton26Click(); });
        shot(l, "period-aspect-choice");
        std::copy(std::begin(saved), std::end(saved), AspectShown[kTransitSlot]);
        form->Label3Click();
        // Both manuals are removed so the missing-manual notice appears.
        for (const char* m : {"ManualOE.pdf", "ManualOB4.pdf"}) std::filesystem::remove(home->DataFolder() + m);
        notice(l, "manual-missing", [] { form->ButtManualClick(); });
        form->SaveDialog1 = [](const QString& folder, const QString&, const QString&) { return folder + "/chart.xyz"; };
        notice(l, "picture-format", [] { form->ButtJPGClick(); });
        WriteSetting("NASAApiKey", "KEY");
        // A port with nothing listening, so the picture command shows its unreachable notice.
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost, 0);
        WriteSetting("PictureServiceUrl", "http://127.0.0.1:" + std::to_string(closed.serverPort()));
        closed.close();
        notice(l, "picture-unreachable", [] {
            form->MenuItem13Click();
            // The wait runs inside the command, so the failed probe's notice comes while
            // AutoAnswer is still off.
            QTest::qWait(300);
        });
        WriteSetting("PictureServiceUrl", "");
        for (const char* n : {"FrmTattvy", "FrmTibet", "FrmAspektyObdobi", "FrmNasa"}) UnregisterWindow(n);
    }
    // Language 0 and the main window's texts are restored for the tests that follow.
    LanguageIndex = 0;
    ApplyLanguage();
    form->TranslateMainForm();
}
