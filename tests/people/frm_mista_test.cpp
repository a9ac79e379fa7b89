// The places window by its object names, on the shipped tables: coordinate
// typing and the post checks, names and states at save, the delete rules,
// the openers, geometry and zoom, the table moves while it is open, the map's
// marker handlers, and the address search and the marker saving against a
// geocoding service the test starts on 127.0.0.1.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "app/Windows.h"
#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "db/Dataset.h"
#include "people/Mista.h"
#include "people/support/people_fixture.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/FramePravyVyber.h"
#include "shell/Hlavni.h"
#include "shell/Openers.h"
#include "shell/PlaceLists.h"
#include "support/loopback_server.h"
#include "ui/Glow.h"
#include "ui/NumberEdit.h"
#include "ui/map/Geocoder.h"
#include "ui/map/MapView.h"

namespace {

using peopletest::ShippedTables;
using Mode = LoopbackServer::Mode;
using Response = LoopbackServer::Response;

db::Dataset& Mista() { return *DB.TableMista; }
db::Dataset& Stat() { return *DB.TableStat; }

// The place row of an ID in the file, by a connection of its own.
struct FilePlace {
    bool found = false;
    std::string cz, sk, en;
    double lat = 0, lon = 0;
    int64_t stat = 0;
};

class FrmMistaBase : public ShippedTables {
protected:
    void SetUp() override {
        ShippedTables::SetUp();
        UseLanguage(0);
        PersonWindowState = PersonWindowStateT{};
        for (Clovek& c : ChartSlots) c.MistoID = -1;
        CurrentChartSlot = 2;
        Geocoder::MinIntervalMs = 0;
        Geocoder::TimeoutMs = 3000;
        WriteSetting("GeocodeUrl", "");
        WriteSetting("MapTileUrl", "");
    }
    void TearDown() override {
        if (w) {
            w->close();
            delete w;
            w = nullptr;
        }
        Geocoder::MinIntervalMs = Geocoder::kMinIntervalMs;
        Geocoder::TimeoutMs = Geocoder::kTimeoutMs;
    }
    static FilePlace InFile(int64_t id) {
        FilePlace p;
        const db::Value v = FileValue("SELECT count(*) FROM Mista WHERE ID = ?", {db::Value(id)});
        p.found = v.toInt() == 1;
        if (!p.found) return p;
        p.cz = FileValue("SELECT NazevCZ FROM Mista WHERE ID = ?", {db::Value(id)}).toText();
        p.sk = FileValue("SELECT NazevSK FROM Mista WHERE ID = ?", {db::Value(id)}).toText();
        p.en = FileValue("SELECT NazevEN FROM Mista WHERE ID = ?", {db::Value(id)}).toText();
        p.lat = FileValue("SELECT Sirka FROM Mista WHERE ID = ?", {db::Value(id)}).toDouble();
        p.lon = FileValue("SELECT Delka FROM Mista WHERE ID = ?", {db::Value(id)}).toDouble();
        p.stat = FileValue("SELECT Stat FROM Mista WHERE ID = ?", {db::Value(id)}).toInt();
        return p;
    }
    // Opens a window on a place (0: none requested).
    void Open(int placeId = 0) {
        PersonWindowState.PlaceId = placeId;
        w = new TFrmMista();
        w->show();
        QApplication::processEvents();
    }
    // Types a text over the edit's text, key by key (letters beyond ASCII too).
    static void Type(QLineEdit* e, const QString& text) {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        for (QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(e, &press);
        }
    }
    bool PanelSays(int phrase) const {
        return w->MessagePanelShown() && w->Memo1->toPlainText().contains(QString::fromStdString(GetPhrase(phrase)));
    }
    // A place of the shipped table by its Czech name.
    static int64_t PlaceId(const std::string& cz) {
        for (int i = 0; i < Mista().totalCount(); ++i)
            if (Mista().anyRecordAt(i).asText("NazevCZ") == cz) return Mista().anyRecordAt(i).asInt("ID");
        ADD_FAILURE() << "no place " << cz;
        return 0;
    }
    TFrmMista* w = nullptr;
};

// ---- the editor ---------------------------------------------------------------------

class FrmMistaEditor : public FrmMistaBase {};

TEST_F(FrmMistaEditor, CoordinateTypingAndItsGlow) {
    const int64_t brno = PlaceId("Brno");
    Open(int(brno));
    ASSERT_EQ(Mista().asInt("ID"), brno);
    EXPECT_EQ(w->EditNazev->text(), "Brno");
    EXPECT_EQ(w->EditSirka->text().left(5), "49.19");
    EXPECT_EQ(Mista().state(), db::DatasetState::Browse);

    // "-" alone and an empty text count as 0; the text becomes "0" on leaving.
    Type(w->EditSirka, "-");
    EXPECT_EQ(Mista().state(), db::DatasetState::Edit);
    EXPECT_FALSE(GlowIsRed(w->EditSirka));
    EXPECT_EQ(w->EditSirka->text(), "-");
    QTest::keyClicks(w->EditSirka, "45.5");  // a negative number typed from the left
    EXPECT_EQ(w->EditSirka->text(), "-45.5");
    Type(w->EditSirka, "");
    w->EditSirkaExit();
    EXPECT_EQ(w->EditSirka->text(), "0");

    // 90 glows red while typing; below it does not.
    Type(w->EditSirka, "90");
    EXPECT_TRUE(GlowIsRed(w->EditSirka));
    Type(w->EditSirka, "89,5");
    EXPECT_FALSE(GlowIsRed(w->EditSirka));
    Type(w->EditDelka, "-180");
    EXPECT_TRUE(GlowIsRed(w->EditDelka));
    // A second separator stays in the text, which glows until mended: it
    // never quietly becomes 1.23.
    Type(w->EditDelka, "1,2");
    QTest::keyClicks(w->EditDelka, ".");
    EXPECT_EQ(w->EditDelka->text(), "1,2.");
    EXPECT_TRUE(GlowIsRed(w->EditDelka));
    QTest::keyClicks(w->EditDelka, "3");
    EXPECT_EQ(w->EditDelka->text(), "1,2.3");
    EXPECT_TRUE(GlowIsRed(w->EditDelka));
    w->EditDelkaExit();  // leaving keeps the glow
    EXPECT_TRUE(GlowIsRed(w->EditDelka));
    Type(w->EditDelka, "1,23");
    EXPECT_FALSE(GlowIsRed(w->EditDelka));
    EXPECT_EQ(GlowOf(w->EditDelka)->objectName(), "ShadowDelka");
    w->Button1->click();
    EXPECT_EQ(Mista().state(), db::DatasetState::Browse);
    EXPECT_EQ(w->EditSirka->text().left(5), "49.19");
}

TEST_F(FrmMistaEditor, LatitudeNinetyIsSavedBeyondItIsRefused) {
    const int64_t id = PlaceId("Jihlava");
    Open(int(id));
    Type(w->EditSirka, "90");
    w->Button2->click();
    EXPECT_FALSE(w->MessagePanelShown());
    EXPECT_EQ(Mista().state(), db::DatasetState::Browse);
    EXPECT_DOUBLE_EQ(InFile(id).lat, 90);

    Type(w->EditSirka, "90.000001");
    w->Button2->click();
    EXPECT_TRUE(PanelSays(29));
    EXPECT_FALSE(w->Panel9->isEnabled());
    EXPECT_TRUE(w->ButtOK->isVisible());
    EXPECT_FALSE(w->ButtAno->isVisible());
    EXPECT_TRUE(GlowIsRed(w->EditSirka));
    EXPECT_EQ(Mista().state(), db::DatasetState::Edit);
    EXPECT_DOUBLE_EQ(InFile(id).lat, 90);
    w->ButtOK->click();
    EXPECT_TRUE(w->Panel9->isEnabled());
    EXPECT_FALSE(w->MessagePanelShown());

    Type(w->EditSirka, "45");
    Type(w->EditDelka, "180.0001");
    w->Button2->click();
    EXPECT_TRUE(PanelSays(31));
    EXPECT_TRUE(GlowIsRed(w->EditDelka));
    w->ButtOKClick();
    Type(w->EditDelka, "-180");
    w->Button2->click();
    EXPECT_FALSE(w->MessagePanelShown());
    EXPECT_DOUBLE_EQ(InFile(id).lat, 45);
    EXPECT_DOUBLE_EQ(InFile(id).lon, -180);

    // A text that is no number is refused at its control, without a message.
    Type(w->EditSirka, ".");
    w->Button2->click();
    EXPECT_FALSE(w->MessagePanelShown());
    EXPECT_TRUE(GlowIsRed(w->EditSirka));
    EXPECT_EQ(Mista().state(), db::DatasetState::Edit);
}

TEST_F(FrmMistaEditor, NamesAreWrittenOnlyWhenNewOrRenamed) {
    const int64_t id = PlaceId("Plzeň");
    UseLanguage(2);
    Open(int(id));
    const FilePlace before = InFile(id);
    EXPECT_EQ(w->EditNazev->text().toStdString(), before.en);

    // An untouched save writes nothing.
    w->Button2->click();
    EXPECT_EQ(Mista().state(), db::DatasetState::Browse);
    EXPECT_FALSE(Mista().UpdatesPending());

    // A changed coordinate keeps the names of the other languages.
    Mista().edit();
    Mista().setValue("NazevCZ", db::Value("Plzeň-město"));
    ASSERT_TRUE(Mista().post());
    Type(w->EditDelka, "13.5");
    w->Button2->click();
    FilePlace p = InFile(id);
    EXPECT_EQ(p.cz, "Plzeň-město");
    EXPECT_DOUBLE_EQ(p.lon, 13.5);
    EXPECT_DOUBLE_EQ(p.lat, before.lat);  // untouched: exactly as stored

    // A new name goes into every language.
    Type(w->EditNazev, "Plzeň-Lochotín");
    w->Button2->click();
    p = InFile(id);
    EXPECT_EQ(p.cz, "Plzeň-Lochotín");
    EXPECT_EQ(p.sk, "Plzeň-Lochotín");
    EXPECT_EQ(p.en, "Plzeň-Lochotín");

    // A new place: an empty name is refused at the name with its prompt.
    w->Button3->click();
    EXPECT_EQ(Mista().state(), db::DatasetState::Insert);
    EXPECT_TRUE(w->EditNazev->text().isEmpty());
    w->Button2->click();
    EXPECT_TRUE(GlowIsRed(w->EditNazev));
    EXPECT_EQ(w->EditNazev->placeholderText().toStdString(), GetPhrase(1208));
    EXPECT_EQ(Mista().state(), db::DatasetState::Insert);
    Type(w->EditNazev, "Nová Lhota");
    Type(w->EditSirka, "49,1");
    Type(w->EditDelka, "15.25");
    // No state picked yet: the grid still stands on the last place's state, which
    // the new place does not take; the save is refused at the grid.
    const int rows = Mista().totalCount();
    w->Button2->click();
    EXPECT_TRUE(GlowIsRed(w->GridStat));
    EXPECT_EQ(Mista().state(), db::DatasetState::Insert);
    EXPECT_EQ(Mista().totalCount(), rows);
    // Picked with the keys in the grid.
    w->GridStat->setFocus();
    const int64_t picked = [&] {
        QTest::keyClick(w->GridStat, Qt::Key_Down);
        return Stat().asInt("ID");
    }();
    EXPECT_FALSE(GlowIsRed(w->GridStat));
    w->Button2->click();
    ASSERT_EQ(Mista().state(), db::DatasetState::Browse);
    const int64_t newId = Mista().asInt("ID");
    p = InFile(newId);
    ASSERT_TRUE(p.found);
    EXPECT_EQ(p.stat, picked);
    EXPECT_EQ(p.cz, "Nová Lhota");
    EXPECT_EQ(p.en, "Nová Lhota");
    EXPECT_DOUBLE_EQ(p.lat, 49.1);
    EXPECT_DOUBLE_EQ(p.lon, 15.25);
}

TEST_F(FrmMistaEditor, APastedNameIsStoredWithoutItsControlCharacters) {
    const int64_t id = PlaceId("Plzeň");
    Open(int(id));
    auto paste = [&](const QString& text) {
        w->EditNazev->setFocus();
        w->EditNazev->selectAll();
        w->EditNazev->insert(text);
    };
    paste(QString::fromUtf8(" Plzeň\r\nSever\x1b"));
    w->Button2->click();
    const FilePlace p = InFile(id);
    EXPECT_EQ(p.cz, "Plzeň  Sever");
    EXPECT_EQ(p.sk, "Plzeň  Sever");
    EXPECT_EQ(p.en, "Plzeň  Sever");
    // A name of nothing else is refused at the name.
    paste(QStringLiteral("\n\t"));
    w->Button2->click();
    EXPECT_TRUE(GlowIsRed(w->EditNazev));
    EXPECT_EQ(InFile(id).cz, "Plzeň  Sever");
    Mista().cancel();
}

TEST_F(FrmMistaEditor, TheStateIsTheOneSelectedInTheGrid) {
    const int64_t id = PlaceId("Ostrava");
    Open(int(id));
    EXPECT_EQ(Stat().asInt("ID"), 2);  // the place's state is selected
    EXPECT_EQ(w->GridStat->currentIndex().row(), Stat().currentIndex());
    // The state search moves the grid; the save takes it though it was never clicked.
    Type(w->EditNazev, "Ostrava-Jih");
    w->SearchEdit2->setFocus();
    QTest::keyClicks(w->SearchEdit2, "sloven");
    ASSERT_EQ(Stat().asInt("ID"), 3);
    w->Button2->click();
    EXPECT_EQ(InFile(id).stat, 3);
    // A click on a state puts the row into edit state with that state.
    Stat().locate("ID", db::Value(2));
    w->GridStatClick();
    EXPECT_EQ(Mista().state(), db::DatasetState::Edit);
    w->Button2->click();
    EXPECT_EQ(InFile(id).stat, 2);
}

TEST_F(FrmMistaEditor, SearchAndKeys) {
    Open();
    EXPECT_EQ(Mista().currentIndex(), 0);  // the first place in name order
    w->SearchEdit1->setFocus();
    QTest::keyClicks(w->SearchEdit1, "ost");
    EXPECT_EQ(Mista().asText("NazevCZ").rfind("Ost", 0), 0u);
    EXPECT_NEAR(w->GMap->marker(0).latitude, Mista().asDouble("Sirka"), 1e-9);
    QTest::keyClick(w->SearchEdit1, Qt::Key_Down);
    EXPECT_TRUE(w->StringGrid1->hasFocus() || QApplication::focusWidget() == w->StringGrid1 ||
                !QApplication::activeWindow());
    w->SearchEdit1->setText("");
    w->SearchEdit1ChangeTracking();
    EXPECT_EQ(Mista().currentIndex(), 0);
    EXPECT_TRUE(w->SearchEdit2KeyDown(Qt::Key_Up));
    EXPECT_FALSE(w->SearchEdit2KeyDown(Qt::Key_Down));
}

TEST_F(FrmMistaEditor, ASavedPlaceMovesTheChartSlotsThatShowIt) {
    const int64_t id = PlaceId("Liberec");
    ChartSlots[4].MistoID = int(id);
    ChartSlots[4].MistoNazev = "Liberec";
    ChartSlots[1].MistoID = int(id);  // the composite is no slot of a place
    ChartSlots[1].MistoSirka = 1;
    CurrentChartSlot = 2;
    Open(int(id));
    Type(w->EditSirka, "40.5");
    Stat().locate("ID", db::Value(167));  // United States (Eastern)
    w->Button2->click();
    EXPECT_DOUBLE_EQ(ChartSlots[4].MistoSirka, 40.5);
    EXPECT_EQ(ChartSlots[4].stat, 167);
    EXPECT_LT(ChartSlots[4].Zona, -3);  // the zone of the new state
    EXPECT_DOUBLE_EQ(ChartSlots[1].MistoSirka, 1);
}

// ---- deleting -----------------------------------------------------------------------

class FrmMistaDelete : public FrmMistaBase {};

TEST_F(FrmMistaDelete, RefusalsAndTheQuestion) {
    const int64_t used = PlaceId("Zlín"), home = PlaceId("Praha"), partner = PlaceId("Kladno"),
                  transit = PlaceId("Most"), event = PlaceId("Opava");
    ASSERT_EQ(home, 479);
    // A person born in Zlín; an event in Opava.
    db::Dataset& o = *DB.TableOsoby;
    o.insert();
    o.setValue("Jmeno", db::Value("Novák"));
    o.setValue("Misto", db::Value(used));
    ASSERT_TRUE(o.post());
    o.ApplyUpdates();
    o.CommitUpdates();
    db::Dataset& e = *DB.TableEvent;
    e.insert();
    e.setValue("Nazev", db::Value("Svatba"));
    e.setValue("Misto", db::Value(event));
    ASSERT_TRUE(e.post());
    e.ApplyUpdates();
    e.CommitUpdates();
    ChartSlots[3].MistoID = int(partner);
    ChartSlots[4].MistoID = int(transit);

    struct Case { int64_t id; int phrase; } refused[] = {{used, 1345}, {home, 1346}, {partner, 1347}};
    Open();
    for (const Case& c : refused) {
        ASSERT_TRUE(Mista().locate("ID", db::Value(c.id)));
        w->Button4->click();
        EXPECT_TRUE(PanelSays(c.phrase)) << c.id;
        EXPECT_TRUE(w->ButtOK->isVisible());
        w->ButtOKClick();
        EXPECT_TRUE(InFile(c.id).found);
    }
    // Slot 4 and events do not keep a place: the question, "Ne" first.
    for (int64_t id : {transit, event}) {
        ASSERT_TRUE(Mista().locate("ID", db::Value(id)));
        w->Button4->click();
        ASSERT_TRUE(w->MessagePanelShown());
        EXPECT_TRUE(w->ButtAno->isVisible());
        EXPECT_TRUE(w->ButtNe->isVisible());
        EXPECT_FALSE(w->ButtOK->isVisible());
        const std::string question = GetPhrase(11) + " " + Mista().asText("NazevCZ") + "?";
        EXPECT_EQ(w->Memo1->toPlainText().trimmed().toStdString(), question);
        EXPECT_EQ(QApplication::focusWidget() == w->ButtNe || !QApplication::activeWindow(), true);
        w->ButtNe->click();
        EXPECT_TRUE(InFile(id).found);
        w->Button4->click();
        w->ButtAno->click();
        EXPECT_FALSE(w->MessagePanelShown());
        EXPECT_TRUE(w->Panel9->isEnabled());
        EXPECT_FALSE(InFile(id).found) << "the deletion is written at once";
        EXPECT_FALSE(Mista().UpdatesPending());
    }
}

// ---- opening, closing, geometry -----------------------------------------------------

class FrmMistaLife : public FrmMistaBase {
protected:
    // The places window plugged in as the program plugs it: registered in the
    // opener table, through which the birth-data panels' place buttons open it.
    static void PlugPlacesWindow() {
        RegisterProgramWindows();
    }
};

TEST_F(FrmMistaLife, OpenersAndTheRequestedPlace) {
    PlugPlacesWindow();
    int64_t seen = -1;
    bool flag3 = false, sync = false;
    TFrmMista::ModalSeam = [&](TFrmMista& f) {
        seen = Mista().asInt("ID");
        flag3 = EditorOpenFlags[3];
        sync = PlaceSyncEnabled;
        EXPECT_EQ(FrmMista, &f);
    };
    // The places button asks for no place: the first in name order.
    Mista().locate("ID", db::Value(PlaceId("Brno")));
    OpenPlacesWindow();
    EXPECT_EQ(seen, Mista().anyRecordAt(0).asInt("ID"));
    EXPECT_TRUE(flag3);
    EXPECT_TRUE(sync);
    EXPECT_FALSE(EditorOpenFlags[3]);
    EXPECT_TRUE(EditorOpenFlags[1]);
    EXPECT_TRUE(PlaceSyncEnabled);  // stays set after closing
    EXPECT_EQ(FrmMista, nullptr);   // deleted after closing
    EXPECT_EQ(PersonWindowState.PlaceId, 0);

    // The birth-data panel asks for the shown slot's place.
    CurrentChartSlot = 2;
    ChartSlots[2].MistoID = int(PlaceId("Olomouc"));
    TFramePravy frame(1, nullptr);
    frame.CornerButton10Click();
    EXPECT_EQ(seen, ChartSlots[2].MistoID);
    // A requested place the table lacks leaves the current row.
    Mista().locate("ID", db::Value(PlaceId("Brno")));
    ChartSlots[2].MistoID = 999999;
    frame.CornerButton10Click();
    EXPECT_EQ(seen, PlaceId("Brno"));
    TFrmMista::ModalSeam = nullptr;
}

TEST_F(FrmMistaLife, TheNameAndAddressCaptionsAreInTheChosenLanguage) {
    PlugPlacesWindow();
    const Byte saved = LanguageIndex;
    for (Byte lang : {Byte(0), Byte(1), Byte(2)}) {
        SCOPED_TRACE(int(lang));
        LanguageIndex = lang;
        QStringList shown;
        TFrmMista::ModalSeam = [&](TFrmMista& f) {
            shown = {f.Label12->text(), f.EditNazev->placeholderText(), f.Edit1->placeholderText(),
                     f.Edit2->placeholderText(), f.Edit3->placeholderText()};
        };
        OpenPlacesWindow();
        const QStringList want = {QString::fromStdString(GetPhrase(2341) + ":"), QString::fromStdString(GetPhrase(2341)),
                                  QString::fromStdString(GetPhrase(2342)), QString::fromStdString(GetPhrase(2343)),
                                  QString::fromStdString(GetPhrase(2344))};
        EXPECT_EQ(shown, want);
        if (lang == 2) EXPECT_EQ(shown[0], QStringLiteral("Place name:"));
    }
    TFrmMista::ModalSeam = nullptr;
    LanguageIndex = saved;
}

TEST_F(FrmMistaLife, TheMainWindowsPlacesButtonOpensTheWindow) {
    TForm1 form(nullptr, false);
    PlugPlacesWindow();
    PlugPlacesWindow();  // connects the button once
    int opened = 0;
    int64_t seen = -1;
    TFrmMista::ModalSeam = [&](TFrmMista&) {
        ++opened;
        seen = Mista().asInt("ID");
    };
    ASSERT_NE(form.CornerButton[3], nullptr);
    Mista().locate("ID", db::Value(PlaceId("Brno")));
    PersonWindowState.PlaceId = int(PlaceId("Brno"));
    form.CornerButton[3]->click();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(seen, Mista().anyRecordAt(0).asInt("ID"));  // no place requested
    TFrmMista::ModalSeam = nullptr;
}

TEST_F(FrmMistaLife, GeometryAndZoomComeBack) {
    WriteSetting("MistaX", "40");
    WriteSetting("MistaY", "30");
    WriteSetting("MistaWidth", "1000");
    WriteSetting("MistaHeight", "700");
    WriteSetting("GmapZooom", "12");
    Open();
    // The stored place and size, as far as the test's small screen allows.
    const QRect area = w->screen()->availableGeometry();
    auto fitted = [&](QSize s) { return s.boundedTo(area.size()).expandedTo(w->minimumSize()); };
    auto placed = [&](QPoint p, QSize s) {
        return QPoint(std::max(area.left(), std::min(p.x(), area.right() + 1 - fitted(s).width())),
                      std::max(area.top(), std::min(p.y(), area.bottom() + 1 - fitted(s).height())));
    };
    EXPECT_EQ(w->size(), fitted(QSize(1000, 700)));
    EXPECT_EQ(w->pos(), placed(QPoint(40, 30), QSize(1000, 700)));
    EXPECT_EQ(w->GMap->zoom(), 12);
    w->move(60, 50);
    w->resize(1100, 720);
    w->GMap->setZoom(14);
    w->close();
    EXPECT_EQ(ReadSetting("MistaX", ""), "60");
    EXPECT_EQ(ReadSetting("MistaY", ""), "50");
    EXPECT_EQ(ReadSetting("MistaWidth", ""), "1100");
    EXPECT_EQ(ReadSetting("MistaHeight", ""), "720");
    EXPECT_EQ(ReadSetting("GmapZooom", ""), "14");
    delete w;
    w = nullptr;
    Open();
    EXPECT_EQ(w->size(), fitted(QSize(1100, 720)));
    EXPECT_EQ(w->pos(), placed(QPoint(60, 50), QSize(1100, 720)));
    EXPECT_EQ(w->GMap->zoom(), 14);
    w->close();
    delete w;
    w = nullptr;
    // A position off every screen is moved onto one.
    WriteSetting("MistaX", "-20000");
    WriteSetting("MistaY", "15000");
    Open();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.intersects(QRect(w->pos(), w->size())));
}

