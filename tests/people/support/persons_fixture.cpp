/*
 * Starts the main window once per suite at a fixed clock, with the system URL opener and the
 * states window's modal seam replaced by recorders, then creates and registers the states, persons
 * and birthdays windows. Teardown deletes the persons window, stops the main window, restores the
 * kept opener and clears the seam. Before each test the recorders are emptied, the person window
 * state is reset and the wheel is pointed at a 400-pixel square picture whose redraws are counted.
 */
#include "people/support/persons_fixture.h"

#include <QWidget>

#include "app/Windows.h"
#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "people/LC.h"
#include "people/Narozky.h"
#include "people/Osoby.h"
#include "people/links/links.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/Hlavni.h"
#include "shell/Panels.h"
#include "shell/Openers.h"
#include "shell/Tables.h"
#include "ui/Files.h"
#include "wheel/Kresli.h"

namespace peopletest {

int MainWindowTables::draws = 0;
std::vector<QUrl> MainWindowTables::opened;
std::vector<std::string> MainWindowTables::failures;

// Stored(2024, 5, 10, 14, 30) combines the encoded date of 10 May 2024 with the encoded time
// 14:30.
double Stored(int y, int mo, int d, int h, int mi) {
    return CombineStoredDateTime(EncodeDate(y, mo, d), EncodeTime(h, mi));
}

namespace {
// Holds the opener found at suite start so teardown can put it back.
decltype(OpenUrlWithSystem) keptOpenUrl;
}  // namespace

void MainWindowTables::SetUpTestSuite() {
    keptOpenUrl = OpenUrlWithSystem;
    OpenUrlWithSystem = [](const QUrl& u) {
        opened.push_back(u);
        return true;
    };
    // The states window of the zone check closes at once.
    TFrmLC::ModalSeam = [](TFrmLC&) {};
    // Each failed write the main window reports is appended to failures, which TearDown requires
    // to be empty.
    ASSERT_NO_FATAL_FAILURE(StartMainWindow({.immediateAnimations = false,
                                             .now = EncodeDate(2024, 5, 10) + EncodeTime(14, 30),
                                             .writeFailure = [](const std::string& t) { failures.push_back(t); }}));
    CurrentYear = 2026;
    CreateStatesWindows(form);
    CreatePersonsWindow(form);
    CreateBirthdaysWindow(form);
    RegisterProgramWindows();
}

void MainWindowTables::TearDownTestSuite() {
    delete FrmOsoby;
    StopMainWindow();
    OpenUrlWithSystem = keptOpenUrl;
    TFrmLC::ModalSeam = nullptr;
}

void MainWindowTables::SetUp() {
    ASSERT_NE(form, nullptr);
    failures.clear();
    opened.clear();
    TFrmDotaz::ShownTexts.clear();
    TFrmDotaz::QueuedAnswers.clear();
    TFrmDotaz::AutoAnswer = true;
    PersonWindowState = PersonWindowStateT{};
    WheelPicture pic;
    pic.width = pic.height = 400;
    // Static so it outlives SetUp, since the wheel keeps its address for drawing.
    static QImage image;
    SetWheelTarget(&image, pic, [] { ++draws; });
    draws = 0;
}

void MainWindowTables::TearDown() {
    if (FrmOsoby && FrmOsoby->isVisible()) FrmOsoby->close();
    // The streamed message is evaluated only when the expectation fails, so front() is reached
    // only with a non-empty list.
    EXPECT_TRUE(failures.empty()) << failures.front();
}

int MainWindowTables::AddPerson(const std::string& name, double stored, int place, const std::string& mail) {
    db::Dataset& t = *DB.TableOsoby;
    // The filter is switched off before inserting, so the new row is posted and its ID read on the
    // whole table.
    if (t.filtered()) t.setFiltered(false);
    t.insert();
    t.setValue("Jmeno", name);
    t.setValue("Sex", 1);
    t.setValue("Datum", stored);
    t.setValue("Misto", place);
    t.setValue("Necas", 0);
    if (!mail.empty()) t.setValue("Mail", mail);
    EXPECT_TRUE(t.post());
    EXPECT_FALSE(t.UpdatesPending());
    // The ID is read from the current row after the post, which must have left no pending updates.
    return static_cast<int>(t.asInt("ID"));
}

int MainWindowTables::AddEvent(int person, const std::string& name, double stored, int place) {
    db::Dataset& e = *DB.TableEvent;
    if (e.filtered()) e.setFiltered(false);
    e.insert();
    e.setValue("Osoba", person);
    e.setValue("Nazev", name);
    e.setValue("Datum", stored);
    e.setValue("Misto", place);
    EXPECT_TRUE(e.post());
    EXPECT_FALSE(e.UpdatesPending());
    return static_cast<int>(e.asInt("ID"));
}

std::string MainWindowTables::Personal() { return home->File("personal"); }

db::Value MainWindowTables::InFile(const std::string& sql, const std::vector<db::Value>& params) {
    return shelltest::QueryValue(Personal(), sql, params);
}

void MainWindowTables::UseLanguage(int index) {
    LanguageIndex = static_cast<Byte>(index);
    ApplyLanguage();
}

}  // namespace peopletest
