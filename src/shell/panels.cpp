// The panel records of the main window, the panel of a slot, the button rules
// that the pipeline and the fillers share, and the local clock.
#include "shell/Panels.h"

#include <QDateTime>

#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "shell/Databases.h"

ChartPanel FramePravy[4];
PersonButtons FrameUlozOsoby[3];
MainControlsState MainControls;
std::function<void()> PanelsChangedHook;
std::function<void()> ObjectCheckListHook;
StatusTexts StatusBar;
std::string StatusNotice;
std::function<void()> StatusChangedHook;

std::function<double()> LocalNow = [] {
    QDateTime now = QDateTime::currentDateTime();
    QDate d = now.date();
    QTime t = now.time();
    return EncodeDate(d.year(), d.month(), d.day()) +
           EncodeTime(t.hour(), t.minute(), t.second(), t.msec());
};

int PanelOfSlot(int slot) { return slot <= kNatalSlot ? 1 : (slot == kPartnerSlot ? 2 : 3); }

void SetUnsavedChartButtons(bool unsaved) {
    PersonButtons& b = FrameUlozOsoby[CurrentChartSlot <= kNatalSlot ? 1 : 2];
    b.UlozitJako = true;
    b.Ulozit = b.Detail = b.NovaOsoba = b.Poznamka = b.Smazat = !unsaved;
}

void UpdateEventButtons() {
    db::Dataset* e = DB.TableEvent.get();
    bool rows = e && !e->isEmpty();
    if (!rows) {
        MainControls.ButtEventOpen = MainControls.ButtEventSaveAs = MainControls.ButtEventDelete = false;
        return;
    }
    MainControls.ButtEventOpen = true;
    bool saved = ChartSlots[kTransitSlot].ID > 0;
    MainControls.ButtEventSaveAs = MainControls.ButtEventDelete = MainControls.ButtEventDetail = saved;
}
