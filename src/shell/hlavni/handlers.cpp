// The main window's controls bound to their handlers; every body runs through
// the handler guard.
#include <QCheckBox>
#include <QFrame>
#include <QPushButton>

#include "shell/Hlavni.h"
#include "shell/hlavni/widgets.h"
#include "ui/Handler.h"

void TForm1::ConnectHandlers() {
    auto on = [this](auto* sender, auto signal, void (TForm1::*handler)()) {
        connect(sender, signal, this, [this, handler] { RunHandler([&] { (this->*handler)(); }, this); });
    };
    on(ButtLevy, &QPushButton::clicked, &TForm1::ButtLevyClick);
    on(ButtPravy, &QPushButton::clicked, &TForm1::ButtPravyClick);
    Splitter3->WidthRequested = [this](int w) { SetSidePanelWidth(PanelLevy, w); };
    Splitter2->WidthRequested = [this](int w) { SetSidePanelWidth(PanelPravy, w); };
    // The right titles act as the left ones.
    on(Label3, &TTitleLabel::clicked, &TForm1::Label3Click);
    on(Label7, &TTitleLabel::clicked, &TForm1::Label3Click);
    on(Label4, &TTitleLabel::clicked, &TForm1::Label4Click);
    on(Label8, &TTitleLabel::clicked, &TForm1::Label4Click);
    on(Label5, &TTitleLabel::clicked, &TForm1::Label5Click);
    on(Label9, &TTitleLabel::clicked, &TForm1::Label5Click);
    on(Label6, &TTitleLabel::clicked, &TForm1::Label6Click);
    on(CornerButton[6], &QPushButton::clicked, &TForm1::CornerButton6Click);
    on(CornerButton[1], &QPushButton::clicked, &TForm1::CornerButton1Click);
    // The close buttons of the two choice popups.
    connect(Button2, &QPushButton::clicked, PanelAspekty, &QWidget::hide);
    connect(ButtonObjekty, &QPushButton::clicked, PanelObjekty, &QWidget::hide);
}
