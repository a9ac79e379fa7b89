// The places window's handlers of the list, the editor, saving and deleting,
// and the places table's hooks while the window is open.
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableView>
#include <cmath>

#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "core/SingleLineName.h"
#include "db/Dataset.h"
#include "people/Mista.h"
#include "people/lc/store.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Pipeline.h"
#include "shell/Slots.h"
#include "ui/Glow.h"
#include "ui/NumberEdit.h"
#include "ui/Phrases.h"
#include "ui/map/MapView.h"
#include "wheel/Kresli.h"

namespace {

std::string S(const QString& s) { return s.toStdString(); }

// True when the table is open and has a row, or when it is empty but in Insert state, since the
// new row being typed is then the only place to show.
bool HasPlace() {
    const db::Dataset* m = IfOpen(DB.TableMista);
    return m && (!m->isEmpty() || m->state() == db::DatasetState::Insert);
}
// Insert and Edit both count as editing; only Browse does not.
bool Editing(const db::Dataset& t) { return t.state() != db::DatasetState::Browse; }

// The value of a coordinate text: "" and "-" are 0; false when it is no number.
bool CoordinateValue(const QString& text, double& out) {
    // Example: "12,5." has two separators and is refused, while "48." has one, loses it below and
    // reads as 48.
    QString t = text.trimmed();
    if (t.isEmpty() || t == u"-") {
        out = 0;
        return true;
    }
    // Two separators make no number, wherever they stand.
    if (t.count(u'.') + t.count(u',') > 1) return false;
    // A trailing separator is dropped so that a number typed halfway, such as "48,", already
    // counts while the user types on.
    if (t.endsWith(u'.') || t.endsWith(u',')) t.chop(1);
    return NumberEdit::ParseNumberText(t, out);
}

// The chart slots that show the posted place take its new state, name and
// coordinates; the chart shown is refreshed when one of them is on screen.
void RefreshSlotsOfPlace(const db::Dataset& m) {
    // An empty table has no current row whose ID the slots could match.
    if (m.isEmpty()) return;
    const db::Record row = m.record();
    const int id = static_cast<int>(row.asInt("ID"));
    bool shown = false;
    // Only these four slots are checked; each one whose MistoID is the posted row's ID is refilled
    // and its moment rule applied again.
    for (int slot : {kNowSlot, kNatalSlot, kPartnerSlot, kTransitSlot}) {
        Clovek& c = ChartSlots[slot];
        if (c.MistoID != id) continue;
        FillPlaceFields(c, m, row);
        ApplyMomentRule(ChartSlots[slot]);
        // The natal slot also counts as on screen when the current slot is kPartnerSlot or any
        // number above it.
        if (slot == CurrentChartSlot || (slot == kNatalSlot && CurrentChartSlot >= kPartnerSlot)) shown = true;
    }
    // Refreshed once after the loop, and only when AppReady is set.
    if (shown && AppReady) ShowCurrentSlot();
}

}  // namespace

// ---- the places table while the window is open ------------------------------------------

struct TFrmMista::SavedHooks {
    // The hooks the table had before the window installed its own, put back by RemoveTableHooks.
    std::function<void(db::Dataset&)> beforePost, afterPost, afterScroll, afterCancel;
};

