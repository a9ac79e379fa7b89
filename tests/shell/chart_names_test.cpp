// The names of the charts on a started main window across a language switch
// and a change of the moment: the program's own names follow both, the name of
// a person or one the user typed stays, and a switch changes no slot's moment,
// person or place.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <QComboBox>
#include <QLabel>

#include "core/DateCodec.h"
#include "core/Phrases.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/FramePravyVyber.h"
#include "shell/Hlavni.h"
#include "shell/Panels.h"
#include "shell/Pipeline.h"
#include "shell/Slots.h"
#include "shell/hlavni/widgets.h"
#include "shell/support/main_window_suite.h"
#include "shell/support/shell_test_util.h"
#include "ui/DateTimeEdit.h"
#include "ui/Language.h"
#include "wheel/Kresli.h"
#include "wheel/WheelCanvas.h"

using shelltest::QueryValue;

namespace {

enum Language { Czech, Slovak, English };

class ChartNames : public shelltest::ActiveMainWindowSuite {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ActiveMainWindowSuite::SetUp());
        Switch(Czech);
        HereAndNow();
    }
    void TearDown() override { Switch(Czech); }

    // The language chosen in the program panel, as the user chooses it.
    static void Switch(Language l) {
        TForm1& f = *form;
        {
            QSignalBlocker block(f.ComboStat);
            f.ComboStat->setCurrentIndex(l);
        }
        emit f.ComboStat->activated(l);
        QApplication::processEvents();
        ASSERT_EQ(LanguageIndex, l);
    }
    // The here-and-now chart without a natal person, in the language of the moment.
    static void HereAndNow() { ASSERT_TRUE(HereAndNowWithoutPerson()); }
    static int AddPerson(const char* name) {
        DB.TableOsoby->setFiltered(false);
        return shelltest::AddStoredPerson(name, 0, EncodeDate(1975, 8, 9) + 0.25, 479);
    }
    static void Natal(int id) {
        ASSERT_TRUE(DB.TableOsoby->locate("ID", db::Value(id)));
        CurrentChartSlot = kNatalSlot;
        ASSERT_TRUE(ShowPersonInChart());
        form->Label3Click();
    }
    // The header lines the wheel writes for the chart shown, left block first.
    static std::vector<std::string> HeaderLines() {
        RecordingCanvas c;
        WheelPicture pic;
        pic.width = form->Image1->width();
        pic.height = form->Image1->height();
        DrawChartWheel(c, pic);
        std::vector<std::string> lines;
        bool header = false;
        for (const WheelOp& op : c.ops) {
            if (op.kind == WheelOp::Mark) header = op.text == QLatin1String("header");
            else if (header && op.kind == WheelOp::Text && op.singleLine) lines.push_back(op.text.toStdString());
        }
        return lines;
    }
    static std::string Shown(const TFramePravy* p) { return p->LabelJmenoNativita->text().toStdString(); }
    static std::string Phrase(int n) { return GetPhrase(n); }
};

TEST_F(ChartNames, TheHereAndNowChartIsNamedInTheLanguageAndAtItsMoment) {
    TForm1& f = *form;
    Switch(English);
    const Clovek before = ChartSlots[kNowSlot];
    EXPECT_EQ(before.Jmeno, "Horoscope: 10 May 2024 12:00");
    EXPECT_EQ(before.MistoNazev, "Prague");

    Switch(Slovak);
    const Clovek& c = ChartSlots[kNowSlot];
    EXPECT_EQ(c.Jmeno, Phrase(364) + ": 10.05.2024 12:00");
    EXPECT_EQ(c.MistoNazev, "Praha");
    EXPECT_EQ(Shown(f.FramePravy1), c.Jmeno);
    EXPECT_EQ(f.FramePravy1->LabelMistoNativita->text().toStdString(), "Praha");
    const std::vector<std::string> header = HeaderLines();
    ASSERT_GE(header.size(), 3u);
    EXPECT_EQ(header[0], c.Jmeno);
    EXPECT_EQ(header[2].rfind("Praha (", 0), 0u) << header[2];
    // Nothing but the texts has changed.
    EXPECT_EQ(c.Datum, before.Datum);
    EXPECT_EQ(c.Cas, before.Cas);
    EXPECT_EQ(c.MistoID, before.MistoID);
    EXPECT_EQ(c.JD, before.JD);

    // A new time gives the name its moment, in the panel and the header alike.
    f.FramePravy1->TimeNativita->setTime(EncodeTime(10, 24));
    f.FramePravy1->DateNativitaChange(true);
    EXPECT_EQ(c.Jmeno, Phrase(364) + ": 10.05.2024 10:24");
    EXPECT_EQ(Shown(f.FramePravy1), c.Jmeno);
    EXPECT_EQ(HeaderLines().at(0), c.Jmeno);
}

TEST_F(ChartNames, TheTemporaryPersonIsStoredUnderTheNameOfTheLanguageShown) {
    // The program runs in English: the here-and-now chart is made in English.
    Switch(English);
    HereAndNow();
    ASSERT_EQ(ChartSlots[kNowSlot].Jmeno, "Horoscope: 10 May 2024 12:00");
    Switch(Slovak);
    TFrmDotaz::QueuedAnswers = {6};
    form->Label4Click();
    ASSERT_GT(TempPersonId, 0);
    const std::string stored = Phrase(364) + ": 10.05.2024 12:00";
    EXPECT_EQ(QueryValue(home->File("personal"), "SELECT Jmeno FROM Osoby WHERE ID = ?1", {TempPersonId}).toText(),
              stored);
    EXPECT_EQ(QueryValue(home->File("personal"), "SELECT COUNT(*) FROM Osoby WHERE Jmeno LIKE 'Horoscope:%'").toInt(),
              0);
    // The person's name is a person's name now: it stays in every language.
    Switch(English);
    EXPECT_EQ(ChartSlots[kNatalSlot].Jmeno, stored);
    EXPECT_EQ(ChartSlots[kPartnerSlot].Jmeno, stored);
}

