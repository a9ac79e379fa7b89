// The main window's controls bound to their handlers; every body runs through
// the handler guard.
#include <QCheckBox>
#include <QFrame>
#include <QPushButton>

#include "shell/Hlavni.h"
#include "shell/hlavni/widgets.h"
#include "ui/Handler.h"

void TForm1::ConnectHandlers() {
    On(this, ButtLevy, &QPushButton::clicked, &TForm1::ButtLevyClick);
    On(this, ButtPravy, &QPushButton::clicked, &TForm1::ButtPravyClick);
    Splitter3->WidthRequested = [this](int w) { SetSidePanelWidth(PanelLevy, w); };
    Splitter2->WidthRequested = [this](int w) { SetSidePanelWidth(PanelPravy, w); };
    // The right titles act as the left ones.
    On(this, Label3, &TTitleLabel::clicked, &TForm1::Label3Click);
    On(this, Label7, &TTitleLabel::clicked, &TForm1::Label3Click);
    On(this, Label4, &TTitleLabel::clicked, &TForm1::Label4Click);
    On(this, Label8, &TTitleLabel::clicked, &TForm1::Label4Click);
    On(this, Label5, &TTitleLabel::clicked, &TForm1::Label5Click);
    On(this, Label9, &TTitleLabel::clicked, &TForm1::Label5Click);
    On(this, Label6, &TTitleLabel::clicked, &TForm1::Label6Click);
    On(this, CornerButton[6], &QPushButton::clicked, &TForm1::CornerButton6Click);
    On(this, CornerButton[1], &QPushButton::clicked, &TForm1::CornerButton1Click);
    // The close buttons of the two choice popups.
    On(this, Button2, &QPushButton::clicked, [this] { PanelAspekty->hide(); });
    On(this, ButtonObjekty, &QPushButton::clicked, [this] { PanelObjekty->hide(); });
}
