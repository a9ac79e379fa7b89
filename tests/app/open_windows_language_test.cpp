// A language switch made while the program's windows stand open: each window
// that can be open beside the main window writes its title, controls, tables,
// pictures and dates in the new language, and every date a window shows has
// the one form of its language.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QSignalBlocker>
#include <QTabWidget>
#include <cstdlib>
#include <functional>
#include <set>
#include <vector>

#include "analyses/Animace.h"
#include "analyses/AspektyZaObdobi.h"
#include "analyses/Bio.h"
#include "analyses/Direkce.h"
#include "analyses/Efemerida.h"
#include "analyses/Kalkulacka.h"
#include "analyses/KonstelaceHledej.h"
#include "analyses/Slunce.h"
#include "analyses/Tabulka.h"
#include "app/support/program_windows_suite.h"
#include "core/DateCodec.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "core/store/keys.h"
#include "people/Narozky.h"
#include "settings/Color.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/FrameTabulkuUlozit.h"
#include "shell/Hlavni.h"
#include "shell/Openers.h"
#include "shell/SettingsPanels.h"
#include "shell/Slots.h"
#include "texts/Nasa.h"
#include "ui/Window.h"

namespace {

using OpenWindowsLanguage = apptest::ProgramWindowsSuite;

// The language chosen in the program settings, as the user picks it (the
// program has started: its main window has been shown).
void ChooseLanguage(TForm1& f, int language) {
    ASSERT_TRUE(StartupDone);
    {
        const QSignalBlocker block(f.ComboStat);
        f.ComboStat->setCurrentIndex(language);
    }
    emit f.ComboStat->activated(language);
}

// One text a window shows and where.
struct ShownText {
    QString where, text;
};

// Every text the window shows: its title, the texts of its visible labels,
// buttons, group boxes, tabs, edits and lists, and every cell and header of its
// visible tables.
std::vector<ShownText> TextsOf(QWidget* window) {
    std::vector<ShownText> out{{"title", window->windowTitle()}};
    auto add = [&out](QObject* o, const QString& t) {
        if (!t.trimmed().isEmpty()) out.push_back({o->objectName(), t});
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window)) continue;
        if (auto* l = qobject_cast<QLabel*>(w)) add(l, l->text());
        if (auto* b = qobject_cast<QAbstractButton*>(w)) add(b, b->text());
        if (auto* g = qobject_cast<QGroupBox*>(w)) add(g, g->title());
        if (auto* t = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < t->count(); ++i) add(t, t->tabText(i));
        if (auto* e = qobject_cast<QLineEdit*>(w)) add(e->parentWidget() ? e->parentWidget() : e, e->text());
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i) add(c, c->itemText(i));
        if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
            const QAbstractItemModel* m = v->model();
            if (!m) continue;
            for (int c = 0; c < m->columnCount(); ++c) add(v, m->headerData(c, Qt::Horizontal).toString());
            for (int r = 0; r < m->rowCount(); ++r)
                for (int c = 0; c < m->columnCount(); ++c) add(v, m->index(r, c).data().toString());
        }
    }
    return out;
}

// The phrase texts of one language (0..2), each without a closing colon.
std::set<QString> PhraseTexts(int language) {
    const Byte before = LanguageIndex;
    LanguageIndex = static_cast<Byte>(language);
    std::set<QString> out;
    for (int n = 1; n < 20000; ++n)
        if (HasPhrase(n)) out.insert(QString::fromStdString(GetPhrase(n)).trimmed());
    LanguageIndex = before;
    return out;
}

QString WithoutColon(QString t) {
    t = t.trimmed();
    while (t.endsWith(u':')) t.chop(1);
    return t.trimmed();
}

// The shown texts that are English phrases with no text of `language` like
// them: words the switch left behind.
std::vector<QString> EnglishLeft(const std::vector<ShownText>& shown, int language) {
    static std::set<QString> english = PhraseTexts(2);
    std::set<QString> own = PhraseTexts(language);
    std::vector<QString> out;
    for (const ShownText& s : shown) {
        const QString t = WithoutColon(s.text);
        if (t.size() > 1 && english.count(t) && !own.count(t)) out.push_back(s.where + ": " + s.text);
    }
    return out;
}