TEST_F(FrmMistaLife, MovingTheTableChangesNoSlotAndNoOtherList) {
    // The main window's own move handling, as a popup in use would do it.
    int popupMoves = 0;
    Mista().hooks.afterScroll = [&](db::Dataset& d) {
        ++popupMoves;
        ChartSlots[CurrentChartSlot].MistoID = int(d.asInt("ID"));
    };
    std::vector<bool> switched;
    const int list = AddPlaceList([&](bool on) { switched.push_back(on); });
    ChartSlots[2].MistoID = 12345;
    Open();
    EXPECT_EQ(switched, std::vector<bool>{false});
    QTest::keyClicks(w->SearchEdit1, "plz");
    Mista().next();
    Mista().last();
    EXPECT_EQ(ChartSlots[2].MistoID, 12345);
    EXPECT_EQ(popupMoves, 0);
    // The states table follows the place all the same.
    EXPECT_EQ(Stat().asInt("ID"), Mista().asInt("Stat"));
    w->close();
    EXPECT_EQ(switched, (std::vector<bool>{false, false}));
    // Closed: the table's own handling is back.
    Mista().first();
    EXPECT_EQ(popupMoves, 1);
    RemovePlaceList(list);
    Mista().hooks.afterScroll = nullptr;
}

// ---- the map and the address search -------------------------------------------------

