// The program's windows in one table: the place of each in the creation list
// (made at start in that order, with the main window as owner) and its entry
// in the main window's opener table. The shell cannot reach the window
// folders, which build on it; this file joins them.
#include "app/Windows.h"

#include <functional>
#include <vector>

#include "analyses/Analyses.h"
#include "analyses/Animace.h"
#include "analyses/Bio.h"
#include "analyses/Direkce.h"
#include "analyses/AspektyNat.h"
#include "analyses/AspektyZaObdobi.h"
#include "analyses/Efemerida.h"
#include "analyses/Kalkulacka.h"
#include "analyses/KonstelaceHledej.h"
#include "analyses/Polohy.h"
#include "analyses/Slunce.h"
#include "analyses/Sumar.h"
#include "people/LC.h"
#include "people/Mista.h"
#include "people/Narozky.h"
#include "people/NewStat.h"
#include "people/Osoby.h"
#include "settings/Color.h"
#include "settings/Orbisy.h"
#include "settings/Vyber.h"
#include "shell/Hlavni.h"
#include "shell/Openers.h"
#include "shell/StartupWindows.h"
#include "texts/AstroVyklad.h"
#include "texts/Info.h"
#include "texts/KeltMay.h"
#include "texts/Keltove.h"
#include "texts/Symbol.h"
#include "texts/InfoText.h"
#include "texts/Lunar.h"
#include "texts/LunarEdit.h"
#include "texts/LunarNastav.h"
#include "texts/Nasa.h"
#include "texts/NovinkyOB.h"
#include "texts/Numerolog.h"
#include "texts/Symbol.h"
#include "texts/Tattva.h"
#include "texts/Texty.h"
#include "texts/TibetHoroskop.h"
#include "texts/Vyklady.h"
#include "texts/VykladyNumera.h"

