// The object detail window: the object of a wheel index, its position rows,
// aspects and text filters for a natal chart with and without birth time, a
// cusp and the outer objects of a bi-wheel (tables of cases on the chart
// state); the object notes on a copy of the shipped personal.dbm; and the
// window itself on the shipped texts through its seam.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>
#include <set>

#include "core/NumberFormat.h"
#include "core/Phrases.h"
#include "db/Connection.h"
#include "shell/Databases.h"
#include "shell/Tables.h"
#include "texts/Info.h"
#include "texts/Texty.h"
#include "texts/Vyklady.h"
#include "texts/info/rules.h"
#include "texts/info/store.h"
#include "texts/support/texts_fixture.h"
#include "texts/symbol/store.h"
#include "wheel/Kresli.h"

namespace {

std::vector<std::string> Filters(int index, int shown) {
    std::vector<std::string> out;
    ObjectTextFilters(DetailOf(index, shown), shown, [&](const InterpretationFilter& f) { out.push_back(f.Text()); });
    return out;
}

std::vector<std::string> Labels(const std::vector<PositionRow>& rows) {
    std::vector<std::string> out;
    for (const PositionRow& r : rows) out.push_back(r.label);
    return out;
}

std::string L(int phrase) { return GetPhrase(phrase) + ":"; }
// A distance label: its value carries the unit.
std::string Distance(int phrase) {
    const std::string t = GetPhrase(phrase);
    EXPECT_EQ(t.substr(t.size() - 5), " (AU)");
    return t.substr(0, t.size() - 5) + ":";
}

class InfoRules : public textstest::TextsTest {
protected:
    void SetUp() override {
        TextsTest::SetUp();
        ResetChartState();
        ApplyLanguage();
        DecimalSeparator = '.';
        ChooseBodies(11);  // the Sun .. the north node
        Person(2, "Eva", true);
        Cusps(2, 15);     // cusp I at 15 Aries
        Place(2, 1, 340.5, 11);  // the Sun in Pisces, house 11
        Place(2, 2, 100.25, 4);  // the Moon in Cancer, house 4
        Place(2, 5, 17.0, 1);    // Mars in Aries, house 1
        Planets[2][2].Vzdalenost_Geo = 383000;
        Planets[2][5].Vzdalenost_Geo = 1.5;
        Planets[2][5].Vzdalenost_helio = 1.38;
        Planets[2][5].rychlost = 0.51234;
        Planets[2][5].retr = true;
        Planets[2][5].Vladce = 5;
        Planets[2][5].Sila = "domicil";
        Planets[2][5].Body = 7;
        // The Moon square Mars both ways round, Mars on cusp I.
        Aspects[2][2][5] = Aspects[2][5][2] = Aspekt{3, 83.25, 6.75, 8};
        Aspects[2][5][31] = Aspects[2][31][5] = Aspekt{1, 2, 2, 6};
        CurrentChartSlot = 2;
    }
};

TEST_F(InfoRules, TheObjectOfAWheelIndexAndItsTitle) {
    struct Case {
        int index, shown;
        int code, slot;
        std::string title;
    };
    BodySlots[30] = {305, "Aldebaran"};
    const Case cases[] = {
        {1, 2, 1, 2, GetObjectName(1)},
        {1, 0, 1, 0, GetObjectName(1)},
        {34, 2, 34, 2, "IV " + GetPhrase(162)},
        {30, 2, 305, 2, "Aldebaran"},
        {5, 3, 5, 2, GetObjectName(5)},  // an inner object of a bi-wheel belongs to the natal chart
        {105, 3, 5, 3, GetObjectName(5) + " (" + GetPhrase(1260) + ")"},
        {142, 4, 42, 4, "XII " + GetPhrase(162) + " (tranzity)"},
        {105, 2, 0, 0, ""},  // no outer chart shown
    };
    for (const Case& c : cases) {
        const DetailObject o = DetailOf(c.index, c.shown);
        EXPECT_EQ(o.code, c.code) << c.index;
        if (c.code == 0) continue;
        EXPECT_EQ(o.slot, c.slot) << c.index;
        EXPECT_EQ(DetailTitle(o), c.title) << c.index;
    }
}

TEST_F(InfoRules, PositionRowsOfEachKind) {
    int degree = -1;
    // A planet: eleven rows.
    std::vector<PositionRow> mars = PositionRows(DetailOf(5, 2), 2, &degree);
    EXPECT_EQ(Labels(mars), (std::vector<std::string>{L(194), L(195), L(196), L(197), L(198), L(199), L(357), L(1262),
                                                      L(4260), Distance(1249), Distance(1248)}));
    EXPECT_EQ(degree, 17);
    EXPECT_EQ(mars[0].value, FormatEclipticPosition(17));
    EXPECT_EQ(mars[1].value, "R \u2190");
    EXPECT_EQ(mars[4].value, "0.512");
    EXPECT_EQ(mars[5].value, "1");
    EXPECT_EQ(mars[6].value, GetObjectName(5));
    EXPECT_EQ(mars[7].value, "domicil");
    EXPECT_EQ(mars[8].value, "7");
    EXPECT_EQ(mars[9].value, "1.500 AU");
    EXPECT_EQ(mars[10].value, "1.380 AU");
    const std::vector<PositionRow> moon = PositionRows(DetailOf(2, 2), 2, &degree);
    EXPECT_EQ(moon[9].value, "383000 km (1.000)");
    EXPECT_EQ(moon[10].value, "---");
    EXPECT_EQ(moon[1].value, "D \u2192");
    EXPECT_EQ(PositionRows(DetailOf(1, 2), 2, &degree)[10].value, "---");
    EXPECT_EQ(degree, 340);
    // The program's decimal separator.
    DecimalSeparator = ',';
    EXPECT_EQ(PositionRows(DetailOf(2, 2), 2, &degree)[9].value, "383000 km (1,000)");
    DecimalSeparator = '.';
    // The composite: no direction and no speed.
    Planets[1][5] = Planets[2][5];
    HousesValid[1] = true;
    mars = PositionRows(DetailOf(5, 1), 1, &degree);
    EXPECT_EQ(mars[1].value, "---");
    EXPECT_EQ(mars[4].value, "---");
    // A cusp: three rows, the house its ruler stands in.
    Houses[2][4].Vladce = 2;
    Houses[2][4].VladceVdome = 4;
    const std::vector<PositionRow> cusp = PositionRows(DetailOf(34, 2), 2, &degree);
    EXPECT_EQ(Labels(cusp), (std::vector<std::string>{L(194), L(357), L(1263)}));
    EXPECT_EQ(cusp[1].value, GetObjectName(2));
    EXPECT_EQ(cusp[2].value, "4");
    EXPECT_EQ(degree, 105);
    // A point, an asteroid.
    Place(2, 11, 250.5, 9);
    EXPECT_EQ(Labels(PositionRows(DetailOf(11, 2), 2, &degree)), (std::vector<std::string>{L(194), L(334)}));
    EXPECT_EQ(PositionRows(DetailOf(11, 2), 2, &degree)[1].value, "9");
    BodySlots[12] = {101, "Ceres"};
    BodyActive[2][12] = true;
    AsteroidPositions[2][1].delka = 44.9;
    AsteroidPositions[2][1].Dum = 2;
    EXPECT_EQ(Labels(PositionRows(DetailOf(12, 2), 2, &degree)),
              (std::vector<std::string>{L(194), L(195), L(196), L(197), L(199), L(357)}));
    EXPECT_EQ(degree, 44);
    // Without birth time the house rows show "?".
    HousesValid[2] = false;
    EXPECT_EQ(PositionRows(DetailOf(5, 2), 2, &degree)[5].value, "?");
    EXPECT_EQ(PositionRows(DetailOf(11, 2), 2, &degree)[1].value, "?");
    EXPECT_EQ(PositionRows(DetailOf(12, 2), 2, &degree)[4].value, "?");
}

TEST_F(InfoRules, AspectsOfTheObjectInIndexOrder) {
    const std::vector<AspectRow> mars = ObjectAspects(DetailOf(5, 2), 2);
    ASSERT_EQ(mars.size(), 2u);
    EXPECT_EQ(mars[0].aspect, AspectList[3].Nazev);
    EXPECT_EQ(mars[0].other, GetObjectName(2));
    EXPECT_EQ(mars[0].orb, FormatDegrees(6.75));
    EXPECT_EQ(mars[1].other, "I " + GetPhrase(162));
    EXPECT_EQ(AspectsCaption(DetailOf(5, 2), 2), L(318));
    const std::vector<AspectRow> cusp = ObjectAspects(DetailOf(31, 2), 2);
    ASSERT_EQ(cusp.size(), 1u);
    EXPECT_EQ(cusp[0].other, GetObjectName(5));
    // Without houses no cusp is a partner.
    HousesValid[2] = false;
    EXPECT_EQ(ObjectAspects(DetailOf(5, 2), 2).size(), 1u);
    EXPECT_TRUE(ObjectAspects(DetailOf(1, 2), 2).empty());
}

TEST_F(InfoRules, NatalFiltersNameTheEarlierObjectFirstEachWithItsOwnSignAndHouse) {
    // Mars (body slot 5, Aries, house 1): its own texts, the Moon (slot 2) first in their
    // pair, Mars before the cusp; a cusp's house is always 13.
    EXPECT_EQ(Filters(5, 2), (std::vector<std::string>{ObjectFilter(5, 1, 1).Text(),
                                                       PairFilter(1, 2, 4, 4, 3, 5, 1, 1).Text(),
                                                       PairFilter(1, 5, 1, 1, 1, 31, 1, 13).Text()}));
    EXPECT_EQ(Filters(31, 2), (std::vector<std::string>{CuspFilter(1, 1).Text(), PairFilter(1, 5, 1, 1, 1, 31, 1, 13).Text()}));
    // Without birth time every house is 13.
    HousesValid[2] = false;
    EXPECT_EQ(Filters(5, 2), (std::vector<std::string>{ObjectFilter(5, 1, 13).Text(),
                                                       PairFilter(1, 2, 4, 13, 3, 5, 1, 13).Text()}));
    // Body slot 30 is a body: its own sign and house in the pair; a star has no text of its own.
    HousesValid[2] = true;
    BodySlots[30] = {305, "Aldebaran"};
    BodyActive[2][30] = true;
    StarPositions[2][5].delka = 69.5;
    StarPositions[2][5].znameni = 3;
    StarPositions[2][5].Dum = 3;
    Aspects[2][1][30] = Aspects[2][30][1] = Aspekt{4, 119, 1, 6};
    EXPECT_EQ(Filters(30, 2), (std::vector<std::string>{PairFilter(1, 1, 12, 11, 4, 305, 3, 3).Text()}));
}

TEST_F(InfoRules, EveryFilterOfAPlanetIsOneOfTheReportsFilters) {
    BodySlots[30] = {305, "Aldebaran"};
    BodyActive[2][30] = true;
    Aspects[2][1][30] = Aspects[2][30][1] = Aspekt{4, 119, 1, 6};
    Aspects[2][1][2] = Aspects[2][2][1] = Aspekt{5, 179, 1, 8};
    for (bool houses : {true, false}) {
        HousesValid[2] = houses;
        std::set<std::string> report;
        NatalTextFilters(2, [&](const InterpretationFilter& f) { report.insert(f.Text()); });
        for (int i : {1, 2, 5, 30, 31})
            for (const std::string& f : Filters(i, 2)) EXPECT_TRUE(report.count(f)) << i << ": " << f;
    }
}

class InfoBiWheel : public InfoRules {
protected:
    void SetUp() override {
        InfoRules::SetUp();
        Person(3, "Petr", false);  // the partner without birth time
        Place(3, 1, 200.0, 0, 7);  // the partner's Sun in Libra, natal house 7
        Place(3, 4, 15.5, 0, 1);
        Aspects[3][5][1] = Aspekt{5, 177, 3, 8};  // natal Mars (row) opposite the partner's Sun (column)
        Aspects[3][31][1] = Aspekt{5, 175, 5, 6};  // natal cusp I opposite the partner's Sun
        CurrentChartSlot = 3;
    }
};

TEST_F(InfoBiWheel, OuterObjectsAndInnerObjectsAgainstTheOtherChart) {
    int degree = 0;
    // The partner's Sun: its natal house, its aspects to natal objects, the outer object first.
    const std::vector<PositionRow> sun = PositionRows(DetailOf(101, 3), 3, &degree);
    EXPECT_EQ(sun[5].label, L(313));
    EXPECT_EQ(sun[5].value, "7");
    EXPECT_EQ(AspectsCaption(DetailOf(101, 3), 3), L(1259));
    const std::vector<AspectRow> aspects = ObjectAspects(DetailOf(101, 3), 3);
    ASSERT_EQ(aspects.size(), 2u);
    EXPECT_EQ(aspects[0].other, GetObjectName(5));
    EXPECT_EQ(aspects[1].other, "I " + GetPhrase(162));
    // The partner chart has no houses: 13 for its own house; pairs only with natal bodies.
    EXPECT_EQ(Filters(101, 3), (std::vector<std::string>{NatalHouseFilter(2, 1, 7).Text(),
                                                         PairFilter(2, 1, 7, 13, 5, 5, 1, 1).Text()}));
    // Natal Mars against the partner chart.
    EXPECT_EQ(AspectsCaption(DetailOf(5, 3), 3), L(1257));
    ASSERT_EQ(ObjectAspects(DetailOf(5, 3), 3).size(), 1u);
    EXPECT_EQ(Filters(5, 3), (std::vector<std::string>{PairFilter(2, 1, 7, 13, 5, 5, 1, 1).Text()}));
    // An inner cusp has aspects but no texts.
    EXPECT_EQ(ObjectAspects(DetailOf(31, 3), 3).size(), 1u);
    EXPECT_TRUE(Filters(31, 3).empty());
    // Without natal houses: no natal-house text, only the aspect texts; "?" as the natal house.
    HousesValid[2] = false;
    EXPECT_EQ(Filters(101, 3), (std::vector<std::string>{PairFilter(2, 1, 7, 13, 5, 5, 1, 13).Text()}));
    EXPECT_EQ(PositionRows(DetailOf(101, 3), 3, &degree)[5].value, "?");
    // A transit cusp: its natal house and the transit word.
    CurrentChartSlot = 4;
    HousesValid[2] = true;
    Cusps(4, 100);
    Aspects[4][2][34] = Aspekt{1, 3, 3, 6};  // natal Moon with the transit cusp IV
    EXPECT_EQ(AspectsCaption(DetailOf(5, 4), 4), L(1258));
    const std::vector<PositionRow> cusp = PositionRows(DetailOf(134, 4), 4, &degree);
    EXPECT_EQ(Labels(cusp), (std::vector<std::string>{L(194), L(357), L(313)}));
    EXPECT_EQ(cusp[2].value, "4");
    EXPECT_EQ(Filters(134, 4), (std::vector<std::string>{NatalHouseFilter(3, 34, 4).Text(),
                                                         PairFilter(3, 34, 7, 13, 1, 2, 4, 4).Text()}));
}

class InfoNotes : public textstest::TextsTest {
protected:
    void SetUp() override {
        TextsTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenNotes());
    }
    std::vector<std::string> FileNotes() {
        std::vector<std::string> out;
        for (const db::Row& r : DB.personal.query("SELECT ID, Pozice, Text FROM PoznObjekt ORDER BY ID").rows)
            out.push_back(r[0].toText() + "/" + r[1].toText() + "/" + (r[2].isNull() ? "-" : r[2].toText()));
        return out;
    }
};

