// TibetHoroskop: the four pillars window TFrmTibet (object FrmTibet). It shows
// for the chart shown the year, month, day and hour pillars (branch and stem,
// from the universal moment), the balance of odd and even values, the
// relations between the four branches, and the stems of the pillars and of the
// branches with their relation to the day stem and its score. Everything is
// computed anew at each show (texts/tibethoroskop/); both tables are exported
// through their own export frame, whose three switches follow each other.
#pragma once

#include "texts/tibethoroskop/pillars.h"
#include "texts/tibethoroskop/tables.h"
#include "ui/Window.h"
#include "ui/grid/StringGrid.h"

class QLabel;
class QPushButton;
class QSplitter;
class FitScrollArea;
class QTableWidget;
class TFrameTabUloz;

class TFrmTibet : public Window<TFrmTibet> {
    Q_OBJECT
public:
    explicit TFrmTibet(QWidget* parent = nullptr);

    // ---- handlers
    // Captions, both frames' title and switches, then steps 0 to 9 for the shown chart.
    void FormShow() override;
    void TranslateTibet();
    void Button1Click();
    // A switch of one frame: its own setting written, the other frame's switch set alike.
    void FrameCheckBoxChange(TFrameTabUloz* from, int box);
    // The Excel save of a frame, bound to its own table.
    void FrameTabUloz1Button3Click();
    void FrameTabUloz2Button3Click();
    void FrameTabUloz2Button2Click();

    // What the last show computed and laid out.
    pillars::Chart Result;
    pillars::Table Table1, Table2;
    // The tables the export frames save.
    ui::StringGrid Adv1Cells, Adv2Cells;

    TFrameTabUloz* FrameTabUloz1;
    TFrameTabUloz* FrameTabUloz2;
    QLabel* Label1;
    QLabel* Label2;
    QTableWidget* Adv1;
    QTableWidget* Adv2;
    QSplitter* Splitter1;
    // The splitter, in a scroll area for a small screen.
    FitScrollArea* Body;
    QPushButton* Button1;

protected:
    void Translate() override { TranslateTibet(); }

private:
    void BuildControls();
    void ConnectHandlers();
};

extern TFrmTibet* FrmTibet;

// Creates the window once; it lives with `parent`.
void CreateFourPillarsWindow(QWidget* parent);
// Shows it modally (the main window checks first that the birth time is known).
void ShowFourPillarsWindow();
