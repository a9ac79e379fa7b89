// Vyber: the object choice window TFrmVyber (object FrmVyber). The user moves
// objects between an offer list and a chosen list, one kind at a time (planets,
// points, asteroids, Arabic parts, fixed stars); a save rebuilds the body slots
// in ascending object code, stores them in "Objekt1".."Objekt30" and carries
// each object's per-chart-slot show flag over to its new body slot.
#pragma once

#include <QString>
#include <QStringList>

#include "ui/Window.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QToolButton;

// ShowModal (from the skeleton) opens it modally; Accepted after a save.
class TFrmVyber : public Window<TFrmVyber> {
    Q_OBJECT
public:
    // The object kinds of the selector, with the codes each offers.
    struct Kind {
        int phrase;  // caption
        int first, last;
    };
    static constexpr int kKinds = 5;
    static const Kind Kinds[kKinds];
    static constexpr int kMaxChosen = 30;

    explicit TFrmVyber(QWidget* parent = nullptr);

    void FormShow() override;
    void TranslateObjectsForm();
    // Another kind chosen in Radio1 (item index 0..4).
    void Radio1RadioButtonChange(int index);
    // Both grids filled for kind 0..4: the offered objects of the kind in Grid1,
    // the chosen ones in Grid2, in code order.
    void FillGrids(int kind);
    // A row of the offer or the chosen grid selected.
    void Grid1SelectCell(int row);
    void Grid2SelectCell(int row);
    void ButtonTamClick();
    void Grid1DblClick();
    void ButtonZpetClick();
    void Grid2DblClick();
    // A key in either grid: true when it was swallowed (Delete removes no row).
    bool Grid2KeyDown(int key);
    void Button1Click();
    void Button2Click();
    void FormClose() override;

    // Codes of the chosen objects as decimal text, in the order they were chosen;
    // alive while the window is shown.
    QStringList ObjectChoiceList;
    QString SelectedOfferCode;
    QString SelectedChosenCode;

    QGroupBox* Radio1;
    QRadioButton* Radio1Item[kKinds];
    QButtonGroup* Radio1Items;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QTableWidget* Grid1;
    QTableWidget* Grid2;
    QToolButton* ButtonTam;
    QToolButton* ButtonZpet;
    QPushButton* Button1;
    QPushButton* Button2;

protected:
    void Translate() override { TranslateObjectsForm(); }
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    int ShownKind() const;
    void ShowKind(int kind);
    void SelectionChanged(QTableWidget* grid);
    void FitGridsToNames();
};

extern TFrmVyber* FrmVyber;

// Creates the window once (it lives until the program ends).
void CreateObjectChoiceWindow(QWidget* parent);
// The main window's object choice command: creates the window when needed and
// shows it modally; Accepted after a save.
int OpenObjectChoiceWindow();