TEST_F(InfoNotes, ANoteBelongsToTheObjectCodeAndReachesTheFile) {
    std::string text = "x";
    ASSERT_TRUE(OpenObjectNote(*DB.TablePoznObjekt, 1, &text));
    EXPECT_EQ(text, "");
    EXPECT_EQ(FileNotes(), (std::vector<std::string>{"1/0/-"}));
    ASSERT_TRUE(SaveObjectNote(*DB.TablePoznObjekt, 1, "Slunce: 007"));
    ASSERT_TRUE(SaveObjectNote(*DB.TablePoznObjekt, 34, "IV"));
    EXPECT_EQ(FileNotes(), (std::vector<std::string>{"1/0/Slunce: 007", "34/0/IV"}));
    ASSERT_TRUE(OpenObjectNote(*DB.TablePoznObjekt, 1, &text));
    EXPECT_EQ(text, "Slunce: 007");
    EXPECT_EQ(DB.personal.query("SELECT typeof(Text) FROM PoznObjekt WHERE ID = 1").rows[0][0].toText(), "text");
}

class InfoWindow : public InfoRules {
protected:
    void SetUp() override {
        InfoRules::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenNotes());
        CreateInfoWindow(nullptr);
    }
    void TearDown() override {
        TFrmInfo::ModalSeam = nullptr;
        delete FrmInfo;
        InfoRules::TearDown();
    }
    void Open(int hover, const std::function<void(TFrmInfo&)>& user) {
        HoverObject = Byte(hover);
        TFrmInfo::ModalSeam = user;
        OpenInfoWindow();
        TFrmInfo::ModalSeam = nullptr;
    }
    static std::string Cell(QTableWidget* g, int r, int c) {
        return g->item(r, c) ? g->item(r, c)->text().toStdString() : std::string();
    }
};

