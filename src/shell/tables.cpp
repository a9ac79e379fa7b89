// The hooks of the main window's tables: checks, computed columns, the other
// windows' controls that follow the edit state, the chart slots that follow a
// changed person or place, and the write of every change to its file.
#include "shell/Tables.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <cmath>
#include <filesystem>
#include <vector>

#include "core/DateCodec.h"
#include "core/FileFailure.h"
#include "core/Konstanty.h"
#include "core/NumberFormat.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "core/SingleLineName.h"
#include "db/SilentAbort.h"
#include "db/Text.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/Panels.h"
#include "shell/Pipeline.h"
#include "shell/Popups.h"
#include "shell/Slots.h"
#include "shell/Openers.h"
#include "shell/Zone.h"
#include "ui/DateTimeEdit.h"
#include "ui/Glow.h"
#include "ui/NumberEdit.h"
#include "wheel/Kresli.h"
#include "shell/EditorControls.h"

namespace mista = editor::mista;
namespace osoby = editor::osoby;

std::function<void(const std::string& text)> WriteFailureNotice;
double EditZone = 0;

namespace {

// "The change cannot be written to the file %1. %2 It stays in memory ..."
constexpr int kWriteFailed = 1530;
// The same for a setting.
constexpr int kSettingWriteFailed = 1538;
constexpr int kPersonNameMissing = 1139;
constexpr int kEventNameMissing = 72;
constexpr int kPlaceNameMissing = 1208;
constexpr int kLatitudeOutOfRange = 29;
constexpr int kLongitudeOutOfRange = 31;
constexpr int kLastPerson = 1209;
constexpr int kZoneLabel = 1207;

// The row's one-line names in their stored form, whoever wrote them.
void StoreSingleLineNames(db::Dataset& t, std::initializer_list<const char*> columns) {
    for (const char* column : columns)
        if (t.hasField(column)) {
            const std::string name = t.asText(column);
            const std::string stored = SingleLineName(name);
            if (stored != name) t.setValue(column, db::Value(stored));
        }
}

// ---------------------------------------------------------------- other windows' controls

QWidget* Control(const QWidget* win, const char* name) { return WindowControlAs<QWidget>(win, name); }

// The tab widget whose page the widget is, else null.
QTabWidget* TabsOfPage(QWidget* page) {
    QWidget* stack = page->parentWidget();
    if (!stack || !qobject_cast<QStackedWidget*>(stack)) return nullptr;
    auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget());
    return tabs && tabs->indexOf(page) >= 0 ? tabs : nullptr;
}

// A control enabled or disabled; a page of a tab widget by its tab.
void Enable(const QWidget* win, std::initializer_list<const char*> names, bool on) {
    for (const char* name : names) {
        QWidget* w = Control(win, name);
        if (!w) continue;
        if (QTabWidget* tabs = TabsOfPage(w))
            tabs->setTabEnabled(tabs->indexOf(w), on);
        else
            w->setEnabled(on);
    }
}

// The glow of that name: the window's own, else attached to its control.
QGraphicsDropShadowEffect* Glow(const QWidget* win, const char* glow, const char* control) {
    if (auto* g = win->findChild<QGraphicsDropShadowEffect*>(QString::fromLatin1(glow))) return g;
    QWidget* w = Control(win, control);
    return w ? AttachGlow(w, QString::fromLatin1(glow)) : nullptr;
}

// A "next step" glow on or off, its colour kept.
void GlowOn(const QWidget* win, const char* glow, const char* control, bool on) {
    if (QGraphicsDropShadowEffect* g = Glow(win, glow, control)) g->setEnabled(on);
}

// The glow of a refused post: red and on.
void GlowRed(const QWidget* win, const char* glow, const char* control) {
    if (QGraphicsDropShadowEffect* g = Glow(win, glow, control)) {
        g->setColor(GlowErrorColor);
        g->setEnabled(true);
    }
}

// The glow back to its normal colour and off.
void GlowOff(const QWidget* win, const char* glow, const char* control) {
    if (QGraphicsDropShadowEffect* g = Glow(win, glow, control)) {
        g->setColor(GlowNormalColor);
        g->setEnabled(false);
    }
}

