// AstroVyklad: the interpretation text editor TFrmAstroVyklad (object
// FrmAstroVyklad) and the set dialog TFrmSada (object FrmSada). The editor
// lists the texts of the active set that agree with a chosen combination of
// objects, signs, houses and an aspect, edits, deletes and makes them; its
// upper part switches, creates, renames and deletes the text sets.
#pragma once

#include <vector>

#include "texts/astrovyklad/rules.h"
#include "ui/Window.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class DatasetModel;

// True while the set dialog makes a new set, false while it edits the current one.
extern bool NewSetMode;

// ShowModal (from the skeleton) opens it modally; the skeleton centres it over the main window.
class TFrmAstroVyklad : public Window<TFrmAstroVyklad> {
    Q_OBJECT
public:
    explicit TFrmAstroVyklad(QWidget* parent = nullptr);
    ~TFrmAstroVyklad() override;

    // --- handlers: the texts ---
    void FormShow() override;
    void FormClose() override;
    void TranslateAstroEditor();
    void RadioTypRadioButtonChange();
    void ComboPlaneta1Change();
    void ButtNovyClick();
    void ButtUlozClick();
    void ButtZrusClick();
    void ButtSmazClick();
    // The user chose row `row` of the grid.
    void Grid1SelectCell(int row);
    // Puts the grid's current row and highlight back on the text being edited.
    void KeepListOnEditedText();
    void Memo1Exit();
    void Edit1Exit();
    void Button7Click();
    // The user typed in the title or the text.
    void Edit1Change();
    void Memo1Change();

    // --- handlers: the sets ---
    void ListBox1Change();
    void Button1Click();
    void Button2Click();
    void Button3Click();

    // --- the rules applied to the window ---
    // The texts that agree with the combination, the new and delete buttons.
    void FilterInterpretationEditor();
    // The combination the controls show.
    EditorCombination ReadCombination() const;
    // The title proposed for the combination the controls show.
    std::string DefaultTitle() const;
    // The user's text that has not been saved, before the window moves on: a
    // new text that is still empty goes; otherwise it is written when it passes
    // Save's checks. One that fails them stops the move (false) with the glow
    // and the focus at its empty control, or, when the window closes, goes.
    // A change the file refused stays pending for the next Save.
    bool SettlePendingText(bool closing = false);
    void DeleteInterpretationSet();

    // --- controls ---
    QLabel* Label1;
    QListWidget* ListBox1;
    QPushButton *Button2, *Button1, *Button3;
    QGroupBox* RadioTyp;
    QButtonGroup* RadioTypItems;
    QRadioButton* RadioItems[3];
    QLabel *Label2, *LabelObjekt1, *LabelObjekt2;
    QLabel *Label4, *Label5, *Label6, *Label7, *Label3, *Label8, *Label9, *Label10;
    QComboBox *ComboPlaneta1, *ComboZnameni1, *ComboDum1, *ComboAspekt;
    QComboBox *ComboPlaneta2, *ComboZnameni2, *ComboDum2;
    QPushButton* ButtNovy;
    QLabel* Label11;
    QTableView* Grid1;
    QLabel* Label12;
    QLineEdit* Edit1;
    QPlainTextEdit* Memo1;
    QPushButton *ButtUloz, *ButtZrus, *ButtSmaz, *Button7;
    // The object code of each item of the two object lists.
    std::vector<int> ComboObjectCodes;

protected:
    void Translate() override { TranslateAstroEditor(); }

private:
    void BuildControls();
    void ConnectHandlers();
    void FillChoiceLists();
    void ResetChoices();
    void LabelRowsByKind();
    // The grid on the active set's table (made again after the set changed).
    void BindGrid();
    void ReleaseGrid();
    // The title and the text of the current row (or of the new one) in the edits.
    void ShowCurrentText();
    void UpdateEditButtons();
    // The sets in the list, the active one selected.
    void FillSetList();
    // The set of the list's row made active; false when its table cannot be read.
    bool ActivateSet(int row);
    void AfterSetChange();
    // Opens the set dialog for a new set or the current one.
    void EditSet(bool newSet);
    // The kind and the choices of a combination in the controls (no handler runs).
    void ShowCombination(const EditorCombination& c);
    // Save's checks on the pending text: false with the glow and the focus at
    // the empty text, else at the empty title.
    bool PassesSaveChecks();

    // The combination the list of texts was filtered by last.
    EditorCombination listed_;
    DatasetModel* model_ = nullptr;
    const void* modelTable_ = nullptr;
    bool filling_ = false;  // the program fills controls: their changes are not the user's
};

// Its captions are set when shown; Button1 saves, Button2 closes.
class TFrmSada : public Window<TFrmSada> {
    Q_OBJECT
public:
    explicit TFrmSada(QWidget* parent = nullptr);

    void FormShow() override;
    void FormClose() override;
    void Button1Click();
    void Button2Click();
    void Edit1Exit();
    // Creates the new set or stores the name and description of the current one.
    void SaveInterpretationSet();

    QLabel *Label1, *Label2;
    QLineEdit* Edit1;
    QPlainTextEdit* Memo1;
    QPushButton *Button1, *Button2;
};

extern TFrmAstroVyklad* FrmAstroVyklad;
extern TFrmSada* FrmSada;

// Creates the editor and the set dialog once; they live with `parent`.
void CreateInterpretationEditor(QWidget* parent);
// The main window's text editor command: the editor, modally.
void OpenInterpretationEditor();