TEST_F(InfoWindow, ShowsThePlanetsRowsAspectsTextsAndSymbolism) {
    ASSERT_TRUE(LeaveDegreeText(*DB.TableSymbol, 3, 340, 0, "Třetí soustava u Slunce"));
    Open(1, [&](TFrmInfo& w) {
        EXPECT_EQ(w.windowTitle().toStdString(), GetPhrase(462));
        EXPECT_EQ(w.Label1->text().toStdString(), GetObjectName(1));
        EXPECT_EQ(w.DetailIndex, 1);
        EXPECT_EQ(w.DetailCode, 1);
        EXPECT_EQ(w.DetailSlot, 2);
        EXPECT_EQ(w.DetailDegree, 340);
        EXPECT_EQ(w.GridPoloha->rowCount(), 11);
        EXPECT_EQ(Cell(w.GridPoloha, 5, 1), "11");
        EXPECT_EQ(w.GridPoloha->item(0, 0)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        ASSERT_EQ(w.GridAspekt->rowCount(), 1);
        EXPECT_EQ(Cell(w.GridAspekt, 0, 0), L(310));
        EXPECT_EQ(Cell(w.GridAspekt, 0, 1), L(1261));
        EXPECT_EQ(Cell(w.GridAspekt, 0, 2), L(311));
        // The shipped Czech text of the Sun in Pisces, also in the report.
        EXPECT_NE(w.Memo1->toPlainText().indexOf(QStringLiteral("Slunce v Rybách")), -1);
        // The shipped text of the first system, then the user's own of the third; none of the second.
        const std::string shipped = ReadDegree(*DB.TableSymbol, 1, 340).notes[0];
        ASSERT_FALSE(shipped.empty());
        EXPECT_EQ(w.Memo2->toPlainText(), QString::fromStdString(GetPhrase(561)).toUpper() + ":\n" +
                                             QString::fromStdString(shipped) + "\n\n" +
                                             QString::fromStdString(GetPhrase(563)).toUpper() +
                                             QStringLiteral(":\nTřetí soustava u Slunce\n"));
        EXPECT_TRUE(w.Button1->isVisibleTo(&w));
        w.TabControl1->setCurrentWidget(w.TabItem3);
        EXPECT_FALSE(w.Button1->isVisibleTo(&w));
        w.Memo3->setPlainText(QStringLiteral("Moje Slunce"));
        w.Button2->click();
    });
    // The note stands in the file and shows again, also for the Sun of another chart.
    EXPECT_EQ(DB.personal.query("SELECT Text FROM PoznObjekt WHERE ID = 1").rows.at(0).at(0).toText(), "Moje Slunce");
    CurrentChartSlot = 0;
    ChooseBodies(3);
    Open(1, [&](TFrmInfo& w) {
        EXPECT_EQ(w.Memo3->toPlainText(), QStringLiteral("Moje Slunce"));
        EXPECT_EQ(w.TabControl1->currentWidget(), w.TabItem1);
        EXPECT_EQ(w.DetailSlot, 0);
    });
}

TEST_F(InfoWindow, ACuspAndAnOuterObjectOfABiWheel) {
    Open(31, [&](TFrmInfo& w) {
        EXPECT_EQ(w.Label1->text().toStdString(), "I " + GetPhrase(162));
        EXPECT_EQ(w.GridPoloha->rowCount(), 3);
        EXPECT_EQ(w.GridAspekt->rowCount(), 2);
        EXPECT_EQ(Cell(w.GridAspekt, 1, 1), GetObjectName(5));
        EXPECT_EQ(w.DetailCode, 31);
    });
    Person(4, "Tranzit", true);
    Cusps(4, 100);
    Place(4, 6, 300.0, 10, 10);
    Aspects[4][1][6] = Aspekt{3, 91, 1, 6};  // natal Sun square the transiting Jupiter
    CurrentChartSlot = 4;
    Open(106, [&](TFrmInfo& w) {
        EXPECT_EQ(w.Label1->text().toStdString(), GetObjectName(6) + " (tranzity)");
        EXPECT_EQ(w.Label3->text().toStdString(), L(1259));
        EXPECT_EQ(w.DetailSlot, 4);
        EXPECT_EQ(Cell(w.GridPoloha, 5, 0), L(313));
        EXPECT_EQ(Cell(w.GridPoloha, 5, 1), "10");
        ASSERT_EQ(w.GridAspekt->rowCount(), 2);
        EXPECT_EQ(Cell(w.GridAspekt, 1, 1), GetObjectName(1));
    });
}

// A note the file refused at the close (another program holds "personal.dbm")
// shows again at the next show and is written at the next close, also unchanged.
TEST_F(InfoWindow, ANoteTheFileRefusedIsWrittenAtTheNextClose) {
    ASSERT_TRUE(SaveObjectNote(*DB.TablePoznObjekt, 1, "staré"));
    shelltest::RefusedWrites refused(DB.personal);
    const std::vector<std::string>& told = refused.told;
    db::Connection other;
    ASSERT_TRUE(other.open(home->path() + "/seed/personal.dbm"));
    ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));
    Open(1, [&](TFrmInfo& w) {
        w.Memo3->setPlainText(QStringLiteral("Moje Slunce"));
        w.Button2->click();
    });
    EXPECT_EQ(told.size(), 1u);
    ASSERT_TRUE(other.exec("ROLLBACK"));
    auto fileNote = [&] {
        return other.query("SELECT Text FROM PoznObjekt WHERE ID = 1").rows.at(0).at(0).toText();
    };
    EXPECT_EQ(fileNote(), "staré");
    Open(1, [&](TFrmInfo& w) {
        EXPECT_EQ(w.Memo3->toPlainText(), QStringLiteral("Moje Slunce"));
        w.Button2->click();
    });
    EXPECT_EQ(fileNote(), "Moje Slunce");
    EXPECT_FALSE(DB.TablePoznObjekt->UpdatesPending());
    EXPECT_EQ(told.size(), 1u);
}