void Focus(const QWidget* win, const char* name) {
    if (QWidget* w = Control(win, name)) w->setFocus();
}

void SetPrompt(const QWidget* win, const char* name, int phrase) {
    if (auto* e = WindowControlAs<QLineEdit>(win, name)) e->setPlaceholderText(QString::fromStdString(GetPhrase(phrase)));
}

QString TextOf(const QWidget* win, const char* name) {
    QObject* o = WindowControl(win, name);
    if (auto* e = qobject_cast<QLineEdit*>(o)) return e->text();
    if (auto* l = qobject_cast<QLabel*>(o)) return l->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(o)) return p->toPlainText();
    if (auto* t = qobject_cast<QTextEdit*>(o)) return t->toPlainText();
    return {};
}

void SetText(const QWidget* win, const char* name, const QString& text) {
    QObject* o = WindowControl(win, name);
    QSignalBlocker block(o);
    if (auto* l = qobject_cast<QLabel*>(o)) l->setText(text);
    else if (auto* e = qobject_cast<QLineEdit*>(o)) e->setText(text);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(o)) p->setPlainText(text);
    else if (auto* t = qobject_cast<QTextEdit*>(o)) t->setPlainText(text);
    else if (auto* b = qobject_cast<QAbstractButton*>(o)) b->setText(text);
}

void SetVisible(const QWidget* win, const char* name, bool on) {
    if (QWidget* w = Control(win, name)) w->setVisible(on);
}

// The buttons of a radio or check group in their order: a button group's, or
// the group widget's own.
template <class Button>
std::vector<Button*> GroupItems(const QWidget* win, const char* name) {
    std::vector<Button*> items;
    QObject* o = WindowControl(win, name);
    if (auto* g = qobject_cast<QButtonGroup*>(o)) {
        for (QAbstractButton* b : g->buttons())
            if (auto* x = qobject_cast<Button*>(b)) items.push_back(x);
    } else if (auto* w = qobject_cast<QWidget*>(o)) {
        for (Button* b : w->findChildren<Button*>()) items.push_back(b);
    }
    return items;
}

// Item index of a radio group, -1 when no item is chosen.
int RadioIndex(const QWidget* win, const char* name) {
    const auto items = GroupItems<QAbstractButton>(win, name);
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]->isChecked()) return int(i);
    return -1;
}

// Items set by the program: no change handler runs.
void SetRadioIndex(const QWidget* win, const char* name, int index) {
    const auto items = GroupItems<QRadioButton>(win, name);
    if (index < 0 || index >= int(items.size())) return;
    QSignalBlocker block(items[size_t(index)]);
    items[size_t(index)]->setChecked(true);
}

void SetCheckItems(const QWidget* win, const char* name, const db::Record& r, const char* prefix, int count) {
    const auto items = GroupItems<QCheckBox>(win, name);
    for (int k = 1; k <= count && k <= int(items.size()); ++k) {
        const std::string field = prefix + std::to_string(k);
        QSignalBlocker block(items[size_t(k - 1)]);
        items[size_t(k - 1)]->setChecked(r.asBool(field));
    }
}

DateTimeEdit* DateControl(const QWidget* win, const char* name) { return WindowControlAs<DateTimeEdit>(win, name); }

// Date of one edit plus time of another, in the stored form (before 30.12.1899:
// whole days minus the time).
bool StoredMoment(const QWidget* win, const char* dateName, const char* timeName, double& out) {
    DateTimeEdit* d = DateControl(win, dateName);
    DateTimeEdit* t = DateControl(win, timeName);
    if (!d || !t) return false;
    out = CombineStoredDateTime(d->date(), t->time());
    return true;
}

QWidget* PlacesWindowIfOpen() { return EditorOpenFlags[3] ? FindWindow(mista::Window) : nullptr; }

QWidget* ShownLunarEditor() {
    QWidget* w = FindWindow("FrmLunarEdit");
    return w && w->isVisible() ? w : nullptr;
}