const QByteArray kFound = R"({"status":"OK","results":[{"geometry":{"location":{"lat":49.1950602,"lng":16.6068371}}}]})";

QByteArray Reverse(const char* city, const char* code, const char* state, const char* region) {
    QByteArray comps;
    auto add = [&](const char* name, const char* shortName, const char* type) {
        if (!*name) return;
        if (!comps.isEmpty()) comps += ",";
        comps += QByteArray(R"({"long_name":")") + name + R"(","short_name":")" + shortName + R"(","types":[")" +
                 type + R"(","political"]})";
    };
    add(city, city, "locality");
    add(region, region, "administrative_area_level_2");
    add(state, state, "administrative_area_level_1");
    add(code, code, "country");
    return R"({"status":"OK","results":[{"address_components":[)" + comps + "]}]}";
}

class FrmMistaMap : public FrmMistaBase {
protected:
    void SetUp() override {
        FrmMistaBase::SetUp();
        ASSERT_TRUE(server.listen());
        WriteSetting("GeocodeUrl", (server.base() + "/maps/api/geocode/json").toStdString());
    }
    void TearDown() override {
        FrmMistaBase::TearDown();
        WriteSetting("GeocodeUrl", "");
    }
    void answer(const QByteArray& body) {
        server.handler = [body](const LoopbackServer::Request&) {
            return Response{Mode::Answer, 200, "application/json", body};
        };
    }
    void MarkerAt(double lat, double lon) { w->GMapMapDblClick(lat, lon); }
    LoopbackServer server;
};