void TFrmMista::InstallTableHooks() {
    db::Dataset* m = IfOpen(DB.TableMista);
    // A non-null saved_ means the window's hooks are in place, so a second call cannot wrap them
    // around themselves.
    if (!m || saved_) return;
    saved_ = new SavedHooks{m->hooks.beforePost, m->hooks.afterPost, m->hooks.afterScroll, m->hooks.afterCancel};
    // The lambdas take prev by value, so they still reach the earlier hooks after RemoveTableHooks
    // deletes saved_.
    const SavedHooks prev = *saved_;
    m->hooks.beforePost = [this, prev](db::Dataset& d) {
        // CheckPlacePost throws SilentAbort on a refused entry, which leaves this lambda before
        // the earlier hook runs.
        CheckPlacePost();
        if (prev.beforePost) prev.beforePost(d);
    };
    m->hooks.afterPost = [this, prev](db::Dataset& d) {
        stateChosen_ = true;
        if (prev.afterPost) prev.afterPost(d);
        WritePlaces();
        // The slots are refreshed here only when there was no earlier afterPost hook.
        if (!prev.afterPost) RefreshSlotsOfPlace(d);
        ShowPlaceFields();
    };
    // While the window moves the table, no chart slot and no other list follows:
    // only the states table takes the place's state.
    m->hooks.afterScroll = [this](db::Dataset& d) {
        // With no row to show, the fields are left as they are.
        if (d.isEmpty() && d.state() != db::DatasetState::Insert) return;
        if (AppReady && PlaceSyncEnabled) LocatePlaceState();
        ShowPlaceFields();
    };
    m->hooks.afterCancel = [this, prev](db::Dataset& d) {
        stateChosen_ = true;
        if (prev.afterCancel) prev.afterCancel(d);
        ShowPlaceFields();
    };
}

void TFrmMista::RemoveTableHooks() {
    if (!saved_) return;
    // Restores the hooks on the dataset even when it is no longer open; saved_ is then freed and
    // cleared so InstallTableHooks can run again.
    if (db::Dataset* m = DB.TableMista.get()) {
        m->hooks.beforePost = saved_->beforePost;
        m->hooks.afterPost = saved_->afterPost;
        m->hooks.afterScroll = saved_->afterScroll;
        m->hooks.afterCancel = saved_->afterCancel;
    }
    delete saved_;
    saved_ = nullptr;
}

bool TFrmMista::WritePlaces() {
    db::Dataset* m = IfOpen(DB.TableMista);
    // A closed table has nothing to write and counts as written.
    if (!m) return true;
    std::string err;
    if (WriteTableThrough(*m, &err)) return true;
    ShowMessagePanel({GetPhrase(1720)}, false);
    return false;
}

void TFrmMista::CheckPlacePost() {
    // Without EditorOpenFlags[3] no check is made and the post goes through unchanged.
    if (!EditorOpenFlags[3]) return;
    db::Dataset& m = *IfOpen(DB.TableMista);
    const std::string name = SingleLineName(S(EditNazev->text()));
    if (name.empty()) {
        SetGlow(EditNazev, true);
        EditNazev->setPlaceholderText(Q(GetPhrase(1208)));
        EditNazev->setFocus();
        throw SilentAbort{};
    }
    struct Coordinate { NumberEdit* edit; double limit; int phrase; };
    double value[2] = {0, 0};
    // Latitude is limited to 90 and longitude to 180, each with its own message phrase.
    const Coordinate coords[2] = {{EditSirka, 90, 29}, {EditDelka, 180, 31}};
    for (int i = 0; i < 2; ++i) {
        const Coordinate& c = coords[i];
        if (!CoordinateValue(c.edit->text(), value[i])) {
            // A text that is no number is refused at its control.
            SetGlow(c.edit, true);
            c.edit->setFocus();
            throw SilentAbort{};
        }
        // Only a value beyond the limit is refused, so exactly 90 passes here, though typing 90
        // makes the edit glow.
        if (std::fabs(value[i]) > c.limit) {
            ShowMessagePanel({GetPhrase(c.phrase)}, false, c.edit);
            SetGlow(c.edit, true);
            throw SilentAbort{};
        }
    }
    // A new place, or one whose state the marker did not determine, takes only a
    // state the user picked, never the row the grid happens to stand on.
    if (!stateChosen_) {
        SetGlow(GridStat, true);
        GridStat->setFocus();
        throw SilentAbort{};
    }
    // What the post takes from the window: the coordinates as typed (untouched
    // ones stay exactly as stored), the selected state, the name in empty columns.
    const bool inserting = m.state() == db::DatasetState::Insert;
    // Example: a new place with an empty latitude edit reads "" as 0, so Sirka is stored as 0 when
    // its column is null.
    if (sirkaTouched_ || (inserting && m.isNull("Sirka"))) m.setValue("Sirka", db::Value(value[0]));
    if (delkaTouched_ || (inserting && m.isNull("Delka"))) m.setValue("Delka", db::Value(value[1]));
    // The state is the states table's current row whenever that table is open and has rows.
    if (db::Dataset* s = IfOpen(DB.TableStat); s && !s->isEmpty()) m.setValue("Stat", db::Value(s->asInt("ID")));
    // Here the name fills only empty language columns; Button2Click overwrites all of them on a
    // rename.
    for (const char* f : {"NazevCZ", "NazevSK", "NazevEN"})
        if (m.hasField(f) && m.asText(f).empty()) m.setValue(f, db::Value(name));
}