// The places window's own notice panel with a refusal.
void PlacesNotice(const QWidget* win, int phrase) {
    Enable(win, {mista::Panel9}, false);
    SetText(win, mista::Memo1, QString("\n") + QString::fromStdString(GetPhrase(phrase)));
    if (QWidget* p = Control(win, mista::Panel5)) {
        p->move(0, 0);
        p->show();
        p->raise();
    }
    SetVisible(win, mista::ButtOK, true);
    SetVisible(win, mista::ButtAno, false);
    SetVisible(win, mista::ButtNe, false);
}

// ---------------------------------------------------------------- writing through

// The notice names the file a user can look after and gives the cause right
// after it, so both stand in the dialog's first lines.
void TellRefusedWrite(int phrase, const std::string& path, const std::string& cause) {
    std::string text = GetPhrase(phrase);
    const std::string file = std::filesystem::path(path).filename().string();
    for (const auto& [mark, with] : {std::pair{"%1", file}, std::pair{"%2", cause}})
        if (const size_t at = text.find(mark); at != std::string::npos) text.replace(at, 2, with);
    if (WriteFailureNotice)
        WriteFailureNotice(text);
    else
        ShowNotice(text);
}

void TellWriteFailure(const db::Dataset& t, const db::ApplyResult& r) {
    TellRefusedWrite(kWriteFailed, t.connection().path(), DescribeDbFailureBriefly(t.connection().path(), r));
}

// The texts and notes tables end the operation when a row cannot be written.
void WriteOrEnd(db::Dataset& t) {
    if (!WriteChangesThrough(t)) throw SilentAbort{};
}

void Write(db::Dataset& t) { (void)WriteChangesThrough(t); }

// ---------------------------------------------------------------- persons

// The person posted last: its ID at the post (0 for a new row).
long long g_postedPerson = 0;
// Persons deleted in memory whose deletion (with their events) is not yet in the file.
std::vector<long long> g_deletedPersons;

std::function<bool(db::Connection&)> PersonDeletesAlongside() {
    if (g_deletedPersons.empty()) return {};
    return [ids = g_deletedPersons](db::Connection& c) {
        for (long long id : ids)
            if (!c.exec("DELETE FROM Event WHERE Osoba = ?", {db::Value(id)})) return false;
        return true;
    };
}

// The events table in step with the file after a person's events went.
void ReloadEvents() {
    db::Dataset* e = IfOpen(DB.TableEvent);
    if (!e || e->state() != db::DatasetState::Browse) return;
    if (e->UpdatesPending()) (void)WriteChangesThrough(*e);
    if (!e->UpdatesPending()) (void)e->Refresh();
}

// Writes the persons table with the events of its deleted persons; then their note files go.
bool WritePersons(db::Dataset& t) {
    const std::vector<long long> deleted = g_deletedPersons;
    if (!WriteChangesThrough(t, PersonDeletesAlongside())) return false;
    if (deleted.empty()) return true;
    g_deletedPersons.clear();
    for (long long id : deleted) {
        std::error_code ec;
        std::filesystem::remove(DataFolder + "RTF/note" + std::to_string(id) + ".rtf", ec);
    }
    ReloadEvents();
    return true;
}

void PlaceTableOn(long long placeId) {
    db::Dataset* m = IfOpen(DB.TableMista);
    if (!m) return;
    if (m->filtered()) m->setFiltered(false);
    m->locate("ID", db::Value(placeId));
}

void TableOsobyBeforeEdit(db::Dataset&) {
    QWidget* win = PersonsWindowIfOpen();
    if (!win || PersonsWindowTab() != 0) return;
    Enable(win, {osoby::Panel1, osoby::BtnOprav, osoby::BtnNova, osoby::BtnSmaz, osoby::TabItem2, osoby::TabItem3},
           false);
    Enable(win, {osoby::BtnZrus, osoby::BtnUlozit}, true);
    GlowOn(win, osoby::ShadowZrus, osoby::BtnZrus, true);
    GlowOn(win, osoby::ShadowUloz, osoby::BtnUlozit, true);
}

