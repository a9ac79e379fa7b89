// The persons, places and events popups and the event buttons.
#include "shell/Popups.h"

#include <QEvent>
#include <QFont>
#include <QPalette>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <functional>

#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "db/SilentAbort.h"
#include "db/Text.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/FramePravyVyber.h"
#include "shell/Hlavni.h"
#include "shell/hlavni/widgets.h"
#include "shell/Panels.h"
#include "shell/PlaceLists.h"
#include "shell/Pipeline.h"
#include "shell/Slots.h"
#include "shell/Openers.h"
#include "ui/Collation.h"
#include "ui/DatasetModel.h"
#include "ui/FadingNotice.h"
#include "ui/Handler.h"
#include "wheel/Kresli.h"

namespace {

// The one popups object in use: the constructor sets it and the destructor clears it only while it
// still points to that object. MainPopups returns it, and the after-scroll functions do nothing
// while it is null.
TMainPopups* g_popups = nullptr;

// Phrase numbers passed to GetPhrase for the questions and notices below.
constexpr int kDeleteQuestion = 12;
constexpr int kLastEvent = 659;
constexpr int kEventDeleted = 1189;
constexpr int kEventNotFound = 1190;
constexpr int kSameEventName = 1191;
constexpr int kSaved = 1192;
constexpr int kNotSaved = 1193;

// Both the main Return key and the keypad Enter key count as Enter.
bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// A search over a table: the new filter on (the rows filtered once); when no
// row passes the whole table shows again.
void Search(db::Dataset& t, db::Dataset::Predicate pred) {
    // The predicate is set first. Filtering is then turned on only if it was off, so an active
    // filter takes the new predicate without being switched.
    t.setFilter(std::move(pred));
    if (!t.filtered()) t.setFiltered(true);
    // No match turns filtering off, so the list falls back to every row instead of going blank.
    // For example, a search for a name no row holds leaves the whole table shown.
    if (t.isEmpty()) t.setFiltered(false);
}

// With a filter on, turning it off shows every row. Otherwise the table is already whole and only
// the cursor goes back to the first row.
void ShowAll(db::Dataset& t) {
    if (t.filtered())
        t.setFiltered(false);
    else
        t.first();
}

// The name field of the transit panel starts editing.
void EditEventName() {
    // Nothing happens when the slot has no panel.
    if (TFramePravy* p = PanelOfSlot(kTransitSlot)) {
        p->LabelJmenoNativita->StartEditing();
    }
}

// The natal person has an event of this name (letter case ignored).
bool NatalHasEventNamed(const db::Dataset& e, const std::string& name) {
    // A linear scan by index up to totalCount. A record matches only when it belongs to the natal
    // slot's person and its name equals the given one with case folded, so another person's event
    // of the same name does not count.
    const long long natal = ChartSlots[kNatalSlot].ID;
    for (int i = 0; i < e.totalCount(); ++i) {
        const db::Record r = e.anyRecordAt(i);
        if (r.asInt("Osoba") == natal && db::EqualsFolded(r.asText("Nazev"), name)) return true;
    }
    return false;
}

}  // namespace

// ---------------------------------------------------------------- predicates

db::Dataset::Predicate TableOsobyFilterRecord(const std::string& text) {
    // The needle is folded once when the predicate is built, and each record's name is folded on
    // every call. It matches anywhere in the name, so "nov" finds a name that contains "Nov".
    return [needle = db::FoldCase(text)](const db::Record& r) {
        return db::FoldCase(r.asText("Jmeno")).find(needle) != std::string::npos;
    };
}

db::Dataset::Predicate TableMistaFilterRecord(const std::string& text) {
    // PlaceNameField is copied when the predicate is built. A later language change does not
    // affect it, but every search builds a fresh predicate.
    return [needle = db::FoldCase(text), field = PlaceNameField](const db::Record& r) {
        return db::FoldCase(r.asText(field)).find(needle) != std::string::npos;
    };
}

db::Dataset::Predicate TableEventFilterRecord(const std::string& text, long long personId) {
    // The person ID is captured too, so rows of any other person never pass, even when their names
    // match.
    return [needle = db::FoldCase(text), personId](const db::Record& r) {
        return r.asInt("Osoba") == personId && db::FoldCase(r.asText("Nazev")).find(needle) != std::string::npos;
    };
}

