// Symbol: the degree symbolism window TFrmSymbol (object FrmSymbol). Shows and
// edits the text of one zodiac degree (0..359) in one of the three symbol
// systems of table "Symbol", in the column of the current language. A degree
// gets a row only once text is typed for it, and loses it only when it holds
// no text in any language.
#pragma once

#include "ui/Window.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// ShowModal (from the skeleton) opens it modally, always on degree 0 of system 1.
class TFrmSymbol : public Window<TFrmSymbol> {
    Q_OBJECT
public:
    explicit TFrmSymbol(QWidget* parent = nullptr);

    // --- handlers ---
    void FormShow() override;
    void FormClose() override;
    void TranslateSymbolWindow();
    void SpinBox1ChangeTracking();
    void Radio1RadioButtonChange();
    void Button1Click();
    // Leaves the degree shown (its text stored) and shows the degree and system of the controls.
    void ShowDegreeSymbol();

    QLabel *Label1, *Label2;
    QSpinBox* SpinBox1;
    QGroupBox* Radio1;
    QRadioButton* Radio1Item[3];
    QButtonGroup* Radio1Items;
    QPlainTextEdit* Memo1;
    QPushButton* Button1;

protected:
    void Translate() override { TranslateSymbolWindow(); }
    void PlaceWindow() override;

private:
    void BuildControls();
    void ConnectHandlers();
    // Stores the memo's text for the degree it shows.
    void LeaveShownDegree();
    // The system (1..3) and degree the memo shows; degree -1 while none is shown.
    int shownSystem_ = 1, shownDegree_ = -1;
    // The language column the memo is bound to (0 "NoteCZ", 1 "NoteSK", 2 "NoteEN").
    int column_ = 0;
};

extern TFrmSymbol* FrmSymbol;

// Creates the window once; it lives with `parent`.
void CreateSymbolWindow(QWidget* parent);
// The main window's degree symbolism command: the window, modally.
void OpenSymbolWindow();