void TableOsobyBeforePost(db::Dataset& t) {
    g_postedPerson = t.asInt("ID");
    QWidget* win = PersonsWindowIfOpen();
    StoreSingleLineNames(t, {"Jmeno"});
    if (t.asText("Jmeno").empty()) {
        // A person without a name is never stored.
        if (win) {
            GlowRed(win, osoby::ShadowJmeno, osoby::EditJmeno);
            SetPrompt(win, osoby::EditJmeno, kPersonNameMissing);
            Focus(win, osoby::EditJmeno);
        }
        throw SilentAbort{};
    }
    if (!win) return;
    t.setValue("Zona", EditZone);
    if (const int sex = RadioIndex(win, osoby::TMSFMXRadioGroup1); sex >= 0) t.setValue("Sex", sex);
    double moment = 0;
    if (StoredMoment(win, osoby::DateEdit1, osoby::TimeEdit1, moment)) t.setValue("Datum", moment);
    if (DB.TableMista && !DB.TableMista->isEmpty()) t.setValue("Misto", DB.TableMista->asInt("ID"));
}

void TableOsobyAfterPost(db::Dataset& t, bool posted) {
    if (QWidget* win = PersonsWindowIfOpen()) {
        Enable(win, {osoby::Panel1, osoby::BtnOprav, osoby::BtnNova, osoby::BtnSmaz, osoby::TabItem2, osoby::TabItem3},
               true);
        Enable(win, {osoby::BtnZrus, osoby::BtnUlozit}, false);
        GlowOff(win, osoby::ShadowZrus, osoby::BtnZrus);
        GlowOff(win, osoby::ShadowUloz, osoby::BtnUlozit);
        if (!t.isEmpty()) PlaceTableOn(t.asInt("Misto"));
    }
    WritePersons(t);
    if (!posted) return;
    const long long id = g_postedPerson;
    if (id <= 0) return;  // a new person is in no chart yet
    if (id == TempPersonId) TempPersonId = 0;  // an edited temporary person stays
    // The chart showing the person follows (slot 4 holds events, never persons).
    const int shown = CurrentChartSlot;
    if (shown > kPartnerSlot || ChartSlots[shown].ID != id) return;
    if (t.asInt("ID") != id && !t.locate("ID", db::Value(id))) return;
    try {
        ShowPersonInChart();
    } catch (const SilentAbort&) {
    }
}

// True while the program itself removes a person (no user's delete).
bool g_quietPersonRemoval = false;

void TableOsobyBeforeDelete(db::Dataset& t) {
    // The user never deletes the last person; every row counts, whatever the filter shows.
    if (!g_quietPersonRemoval && t.totalCount() == 1) {
        ShowNotice(GetPhrase(kLastPerson));
        throw SilentAbort{};
    }
    g_deletedPersons.push_back(t.asInt("ID"));
}

void TableOsobyAfterDelete(db::Dataset& t) { WritePersons(t); }

}  // namespace

bool RemovePersonQuietly(db::Dataset& osoby) {
    g_quietPersonRemoval = true;
    struct Reset { ~Reset() { g_quietPersonRemoval = false; } } reset;
    return osoby.remove();
}

