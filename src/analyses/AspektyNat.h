// AspektyNat: TFrmAspektyNat, the aspects of the chart shown in the main
// window as a matrix: a single chart against itself, an outer chart (partner
// or transit) against the natal one; aspects in longitude or parallels in
// declination or latitude. Each aspect cell carries a comment with its full
// description; the matrix saves as a landscape PDF or as Excel.
#pragma once

#include "ui/Window.h"
#include "ui/grid/StringGrid.h"

class QPushButton;
class TFrameTabUloz;
namespace analyses { class ItemGroup; }

class TFrmAspektyNat : public Window<TFrmAspektyNat> {
    Q_OBJECT
public:
    explicit TFrmAspektyNat(QWidget* parent = nullptr);
    ~TFrmAspektyNat() override;

    // --- handlers ---
    void TranslateAspectGridForm();
    void FormShow() override;
    // The matrix of the kind chosen: 0 longitude, 1 declination, 2 latitude.
    void RadioTypAspektuRadioButtonChange(int item);
    void GridAspektyGetCellLayout(int col, int row, ui::CellLayout& layout) const;
    void FrameTabUloz1Button2Click();
    void Button1Click();

    // --- controls ---
    TFrameTabUloz* FrameTabUloz1;
    ui::StringGridView* GridAspekty;
    QWidget* Panel1;
    analyses::ItemGroup* RadioTypAspektu;
    QPushButton* Button1;

    // The matrix the grid shows.
    ui::StringGrid Cells;

protected:
    void Translate() override { TranslateAspectGridForm(); }

private:
    void BuildControls();
    void ConnectHandlers();
};

extern TFrmAspektyNat* FrmAspektyNat;

// Creates the window once (the main window is its owner).
void CreateAspectGridWindow(QWidget* mainWindow);
// Shows it modally (created first when missing).
void ShowAspectGridWindow();
