// The handlers of the text editor and the set dialog.
#include <QButtonGroup>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "core/Phrases.h"
#include "core/Settings.h"
#include "core/SingleLineName.h"
#include "db/Text.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "texts/AstroVyklad.h"
#include "texts/astrovyklad/store.h"
#include "texts/texty/filters.h"
#include "ui/Collation.h"
#include "ui/Glow.h"
#include "ui/Handler.h"
#include "ui/Phrases.h"

namespace {

// These phrase numbers are read through GetPhrase for the set notices and the set name prompt.
constexpr int kSetUnreadable = 4240;
constexpr int kSetNamePrompt = 4241;
constexpr int kCreateFailed = 4242;
constexpr int kTableNameRefused = 4243;
constexpr int kDeleteFailed = 4244;

std::string S(const QString& s) { return s.toStdString(); }

bool IsBlank(const QString& s) { return s.trimmed().isEmpty(); }

// The active set's table when it can be edited.
db::Dataset* Astro() {
    // This returns null when there is no table or it is not a readable text set, so each handler
    // that goes through it does nothing without an editable set.
    db::Dataset* a = DB.Astro();
    return a && IsReadableTextSet(*a) ? a : nullptr;
}

// A text is being edited or made.
bool Editing(const db::Dataset* a) { return a && a->state() != db::DatasetState::Browse; }

// Editing, or holding a change the file refused.
bool Pending(const db::Dataset* a) { return a && TextsPending(*a); }

// A value that is empty or only whitespace counts as blank, so a title of spaces fails the save
// checks.
bool IsBlankValue(const db::Value& v) { return IsBlank(Q(TextColumn(v))); }

// A failure of a text's write that the table's own write has not told.
void TellTextWrite(const std::string& error) {
    if (!error.empty()) ShowNotice(error);
}

// An empty combo (index -1) reads as choice 0, so a combination never gets a negative member.
int Index(const QComboBox* c) { return c->currentIndex() < 0 ? 0 : c->currentIndex(); }

void OrderSet(db::Dataset& set) {
    // This restores the key column order on the interpretation table after DeleteInterpretationSet
    // reopens it.
    set.setOrder({"Typ", "Planeta1", "Znameni1", "Dum1", "Aspekt", "Planeta2", "Znameni2", "Dum2"});
}

// The list of sets read again from the file (after a statement changed "Sady").
void ReloadSets(db::Dataset& sady) {
    // When Refresh fails, the table is closed and reopened, and the result of the reopen is not
    // checked here.
    if (sady.Refresh()) return;
    sady.close();
    (void)sady.open();
}

}  // namespace

// ---------------------------------------------------------------- show and close

void TFrmAstroVyklad::FormShow() {
    // filling_ stays raised while the lists, radio and choices are set. It is lowered before
    // BindGrid, and the filter then runs once with every control in its starting state.
    filling_ = true;
    FillChoiceLists();
    // The first object item stands for no object. Its code 0 is left out of the filter and refused
    // for a new text.
    ComboObjectCodes[0] = 0;
    SetGlow(Edit1, false);
    SetGlow(Memo1, false);
    RadioItems[0]->setChecked(true);
    LabelRowsByKind();
    ResetChoices();
    FillSetList();
    filling_ = false;
    BindGrid();
    FilterInterpretationEditor();
}

void TFrmAstroVyklad::FormClose() {
    (void)SettlePendingText(true);
    // The grid lets the table go: other readers set their own filters on it.
    ReleaseGrid();
    if (db::Dataset* a = Astro()) a->setFiltered(false);
}

void TFrmAstroVyklad::Button7Click() { reject(); }

// ---------------------------------------------------------------- the combination

EditorCombination TFrmAstroVyklad::ReadCombination() const {
    // This maps a combo's item to its object code. An item past the end of the code list reads as
    // 0, meaning no object.
    auto code = [this](const QComboBox* c) {
        const int i = Index(c);
        return i < int(ComboObjectCodes.size()) ? ComboObjectCodes[size_t(i)] : 0;
    };
    EditorCombination c;
    // Radio ids 0..2 give types 1..3. Any other id, such as -1 when no item is checked, becomes
    // type 1.
    c.Typ = RadioTypItems->checkedId() + 1;
    if (c.Typ < 1 || c.Typ > 3) c.Typ = 1;
    c.Planeta1 = code(ComboPlaneta1);
    // The sign, house and aspect are their combo indices themselves, with 0 meaning none.
    c.Znameni1 = Index(ComboZnameni1);
    c.Dum1 = Index(ComboDum1);
    c.Aspekt = Index(ComboAspekt);
    c.Planeta2 = code(ComboPlaneta2);
    c.Znameni2 = Index(ComboZnameni2);
    c.Dum2 = Index(ComboDum2);
    return c;
}