// Every date-like text in `text` that is not written in the language's form.
std::vector<QString> DatesOfAnotherForm(const QString& text, int language) {
    static const QRegularExpression anyDate(
        QStringLiteral("\\b\\d{1,2}\\. ?\\d{1,2}\\. ?\\d{2,4}\\b|\\b\\d{1,2}/\\d{1,2}/\\d{2,4}\\b|"
                       "\\b\\d{1,2} (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)[a-z]* \\d{2,4}\\b"));
    static const QRegularExpression czech(QStringLiteral("^\\d{2}\\.\\d{2}\\.\\d{4}$"));
    static const QRegularExpression english(
        QStringLiteral("^\\d{2} (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) \\d{4}$"));
    std::vector<QString> out;
    for (auto it = anyDate.globalMatch(text); it.hasNext();) {
        const QString d = it.next().captured(0);
        if (!(language == 0 || language == 1 ? czech : english).match(d).hasMatch()) out.push_back(d);
    }
    return out;
}

std::vector<QString> DatesOfAnotherForm(const std::vector<ShownText>& shown, int language) {
    std::vector<QString> out;
    for (const ShownText& s : shown)
        for (const QString& d : DatesOfAnotherForm(s.text, language)) out.push_back(s.where + ": " + d);
    return out;
}

// A window that can stand open beside the main window, with its picture when it draws one.
struct OpenWindowCase {
    const char* name;
    std::function<QImage()> picture;
};

const std::vector<OpenWindowCase>& OpenWindowCases() {
    static const std::vector<OpenWindowCase> cases = {
        {"FrmBio", [] { return FrmBio->ImgBio->Bitmap; }},
        {"FrmSlunce", [] { return FrmSlunce->Image1->Bitmap; }},
        {"FrmKalkulacka", {}},
        {"FrmDirekce", {}},
        {"FrmAnimace", {}},
        {"FrmNarozky", {}},
        {"FrmColor", {}},
        {"FrmNasa", {}},
    };
    return cases;
}

TEST_F(OpenWindowsLanguage, EveryOpenWindowFollowsALanguageSwitch) {
    // No picture service to reach: the window of the picture of the day asks a closed port.
    WriteSetting(keys::PictureServiceUrl, "http://127.0.0.1:1/");
    const int person = shelltest::AddStoredPerson("Alžběta Nováková", 1, EncodeDate(1985, 8, 20) + EncodeTime(9, 12), 479);
    ASSERT_GT(person, 0);
    form->show();
    ChooseLanguage(*form, 2);
    form->Label3Click();
    ASSERT_TRUE(DB.TableOsoby->locate("ID", db::Value(person)));
    CurrentChartSlot = kNatalSlot;
    ASSERT_TRUE(ShowPersonInChart());
    form->HidePopupPanels();

    // Each window is registered and not modal: every one of them may stand open at the switch.
    for (const OpenWindowCase& c : OpenWindowCases()) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(IsWindowRegistered(c.name));
        ASSERT_TRUE(OpenWindow(c.name, OpenMode::Modeless).has_value());
        QWidget* w = ExistingWindow(c.name);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    // The English texts and pictures the windows showed first.
    std::vector<QString> englishTitle;
    std::vector<QImage> englishPicture;
    for (const OpenWindowCase& c : OpenWindowCases()) {
        englishTitle.push_back(ExistingWindow(c.name)->windowTitle());
        englishPicture.push_back(c.picture ? c.picture() : QImage());
        EXPECT_TRUE(DatesOfAnotherForm(TextsOf(ExistingWindow(c.name)), 2).empty()) << c.name;
    }

    for (int language : {1, 0, 2}) {
        SCOPED_TRACE(language);
        ChooseLanguage(*form, language);
        for (size_t i = 0; i < OpenWindowCases().size(); ++i) {
            const OpenWindowCase& c = OpenWindowCases()[i];
            SCOPED_TRACE(c.name);
            QWidget* w = ExistingWindow(c.name);
            ASSERT_NE(w, nullptr);
            ASSERT_TRUE(w->isVisible());
            const std::vector<ShownText> shown = TextsOf(w);
            if (language != 2) {
                EXPECT_NE(w->windowTitle(), englishTitle[i]);
                for (const QString& t : EnglishLeft(shown, language)) ADD_FAILURE() << "English text left: " << t.toStdString();
                if (c.picture) EXPECT_NE(c.picture(), englishPicture[i]) << "the picture kept its English texts";
            } else {
                EXPECT_EQ(w->windowTitle(), englishTitle[i]);
                if (c.picture) EXPECT_EQ(c.picture(), englishPicture[i]) << "the picture is not the English one again";
            }
            for (const QString& d : DatesOfAnotherForm(shown, language))
                ADD_FAILURE() << "a date of another form: " << d.toStdString();
        }
    }
    for (const OpenWindowCase& c : OpenWindowCases())
        if (QWidget* w = ExistingWindow(c.name)) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    form->hide();
}