// ---- the editor shows the row ----------------------------------------------------------

void TFrmMista::ShowPlaceFields() {
    db::Dataset* m = IfOpen(DB.TableMista);
    // Signals are blocked so setting the texts does not reach the change handlers, which would
    // start editing and mark coordinates as touched.
    const QSignalBlocker b1(EditNazev), b2(EditSirka), b3(EditDelka);
    // The texts shown are the stored values, so nothing counts as typed until the user changes it.
    sirkaTouched_ = delkaTouched_ = false;
    if (!m || !HasPlace()) {
        EditNazev->clear();
        EditSirka->clear();
        EditDelka->clear();
        return;
    }
    const db::Record r = m->record();
    EditNazev->setText(m->hasField(PlaceNameField) ? Q(r.asText(PlaceNameField)) : QString());
    // A null coordinate is shown empty rather than as 0; others are shown with 6 decimals.
    if (r.isNull("Sirka"))
        EditSirka->clear();
    else
        EditSirka->setNumber(r.asDouble("Sirka"), 6);
    if (r.isNull("Delka"))
        EditDelka->clear();
    else
        EditDelka->setNumber(r.asDouble("Delka"), 6);
}

void TFrmMista::LocatePlaceState() {
    db::Dataset* m = IfOpen(DB.TableMista);
    db::Dataset* s = IfOpen(DB.TableStat);
    if (!m || !s || m->isEmpty()) return;
    // The filter is dropped so the place's state can be found even when the filter hides it.
    if (s->filtered()) s->setFiltered(false);
    s->locate("ID", db::Value(m->asInt("Stat")));
}

void TFrmMista::EnsureEditing() {
    db::Dataset* m = IfOpen(DB.TableMista);
    // The first change puts the row into Edit; a row already in Insert or Edit stays as it is.
    if (m && !Editing(*m)) m->edit();
}

// ---- the list ---------------------------------------------------------------------------

void TFrmMista::SearchEdit1ChangeTracking() {
    db::Dataset* m = IfOpen(DB.TableMista);
    if (!m) return;
    const QString text = SearchEdit1->text();
    // An empty search goes back to the first row.
    if (text.isEmpty()) {
        m->first();
        return;
    }
    if (m->hasField(PlaceNameField) &&
        m->locate(PlaceNameField, db::Value(S(text)), db::LocateOptions{true, true}))
        UkazMisto(m->asDouble("Sirka"), m->asDouble("Delka"));
}

bool TFrmMista::SearchEdit1KeyDown(int key) {
    // Returns true when the key is taken; only the Down arrow is, moving focus to the list.
    if (key != Qt::Key_Down) return false;
    StringGrid1->setFocus();
    return true;
}

void TFrmMista::StringGrid1SelChanged() {
    db::Dataset* m = IfOpen(DB.TableMista);
    // A row in Insert state does not move the state grid or the map.
    if (!m || m->isEmpty() || m->state() == db::DatasetState::Insert) return;
    LocatePlaceState();
    UkazMisto(m->asDouble("Sirka"), m->asDouble("Delka"));
    // The list scrolls to the dataset's current row so that the selection stays visible.
    if (StringGrid1->model() && m->currentIndex() >= 0)
        StringGrid1->scrollTo(StringGrid1->model()->index(m->currentIndex(), 0));
}

