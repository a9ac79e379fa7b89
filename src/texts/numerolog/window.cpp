// The numerology window: its cells, layout, captions and openers.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Phrases.h"
#include "texts/FrameNumeraBunka.h"
#include "texts/Numerolog.h"
#include "ui/Controls.h"
#include "ui/ElidedLabel.h"
#include "ui/FitScrollArea.h"
#include "ui/Handler.h"
#include "ui/Phrases.h"

// The single numerology window, created by CreateNumerologyWindow.
TFrmNumera* FrmNumera = nullptr;

namespace {

// The first characters of a phrase and a full stop (a short cell title).
QString Short(int phrase, int characters) { return Q(GetPhrase(phrase)).left(characters) + QLatin1Char('.'); }

// A label whose font is 15% larger than its default; 10 pt becomes 11.5 pt.
QLabel* BigLabel(QWidget* parent, const char* name) {
    QLabel* l = Named<QLabel>(parent, name);
    QFont f = l->font();
    f.setPointSizeF(f.pointSizeF() * 1.15);
    l->setFont(f);
    return l;
}

}  // namespace

TFrmNumera::TFrmNumera(QWidget* parent) : Window(parent, "FrmNumera", FrmNumera) {
    // Modal, which Button2Click checks before making the report window modal over it.
    setModal(true);
    BuildControls();
    ConnectHandlers();
}