std::string TFrmAstroVyklad::DefaultTitle() const {
    const EditorCombination c = ReadCombination();
    TitleWords w;
    w.object1 = S(ComboPlaneta1->currentText());
    w.object2 = S(ComboPlaneta2->currentText());
    w.aspect = S(ComboAspekt->currentText());
    return DefaultInterpretationTitle(c, w);
}

void TFrmAstroVyklad::RadioTypRadioButtonChange() {
    // When the pending text cannot be settled, the controls go back to listed_, which is the
    // combination whose texts are still shown.
    if (!SettlePendingText()) {
        ShowCombination(listed_);
        return;
    }
    LabelRowsByKind();
    ResetChoices();
    FilterInterpretationEditor();
}

void TFrmAstroVyklad::ComboPlaneta1Change() { FilterInterpretationEditor(); }

bool TFrmAstroVyklad::PassesSaveChecks() {
    db::Dataset* a = IfOpen(DB.TableAstro);
    // There is nothing to check unless a text is being edited or made.
    if (!Editing(a)) return true;
    // The text first, then the title.
    QWidget* empty = nullptr;
    if (IsBlankValue(a->value("Vyklad"))) empty = Memo1;
    else if (IsBlankValue(a->value("Titul"))) empty = Edit1;
    if (!empty) return true;
    SetGlow(empty, true);
    empty->setFocus();
    return false;
}

bool TFrmAstroVyklad::SettlePendingText(bool closing) {
    db::Dataset* a = IfOpen(DB.TableAstro);
    if (!Editing(a)) return true;
    // A new text with nothing written into it yet only goes.
    const bool untouched = a->state() == db::DatasetState::Insert && IsBlankValue(a->value("Vyklad"));
    const bool complete = !IsBlankValue(a->value("Vyklad")) && !IsBlankValue(a->value("Titul"));
    // On closing, an incomplete text is dropped. Otherwise a failed check returns false and the
    // edit stays.
    if (untouched || (closing && !complete)) {
        a->cancel();
        return true;
    }
    if (!PassesSaveChecks()) return false;
    // A refusal of the file keeps the change for the next Save; the window goes on.
    std::string error;
    // The result is true even when the write is refused. The change stays pending, so Save and
    // Cancel stay enabled.
    if (!WriteTexts(*a, &error)) TellTextWrite(error);
    return true;
}

void TFrmAstroVyklad::ShowCombination(const EditorCombination& c) {
    // The previous filling_ is kept and restored, so the call works inside callers that already
    // raised it.
    const bool was = filling_;
    filling_ = true;
    RadioItems[std::clamp(c.Typ, 1, 3) - 1]->setChecked(true);
    LabelRowsByKind();
    // This finds the position of an object code in the list, and an unknown code selects item 0.
    auto item = [this](int code) {
        const auto it = std::find(ComboObjectCodes.begin(), ComboObjectCodes.end(), code);
        return it == ComboObjectCodes.end() ? 0 : int(it - ComboObjectCodes.begin());
    };
    const std::pair<QComboBox*, int> choices[] = {{ComboPlaneta1, item(c.Planeta1)}, {ComboZnameni1, c.Znameni1},
                                                  {ComboDum1, c.Dum1},               {ComboAspekt, c.Aspekt},
                                                  {ComboPlaneta2, item(c.Planeta2)}, {ComboZnameni2, c.Znameni2},
                                                  {ComboDum2, c.Dum2}};
    for (const auto& [combo, index] : choices) combo->setCurrentIndex(index);
    filling_ = was;
}

void TFrmAstroVyklad::FilterInterpretationEditor() {
    if (!SettlePendingText()) {
        ShowCombination(listed_);
        return;
    }
    // listed_ changes only after settling succeeded, so a refusal always restores the combination
    // of the text still being edited.
    listed_ = ReadCombination();
    db::Dataset* a = Astro();
    // Without an editable set, New and Delete are disabled, and ShowCurrentText empties and
    // disables both fields.
    if (!a) {
        ButtSmaz->setEnabled(false);
        ButtNovy->setEnabled(false);
        ShowCurrentText();
        return;
    }
    const EditorCombination c = listed_;
    const InterpretationFilter f = EditorFilter(c);
    // Filtering is switched off before the new predicate is set and switched on again after it.
    a->setFiltered(false);
    a->setFilter(f.PredicateFor(*a));
    a->setFiltered(true);
    // Delete needs a matching row. New asks IsValidNewText with the match count, so a type 1
    // combination that already has its text refuses a second one.
    ButtSmaz->setEnabled(a->recordCount() > 0);
    ButtNovy->setEnabled(IsValidNewText(c, a->recordCount()));
    ShowCurrentText();
}

