// The creation list of the program's windows.
#include "shell/StartupWindows.h"

#include "shell/Dotaz.h"

// The list is built on the first call and kept for the life of the program. Every caller gets the
// same list, so factories set later are seen by CreateStartupWindows.
std::vector<StartupWindow>& StartupWindows() {
    static std::vector<StartupWindow> list = [] {
        std::vector<StartupWindow> l;
        // Every window starts without a factory, and this order is the order of creation.
        for (const char* name :
             {"TFrmNewStat",  "TFrmDotaz",    "TFrmOsoby",       "TFrmOrbisy",      "TFrmVyber",      "TFrmAnimace",
              "TFrmDirekce",  "TFrmAspektyObdobi", "TFrmKonstelace", "TFrmEfemeridy", "TFrmAstroVyklad", "TFrmSada",
              "TFrmSymbol",   "TFrmVyklady",  "TFrmTextyVykladu", "TFrmNumVyklad",  "TFrmNumera",     "TFrmTibet",
              "TFrmTattvy",   "TFrmNovinky",  "TFrmInfoText",    "TFrmVyberSady",   "TFrmInfo",       "TFrmLunar",
              "TFrmLunarEdit", "TFrmLunarNastav", "TFrmKelt",    "TFrmKeltMay",     "TFrmSumar",      "TFrmPolohy",
              "TFrmAspektyNat", "TFrmLC",     "TFrmBio",         "TFrmSlunce",      "TFrmKalkulacka", "TFrmNarozky"})
            l.push_back({name, nullptr});
        return l;
    }();
    // The shell's own question dialog; the program entry sets the others (app/windows.cpp).
    static const bool dialog = [] {
        // Runs once, after the list exists, and gives TFrmDotaz its factory.
        for (StartupWindow& w : list)
            if (w.className == "TFrmDotaz")
                w.create = [](QWidget* owner) {
                    // The dialog is created only while FrmDotaz is null, so a second run of the
                    // factories keeps the first instance.
                    if (!FrmDotaz) FrmDotaz = new TFrmDotaz(owner);
                };
        return true;
    }();
    (void)dialog;
    return list;
}

// Replaces any factory already set, including that of TFrmDotaz. For a name not in the list it
// returns false and changes nothing.
bool SetStartupWindowFactory(const std::string& className, std::function<void(QWidget* owner)> create) {
    for (StartupWindow& w : StartupWindows())
        if (w.className == className) {
            w.create = std::move(create);
            return true;
        }
    return false;
}

// Entries still without a factory are skipped.
void CreateStartupWindows(QWidget* owner) {
    for (const StartupWindow& w : StartupWindows())
        if (w.create) w.create(owner);
}