// ---------------------------------------------------------------- the popups object

TMainPopups* MainPopups() { return g_popups; }

// Parented to the form, which owns it. Each model is built only over a table that is open; a
// closed table leaves its list without a model.
TMainPopups::TMainPopups(TForm1* form) : QObject(form), form_(form) {
    setObjectName("MainPopups");
    g_popups = this;
    // The saved notice: its phrase centred in a large blue font.
    {
        FadingNotice* n = form->PanelUlozeno;
        QFont font = n->font();
        // The notice font is 1.4 times the inherited size and bold.
        font.setPointSizeF(font.pointSizeF() * 1.4);
        font.setBold(true);
        n->setFont(font);
        QPalette pal = n->palette();
        pal.setColor(QPalette::WindowText, QColor(0x1f, 0x4e, 0xb4));
        n->setPalette(pal);
        n->setAlignment(Qt::AlignCenter);
    }
    // One line per row: the lists never measure every row.
    for (QListView* v : {form->GridOsobyPopup, form->GridMistaPopup, form->GridEvent}) v->setUniformItemSizes(true);
    // The collation is set on the table before the model is built over it.
    if (db::Dataset* t = IfOpen(DB.TableOsoby)) {
        UseCzechOrder(*t);
        ModelOsoby = new DatasetModel(*t, this);
        ModelOsoby->addColumn("Jmeno");
        ModelOsoby->attachView(form->GridOsobyPopup);
    }
    if (db::Dataset* m = IfOpen(DB.TableMista)) {
        UseCzechOrder(*m);
        ModelMista = new DatasetModel(*m, this);
        DatasetColumn name;
        // The field names the column, while the display function reads the current language's
        // field on every call. That is why the column follows a language change without a rebuild.
        name.field = "NazevCZ";
        // The name of the language: the column follows a language change.
        name.display = [](const db::Record& r) { return QString::fromStdString(r.asText(PlaceNameField)); };
        ModelMista->setColumns({name});
        ModelMista->attachView(form->GridMistaPopup);
    }
    if (db::Dataset* e = IfOpen(DB.TableEvent)) {
        ModelEvent = new DatasetModel(*e, this);
        ModelEvent->addColumn("Nazev");
        ModelEvent->attachView(form->GridEvent);
    }
    // Connect runs last, after the models exist.
    Connect();
}

TMainPopups::~TMainPopups() {
    // The registration is removed only if it still points here, so a newer popups object stays
    // registered.
    if (g_popups == this) g_popups = nullptr;
}

