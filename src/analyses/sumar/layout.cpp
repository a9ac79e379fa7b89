// The look of the summary.
#include "analyses/sumar/layout.h"

#include <QLabel>

namespace sumar {

// Only the point size changes; the rest of the label's font is kept.
void SetFontSize(QLabel* l, int points) {
    QFont f = l->font();
    f.setPointSize(points);
    l->setFont(f);
}

void MakeHeading(QLabel* l) {
    SetFontSize(l, kHeadingFontSize);
    l->setStyleSheet(QStringLiteral("QLabel { border: 1px solid #87CEEB; border-radius: 3px; padding: 1px 8px; }"));
}

// Count cells get a font two points larger. Row captions are bold and left-aligned. Every other
// cell is centred.
void MakeCell(QLabel* l, const Cell& cell, int col, bool rowCaptions) {
    const bool rowCaption = rowCaptions && col == 0 && !cell.count;
    QFont f = l->font();
    if (cell.count) f.setPointSize(f.pointSize() + 2);
    else if (rowCaption) f.setBold(true);
    l->setFont(f);
    l->setAlignment(rowCaption ? (Qt::AlignLeft | Qt::AlignVCenter) : Qt::AlignCenter);
}

}  // namespace sumar