TEST_F(FrmMistaMap, MarkerHandlersAndShowingAPosition) {
    Open(int(PlaceId("Brno")));
    ASSERT_EQ(w->GMap->markerCount(), 1);
    EXPECT_TRUE(w->GMap->marker(0).draggable);
    EXPECT_EQ(w->GMap->marker(0).title, "Marker0");
    w->UkazMisto(48, 17);
    EXPECT_DOUBLE_EQ(w->GMap->marker(0).latitude, 48);
    EXPECT_DOUBLE_EQ(w->GMap->centerLongitude(), 17);
    for (auto [la, lo] : {std::pair{90.0, 10.0}, {-90.0, 10.0}, {10.0, -180.0}, {10.0, 180.0}}) {
        w->UkazMisto(la, lo);
        EXPECT_DOUBLE_EQ(w->GMap->marker(0).latitude, 48);
        EXPECT_DOUBLE_EQ(w->GMap->centerLongitude(), 17);
    }
    w->GMapMarkerDragEnd(47.5, 16.5);
    EXPECT_DOUBLE_EQ(w->GMap->marker(0).longitude, 16.5);
    // A single click leaves a marker that cannot be dragged; a double click still moves it.
    w->GMapMapClick(46, 15);
    ASSERT_EQ(w->GMap->markerCount(), 1);
    EXPECT_FALSE(w->GMap->marker(0).draggable);
    w->GMapMapDblClick(45, 14);
    EXPECT_DOUBLE_EQ(w->GMap->marker(0).latitude, 45);
    EXPECT_FALSE(w->GMap->marker(0).draggable);
    // None of them touches the place row.
    EXPECT_EQ(Mista().state(), db::DatasetState::Browse);
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(FrmMistaMap, FindingAnAddress) {
    Open();
    answer(kFound);
    // No city: phrase 1348, nothing searched.
    w->Edit2->setText("Husova 5");
    w->Button7->click();
    EXPECT_TRUE(PanelSays(1348));
    EXPECT_TRUE(GlowIsRed(w->Edit1));
    EXPECT_TRUE(server.requests.isEmpty());
    w->ButtOKClick();
    // Enter with a one-letter city does nothing; with two letters it searches.
    w->Edit1->setText("B");
    EXPECT_TRUE(w->Edit1KeyDown(Qt::Key_Return));
    EXPECT_TRUE(server.requests.isEmpty());
    w->Edit2->clear();
    w->Edit1->setText("Brno");
    w->Edit3->setText("Česko");
    EXPECT_TRUE(w->Edit1KeyDown(Qt::Key_Enter));
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0].query("address"), "Brno, Česko");
    EXPECT_NEAR(w->GMap->marker(0).latitude, 49.1950602, 1e-9);
    EXPECT_NEAR(w->GMap->centerLongitude(), 16.6068371, 1e-9);
    EXPECT_EQ(Mista().state(), db::DatasetState::Browse);
    // Not found: 1349 and the map stays.
    answer(R"({"status":"ZERO_RESULTS","results":[]})");
    w->Edit2->setText("Husova 5");
    w->Button7->click();
    EXPECT_EQ(server.requests.back().query("address"), "Brno, Husova 5, Česko");
    EXPECT_TRUE(PanelSays(1349));
    EXPECT_TRUE(GlowIsRed(w->Edit1));
    EXPECT_NEAR(w->GMap->marker(0).latitude, 49.1950602, 1e-9);
    w->ButtOKClick();
    // No service at all counts as not found.
    WriteSetting("GeocodeUrl", "");
    w->Button7->click();
    EXPECT_TRUE(PanelSays(1349));
}

