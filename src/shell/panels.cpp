// The main window's controls as the pipeline and the slot fillers see them,
// the button rules they share, and the local clock.
#include "shell/Panels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QPushButton>

#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "shell/Databases.h"
#include "shell/FrameOsobyUloz.h"
#include "shell/FramePravyVyber.h"
#include "ui/DateTimeEdit.h"
#include "shell/Hlavni.h"

StatusTexts StatusBar;
std::string StatusNotice;
std::function<void()> StatusChangedHook;

// Returns EncodeDate plus EncodeTime of the system's local date and time, milliseconds included.
// It is a std::function so another clock can be put in.
std::function<double()> LocalNow = [] {
    QDateTime now = QDateTime::currentDateTime();
    QDate d = now.date();
    QTime t = now.time();
    return EncodeDate(d.year(), d.month(), d.day()) +
           EncodeTime(t.hour(), t.minute(), t.second(), t.msec());
};

// Slots up to kNatalSlot use FramePravy1, kPartnerSlot uses FramePravy2, and every other slot uses
// FramePravy3. Without Form1 the result is null.
TFramePravy* PanelOfSlot(int slot) {
    if (!Form1) return nullptr;
    return slot <= kNatalSlot ? Form1->FramePravy1 : (slot == kPartnerSlot ? Form1->FramePravy2 : Form1->FramePravy3);
}

TFrameUlozOsoby* PersonButtonsOfSlot(int slot) {
    // Only slots up to kPartnerSlot have person buttons; higher slots get null.
    if (!Form1 || slot > kPartnerSlot) return nullptr;
    return slot <= kNatalSlot ? Form1->FrameUlozOsoby1 : Form1->FrameUlozOsoby2;
}

int PanelHouseIndex(int slot) {
    TFramePravy* p = PanelOfSlot(slot);
    const int i = p ? p->ComboDomyNativita->currentIndex() : 0;
    // Clamps to the combo's 0..15. For example, -1 (no selection) or 16 reads as 0, and so does a
    // missing panel.
    return i >= 0 && i <= 15 ? i : 0;
}

void SetPanelHouseIndex(int slot, int index) {
    if (TFramePravy* p = PanelOfSlot(slot)) {
        // Blocking signals keeps this programmatic change from firing the combo's change handler.
        QSignalBlocker block(p->ComboDomyNativita);
        p->ComboDomyNativita->setCurrentIndex(index >= 0 && index <= 15 ? index : 0);
    }
}

bool PanelShowsHouses(int slot) {
    TFramePravy* p = PanelOfSlot(slot);
    // Without a panel, houses count as shown.
    return p ? p->CheckDomyNativita->isChecked() : true;
}

// Without Form1 this reads as checked.
bool CheckTadyTedChecked() { return Form1 ? Form1->CheckTadyTed->isChecked() : true; }

void SetCheckTadyTed(bool checked) {
    if (!Form1) return;
    QSignalBlocker block(Form1->CheckTadyTed);
    Form1->CheckTadyTed->setChecked(checked);
}

namespace {

// Leaves out CornerButton14, the save-as-new button; callers enable it separately.
void SetFiveButtons(TFrameUlozOsoby* b, bool enabled) {
    for (QPushButton* w : {b->CornerButton13, b->CornerButton15, b->CornerButton16, b->CornerButton17, b->CornerButton18})
        w->setEnabled(enabled);
}

}  // namespace

// When on, the unknown-time box is cleared and locked and the houses box is enabled. When off,
// birth-data controls are enabled again. Either way the five person buttons follow !on and
// save-as-new stays enabled.
void SetHereAndNowPanel(bool on) {
    if (!Form1) return;
    TFramePravy* p = Form1->FramePravy1;
    if (on) {
        QSignalBlocker block(p->CheckCasNeznamyNativita);
        p->CheckCasNeznamyNativita->setChecked(false);
        p->CheckCasNeznamyNativita->setEnabled(false);
        p->CheckDomyNativita->setEnabled(true);
    } else {
        for (QWidget* w : std::initializer_list<QWidget*>{p->CheckCasNeznamyNativita, p->ComboSex, p->DateNativita,
                                                          p->TimeNativita})
            w->setEnabled(true);
    }
    SetFiveButtons(Form1->FrameUlozOsoby1, !on);
    Form1->FrameUlozOsoby1->CornerButton14->setEnabled(true);
}

void EnableNatalPersonControls() {
    if (!Form1) return;
    TFramePravy* p = Form1->FramePravy1;
    for (QWidget* w : std::initializer_list<QWidget*>{p->CheckCasNeznamyNativita, p->CheckDomyNativita, p->ComboSex,
                                                      p->DateNativita, p->TimeNativita})
        w->setEnabled(true);
    Form1->FrameUlozOsoby1->ButtonRow->setEnabled(true);
    SetFiveButtons(Form1->FrameUlozOsoby1, true);
    Form1->FrameUlozOsoby1->CornerButton14->setEnabled(true);
}

void SetUnsavedChartButtons(bool unsaved) {
    // Slots up to kNatalSlot use the natal buttons; every later slot uses the partner buttons.
    TFrameUlozOsoby* b = PersonButtonsOfSlot(CurrentChartSlot <= kNatalSlot ? kNatalSlot : kPartnerSlot);
    if (!b) return;
    b->CornerButton14->setEnabled(true);
    SetFiveButtons(b, !unsaved);
}

void UpdateEventButtons() {
    if (!Form1) return;
    db::Dataset* e = DB.TableEvent.get();
    bool rows = e && !e->isEmpty();
    // With no event rows, open, save-as and delete are disabled; detail is left as it was.
    if (!rows) {
        for (QPushButton* b : {Form1->ButtEventOpen, Form1->ButtEventSaveAs, Form1->ButtEventDelete}) b->setEnabled(false);
        return;
    }
    Form1->ButtEventOpen->setEnabled(true);
    // Save-as, delete and detail need the transit chart to be a stored event (ID > 0).
    const bool saved = ChartSlots[kTransitSlot].ID > 0;
    for (QPushButton* b : {Form1->ButtEventSaveAs, Form1->ButtEventDelete, Form1->ButtEventDetail}) b->setEnabled(saved);
}

void SetAnalysisButtonsEnabled(bool enabled) {
    if (!Form1) return;
    // ShowCompositeSlot disables these six buttons, and ShowCurrentSlot enables them for the other
    // slots.
    for (QPushButton* b : {Form1->CornerButton[24], Form1->CornerButton[30], Form1->CornerButton[35],
                           Form1->CornerButton[36], Form1->CornerButton[38], Form1->CornerButtonBio})
        b->setEnabled(enabled);
}
