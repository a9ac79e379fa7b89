// The events tab of the persons window: the person's events in date order and
// the editors of one event.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "core/Vypocty.h"
#include "db/Dataset.h"
#include "people/Osoby.h"
#include "people/osoby/shown.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/Panels.h"
#include "shell/Tables.h"
#include "ui/DateTimeEdit.h"
#include "ui/Glow.h"
#include "ui/Phrases.h"

namespace {

bool Editing(const db::Dataset* t) { return t && t->state() != db::DatasetState::Browse; }

constexpr int kPersonsTab = 0, kEventsTab = 1;

// The present local date and time in the event editors.
void SetNow(DateTimeEdit* date, DateTimeEdit* time) {
    double d = 0, t = 0;
    SplitStoredDateTime(LocalNow(), d, t);
    date->setDate(d);
    time->setTime(t);
}

}  // namespace

void TFrmOsoby::EditEventRow() {
    db::Dataset* e = IfOpen(DB.TableEvent);
    // Without an event of the person there is nothing to edit (the new-event button inserts one).
    if (e && !Editing(e) && !e->isEmpty()) e->edit();
}

void TFrmOsoby::FilterEvents() {
    db::Dataset* e = IfOpen(DB.TableEvent);
    db::Dataset* t = IfOpen(DB.TableOsoby);
    if (!e) return;
    const long long person = t && !t->isEmpty() ? t->asInt("ID") : -1;
    e->setFilter([person](const db::Record& r) { return r.asInt("Osoba") == person; });
    eventsFiltered_ = true;
    // Filtering selects the first event; the main window's after-scroll fills the date and time.
    e->setFiltered(true);
}

void TFrmOsoby::TabControl1Change() {
    if (!open_) return;
    const int tab = TabControl1->currentIndex();
    if (tab == kEventsTab) {
        ShowEventsTab();
    } else if (tab == kPersonsTab) {
        SelectStoredPlace(false);
        RecalcEditZone();
    }
}

void TFrmOsoby::ShowEventsTab() {
    db::Dataset* t = IfOpen(DB.TableOsoby);
    db::Dataset* e = IfOpen(DB.TableEvent);
    FilterEvents();
    ShowEventEditors();
    MistaEvent->setFocus();
    const QString name = t && !t->isEmpty() ? Q(t->asText("Jmeno")) : QString();
    Label3->setText(name);
    Label18->setText(name);
    for (QPushButton* b : {ButtEUlozit, ButtEZrusit}) {
        b->setEnabled(false);
        SetGlowEnabled(b, false);
    }
    ButtENova->setEnabled(true);
    const bool any = e && !e->isEmpty();
    for (QWidget* w : {Panel12, static_cast<QWidget*>(ButtEOpravit), static_cast<QWidget*>(ButtESmaz)})
        w->setEnabled(any);
    SetGlowEnabled(ButtENova, !any);
    if (!any) {
        SetNow(DateEditEvent, TimeEditEvent);
        RecalcEditZone();
        ButtENova->setFocus();
    }
}

void TFrmOsoby::ShowEventEditors() {
    db::Dataset* e = IfOpen(DB.TableEvent);
    if (!open_ || !e || Editing(e)) return;
    FillBound(true);
}

void TFrmOsoby::ButtENovaClick() {
    db::Dataset* e = IfOpen(DB.TableEvent);
    if (!e) return;
    Panel12->setEnabled(true);
    e->insert();
    FillBound(true);
    SetNow(DateEditEvent, TimeEditEvent);
    RecalcEditZone();
    EditEvent->setFocus();
}

void TFrmOsoby::ButtEOpravitClick() {
    EditEventRow();
    EditEvent->setFocus();
}

void TFrmOsoby::ButtEUlozitClick() {
    db::Dataset* e = IfOpen(DB.TableEvent);
    if (!e) return;
    // The main window's rules check the name and fill the computed columns and a new event's ID.
    if (!Editing(e)) {
        if (e->isEmpty()) return;
        e->edit();
    }
    if (!e->post()) return;
    ShowEventEditors();
}

void TFrmOsoby::ButtEZrusitClick() {
    db::Dataset* e = IfOpen(DB.TableEvent);
    if (!e) return;
    e->cancel();
    if (e->isEmpty()) return;
    // The stored date, time and place of the event again.
    FillBound(true);
    double date = 0, time = 0;
    ShownMoment(e->asDouble("Datum"), date, time);
    DateEditEvent->setDate(date);
    TimeEditEvent->setTime(time);
    SelectStoredPlace(true);
    RecalcEditZone();
}

void TFrmOsoby::ButtESmazClick() {
    db::Dataset* e = IfOpen(DB.TableEvent);
    if (!e || e->isEmpty() || Editing(e)) return;
    // The only event of the whole table (every person's) stays.
    if (e->totalCount() == 1) {
        ShowNotice(GetPhrase(1386));  // "The only event cannot be deleted."
        return;
    }
    const db::Value id = e->value("ID");
    if (!AskQuestion(GetPhrase(1387))) return;  // "Delete this event?"
    // The event the user confirmed, whatever the question did meanwhile.
    if (e->locate("ID", id) && e->remove()) ShowEventsTab();
}

void TFrmOsoby::DateEditEventChange() {
    EditEventRow();
    RecalcEditZone();
}

void TFrmOsoby::TimeEditEventChange() {
    EditEventRow();
    RecalcEditZone();
}

void TFrmOsoby::TMSFMXButton4Click() {
    DateEditEvent->setDate(JulianToGregorian(DateEditEvent->date()));
    EditEventRow();
    RecalcEditZone();
}

void TFrmOsoby::MistaEventClick() {
    EditEventRow();
    RecalcEditZone();
}

void TFrmOsoby::SearchMistaEventChangeTracking() {
    if (SearchMistaEvent->text().isEmpty()) {
        SelectStoredPlace(true);
    } else {
        SelectPlaceByPrefix(SearchMistaEvent->text());
        EditEventRow();
    }
    RecalcEditZone();
}

void TFrmOsoby::TMSFMXButton5Click() { ZoneCheck(true); }

void TFrmOsoby::EditEventExit() {
    if (GlowIsRed(EditEvent)) SetGlow(EditEvent, false);
}