TEST_F(FrmMistaMap, CorrectingAPlaceRenamesItAndTakesTheOnlyRowOfItsCode) {
    const int64_t id = PlaceId("Třebíč");
    Open(int(id));
    answer(Reverse("Brno", "CZ", "Jihomoravský kraj", "Brno-město"));
    MarkerAt(49.2, 16.6);
    w->Button8->click();
    EXPECT_EQ(Mista().state(), db::DatasetState::Browse);
    const FilePlace p = InFile(id);
    EXPECT_EQ(p.cz, "Brno");
    EXPECT_EQ(p.sk, "Brno");
    EXPECT_EQ(p.en, "Brno");
    EXPECT_DOUBLE_EQ(p.lat, 49.2);
    EXPECT_DOUBLE_EQ(p.lon, 16.6);
    EXPECT_EQ(p.stat, 2);
    EXPECT_EQ(GeoStateId, 2);
    EXPECT_FALSE(GeoSaveAsNew);
    EXPECT_EQ(server.requests[0].query("latlng"), "49.2000000,16.6000000");
}

TEST_F(FrmMistaMap, SavingAsNewByTheRegionRules) {
    Open();
    const int before = Mista().totalCount();
    struct Case { QByteArray answer; double lat, lon; int state; const char* name; } cases[] = {
        {Reverse("Greenup", "US", "Kentucky", "Greenup County"), 38.57, -82.83, 166, "Greenup"},
        {Reverse("Brisbane", "AU", "Queensland", "Brisbane City"), -27.47, 153.02, 302, "Brisbane"},
        {Reverse("Omsk", "RU", "Omsk Oblast", ""), 54.99, 73.37, 48, "Omsk"},
    };
    for (const Case& c : cases) {
        answer(c.answer);
        MarkerAt(c.lat, c.lon);
        w->Button9->click();
        EXPECT_TRUE(GeoSaveAsNew);
        ASSERT_EQ(Mista().state(), db::DatasetState::Browse) << c.name;
        const FilePlace p = InFile(Mista().asInt("ID"));
        EXPECT_EQ(p.en, c.name);
        EXPECT_EQ(p.stat, c.state) << c.name;
        EXPECT_EQ(Stat().asInt("ID"), c.state);
    }
    EXPECT_EQ(Mista().totalCount(), before + 3);
}

