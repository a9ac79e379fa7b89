// The states window's handlers: opening, the search, a year's rule, the kind
// of change, the EU rule, saving and deleting.
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>

#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "db/Dataset.h"
#include "db/Text.h"
#include "people/LC.h"
#include "people/NewStat.h"
#include "people/lc/rules.h"
#include "people/lc/store.h"
#include "people/offsets/boxes.h"
#include "people/offsets/codec.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "ui/DateTimeEdit.h"
#include "ui/Glow.h"
#include "ui/Phrases.h"

namespace {

// True only when the states table is open and holds a row. Every handler that reads the current
// state checks this first, because StateId and StateZona dereference the table without a check.
bool HasState() {
    const db::Dataset* s = IfOpen(DB.TableStat);
    return s && !s->isEmpty();
}
int StateId() { return static_cast<int>(IfOpen(DB.TableStat)->asInt("ID")); }
// A stored zone that is NULL, text or not finite reads as 0 through StoredNumber.
double StateZona() { return StoredNumber(IfOpen(DB.TableStat)->record(), "Zona"); }

// Switches the states filter off and keeps the current state.
void UnfilterStates() {
    db::Dataset* s = IfOpen(DB.TableStat);
    if (!s || !s->filtered()) return;
    // The current row is bookmarked before the filter goes off and is returned to after, so the
    // state picked in the filtered list stays current once the whole table shows again.
    const db::Bookmark here = s->bookmark();
    s->setFiltered(false);
    s->gotoBookmark(here);
}

}  // namespace

// ---- opening and closing ---------------------------------------------------------------

void TFrmLC::FormShow() {
    // This is set while the window is open and cleared again in FormClose.
    EditorOpenFlags[0] = true;
    db::Dataset* stat = IfOpen(DB.TableStat);
    // The list is bound before the cursor moves, so it shows the row chosen below.
    BindGrid();
    {
        // Signals are blocked so that these resets run no handler. A year change would reload the
        // rule and a search change would refilter. The rule is shown once, after the block.
        const QSignalBlocker b1(CheckBox1), b2(Edit1), b3(SpinBox1);
        CheckBox1->setChecked(false);
        Edit1->clear();
        if (stat && stat->filtered()) stat->setFiltered(false);
        // The maximum is raised before any setValue, because QSpinBox clamps a value above its
        // maximum.
        SpinBox1->setMaximum(CurrentYear + 5);
        if (LCFromPerson) {
            if (stat) stat->locate("ID", db::Value(LCStateId));
            // A year outside 1900 to CurrentYear + 5 is ignored and the box keeps its last value.
            // For example, LCYear 1850 leaves the year as it was.
            if (LCYear >= 1900 && LCYear <= CurrentYear + 5) SpinBox1->setValue(LCYear);
        } else {
            if (stat) stat->first();
            SpinBox1->setValue(CurrentYear);
        }
    }
    ShowYearRules();
    Edit1->setFocus();
    EuMode = false;
}

void TFrmLC::FormClose() {
    UnfilterStates();
    // The list lets go of the table while the window is closed (the table may go first at the end).
    ReleaseGrid();
    // Reset so that a later plain opening starts at the first state and the current year.
    LCFromPerson = false;
    EditorOpenFlags[0] = false;
}

void TFrmLC::Button4Click() { close(); }

// ---- a year's rule -----------------------------------------------------------------------

void TFrmLC::SetBound(int edit, double value) {
    // A non-finite value becomes 0 before it is stored, so the edit and the stored value agree.
    if (!std::isfinite(value)) value = 0;
    Bound& b = bounds_[edit];
    b.value = value;
    // Until the user changes this edit, PeriodBound returns this exact value instead of what the
    // edit reads back. A loaded or default bound is therefore saved unchanged.
    b.touched = false;
    b.edit->setDateTime(value);
}

double TFrmLC::PeriodBound(int edit) const {
    const Bound& b = bounds_[edit];
    return b.touched ? b.edit->dateTime() : b.value;
}

double TFrmLC::WholeYearOffset() const { return whole_->offset(); }
double TFrmLC::PeriodOffset(int period) const { return (period == 1 ? first_ : second_)->offset(); }

// checkedId is -1 when no button is checked, and that reads as item 0. Button7Click treats item 0
// as deleting the year's rule.
int TFrmLC::RadioIndex() const { return std::max(0, RadioGroup1Items->checkedId()); }

