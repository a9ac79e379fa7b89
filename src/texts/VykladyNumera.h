// VykladyNumera: the numerology text editor TFrmNumVyklad (object
// FrmNumVyklad). Edits, in the current language, the text of each life number
// and of each digit with the number of its occurrences in the psychomatrix
// (table "Numera"); at most one text per choice.
#pragma once

#include "ui/Window.h"

class QButtonGroup;
class QComboBox;
class QGraphicsDropShadowEffect;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// ShowModal (from the skeleton) opens it modally; it stays on top. The table
// is filtered to the choice while the editor is open.
class TFrmNumVyklad : public Window<TFrmNumVyklad> {
    Q_OBJECT
public:
    explicit TFrmNumVyklad(QWidget* parent = nullptr);

    // --- handlers ---
    void FormShow() override;
    void FormClose() override;
    void TranslateNumerologyEditor();
    void RadioTyp1RadioButtonChange();
    void ComboCisloChange();
    void Button2Click();
    void Button1Click();
    void Button4Click();
    void Button5Click();
    void Button3Click();
    void Edit1Exit();
    void Memo1Exit();
    void Edit1Change();
    void Memo1Change();
    // Shows the rows of the choice (a pending text saved first when complete).
    void FilterNumeraEditor();
    // Saves a pending text when it is complete; otherwise its glow and the
    // focus show what is missing. False when nothing could be saved.
    bool PostNumeraText();

    // --- controls ---
    QGroupBox* RadioTyp1;
    QButtonGroup* RadioTyp1Items;
    QRadioButton* RadioItems[2];
    QLabel *Label1, *LabelKrat, *Label3, *Label2;
    QComboBox *ComboCislo, *ComboKrat;
    QLineEdit* Edit1;
    QPlainTextEdit* Memo1;
    QGraphicsDropShadowEffect *ShadowEdit, *ShadowMemo;
    QPushButton *Button2, *Button1, *Button4, *Button5, *Button3;

    // The radio item chosen (0 life number, 1 digit occurrences).
    int RadioIndex() const;

protected:
    void Translate() override { TranslateNumerologyEditor(); }

private:
    void BuildControls();
    void ConnectHandlers();
    // Edit1 and Memo1 from the current row (without firing their change handlers).
    void ShowRow();
    void UpdateButtons();

    bool filling_ = false;
};

extern TFrmNumVyklad* FrmNumVyklad;

// Creates the numerology text editor (once, at start).
void CreateNumerologyEditor(QWidget* parent);
// The main window's numerology texts command: the editor, modally.
void OpenNumerologyEditor();