// ---------------------------------------------------------------- the texts

void TFrmAstroVyklad::ShowCurrentText() {
    db::Dataset* a = Astro();
    // A text is shown when a row is being edited or inserted, or when a browsed row is current.
    const bool has = a && (Editing(a) || a->currentIndex() >= 0);
    const bool was = filling_;
    filling_ = true;
    Edit1->setText(has ? Q(TextColumn(a->value("Titul"))) : QString());
    Memo1->setPlainText(has ? Q(TextColumn(a->value("Vyklad"))) : QString());
    filling_ = was;
    // Without a text there is nothing to type into: a row without a key never starts.
    Edit1->setEnabled(has);
    Memo1->setEnabled(has);
    UpdateEditButtons();
}

void TFrmAstroVyklad::UpdateEditButtons() {
    // Save and Cancel follow Pending: they are enabled while editing or while a refused change is
    // kept.
    const bool pending = Pending(Astro());
    ButtUloz->setEnabled(pending);
    ButtZrus->setEnabled(pending);
}

void TFrmAstroVyklad::Edit1Change() {
    db::Dataset* a = Astro();
    if (!a) return;
    // Typing into a browsed row puts that row into Edit. Without a current row, the typing is not
    // stored.
    if (!Editing(a)) {
        if (a->currentIndex() < 0) return;
        a->edit();
    }
    // The title is stored through SingleLineName.
    a->setValue("Titul", db::Value(SingleLineName(S(Edit1->text()))));
    UpdateEditButtons();
}

void TFrmAstroVyklad::Memo1Change() {
    db::Dataset* a = Astro();
    if (!a) return;
    if (!Editing(a)) {
        if (a->currentIndex() < 0) return;
        a->edit();
    }
    a->setValue("Vyklad", db::Value(S(Memo1->toPlainText())));
    UpdateEditButtons();
}

void TFrmAstroVyklad::Memo1Exit() { SetGlow(Memo1, false); }

void TFrmAstroVyklad::Edit1Exit() { SetGlow(Edit1, false); }

void TFrmAstroVyklad::ButtNovyClick() {
    if (!SettlePendingText()) return;
    db::Dataset* a = Astro();
    if (!a) return;
    const EditorCombination c = ReadCombination();
    // Validity is checked again against the current count. If it fails, the filter runs again so
    // the buttons match the choices.
    if (!IsValidNewText(c, a->recordCount())) {
        FilterInterpretationEditor();
        return;
    }
    StartNewText(*a, c, DefaultTitle());
    SetGlow(Edit1, false);
    SetGlow(Memo1, false);
    ShowCurrentText();
    // The focus goes to the text, which is the first thing the save checks require.
    Memo1->setFocus();
}

void TFrmAstroVyklad::ButtUlozClick() {
    db::Dataset* a = Astro();
    // Save does nothing unless a change is pending and the text and title are both filled.
    if (!Pending(a) || !PassesSaveChecks()) return;
    // Only the title and the text change: the key stays as the row was found or
    // made. What the file refused before is written with it.
    std::string error;
    if (!WriteTexts(*a, &error)) TellTextWrite(error);
    // Filtering again after the write refreshes the rows, the fields and every button.
    FilterInterpretationEditor();
}

void TFrmAstroVyklad::ButtZrusClick() {
    // CancelTexts drops both the edit and any change the file refused before.
    if (db::Dataset* a = Astro()) CancelTexts(*a);
    SetGlow(Edit1, false);
    SetGlow(Memo1, false);
    FilterInterpretationEditor();
}

void TFrmAstroVyklad::ButtSmazClick() {
    db::Dataset* a = Astro();
    // There is nothing to delete without an edit or a current row.
    if (!a || (!Editing(a) && a->currentIndex() < 0)) return;
    if (!AskQuestion(GetPhrase(1239))) return;
    if (Editing(a)) {
        // A new text is only dropped; an edited one goes without its changes.
        const bool wasNew = a->state() == db::DatasetState::Insert;
        a->cancel();
        if (wasNew) {
            FilterInterpretationEditor();
            return;
        }
    }
    std::string error;
    if (!RemoveText(*a, &error)) TellTextWrite(error);
    FilterInterpretationEditor();
}

