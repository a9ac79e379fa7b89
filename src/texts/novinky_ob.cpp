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
    BuildDocumentPane(this, 14, RTF1, Button1);
}

void TFrmNovinky::ConnectHandlers() {
    On(Button1, &QPushButton::clicked, &TFrmNovinky::Button1Click);
}

void TFrmNovinky::PlaceWindow() {
    // Centres on the parent only while the parent is shown. For a parent centred at (500, 400),
    // the 700 by 600 window moves its corner to (150, 100).
    if (QWidget* p = parentWidget(); p && p->isVisible())
        move(p->frameGeometry().center() - QPoint(width() / 2, height() / 2));
}

void TFrmNovinky::FormShow() {
    setWindowTitle(QString::fromStdString(GetPhrase(1137)));
    Button1->setText(QString::fromStdString(GetPhrase(1029)));
    // The file name joins DataFolder, NewsBaseName() and ".rtf". The caret goes to the start only
    // when the load succeeds.
    if (LoadDataFolderDocument(RTF1, QString::fromStdString(DataFolder + NewsBaseName() + ".rtf")))
        RTF1->moveCursor(QTextCursor::Start);
}

void TFrmNovinky::Button1Click() { close(); }