TEST_F(FrmMistaMap, ACodeWithOneRowTakesItWithoutARule) {
    // Only one Spanish row left: "Canarias" would choose 121, the one row wins.
    ASSERT_TRUE(Stat().locate("ID", db::Value(121)));
    Stat().edit();
    Stat().setValue("Kod", db::Value("XS"));
    ASSERT_TRUE(Stat().post());
    Stat().ApplyUpdates();
    Stat().CommitUpdates();
    Open();
    answer(Reverse("Las Palmas", "ES", "Canarias", "Las Palmas"));
    MarkerAt(28.1, -15.4);
    w->Button9->click();
    EXPECT_EQ(InFile(Mista().asInt("ID")).stat, 7);
}

TEST_F(FrmMistaMap, NoStateFoundWaitsForTheUsersChoice) {
    // A user's state without a code is never taken for an answer without a country.
    Stat().insert();
    Stat().setValue("StatCZ", db::Value("Můj stát"));
    Stat().setValue("StatSK", db::Value("Môj štát"));
    Stat().setValue("StatEN", db::Value("My state"));
    Stat().setValue("Kod", db::Value(""));
    ASSERT_TRUE(Stat().post());
    Stat().ApplyUpdates();
    Stat().CommitUpdates();
    Open();
    for (const QByteArray& a : {Reverse("Córdoba", "AR", "Córdoba", ""), Reverse("Nowhere", "", "", "")}) {
        answer(a);
        MarkerAt(-31.4, -64.2);
        const int rows = Mista().totalCount();
        w->Button9->click();
        EXPECT_TRUE(PanelSays(1343));
        EXPECT_TRUE(PanelSays(1344));
        EXPECT_TRUE(GlowIsRed(w->GridStat));
        EXPECT_EQ(GeoStateId, -1);
        EXPECT_EQ(Mista().state(), db::DatasetState::Insert);
        EXPECT_EQ(Mista().totalCount(), rows);
        w->ButtOKClick();
        // The grid's row is no choice: the save is refused until the user picks one.
        Type(w->EditNazev, "Somewhere");
        w->Button2->click();
        EXPECT_TRUE(GlowIsRed(w->GridStat));
        EXPECT_EQ(Mista().state(), db::DatasetState::Insert);
        EXPECT_EQ(Mista().totalCount(), rows);
        // The user picks the state and saves.
        Stat().locate("ID", db::Value(5));
        w->GridStatClick();
        w->Button2->click();
        ASSERT_EQ(Mista().state(), db::DatasetState::Browse);
        EXPECT_EQ(InFile(Mista().asInt("ID")).stat, 5);
    }
}