TEST_F(OpenWindowsLanguage, AHiddenWindowShowsTheNewLanguageAtItsNextShow) {
    form->show();
    ChooseLanguage(*form, 2);
    ASSERT_TRUE(OpenWindow("FrmKalkulacka", OpenMode::Modeless).has_value());
    QPointer<QWidget> w = ExistingWindow("FrmKalkulacka");
    ASSERT_TRUE(w);
    const QString english = w->windowTitle();
    w->hide();
    ChooseLanguage(*form, 1);
    ASSERT_TRUE(OpenWindow("FrmKalkulacka", OpenMode::Modeless).has_value());
    EXPECT_NE(w->windowTitle(), english);
    EXPECT_TRUE(EnglishLeft(TextsOf(w), 1).empty());
    EXPECT_TRUE(DatesOfAnotherForm(TextsOf(w), 1).empty());
    w->close();
    ChooseLanguage(*form, 0);
    form->hide();
}

// Pictures of the open windows after each switch, for looking at them: written
// only when ORBELUN_SCREENSHOT_DIR names a folder. Run under a real display of
// the size to look at (xvfb-run with QT_QPA_PLATFORM=xcb, a window manager
// running); the whole screen and each window on its own.
TEST_F(OpenWindowsLanguage, Screenshots) {
    const char* dir = std::getenv("ORBELUN_SCREENSHOT_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "ORBELUN_SCREENSHOT_DIR not set";
    WriteSetting(keys::PictureServiceUrl, "http://127.0.0.1:1/");
    const QString size = ShowOverTheScreen();
    ChooseLanguage(*form, 2);
    const int person = shelltest::AddStoredPerson("Alžběta Nováková", 1, EncodeDate(1985, 8, 20) + EncodeTime(9, 12), 479);
    ASSERT_GT(person, 0);
    form->Label3Click();
    ASSERT_TRUE(DB.TableOsoby->locate("ID", db::Value(person)));
    CurrentChartSlot = kNatalSlot;
    ASSERT_TRUE(ShowPersonInChart());
    form->HidePopupPanels();
    const char* lang[3] = {"cz", "sk", "en"};
    for (const OpenWindowCase& c : OpenWindowCases()) ASSERT_TRUE(OpenWindow(c.name, OpenMode::Modeless).has_value());
    // The biorhythms, a tool window over the others, last.
    ASSERT_TRUE(OpenWindow("FrmBio", OpenMode::Modeless).has_value());
    for (int language : {2, 1, 0}) {
        ChooseLanguage(*form, language);
        SaveScreen(QString("%1/open-%2-%3-screen.png").arg(dir, size, lang[language]));
        for (const OpenWindowCase& c : OpenWindowCases())
            if (QWidget* w = ExistingWindow(c.name))
                w->grab().save(QString("%1/open-%2-%3-%4.png").arg(dir, size, lang[language], c.name));
    }
    for (const OpenWindowCase& c : OpenWindowCases())
        if (QWidget* w = ExistingWindow(c.name)) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// ---- the result table ------------------------------------------------------------------

void SetPeriod(TFrameObdobi* f, int fromMonth, int fromYear, int toMonth, int toYear) {
    f->SpinOdMesice->setValue(fromMonth);
    f->SpinOdRoku->setValue(fromYear);
    f->SpinDoMesice->setValue(toMonth);
    f->SpinDoRoku->setValue(toYear);
}

// A real search through its window, played as the user would; its result window.
struct ResultSearch {
    const char* name;
    std::function<QPointer<TFrmTabulka>()> run;
};

template <class W>
QPointer<TFrmTabulka> SearchThrough(const char* window, std::function<void(W&)> play) {
    W::ModalSeam = [play](W& w) {
        play(w);
        w.FrameObdobi1Button1Click();
    };
    FrmTabulka = nullptr;
    OpenWindow(window, OpenMode::Modal);
    W::ModalSeam = nullptr;
    return FrmTabulka;
}

const std::vector<ResultSearch>& ResultSearches() {
    static const std::vector<ResultSearch> cases = {
        // The transit Sun, Mercury and Venus to every natal object in the first half of 2024.
        {"aspects over a period",
         [] {
             return SearchThrough<TFrmAspektyObdobi>("FrmAspektyObdobi", [](TFrmAspektyObdobi& w) {
                 for (int i = 0; i < w.CheckTranzit->Count(); ++i) w.CheckTranzit->SetChecked(i, i < 3);
                 for (int i = 0; i < w.CheckNat->Count(); ++i) w.CheckNat->SetChecked(i, true);
                 SetPeriod(w.FrameObdobi1, 1, 2024, 6, 2024);
             });
         }},
        // The Moon in March 2024: phases, sign entries and dates.
        {"ephemeris of the Moon",
         [] {
             return SearchThrough<TFrmEfemeridy>("FrmEfemeridy", [](TFrmEfemeridy& w) {
                 for (int i = 0; i < w.RadioPlaneta->Count(); ++i)
                     if (w.RadioPlaneta->Value(i) == kMoonCode) w.RadioPlaneta->SetItemIndex(i);
                 SetPeriod(w.FrameObdobi1, 3, 2024, 3, 2024);
             });
         }},
        // The Sun's stays in Aries over three years, begun and ended.
        {"entries into a sign",
         [] {
             return SearchThrough<TFrmKonstelace>("FrmKonstelace", [](TFrmKonstelace& w) {
                 w.RadioZnameni->setChecked(true);
                 w.RadioTranzit->SetItemIndex(0);
                 w.ComboZnameni->setCurrentIndex(0);
                 SetPeriod(w.FrameObdobi1, 1, 2023, 12, 2025);
             });
         }},
    };
    return cases;
}

// Everything a result table holds: its title, each cell and comment of its
// grid and each code of its hidden grid (as UTF-8, which a failure shows readably).
std::vector<std::string> TableOf(const TFrmTabulka& t) {
    std::vector<std::string> out{t.FrameTabUloz1->LabelJmeno->text().toStdString()};
    for (int r = 0; r < t.Cells.RowCount(); ++r)
        for (int c = 0; c < t.Cells.ColCount(); ++c) {
            out.push_back(t.Cells.Cell(c, r).toStdString());
            out.push_back(t.Cells.Comment(c, r).toStdString());
        }
    for (int r = 0; r < t.Grid2.RowCount(); ++r)
        for (int c = 0; c < t.Grid2.ColCount(); ++c) out.push_back(t.Grid2.Cell(c, r).toStdString());
    return out;
}

void LoadNatalPerson() {
    const int person = shelltest::AddStoredPerson("Alžběta Nováková", 1, EncodeDate(1985, 8, 20) + EncodeTime(9, 12), 479);
    ASSERT_GT(person, 0);
    ASSERT_TRUE(DB.TableOsoby->locate("ID", db::Value(person)));
    CurrentChartSlot = kNatalSlot;
    ASSERT_TRUE(ShowPersonInChart());
}

TEST_F(OpenWindowsLanguage, AResultTableWritesItsRowsInTheNewLanguage) {
    form->show();
    ChooseLanguage(*form, 2);
    ASSERT_NO_FATAL_FAILURE(LoadNatalPerson());
    form->HidePopupPanels();
    for (const ResultSearch& search : ResultSearches()) {
        SCOPED_TRACE(search.name);
        ChooseLanguage(*form, 2);
        const QPointer<TFrmTabulka> table = search.run();
        ASSERT_TRUE(table);
        ASSERT_TRUE(table->isVisible());
        ASSERT_GT(table->Cells.RowCount(), 2);
        const std::vector<std::string> english = TableOf(*table);
        // The rows keep their place in view.
        QScrollBar* down = table->Grid1->verticalScrollBar();
        down->setValue(down->maximum() / 2);
        const int place = down->value();

        for (int language : {1, 0, 2}) {
            SCOPED_TRACE(language);
            ChooseLanguage(*form, language);
            ASSERT_TRUE(table && table->isVisible());
            // The table is the one the same search makes in this language.
            const QPointer<TFrmTabulka> fresh = search.run();
            ASSERT_TRUE(fresh);
            EXPECT_EQ(TableOf(*table), TableOf(*fresh));
            fresh->close();
            if (language != 2) EXPECT_NE(TableOf(*table), english);
            else EXPECT_EQ(TableOf(*table), english);
            const std::vector<ShownText> shown = TextsOf(table);
            for (const QString& t : EnglishLeft(shown, language)) ADD_FAILURE() << "English text left: " << t.toStdString();
            for (const QString& d : DatesOfAnotherForm(shown, language))
                ADD_FAILURE() << "a date of another form: " << d.toStdString();
            EXPECT_EQ(down->value(), place);
        }
        table->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    form->hide();
}

// Result tables of each search after each switch, for looking at them (as the
// screenshots of the open windows above).
TEST_F(OpenWindowsLanguage, ResultTableScreenshots) {
    const char* dir = std::getenv("ORBELUN_SCREENSHOT_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "ORBELUN_SCREENSHOT_DIR not set";
    const QString size = ShowOverTheScreen();
    ChooseLanguage(*form, 2);
    ASSERT_NO_FATAL_FAILURE(LoadNatalPerson());
    form->HidePopupPanels();
    const char* lang[3] = {"cz", "sk", "en"};
    std::vector<QPointer<TFrmTabulka>> tables;
    for (const ResultSearch& search : ResultSearches()) tables.push_back(search.run());
    for (int language : {2, 1, 0}) {
        ChooseLanguage(*form, language);
        for (size_t i = 0; i < tables.size(); ++i) {
            if (!tables[i]) continue;
            tables[i]->raise();
            SaveScreen(QString("%1/table-%2-%3-%4-screen.png").arg(dir, size, lang[language]).arg(i));
            tables[i]->grab().save(QString("%1/table-%2-%3-%4.png").arg(dir, size, lang[language]).arg(i));
        }
    }
    for (const QPointer<TFrmTabulka>& t : tables)
        if (t) t->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(OneDateForm, EachLanguageWritesItsDatesInOneForm) {
    // What a date edit, a table and a picture of each language show.
    struct Case {
        int language;
        int year, month, day;
        const char* text;
    };
    const Case cases[] = {
        {0, 2026, 12, 17, "17.12.2026"}, {1, 2026, 12, 17, "17.12.2026"}, {2, 2026, 12, 17, "17 Dec 2026"},
        {0, 2, 3, 5, "05.03.0002"},      {1, 999, 11, 1, "01.11.0999"},   {2, 87, 6, 9, "09 Jun 0087"},
        {7, 3000, 1, 31, "31 Jan 3000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatCivilDate({c.year, c.month, c.day}, c.language), c.text);
        EXPECT_TRUE(DatesOfAnotherForm(QString::fromLatin1(c.text), c.language).empty());
    }
    // Each other form is told.
    for (const char* other : {"17. 12. 2026", "17/12/2026", "17 Dec 2026", "5.3.2026"})
        EXPECT_FALSE(DatesOfAnotherForm(QString::fromLatin1(other), 0).empty()) << other;
    EXPECT_FALSE(DatesOfAnotherForm(QStringLiteral("17.12.2026"), 2).empty());
}

}  // namespace
