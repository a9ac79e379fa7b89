// The aspect grids window's handlers.
#include "analyses/AspektyNat.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>

#include "analyses/Common.h"
#include "analyses/FrameTabulkuUlozit.h"
#include "analyses/Groups.h"
#include "analyses/aspektynat/rules.h"
#include "core/Phrases.h"
#include "shell/Captions.h"


// Handles the aspect grid window: captions from phrases, and a show that labels the save frame
// with the chart caption, binds it to the cells and starts on the first kind. Changing the radio
// refills the grid for the current chart slot; items 0, 1 and 2 map to longitude, declination and
// latitude, captioned by phrases 319, 321 and 320. Column 0 is right-aligned and the rest centred.
// The frame's second button switches to landscape before running its own action.
void TFrmAspektyNat::TranslateAspectGridForm() {
    setWindowTitle(Q(GetPhrase(4200)));
    RadioTypAspektu->setTitle(Q(GetPhrase(1219)));
    const int items[] = {319, 321, 320};
    for (int i = 0; i < 3; ++i) RadioTypAspektu->Button(i)->setText(Q(GetPhrase(items[i])));
    Button1->setText(Q(GetPhrase(1029)));
    FrameTabUloz1->Translate();
}

void TFrmAspektyNat::FormShow() {
    FrameTabUloz1->LabelJmeno->setText(Q(ChartCaption()));
    FrameTabUloz1->LoadChecks();
    FrameTabUloz1->Bind(&Cells);
    RadioTypAspektu->SetItemIndex(0);
    RadioTypAspektuRadioButtonChange(0);
}

void TFrmAspektyNat::RadioTypAspektuRadioButtonChange(int item) {
    const auto kind = item == 1 ? aspektynat::Kind::Declination
                      : item == 2 ? aspektynat::Kind::Latitude
                                  : aspektynat::Kind::Longitude;
    aspektynat::FillGrid(Cells, CurrentChartSlot, kind);
}

void TFrmAspektyNat::GridAspektyGetCellLayout(int col, int, ui::CellLayout& l) const {
    l.alignment = col == 0 ? (Qt::AlignRight | Qt::AlignVCenter) : Qt::AlignCenter;
}

void TFrmAspektyNat::FrameTabUloz1Button2Click() {
    FrameTabUloz1->SetOrientation(QPageLayout::Landscape);
    FrameTabUloz1->Button2Click();
}

void TFrmAspektyNat::Button1Click() { close(); }
