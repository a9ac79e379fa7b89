// The person buttons panel: a heading and six buttons in three rows.
#include "shell/FrameOsobyUloz.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>


// The index is part of the object name, so index 2 gives "FrameUlozOsoby2" and several such frames
// stay distinguishable.
TFrameUlozOsoby::TFrameUlozOsoby(int index, QWidget* parent) : QWidget(parent), index_(index) {
    setObjectName(QStringLiteral("FrameUlozOsoby%1").arg(index));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 2, 4, 2);
    v->setSpacing(2);
    Label14 = new QLabel(QStringLiteral("Databáze osob:"), this);
    Label14->setObjectName("Label14");
    v->addWidget(Label14);
    ButtonRow = new QWidget(this);
    ButtonRow->setObjectName("ButtonRow");
    auto* g = new QGridLayout(ButtonRow);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(3);
    struct ButtonDef {
        // Each entry holds a reference to a member pointer, so the loop below assigns the members
        // themselves.
        QPushButton*& button;
        const char* name;
        const char* text;
    };
    const ButtonDef buttons[] = {{CornerButton13, "CornerButton13", "Uložit"},   {CornerButton14, "CornerButton14", "Uložit jako"},
                          {CornerButton15, "CornerButton15", "Detail"},   {CornerButton16, "CornerButton16", "Nová osoba"},
                          {CornerButton17, "CornerButton17", "Poznámka"}, {CornerButton18, "CornerButton18", "Smazat"}};
    int i = 0;
    for (const ButtonDef& s : buttons) {
        s.button = new QPushButton(QString::fromUtf8(s.text), ButtonRow);
        s.button->setObjectName(s.name);
        // i / 2 picks the row and i % 2 the column. The six buttons fill rows 0 to 2, two per row;
        // for example i = 3 ("Nová osoba") lands at row 1, column 1.
        g->addWidget(s.button, i / 2, i % 2);
        ++i;
    }
    v->addWidget(ButtonRow);
    // Connect runs only after all six buttons exist.
    Connect();
}
