// Tabulka: TFrmTabulka, the result window of every period search. Each search
// opens a new one; several may be open at once; each frees itself on close.
#pragma once

#include <functional>
#include <vector>

#include "analyses/PeriodTables.h"
#include "core/Konstanty.h"
#include "texts/Texty.h"
#include "ui/Window.h"
#include "ui/grid/StringGrid.h"

class QPushButton;
class TFrameTabUloz;

// Which search filled a result window.
enum class ResultSource : Byte {
    None = 0,
    AspectsOverPeriod = 1,  // Grid2 holds the codes of each row
    AspectOrReturn = 2,
    HouseEntries = 3,
    SignEntries = 4,
    PhaseReturns = 5,
    Ephemeris = 6,
};
extern ResultSource ResultTableSource;

class TFrmTabulka : public Window<TFrmTabulka, FormWidget> {
    Q_OBJECT
public:
    explicit TFrmTabulka(QWidget* owner = nullptr);
    ~TFrmTabulka() override;

    // Captions, placement, the export frame's boxes and binding, the captured
    // natal person and source, the interpretation buttons (step list "Show").
    void FormShow() override;
    void TranslateResultTable();
    // A click on cell (column, row) of Grid1: the cell's moment into a chart slot.
    void Grid1CellClick(int col, int row);
    void Grid1GetCellLayout(int col, int row, ui::CellLayout& layout) const;
    // The interpretation listing of the found aspects (aspects over a period).
    void ButtVykladyClick();
    void ButtSadaClick();
    void FrameTabUloz1Button2Click();
    void FrameTabUloz1Button3Click();
    void Button1Click();

    // What the search leaves for a language switch, which writes the table's
    // title (LabelJmeno, written at once here) and its rows anew in the new
    // language from it: the maker of the title and the search's writer of the
    // rows (set once the rows are there).
    void SetTitle(std::function<QString()> title);
    analyses::TableWriter WriteRowsAgain;

    int IDOsoby = kNoRowId;
    int IDMIsta = -1;
    ResultSource IDOdkud = ResultSource::None;
    // Set by the search while it fills the window: the cells ignore clicks.
    bool SearchRunning = false;

    TFrameTabUloz* FrameTabUloz1;
    ui::StringGridView* Grid1;  // the view; its model is Cells
    ui::StringGrid Cells;       // the result grid
    ui::StringGrid Grid2;       // aspects over a period: codes of each row (transit, aspect, natal)
    QWidget* Panel1;
    QPushButton* ButtVyklady;
    QPushButton* ButtSada;
    QPushButton* Button1;

protected:
    void Translate() override { TranslateResultTable(); }
    // The captions, the title and the rows in the new language; the rows keep
    // their place in view.
    void LanguageChanged() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // Asks question phrase q and loads the window's person as the natal chart;
    // false when declined or the person is gone.
    bool PersonCheck(int question);

    std::function<QString()> title_;
};

// The result window opened last.
extern TFrmTabulka* FrmTabulka;

// The texts of the active set (TableAstro) for the aspect rows of a window of
// aspects over a period, in row order and table order; each title is Titul +
// " (" + begin + " - " + end + ")".
std::vector<InterpretationEntry> CollectAspectTexts(const TFrmTabulka& w);
// Where ButtVyklady and ButtSada go: the report window's listing
// (ShowInterpretationListing) and the set choice (OpenSetChoice) unless a test
// sets its own.
extern std::function<void(const std::string& heading, const std::string& title,
                          const std::vector<InterpretationEntry>& entries)>
    InterpretationListingHook;
extern std::function<void()> ChooseInterpretationSetHook;

// Creates a result window for a search: ResultTableSource := source, a new
// window shown at once and kept in FrmTabulka.
TFrmTabulka* OpenResultWindow(ResultSource source, QWidget* owner);
