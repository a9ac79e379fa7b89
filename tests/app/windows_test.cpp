// The program's windows registered into the main window's opener table: each
// section and settings command on a started program opens the real window of
// its object name, modally, and a command whose window is not registered stays quiet.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>

#include "analyses/Animace.h"
#include "analyses/Bio.h"
#include "analyses/AspektyZaObdobi.h"
#include "analyses/Direkce.h"
#include "analyses/Efemerida.h"
#include "analyses/Kalkulacka.h"
#include "analyses/KonstelaceHledej.h"
#include "app/Windows.h"
#include "core/DateCodec.h"
#include "core/Phrases.h"
#include "people/LC.h"
#include "people/Mista.h"
#include "settings/Color.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/FramePravyVyber.h"
#include "shell/Hlavni.h"
#include "shell/Openers.h"
#include "shell/Panels.h"
#include "shell/Slots.h"
#include "shell/support/main_window_suite.h"
#include "shell/support/shell_test_util.h"
#include "texts/AstroVyklad.h"
#include "texts/Info.h"
#include "texts/Lunar.h"
#include "texts/Symbol.h"
#include "texts/Texty.h"
#include "texts/Vyklady.h"
#include "ui/Animation.h"
#include "wheel/Kresli.h"

namespace {

class ProgramWindows : public shelltest::MainWindowSuite {
protected:
    static void SetUpTestSuite() {
        ASSERT_NO_FATAL_FAILURE(StartMainWindow());
        RegisterProgramWindows();
    }
    // The windows go with the main window, their parent, and clear their pointers.
    static void TearDownTestSuite() { StopMainWindow(); }
    // Clicks the button (no button: the wheel's right click); the object name of
    // the window it opens modally (each window's seam takes the user's part and
    // closes it), "" for none.
    static std::string ModalOf(QPushButton* button) {
        std::string seen;
        auto record = [&seen](QDialog& w) {
            seen = w.objectName().toStdString();
            EXPECT_TRUE(w.isVisible());
            w.reject();
        };
        TFrmLC::ModalSeam = record;
        TFrmVyklady::ModalSeam = record;
        TFrmAstroVyklad::ModalSeam = record;
        TFrmAspektyObdobi::ModalSeam = record;
        TFrmKonstelace::ModalSeam = record;
        TFrmEfemeridy::ModalSeam = record;
        TFrmSymbol::ModalSeam = record;
        TFrmInfo::ModalSeam = record;
        if (button)
            button->click();
        else
            form->Image1MouseUp(Qt::RightButton);
        TFrmLC::ModalSeam = nullptr;
        TFrmVyklady::ModalSeam = nullptr;
        TFrmAstroVyklad::ModalSeam = nullptr;
        TFrmAspektyObdobi::ModalSeam = nullptr;
        TFrmKonstelace::ModalSeam = nullptr;
        TFrmEfemeridy::ModalSeam = nullptr;
        TFrmSymbol::ModalSeam = nullptr;
        TFrmInfo::ModalSeam = nullptr;
        return seen;
    }
};

TEST_F(ProgramWindows, EachCommandOpensItsWindowModally) {
    for (const char* name :
         {"FrmLC", "FrmMista", "FrmVyklady", "FrmAstroVyklad", "FrmAspektyObdobi", "FrmKonstelace", "FrmEfemeridy"})
        EXPECT_TRUE(IsWindowRegistered(name)) << name;
    struct Case {
        int button;
        const char* window;
    };
    // The natal section with a loaded person; the period search has its aspects.
    PersonLoaded = true;
    for (int n = 1; n <= kAspectKinds; ++n) AspectShown[kTransitSlot][n] = n == 1;
    const Case cases[] = {{4, "FrmLC"},        {31, "FrmVyklady"},   {28, "FrmEfemeridy"},
                          {27, "FrmKonstelace"}, {26, "FrmAspektyObdobi"}, {29, "FrmAstroVyklad"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        EXPECT_EQ(ModalOf(form->CornerButton[c.button]), c.window);
        EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
    }
    EXPECT_EQ(ModalOf(form->CornerSymbol), "FrmSymbol");
    // The wheel's right click over an object opens its detail.
    HoverObject = 1;
    EXPECT_EQ(ModalOf(nullptr), "FrmInfo");
    HoverObject = 0;
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
    // The places window is made for its opening and gone after it.
    int opened = 0;
    TFrmMista::ModalSeam = [&](TFrmMista& w) {
        ++opened;
        EXPECT_EQ(w.objectName(), "FrmMista");
    };
    form->CornerButton[3]->click();
    form->FramePravy1->CornerButton10->click();
    TFrmMista::ModalSeam = nullptr;
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(FrmMista, nullptr);
    PersonLoaded = false;
}

TEST_F(ProgramWindows, TheLunarCalendarCommandOpensTheCalendarModally) {
    for (const char* name : {"FrmLunar", "FrmLunarEdit", "FrmLunarNastav"}) EXPECT_TRUE(IsWindowRegistered(name)) << name;
    std::string seen;
    TFrmLunar::ModalSeam = [&](TFrmLunar& w) {
        seen = w.objectName().toStdString();
        EXPECT_TRUE(w.isVisible());
        w.reject();
    };
    form->Button4Click();
    TFrmLunar::ModalSeam = nullptr;
    EXPECT_EQ(seen, "FrmLunar");
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
}

TEST_F(ProgramWindows, TheColourCommandShowsOneColourWindowBesideTheMainWindow) {
    form->Button7->click();
    QPointer<TFrmColor> colours = FrmColor;
    ASSERT_TRUE(colours);
    EXPECT_TRUE(colours->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(colours->parentWidget(), form);
    form->Button7->click();
    EXPECT_EQ(FrmColor, colours.data());
    colours->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(colours);
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
}

TEST_F(ProgramWindows, TheToolWindowsOpenBesideTheMainWindow) {
    struct Case {
        void (TForm1::*handler)();
        const char* window;
        QWidget* (*global)();
    };
    // Each shown without waiting, the same window again when the command comes again.
    const Case cases[] = {{&TForm1::CornerButton24Click, "FrmAnimace", [] { return static_cast<QWidget*>(FrmAnimace); }},
                          {&TForm1::CornerButton25Click, "FrmDirekce", [] { return static_cast<QWidget*>(FrmDirekce); }},
                          {&TForm1::MenuItem10Click, "FrmKalkulacka",
                           [] { return static_cast<QWidget*>(FrmKalkulacka); }},
                          {&TForm1::CornerButtonBioClick, "FrmBio", [] { return static_cast<QWidget*>(FrmBio); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        (form->*c.handler)();
        QWidget* made = c.global();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(ExistingWindow(c.window), made);
        EXPECT_TRUE(made->isVisible());
        EXPECT_EQ(made->parentWidget(), form);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        (form->*c.handler)();
        EXPECT_EQ(c.global(), made);
        EXPECT_TRUE(made->isVisible());
        made->close();
    }
    // The period search closes a running animation first: no tick moves its natal chart.
    form->CornerButton24Click();
    FrmAnimace->Button4Click();
    ASSERT_TRUE(FrmAnimace->Running());
    for (int n = 1; n <= kAspectKinds; ++n) AspectShown[kTransitSlot][n] = n == 1;
    bool animationAtShow = true;
    TFrmAspektyObdobi::ModalSeam = [&](TFrmAspektyObdobi& w) {
        animationAtShow = FrmAnimace->isVisible() || FrmAnimace->Running();
        w.reject();
    };
    form->CornerButton26Click();
    TFrmAspektyObdobi::ModalSeam = nullptr;
    EXPECT_FALSE(animationAtShow);
    EXPECT_FALSE(FrmAnimace->Running());
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
}

TEST_F(ProgramWindows, AWindowThatIsNotRegisteredKeepsItsCommandQuiet) {
    // A name no window has: nothing opens and nothing is made.
    const char* const madeUp = "FrmNoSuchWindowOfTheTest";
    EXPECT_FALSE(IsWindowRegistered(madeUp));
    EXPECT_EQ(OpenWindow(madeUp, OpenMode::Modal), std::nullopt);
    EXPECT_EQ(OpenWindow(madeUp, OpenMode::Modeless), std::nullopt);
    EXPECT_EQ(ExistingWindow(madeUp), nullptr);
    EXPECT_EQ(RunCommandOpener("NoSuchCommandOfTheTestClick"), std::nullopt);
    // A command of the table whose window is not registered: the same click
    // opens nothing, and its window once it is registered again.
    PersonLoaded = true;
    UnregisterWindow("FrmLC");
    EXPECT_EQ(ModalOf(form->CornerButton[4]), "");
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
    RegisterProgramWindows();
    EXPECT_EQ(ModalOf(form->CornerButton[4]), "FrmLC");
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
}

}  // namespace
