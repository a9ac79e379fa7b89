/*
 * Builds each report test from nothing. The shell state is reset and a fresh temporary home gets
 * private seed copies. The program, texty and kelt files and their datasets are opened and
 * ordered, and the AstroCZ text set is made active. The helpers then write a chart by hand into
 * the shared slot arrays: ChooseBodies fills the body list, Place sets body positions, Cusps sets
 * houses and Person sets the slot record. OpenNotes is a separate step that a test calls when it
 * needs the personal file.
 */
#include "texts/support/texts_fixture.h"

#include <filesystem>

#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Tables.h"
#include "texts/texty/filters.h"

namespace textstest {

void TextsTest::SetUp() {
    shelltest::ResetShellState();
    home = std::make_unique<shelltest::TempHome>();
    const std::string seeds = home->UsePrivateSeeds();
    DataFolder = home->DataFolder();
    std::filesystem::create_directories(DataFolder);
    // program.dbm is opened read only, and its phrases are loaded before ApplyLanguage runs, so
    // the language is applied to phrases that are already in memory.
    ASSERT_TRUE(DB.program.open(seeds + "/program.dbm", db::OpenMode::ReadOnly));
    ASSERT_TRUE(LoadPhrases(&DB.program));
    LanguageIndex = 0;
    ApplyLanguage();
    ASSERT_TRUE(DB.texty.open(seeds + "/texty.dbm"));
    ASSERT_TRUE(DB.kelt.open(seeds + "/kelt.dbm"));
    DB.TableSymbol = std::make_unique<db::Dataset>(DB.texty, "Symbol");
    DB.TableNumera = std::make_unique<db::Dataset>(DB.texty, "Numera");
    DB.TableSada = std::make_unique<db::Dataset>(DB.texty, "Sady");
    DB.TableKelt = std::make_unique<db::Dataset>(DB.kelt, "Kelt", false);
    // All four tables must open. The short-circuit stops at the first table that fails, and the
    // assertion then ends the setup.
    ASSERT_TRUE(DB.TableSymbol->open() && DB.TableNumera->open() && DB.TableSada->open() && DB.TableKelt->open());
    DB.TableSymbol->setOrder({"Uhel", "Typ"});
    DB.TableNumera->setOrder({"Cislo", "Krat"});
    DB.TableSada->setOrder({"Nazev"});
    OpenSet("AstroCZ");
    // Aspect kinds 1 to 5 are switched on in every user slot. Index 0 is left as it was.
    for (int s = 0; s < kUserSlots; ++s)
        for (int a = 1; a <= 5; ++a) AspectShown[s][a] = true;
}

void TextsTest::TearDown() {
    shelltest::ResetShellState();
    home.reset();
}

void TextsTest::OpenSet(const std::string& set) {
    DB.TableAstro = std::make_unique<db::Dataset>(DB.texty, set);
    // The sort order is set only when the table opens and passes IsReadableTextSet. Otherwise
    // TableAstro stays as created, with no order.
    if (DB.TableAstro->open() && IsReadableTextSet(*DB.TableAstro))
        DB.TableAstro->setOrder({"Typ", "Planeta1", "Znameni1", "Dum1", "Aspekt", "Planeta2", "Znameni2", "Dum2"});
}

void TextsTest::OpenNotes() {
    ASSERT_TRUE(DB.personal.open(home->path() + "/seed/personal.dbm"));
    DB.TablePoznObjekt = std::make_unique<db::Dataset>(DB.personal, "PoznObjekt");
    ASSERT_TRUE(DB.TablePoznObjekt->open());
    InstallTableHooks();
}

void TextsTest::ChooseBodies(int n) {
    // The clearing loop runs through index kBodySlots inclusive. Slots above n keep default
    // records.
    for (int i = 0; i <= kBodySlots; ++i) BodySlots[i] = Objekt{};
    for (int i = 1; i <= n; ++i) {
        BodySlots[i].Cislo = i;
        BodySlots[i].Nazev = GetObjectName(i);
        for (int s = 0; s < kUserSlots; ++s) BodyActive[s][i] = true;
    }
}

void TextsTest::Place(int slot, int code, double longitude, int house, int natalHouse) {
    // Codes up to 10 go to Planets and higher codes go to Points of the same slot. Both records
    // get the same four fields, with the sign derived from the longitude.
    if (code <= 10) {
        PL& p = Planets[slot][code];
        p.delka = longitude;
        p.znameni = SignOf(longitude);
        p.Dum = Byte(house);
        p.DumNat = Byte(natalHouse);
    } else {
        Nehm& p = Points[slot][code];
        p.delka = longitude;
        p.znameni = SignOf(longitude);
        p.Dum = Byte(house);
        p.DumNat = Byte(natalHouse);
    }
}

void TextsTest::Cusps(int slot, double start) {
    HousesValid[slot] = true;
    for (int k = 1; k <= 12; ++k) {
        // For example, with start 350, cusp 1 is at 350, and cusp 2 is 350 + 30 = 380 before
        // Reduce360, while cusp 12 is 350 + 330 = 680 before it.
        Houses[slot][k].delka = Reduce360(start + 30 * (k - 1));
        Houses[slot][k].znameni = SignOf(Houses[slot][k].delka);
        // VDome holds the cusp's own number, 1 to 12.
        Houses[slot][k].VDome = Byte(k);
    }
}

void TextsTest::Person(int slot, const std::string& name, bool timeKnown) {
    Clovek& c = ChartSlots[slot];
    c.Jmeno = name;
    c.Datum = EncodeDate(1985, 3, 1);
    c.Cas = EncodeTime(14, 5);
    c.Zona = 1;
    c.CasNeznamy = !timeKnown;
    c.Dum = 1;
    c.MistoNazev = "Praha";
    c.MistoSirka = 50.0833;
    c.MistoDelka = 14.4167;
    // Houses count as valid only when the birth time is known. CasNeznamy stores the opposite
    // flag.
    HousesValid[slot] = timeKnown;
}

}  // namespace textstest