void TMainPopups::Connect() {
    TForm1& f = *form_;
    // Every handler runs through the guard, its notices over the main window.
    const auto click = &QPushButton::clicked;
    // Corner buttons 8 and 9 both open the persons popup.
    On(this, f.CornerButton[8], click, &TMainPopups::CornerButton8Click);
    On(this, f.CornerButton[9], click, &TMainPopups::CornerButton8Click);
    // textEdited fires only on the user's own edits, and here it only restores the full list when
    // the field is emptied. The search itself runs on editingFinished, which fires on Return or
    // when focus leaves the field.
    On(this, f.SearchOsoba, &QLineEdit::textEdited, &TMainPopups::SearchOsobaChangeTracking);
    On(this, f.SearchOsoba, &QLineEdit::editingFinished, &TMainPopups::SearchOsobaChange);
    On(this, f.GridOsobyPopup, &QListView::doubleClicked, &TMainPopups::GridOsobyPopupDblClick);
    On(this, f.ButtonOsobyClose, click, &TMainPopups::ButtonOsobyCloseClick);

    On(this, f.SearchMistaPopup, &QLineEdit::textEdited, &TMainPopups::SearchMistaPopupChangeTracking);
    On(this, f.SearchMistaPopup, &QLineEdit::editingFinished, &TMainPopups::SearchMistaPopupChange);
    On(this, f.GridMistaPopup, &QListView::doubleClicked, &TMainPopups::GridMistaPopupDblClick);
    On(this, f.ButtonMistaClose, click, &TMainPopups::ButtonMistaCloseClick);

    On(this, f.ButtEventOpen, click, &TMainPopups::ButtEventOpenClick);
    On(this, f.SearchEvent, &QLineEdit::textEdited, &TMainPopups::SearchEventChangeTracking);
    On(this, f.GridEvent, &QListView::doubleClicked, &TMainPopups::GridEventDblClick);
    On(this, f.Button6, click, &TMainPopups::Button6Click);
    // Save and save as new share one handler; the button passed in decides which of the two it
    // does.
    On(this, f.ButtEventSave, click, [this] { ButtEventSaveClick(form_->ButtEventSave); });
    On(this, f.ButtEventSaveAs, click, [this] { ButtEventSaveClick(form_->ButtEventSaveAs); });
    On(this, f.ButtEventDelete, click, &TMainPopups::ButtEventDeleteClick);
    On(this, f.ButtEventDetail, click, &TMainPopups::ButtEventDetailClick);
    // The invisible OK buttons run the loaders.
    On(this, f.Button1, click, [] { ShowPersonInChart(); });
    On(this, f.ButtonOKMisto, click, [] { SetPlaceOfShownSlot(); });
    On(this, f.ButtOKEvent, click, [] { LoadEventIntoSlot4(); });

    // Key presses on the three search fields and the three lists go through eventFilter.
    for (QWidget* w : std::initializer_list<QWidget*>{f.SearchOsoba, f.GridOsobyPopup, f.SearchMistaPopup,
                                                      f.GridMistaPopup, f.SearchEvent, f.GridEvent})
        w->installEventFilter(this);
}

bool TMainPopups::eventFilter(QObject* watched, QEvent* e) {
    // Events other than key presses pass on unchanged.
    if (e->type() != QEvent::KeyPress) return QObject::eventFilter(watched, e);
    const int key = static_cast<QKeyEvent*>(e)->key();
    TForm1& f = *form_;
    bool used = false;
    // Only the handler of the watched widget runs, and used records whether it took the key.
    RunHandler([&] {
        if (watched == f.SearchOsoba) used = SearchOsobaKeyDown(key);
        else if (watched == f.GridOsobyPopup) used = GridOsobyPopupKeyDown(key);
        else if (watched == f.SearchMistaPopup) used = SearchMistaPopupKeyDown(key);
        else if (watched == f.GridMistaPopup) used = GridMistaPopupKeyDown(key);
        else if (watched == f.SearchEvent) used = SearchEventKeyDown(key);
        else if (watched == f.GridEvent) used = GridEventKeyDown(key);
    }, form_);
    // A key taken by a handler returns true and never reaches the widget. Any other key goes on to
    // QObject's default filter.
    return used || QObject::eventFilter(watched, e);
}

// Hides any popup panel. The person and place filters are removed on hiding; the events table
// keeps its natal filter.
void TMainPopups::HidePopup(QWidget* panel) {
    panel->hide();
    // The search filters live only while their popup is open.
    if (panel == form_->PanelOsoby || panel == form_->PanelMista) {
        db::Dataset* t = IfOpen(panel == form_->PanelOsoby ? DB.TableOsoby : DB.TableMista);
        if (t && t->filtered()) t->setFiltered(false);
    }
}

// ---------------------------------------------------------------- persons

void TMainPopups::CornerButton8Click() {
    TForm1& f = *form_;
    // The other windows' place lists are switched off while this popup is open. The close button
    // switches them back on.
    SetPlaceListsActive(false);  // the other windows' place lists stay as they are
    f.HidePopupPanels();
    f.PlacePersonsPopup();
    f.PanelOsoby->show();
    f.PanelOsoby->raise();
    {
        // Signals are blocked so the clearing runs no search handler.
        QSignalBlocker block(f.SearchOsoba);
        f.SearchOsoba->clear();
    }
    if (db::Dataset* t = IfOpen(DB.TableOsoby)) {
        // Any filter from an earlier search is removed before the cursor is placed.
        if (t->filtered()) t->setFiltered(false);
        const int slot = CurrentChartSlot;
        // Only slots up to kPartnerSlot hold a person ID; any other slot uses 0, which puts the
        // cursor on the first row.
        const int id = slot <= kPartnerSlot ? ChartSlots[slot].ID : 0;
        // An ID of 0 or less, or one not found, also leaves the cursor on the first row.
        if (id <= 0 || !t->locate("ID", db::Value(id))) t->first();
    }
    f.SearchOsoba->setFocus();
}