TEST_F(FrmMistaMap, AnAnswerWithoutLocalityWaitsForAName) {
    Open();
    answer(Reverse("", "AU", "Queensland", ""));
    MarkerAt(-20, 145);
    w->Button9->click();
    EXPECT_FALSE(w->MessagePanelShown());
    EXPECT_EQ(Mista().state(), db::DatasetState::Insert);
    EXPECT_TRUE(GlowIsRed(w->EditNazev));
    EXPECT_EQ(GeoStateId, 302);
    Type(w->EditNazev, "Outback");
    w->Button2->click();
    ASSERT_EQ(Mista().state(), db::DatasetState::Browse);
    const FilePlace p = InFile(Mista().asInt("ID"));
    EXPECT_EQ(p.cz, "Outback");
    EXPECT_EQ(p.stat, 302);
    EXPECT_DOUBLE_EQ(p.lat, -20);
}

TEST_F(FrmMistaMap, AFailedReverseKeepsANamedPlaceAndLetsANewOneWait) {
    const int64_t id = PlaceId("Kolín");
    Open(int(id));
    answer(R"({"status":"REQUEST_DENIED"})");
    MarkerAt(50.03, 15.2);
    w->Button8->click();
    EXPECT_TRUE(PanelSays(1340));
    EXPECT_TRUE(PanelSays(1341));
    EXPECT_TRUE(PanelSays(1342));
    EXPECT_FALSE(w->Memo1->toPlainText().startsWith("\n"));  // several lines: no empty first line
    FilePlace p = InFile(id);
    EXPECT_EQ(p.cz, "Kolín");
    EXPECT_DOUBLE_EQ(p.lat, 50.03);
    EXPECT_EQ(Mista().state(), db::DatasetState::Browse);
    w->ButtOKClick();

    // Saved as new: the row waits unsaved.
    const int rows = Mista().totalCount();
    server.close();  // and now nobody answers at all
    w->Button9->click();
    EXPECT_TRUE(PanelSays(1340));
    EXPECT_EQ(Mista().state(), db::DatasetState::Insert);
    EXPECT_EQ(Mista().totalCount(), rows);
    w->ButtOKClick();
    w->Button1->click();
    EXPECT_EQ(Mista().state(), db::DatasetState::Browse);
}

