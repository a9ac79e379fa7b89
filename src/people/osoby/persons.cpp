// The persons window's opening and closing, its bound controls, and the
// handlers of the persons and notes tabs.
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <cmath>

#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "core/Vypocty.h"
#include "db/Dataset.h"
#include "people/LC.h"
#include "people/Osoby.h"
#include "people/links/links.h"
#include "people/osoby/prefix_index.h"
#include "people/osoby/shown.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/Panels.h"
#include "shell/Pipeline.h"
#include "shell/Slots.h"
#include "shell/Tables.h"
#include "ui/Collation.h"
#include "ui/DatasetModel.h"
#include "ui/DateTimeEdit.h"
#include "ui/Glow.h"
#include "ui/Phrases.h"
#include "wheel/Kresli.h"

namespace {

bool Editing(const db::Dataset* t) { return t && t->state() != db::DatasetState::Browse; }

constexpr int kPersonsTab = 0, kEventsTab = 1, kNotesTab = 2;

// The state of the place the places table stands on, in the language's name
// ("" without a place or state); the states table is not moved.
QString StateOfCurrentPlace() {
    db::Dataset* m = IfOpen(DB.TableMista);
    db::Dataset* s = IfOpen(DB.TableStat);
    if (!m || m->isEmpty() || !s) return {};
    const long long id = m->asInt("Stat");
    const char* field = s->hasField(StateNameField) ? StateNameField.c_str() : "StatCZ";
    for (int i = 0; i < s->totalCount(); ++i) {
        const db::Record r = s->anyRecordAt(i);
        if (r.asInt("ID") == id) return Q(r.asText(field));
    }
    return {};
}

}  // namespace

// ---- bound controls ----------------------------------------------------------------

void TFrmOsoby::Bind(QLineEdit* e, bool events, const char* field) {
    bindings_.push_back({e, events, field});
    const Binding b = bindings_.back();
    On(e, &QLineEdit::textEdited, [this, b] { BoundControlEdited(b); });
}

void TFrmOsoby::Bind(QPlainTextEdit* e, bool events, const char* field) {
    bindings_.push_back({e, events, field});
    const Binding b = bindings_.back();
    On(e, &QPlainTextEdit::textChanged, [this, b] {
        if (!filling_) BoundControlEdited(b);
    });
}

void TFrmOsoby::BoundControlEdited(const Binding& b) {
    db::Dataset* t = b.events ? IfOpen(DB.TableEvent) : IfOpen(DB.TableOsoby);
    if (!t || !open_) return;
    QString text;
    if (auto* e = qobject_cast<QLineEdit*>(b.control))
        text = e->text();
    else if (auto* m = qobject_cast<QPlainTextEdit*>(b.control))
        text = m->toPlainText();
    if (b.events) {
        // The editors stay locked while the person has no event and none is being entered.
        if (!Editing(t) && t->isEmpty()) return;
        EditEventRow();
    } else {
        EditPerson();
    }
    if (Editing(t)) t->setValue(b.field, text.toStdString());
}

void TFrmOsoby::FillBound(bool events) {
    db::Dataset* t = events ? IfOpen(DB.TableEvent) : IfOpen(DB.TableOsoby);
    filling_ = true;
    for (const Binding& b : bindings_) {
        if (b.events != events) continue;
        const QString v = t && (Editing(t) || !t->isEmpty()) ? Q(t->asText(b.field)) : QString();
        const QSignalBlocker block(b.control);
        if (auto* e = qobject_cast<QLineEdit*>(b.control)) {
            if (e->text() != v) e->setText(v);
        } else if (auto* m = qobject_cast<QPlainTextEdit*>(b.control)) {
            if (m->toPlainText() != v) m->setPlainText(v);
        }
    }
    if (!events) {
        db::Dataset* p = IfOpen(DB.TableOsoby);
        const bool row = p && (Editing(p) || !p->isEmpty());
        const QSignalBlocker block(CheckBox1);
        CheckBox1->setChecked(row && p->asBool("Necas"));
    }
    filling_ = false;
}

void TFrmOsoby::CheckBox1Edited() {
    EditPerson();
    if (db::Dataset* t = IfOpen(DB.TableOsoby); Editing(t)) t->setValue("Necas", CheckBox1->isChecked());
    CheckBox1Change();
}