void TMainPopups::SearchOsobaChangeTracking(const QString& text) {
    db::Dataset* t = IfOpen(DB.TableOsoby);
    // Only an emptied field acts here; non-empty text waits for editingFinished.
    if (t && text.isEmpty()) ShowAll(*t);
}

void TMainPopups::SearchOsobaChange() {
    db::Dataset* t = IfOpen(DB.TableOsoby);
    // Ignored while the panel is hidden, for example when focus leaves the field as the popup
    // closes.
    if (!t || !form_->PanelOsoby->isVisible()) return;
    const QString text = form_->SearchOsoba->text();
    if (text.isEmpty())
        ShowAll(*t);
    else
        Search(*t, TableOsobyFilterRecord(text.toStdString()));
}

bool TMainPopups::SearchOsobaKeyDown(int key) {
    // Down moves focus into the list, so the arrow keys then browse the rows.
    if (key == Qt::Key_Down) {
        form_->GridOsobyPopup->setFocus();
        return true;
    }
    if (key == Qt::Key_Escape) {
        HidePopup(form_->PanelOsoby);
        return true;
    }
    return false;
}

bool TMainPopups::GridOsobyPopupKeyDown(int key) {
    if (IsEnter(key)) {
        ShowPersonInChart();  // nothing when the list is empty
        HidePopup(form_->PanelOsoby);
        return true;
    }
    if (key == Qt::Key_Escape) {
        HidePopup(form_->PanelOsoby);
        return true;
    }
    return false;
}

// A double-click loads the person but, unlike Enter, leaves the popup open.
void TMainPopups::GridOsobyPopupDblClick() { ShowPersonInChart(); }

void TMainPopups::ButtonOsobyCloseClick() {
    {
        // Cleared with signals blocked, so the clearing starts no search. The place lists are then
        // switched back on, and the hide removes the filter.
        QSignalBlocker block(form_->SearchOsoba);
        form_->SearchOsoba->clear();
    }
    SetPlaceListsActive(true);
    HidePopup(form_->PanelOsoby);
}

// ---------------------------------------------------------------- places

void TMainPopups::SearchMistaPopupChangeTracking(const QString& text) {
    // Works the same way as the persons tracking: only an emptied field shows the whole table
    // again.
    db::Dataset* m = IfOpen(DB.TableMista);
    if (m && text.isEmpty()) ShowAll(*m);
}

void TMainPopups::SearchMistaPopupChange() {
    db::Dataset* m = IfOpen(DB.TableMista);
    // Ignored while the places panel is hidden.
    if (!m || !form_->PanelMista->isVisible()) return;
    const QString text = form_->SearchMistaPopup->text();
    if (text.isEmpty())
        ShowAll(*m);
    else
        Search(*m, TableMistaFilterRecord(text.toStdString()));
}

bool TMainPopups::SearchMistaPopupKeyDown(int key) {
    if (key == Qt::Key_Down) {
        form_->GridMistaPopup->setFocus();
        return true;
    }
    if (key == Qt::Key_Escape) {
        HidePopup(form_->PanelMista);
        return true;
    }
    return false;
}

bool TMainPopups::GridMistaPopupKeyDown(int key) {
    if (IsEnter(key)) {
        // Enter sets the place and closes the popup; a double-click sets it and leaves the popup
        // open.
        SetPlaceOfShownSlot();
        HidePopup(form_->PanelMista);
        return true;
    }
    if (key == Qt::Key_Escape) {
        HidePopup(form_->PanelMista);
        return true;
    }
    return false;
}

void TMainPopups::GridMistaPopupDblClick() { SetPlaceOfShownSlot(); }

void TMainPopups::ButtonMistaCloseClick() {
    // Switches the other windows' place lists back on, then clears the search quietly and hides
    // the panel.
    SetPlaceListsActive(true);
    {
        QSignalBlocker block(form_->SearchMistaPopup);
        form_->SearchMistaPopup->clear();
    }
    HidePopup(form_->PanelMista);
}