TEST_F(FrmMistaMap, ARefusedRedirectOfTheServiceIsToldAsRefused) {
    // The service sends the call on to 127.0.0.2, which the rule of this
    // machine refuses, or on and on: neither is an address not found.
    const QByteArray port = QByteArray::number(server.port());
    struct Case {
        QByteArray to;
        int phrase;
    } cases[] = {
        {"http://127.0.0.2:" + port + "/maps/api/geocode/json", 4973},
        {"/maps/api/geocode/json", 4974},
    };
    Open(int(PlaceId("Kolín")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to.toStdString());
        server.handler = [&](const LoopbackServer::Request& r) {
            Response res{Mode::Answer, 302, "text/plain", ""};
            res.location = c.to + "?" + r.target.mid(r.target.indexOf('?') + 1);
            return res;
        };
        w->Edit1->setText("Brno");
        w->Button7->click();
        EXPECT_TRUE(PanelSays(c.phrase));
        EXPECT_FALSE(PanelSays(1349));
        w->ButtOKClick();
        MarkerAt(50.03, 15.2);
        w->Button9->click();
        EXPECT_TRUE(PanelSays(c.phrase));
        EXPECT_FALSE(PanelSays(1340));
        EXPECT_TRUE(PanelSays(1341));
        w->ButtOKClick();
        w->Button1->click();
    }
}

TEST_F(FrmMistaMap, ClicksAndKeysDuringACallAreDroppedNotActedOnAfterIt) {
    Open();
    const int before = Mista().totalCount();
    const QByteArray body = Reverse("Greenup", "US", "Kentucky", "Greenup County");
    server.handler = [body](const LoopbackServer::Request&) {
        return Response{Mode::Hold, 200, "application/json", body};
    };
    MarkerAt(38.57, -82.83);
    int clicks = 0;
    QTimer::singleShot(100, w, [&] {
        // Three more saves and an Escape while the answer is on its way.
        for (int i = 0; i < 3; ++i, ++clicks) QTest::mouseClick(w->Button9, Qt::LeftButton);
        QTest::keyClick(w, Qt::Key_Escape);
        QTimer::singleShot(200, w, [&] { server.releaseHeld(); });
    });
    w->Button9->click();
    QCoreApplication::processEvents();
    QTest::qWait(100);
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_FALSE(w->MessagePanelShown());
    EXPECT_TRUE(w->isVisible());
    ASSERT_EQ(Mista().state(), db::DatasetState::Browse);
    EXPECT_EQ(Mista().totalCount(), before + 1);
    EXPECT_EQ(InFile(Mista().asInt("ID")).en, "Greenup");
}

TEST_F(FrmMistaMap, OutOfTheBoxTheMapAndTheSearchUseOpenStreetMapAndNominatim) {
    // Nothing stored: the shipped defaults.
    for (const char* k : {"MapTileUrl", "MapTileAttribution", "GeocodeUrl"}) DeleteSetting(k);
    UseLanguage(1);
    Open();
    EXPECT_EQ(w->GMap->tileUrlTemplate(), "https://tile.openstreetmap.org/{z}/{x}/{y}.png");
    EXPECT_EQ(w->GMap->attribution(), u"© OpenStreetMap contributors");
    EXPECT_EQ(ReadSetting(keys::GeocodeUrl), "https://nominatim.openstreetmap.org");
    // The tests reach nothing beyond this machine: the search is refused at once,
    // before it waits for anything (a wait would run the event loop, and the
    // timer with it).
    w->Edit1->setText("Praha");
    bool waited = false;
    QObject guard;
    QTimer::singleShot(0, &guard, [&] { waited = true; });
    w->Button7->click();
    EXPECT_FALSE(waited);
    EXPECT_TRUE(PanelSays(1349));
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(FrmMistaMap, ClosingDuringACallWaitsForItsEnd) {
    Open(int(PlaceId("Brno")));
    server.handler = [](const LoopbackServer::Request&) { return Response{Mode::Hold}; };
    Geocoder::TimeoutMs = 600;
    bool visibleWhileWaiting = false;
    QTimer::singleShot(100, w, [&] {
        w->close();
        visibleWhileWaiting = w->isVisible() && EditorOpenFlags[3];
    });
    w->Button9->click();
    EXPECT_TRUE(visibleWhileWaiting);
    // The call came back (no answer: the message), and then the window closed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->isVisible(); }, 2000));
    EXPECT_FALSE(EditorOpenFlags[3]);
    EXPECT_EQ(Mista().state(), db::DatasetState::Browse);  // the waiting new row was cancelled
}

}  // namespace