void TFrmOsoby::EditPerson() {
    db::Dataset* t = IfOpen(DB.TableOsoby);
    // Without a person there is nothing to edit (the new-person button inserts one).
    if (t && !Editing(t) && !t->isEmpty()) t->edit();
}

// ---- the tables ----------------------------------------------------------------------

void TFrmOsoby::BindTables() {
    if (db::Dataset* t = IfOpen(DB.TableOsoby); t && !personsModel_) {
        personsModel_ = new DatasetModel(*t, this);
        personsModel_->addColumn("Jmeno");
        personsModel_->attachView(GridOsoby);
        On(personsModel_, &DatasetModel::currentRowChanged, &TFrmOsoby::GridOsobySelectCell);
        personNames_ = std::make_unique<FoldedPrefixIndex>(*t, "Jmeno");
    }
    if (db::Dataset* e = IfOpen(DB.TableEvent); e && !eventsModel_) {
        eventsModel_ = new DatasetModel(*e, this);
        DatasetColumn date{"Datum", Q(GetPhrase(152)), false, [](const db::Record& r) {
                               double d = 0, t = 0;
                               ShownMoment(r.asDouble("Datum"), d, t);
                               return Q(FormatDateTimeShort(d, t));
                           },
                           Qt::AlignCenter};
        DatasetColumn name{"Nazev", Q(GetPhrase(662)), false, {}};
        eventsModel_->setColumns({date, name});
        eventsModel_->attachView(GridEvent);
        GridEvent->setColumnWidth(0, 120);
        GridEvent->setColumnWidth(1, 285);
        GridEvent->horizontalHeader()->setStretchLastSection(true);
        On(eventsModel_, &DatasetModel::currentRowChanged, &TFrmOsoby::ShowEventEditors);
    }
    PlaceListsFollow(true);
}

void TFrmOsoby::ReleaseTables() {
    PlaceListsFollow(false);
    for (QTableView* v : {GridOsoby, GridEvent}) v->setModel(nullptr);
    delete personsModel_;
    delete eventsModel_;
    personsModel_ = eventsModel_ = nullptr;
    personNames_.reset();
}

void TFrmOsoby::PlaceListsFollow(bool on) {
    if (on && open_ && !placesModel_) {
        db::Dataset* m = IfOpen(DB.TableMista);
        if (!m) return;
        const std::string field = m->hasField(PlaceNameField) ? PlaceNameField : "NazevCZ";
        placesModel_ = new DatasetModel(*m, this);
        placesModel_->addColumn(field);
        placeNames_ = std::make_unique<FoldedPrefixIndex>(*m, field);
        placesModel_->attachView(GridMista);
        placesModel_->attachView(MistaEvent);
    } else if (!on && placesModel_) {
        GridMista->setModel(nullptr);
        MistaEvent->setModel(nullptr);
        delete placesModel_;
        placesModel_ = nullptr;
        placeNames_.reset();
    }
}

// ---- opening and closing ---------------------------------------------------------------