// Runs when the place cursor moves. The place is set only while the user is moving the cursor,
// either by typing in a non-empty, focused search field or with focus in the list. A cursor that
// moves for any other reason changes no slot.
void PlacesPopupAfterScroll() {
    TMainPopups* p = MainPopups();
    if (!p || !Form1 || !AppReady || !Form1->PanelMista->isVisible()) return;
    db::Dataset* m = IfOpen(DB.TableMista);
    if (!m || m->isEmpty()) return;
    const QLineEdit* search = Form1->SearchMistaPopup;
    if ((!search->text().isEmpty() && search->hasFocus()) || Form1->GridMistaPopup->hasFocus()) SetPlaceOfShownSlot();
}

// ---------------------------------------------------------------- events

void EventsPopupAfterScroll() {
    // Works the same way for events: the event is loaded into slot 4 only while the search field
    // (non-empty and focused) or the list has focus.
    TMainPopups* p = MainPopups();
    if (!p || !Form1 || !AppReady || !Form1->PanelEvent->isVisible()) return;
    db::Dataset* e = IfOpen(DB.TableEvent);
    if (!e || e->isEmpty()) return;
    const QLineEdit* search = Form1->SearchEvent;
    if ((!search->text().isEmpty() && search->hasFocus()) || Form1->GridEvent->hasFocus()) LoadEventIntoSlot4();
}

void TMainPopups::ButtEventOpenClick() {
    TForm1& f = *form_;
    // The list is narrowed to the natal person's events before the panel shows.
    FilterEventsOfNatal();
    f.HidePopupPanels();
    f.PlaceEventsPopup();
    f.PanelEvent->show();
    f.PanelEvent->raise();
    f.SearchEvent->setFocus();
}

// Unlike the persons and places search, this one runs on every keystroke. Empty text, or text no
// event matches, falls back to all of the natal person's events, so other persons' events never
// appear.
void TMainPopups::SearchEventChangeTracking(const QString& text) {
    db::Dataset* e = IfOpen(DB.TableEvent);
    if (!e) return;
    if (text.isEmpty()) {
        FilterEventsOfNatal();
        return;
    }
    // The natal ID is taken from its slot at the moment of typing.
    e->setFilter(TableEventFilterRecord(text.toStdString(), ChartSlots[kNatalSlot].ID));
    if (!e->filtered()) e->setFiltered(true);
    if (e->isEmpty()) FilterEventsOfNatal();
}

bool TMainPopups::SearchEventKeyDown(int key) {
    if (key == Qt::Key_Down) {
        form_->GridEvent->setFocus();
        return true;
    }
    if (key == Qt::Key_Escape) {
        HidePopup(form_->PanelEvent);
        return true;
    }
    return false;
}

bool TMainPopups::GridEventKeyDown(int key) {
    if (IsEnter(key)) {
        LoadEventIntoSlot4();
        HidePopup(form_->PanelEvent);
        return true;
    }
    if (key == Qt::Key_Escape) {
        HidePopup(form_->PanelEvent);
        return true;
    }
    return false;
}

void TMainPopups::GridEventDblClick() { LoadEventIntoSlot4(); }

void TMainPopups::Button6Click() {
    // Hides the popup, restores the natal filter and clears the search. The blocker lasts until
    // the function ends, so the clearing starts no search.
    HidePopup(form_->PanelEvent);
    FilterEventsOfNatal();
    QSignalBlocker block(form_->SearchEvent);
    form_->SearchEvent->clear();
}