void TFrmLC::SelectRadio(int item) {
    // Signals are blocked so that selecting from code runs no handler. Callers follow with
    // KindChange themselves.
    const QSignalBlocker block(RadioGroup1Items);
    RadioItems[item]->setChecked(true);
}

void TFrmLC::ShowYearRules() {
    EuMode = false;
    const bool state = HasState();
    RadioGroup1->setEnabled(state);
    Button7->setEnabled(state);
    if (!state) {
        // No state selected (a search without a match): nothing of another
        // state's rule stays on screen, and there is nothing to save.
        Label3->clear();
        {
            const QSignalBlocker block(RadioGroup1Items);
            // An exclusive group keeps one button checked, so exclusivity is switched off while
            // all buttons are cleared, then restored.
            RadioGroup1Items->setExclusive(false);
            for (QRadioButton* r : RadioItems) r->setChecked(false);
            RadioGroup1Items->setExclusive(true);
        }
        for (QWidget* p : {Panel8, Panel9, Panel10}) p->hide();
        Button5->setEnabled(false);
        const QSignalBlocker block(CheckBox1);
        CheckBox1->setChecked(false);
        CheckBox1->setEnabled(false);
        return;
    }
    db::Dataset& stat = *IfOpen(DB.TableStat);
    const double zona = StateZona();
    Label3->setText(Q(stat.asText(StateNameField) + ", " + GetPhrase(1290) + ZoneText(zona)));
    const int year = SpinBox1->value();
    db::Dataset* lc = DB.LC();
    // With no rules table, or no row for this state and year, typ is -1 and item stays 0, so every
    // panel is hidden.
    const bool found = lc && LocateRule(*lc, StateId(), year);
    const int typ = found ? static_cast<int>(lc->asInt("Typ")) : -1;
    auto num = [&](const char* f) { return found ? StoredNumber(lc->record(), f) : 0.0; };
    int item = 0;
    // Odd bounds (1, 3) get the year's start and even ones (2, 4) its end. For 2024, bound 1 is 1
    // Jan 2024 00:00 and bound 2 is 31 Dec 2024 23:59:59.999. They are set before the kind switch,
    // so bounds a kind does not store keep these defaults.
    for (int k = 1; k <= 4; ++k) SetBound(k, k % 2 ? YearStart(year) : YearEnd(year));
    whole_->setOffset(0);
    first_->setOffset(0);
    second_->setOffset(0);
    // The stored Typ is the radio item minus one: Typ 0 is item 1 (whole year), 1 is item 2 (one
    // period), 2 is item 3 (two periods). Button7Click writes it the same way.
    if (typ == 0) {
        item = 1;
        whole_->setOffset(num("Standard"));
    } else if (typ == 1) {
        item = 2;
        SetBound(1, num("Start1"));
        SetBound(2, num("Stop1"));
        first_->setOffset(num("Posun1"));
    } else if (typ == 2) {
        item = 3;
        SetBound(1, num("Start1"));
        SetBound(2, num("Stop1"));
        SetBound(3, num("Start2"));
        SetBound(4, num("Stop2"));
        first_->setOffset(num("Posun1"));
        second_->setOffset(num("Posun2"));
    }
    // Highlights left by an earlier failed save are cleared.
    for (int p = 1; p <= 2; ++p) ClearPeriodGlow(p);
    SetGlow(SpinBox2, false);
    SetGlow(SpinBox3, false);
    SelectRadio(item);
    // keepEu false: loading a rule always leaves EU mode.
    KindChange(item, false);
    // The EU button works only for a state whose Skupina is 1. For any other state the group box
    // is also unchecked.
    Button5->setEnabled(stat.asInt("Skupina") == 1);
    {
        const QSignalBlocker block(CheckBox1);
        CheckBox1->setEnabled(false);
        if (stat.asInt("Skupina") != 1) CheckBox1->setChecked(false);
    }
}

// A year change reloads the whole rule, so unsaved edits of the old year are dropped.
void TFrmLC::SpinBox1ChangeTracking() { ShowYearRules(); }

// ---- kind of change ------------------------------------------------------------------------