namespace {

// ---------------------------------------------------------------- events

long long g_postedEventPerson = 0;

long long NextEventId(db::Dataset& e) {
    long long maxId = 0;
    db::QueryResult r = e.connection().query("SELECT MAX(ID) FROM Event");
    if (r.ok && !r.rows.empty()) maxId = r.rows[0][0].toInt();
    for (int i = 0; i < e.totalCount(); ++i) maxId = std::max<long long>(maxId, e.anyRecordAt(i).asInt("ID"));
    return maxId + 1;
}

bool OnEventsTab() { return PersonsWindowIfOpen() && PersonsWindowTab() == 1; }

void TableEventBeforeEdit(db::Dataset&) {
    if (!OnEventsTab()) return;
    QWidget* win = PersonsWindowIfOpen();
    GlowOn(win, osoby::ShadowEUloz, osoby::ButtEUlozit, true);
    GlowOn(win, osoby::ShadowEZrusit, osoby::ButtEZrusit, true);
    GlowOn(win, osoby::ShadowENova, osoby::ButtENova, false);
    Enable(win, {osoby::Panel12, osoby::ButtEUlozit, osoby::ButtEZrusit}, true);
    Enable(win, {osoby::ButtEOpravit, osoby::ButtENova, osoby::ButtESmaz, osoby::TabItem1, osoby::TabItem2}, false);
}

void TableEventBeforePost(db::Dataset& e) {
    QWidget* win = OnEventsTab() ? PersonsWindowIfOpen() : nullptr;
    StoreSingleLineNames(e, {"Nazev"});
    if (win && e.asText("Nazev").empty()) {
        GlowRed(win, osoby::ShadowEdutEvent, osoby::EditEvent);
        SetPrompt(win, osoby::EditEvent, kEventNameMissing);
        Focus(win, osoby::EditEvent);
        throw SilentAbort{};
    }
    if (win) {
        e.setValue("Zona", EditZone);
        double moment = 0;
        if (StoredMoment(win, osoby::DateEditEvent, osoby::TimeEditEvent, moment)) e.setValue("Datum", moment);
        if (DB.TableMista && !DB.TableMista->isEmpty()) e.setValue("Misto", DB.TableMista->asInt("ID"));
        if (DB.TableOsoby && !DB.TableOsoby->isEmpty()) e.setValue("Osoba", DB.TableOsoby->asInt("ID"));
    }
    // A new event: one more than the largest ID (IDs from the clock collide).
    if (e.isNull("ID") || e.asInt("ID") == 0) e.setValue("ID", NextEventId(e));
    g_postedEventPerson = e.asInt("Osoba");
}

void TableEventAfterPost(db::Dataset& e, bool posted) {
    if (OnEventsTab()) {
        QWidget* win = PersonsWindowIfOpen();
        GlowOn(win, osoby::ShadowEUloz, osoby::ButtEUlozit, false);
        GlowOn(win, osoby::ShadowEZrusit, osoby::ButtEZrusit, false);
        Enable(win, {osoby::ButtENova, osoby::TabItem1, osoby::TabItem2}, true);
        Enable(win, {osoby::ButtEUlozit, osoby::ButtEZrusit}, false);
        const bool none = e.isEmpty();
        Enable(win, {osoby::ButtEOpravit, osoby::ButtESmaz, osoby::Panel12}, !none);
        GlowOn(win, osoby::ShadowENova, osoby::ButtENova, none);
        if (none) {
            double date = 0, time = 0;
            SplitStoredDateTime(LocalNow(), date, time);
            if (DateTimeEdit* d = DateControl(win, osoby::DateEditEvent)) d->setDate(date);
            if (DateTimeEdit* t = DateControl(win, osoby::TimeEditEvent)) t->setTime(time);
        }
    }
    Write(e);
    // A temporary person who got an event stays.
    if (posted && TempPersonId > 0 && g_postedEventPerson == TempPersonId) TempPersonId = 0;
}

void TableEventAfterScroll(db::Dataset& e) {
    if (e.state() != db::DatasetState::Browse || e.isEmpty()) return;
    EventsPopupAfterScroll();
    if (e.isEmpty()) return;
    if (IfOpen(DB.TableMista)) DB.TableMista->locate("ID", db::Value(e.asInt("Misto")));
    if (!OnEventsTab()) return;
    QWidget* win = PersonsWindowIfOpen();
    double date = 0, time = 0;
    SplitStoredDateTime(e.asDouble("Datum"), date, time);
    if (DateTimeEdit* d = DateControl(win, osoby::DateEditEvent)) d->setDate(date);
    if (DateTimeEdit* t = DateControl(win, osoby::TimeEditEvent)) t->setTime(time);
    RecalcEditZone();
}

// ---------------------------------------------------------------- places

long long g_postedPlace = 0;

// A coordinate typed in a places window edit: "." or "," as decimal separator.
// An empty text or a lone minus reads as 0, as the places window shows it.
bool ReadCoordinate(const QWidget* win, const char* name, double limit, double& out) {
    auto* e = WindowControlAs<QLineEdit>(win, name);
    if (!e) return true;  // nothing to check
    const QString text = e->text().trimmed();
    if (text.isEmpty() || text == "-") {
        out = 0;
        return true;
    }
    return NumberEdit::ParseNumberText(text, out) && std::isfinite(out) && std::fabs(out) <= limit;
}

void RefuseCoordinate(const QWidget* win, int phrase, const char* glow, const char* edit) {
    PlacesNotice(win, phrase);
    GlowRed(win, glow, edit);
    Focus(win, edit);
    throw SilentAbort{};
}

void TableMistaBeforePost(db::Dataset& m) {
    g_postedPlace = m.asInt("ID");
    QWidget* win = PlacesWindowIfOpen();
    StoreSingleLineNames(m, {"NazevCZ", "NazevSK", "NazevEN"});
    if (!win) return;
    const std::string name = SingleLineName(TextOf(win, mista::EditNazev).toStdString());
    if (name.empty()) {
        GlowRed(win, mista::ShadowNazev, mista::EditNazev);
        Focus(win, mista::EditNazev);
        SetPrompt(win, mista::EditNazev, kPlaceNameMissing);
        throw SilentAbort{};
    }
    double v = 0;
    if (!ReadCoordinate(win, mista::EditSirka, 90, v))
        RefuseCoordinate(win, kLatitudeOutOfRange, mista::ShadowSirka, mista::EditSirka);
    if (!ReadCoordinate(win, mista::EditDelka, 180, v))
        RefuseCoordinate(win, kLongitudeOutOfRange, mista::ShadowDelka, mista::EditDelka);
    if (DB.TableStat && !DB.TableStat->isEmpty()) m.setValue("Stat", DB.TableStat->asInt("ID"));
    // A new place gets the typed name in every language; an edited one keeps its others.
    for (const char* column : {"NazevCZ", "NazevSK", "NazevEN"})
        if (m.hasField(column) && m.asText(column).empty()) m.setValue(column, name);
}

// The slots showing the place follow its new state, name and coordinates.
void SlotsFollowPlace(const db::Record& r) {
    const long long id = r.asInt("ID");
    bool shownChanged = false, natalChanged = false;
    for (int s : {kNowSlot, kNatalSlot, kPartnerSlot, kTransitSlot}) {
        Clovek& c = ChartSlots[s];
        if (c.MistoID != id) continue;
        const double lat = r.asDouble("Sirka"), lon = r.asDouble("Delka");
        if (!std::isfinite(lat) || !std::isfinite(lon) || std::fabs(lat) > 90 || std::fabs(lon) > 180) continue;
        FillPlaceFields(c, *DB.TableMista, r);
        ApplyMomentRule(c);
        if (s == CurrentChartSlot) shownChanged = true;
        if (s == kNatalSlot) natalChanged = true;
    }
    const bool outer = CurrentChartSlot == kPartnerSlot || CurrentChartSlot == kTransitSlot;
    try {
        // The inner chart of a bi-wheel first, so the outer one's natal houses are new.
        if (outer && natalChanged) ComputeChart(kNatalSlot);
        if (shownChanged || (outer && natalChanged)) ShowCurrentSlot();
        if (outer && natalChanged) DrawChartWheel();
    } catch (const SilentAbort&) {
    }
}

void TableMistaAfterPost(db::Dataset& m) {
    const long long id = g_postedPlace;
    if (m.filtered()) {
        m.setFiltered(false);
        if (id > 0) m.locate("ID", db::Value(id));
    }
    Write(m);
    if (id <= 0) return;  // a new place is in no chart yet
    if (m.asInt("ID") != id && !m.locate("ID", db::Value(id))) return;
    SlotsFollowPlace(m.record());
}

// The state of the place and the zone of the moment edited in the persons window.
void ShowStateInPersonsWindow(const std::string& stateName) {
    QWidget* win = PersonsWindowIfOpen();
    const int tab = PersonsWindowTab();
    if (!win || (tab != 0 && tab != 1)) return;
    SetText(win, tab == 0 ? osoby::LabelStat : osoby::LabelEventStat, QString::fromStdString(stateName));
    RecalcEditZone();
}

void TableMistaAfterScroll(db::Dataset& m) {
    if (m.state() != db::DatasetState::Browse || m.isEmpty()) return;
    if (AppReady && PlaceSyncEnabled) {
        std::string stateName;
        if (db::Dataset* s = IfOpen(DB.TableStat); s && s->locate("ID", db::Value(m.asInt("Stat"))))
            stateName = s->hasField(StateNameField) ? s->asText(StateNameField) : s->asText("StatCZ");
        ShowStateInPersonsWindow(stateName);
    }
    PlacesPopupAfterScroll();
}

// ---------------------------------------------------------------- settings

// A new row for a key that has one already (in the file or the store, letter
// case ignored) writes that key through the store instead of adding a second
// row; a key renamed onto another key is refused.
void TableNastavBeforePost(db::Dataset& t) {
    const std::string key = t.asText("Klic");
    if (t.state() == db::DatasetState::Edit) {
        const long long own = t.rowid();
        for (int i = 0; i < t.totalCount(); ++i) {
            const db::Record r = t.anyRecordAt(i);
            if (r.rowid() != own && db::EqualsFolded(r.asText("Klic"), key)) throw SilentAbort{};
        }
        return;
    }
    if (!FindSetting(key)) return;
    WriteSetting(key, t.asText("Value"));
    t.cancel();
    (void)t.Refresh();  // the table shows the row the store wrote
}

void TableNastavAfterPost(db::Dataset& t) {
    if (!t.UpdatesPending()) return;
    const bool written = WriteChangesThrough(t);
    // The store's mirror serves every read: it takes the file's rows again.
    if (written && DB.personal.isOpen()) OpenSettingsStore(&DB.personal, nullptr, true);
}

// ---------------------------------------------------------------- lunar and Celtic tables

void TableLunaAfterScroll(db::Dataset& l) {
    if (!AppReady || l.state() != db::DatasetState::Browse || l.isEmpty()) return;
    QWidget* win = ShownLunarEditor();
    if (!win) return;
    const db::Record r = l.record();
    SetRadioIndex(win, "RadioStoupa", static_cast<int>(r.asInt("Sestup")));
    SetCheckItems(win, "CheckFaze", r, "Faze", 8);
    SetCheckItems(win, "CheckMesic", r, "M", 12);
    SetCheckItems(win, "CheckZnameni", r, "Z", 12);
}

void TableKeltAfterScroll(db::Dataset& k) {
    if (k.state() == db::DatasetState::Edit) (void)k.post();
}

// ---------------------------------------------------------------- installing

void Install(std::unique_ptr<db::Dataset>& table, const std::function<void(db::DatasetHooks&)>& set) {
    if (!table) return;
    db::DatasetHooks& h = table->hooks;
    h = db::DatasetHooks{};
    set(h);
}

}  // namespace

