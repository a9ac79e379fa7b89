// The lunar activity editor's handlers: showing an activity, starting and
// ending a change, the save checks, the group buttons, delete and search.
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>

#include <algorithm>

#include "core/Phrases.h"
#include "core/SingleLineName.h"
#include "db/Dataset.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "texts/Lunar.h"
#include "texts/LunarEdit.h"
#include "texts/lunar/cells.h"
#include "texts/lunar/edit_rules.h"
#include "texts/lunar/store.h"
#include "ui/Glow.h"

namespace {

// A change is pending when the table is in any state but Browse, that is, editing or inserting; a
// null table has none.
bool Pending(const db::Dataset* l) { return l && l->state() != db::DatasetState::Browse; }

}  // namespace

void TFrmLunarEdit::FormShow() {
    db::Dataset* luna = IfOpen(DB.TableLuna);
    if (luna) {
        luna->setFilter(HasLunarText(LunaTextField));
        luna->setFiltered(true);
    }
    BindGrid();
    SetGlow(CheckFaze, false);
    SetGlow(CheckMesic, false);
    {
        // The search box is cleared with signals blocked, so SearchEditChangeTracking does not
        // run.
        QSignalBlocker block(SearchEdit);
        SearchEdit->clear();
    }
    if (luna) {
        // filling_ is raised while the cursor is moved, so handlers that check it start no edit.
        ++filling_;
        luna->last();
        luna->first();
        --filling_;
    }
    ShowPending(false);
    ShowCurrentActivity();
    SearchEdit->setFocus();
}

void TFrmLunarEdit::FormClose() {
    db::Dataset* luna = IfOpen(DB.TableLuna);
    // A change that passes the checks is kept; any other is dropped.
    if (Pending(luna) && !SavePending(false)) luna->cancel();
    ShowPending(false);
    // Button3Click is run only when the calendar window is open.
    if (FrmLunar && FrmLunar->isVisible()) FrmLunar->Button3Click();
}

void TFrmLunarEdit::ShowCurrentActivity() {
    db::Dataset* luna = IfOpen(DB.TableLuna);
    // With no table, or an empty one, the controls show a default ActivityDraft.
    const ActivityDraft d = luna && !luna->isEmpty() ? ActivityOf(luna->record(), LunaTextField) : ActivityDraft{};
    // filling_ and each control's blocked signals keep the loading from starting an edit.
    ++filling_;
    {
        QSignalBlocker block(Edit1);
        Edit1->setText(QString::fromStdString(d.text));
    }
    for (int i = 0; i < 8; ++i) {
        QSignalBlocker block(FazeBoxes[i]);
        // The draft's arrays count from 1, so box i shows entry i + 1.
        FazeBoxes[i]->setChecked(d.phases[size_t(i + 1)]);
    }
    for (int i = 0; i < 12; ++i) {
        QSignalBlocker a(ZnameniBoxes[i]), b(MesicBoxes[i]);
        ZnameniBoxes[i]->setChecked(d.signs[size_t(i + 1)]);
        MesicBoxes[i]->setChecked(d.months[size_t(i + 1)]);
    }
    {
        QSignalBlocker block(RadioStoupaItems);
        for (int i = 0; i < 3; ++i) {
            QSignalBlocker b(StoupaItems[i]);
            // Exactly the radio item whose index equals the draft's direction is checked.
            StoupaItems[i]->setChecked(i == d.direction);
        }
    }
    --filling_;
}

// While a change is pending only save and cancel are enabled. The grid, search and new buttons are
// off so the current row cannot move, and delete also needs a non-empty table.
void TFrmLunarEdit::ShowPending(bool pending) {
    db::Dataset* luna = IfOpen(DB.TableLuna);
    ButtUloz->setEnabled(pending);
    ButtZrus->setEnabled(pending);
    Grid1->setEnabled(!pending);
    SearchEdit->setEnabled(!pending);
    ButtNova->setEnabled(!pending);
    ButtSmaz->setEnabled(!pending && luna && !luna->isEmpty());
}

void TFrmLunarEdit::StartLunarEdit() {
    // Ignored while filling_ is raised. On an empty table there is no row to edit, and a row
    // already in edit or insert stays so.
    if (filling_) return;
    db::Dataset* luna = IfOpen(DB.TableLuna);
    if (!luna || luna->isEmpty()) return;
    if (luna->state() == db::DatasetState::Browse) luna->edit();
    ShowPending(true);
}

void TFrmLunarEdit::SetBoxes(QCheckBox* const* boxes, int count, const std::vector<int>& ticked) {
    for (int i = 0; i < count; ++i) {
        // ticked holds 1-based numbers: {1, 5, 9} ticks boxes 0, 4 and 8 and clears the rest.
        const bool on = std::find(ticked.begin(), ticked.end(), i + 1) != ticked.end();
        QSignalBlocker block(boxes[i]);
        boxes[i]->setChecked(on);
    }
    StartLunarEdit();
}

void TFrmLunarEdit::CheckFazeCheckBoxChange(int index) {
    if (filling_) return;
    // Ticking a phase box also ticks its neighbours, with their signals blocked; unticking changes
    // no other box.
    if (FazeBoxes[index]->isChecked())
        for (int n : NeighbourPhaseBoxes(index)) {
            QSignalBlocker block(FazeBoxes[n]);
            FazeBoxes[n]->setChecked(true);
        }
    StartLunarEdit();
}