void TFrmLC::KindChange(int item, bool keepEu) {
    // keepEu is true only from Button5Click, which sets EuMode itself right after.
    if (!keepEu) EuMode = false;
    {
        const QSignalBlocker block(CheckBox1);
        CheckBox1->setChecked(false);
        CheckBox1->setEnabled(false);
    }
    // The caption and the first period's controls are put back as outside EU mode, undoing
    // Button5Click's locking.
    Button5->setText(Q(GetPhrase(1282)));
    DateTimeEdit1->setEnabled(true);
    DateTimeEdit2->setEnabled(true);
    first_->setEnabled(true);
    // Item 0 hides all three panels. Item 1 shows the whole-year panel, item 2 the first period,
    // and item 3 both periods.
    Panel8->setVisible(item == 1);
    Panel9->setVisible(item == 2 || item == 3);
    Panel10->setVisible(item == 3);
}

void TFrmLC::RadioGroup1RadioButtonChange() { KindChange(RadioIndex(), false); }

// ---- period edits --------------------------------------------------------------------------

void TFrmLC::ClearPeriodGlow(int period) {
    SetGlow(period == 1 ? DateTimeEdit1 : DateTimeEdit3, false);
    SetGlow(period == 1 ? DateTimeEdit2 : DateTimeEdit4, false);
}

// Marks the bound as touched, so saving reads the edit. A date outside the edited year is moved
// into it, keeping month, day, hour and minute. For example, with year 2023, 29 Feb 2024 10:30
// becomes 28 Feb 2023 10:30.
void TFrmLC::DateChange(int edit) {
    Bound& b = bounds_[edit];
    b.touched = true;
    const int year = SpinBox1->value();
    const double v = b.edit->dateTime();
    if (YearOf(v) != year) b.edit->setDateTime(MoveIntoYear(v, year));
    // Edits 1 and 2 belong to period 1, and edits 3 and 4 to period 2.
    ClearPeriodGlow(edit <= 2 ? 1 : 2);
}

void TFrmLC::DateTimeEdit1Change() { DateChange(1); }
void TFrmLC::DateTimeEdit2Change() { DateChange(2); }
void TFrmLC::DateTimeEdit3Change() { DateChange(3); }
void TFrmLC::DateTimeEdit4Change() { DateChange(4); }

// Changing the first period's offset unchecks the group box. Saving then writes the draft for this
// state only, instead of the computed EU rule for every group state.
void TFrmLC::SpinBox4ChangeTracking() {
    const QSignalBlocker block(CheckBox1);
    CheckBox1->setChecked(false);
}

// ---- the EU rule -----------------------------------------------------------------------------

void TFrmLC::Button5Click() {
    // A second click leaves EU mode and unlocks period 1, but the EU dates and offset already
    // filled in stay.
    if (EuMode) {
        EuMode = false;
        Button5->setText(Q(GetPhrase(1282)));
        {
            const QSignalBlocker block(CheckBox1);
            CheckBox1->setChecked(false);
            CheckBox1->setEnabled(false);
        }
        DateTimeEdit1->setEnabled(true);
        DateTimeEdit2->setEnabled(true);
        first_->setEnabled(true);
        return;
    }
    if (!HasState()) return;
    // EU summer time is stored as the one-period kind.
    SelectRadio(2);
    KindChange(2, true);
    EuMode = true;
    Button5->setText(Q(GetPhrase(1294)));
    // Period 1 is locked because its dates and offset are computed, not typed.
    DateTimeEdit1->setEnabled(false);
    DateTimeEdit2->setEnabled(false);
    first_->setEnabled(false);
    CheckBox1->setEnabled(true);
    const int year = SpinBox1->value();
    EuMarchDay = EuMarchSunday(year);
    EuOctoberDay = EuOctoberSunday(year);
    // For zone 1, the period runs from 02:00 on the last Sunday of March to 03:00 on the last
    // Sunday of October, with offset 2.
    const RulePeriod p = EuSummerPeriod(year, StateZona());
    SetBound(1, p.start);
    SetBound(2, p.stop);
    first_->setOffset(p.offset);
    ClearPeriodGlow(1);
    {
        const QSignalBlocker block(CheckBox1);
        // The group box starts checked, so saving writes every group state unless the user
        // unchecks it.
        CheckBox1->setChecked(true);
    }
    Button7->setFocus();
    // The save button's highlight is removed again by Button7Exit when the focus leaves it.
    SetGlowEnabled(Button7, true);
}