bool WriteChangesThrough(db::Dataset& t, const std::function<bool(db::Connection&)>& alongside) {
    if (!t.isOpen() || !t.cachedUpdates() || (!t.UpdatesPending() && !alongside)) return true;
    db::ApplyResult r = t.ApplyUpdates(alongside);
    t.CommitUpdates();
    if (r.ok) return true;
    TellWriteFailure(t, r);
    return false;
}

QWidget* PersonsWindowIfOpen() { return EditorOpenFlags[2] ? FindWindow(osoby::Window) : nullptr; }

int PersonsWindowTab() {
    QWidget* win = PersonsWindowIfOpen();
    auto* tabs = WindowControlAs<QTabWidget>(win, osoby::TabControl1);
    return tabs ? tabs->currentIndex() : -1;
}

void RecalcEditZone() {
    QWidget* win = PersonsWindowIfOpen();
    const int tab = PersonsWindowTab();
    if (!win || (tab != 0 && tab != 1)) return;
    double moment = 0;
    if (!StoredMoment(win, tab == 0 ? osoby::DateEdit1 : osoby::DateEditEvent,
                      tab == 0 ? osoby::TimeEdit1 : osoby::TimeEditEvent, moment))
        return;
    // The state of the chosen place.
    const db::Dataset* m = IfOpen(DB.TableMista);
    const int state = m && !m->isEmpty() ? static_cast<int>(m->asInt("Stat")) : -1;
    EditZone = ZoneOffsetAt(state, moment);
    SetText(win, tab == 0 ? osoby::LabelZona : osoby::LabelEventZona,
            QString::fromStdString(GetPhrase(kZoneLabel) + FormatZoneOffset(EditZone)));
}