namespace {

// One window of the program.
struct ProgramWindow {
    // Its class in the creation list, or null for a window made when it opens.
    const char* className;
    // Makes the window once, its global pointer set (the owner is the main window).
    void (*create)(QWidget* owner);
    // Its object name in the opener table, or null for a window no command opens.
    const char* objectName = nullptr;
    // The window, made when missing (a window of newEachOpening: a new one).
    std::function<QWidget*()> window;
    // Its own modal opening (it waits and returns the dialog's result), or none.
    std::function<int()> showModal;
    bool newEachOpening = false;
    // Its show and close handling once, without putting it on the screen.
    std::function<void()> runOnce;
};

// Makes the window of `global` once.
template <class W, W*& global>
void Once(QWidget* owner) {
    if (!global) global = new W(owner);
}

// The window of `global`, made by `make` when missing.
template <class W>
std::function<QWidget*()> MadeBy(W*& global, void (*make)()) {
    return [&global, make]() -> QWidget* {
        make();
        return global;
    };
}
// Its modal opening by `open` (made first), with the dialog's result.
template <class W>
std::function<int()> ModalBy(W*& global, void (*make)(), void (*open)()) {
    return [&global, make, open] {
        make();
        open();
        return global ? global->result() : 0;
    };
}

void MakeStates() { CreateStatesWindows(Form1); }
void MakePersons() { CreatePersonsWindow(Form1); }
void MakeBirthdays() { CreateBirthdaysWindow(Form1); }
void MakeOrbs() { CreateOrbWindow(nullptr); }
void MakeObjectChoice() { CreateObjectChoiceWindow(nullptr); }
void MakeAnimation() { Once<TFrmAnimace, FrmAnimace>(Form1); }
void MakeDirections() { Once<TFrmDirekce, FrmDirekce>(Form1); }
void MakeCalculator() { Once<TFrmKalkulacka, FrmKalkulacka>(Form1); }
void MakeBiorhythms() { Once<TFrmBio, FrmBio>(Form1); }
void MakeSun() { Once<TFrmSlunce, FrmSlunce>(Form1); }
void MakeAnalyses() { CreateAnalysisWindows(Form1); }
void MakeTexts() { CreateTextWindows(Form1); }
void MakeTextEditor() { CreateInterpretationEditor(Form1); }
void MakeSymbol() { CreateSymbolWindow(Form1); }
void MakeInfo() { CreateInfoWindow(Form1); }
void MakeNews() { Once<TFrmNovinky, FrmNovinky>(Form1); }
void MakeInfoText() { Once<TFrmInfoText, FrmInfoText>(Form1); }
void MakeLunar() { CreateLunarWindows(Form1); }
void MakeNumerology() { CreateNumerologyWindow(Form1); }
void MakeNumerologyEditor() { CreateNumerologyEditor(Form1); }
void MakeTattvas() { CreateTattvaWindow(Form1); }
void MakeFourPillars() { CreateFourPillarsWindow(Form1); }
void MakeCelticTrees() { CreateCelticTreeWindows(Form1); }
void MakeSummary() { CreateSummaryWindow(Form1); }
void MakePositions() { CreatePositionsWindow(Form1); }
void MakeAspectGrids() { CreateAspectGridWindow(Form1); }

// In the order of the creation list (StartupWindows.h), then the windows made
// when they open. The shell makes its own question dialog (TFrmDotaz).
const std::vector<ProgramWindow>& ProgramWindows() {
    static const std::vector<ProgramWindow> list = {
        {"TFrmNewStat", Once<TFrmNewStat, FrmNewStat>},
        {"TFrmOsoby", CreatePersonsWindow, "FrmOsoby", MadeBy(FrmOsoby, MakePersons),
         ModalBy(FrmOsoby, MakePersons, ShowPersonsWindow), false, RunPersonsWindowOnce},
        {"TFrmOrbisy", CreateOrbWindow, "FrmOrbisy", MadeBy(FrmOrbisy, MakeOrbs),
         ModalBy(FrmOrbisy, MakeOrbs, [] { OpenOrbWindow(); })},
        {"TFrmVyber", CreateObjectChoiceWindow, "FrmVyber", MadeBy(FrmVyber, MakeObjectChoice),
         ModalBy(FrmVyber, MakeObjectChoice, [] { OpenObjectChoiceWindow(); })},
        // The tool windows over the main window, shown without waiting.
        {"TFrmAnimace", Once<TFrmAnimace, FrmAnimace>, "FrmAnimace", MadeBy(FrmAnimace, MakeAnimation)},
        {"TFrmDirekce", Once<TFrmDirekce, FrmDirekce>, "FrmDirekce", MadeBy(FrmDirekce, MakeDirections)},
        {"TFrmAspektyObdobi", Once<TFrmAspektyObdobi, FrmAspektyObdobi>, "FrmAspektyObdobi",
         MadeBy(FrmAspektyObdobi, MakeAnalyses), ModalBy(FrmAspektyObdobi, MakeAnalyses, ShowPeriodAspectsWindow)},
        {"TFrmKonstelace", Once<TFrmKonstelace, FrmKonstelace>, "FrmKonstelace", MadeBy(FrmKonstelace, MakeAnalyses),
         ModalBy(FrmKonstelace, MakeAnalyses, ShowConstellationWindow)},
        {"TFrmEfemeridy", Once<TFrmEfemeridy, FrmEfemeridy>, "FrmEfemeridy", MadeBy(FrmEfemeridy, MakeAnalyses),
         ModalBy(FrmEfemeridy, MakeAnalyses, ShowEphemerisWindow)},
        {"TFrmSymbol", Once<TFrmSymbol, FrmSymbol>, "FrmSymbol", MadeBy(FrmSymbol, MakeSymbol),
         ModalBy(FrmSymbol, MakeSymbol, OpenSymbolWindow)},
        {"TFrmVyklady", Once<TFrmVyklady, FrmVyklady>, "FrmVyklady", MadeBy(FrmVyklady, MakeTexts),
         ModalBy(FrmVyklady, MakeTexts, OpenReportSections)},
        {"TFrmTextyVykladu", Once<TFrmTextyVykladu, FrmTextyVykladu>},
        {"TFrmNovinky", Once<TFrmNovinky, FrmNovinky>, "FrmNovinky", MadeBy(FrmNovinky, MakeNews),
         ModalBy(FrmNovinky, MakeNews, [] { FrmNovinky->ShowModal(); })},
        {"TFrmInfoText", Once<TFrmInfoText, FrmInfoText>, "FrmInfoText", MadeBy(FrmInfoText, MakeInfoText),
         ModalBy(FrmInfoText, MakeInfoText, [] { FrmInfoText->ShowModal(); })},
        {"TFrmNumVyklad", CreateNumerologyEditor, "FrmNumVyklad", MadeBy(FrmNumVyklad, MakeNumerologyEditor),
         ModalBy(FrmNumVyklad, MakeNumerologyEditor, OpenNumerologyEditor)},
        {"TFrmNumera", CreateNumerologyWindow, "FrmNumera", MadeBy(FrmNumera, MakeNumerology),
         ModalBy(FrmNumera, MakeNumerology, OpenNumerologyWindow)},
        {"TFrmTattvy", CreateTattvaWindow, "FrmTattvy", MadeBy(FrmTattvy, MakeTattvas),
         ModalBy(FrmTattvy, MakeTattvas, OpenTattvaWindow)},
        {"TFrmVyberSady", Once<TFrmVyberSady, FrmVyberSady>},
        {"TFrmAstroVyklad", Once<TFrmAstroVyklad, FrmAstroVyklad>, "FrmAstroVyklad",
         MadeBy(FrmAstroVyklad, MakeTextEditor), ModalBy(FrmAstroVyklad, MakeTextEditor, OpenInterpretationEditor)},
        {"TFrmSada", Once<TFrmSada, FrmSada>},
        {"TFrmInfo", Once<TFrmInfo, FrmInfo>, "FrmInfo", MadeBy(FrmInfo, MakeInfo), ModalBy(FrmInfo, MakeInfo, OpenInfoWindow)},
        {"TFrmLunar", Once<TFrmLunar, FrmLunar>, "FrmLunar", MadeBy(FrmLunar, MakeLunar),
         ModalBy(FrmLunar, MakeLunar, ShowLunarCalendar)},
        {"TFrmLunarEdit", Once<TFrmLunarEdit, FrmLunarEdit>, "FrmLunarEdit", MadeBy(FrmLunarEdit, MakeLunar),
         ModalBy(FrmLunarEdit, MakeLunar, ShowLunarEditor)},
        {"TFrmLunarNastav", Once<TFrmLunarNastav, FrmLunarNastav>, "FrmLunarNastav", MadeBy(FrmLunarNastav, MakeLunar),
         ModalBy(FrmLunarNastav, MakeLunar, ShowLunarSettings)},
        {"TFrmTibet", CreateFourPillarsWindow, "FrmTibet", MadeBy(FrmTibet, MakeFourPillars),
         ModalBy(FrmTibet, MakeFourPillars, ShowFourPillarsWindow)},
        {"TFrmKelt", Once<TFrmKelt, FrmKelt>},
        {"TFrmKeltMay", Once<TFrmKeltMay, FrmKeltMay>, "FrmKeltMay", MadeBy(FrmKeltMay, MakeCelticTrees),
         ModalBy(FrmKeltMay, MakeCelticTrees, ShowCelticTreeWindow)},
        {"TFrmSumar", CreateSummaryWindow, "FrmSumar", MadeBy(FrmSumar, MakeSummary),
         ModalBy(FrmSumar, MakeSummary, ShowSummaryWindow)},
        {"TFrmPolohy", CreatePositionsWindow, "FrmPolohy", MadeBy(FrmPolohy, MakePositions),
         ModalBy(FrmPolohy, MakePositions, ShowPositionsWindow)},
        {"TFrmAspektyNat", CreateAspectGridWindow, "FrmAspektyNat", MadeBy(FrmAspektyNat, MakeAspectGrids),
         ModalBy(FrmAspektyNat, MakeAspectGrids, ShowAspectGridWindow)},
        {"TFrmLC", CreateStatesWindows, "FrmLC", MadeBy(FrmLC, MakeStates), ModalBy(FrmLC, MakeStates, OpenStatesWindow)},
        {"TFrmBio", Once<TFrmBio, FrmBio>, "FrmBio", MadeBy(FrmBio, MakeBiorhythms)},
        {"TFrmSlunce", Once<TFrmSlunce, FrmSlunce>, "FrmSlunce", MadeBy(FrmSlunce, MakeSun)},
        {"TFrmKalkulacka", Once<TFrmKalkulacka, FrmKalkulacka>, "FrmKalkulacka", MadeBy(FrmKalkulacka, MakeCalculator)},
        {"TFrmNarozky", CreateBirthdaysWindow, "FrmNarozky", MadeBy(FrmNarozky, MakeBirthdays)},
        // Made for each opening: the places window by its own opening, the colours beside the main window.
        {nullptr, nullptr, "FrmMista", [] { return static_cast<QWidget*>(FrmMista); },
         [] {
             ShowPlacesWindow();
             return 0;
         }},
        {nullptr, nullptr, "FrmColor", []() -> QWidget* { return new TFrmColor(Form1); }, {}, true},
        {nullptr, nullptr, "FrmNasa", []() -> QWidget* { return new TFrmNasa(Form1); }, {}, true},
    };
    return list;
}

}  // namespace

void RegisterProgramWindows() {
    for (const ProgramWindow& w : ProgramWindows()) {
        if (!w.objectName) continue;
        WindowRegistration r;
        r.window = w.window;
        r.newEachOpening = w.newEachOpening;
        r.showModal = w.showModal;
        r.runOnce = w.runOnce;
        RegisterWindow(w.objectName, std::move(r));
    }
}

void SetProgramWindowFactories() {
    for (const ProgramWindow& w : ProgramWindows())
        if (w.className) SetStartupWindowFactory(w.className, w.create);
}

void SetUpProgramWindows(QWidget* mainWindow) {
    SetProgramWindowFactories();
    CreateStartupWindows(mainWindow);
    RegisterProgramWindows();
}