// ---- saving ----------------------------------------------------------------------------------

void TFrmLC::Highlight(QWidget* a, QWidget* b, QWidget* focus) {
    SetGlow(a, true);
    SetGlow(b, true);
    focus->setFocus();
}

void TFrmLC::Button7Click() {
    // Without a current state or a readable rules table, saving does nothing.
    db::Dataset* rules = HasState() ? DB.LC() : nullptr;
    if (!rules) return;
    db::Dataset& stat = *IfOpen(DB.TableStat);
    db::Dataset& lc = *rules;
    const int id = StateId(), year = SpinBox1->value();
    const double zona = StateZona();
    const int item = RadioIndex();
    const bool hasRow = LocateRule(lc, id, year);
    std::string err;
    // Item 0 means deleting the year's row after a confirmation. Declining reloads the rule, so
    // the radio shows the stored kind again.
    if (item == 0) {
        if (!hasRow) {
            ShowNotice(GetPhrase(1296));
        } else if (AskQuestion(GetPhrase(1295))) {
            if (!DeleteRule(lc, id, year, &err)) ShowNotice(err);
        } else {
            ShowYearRules();
        }
        return;
    }
    RuleDraft draft;
    draft.kind = item;
    draft.wholeYear = WholeYearOffset();
    draft.first = {PeriodBound(1), PeriodBound(2), PeriodOffset(1)};
    draft.second = {PeriodBound(3), PeriodBound(4), PeriodOffset(2)};
    // Only the first failing check is reported. For example, a whole-year offset equal to the
    // state's zone gives WholeYearIsZone, and both the hour and minute boxes are highlighted.
    const RuleFault fault = CheckRule(draft, zona);
    if (fault != RuleFault::None) {
        ShowNotice(GetPhrase(FaultPhrase(fault)));
        switch (fault) {
        case RuleFault::WholeYearIsZone: Highlight(SpinBox2, SpinBox3, SpinBox2); break;
        case RuleFault::Period1Order: Highlight(DateTimeEdit1, DateTimeEdit2, DateTimeEdit1); break;
        case RuleFault::Period1IsZone: Highlight(SpinBox4, SpinBox5, SpinBox4); break;
        case RuleFault::Period2Order:
        case RuleFault::Period2Inside: Highlight(DateTimeEdit3, DateTimeEdit4, DateTimeEdit3); break;
        case RuleFault::Period2IsZone: Highlight(SpinBox6, SpinBox7, SpinBox6); break;
        case RuleFault::None: break;
        }
        return;
    }
    bool ok = true;
    if (item == 1) {
        // Only Typ and Standard are written here. Period columns of an earlier rule keep what they
        // hold.
        ok = WriteRule(lc, id, year, {{"Typ", db::Value(0)}, {"Standard", db::Value(draft.wholeYear)}}, &err);
    } else if (EuMode && CheckBox1->isChecked()) {
        const db::Bookmark here = stat.bookmark();
        ok = SaveEuGroupYear(stat, lc, year, &err);
        stat.gotoBookmark(here);
    } else {
        // Standard holds the state's zone for the period kinds but the whole-year offset for item
        // 1. Typ is item - 1, so item 2 stores 1 and item 3 stores 2.
        ColumnValues v = {{"Typ", db::Value(item - 1)},           {"Standard", db::Value(zona)},
                          {"Posun1", db::Value(draft.first.offset)}, {"Start1", db::Value(draft.first.start)},
                          {"Stop1", db::Value(draft.first.stop)}};
        // Second-period columns are written only for item 3. For item 2, any old second-period
        // values stay in the row.
        if (item == 3) {
            v.push_back({"Posun2", db::Value(draft.second.offset)});
            v.push_back({"Start2", db::Value(draft.second.start)});
            v.push_back({"Stop2", db::Value(draft.second.stop)});
        }
        ok = WriteRule(lc, id, year, v, &err);
    }
    if (!ok) ShowNotice(err);
}

