// Pictures of the windows for a person to look at (not run by the test
// suite): ORBELUN_SHOTS=<folder> ./texts_shots_test --gtest_also_run_disabled_tests
// writes PNG screenshots of the report (natal with picture, transit,
// numerology), the sections dialog and the set choice in Czech, Slovak and
// English, and the natal report as PDF.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScrollBar>

#include "core/Phrases.h"
#include "core/Settings.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "texts/Texty.h"
#include "texts/Vyklady.h"
#include "texts/support/texts_fixture.h"
#include "ui/richtext/Export.h"
#include "ui/richtext/RichEditor.h"
#include "wheel/Kresli.h"
#include "wheel/tools/SampleCharts.h"

namespace {

// Uses the texts fixture unchanged.
class Shots : public textstest::TextsTest {};

void Settle() {
    // Several passes, so that events posted while earlier ones are handled (layout, painting) are
    // done before a picture is taken.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The DISABLED_ prefix keeps gtest from running it unless disabled tests are asked for; the folder
// comes from ORBELUN_SHOTS.
TEST_F(Shots, DISABLED_Windows) {
    const char* out = getenv("ORBELUN_SHOTS");
    ASSERT_NE(out, nullptr);
    QDir().mkpath(out);
    const QString dir = QString::fromLocal8Bit(out) + "/";
    CreateTextWindows(nullptr);
    const char* lang[] = {"cs", "sk", "en"};
    const char* sets[] = {"AstroCZ", "AstroSK", "AstroEN"};
    // l indexes lang and sets together: Czech with AstroCZ, Slovak with AstroSK, English with
    // AstroEN.
    for (int l = 0; l < 3; ++l) {
        // The chart and its wheel (the natal chart shown).
        auto prepare = [&] {
            FillSampleBodySlots();
            FillSampleChart(kNatalSlot, 84.7, "Jana Nováková");
            FillSampleChart(kTransitSlot, 213.9, "Transit");
            FillSampleAspects(kNatalSlot, 5);
            FillSampleAspects(kTransitSlot, 5);
            ASSERT_TRUE(LoadPhrases(&DB.program));
            LanguageIndex = Byte(l);
            ApplyLanguage();
            for (int i = 1; i <= kBodySlots; ++i)
                BodySlots[i].Nazev = GetObjectName(BodySlots[i].Cislo).empty() ? "Asteroid " + std::to_string(BodySlots[i].Cislo - 100)
                                                                                : GetObjectName(BodySlots[i].Cislo);
            OpenSet(sets[l]);
            for (int s : {2, 4}) {
                Clovek& c = ChartSlots[s];
                c.Datum = 31107;  // 1.3.1985
                c.Cas = 0.5868;
                c.Zona = 1;
                c.MistoNazev = "Praha";
                c.MistoSirka = 50.0833;
                c.MistoDelka = 14.4167;
                c.Dum = 1;
            }
            SummaryCodes[2] = GetPhrase(165);
            AppReady = true;
            static QImage wheel;
            DrawChartWheel(wheel, WheelPicture{700, 700});  // the first drawing sets the picture up
            DrawChartWheel(wheel, WheelPicture{700, 700});
            // The picture source returns a copy of the drawn wheel, taken when the lambda is made.
            WheelPictureSource = [wheel] { return WheelPictureShot{wheel, wheel.size()}; };
        };
        CurrentChartSlot = 2;
        prepare();
        // Sections Vyklad0 to Vyklad9 are all switched on except 6 and 7.
        for (int i = 0; i <= 9; ++i) WriteBoolSetting("Vyklad" + std::to_string(i), i != 6 && i != 7);

        CurrentChartSlot = 2;
        FrmVyklady->show();
        Settle();
        FrmVyklady->grab().save(dir + QString("sections-%1.png").arg(lang[l]));
        FrmVyklady->hide();
        // The same dialog again, with the transit chart in slot 4.
        CurrentChartSlot = 4;
        FrmVyklady->show();
        Settle();
        FrmVyklady->grab().save(dir + QString("sections-transit-%1.png").arg(lang[l]));
        FrmVyklady->hide();
        FrmVyberSady->show();
        Settle();
        FrmVyberSady->grab().save(dir + QString("sets-%1.png").arg(lang[l]));
        FrmVyberSady->hide();

        struct Report {
            const char* name;
            int slot;
            Byte mode;
        };
        for (const Report r : {Report{"natal", 2, kChartReport}, Report{"transit", 4, kChartReport},
                               Report{"numerology", 2, kNumerologyReport}}) {
            CurrentChartSlot = Byte(r.slot);
            ReportMode = r.mode;
            NumerologyNumbers[0] = 9;
            // Digits 1 to 9 get d % 4, i.e. 1, 2, 3, 0, 1, 2, 3, 0, 1; entries 10 to 15 get 2 to
            // 7.
            for (int d = 1; d <= 9; ++d) NumerologyNumbers[d] = Byte(d % 4);
            for (int k = 10; k <= 15; ++k) NumerologyNumbers[k] = Byte(k - 8);
            // A fixed size, so the pictures of each language match in size.
            FrmTextyVykladu->resize(1000, 1000);
            ShowReportWindow();
            Settle();
            FrmTextyVykladu->grab().save(dir + QString("report-%1-%2.png").arg(r.name, lang[l]));
            auto* bar = FrmTextyVykladu->RTF1->verticalScrollBar();
            // A second picture, suffixed -b, taken a third of the way down the report.
            bar->setValue(bar->maximum() / 3);
            Settle();
            FrmTextyVykladu->grab().save(dir + QString("report-%1-%2-b.png").arg(r.name, lang[l]));
            QString error;
            // The PDF is written from the same document that the report window shows.
            EXPECT_TRUE(richtext::SavePdf(*FrmTextyVykladu->RTF1->document(),
                                          dir + QString("report-%1-%2.pdf").arg(r.name, lang[l]), &error));
            FrmTextyVykladu->close();
        }
    }
}

}  // namespace