void TFrmAstroVyklad::Grid1SelectCell(int row) {
    db::Dataset* a = Astro();
    // Clicking the current row does nothing while it is browsed or edited. While a new text is
    // being made, the click settles that text.
    if (!a || row < 0 || row >= a->recordCount()) return;
    if (row == a->currentIndex() && !Editing(a)) return;
    if (row == a->currentIndex() && a->state() == db::DatasetState::Edit) return;
    // The row's identity is taken before settling, because settling can reorder or remove rows.
    const int64_t chosen = a->recordAt(row).rowid();
    if (!SettlePendingText()) {
        // The list goes back to the text being edited (none for a new one). A click
        // selects its row only after the view has moved the current row, so the
        // list is put back once the view is done with the event.
        KeepListOnEditedText();
        QTimer::singleShot(0, this, [this] { RunHandler([this] { KeepListOnEditedText(); }, this); });
        return;
    }
    // The settled text may have moved the rows: the chosen one by its identity.
    a->locateIf([chosen](const db::Record& r) { return r.rowid() == chosen; });
    SetGlow(Edit1, false);
    SetGlow(Memo1, false);
    // The buttons are set as in FilterInterpretationEditor, but without filtering again.
    ButtSmaz->setEnabled(a->recordCount() > 0);
    ButtNovy->setEnabled(IsValidNewText(ReadCombination(), a->recordCount()));
    ShowCurrentText();
}

