// The numerology text editor's handlers: the choice, new, save, cancel,
// delete and close, on the main window's table "Numera".
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "core/Phrases.h"
#include "db/SilentAbort.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "texts/VykladyNumera.h"
#include "texts/vykladynumera/rules.h"
#include "texts/vykladynumera/store.h"
#include "ui/Glow.h"
#include "ui/Phrases.h"

namespace {

// True while the table is in insert or edit state with unsaved changes. It is false for a null
// table, so callers may pass IfOpen's result unchecked.
bool Pending(const db::Dataset* t) { return t && t->state() != db::DatasetState::Browse; }

}  // namespace

// Resets the window to the first choice each time it is shown: life number, number 1, "0x" with
// the times combo disabled, and no glow. filling_ stays raised while the controls are refilled, so
// their signals do not filter for each step, and FilterNumeraEditor then runs once for the final
// choice.
void TFrmNumVyklad::FormShow() {
    SetGlow(Edit1, false);
    SetGlow(Memo1, false);
    filling_ = true;
    RadioItems[0]->setChecked(true);
    ComboCislo->clear();
    // Item i of the number combo stands for number i+1, as ChoiceOfControls expects.
    for (int n = 1; n <= 9; ++n) ComboCislo->addItem(QString::number(n));
    ComboCislo->setCurrentIndex(0);
    ComboKrat->clear();
    for (int n = 0; n <= 9; ++n) ComboKrat->addItem(QString::number(n) + QLatin1Char('x'));
    ComboKrat->setCurrentIndex(0);
    ComboKrat->setEnabled(false);
    filling_ = false;
    FilterNumeraEditor();
}

void TFrmNumVyklad::FormClose() {
    db::Dataset* t = IfOpen(DB.TableNumera);
    if (!t) return;
    // The table is never left half edited for the report or the close of the
    // program: a complete text is saved, an incomplete one (its glow shown) dropped.
    if (Pending(t) && !PostNumeraText() && Pending(t)) t->cancel();
    // Closing shows every row of the table again.
    numerology::UnfilterNumera(*t);
}

// The times combo matters only for digit occurrences (radio item 1), so it is enabled just then.
void TFrmNumVyklad::RadioTyp1RadioButtonChange() {
    ComboKrat->setEnabled(RadioIndex() == 1);
    FilterNumeraEditor();
}

void TFrmNumVyklad::ComboCisloChange() { FilterNumeraEditor(); }

// Shows the rows of the current choice. A pending row is saved first. If it cannot be saved, the
// controls are set back to that row's Typ, Cislo and Krat and the filter stays as it was, so the
// user cannot leave an unfinished text for another choice.
void TFrmNumVyklad::FilterNumeraEditor() {
    db::Dataset* t = IfOpen(DB.TableNumera);
    if (!t) return;
    if (Pending(t) && !PostNumeraText()) {
        // The unfinished text keeps its choice on the screen until it is
        // completed or cancelled.
        const db::Record r = t->record();
        filling_ = true;
        // Typ 2 maps back to radio item 1 and any other Typ to item 0, the inverse of
        // ChoiceOfControls.
        RadioItems[r.asInt("Typ") == 2 ? 1 : 0]->setChecked(true);
        ComboKrat->setEnabled(RadioIndex() == 1);
        // For example, Typ 2, Cislo 5 and Krat 3 select radio item 1, number item 4 and times item
        // 3.
        ComboCislo->setCurrentIndex(static_cast<int>(r.asInt("Cislo")) - 1);
        if (RadioIndex() == 1) ComboKrat->setCurrentIndex(static_cast<int>(r.asInt("Krat")));
        filling_ = false;
        return;
    }
    // Radio item 1, number item 4 and times item 3 give kind 2, number 5 and times 3, so only rows
    // with Typ 2, Cislo 5 and Krat 3 stay visible.
    numerology::FilterNumera(*t, numerology::ChoiceOfControls(RadioIndex(), ComboCislo->currentIndex(),
                                                              ComboKrat->currentIndex()));
    ShowRow();
    UpdateButtons();
}

