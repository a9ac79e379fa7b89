// The secondary directions window: controls, captions and handlers.
#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

#include "analyses/Common.h"
#include "analyses/Direkce.h"
#include "analyses/direkce/rules.h"
#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "shell/Panels.h"
#include "shell/Pipeline.h"
#include "ui/Controls.h"
#include "ui/DateTimeEdit.h"
#include "ui/Handler.h"

TFrmDirekce* FrmDirekce = nullptr;


TFrmDirekce::TFrmDirekce(QWidget* parent)
    : Window(parent, Qt::Tool | Qt::WindowStaysOnTopHint, "FrmDirekce", FrmDirekce) {
    BuildControls();
    ConnectHandlers();
    TranslateDirectionsForm();
}

TFrmDirekce::~TFrmDirekce() = default;

void TFrmDirekce::BuildControls() {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(12, 10, 12, 10);
    v->setSpacing(10);
    v->setSizeConstraint(QLayout::SetFixedSize);
    auto* g = new QGridLayout();
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(8);
    Label1 = Named<QLabel>(this, "Label1");
    SpinBox1 = Named<QSpinBox>(this, "SpinBox1");
    SpinBox1->setRange(0, 150);
    SpinBox1->setMinimumWidth(80);
    Label2 = Named<QLabel>(this, "Label2");
    DateEdit1 = new DateTimeEdit(DateTimeEdit::Mode::Date, this);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    DateEdit1->setYearRange(MinYear, MaxYear);
    DateEdit1->setYearClamp(DateTimeEdit::YearClamp::YearEnds);
    g->addWidget(Label1, 0, 0);
    g->addWidget(SpinBox1, 0, 1);
    g->addWidget(Label2, 1, 0);
    g->addWidget(DateEdit1, 1, 1);
    v->addLayout(g);
    Button1 = NamedButton(this, "Button1");
    v->addWidget(Button1);
    titleRoom_ = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    v->addSpacerItem(titleRoom_);
}

namespace {

// The width a window manager's title bar needs for a title: the title in bold,
// and beside it the window's icon, three buttons and their margins.
int TitleBarWidth(const QWidget* w, const QString& title) {
    QFont bold = QApplication::font("QMdiSubWindowTitleBar");
    bold.setBold(true);
    const int bar = std::max(18, w->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, w));
    return QFontMetrics(bold).horizontalAdvance(title) + 6 * bar;
}

}  // namespace

void TFrmDirekce::ConnectHandlers() {
    On(SpinBox1, &QSpinBox::valueChanged, &TFrmDirekce::SpinBox1Change);
    On(DateEdit1, &DateTimeEdit::changed, &TFrmDirekce::DateEdit1Change);
    On(Button1, &QPushButton::clicked, &TFrmDirekce::Button1Click);
}

void TFrmDirekce::TranslateDirectionsForm() {
    setWindowTitle(Q(GetPhrase(1246)));
    // Never narrower than its own title.
    const QMargins m = layout()->contentsMargins();
    titleRoom_->changeSize(std::max(0, TitleBarWidth(this, windowTitle()) - m.left() - m.right()), 0,
                           QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout()->invalidate();
    Label1->setText(Q(GetPhrase(1242) + ":"));
    Label2->setText(Q(GetPhrase(1243) + ":"));
    Button1->setText(Q(GetPhrase(1029)));
    DateEdit1->retranslate();
}

void TFrmDirekce::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        RunHandler([this] { Button1Click(); }, this);
        return;
    }
    FormWidget::keyPressEvent(e);
}

// ---- handlers ------------------------------------------------------------------------

void TFrmDirekce::FormShow() {
    analyses::PlaceAtTopLeftOfChart(this);
    // Today at the first show; later shows keep the last date.
    if (!dateShown_) {
        dateShown_ = true;
        DateEdit1->setDate(std::floor(LocalNow()));
    }
    DirectionByAge = true;
    ComputeDirections();
}

void TFrmDirekce::SpinBox1Change() {
    DirectionByAge = true;
    ComputeDirections();
}

// The edit has already moved a year outside the program's years to its end
// (1 January of the first, 31 December of the last), so this runs once.
void TFrmDirekce::DateEdit1Change() {
    DirectionByAge = false;
    ComputeDirections();
}

void TFrmDirekce::Button1Click() { close(); }

void TFrmDirekce::ComputeDirections() {
    const double natal = ChartSlots[kNatalSlot].JD;
    const double jd = DirectionByAge ? direkce::DirectedByAge(natal, SpinBox1->value())
                                     : direkce::DirectedByDate(natal, JulianDayOfDate(DateEdit1->date()));
    // A natal slot without a moment of the program's years directs nothing.
    if (!direkce::WithinYears(jd, MinYear, MaxYear)) return;
    Clovek& c = ChartSlots[kTransitSlot];
    c.JD = jd;
    analyses::LocalDateAndTime(c.stat, jd, c.Zona, c.Datum, c.Cas);
    ShowCurrentSlot();
}
