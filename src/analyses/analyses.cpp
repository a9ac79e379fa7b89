// The openers of the period windows.
#include "analyses/Analyses.h"

#include "analyses/AspektyZaObdobi.h"
#include "analyses/Efemerida.h"
#include "analyses/KonstelaceHledej.h"
#include "shell/Hlavni.h"

// Each window is created only while its global pointer is still null, so repeated calls keep the
// existing windows; the given widget becomes their parent.
void CreateAnalysisWindows(QWidget* mainWindow) {
    if (!FrmAspektyObdobi) FrmAspektyObdobi = new TFrmAspektyObdobi(mainWindow);
    if (!FrmKonstelace) FrmKonstelace = new TFrmKonstelace(mainWindow);
    if (!FrmEfemeridy) FrmEfemeridy = new TFrmEfemeridy(mainWindow);
}


void ShowPeriodAspectsWindow() {
    // Creating first, with Form1 as owner, lets each opener work even when no window exists yet.
    CreateAnalysisWindows(Form1);
    FrmAspektyObdobi->ShowModal();
}

void ShowConstellationWindow() {
    CreateAnalysisWindows(Form1);
    FrmKonstelace->ShowModal();
}

void ShowEphemerisWindow() {
    CreateAnalysisWindows(Form1);
    FrmEfemeridy->ShowModal();
}
