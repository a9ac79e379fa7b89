// The windows of the persons, places and states part, the analyses and the
// interpretations, each with its own opening where it has one.
#include "app/Windows.h"

#include <QDialog>

#include "analyses/Analyses.h"
#include "analyses/AspektyZaObdobi.h"
#include "analyses/Efemerida.h"
#include "analyses/KonstelaceHledej.h"
#include "people/LC.h"
#include "people/Mista.h"
#include "people/Osoby.h"
#include "shell/Color.h"
#include "shell/Hlavni.h"
#include "shell/Openers.h"
#include "texts/Texty.h"
#include "texts/Vyklady.h"

namespace {

// A window made at start (or on its first opening) with a modal opening of its own.
template <class W>
void RegisterModal(const char* name, W*& global, void (*make)(), void (*open)()) {
    WindowRegistration r;
    r.window = [&global, make]() -> QWidget* {
        make();
        return global;
    };
    r.showModal = [&global, make, open] {
        make();
        open();
        return global ? global->result() : 0;
    };
    RegisterWindow(name, std::move(r));
}

void MakeStatesWindows() { CreateStatesWindows(Form1); }
void MakeTextWindows() { CreateTextWindows(Form1); }
void MakeAnalysisWindows() { CreateAnalysisWindows(Form1); }

}  // namespace

void RegisterProgramWindows() {
    RegisterModal("FrmLC", FrmLC, MakeStatesWindows, OpenStatesWindow);
    InstallPlacesWindowOpeners();
    InstallPersonsWindowOpeners();
    RegisterModal("FrmVyklady", FrmVyklady, MakeTextWindows, OpenReportSections);
    RegisterModal("FrmAspektyObdobi", FrmAspektyObdobi, MakeAnalysisWindows, ShowPeriodAspectsWindow);
    RegisterModal("FrmKonstelace", FrmKonstelace, MakeAnalysisWindows, ShowConstellationWindow);
    RegisterModal("FrmEfemeridy", FrmEfemeridy, MakeAnalysisWindows, ShowEphemerisWindow);
    InstallColorWindowOpener();
}