void TFrmOsoby::FormShow() {
    db::Dataset* t = IfOpen(DB.TableOsoby);
    db::Dataset* m = IfOpen(DB.TableMista);
    db::Dataset* e = IfOpen(DB.TableEvent);
    // Whatever another part of the program left being edited is given up (the
    // new-person button's insert is made again below, once).
    if (Editing(t)) t->cancel();
    if (Editing(e)) e->cancel();
    EditorOpenFlags[1] = true;
    EditorOpenFlags[2] = true;
    open_ = true;
    TranslatePersonForm();
    // The persons in the Czech name order; the places by the name of the language.
    // A table is sorted again only when it is not in that order already.
    static const db::Dataset *czechPersons = nullptr, *czechPlaces = nullptr;
    if (t && czechPersons != t) {
        UseCzechOrder(*t);
        czechPersons = t;
    }
    if (m) {
        if (czechPlaces != m) {
            UseCzechOrder(*m);
            czechPlaces = m;
        }
        if (m->hasField(PlaceNameField) && m->order() != std::vector<std::string>{PlaceNameField})
            m->setOrder({PlaceNameField});
        if (m->filtered()) m->setFiltered(false);
    }
    if (t && t->filtered()) t->setFiltered(false);
    BindTables();
    {
        const QSignalBlocker b1(SearchOsoba), b2(SearchMisto), b3(SearchMistaEvent);
        SearchOsoba->clear();
        SearchMisto->clear();
        SearchMistaEvent->clear();
    }

    // Step 3: the tabs, the new-event button, the persons tab.
    for (int i = 0; i < 3; ++i) TabControl1->setTabEnabled(i, true);
    ButtENova->setEnabled(true);
    {
        const QSignalBlocker block(TabControl1);
        TabControl1->setCurrentIndex(kPersonsTab);
    }
    Panel1->setEnabled(true);

    // Step 5: the buttons.
    for (QPushButton* b : {BtnOprav, BtnNova, BtnSmaz}) b->setEnabled(true);
    for (QPushButton* b : {BtnZrus, BtnUlozit}) {
        b->setEnabled(false);
        SetGlowEnabled(b, false);
    }
    for (QWidget* w : {static_cast<QWidget*>(EditJmeno), static_cast<QWidget*>(DateEdit1),
                       static_cast<QWidget*>(TimeEdit1)})
        SetGlow(w, false);

    // With no person at all the window opens as after "New person", so what the
    // user types goes into a new row.
    const bool asNew = PersonWindowState.NewPerson || (t && t->isEmpty());
    if (!asNew) {
        // Step 6: the person asked for (an ID that no row has keeps the current row).
        if (t && !t->isEmpty()) {
            if (PersonWindowState.PersonId == -1)
                t->first();
            else
                t->locate("ID", db::Value(PersonWindowState.PersonId));
        }
        ShowPerson();
        SearchOsoba->setFocus();
    } else {
        // Step 7: a new person, inserted once.
        BtnNovaClick();
    }
    if (PersonWindowState.OpenOnNotes) {
        TabControl1->setCurrentIndex(kNotesTab);
        MemoPozn->setFocus();
    }
    if (PersonWindowState.OpenOnEvent) {
        TabControl1->setCurrentIndex(kEventsTab);  // lists the person's events
        if (e && !e->isEmpty()) e->locate("ID", db::Value(ChartSlots[kTransitSlot].ID));
        PersonWindowState.OpenOnEvent = false;
    }
}

void TFrmOsoby::FormClose() {
    EditorOpenFlags[2] = false;
    open_ = false;
    if (db::Dataset* t = IfOpen(DB.TableOsoby); Editing(t)) t->cancel();
    if (db::Dataset* e = IfOpen(DB.TableEvent); Editing(e)) e->cancel();
    PersonWindowState.NewPerson = false;
    PersonWindowState.OpenOnNotes = false;
    ReleaseTables();
    // The events table shows the natal person's events again, as the main window lists them.
    if (eventsFiltered_) {
        eventsFiltered_ = false;
        FilterEventsOfNatal();
    }
}

// ---- showing the person ------------------------------------------------------------------

void TFrmOsoby::ShowPerson() {
    db::Dataset* t = IfOpen(DB.TableOsoby);
    if (!t || !open_) return;
    const bool row = Editing(t) || !t->isEmpty();
    FillBound(false);
    const QString name = row ? Q(t->asText("Jmeno")) : QString();
    Label3->setText(name);
    Label18->setText(name);
    if (!row) return;
    TimeEdit1->setEnabled(!t->asBool("Necas"));
    double date = 0, time = 0;
    ShownMoment(t->asDouble("Datum"), date, time);
    DateEdit1->setDate(date);
    TimeEdit1->setTime(time);
    {
        const QSignalBlocker block(SexItems);
        const long long sex = t->asInt("Sex");
        SexItem[sex >= 0 && sex <= 2 ? sex : 2]->setChecked(true);
    }
    if (db::Dataset* m = IfOpen(DB.TableMista)) {
        if (m->filtered()) m->setFiltered(false);
        m->locate("ID", db::Value(t->asInt("Misto")));
    }
    LabelStat->setText(StateOfCurrentPlace());
    RecalcEditZone();
}

void TFrmOsoby::GridOsobySelectCell() {
    db::Dataset* t = IfOpen(DB.TableOsoby);
    if (!open_ || !t || Editing(t)) return;
    ShowPerson();
}

// ---- the search of a person ----------------------------------------------------------------