void InstallTextSetHooks() {
    Install(DB.TableAstro, [](db::DatasetHooks& h) { h.afterPost = h.afterDelete = WriteOrEnd; });
}

void InstallStateRuleHooks() {
    Install(DB.TableLC, [](db::DatasetHooks& h) { h.afterPost = h.afterDelete = Write; });
}

void InstallTableHooks() {
    // A setting the file refuses is told once; the store keeps it for later.
    SetSettingsRefusalNotice([](const std::string& why) { TellRefusedWrite(kSettingWriteFailed, DB.personal.path(), why); });
    Install(DB.TableOsoby, [](db::DatasetHooks& h) {
        h.beforeEdit = h.beforeInsert = TableOsobyBeforeEdit;
        h.beforePost = TableOsobyBeforePost;
        h.afterPost = [](db::Dataset& t) { TableOsobyAfterPost(t, true); };
        h.afterCancel = [](db::Dataset& t) { TableOsobyAfterPost(t, false); };
        h.beforeDelete = TableOsobyBeforeDelete;
        h.afterDelete = TableOsobyAfterDelete;
    });
    Install(DB.TableEvent, [](db::DatasetHooks& h) {
        h.beforeEdit = h.beforeInsert = TableEventBeforeEdit;
        h.beforePost = TableEventBeforePost;
        h.afterPost = [](db::Dataset& e) { TableEventAfterPost(e, true); };
        h.afterCancel = [](db::Dataset& e) { TableEventAfterPost(e, false); };
        h.afterDelete = Write;
        h.afterScroll = TableEventAfterScroll;
    });
    Install(DB.TableMista, [](db::DatasetHooks& h) {
        h.beforePost = TableMistaBeforePost;
        h.afterPost = TableMistaAfterPost;
        h.afterDelete = Write;
        h.afterScroll = TableMistaAfterScroll;
    });
    // The zone lookup follows Stat and LC by its own observer.
    Install(DB.TableStat, [](db::DatasetHooks& h) { h.afterPost = h.afterDelete = Write; });
    InstallStateRuleHooks();
    Install(DB.TableNastav, [](db::DatasetHooks& h) {
        h.beforePost = TableNastavBeforePost;
        h.afterPost = h.afterDelete = TableNastavAfterPost;
    });
    Install(DB.TableLuna, [](db::DatasetHooks& h) {
        h.afterPost = h.afterDelete = Write;
        h.afterScroll = TableLunaAfterScroll;
    });
    Install(DB.TableKelt, [](db::DatasetHooks& h) {
        h.afterPost = Write;
        h.afterScroll = TableKeltAfterScroll;
    });
    InstallTextSetHooks();
    Install(DB.TableSada, [](db::DatasetHooks& h) { h.afterPost = h.afterDelete = WriteOrEnd; });
    for (auto* t : {&DB.TableSymbol, &DB.TableNumera, &DB.TablePoznObjekt})
        Install(*t, [](db::DatasetHooks& h) { h.afterPost = WriteOrEnd; });
}

std::function<bool(db::Connection&)> PendingWritesAlongside(const db::Dataset& table) {
    return &table == DB.TableOsoby.get() ? PersonDeletesAlongside() : std::function<bool(db::Connection&)>{};
}