void TFrmLunarEdit::CheckFazeCheckBoxClick() { SetGlow(CheckFaze, false); }
void TFrmLunarEdit::CheckMesicCheckBoxClick() { SetGlow(CheckMesic, false); }

void TFrmLunarEdit::SignGroupClick(int element) { SetBoxes(ZnameniBoxes, 12, ElementSigns(element)); }

void TFrmLunarEdit::SetAllSigns(bool on) {
    SetBoxes(ZnameniBoxes, 12, on ? std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12} : std::vector<int>{});
}

void TFrmLunarEdit::SetAllMonths(bool on) {
    SetBoxes(MesicBoxes, 12, on ? std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12} : std::vector<int>{});
    // The month glow is cleared only when all months are ticked.
    if (on) SetGlow(CheckMesic, false);
}

void TFrmLunarEdit::ButtNovaClick() {
    db::Dataset* luna = IfOpen(DB.TableLuna);
    if (!luna) return;
    ++filling_;
    // The insert is made under filling_ so the row change starts no edit.
    luna->insert();
    --filling_;
    ShowCurrentActivity();
    ++filling_;
    // All months and signs are ticked as defaults. Because filling_ makes SetBoxes skip
    // StartLunarEdit, the pending state is shown explicitly afterwards.
    SetBoxes(MesicBoxes, 12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    SetBoxes(ZnameniBoxes, 12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    --filling_;
    ShowPending(true);
    Edit1->setFocus();
}

bool TFrmLunarEdit::SavePending(bool tell) {
    db::Dataset* luna = IfOpen(DB.TableLuna);
    if (!luna) return false;
    ActivityDraft d;
    // The draft is built from the controls, with the text passed through SingleLineName.
    d.text = SingleLineName(Edit1->text().toStdString());
    const int direction = RadioStoupaItems->checkedId();
    // checkedId is -1 when no item is checked; that value and any other outside 0..2 becomes 0.
    d.direction = direction >= 0 && direction <= 2 ? direction : 0;
    for (int i = 0; i < 8; ++i) d.phases[size_t(i + 1)] = FazeBoxes[i]->isChecked();
    for (int i = 0; i < 12; ++i) {
        d.signs[size_t(i + 1)] = ZnameniBoxes[i]->isChecked();
        d.months[size_t(i + 1)] = MesicBoxes[i]->isChecked();
    }
    const ActivityFault fault = CheckActivity(d);
    if (fault != ActivityFault::None) {
        // With tell false a fault returns false silently, and FormClose relies on this to cancel
        // the change.
        if (!tell) return false;
        ShowNotice(GetPhrase(ActivityFaultPhrase(fault)));
        if (fault == ActivityFault::NoText) Edit1->setFocus();
        if (fault == ActivityFault::NoPhase) {
            SetGlow(CheckFaze, true);
            FazeBoxes[0]->setFocus();
        }
        if (fault == ActivityFault::NoMonth) {
            SetGlow(CheckMesic, true);
            MesicBoxes[0]->setFocus();
        }
        return false;
    }
    ++filling_;
    // The result is SaveActivity's, made under filling_.
    const bool saved = SaveActivity(*luna, LunaTextField, d);
    --filling_;
    return saved;
}

void TFrmLunarEdit::ButtUlozClick() {
    // A refused save leaves the change pending and the controls as they are.
    if (!SavePending(true)) return;
    ShowPending(false);
    ShowCurrentActivity();
}

void TFrmLunarEdit::ButtZrusClick() {
    db::Dataset* luna = IfOpen(DB.TableLuna);
    ++filling_;
    // Drops either a new row or an edit; the controls then show the row that is now current.
    if (Pending(luna)) luna->cancel();
    --filling_;
    SetGlow(CheckFaze, false);
    SetGlow(CheckMesic, false);
    ShowPending(false);
    ShowCurrentActivity();
}

void TFrmLunarEdit::ButtSmazClick() {
    db::Dataset* luna = IfOpen(DB.TableLuna);
    // Deletes only when no change is pending, the table is non-empty and AskQuestion with phrase
    // 12 returns true.
    if (!luna || luna->isEmpty() || Pending(luna)) return;
    if (!AskQuestion(GetPhrase(12))) return;
    ++filling_;
    DeleteActivity(*luna);
    --filling_;
    ShowPending(false);
    ShowCurrentActivity();
}

void TFrmLunarEdit::SearchEditChangeTracking() {
    db::Dataset* luna = IfOpen(DB.TableLuna);
    if (!luna || Pending(luna)) return;
    const std::string t = SearchEdit->text().toStdString();
    const std::string field = LunaTextField;
    ++filling_;
    if (!t.empty()) {
        // The field and the text are copied into the filter, which outlives this call.
        luna->setFilter([field, t](const db::Record& r) {
            return !r.isNull(field) && ActivityMatches(r.asText(field), t);
        });
        // When nothing matches, the resting filter comes back, so a search with no match leaves
        // every row with a text listed.
        if (luna->isEmpty()) luna->setFilter(HasLunarText(field));
    } else {
        luna->setFilter(HasLunarText(field));
        // An empty search restores the resting filter and goes to the first row.
        luna->first();
    }
    --filling_;
    ShowPending(false);
    ShowCurrentActivity();
}

bool TFrmLunarEdit::SearchEditKeyDown(int key) {
    // Only the Down key is handled: it moves focus to the grid and returns true.
    if (key != Qt::Key_Down) return false;
    Grid1->setFocus();
    return true;
}

void TFrmLunarEdit::Button1Click() { close(); }