void TFrmMista::SearchEdit2ChangeTracking() {
    db::Dataset* s = IfOpen(DB.TableStat);
    const QString text = SearchEdit2->text();
    if (!s || text.isEmpty() || !s->hasField(StateNameField)) return;
    // Finding a state by its name counts as picking it.
    if (s->locate(StateNameField, db::Value(S(text)), db::LocateOptions{true, true})) ChooseState();
}

bool TFrmMista::SearchEdit2KeyDown(int key) {
    // Only the Up arrow is taken, moving focus to the state grid.
    if (key != Qt::Key_Up) return false;
    GridStat->setFocus();
    return true;
}

void TFrmMista::ChooseState() {
    // Lets CheckPlacePost accept the state on the next post.
    stateChosen_ = true;
    SetGlow(GridStat, false);
}

void TFrmMista::GridStatClick() {
    db::Dataset* s = IfOpen(DB.TableStat);
    if (!s || s->isEmpty() || !HasPlace()) return;
    ChooseState();
    EnsureEditing();
    // The picked state goes into the place row at once, after editing has begun.
    IfOpen(DB.TableMista)->setValue("Stat", db::Value(s->asInt("ID")));
}

void TFrmMista::GridStatExit() { SetGlow(GridStat, false); }

// ---- the editor -------------------------------------------------------------------------

void TFrmMista::EditNazevChangeTracking() {
    if (!IfOpen(DB.TableMista)) return;
    EnsureEditing();
}

void TFrmMista::EditNazevExit() { SetGlow(EditNazev, false); }

void TFrmMista::CoordinateTyping(NumberEdit* edit, double limit) {
    (edit == EditSirka ? sirkaTouched_ : delkaTouched_) = true;
    double v = 0;
    // "" and "-" count as 0 at once; the text becomes "0" when the edit is left.
    const bool number = CoordinateValue(edit->text(), v);
    // Example: with a limit of 90, "89.5" shows no glow, while "90" and "abc" glow.
    SetGlow(edit, !number || std::fabs(v) >= limit);
    if (IfOpen(DB.TableMista)) EnsureEditing();
}

void TFrmMista::EditSirkaChangeTracking() { CoordinateTyping(EditSirka, 90); }
void TFrmMista::EditDelkaChangeTracking() { CoordinateTyping(EditDelka, 180); }

void TFrmMista::CoordinateExit(NumberEdit* edit) {
    // A text that is no number keeps its glow until it is mended.
    double typed = 0;
    // Leaving an edit clears the glow of a number out of range and keeps it only on a non-number.
    SetGlow(edit, !CoordinateValue(edit->text(), typed));
    const QString t = edit->text().trimmed();
    if (t.isEmpty() || t == u"-") {
        // Blocked so the "0" written here does not mark the coordinate as touched or start
        // editing.
        const QSignalBlocker b(edit);
        edit->setText(QStringLiteral("0"));
    }
    double lat = 0, lon = 0;
    // The map moves only when both texts are numbers; UkazMisto itself ignores values out of
    // range.
    if (CoordinateValue(EditSirka->text(), lat) && CoordinateValue(EditDelka->text(), lon)) UkazMisto(lat, lon);
}

void TFrmMista::EditSirkaExit() { CoordinateExit(EditSirka); }
void TFrmMista::EditDelkaExit() { CoordinateExit(EditDelka); }

// ---- save, new, cancel ------------------------------------------------------------------

