// The openers of the period windows.
#include "analyses/Analyses.h"

#include "analyses/AspektyZaObdobi.h"
#include "analyses/Efemerida.h"
#include "analyses/KonstelaceHledej.h"
#include "shell/Hlavni.h"
#include "shell/StartupWindows.h"

void CreateAnalysisWindows(QWidget* mainWindow) {
    if (!FrmAspektyObdobi) FrmAspektyObdobi = new TFrmAspektyObdobi(mainWindow);
    if (!FrmKonstelace) FrmKonstelace = new TFrmKonstelace(mainWindow);
    if (!FrmEfemeridy) FrmEfemeridy = new TFrmEfemeridy(mainWindow);
}

void RegisterAnalysisWindows() {
    SetStartupWindowFactory("TFrmAspektyObdobi", [](QWidget* owner) {
        if (!FrmAspektyObdobi) FrmAspektyObdobi = new TFrmAspektyObdobi(owner);
    });
    SetStartupWindowFactory("TFrmKonstelace", [](QWidget* owner) {
        if (!FrmKonstelace) FrmKonstelace = new TFrmKonstelace(owner);
    });
    SetStartupWindowFactory("TFrmEfemeridy", [](QWidget* owner) {
        if (!FrmEfemeridy) FrmEfemeridy = new TFrmEfemeridy(owner);
    });
}

void ShowPeriodAspectsWindow() {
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
