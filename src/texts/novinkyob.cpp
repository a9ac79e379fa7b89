// The news window.
#include "texts/NovinkyOB.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include "core/Phrases.h"
#include "shell/AppState.h"
#include "shell/News.h"
#include "texts/InfoText.h"
#include "ui/Handler.h"
#include "ui/richtext/RichEditor.h"

// The single news window; the constructor passes this pointer to the Window base along with the
// object name.
TFrmNovinky* FrmNovinky = nullptr;

TFrmNovinky::TFrmNovinky(QWidget* parent) : Window(parent, "FrmNovinky", FrmNovinky) {
    // ConnectHandlers uses Button1, so the controls must be built before it runs.
    BuildControls();
    ConnectHandlers();
}

void TFrmNovinky::BuildControls() {
    resize(700, 600);
    auto* lay = new QVBoxLayout(this);
    RTF1 = Named<richtext::RichEditor>(this, "RTF1");
    RTF1->setReadOnly(true);
    RTF1->SetDefaultFontSize(14);
    // Stretch 1 lets the read-only editor take all extra height, while the button bar keeps its
    // own height.
    lay->addWidget(RTF1, 1);
    auto* bar = new QHBoxLayout;
    // The stretch pushes the button to the right end of the bar.
    bar->addStretch();
    Button1 = NamedButton(this, "Button1");
    bar->addWidget(Button1);
    lay->addLayout(bar);
}

void TFrmNovinky::ConnectHandlers() {
    // The click runs Button1Click through RunHandler. Because this window is the connection's
    // context, the connection ends when the window is destroyed.
    connect(Button1, &QPushButton::clicked, this, [this] { RunHandler([this] { Button1Click(); }, this); });
}

void TFrmNovinky::PlaceWindow() {
    // Centres on the parent only while the parent is shown; otherwise the window stays where it
    // is.
    if (QWidget* p = parentWidget(); p && p->isVisible())
        move(p->frameGeometry().center() - QPoint(width() / 2, height() / 2));
}

void TFrmNovinky::FormShow() {
    setWindowTitle(QString::fromStdString(GetPhrase(1137)));
    Button1->setText(QString::fromStdString(GetPhrase(1029)));
    // The caret goes to the start only when the news file loaded.
    if (LoadDataFolderDocument(RTF1, QString::fromStdString(DataFolder + NewsBaseName() + ".rtf")))
        RTF1->moveCursor(QTextCursor::Start);
}

void TFrmNovinky::Button1Click() { close(); }
