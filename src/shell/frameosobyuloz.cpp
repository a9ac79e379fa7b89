// The person buttons panel: a heading and six buttons in three rows.
#include "shell/FrameOsobyUloz.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QLineEdit>

#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/FramePravyVyber.h"
#include "shell/Hlavni.h"
#include "shell/hlavni/widgets.h"
#include "shell/Panels.h"
#include "shell/Slots.h"
#include "ui/FadingNotice.h"

// Stores index_ and names the frame after it, so the natal frame made with index 1 is
// "FrameUlozOsoby1" and the partner frame "FrameUlozOsoby2"; both frames hold children with the
// same names, CornerButton13 to CornerButton18.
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
    // Each entry binds a reference to the member pointer, so assigning s.button in the loop sets
    // CornerButton13 to CornerButton18 themselves.
    struct Spec {
        QPushButton*& button;
        const char* name;
        const char* text;
    };
    const Spec specs[] = {{CornerButton13, "CornerButton13", "Uložit"},   {CornerButton14, "CornerButton14", "Uložit jako"},
                          {CornerButton15, "CornerButton15", "Detail"},   {CornerButton16, "CornerButton16", "Nová osoba"},
                          {CornerButton17, "CornerButton17", "Poznámka"}, {CornerButton18, "CornerButton18", "Smazat"}};
    int i = 0;
    for (const Spec& s : specs) {
        s.button = new QPushButton(QString::fromUtf8(s.text), ButtonRow);
        s.button->setObjectName(s.name);
        // Two buttons a row in spec order: i / 2 is the row and i % 2 the column, so i = 3 ("Nová
        // osoba") lands in row 1, column 1 and i = 4 ("Poznámka") in row 2, column 0.
        g->addWidget(s.button, i / 2, i % 2);
        ++i;
    }
    v->addWidget(ButtonRow);
}

namespace {

// The name edit of the shown slot's panel starts editing.
void EditName(int slot) {
    if (TFramePravy* p = PanelOfSlot(slot)) {
        p->LabelJmenoNativita->StartEditing();
    }
}

// Places the saved notice at Panel1's right edge, at a height made of the frame's top mapped into
// Panel1 plus the frame's heading and the top bar; a frame top at 200 with a 16-pixel heading and
// the 36-pixel Panel2 gives y = 252. A negative y is raised to 0, and with no main window nothing
// is shown.
void ShowSavedNotice(int phrase, const TFrameUlozOsoby* frame) {
    if (!Form1) return;
    TForm1& f = *Form1;
    const int y = frame->Label14->height() + f.Panel2->height() +
                  f.Panel1->mapFromGlobal(frame->mapToGlobal(QPoint(0, 0))).y();
    f.PanelUlozeno->move(f.Panel1->width() - f.PanelUlozeno->width(), std::max(0, y));
    f.PanelUlozeno->showNotice(QString::fromStdString(GetPhrase(phrase)));
}

}  // namespace

// Saves the shown chart slot as a new person row and answers its ID. It answers 0 when nothing was
// saved: the person table is not open, slot 2 has no name, the user declines a duplicate name, or
// SaveSlotAsPerson fails or hands back no positive ID.
int SaveShownChartAsNewPerson() {
    const int slot = CurrentChartSlot;
    Clovek& c = ChartSlots[slot];
    db::Dataset* t = DB.TableOsoby.get();
    if (!t || !t->isOpen()) return 0;
    // Only slot 2 is held back for an empty name; its name edit is opened so that one can be
    // typed.
    if (slot == 2 && c.Jmeno.empty()) {
        EditName(slot);
        return 0;
    }
    const QString name = QString::fromStdString(c.Jmeno);
    // Names are compared without regard to case, so "ab" matches "AB". The first match asks once,
    // and a yes ends the scan, so later duplicates ask nothing.
    for (int i = 0; i < t->totalCount(); ++i) {
        if (QString::fromStdString(t->anyRecordAt(i).asText("Jmeno")).compare(name, Qt::CaseInsensitive) != 0) continue;
        if (!AskQuestion(GetPhrase(1250))) {
            EditName(slot);
            return 0;
        }
        break;
    }
    if (Form1) {
        Form1->HidePopupPanels();
        Form1->PanelUlozeno->clear();
    }
    int id = 0;
    if (!SaveSlotAsPerson(true, &id) || id <= 0) return 0;
    if (SaveNoticeEnabled)
        if (const TFrameUlozOsoby* frame = PersonButtonsOfSlot(slot)) ShowSavedNotice(1192, frame);
    // The slot takes the new ID only after a successful save.
    c.ID = id;
    // Slots 0 and 1 are reloaded from the stored row. The filter is switched off first so that the
    // locate runs over the unfiltered table, and the slot is loaded only when the row is found.
    if (slot <= 1) {
        if (t->filtered()) t->setFiltered(false);
        if (t->locate("ID", db::Value(id))) LoadPersonIntoSlot();
    }
    return id;
}