void TFrmOsoby::SearchOsobaChangeTracking() {
    db::Dataset* t = IfOpen(DB.TableOsoby);
    if (!t || !SearchOsoba->hasFocus() || !SearchOsoba->text().isEmpty()) return;
    t->first();
}

void TFrmOsoby::SearchOsobaChange() {
    db::Dataset* t = IfOpen(DB.TableOsoby);
    if (!t || Editing(t)) return;
    const std::string text = SearchOsoba->text().toStdString();
    if (text.empty()) {
        if (SearchOsoba->hasFocus()) t->first();
    } else {
        // Literally, letter case ignored, by the start of the name, in name order.
        if (const int i = personNames_ ? personNames_->find(text) : -1; i >= 0) t->moveTo(i);
    }
    ShowPerson();
}

bool TFrmOsoby::SearchOsobaKeyDown(int key) {
    if (key != Qt::Key_Down) return false;
    GridOsoby->setFocus();
    return true;
}

// ---- editing -----------------------------------------------------------------------------

void TFrmOsoby::BtnOpravClick() {
    EditPerson();
    EditJmeno->setFocus();
}

void TFrmOsoby::BtnZrusClick() {
    db::Dataset* t = IfOpen(DB.TableOsoby);
    if (t) t->cancel();
    // Without any person the window stays ready for a new one.
    if (t && t->isEmpty()) {
        BtnNovaClick();
        return;
    }
    ShowPerson();
}

void TFrmOsoby::BtnNovaClick() {
    db::Dataset* t = IfOpen(DB.TableOsoby);
    if (!t) return;
    t->insert();
    FillBound(false);
    Label3->clear();
    Label18->clear();
    {
        const QSignalBlocker block(SexItems);
        SexItem[2]->setChecked(true);
    }
    double date = 0, time = 0;
    SplitStoredDateTime(LocalNow(), date, time);
    DateEdit1->setDate(date);
    TimeEdit1->setTime(EncodeTime(12, 0));
    TimeEdit1->setEnabled(true);
    EditJmeno->clear();
    LabelStat->setText(StateOfCurrentPlace());
    RecalcEditZone();
    EditJmeno->setFocus();
}

void TFrmOsoby::TMSFMXRadioGroup1RadioButtonChange() { EditPerson(); }

void TFrmOsoby::CheckBox1Change() {
    const bool unknown = CheckBox1->isChecked();
    TimeEdit1->setEnabled(!unknown);
    if (unknown) {
        TimeEdit1->setTime(EncodeTime(12, 0));
        RecalcEditZone();
    }
}

void TFrmOsoby::DateEdit1Change() {
    // The edit keeps a typed year within MinYear..MaxYear itself.
    EditPerson();
    RecalcEditZone();
}

void TFrmOsoby::TimeEdit1Change() {
    EditPerson();
    RecalcEditZone();
}

void TFrmOsoby::TMSFMXButton1Click() {
    DateEdit1->setDate(JulianToGregorian(DateEdit1->date()));
    EditPerson();
    RecalcEditZone();
}

void TFrmOsoby::GridMistaClick() {
    EditPerson();
    RecalcEditZone();
}

bool TFrmOsoby::SelectPlaceByPrefix(const QString& text) {
    db::Dataset* m = IfOpen(DB.TableMista);
    if (!m || !placeNames_) return false;
    const int i = placeNames_->find(text.toStdString());
    return i >= 0 && m->moveTo(i);
}

void TFrmOsoby::SelectStoredPlace(bool events) {
    db::Dataset* m = IfOpen(DB.TableMista);
    db::Dataset* t = events ? IfOpen(DB.TableEvent) : IfOpen(DB.TableOsoby);
    if (!m || !t || (!Editing(t) && t->isEmpty())) return;
    if (m->filtered()) m->setFiltered(false);
    m->locate("ID", db::Value(t->asInt("Misto")));
}

void TFrmOsoby::SearchMistoChangeTracking() {
    if (SearchMisto->text().isEmpty()) {
        SelectStoredPlace(false);
    } else {
        SelectPlaceByPrefix(SearchMisto->text());
        EditPerson();
    }
    RecalcEditZone();
}