// Returns true when nothing is pending or the pending row was posted. The heading is checked
// before the text. The first blank one gets its glow and the focus, and the function returns false
// without posting. After a successful post the choice is filtered again.
bool TFrmNumVyklad::PostNumeraText() {
    db::Dataset* t = IfOpen(DB.TableNumera);
    if (!Pending(t)) return true;
    const db::Record r = t->record();
    switch (numerology::CheckNumeraText(r.asText(NumeraTitleField), r.asText(NumeraTextField))) {
    case numerology::NumeraFault::EmptyHeading:
        SetGlow(Edit1, true);
        Edit1->setFocus();
        return false;
    case numerology::NumeraFault::EmptyText:
        SetGlow(Memo1, true);
        Memo1->setFocus();
        return false;
    case numerology::NumeraFault::None: break;
    }
    if (!numerology::PostNumera(*t)) return false;
    FilterNumeraEditor();
    return true;
}

// New works only when the choice has no row and nothing is pending, as UpdateButtons enables it.
// The new row gets the choice's Typ, Cislo and Krat and a ready heading, so the focus goes
// straight to the text.
void TFrmNumVyklad::Button2Click() {
    db::Dataset* t = IfOpen(DB.TableNumera);
    if (!t || Pending(t) || !t->isEmpty()) return;
    const numerology::NumeraChoice c =
        numerology::ChoiceOfControls(RadioIndex(), ComboCislo->currentIndex(), ComboKrat->currentIndex());
    numerology::StartNumeraText(*t, c, numerology::NewTextHeading(c));
    ShowRow();
    UpdateButtons();
    Memo1->setFocus();
}

// The result is ignored because a failed check has already shown its glow and moved the focus.
void TFrmNumVyklad::Button1Click() { (void)PostNumeraText(); }

// Cancel drops the pending insert or edit. ShowRow then shows the stored row again, or empty
// read-only fields.
void TFrmNumVyklad::Button4Click() {
    db::Dataset* t = IfOpen(DB.TableNumera);
    if (!Pending(t)) return;
    t->cancel();
    SetGlow(Edit1, false);
    SetGlow(Memo1, false);
    ShowRow();
    UpdateButtons();
}

// Delete never applies to a row being inserted. After the user confirms, a pending edit is
// cancelled first, so the stored row is the one deleted.
void TFrmNumVyklad::Button5Click() {
    db::Dataset* t = IfOpen(DB.TableNumera);
    if (!t || t->isEmpty() || t->state() == db::DatasetState::Insert) return;
    if (!AskQuestion(GetPhrase(1239))) return;
    if (Pending(t)) t->cancel();
    (void)numerology::DeleteNumera(*t);
    FilterNumeraEditor();
}

void TFrmNumVyklad::Button3Click() { close(); }

// The glow returns only on the next failed save.
void TFrmNumVyklad::Edit1Exit() { SetGlow(Edit1, false); }
void TFrmNumVyklad::Memo1Exit() { SetGlow(Memo1, false); }

// textEdited fires only for typing, so ShowRow's setText never starts an edit. Each keystroke
// writes into the row and opens an edit of a browsed row when needed.
void TFrmNumVyklad::Edit1Change() {
    if (db::Dataset* t = IfOpen(DB.TableNumera)) (void)numerology::SetNumeraHeading(*t, Edit1->text().toStdString());
    UpdateButtons();
}

// textChanged also fires on setPlainText, so the filling_ guard set in ShowRow is what keeps a
// shown text from being written back.
void TFrmNumVyklad::Memo1Change() {
    if (db::Dataset* t = IfOpen(DB.TableNumera))
        (void)numerology::SetNumeraText(*t, Memo1->toPlainText().toStdString());
    UpdateButtons();
}

void TFrmNumVyklad::ShowRow() {
    db::Dataset* t = IfOpen(DB.TableNumera);
    // A pending insert counts as a row even though the filtered table may be empty.
    const bool row = t && (!t->isEmpty() || Pending(t));
    filling_ = true;
    Edit1->setText(row ? Q(t->asText(NumeraTitleField)) : QString());
    Memo1->setPlainText(row ? Q(t->asText(NumeraTextField)) : QString());
    filling_ = false;
    // Without a text of the choice there is nothing to type into until New.
    Edit1->setReadOnly(!row);
    Memo1->setReadOnly(!row);
}

// A choice with a saved text gets New off and Delete on. During an insert both are off. An empty
// choice gets only New.
void TFrmNumVyklad::UpdateButtons() {
    db::Dataset* t = IfOpen(DB.TableNumera);
    const bool match = t && !t->isEmpty();
    const bool inserting = t && t->state() == db::DatasetState::Insert;
    Button2->setEnabled(!match && !inserting);
    Button5->setEnabled(match && !inserting);
}