TEST_F(ChartNames, ASwitchLeavesThePartnerItsMomentPersonAndPlace) {
    TForm1& f = *form;
    Natal(AddPerson("Jana Nováková"));
    form->Label4Click();
    ASSERT_EQ(CurrentChartSlot, kPartnerSlot);
    // The partner, a copy of the natal chart, gets a birth of its own.
    f.FramePravy2->DateNativita->setCivilDate(1991, 11, 23);
    f.FramePravy2->DateNativitaChange(true);
    const Clovek partner = ChartSlots[kPartnerSlot];
    ASSERT_EQ(partner.Datum, EncodeDate(1991, 11, 23));

    // The language is chosen in the settings section, and the partner section opened again.
    f.Label6Click();
    f.CornerButton1Click();
    Switch(English);
    f.Label4Click();
    const Clovek& c = ChartSlots[kPartnerSlot];
    EXPECT_EQ(CurrentChartSlot, kPartnerSlot);
    EXPECT_EQ(c.Datum, partner.Datum);
    EXPECT_EQ(c.Cas, partner.Cas);
    EXPECT_EQ(c.JD, partner.JD);
    EXPECT_EQ(c.ID, partner.ID);
    EXPECT_EQ(c.MistoID, partner.MistoID);
    EXPECT_EQ(c.Jmeno, "Jana Nováková");
    EXPECT_EQ(c.MistoNazev, "Prague");
    EXPECT_EQ(f.FramePravy2->DateNativita->date(), partner.Datum);
}

TEST_F(ChartNames, OwnNamesFollowTheLanguageAndGivenNamesStay) {
    TForm1& f = *form;
    const int jana = AddPerson("Jana Nováková");
    Natal(jana);
    f.Label5Click();
    ASSERT_EQ(CurrentChartSlot, kTransitSlot);
    EXPECT_EQ(ChartSlots[kTransitSlot].Jmeno, Phrase(534) + ": Jana Nováková");
    Switch(English);
    EXPECT_EQ(ChartSlots[kTransitSlot].Jmeno, "Transits: Jana Nováková");
    EXPECT_EQ(Shown(f.FramePravy3), "Transits: Jana Nováková");
    const std::vector<std::string> header = HeaderLines();
    EXPECT_NE(std::find(header.begin(), header.end(), "Transits: Jana Nováková"), header.end());
    EXPECT_EQ(ChartSlots[kNatalSlot].Jmeno, "Jana Nováková");

    // The composite of the natal and partner charts.
    f.Label3Click();
    f.Label4Click();
    MakeComposite();
    EXPECT_EQ(ChartSlots[kCompositeSlot].Jmeno, "Composite: Jana Nováková - Jana Nováková");
    Switch(Czech);
    EXPECT_EQ(ChartSlots[kCompositeSlot].Jmeno, Phrase(96) + ": Jana Nováková - Jana Nováková");

    // A name the user typed for the here-and-now chart is the user's own.
    HereAndNow();
    f.FramePravy1->LabelJmenoNativitaEditStop(QStringLiteral("Můj okamžik"));
    Switch(Slovak);
    EXPECT_EQ(ChartSlots[kNowSlot].Jmeno, "Můj okamžik");
    EXPECT_EQ(Shown(f.FramePravy1), "Můj okamžik");
    f.FramePravy1->TimeNativita->setTime(EncodeTime(8, 0));
    f.FramePravy1->DateNativitaChange(true);
    EXPECT_EQ(ChartSlots[kNowSlot].Jmeno, "Můj okamžik");
}

// The date in the wheel's header is written in the form of the language chosen
// (the short date of the date edits), on the picture the window shows too.
TEST_F(ChartNames, TheHeaderDateFollowsTheLanguage) {
    TForm1& f = *form;
    Natal(AddPerson("Jana Nováková"));
    const double date = ChartSlots[kNatalSlot].Datum;
    std::vector<QString> dates;
    QImage before = f.Image1->image.copy();
    for (Language l : {Czech, Slovak, English}) {
        SCOPED_TRACE(l);
        Switch(l);
        const QString expected = ShortDate(date);
        dates.push_back(expected);
        const std::vector<std::string> header = HeaderLines();
        ASSERT_GE(header.size(), 2u);
        EXPECT_EQ(header[0], "Jana Nováková");
        EXPECT_EQ(QString::fromStdString(header[1]).left(expected.size()), expected) << header[1];
        // The window's picture was drawn again with it.
        if (l != Czech) EXPECT_NE(f.Image1->image, before);
        before = f.Image1->image.copy();
    }
    // Czech and Slovak write a date alike, English names its month.
    EXPECT_EQ(dates[0].toStdString(), "09.08.1975");
    EXPECT_EQ(dates[1], dates[0]);
    EXPECT_EQ(dates[2].toStdString(), "09 Aug 1975");
}

}  // namespace
