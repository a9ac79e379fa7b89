// Pictures of the persons window (each tab, a person or an event being edited)
// and of the birthdays list with results, in Czech, Slovak and English, for
// looking at them: written only when ORBELUN_SCREENSHOT_DIR names a folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <cstdlib>

#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "people/Narozky.h"
#include "shell/Openers.h"
#include "people/Osoby.h"
#include "people/support/persons_fixture.h"
#include "shell/Databases.h"
#include "ui/DateTimeEdit.h"

namespace {

using peopletest::MainWindowTables;
using peopletest::Stored;

// Adds nothing to MainWindowTables; it only gives these pictures their own test name.
class PersonsLook : public MainWindowTables {};

TEST_F(PersonsLook, Screenshots) {
    const char* dir = std::getenv("ORBELUN_SCREENSHOT_DIR");
    // With no folder named, the test is skipped, so ordinary runs write no files.
    if (!dir || !*dir) GTEST_SKIP() << "ORBELUN_SCREENSHOT_DIR not set";
    // The person whose window is pictured. The five added below share her day and month, 10 May,
    // so the birthdays run for 10 May 2024 lists several rows.
    const int id = AddPerson("Novotná Marie", Stored(1984, 5, 10, 7, 45), 479, "marie.novotna@example.cz");
    for (const char* n : {"Dvořák Antonín", "Čapková Jana", "Horák Petr", "Chalupa Karel", "Šimek Tomáš"})
        AddPerson(n, Stored(1970, 5, 10, 12, 0));
    // Two events give the events tab rows; the second also carries a place number.
    AddEvent(id, "Svatba", Stored(2010, 6, 12, 14, 0));
    AddEvent(id, "Nové zaměstnání", Stored(2015, 9, 1, 8, 0), 2370);
    // The address and note fields are written straight into the dataset so that the persons and
    // notes tabs show text. The post must succeed before the window reads the row.
    db::Dataset& t = *DB.TableOsoby;
    ASSERT_TRUE(t.locate("ID", db::Value(id)));
    t.edit();
    t.setValue("Ulice", "Vinohradská 12");
    t.setValue("Mesto", "Praha");
    t.setValue("PSC", "120 00");
    t.setValue("Kraj", "Hlavní město Praha");
    t.setValue("Stat", "Česko");
    t.setValue("Web", "www.example.cz");
    t.setValue("Tel", "+420 600 000 000");
    t.setValue("Adresa", "Kancelář ve 2. patře.");
    t.setValue("Pozn", "Narozena za úsvitu; údaj z rodného listu.");
    ASSERT_TRUE(t.post());
    // Index l drives UseLanguage and names the files; 0, 1 and 2 are cz, sk and en in that order.
    const char* lang[3] = {"cz", "sk", "en"};
    for (int l = 0; l < 3; ++l) {
        UseLanguage(l);
        TFrmOsoby& w = *FrmOsoby;
        // Set before show so that the window opens on the added person.
        PersonWindowState.PersonId = id;
        w.show();
        // processEvents lets the window lay out and paint before each grab; without it the
        // pictures could show stale widgets.
        QApplication::processEvents();
        // The persons tab is pictured after BtnOprav is clicked, and BtnZrus is clicked before the
        // tab changes. The events tab uses ButtEOpravit and ButtEZrusit the same way.
        w.BtnOprav->click();
        QApplication::processEvents();
        w.grab().save(QString("%1/FrmOsoby-%2-persons.png").arg(dir, lang[l]));
        w.BtnZrus->click();
        w.TabControl1->setCurrentIndex(1);
        w.ButtEOpravit->click();
        QApplication::processEvents();
        w.grab().save(QString("%1/FrmOsoby-%2-events.png").arg(dir, lang[l]));
        w.ButtEZrusit->click();
        w.TabControl1->setCurrentIndex(2);
        QApplication::processEvents();
        w.grab().save(QString("%1/FrmOsoby-%2-notes.png").arg(dir, lang[l]));
        w.close();

        // The birthdays window is opened through the same command opener as the menu item and then
        // reached through the FrmNarozky pointer.
        RunCommandOpener("MenuItem12Click");  // the birthdays command
        TFrmNarozky& b = *FrmNarozky;
        // Called after opening so that the labels follow the language just chosen.
        b.TranslateBirthdaysForm();
        b.DateEdit1->setCivilDate(2024, 5, 10);
        // Button1 runs the search for the date set just above, so the picture shows the results.
        b.Button1->click();
        QApplication::processEvents();
        b.grab().save(QString("%1/FrmNarozky-%2.png").arg(dir, lang[l]));
        b.close();
    }
    // Language 0 is restored so that tests running later in the process do not start in English.
    UseLanguage(0);
}

}  // namespace
