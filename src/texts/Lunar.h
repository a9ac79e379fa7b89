// Lunar: TFrmLunar (object FrmLunar), the lunar calendar for gardeners: one
// row per day of a chosen month with the date and weekday, the Moon's sign,
// phase, course, node and apsis with their local times, and the garden work of
// table "Luna" that suits the day; opens the activity editor and the settings
// dialog and saves the month as PDF or Excel.
#pragma once

#include "ui/Window.h"
#include "ui/grid/StringGrid.h"

class QLabel;
class QPushButton;
class QSpinBox;
class TFrameTabUloz;

class TFrmLunar : public Window<TFrmLunar> {
    Q_OBJECT
public:
    explicit TFrmLunar(QWidget* parent = nullptr);

    // --- handlers ---
    void TranslateLunarForm();
    void FormShow() override;
    void Button3Click();  // builds the shown month
    void Button4Click();  // next month
    void Button5Click();  // previous month
    void Button1Click();  // the activity editor
    void Button6Click();  // the settings
    void Button2Click();  // close
    void FrameTabUloz1Button2Click();
    void FrameTabUloz1Button3Click();
    void Grid1GetCellLayout(int col, int row, ui::CellLayout& layout) const;

    // --- the steps of a build ---
    void ShowLunarMonthCaption();
    void FillLunarMoonColumn();
    void FillLunarActivities();

    // --- controls ---
    QLabel *Label1, *Label2;
    QSpinBox *SpinMesic, *SpinRok;
    QPushButton *Button3, *Button4, *Button5, *Button1, *Button6, *Button2;
    TFrameTabUloz* FrameTabUloz1;
    ui::StringGridView* Grid1;
    // The month's table: row 0 the captions, row d day d.
    ui::StringGrid Cells;

protected:
    void Translate() override { TranslateLunarForm(); }

private:
    void BuildControls();
    void ConnectHandlers();
    // D day rows under the caption row, the columns at their widths.
    void ShapeGrid(int days);
    // Columns as wide as their widest line (at least 110, 110, 568 pixels),
    // rows of at least 100 pixels, higher where a cell has more lines.
    void FitRowHeights();
    // The width the table needs to show its columns whole.
    int TableWidth() const;
    int month_ = 1, year_ = 2000;  // of the last build
};

extern TFrmLunar* FrmLunar;

// Creates the lunar calendar, its activity editor and its settings dialog (once).
void CreateLunarWindows(QWidget* parent);
// The main window's lunar calendar command: the calendar, modally, on the current month.
void ShowLunarCalendar();