void TFrmNumera::BuildControls() {
    LabelJmeno = Named<ElidedLabel>(this, "LabelJmeno");
    LabelJmeno->setAlignment(Qt::AlignCenter);
    QFont bold = LabelJmeno->font();
    bold.setBold(true);
    LabelJmeno->setFont(bold);

    // Index 0 stays empty so that FrameNumera[k] is the cell of digit k; number 0, the life
    // number, has its own cell.
    FrameNumera[0] = nullptr;
    for (int k = 1; k <= 9; ++k) {
        // Object names "FrameNumera1" to "FrameNumera9".
        const QByteArray name = "FrameNumera" + QByteArray::number(k);
        FrameNumera[k] = new TFrameNumera(this, name.constData());
    }
    FrameNumeraNebe = new TFrameNumera(this, "FrameNumeraNebe");
    FrameNumeraDuchovno = new TFrameNumera(this, "FrameNumeraDuchovno");
    FrameNumeraPsyche = new TFrameNumera(this, "FrameNumeraPsyche");
    FrameNumeraTelo = new TFrameNumera(this, "FrameNumeraTelo");
    FrameNumeraDite = new TFrameNumera(this, "FrameNumeraDite");
    FrameNumeraDospelost = new TFrameNumera(this, "FrameNumeraDospelost");
    FrameNumeraStari = new TFrameNumera(this, "FrameNumeraStari");
    FrameNumeraPeklo = new TFrameNumera(this, "FrameNumeraPeklo");
    FrameNumeraPrazdny = new TFrameNumera(this, "FrameNumeraPrazdny");
    FrameNumeraPrazdny2 = new TFrameNumera(this, "FrameNumeraPrazdny2");
    FrameNumeraPrazdny3 = new TFrameNumera(this, "FrameNumeraPrazdny3");
    FrameNumeraVibrace = new TFrameNumera(this, "FrameNumeraVibrace");
    FrameNumeraTyden = new TFrameNumera(this, "FrameNumeraTyden");

    // The psychomatrix, row by row: the three empty cells and heaven, the
    // digits with their lines, and the bottom lines.
    TFrameNumera* const grid[5][4] = {
        {FrameNumeraPrazdny, FrameNumeraPrazdny2, FrameNumeraPrazdny3, FrameNumeraNebe},
        {FrameNumera[3], FrameNumera[6], FrameNumera[9], FrameNumeraDuchovno},
        {FrameNumera[2], FrameNumera[5], FrameNumera[8], FrameNumeraPsyche},
        {FrameNumera[1], FrameNumera[4], FrameNumera[7], FrameNumeraTelo},
        {FrameNumeraDite, FrameNumeraDospelost, FrameNumeraStari, FrameNumeraPeklo},
    };
    auto* matrix = new QGridLayout();
    matrix->setSpacing(8);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c) {
            // Rows 1..3 and columns 0..2 hold just the nine digit cells.
            matrix->addWidget(grid[r][c], r, c);
            // Only the digits, the life number and the weekday carry the bevel.
            grid[r][c]->SetBevel(r >= 1 && r <= 3 && c <= 2);
        }
    // Equal stretch, so the four columns share the matrix width.
    for (int c = 0; c < 4; ++c) matrix->setColumnStretch(c, 1);
    for (TFrameNumera* empty : {FrameNumeraPrazdny, FrameNumeraPrazdny2, FrameNumeraPrazdny3}) {
        // Hidden, but keeping its place in the matrix.
        QSizePolicy p = empty->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        empty->setSizePolicy(p);
        empty->hide();
    }

    Label1 = BigLabel(this, "Label1");
    Label2 = BigLabel(this, "Label2");
    Label3 = BigLabel(this, "Label3");
    LabelDenTyden = Named<QLabel>(this, "LabelDenTyden");
    LabelVladce = Named<QLabel>(this, "LabelVladce");
    LabelHodina = Named<QLabel>(this, "LabelHodina");
    LabelVladceHodiny = Named<QLabel>(this, "LabelVladceHodiny");
    for (QLabel* l : {LabelDenTyden, LabelVladce, LabelHodina, LabelVladceHodiny}) l->setWordWrap(true);
    FrameNumeraVibrace->SetBevel(true);
    FrameNumeraTyden->SetBevel(true);

    auto* side = new QGridLayout();
    side->setHorizontalSpacing(12);
    side->setVerticalSpacing(6);
    // Label1, Label2 and Label3 span both columns as headings. The weekday cell spans rows 3 and
    // 4, with the day name aligned to the bottom and its ruler to the top, so the two meet at the
    // cell's middle.
    side->addWidget(Label1, 0, 0, 1, 2);
    side->addWidget(FrameNumeraVibrace, 1, 0);
    side->addWidget(Label2, 2, 0, 1, 2);
    side->addWidget(FrameNumeraTyden, 3, 0, 2, 1);
    side->addWidget(LabelDenTyden, 3, 1, Qt::AlignBottom);
    side->addWidget(LabelVladce, 4, 1, Qt::AlignTop);
    side->addWidget(Label3, 5, 0, 1, 2);
    side->addWidget(LabelHodina, 6, 0, 1, 2);
    side->addWidget(LabelVladceHodiny, 7, 0, 1, 2);
    // Rows 2 and 5 get a minimum height, which sets the second and third headings apart. Row 8
    // takes the spare height, so the column packs to the top.
    side->setRowMinimumHeight(2, 28);
    side->setRowMinimumHeight(5, 28);
    side->setRowStretch(8, 1);
    side->setColumnStretch(1, 1);
    // Keeps room for the word-wrapped weekday and hour labels.
    side->setColumnMinimumWidth(1, 150);

    Button2 = NamedButton(this, "Button2");
    Button1 = NamedButton(this, "Button1");
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    // The stretch pushes both buttons to the right, with Button2 left of Button1.
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);

    // The matrix and the side column scroll on a screen too small for them.
    // The area takes its widget while still empty: it sizes and shows the
    // widget at once, and measuring the filled matrix there is work the
    // window's show does again.
    Body = new FitScrollArea(this);
    Body->setObjectName(QStringLiteral("Body"));
    auto* content = new QWidget(Body);
    Body->setWidget(content);
    content->setAutoFillBackground(false);
    auto* middle = new QHBoxLayout(content);
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(24);
    // The matrix gets three parts of the width to the side column's two.
    middle->addLayout(matrix, 3);
    middle->addLayout(side, 2);

    auto* v = new QVBoxLayout(this);
    // The name above, the scrolling body taking all spare height, and the button row below.
    v->setContentsMargins(14, 12, 14, 12);
    v->setSpacing(12);
    v->addWidget(LabelJmeno);
    v->addWidget(Body, 1);
    v->addLayout(buttons);
}