void TFrmMista::Button2Click() {
    db::Dataset* m = IfOpen(DB.TableMista);
    if (!m) return;
    // The name goes into every language only for a new place or a new name.
    const std::string name = SingleLineName(S(EditNazev->text()));
    // The name is checked before the editing state, so an empty name glows even when no edit is
    // under way.
    if (name.empty()) {
        SetGlow(EditNazev, true);
        EditNazev->setFocus();
        EditNazev->setPlaceholderText(Q(GetPhrase(1208)));
        return;
    }
    if (!Editing(*m)) return;
    // Without a PlaceNameField column the name always counts as new.
    const bool renamed = !m->hasField(PlaceNameField) || m->asText(PlaceNameField) != name;
    if (m->state() == db::DatasetState::Insert || renamed)
        for (const char* f : {"NazevCZ", "NazevSK", "NazevEN"})
            if (m->hasField(f)) m->setValue(f, db::Value(name));
    // Posting runs the beforePost hook, where CheckPlacePost may still refuse the row.
    if (!m->post()) {
        ShowMessagePanel({GetPhrase(1720)}, false);
        return;
    }
    // After a successful post the state grid moves to the saved place's state.
    LocatePlaceState();
}

void TFrmMista::Button3Click() {
    db::Dataset* m = IfOpen(DB.TableMista);
    if (!m) return;
    if (Editing(*m)) m->cancel();
    // The filter is dropped before the insert.
    if (m->filtered()) m->setFiltered(false);
    m->insert();
    // A new place must have a state picked before CheckPlacePost lets it be saved.
    stateChosen_ = false;
    ShowPlaceFields();
    EditNazev->setFocus();
}

void TFrmMista::Button1Click() {
    db::Dataset* m = IfOpen(DB.TableMista);
    if (!m) return;
    // Cancelling brings back the stored row, whose values are then shown and put on the map.
    if (Editing(*m)) m->cancel();
    LocatePlaceState();
    ShowPlaceFields();
    double lat = 0, lon = 0;
    if (CoordinateValue(EditSirka->text(), lat) && CoordinateValue(EditDelka->text(), lon)) UkazMisto(lat, lon);
}

// ---- delete -------------------------------------------------------------------------------

void TFrmMista::Button4Click() {
    db::Dataset* m = IfOpen(DB.TableMista);
    if (!m || m->isEmpty()) return;
    if (Editing(*m)) return;  // a row being edited is saved or cancelled first
    const int64_t id = m->asInt("ID");
    // A person born there.
    if (db::Dataset* p = IfOpen(DB.TableOsoby); p && p->hasField("Misto"))
        for (int i = 0; i < p->totalCount(); ++i)
            if (!p->anyRecordAt(i).isNull("Misto") && p->anyRecordAt(i).asInt("Misto") == id) {
                ShowMessagePanel({GetPhrase(1345)}, false);
                return;
            }
    // The home place setting is compared as text with the row's ID.
    if (std::to_string(id) == ReadSetting(keys::Domov.name, std::to_string(keys::Domov.def))) {
        ShowMessagePanel({GetPhrase(1346)}, false);
        return;
    }
    // Slots are checked by number from kNowSlot through kPartnerSlot.
    for (int slot = kNowSlot; slot <= kPartnerSlot; ++slot)
        if (ChartSlots[slot].MistoID == id) {
            ShowMessagePanel({GetPhrase(1347)}, false);
            return;
        }
    const std::string name = m->hasField(PlaceNameField) ? m->asText(PlaceNameField) : std::string();
    // The second argument asks a question; ButtAnoClick handles the confirming answer.
    ShowMessagePanel({GetPhrase(11) + " " + name + "?"}, true);
}

void TFrmMista::ButtAnoClick() {
    db::Dataset* m = IfOpen(DB.TableMista);
    // The panel closes and the window is enabled again before the checks, so this also happens
    // when nothing is removed.
    Panel9->setEnabled(true);
    Panel5->hide();
    if (!m || m->isEmpty()) return;
    if (!m->remove()) {
        ShowMessagePanel({GetPhrase(1720)}, false);
        return;
    }
    // Written at once, like every post.
    if (!WritePlaces()) return;
    // The state grid and the map follow the row that is current after the removal.
    StringGrid1SelChanged();
}