void TFrmOsoby::ZoneCheck(bool events) {
    db::Dataset* t = events ? IfOpen(DB.TableEvent) : IfOpen(DB.TableOsoby);
    db::Dataset* m = IfOpen(DB.TableMista);
    const int state = m && !m->isEmpty() ? static_cast<int>(m->asInt("Stat")) : -1;
    double date = 0, time = 0;
    ShownMoment(t && (Editing(t) || !t->isEmpty()) ? t->asDouble("Datum") : 0, date, time);
    OpenStatesWindowAt(state, DecodeDate(date).year);
    // The rules may have changed.
    RecalcEditZone();
}

void TFrmOsoby::TMSFMXButton2Click() { ZoneCheck(false); }

void TFrmOsoby::ButtMailClick() {
    OpenExternalUrl(MailUrl(TMSFMXEdit[6]->text()));
}

void TFrmOsoby::ButtWebClick() {
    OpenExternalUrl(WebUrl(TMSFMXEdit[7]->text()));
}

void TFrmOsoby::EditJmenoExit() {
    if (GlowIsRed(EditJmeno)) SetGlow(EditJmeno, false);
}
void TFrmOsoby::DateEdit1Exit() {
    if (GlowIsRed(DateEdit1)) SetGlow(DateEdit1, false);
}
void TFrmOsoby::TimeEdit1Exit() {
    if (GlowIsRed(TimeEdit1)) SetGlow(TimeEdit1, false);
}

// ---- saving and deleting -------------------------------------------------------------------

void TFrmOsoby::BtnUlozitClick() {
    db::Dataset* t = IfOpen(DB.TableOsoby);
    if (!t) return;
    // Step 1: the whole table, the same person.
    if (t->filtered() && !Editing(t)) {
        const db::Value id = t->value("ID");
        t->setFiltered(false);
        t->locate("ID", id);
    }
    // Steps 2 and 3: the main window's rules check the row and fill its computed
    // columns; a refusal ends the save here.
    if (!Editing(t)) t->edit();
    if (!t->post()) return;
    if (t->filtered()) {
        const db::Value id = t->value("ID");
        t->setFiltered(false);
        t->locate("ID", id);
    }
    const int id = static_cast<int>(t->asInt("ID"));
    // Step 4, the reload of the chart shown, is the main window's after the post.
    // Step 5: the natal person under a bi-wheel: slot 2 again, the outer slot shown.
    if (id == ChartSlots[kNatalSlot].ID && CurrentChartSlot >= kPartnerSlot) {
        const Byte shown = CurrentChartSlot;
        CurrentChartSlot = kNatalSlot;
        const bool loaded = ShowPersonInChart();
        CurrentChartSlot = shown;
        if (loaded) {
            ShowCurrentSlot();
            DrawChartWheel();
        }
    }
    // Step 6: under the here-and-now or the composite chart the slots are only filled.
    if (CurrentChartSlot <= kCompositeSlot) {
        if (id == ChartSlots[kNatalSlot].ID) LoadPersonToSlot(kNatalSlot);
        if (id == ChartSlots[kPartnerSlot].ID) LoadPersonToSlot(kPartnerSlot);
    }
    // Step 7: a new person becomes the chart shown.
    if (PersonWindowState.NewPerson) ShowPersonInChart();
    ShowPerson();
    if (PersonWindowState.CloseAfterSave) close();
}

void TFrmOsoby::BtnSmazClick() {
    db::Dataset* t = IfOpen(DB.TableOsoby);
    if (!t || t->isEmpty() || Editing(t)) return;
    const int id = static_cast<int>(t->asInt("ID"));
    if (id == ChartSlots[kNatalSlot].ID || id == ChartSlots[kPartnerSlot].ID) {
        ShowNotice(GetPhrase(1384) + " " + GetPhrase(1385));  // "shown in the natal or partner chart"
        return;
    }
    if (!AskQuestion(GetPhrase(1251))) return;  // "Delete this person together with their events?"
    // The main window keeps the last person and deletes the events and the note with the person.
    if (t->locate("ID", db::Value(id)) && t->remove()) ShowPerson();
}

// ---- notes tab -------------------------------------------------------------------------------

void TFrmOsoby::Button2Click() {
    if (Editing(IfOpen(DB.TableOsoby))) BtnUlozitClick();
}
