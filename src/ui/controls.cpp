/*
 * Helpers that make named child widgets with common defaults: a bold label, a button with
 * autoDefault off so Enter does not trigger it, and a header-less, read-only table that selects
 * one whole row at a time and sizes its rows from the font height plus the given padding.
 */
#include "ui/Controls.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

QLabel* BoldLabel(QWidget* parent, const char* name) {
    auto* l = Named<QLabel>(parent, name);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QPushButton* NamedButton(QWidget* parent, const char* name) {
    auto* b = Named<QPushButton>(parent, name);
    b->setAutoDefault(false);
    return b;
}

QTableView* OneColumnList(QWidget* parent, const char* name, int rowPadding) {
    auto* v = Named<QTableView>(parent, name);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->horizontalHeader()->hide();
    v->verticalHeader()->hide();
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setWordWrap(false);
    v->setShowGrid(false);
    // Row height follows the view's font; for example a 16 px line height with padding 4 gives 20
    // px rows.
    v->verticalHeader()->setDefaultSectionSize(v->fontMetrics().height() + rowPadding);
    return v;
}