// The position grid of a planet with the longest strength text, in every
// language and at the window's smallest size: every label whole, every value
// whole within its cell (a long one wraps), nothing beyond the grid's edge.
TEST_F(InfoWindow, EveryLabelAndValueOfThePositionGridCanBeRead) {
    for (int l = 0; l < 3; ++l) {
        SCOPED_TRACE(l);
        LanguageIndex = Byte(l);
        ApplyLanguage();
        Planets[2][1].Sila = GetPhrase(997) + " " + GetObjectName(6) + ", " + GetPhrase(1001) + ", " + GetPhrase(1002) +
                             ", " + GetPhrase(1003) + ", " + GetPhrase(1004);
        Open(1, [&](TFrmInfo& w) {
            for (const bool smallest : {false, true}) {
                SCOPED_TRACE(smallest ? "smallest" : "as opened");
                if (smallest) w.resize(w.minimumSizeHint());
                QApplication::processEvents();
                QTableWidget* g = w.GridPoloha;
                ASSERT_EQ(g->rowCount(), 11);
                EXPECT_EQ(Cell(g, 7, 1), Planets[2][1].Sila);
                const QFontMetrics fm(g->font());
                const int margin = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
                EXPECT_LE(g->columnWidth(0) + g->columnWidth(1), g->viewport()->width());
                for (int r = 0; r < g->rowCount(); ++r) {
                    const QString label = g->item(r, 0)->text(), value = g->item(r, 1)->text();
                    EXPECT_LE(fm.horizontalAdvance(label) + margin, g->columnWidth(0)) << label.toStdString();
                    const int room = g->columnWidth(1) - margin;
                    for (const QString& word : value.split(QLatin1Char(' ')))
                        EXPECT_LE(fm.horizontalAdvance(word), room) << value.toStdString();
                    const QRect needs = fm.boundingRect(QRect(0, 0, room, 10000), Qt::TextWordWrap | Qt::AlignRight, value);
                    EXPECT_LE(needs.height(), g->rowHeight(r)) << value.toStdString();
                }
            }
        });
    }
    LanguageIndex = 0;
    ApplyLanguage();
}