void TMainPopups::ButtEventSaveClick(const QPushButton* sender) {
    TForm1& f = *form_;
    db::Dataset* e = IfOpen(DB.TableEvent);
    if (!e) return;
    Clovek& c = ChartSlots[kTransitSlot];
    // "Save" overwrites the event slot 4 holds; "save as new" always adds one.
    const bool asNew = !(sender == f.ButtEventSave && c.ID > 0);
    // With an empty name the name field opens for editing, and SilentAbort ends the handler before
    // anything is saved.
    if (ChartSlots[CurrentChartSlot].Jmeno.empty()) {
        EditEventName();
        throw SilentAbort{};
    }
    // Only a new event is checked for a duplicate name. Declining the question goes back to
    // editing the name.
    if (asNew && NatalHasEventNamed(*e, c.Jmeno) && !AskQuestion(GetPhrase(kSameEventName))) {
        EditEventName();
        throw SilentAbort{};
    }
    // Panels are hidden and any old notice cleared before the save runs.
    f.HidePopupPanels();
    f.PanelUlozeno->clear();
    bool saved = false;
    try {
        saved = SaveSlotAsEvent(asNew);
    } catch (const SilentAbort&) {
        saved = false;  // the event slot 4 held is gone
    }
    // The new ID is read from the current record right after the save, before FilterEventsOfNatal
    // can move the cursor.
    const long long id = saved ? e->asInt("ID") : 0;
    // The popup and the buttons count the natal person's events again.
    FilterEventsOfNatal();
    if (saved) {
        // After refiltering the cursor goes back to the saved event, and slot 4 keeps its ID, so a
        // later Save overwrites this event.
        e->locate("ID", db::Value(id));
        c.ID = static_cast<int>(id);
        c.NameKind = ChartName::Given;  // the event's name from now on
    }
    // The notice for both buttons is placed beside the Save button.
    ShowNoticeBeside(f.ButtEventSave, saved ? kSaved : kNotSaved);
    UpdateEventButtons();
}

void TMainPopups::ButtEventDeleteClick() {
    TForm1& f = *form_;
    db::Dataset* e = IfOpen(DB.TableEvent);
    if (!e) return;
    // Filtering is turned off before the count and the locate. Each path out of this handler
    // restores the natal filter.
    e->setFiltered(false);
    // A table holding a single event refuses the delete.
    if (e->totalCount() == 1) {
        // The last event is never deleted.
        ShowNotice(GetPhrase(kLastEvent));
        FilterEventsOfNatal();
        return;
    }
    f.HidePopupPanels();
    if (!AskQuestion(GetPhrase(kDeleteQuestion))) {
        FilterEventsOfNatal();
        return;
    }
    Clovek& c = ChartSlots[kTransitSlot];
    f.PanelUlozeno->clear();
    int phrase = kEventNotFound;
    // A delete needs a positive ID in slot 4, a record found with it and a successful removal. On
    // success slot 4 loses its ID, is set to the present moment and is shown again; otherwise the
    // not-found notice shows.
    if (c.ID > 0 && e->locate("ID", db::Value(c.ID)) && e->remove()) {
        phrase = kEventDeleted;
        c.ID = 0;
        FilterEventsOfNatal();
        SetTransitToNow();
        ShowCurrentSlot();
        UpdateEventButtons();
    } else {
        FilterEventsOfNatal();
    }
    ShowNoticeBeside(f.ButtEventDelete, phrase);
}

void TMainPopups::ButtEventDetailClick() {
    form_->HidePopupPanels();
    // The flag is set before the window opens and reset if it could not open, so a later opening
    // does not start on the event.
    PersonWindowState.OpenOnEvent = true;
    if (!OpenRegisteredWindow("FrmOsoby")) PersonWindowState.OpenOnEvent = false;
}

// ---------------------------------------------------------------- the saved notice

void ShowNoticeBeside(const QWidget* anchor, int phrase, int dy) {
    // The anchor's top-left corner is mapped into Panel1's coordinates and shifted by dy. The
    // notice goes to Panel1's right edge, with x at least 0 and y kept inside the panel. Example:
    // a panel 600 high, a notice 40 high and an anchor at y 590 give y 560.
    if (!Form1 || !anchor) return;
    TForm1& f = *Form1;
    FadingNotice* n = f.PanelUlozeno;
    const int y = f.Panel1->mapFromGlobal(anchor->mapToGlobal(QPoint(0, 0))).y() + dy;
    n->move(std::max(0, f.Panel1->width() - n->width()), std::clamp(y, 0, std::max(0, f.Panel1->height() - n->height())));
    n->showNotice(QString::fromStdString(GetPhrase(phrase)));
}