// Removes the highlight Highlight set once the focus leaves either box of the pair. eventFilter
// maps each box's inner text field to the box.
void TFrmLC::SpinBox2Exit() {
    SetGlow(SpinBox2, false);
    SetGlow(SpinBox3, false);
}
void TFrmLC::SpinBox4Exit() {
    SetGlow(SpinBox4, false);
    SetGlow(SpinBox5, false);
}
void TFrmLC::SpinBox6Exit() {
    SetGlow(SpinBox6, false);
    SetGlow(SpinBox7, false);
}
void TFrmLC::Button7Exit() { SetGlowEnabled(Button7, false); }

// ---- states --------------------------------------------------------------------------------

void TFrmLC::Button1Click() {
    // Editing needs a state (an empty list has none).
    if (!HasState()) return;
    // The same dialog edits the current state when NewStateMode is false and adds a new one when
    // it is true.
    NewStateMode = false;
    CreateStatesWindows(parentWidget());
    FrmNewStat->ShowModal();
    // Reloaded after the dialog, since the state may have been changed or a new one made current.
    ShowYearRules();
}

void TFrmLC::Button2Click() {
    NewStateMode = true;
    CreateStatesWindows(parentWidget());
    FrmNewStat->ShowModal();
    ShowYearRules();
}

void TFrmLC::Button3Click() {
    if (!HasState()) return;
    db::Dataset& stat = *IfOpen(DB.TableStat);
    // A state whose Lock column is set cannot be deleted.
    if (stat.asBool("Lock")) {
        ShowNotice(GetPhrase(1291));
        return;
    }
    // A state used by a place row cannot be deleted. When the places table is not open, this check
    // is skipped.
    if (IfOpen(DB.TableMista) && StateUsedByPlace(*DB.TableMista, StateId())) {
        ShowNotice(GetPhrase(1292));
        return;
    }
    if (AskQuestion(GetPhrase(1293) + " " + stat.asText(StateNameField) + "?")) {
        std::string err;
        db::Dataset* lc = DB.LC();  // one that cannot be read was told already
        if (lc && !DeleteStateAndRules(stat, *lc, &err)) ShowNotice(err);
    }
    // Reloaded so the screen shows whatever row the table now sits on.
    ShowYearRules();
}

// ---- the search ----------------------------------------------------------------------------

void TFrmLC::Edit1ChangeTracking() {
    // On each keystroke the cursor jumps to the first name that starts with the text, in any case.
    // Without a match, the cursor and the shown rule stay as they were.
    const std::string text = Edit1->text().toStdString();
    db::Dataset* stat = IfOpen(DB.TableStat);
    if (text.empty() || !stat || !stat->hasField(StateNameField)) return;
    db::LocateOptions opt;
    opt.caseInsensitive = true;
    opt.partialKey = true;
    if (stat->locate(StateNameField, db::Value(text), opt)) ShowYearRules();
    Edit1->setFocus();
}

// When editing finishes, the list is filtered to names containing the text after folding. Empty
// text removes the filter. A missing name column makes every row fail, which leaves an empty list.
void TFrmLC::Edit1Change() {
    const std::string text = Edit1->text().toStdString();
    db::Dataset* stat = IfOpen(DB.TableStat);
    if (!stat) return;
    if (text.empty()) {
        stat->setFiltered(false);
    } else {
        const int col = stat->fieldIndex(StateNameField);
        stat->setFilter([col, text](const db::Record& r) {
            return col >= 0 && db::ContainsFolded(r.at(size_t(col)).toText(), text);
        });
        stat->setFiltered(true);
    }
    // The cursor goes to the first row so it lies in the new set. ShowYearRules copes with an
    // empty set.
    stat->first();
    ShowYearRules();
    Edit1->setFocus();
}

// Returns true when the key is used, so eventFilter consumes it. Down moves to the list, and
// Escape clears the search and its filter.
bool TFrmLC::Edit1KeyDown(int key) {
    if (key == Qt::Key_Down) {
        StringGrid1->setFocus();
        return true;
    }
    if (key == Qt::Key_Escape) {
        Edit1->clear();
        Edit1Change();
        return true;
    }
    return false;
}

void TFrmLC::Panel1Resize() {
    // For a panel 300 wide, the edit gets 260 and the list's column 275. The minimums are 40 and
    // 20.
    if (!isVisible()) return;
    const int w = Panel1->width();
    Edit1->setFixedWidth(std::max(40, w - 40));
    StringGrid1->setFixedWidth(w);
    StringGrid1->setColumnWidth(0, std::max(20, w - 25));
}
