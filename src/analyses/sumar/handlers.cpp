// The summary window's handlers.
#include "analyses/Sumar.h"

#include <QLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

#include "analyses/Common.h"
#include "analyses/sumar/rules.h"
#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "shell/Captions.h"


namespace {

// The heading of each block, in the order of the blocks.
constexpr int kHeadings[][2] = {{1, 128}, {22, 131}, {43, 132}, {44, 161}};
// The first cell label of each table.
constexpr int kFirstCell[] = {2, 23, 45, 49};

}  // namespace

// Headings are labels 1, 22, 43 and 44. Cell labels are numbered on from each table's first label
// in row order: 2 to 21, 23 to 42, 45 to 48, and 49 to 56. These ranges depend on the cell counts
// of SummaryTables. Only caption and empty cells get text here; an empty cell, phrase 0, is
// cleared. Count cells are filled by FormShow.
void TFrmSumar::TranslateSummaryForm() {
    setWindowTitle(Q(GetPhrase(655)));
    for (const auto& h : kHeadings) Label(h[0])->setText(Q(GetPhrase(h[1]) + ":"));
    const std::vector<sumar::Table>& tables = sumar::SummaryTables();
    for (size_t t = 0; t < tables.size(); ++t) {
        int n = kFirstCell[t];
        for (const sumar::Cell& c : tables[t].cells) {
            QLabel* l = Label(n++);
            if (!c.count) l->setText(c.phrase ? Q(GetPhrase(c.phrase)) : QString());
        }
    }
    Button1->setText(Q(GetPhrase(1029)));
}

// A slot past kNatalSlot is an outer chart. Each count is then shown as the natal count followed
// by the outer one, and label 57 shows their similarity. Otherwise the counts stand alone, label
// 57 becomes a caption, and Memo1 shows the slot's summary codes when the slot is in range.
void TFrmSumar::FormShow() {
    const int s = CurrentChartSlot;
    const bool outer = s > kNatalSlot;
    const int t = outer ? kNatalSlot : s;
    LabelJmeno->setText(Q(ChartCaption()));
    const sumar::Counts chart = sumar::CountsOf(t);
    const sumar::Counts other = sumar::CountsOf(s);
    const std::vector<sumar::Table>& tables = sumar::SummaryTables();
    for (size_t k = 0; k < tables.size(); ++k) {
        int n = kFirstCell[k];
        for (const sumar::Cell& c : tables[k].cells) {
            QLabel* l = Label(n++);
            if (c.count) l->setText(Q(sumar::CellText(chart, outer ? &other : nullptr, c.group, c.index)));
        }
    }
    Memo1->clear();
    if (outer) {
        Label(57)->setText(Q(GetPhrase(505) + ": " + std::to_string(sumar::SimilarityPercent(chart, other)) + " %"));
    } else {
        Label(57)->setText(Q(GetPhrase(165) + ":"));
        if (s >= 0 && s < kChartSlots) Memo1->setPlainText(Q(SummaryCodes[s]));
    }
}

void TFrmSumar::PlaceWindow() {
    // As large as the blocks need (the screen may allow less).
    QWidget* body = scroll_->widget();
    const QSize inner = body->sizeHint();
    const int bar = scroll_->verticalScrollBar()->sizeHint().width();
    // The button row: its margins (6 and 10) and the layout's spacing above it.
    const int buttons = Button1->sizeHint().height() + 16 + std::max(0, layout()->spacing());
    // The width adds the vertical scroll bar so that the bar does not cover the blocks. The window
    // is never narrower than 560, and the height has no minimum.
    resize(QSize(inner.width() + bar, inner.height() + buttons + 2).expandedTo(QSize(560, 0)));
}

void TFrmSumar::Button1Click() { close(); }
