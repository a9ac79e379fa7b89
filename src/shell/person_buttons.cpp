// The operations of the person buttons panel on the shown slot's person row.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "db/SilentAbort.h"
#include "db/Text.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/FrameOsobyUloz.h"
#include "shell/FramePravyVyber.h"
#include "shell/Hlavni.h"
#include "shell/hlavni/widgets.h"
#include "shell/Panels.h"
#include "shell/Popups.h"
#include "shell/Slots.h"
#include "shell/Openers.h"
#include "ui/FadingNotice.h"
#include "ui/Handler.h"

namespace {

constexpr int kSaved = 1192;
constexpr int kSameName = 1250;
constexpr int kDeleteQuestion = 1251;
constexpr int kDeleted = 1252;
constexpr int kNoPersonRow = 1253;

// The name edit of a slot's birth-data panel starts editing.
void EditName(int slot) {
    if (TFramePravy* p = PanelOfSlot(slot)) {
        p->LabelJmenoNativita->StartEditing();
    }
}

// The saved notice beside the person buttons of the shown slot.
void ShowSavedNotice(int phrase) {
    const TFrameUlozOsoby* frame = PersonButtonsOfSlot(CurrentChartSlot <= kNatalSlot ? kNatalSlot : kPartnerSlot);
    if (frame) ShowNoticeBeside(frame, phrase, frame->Label14->height());
}

void StartSaving() {
    if (!Form1) return;
    Form1->HidePopupPanels();
    Form1->PanelUlozeno->clear();
}

bool HasPersonRow(const db::Dataset& t, long long id) {
    for (int i = 0; i < t.totalCount(); ++i)
        if (t.anyRecordAt(i).asInt("ID") == id) return true;
    return false;
}

// The persons window with the values it opens on; nothing without one.
void OpenPersonsWindowOn(int personId, bool newPerson, bool notes, bool closeAfterSave) {
    PersonWindowState.PersonId = personId;
    PersonWindowState.NewPerson = newPerson;
    PersonWindowState.OpenOnNotes = notes;
    PersonWindowState.CloseAfterSave = closeAfterSave;
    OpenRegisteredWindow("FrmOsoby");
}

}  // namespace

int SaveShownChartAsNewPerson() {
    const int slot = CurrentChartSlot;
    Clovek& c = ChartSlots[slot];
    db::Dataset* t = IfOpen(DB.TableOsoby);
    if (!t) return 0;
    if (slot == kNatalSlot && c.Jmeno.empty()) {
        EditName(slot);
        return 0;
    }
    for (int i = 0; i < t->totalCount(); ++i) {
        if (!db::EqualsFolded(t->anyRecordAt(i).asText("Jmeno"), c.Jmeno)) continue;
        // A second person of the same name only when asked for.
        if (!AskQuestion(GetPhrase(kSameName))) {
            EditName(slot);
            return 0;
        }
        break;
    }
    StartSaving();
    int id = 0;
    if (!SaveSlotAsPerson(true, &id) || id <= 0) return 0;
    if (SaveNoticeEnabled) ShowSavedNotice(kSaved);
    c.ID = id;
    c.NameKind = ChartName::Given;  // the person's name from now on
    if (slot <= kCompositeSlot) {
        if (t->filtered()) t->setFiltered(false);
        if (t->locate("ID", db::Value(id))) ShowPersonInChart();
    }
    return id;
}

void TFrameUlozOsoby::Connect() {
    const std::pair<QPushButton*, void (TFrameUlozOsoby::*)()> handlers[] = {
        {CornerButton13, &TFrameUlozOsoby::CornerButton13Click}, {CornerButton14, &TFrameUlozOsoby::CornerButton14Click},
        {CornerButton15, &TFrameUlozOsoby::CornerButton15Click}, {CornerButton16, &TFrameUlozOsoby::CornerButton16Click},
        {CornerButton17, &TFrameUlozOsoby::CornerButton17Click}, {CornerButton18, &TFrameUlozOsoby::CornerButton18Click}};
    for (const auto& [button, handler] : handlers) On(this, button, &QPushButton::clicked, handler);
}

void TFrameUlozOsoby::CornerButton13Click() {
    const int slot = CurrentChartSlot;
    const Clovek& c = ChartSlots[slot];
    if (c.Jmeno.empty()) {
        EditName(slot);
        return;
    }
    StartSaving();
    db::Dataset* t = IfOpen(DB.TableOsoby);
    if (!t) return;
    if (c.ID <= 0 || !HasPersonRow(*t, c.ID)) {
        // The person's row is gone: nothing is written.
        ShowSavedNotice(kNoPersonRow);
        return;
    }
    if (SaveSlotAsPerson(false)) ShowSavedNotice(kSaved);
}

void TFrameUlozOsoby::CornerButton14Click() { SaveShownChartAsNewPerson(); }

void TFrameUlozOsoby::CornerButton15Click() {
    if (Form1) Form1->HidePopupPanels();
    OpenPersonsWindowOn(ChartSlots[CurrentChartSlot].ID, false, false, true);
}

void TFrameUlozOsoby::CornerButton16Click() {
    db::Dataset* t = IfOpen(DB.TableOsoby);
    // Without a persons window no new row is started.
    if (!t || !HasWindowOpener("FrmOsoby")) return;
    t->insert();
    if (Form1) Form1->HidePopupPanels();
    OpenPersonsWindowOn(-1, true, false, false);
    // A new row the window left unsaved is dropped.
    if (t->state() == db::DatasetState::Insert) t->cancel();
}

void TFrameUlozOsoby::CornerButton17Click() {
    if (Form1) Form1->HidePopupPanels();
    OpenPersonsWindowOn(ChartSlots[CurrentChartSlot].ID, false, true, true);
}

void TFrameUlozOsoby::CornerButton18Click() {
    if (!Form1) return;
    TForm1& f = *Form1;
    f.PanelUlozeno->clear();
    if (!AskQuestion(GetPhrase(kDeleteQuestion))) return;
    // The person deleted is the one the question was about, whatever the popup shows.
    const int slot = CurrentChartSlot;
    const int id = ChartSlots[slot].ID;
    f.HidePopupPanels();
    db::Dataset* t = IfOpen(DB.TableOsoby);
    if (!t) return;
    if (t->filtered()) t->setFiltered(false);
    if (id <= 0 || !t->locate("ID", db::Value(id))) {
        ShowSavedNotice(kNoPersonRow);
        return;
    }
    if (!t->remove()) return;  // the table's own rules refuse the last person (silently past here)
    ChartSlots[slot].ID = kNoRowId;
    if (slot == kPartnerSlot && id != ChartSlots[kNatalSlot].ID) {
        f.Label3Click();
    } else {
        f.Label3Click();
        if (id == ChartSlots[kNatalSlot].ID) ChartSlots[kNatalSlot].ID = kNoRowId;
        f.CornerButton6Click();
        if (TMainPopups* p = MainPopups()) p->CornerButton8Click();
    }
    ShowSavedNotice(kDeleted);
}
