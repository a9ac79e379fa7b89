// Sumar: TFrmSumar, the distribution summary of the chart shown in the main
// window: the planets by sign quality and house kind, by element of sign and
// of house, by odd and even signs and by the halves of the chart, with the
// chart's dominant traits; for an outer chart each count as the pair natal -
// outer and the similarity of the two charts instead of the traits.
#pragma once

#include <map>

#include "ui/ElidedLabel.h"
#include "ui/Window.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

class TFrmSumar : public Window<TFrmSumar> {
    Q_OBJECT
public:
    explicit TFrmSumar(QWidget* parent = nullptr);
    ~TFrmSumar() override;

    // --- handlers ---
    void TranslateSummaryForm();
    void FormShow() override;
    void Button1Click();

    // --- controls ---
    // The chart's title on one line (a long one cut short, whole in its tool tip).
    ElidedLabel* LabelJmeno;
    // The block headings (Label1, Label22, Label43, Label44, Label57) and the
    // cells of the tables (Label2 to Label21, Label23 to Label42, Label45 to
    // Label56, row by row), by their number.
    std::map<int, QLabel*> Labels;
    QLabel* Label(int n) const;
    QPlainTextEdit* Memo1;
    QPushButton* Button1;

protected:
    void Translate() override { TranslateSummaryForm(); }
    void PlaceWindow() override;

private:
    void BuildControls();
    void ConnectHandlers();
    QScrollArea* scroll_ = nullptr;
};

extern TFrmSumar* FrmSumar;

// Creates the window once (the main window is its owner).
void CreateSummaryWindow(QWidget* mainWindow);
// Shows it modally (created first when missing).
void ShowSummaryWindow();
