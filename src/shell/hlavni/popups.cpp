// The floating panels over the wheel: where each is placed, hiding them all,
// the centre panel's resize, and the window's own resize and event routing.
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QPushButton>
#include <QResizeEvent>

#include "core/Phrases.h"
#include "core/Settings.h"
#include "shell/Databases.h"
#include "shell/FramePravyVyber.h"
#include "shell/Hlavni.h"
#include "shell/Panels.h"
#include "ui/Handler.h"

void TForm1::HidePopupPanels() {
    for (QWidget* p : std::initializer_list<QWidget*>{PanelOsoby, PanelMista, PanelAspekty, PanelObjekty, PanelProgram,
                                                      PanelAstrologie, PanelKresli, PanelEvent})
        p->hide();
    for (db::Dataset* t : {DB.TableOsoby.get(), DB.TableMista.get()})
        if (t && t->isOpen() && t->filtered()) t->setFiltered(false);
}

// Goes from w's top-left corner to screen coordinates and back into Panel1's coordinates, so an
// anchor inside a side panel or a birth-data frame gives a y in the same system that PlacePopupAt
// uses for every popup.
int TForm1::TopInPanel1(const QWidget* w) const {
    return Panel1->mapFromGlobal(w->mapToGlobal(QPoint(0, 0))).y();
}

// When the popup would run past Panel1's bottom, its bottom is set one status-bar height above
// that edge. With Panel1 600 high, popup 250, status bar 20 and y 400, 650 > 600 gives y = 330.
// Both coordinates are then held at 0 or more, so a popup taller than Panel1 sits at the top.
// raise() keeps it above the wheel.
void TForm1::PlacePopupAt(QWidget* popup, int x, int y) {
    // Kept above the bottom of the wheel area.
    if (y + popup->height() > Panel1->height()) y = Panel1->height() - popup->height() - PanelStatus->height();
    popup->move(std::max(0, x), std::max(0, y));
    popup->raise();
}

void TForm1::PlacePersonsPopup() {
    // Slots up to the natal one anchor on CornerButton[8]; later slots anchor on CornerButton[9].
    const QWidget* anchor = CurrentChartSlot <= kNatalSlot ? CornerButton[8] : CornerButton[9];
    // The persons, places, events, objects and aspects popups all sit flush with Panel1's right
    // edge, level with their anchor.
    PlacePopupAt(PanelOsoby, Panel1->width() - PanelOsoby->width(), TopInPanel1(anchor));
}

void TForm1::PlacePlacesPopup() {
    // The anchor is CornerButton9 of the birth-data frame that belongs to the shown slot, so the
    // popup follows whichever frame is visible.
    const TFramePravy* p = PanelOfSlot(CurrentChartSlot);
    PlacePopupAt(PanelMista, Panel1->width() - PanelMista->width(), TopInPanel1(p->CornerButton9));
}

void TForm1::PlaceEventsPopup() {
    PlacePopupAt(PanelEvent, Panel1->width() - PanelEvent->width(), TopInPanel1(ButtEventOpen));
}

void TForm1::PlaceObjectsPopup() {
    const TFramePravy* p = PanelOfSlot(CurrentChartSlot);
    PlacePopupAt(PanelObjekty, Panel1->width() - PanelObjekty->width(), TopInPanel1(p->CornerButton11));
}

void TForm1::PlaceAspectsPopup() {
    const TFramePravy* p = PanelOfSlot(CurrentChartSlot);
    PlacePopupAt(PanelAspekty, Panel1->width() - PanelAspekty->width(), TopInPanel1(p->CornerButton12));
}

// The three settings panels open at Panel1's left edge, level with the corner button that opens
// them.
void TForm1::ShowProgramSettingsPanel() { PlacePopupAt(PanelProgram, 0, TopInPanel1(CornerButton[1])); }
void TForm1::ShowAstrologySettingsPanel() { PlacePopupAt(PanelAstrologie, 0, TopInPanel1(CornerButton[20])); }
void TForm1::ShowDrawingSettingsPanel() { PlacePopupAt(PanelKresli, 0, TopInPanel1(CornerButton[22])); }

void TForm1::CornerButton1Click() {
    // Every other popup is hidden first, so only the program settings panel is shown.
    HidePopupPanels();
    // The size is fixed before PlacePopupAt runs, because its bottom-edge check reads the popup's
    // height.
    PanelProgram->adjustSize();
    PanelProgram->show();
    ShowProgramSettingsPanel();
    // Filled from the store: nothing is written back.
    QSignalBlocker a(ComboStat), b(ComboVzhled);
    // Any stored language index above 2 selects the third entry.
    ComboStat->setCurrentIndex(std::min<int>(LanguageIndex, 2));
    ComboVzhled->setCurrentIndex(ReadIntSetting(keys::vzhled));
}

// Only the visible popups are moved again, so they stay level with their anchors and flush with
// the right edge. A hidden popup gets its place when it is next shown.
void TForm1::Panel1Resize() {
    // Panel1 keeps its minimum width of 300 by its layout.
    if (PanelOsoby->isVisible()) PlacePersonsPopup();
    if (PanelMista->isVisible()) PlacePlacesPopup();
    if (PanelEvent->isVisible()) PlaceEventsPopup();
    if (PanelAspekty->isVisible()) PlaceAspectsPopup();
    if (PanelObjekty->isVisible()) PlaceObjectsPopup();
    if (PanelProgram->isVisible()) ShowProgramSettingsPanel();
    if (PanelAstrologie->isVisible()) ShowAstrologySettingsPanel();
    if (PanelKresli->isVisible()) ShowDrawingSettingsPanel();
}

void TForm1::resizeEvent(QResizeEvent* e) {
    // The base handler runs first. The side-panel limits then depend on the new window width.
    QMainWindow::resizeEvent(e);
    RunHandler([&] {
        PanelLevyResize();
        PanelPravyResize();
    }, this);
}

// Only Resize events of the three watched panels are routed to their handlers. Every event still
// goes on to the base filter, so nothing is swallowed here.
bool TForm1::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::Resize) {
        if (watched == PanelLevy) RunHandler([&] { PanelLevyResize(); }, this);
        else if (watched == PanelPravy) RunHandler([&] { PanelPravyResize(); }, this);
        else if (watched == Panel1) RunHandler([&] { Panel1Resize(); }, this);
    }
    return QMainWindow::eventFilter(watched, e);
}