void TFrmAstroVyklad::KeepListOnEditedText() {
    db::Dataset* a = Astro();
    // Without a bound model there is no grid to move.
    if (!a || !model_) return;
    const bool was = filling_;
    filling_ = true;
    // An edited row is selected again. A new text has no row in the grid, so the selection is
    // cleared.
    if (a->state() == db::DatasetState::Edit && a->currentIndex() >= 0)
        Grid1->selectionModel()->setCurrentIndex(Grid1->model()->index(a->currentIndex(), 0),
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        Grid1->selectionModel()->clear();
    filling_ = was;
}

// ---------------------------------------------------------------- the sets

void TFrmAstroVyklad::FillSetList() {
    const bool was = filling_;
    filling_ = true;
    ListBox1->clear();
    if (db::Dataset* s = IfOpen(DB.TableSada)) {
        UseCzechOrder(*s);
        // The current item becomes the set named by the keys::Sada setting. The items follow the
        // set table's Czech order, so item r is record r.
        s->locate("Tbl", db::Value(ReadSetting(keys::Sada)));
        for (int r = 0; r < s->recordCount(); ++r) ListBox1->addItem(Q(s->recordAt(r).asText("Nazev")));
        ListBox1->setCurrentRow(s->currentIndex());
    }
    filling_ = was;
}

bool TFrmAstroVyklad::ActivateSet(int row) {
    db::Dataset* s = IfOpen(DB.TableSada);
    // The set's table is checked before the pending text is settled. Only after both succeed does
    // the set cursor move, so a failure leaves it on the old set.
    if (!s || row < 0 || row >= s->recordCount()) return false;
    const std::string tbl = s->recordAt(row).asText("Tbl");
    if (!CheckedSetTable(DB.texty, tbl, nullptr)) {
        ShowNotice(GetPhrase(kSetUnreadable) + "\n" + s->recordAt(row).asText("Nazev"));
        return false;
    }
    if (!SettlePendingText() || !SelectInterpretationSet(tbl)) return false;
    s->moveTo(row);
    return true;
}

void TFrmAstroVyklad::AfterSetChange() {
    BindGrid();
    FilterInterpretationEditor();
}

void TFrmAstroVyklad::ListBox1Change() {
    if (!isVisible()) return;
    // A failed activation rebuilds the list, which puts its current item back on the active set.
    if (!ActivateSet(ListBox1->currentRow())) {
        FillSetList();
        return;
    }
    AfterSetChange();
}

void TFrmAstroVyklad::EditSet(bool newSet) {
    db::Dataset* s = IfOpen(DB.TableSada);
    // A new set needs no current set, while renaming needs one. NewSetMode tells the set dialog
    // which of the two it is doing.
    if (!s || (!newSet && s->currentIndex() < 0)) return;
    if (!SettlePendingText()) return;
    NewSetMode = newSet;
    CreateInterpretationEditor(parentWidget());
    FrmSada->ShowModal();
    // The list and the grid are rebuilt after the dialog, whether it was accepted or cancelled.
    FillSetList();
    AfterSetChange();
}

void TFrmAstroVyklad::Button1Click() { EditSet(true); }

void TFrmAstroVyklad::Button2Click() { EditSet(false); }

void TFrmAstroVyklad::Button3Click() { DeleteInterpretationSet(); }

void TFrmAstroVyklad::DeleteInterpretationSet() {
    db::Dataset* s = IfOpen(DB.TableSada);
    if (!s || s->currentIndex() < 0) return;
    // The last remaining set is never deleted.
    if (s->totalCount() == 1) {
        ShowNotice(GetPhrase(1236));
        return;
    }
    if (!AskQuestion(GetPhrase(1234))) return;
    SetTableFault fault = SetTableFault::None;
    // The deletion is planned first. Without a plan nothing is closed, and the notice names the
    // set's table.
    const std::optional<SetDeletion> plan = PlanSetDeletion(DB.texty, *s, &fault);
    if (!plan) {
        ShowNotice(GetPhrase(kTableNameRefused) + "\n" + s->asText("Tbl"));
        return;
    }
    // The set's own table is closed first: a pending text of it is dropped, not written into it.
    db::Dataset* astro = DB.Astro();
    // The set is the active one when its table name matches the open table's name, compared
    // case-folded.
    const bool active = astro && astro->isOpen() && !plan->table.empty() &&
                        db::EqualsFolded(astro->tableName(), plan->table);
    if (active) {
        ReleaseGrid();
        if (Editing(astro)) astro->cancel();
        astro->close();
    }
    std::string error;
    if (!DeleteInterpretationSetRows(DB.texty, *plan, &error)) {
        // On failure, the active table that was closed is reopened, put back in order and moved to
        // its first row before the notice.
        if (active && astro->open()) {
            OrderSet(*astro);
            astro->first();
        }
        ShowNotice(GetPhrase(kDeleteFailed) + "\n" + error);
        AfterSetChange();
        return;
    }
    // After a deletion, the set list is read again and its first set becomes the active one.
    ReloadSets(*s);
    s->first();
    if (!s->isEmpty()) SelectInterpretationSet(s->asText("Tbl"));
    FillSetList();
    AfterSetChange();
}

// ---------------------------------------------------------------- the set dialog

void TFrmSada::FormShow() {
    setWindowTitle(Q(GetPhrase(507)));
    Label1->setText(Q(GetPhrase(480) + ":"));
    Label2->setText(Q(GetPhrase(1354) + ":"));
    Edit1->setPlaceholderText(Q(GetPhrase(kSetNamePrompt)));
    Button1->setText(Q(GetPhrase(299)));
    Button2->setText(Q(GetPhrase(1029)));
    SetGlow(Edit1, false);
    db::Dataset* s = IfOpen(DB.TableSada);
    // The fields are filled from the current set only when renaming. A new set starts empty.
    const bool current = !NewSetMode && s && s->currentIndex() >= 0;
    Edit1->setText(current ? Q(s->asText("Nazev")) : QString());
    Memo1->setPlainText(current ? Q(s->asText("Popis")) : QString());
    Edit1->setFocus();
}

void TFrmSada::FormClose() {
    // Closing cancels any edit left on the set table.
    if (db::Dataset* s = IfOpen(DB.TableSada); Editing(s)) s->cancel();
}

void TFrmSada::Button1Click() { SaveInterpretationSet(); }

void TFrmSada::Button2Click() {
    SetGlow(Edit1, false);
    reject();
}

void TFrmSada::Edit1Exit() { SetGlow(Edit1, false); }

void TFrmSada::SaveInterpretationSet() {
    const std::string name = SingleLineName(S(Edit1->text()));
    // A name that is empty after SingleLineName makes the field glow and keeps the dialog open.
    if (name.empty()) {
        SetGlow(Edit1, true);
        Edit1->setFocus();
        return;
    }
    db::Dataset* s = IfOpen(DB.TableSada);
    if (!s) return;
    std::string error;
    if (NewSetMode) {
        // A created set has its table name returned. The list is read again before that table is
        // selected.
        const std::optional<std::string> table = CreateInterpretationSet(DB.texty, name, S(Memo1->toPlainText()), &error);
        if (!table) {
            ShowNotice(GetPhrase(kCreateFailed) + "\n" + error);
            return;
        }
        ReloadSets(*s);
        SelectInterpretationSet(*table);
    } else if (!RenameInterpretationSet(*s, name, S(Memo1->toPlainText()), &error)) {
        // Either failure keeps the dialog open, and a rename failure with an empty error shows no
        // notice.
        if (!error.empty()) ShowNotice(error);
        return;
    }
    accept();
}