void TFrmNumera::ConnectHandlers() {
    On(Button2, &QPushButton::clicked, &TFrmNumera::Button2Click);
    On(Button1, &QPushButton::clicked, &TFrmNumera::Button1Click);
}

// Maps the indexes of the numerology numbers to cells. For the lines, 10 (3, 6, 9) is Duchovno, 11
// (2, 5, 8) is Psyche and 12 (1, 4, 7) is Telo, the rows. 13 (1, 2, 3) is Dite, 14 is Dospelost
// and 15 is Stari, under the columns. The diagonal 16 (1, 5, 9) ends top right in Nebe, and 17 (3,
// 5, 7) ends bottom right in Peklo. Any index outside 0..17 gives nullptr.
TFrameNumera* TFrmNumera::CellOfNumber(int i) const {
    TFrameNumera* const lines[8] = {FrameNumeraDuchovno, FrameNumeraPsyche, FrameNumeraTelo, FrameNumeraDite,
                                    FrameNumeraDospelost, FrameNumeraStari, FrameNumeraNebe, FrameNumeraPeklo};
    if (i == 0) return FrameNumeraVibrace;
    if (i >= 1 && i <= 9) return FrameNumera[i];
    if (i >= 10 && i <= 17) return lines[i - 10];
    return nullptr;
}

void TFrmNumera::TranslateNumerologyWindow() {
    setWindowTitle(Q(GetPhrase(444)));
    // Each digit cell is titled with phrase 434 followed by its digit.
    for (int k = 1; k <= 9; ++k) FrameNumera[k]->SetTitle(Q(GetPhrase(434) + " " + std::to_string(k)));
    FrameNumeraNebe->SetTitle(Q(GetPhrase(1355)));
    // Short titles take the first characters and a full stop: four characters of phrase 1356 give
    // "abcd.".
    FrameNumeraDuchovno->SetTitle(Short(1356, 4));
    FrameNumeraPsyche->SetTitle(Short(1357, 5));
    FrameNumeraTelo->SetTitle(Q(GetPhrase(1358)));
    FrameNumeraPeklo->SetTitle(Q(GetPhrase(1359)));
    FrameNumeraDite->SetTitle(Q(GetPhrase(1360)));
    FrameNumeraDospelost->SetTitle(Short(1361, 4));
    FrameNumeraStari->SetTitle(Q(GetPhrase(1362)));
    FrameNumeraVibrace->SetTitle(Short(1363, 4));
    FrameNumeraTyden->SetTitle(Q(GetPhrase(216)));
    // The full names stay at hand where a title is cut short.
    FrameNumeraDuchovno->setToolTip(Q(GetPhrase(1356)));
    FrameNumeraPsyche->setToolTip(Q(GetPhrase(1357)));
    FrameNumeraDospelost->setToolTip(Q(GetPhrase(1361)));
    FrameNumeraVibrace->setToolTip(Q(GetPhrase(1363)));
    Label1->setText(Colon(166));
    Label2->setText(Colon(153));
    Label3->setText(Colon(447));
    Button2->setText(Q(GetPhrase(326)));
    Button1->setText(Q(GetPhrase(1029)));
}

void TFrmNumera::PlaceWindow() { SizeWindowToContents(this); }

void CreateNumerologyWindow(QWidget* parent) {
    // Created once; later calls keep the existing window and ignore the parent.
    if (!FrmNumera) FrmNumera = new TFrmNumera(parent);
}

void OpenNumerologyWindow() {
    // Does nothing until the window has been created.
    if (FrmNumera) FrmNumera->ShowModal();
}
