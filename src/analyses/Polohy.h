// Polohy: TFrmPolohy, the position tables of the chart shown in the main
// window: the planets and asteroids, the house cusps, and the other points
// (nodes and angles, Arabic parts, fixed stars), each tab savable as PDF or
// Excel. Filled at each showing; later changes of the chart are not followed.
#pragma once

#include "ui/Window.h"
#include "ui/grid/StringGrid.h"

class QLabel;
class QPushButton;
class QTabWidget;
class TFrameTabUloz;

class TFrmPolohy : public Window<TFrmPolohy> {
    Q_OBJECT
public:
    explicit TFrmPolohy(QWidget* parent = nullptr);
    ~TFrmPolohy() override;

    // --- handlers ---
    void TranslatePositionsForm();
    void FormShow() override;
    void GridPLanetyGetCellLayout(int col, int row, ui::CellLayout& layout) const;
    // Serves GridDomy and GridBody.
    void GridDomyGetCellLayout(int col, int row, ui::CellLayout& layout) const;
    // The grid of the tab shown, saved as a portrait PDF or as Excel.
    void FrameTabUloz1Button2Click();
    void FrameTabUloz1Button3Click();
    void Button1Click();

    // The grid of the tab shown (tab 0 bodies, 1 houses, 2 other points).
    const ui::StringGrid* ShownGrid() const;

    // --- controls ---
    TFrameTabUloz* FrameTabUloz1;
    QTabWidget* TabControl1;
    QWidget* TabItem1;
    QWidget* TabItem2;
    QWidget* TabItem3;
    ui::StringGridView* GridPLanety;
    QWidget* Panel4;
    QLabel* LabelSystem;
    ui::StringGridView* GridDomy;
    ui::StringGridView* GridBody;
    QWidget* Panel2;
    QPushButton* Button1;

    // The tables the grids show.
    ui::StringGrid PlanetyCells, DomyCells, BodyCells;

protected:
    void Translate() override { TranslatePositionsForm(); }
    void PlaceWindow() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void BuildControls();
    void ConnectHandlers();
    // The strength column takes the room the other columns leave (its texts
    // wrap where that is too little); the rows grow to the wrapped lines.
    void FitStrengthColumn();
    void FitBodyRows();
};

extern TFrmPolohy* FrmPolohy;

// Creates the window once (the main window is its owner).
void CreatePositionsWindow(QWidget* mainWindow);
// Shows it modally (created first when missing).
void ShowPositionsWindow();