TEST_F(InfoWindow, AnotherSetRewritesTheTextsAndAnUnreadableSetSaysSo) {
    OpenSet("NoSuchSet");
    Open(1, [&](TFrmInfo& w) { EXPECT_EQ(w.Memo1->toPlainText().toStdString(), GetPhrase(1911)); });
    OpenSet("AstroCZ");
    // The set button: the set choice, and after its OK the texts of the chosen set.
    CreateTextWindows(nullptr);
    TFrmVyberSady::ModalSeam = [](TFrmVyberSady& choice) {
        choice.Grid1->setCurrentCell(1, 0);  // "English"
        choice.Button1->click();
    };
    Open(1, [&](TFrmInfo& w) {
        EXPECT_NE(w.Memo1->toPlainText().indexOf(QStringLiteral("Slunce v Rybách")), -1);
        w.Button1->click();
        EXPECT_NE(w.Memo1->toPlainText().indexOf(QStringLiteral("Sun in Pisces")), -1);
        EXPECT_EQ(w.Memo1->toPlainText().indexOf(QStringLiteral("Slunce v Rybách")), -1);
    });
    TFrmVyberSady::ModalSeam = nullptr;
    for (QWidget* t : {static_cast<QWidget*>(FrmTextyVykladu), static_cast<QWidget*>(FrmVyklady),
                       static_cast<QWidget*>(FrmVyberSady)})
        delete t;
}

}  // namespace
