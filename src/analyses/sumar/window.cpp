// The summary window: its controls and their connections.
#include "analyses/Sumar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <string>

#include "analyses/sumar/layout.h"
#include "analyses/sumar/rules.h"
#include "shell/Hlavni.h"
#include "ui/MultiLineEdit.h"

TFrmSumar* FrmSumar = nullptr;

TFrmSumar::TFrmSumar(QWidget* parent) : Window(parent, "FrmSumar", FrmSumar) {
    BuildControls();
    ConnectHandlers();
}

TFrmSumar::~TFrmSumar() = default;

QLabel* TFrmSumar::Label(int n) const {
    const auto i = Labels.find(n);
    return i == Labels.end() ? nullptr : i->second;
}

void TFrmSumar::BuildControls() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The blocks scroll on a screen too small for them.
    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll_);
    // In the area while still empty: the area sizes and shows its widget at
    // once, and measuring the filled blocks there is work the window's show
    // does again.
    scroll_->setWidget(body);
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(16, 10, 16, 10);
    v->setSpacing(6);

    LabelJmeno = Named<ElidedLabel>(body, "LabelJmeno");
    sumar::SetFontSize(LabelJmeno, sumar::kTitleFontSize);
    LabelJmeno->setAlignment(Qt::AlignCenter);
    v->addWidget(LabelJmeno);

    int number = 1;
    // A heading as wide as its text, at the left of its block.
    auto heading = [&](QWidget* parent) {
        QLabel* l = Named<QLabel>(parent, ("Label" + std::to_string(number)).c_str());
        Labels[number++] = l;
        sumar::MakeHeading(l);
        l->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        auto* row = new QHBoxLayout;
        row->addWidget(l);
        row->addStretch(1);
        return row;
    };
    // A table of labels, named row by row after its heading.
    auto table = [&](QWidget* parent, const sumar::Table& t) {
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(18);
        grid->setVerticalSpacing(4);
        for (int r = 0; r < t.rows; ++r)
            for (int c = 0; c < t.columns; ++c) {
                QLabel* l = Named<QLabel>(parent, ("Label" + std::to_string(number)).c_str());
                Labels[number++] = l;
                sumar::MakeCell(l, t.At(c, r), c, t.rowCaptions);
                grid->addWidget(l, r, c);
            }
        return grid;
    };
    const std::vector<sumar::Table>& tables = sumar::SummaryTables();
    v->addLayout(heading(body));
    v->addLayout(table(body, tables[0]));
    v->addSpacing(8);
    v->addLayout(heading(body));
    v->addLayout(table(body, tables[1]));
    v->addSpacing(8);
    // The signs and the houses side by side, each heading over its table.
    auto* sides = new QGridLayout;
    sides->setHorizontalSpacing(40);
    sides->setVerticalSpacing(6);
    sides->addLayout(heading(body), 0, 0);
    sides->addLayout(heading(body), 0, 1);
    sides->addLayout(table(body, tables[2]), 1, 0, Qt::AlignTop);
    sides->addLayout(table(body, tables[3]), 1, 1, Qt::AlignTop);
    sides->setColumnStretch(2, 1);
    v->addLayout(sides);
    v->addSpacing(8);
    v->addLayout(heading(body));
    Memo1 = Named<MultiLineEdit>(body, "Memo1");
    Memo1->setReadOnly(true);
    Memo1->setMinimumHeight(sumar::kMemoHeight);
    v->addWidget(Memo1, 1);
    outer->addWidget(scroll_, 1);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(10, 6, 10, 10);
    bottom->addStretch(1);
    Button1 = NamedButton(this, "Button1");
    bottom->addWidget(Button1);
    outer->addLayout(bottom);
}

void TFrmSumar::ConnectHandlers() {
    On(Button1, &QPushButton::clicked, &TFrmSumar::Button1Click);
}

void CreateSummaryWindow(QWidget* mainWindow) {
    if (!FrmSumar) FrmSumar = new TFrmSumar(mainWindow);
}

void ShowSummaryWindow() {
    CreateSummaryWindow(Form1);
    FrmSumar->ShowModal();
}
