// The period chooser and the common behaviour of the period windows.
#include "analyses/FrameObdobiVyber.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

#include "analyses/Common.h"
#include "analyses/Tabulka.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "shell/Dotaz.h"
#include "ui/Controls.h"
#include "ui/Handler.h"
#include "ui/Keyboard.h"


namespace {

// A named spin box with its range already set.
QSpinBox* Spin(QWidget* parent, const char* name, int lo, int hi) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(lo, hi);
    return s;
}
}  // namespace

// A bold heading, then a grid of four captions above four spins (from-month, from-year, to-month,
// to-year), then OK and a second button, then a thin progress bar. LoadPeriod later sets the year
// spins to MinYear..MaxYear.
TFrameObdobi::TFrameObdobi(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FrameObdobi1"));
    auto* v = new QVBoxLayout(this);
    Label1 = BoldLabel(this, "Label1");
    v->addWidget(Label1);
    auto* g = new QGridLayout;
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label5 = new QLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label6 = new QLabel(this);
    Label6->setObjectName(QStringLiteral("Label6"));
    SpinOdMesice = Spin(this, "SpinOdMesice", 1, 12);
    SpinOdRoku = Spin(this, "SpinOdRoku", 2, 3000);
    SpinDoMesice = Spin(this, "SpinDoMesice", 1, 12);
    SpinDoRoku = Spin(this, "SpinDoRoku", 2, 3000);
    QLabel* labels[] = {Label2, Label3, Label5, Label6};
    QSpinBox* spins[] = {SpinOdMesice, SpinOdRoku, SpinDoMesice, SpinDoRoku};
    for (int i = 0; i < 4; ++i) {
        g->addWidget(labels[i], 0, i);
        g->addWidget(spins[i], 1, i);
        g->setColumnStretch(i, 1);
    }
    v->addLayout(g);
    auto* h = new QHBoxLayout;
    // As the default button, OK answers Enter; the second button never becomes the default.
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button1->setAutoDefault(true);
    Button2 = new QPushButton(this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAutoDefault(false);
    h->addWidget(Button1, 1);
    h->addWidget(Button2, 1);
    v->addLayout(h);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setMaximumHeight(10);
    v->addWidget(ProgressBar1);
}

void TFrameObdobi::Translate(bool colons) {
    const QString end = colons ? QStringLiteral(":") : QString();
    Label1->setText(Q(GetPhrase(1222)) + end);
    Label2->setText(Q(GetPhrase(328)) + end);
    // Label3 and Label6 share one phrase, since both stand over a year spin.
    Label3->setText(Q(GetPhrase(330)) + end);
    Label5->setText(Q(GetPhrase(329)) + end);
    Label6->setText(Q(GetPhrase(330)) + end);
    Button2->setText(Q(GetPhrase(1029)));
}

// The ranges are set before the values, so each stored value is clamped to the program's years. A
// stored year of 0 becomes the current year. A stored month of 0 is raised to 1 by the spin box's
// own range.
void TFrameObdobi::LoadPeriod() {
    SpinOdRoku->setRange(MinYear, MaxYear);
    SpinDoRoku->setRange(MinYear, MaxYear);
    const int year = QDate::currentDate().year();
    auto yearOf = [year](const IntKey& k) {
        const int v = ReadIntSetting(k);
        return v == 0 ? year : v;
    };
    SpinOdRoku->setValue(yearOf(keys::ObdobiRokOd));
    SpinDoRoku->setValue(yearOf(keys::ObdobiRokDo));
    SpinOdMesice->setValue(ReadIntSetting(keys::ObdobiMesicOd));
    SpinDoMesice->setValue(ReadIntSetting(keys::ObdobiMesicDo));
}

// Fields in the order month, year, month, year, the same order the spins have in the grid.
PeriodChoice TFrameObdobi::Choice() const {
    return {SpinOdMesice->value(), SpinOdRoku->value(), SpinDoMesice->value(), SpinDoRoku->value()};
}

void TFrameObdobi::StorePeriod() const {
    WriteIntSetting(keys::ObdobiRokOd, SpinOdRoku->value());
    WriteIntSetting(keys::ObdobiRokDo, SpinDoRoku->value());
    WriteIntSetting(keys::ObdobiMesicOd, SpinOdMesice->value());
    WriteIntSetting(keys::ObdobiMesicDo, SpinDoMesice->value());
}

// Only these four results have texts; Passed, WindowCheck and any other give an empty string. The
// spaced flag puts a space between the phrase and the year range.
std::string PeriodCheckText(PeriodCheck c, bool spaced) {
    switch (c) {
    case PeriodCheck::AsteroidYears:
        return GetPhrase(1223) + (spaced ? " " : "") + std::to_string(AsteroidMinYear) + " - " +
               std::to_string(AsteroidMaxYear) + ".";
    case PeriodCheck::PlutoYears: return GetPhrase(1224);
    case PeriodCheck::Order: return GetPhrase(39);
    case PeriodCheck::Span: return GetPhrase(1226);
    default: return {};
    }
}

// ---- the period windows --------------------------------------------------------------

TPeriodWindow::TPeriodWindow(QWidget* parent) : FormDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    FrameObdobi1 = new TFrameObdobi(this);
    // The second button closes the window.
    On(this, FrameObdobi1->Button2, &QPushButton::clicked, [this] { close(); });
}

// Each show resets the bar to 0 of 100 and reloads the period from the settings.
void TPeriodWindow::ShowPeriodWindow() {
    analyses::PlaceAtTopLeftOfChart(this);
    FrameObdobi1->ProgressBar1->setRange(0, 100);
    FrameObdobi1->ProgressBar1->setValue(0);
    FrameObdobi1->LoadPeriod();
}

PeriodCheck TPeriodWindow::CheckPeriodAndNotify(const std::vector<int>& codes, bool spaced,
                                                const std::function<bool()>& windowCheck) {
    const PeriodCheck c = CheckPeriod(FrameObdobi1->Choice(), codes, windowCheck);
    // Passed and WindowCheck produce no notice here; every other failure shows its text.
    if (c != PeriodCheck::Passed && c != PeriodCheck::WindowCheck) ShowNotice(PeriodCheckText(c, spaced));
    return c;
}

// It disables OK and the window's run controls, opens the result window and starts batched updates
// of its two grids. FinishRun must follow with the same window to end them.
TFrmTabulka* TPeriodWindow::StartRun(ResultSource source) {
    running_ = true;
    cancelled_ = false;
    FrameObdobi1->Button1->setEnabled(false);
    for (QWidget* w : RunControls()) w->setEnabled(false);
    TFrmTabulka* w = OpenResultWindow(source, nullptr);
    w->SearchRunning = true;
    w->Cells.BeginUpdate();
    w->Grid2.BeginUpdate();
    return w;
}

// The computation only records its latest value through progress, which is cheap. The bar is
// painted and events pumped only when it calls yield. The shared counter lets both lambdas use one
// value after this call returns. yield returns false once cancelled_ is set, which tells the
// computation to stop.
PeriodProgress TPeriodWindow::Progress(int yieldMaximum) {
    QProgressBar* bar = FrameObdobi1->ProgressBar1;
    bar->setRange(0, yieldMaximum);
    bar->setValue(0);
    PeriodProgress p;
    auto last = std::make_shared<int>(0);
    p.progress = [last](int v) { *last = v; };
    p.yield = [this, bar, last] {
        bar->setValue(*last);
        QApplication::processEvents();
        return !cancelled_;
    };
    return p;
}

// Updates end in the reverse order of StartRun. A stopped run closes both windows. A run that
// found something closes only this one and leaves the table open. A run that found nothing closes
// the empty table and shows the phrase, if one is given.
void TPeriodWindow::FinishRun(TFrmTabulka* w, bool found, bool stopped, int nothingPhrase) {
    w->Grid2.EndUpdate();
    w->Cells.EndUpdate();
    w->SearchRunning = false;
    running_ = false;
    FrameObdobi1->Button1->setEnabled(true);
    for (QWidget* c : RunControls()) c->setEnabled(true);
    if (stopped) {
        w->close();
        close();
        return;
    }
    if (found) {
        close();
        return;
    }
    w->close();
    if (nothingPhrase) ShowNotice(GetPhrase(nothingPhrase));
}

// During a run the close is refused. The cancel flag is set instead, so the next yield reports
// false and the run ends through FinishRun.
bool TPeriodWindow::MayClose() {
    if (!running_) return true;
    cancelled_ = true;
    return false;
}

// The frame's controls are made before the window's own, so they are moved to the end of the tab
// order.
void TPeriodWindow::FrameLastInTabOrder() {
    TFrameObdobi* f = FrameObdobi1;
    MoveToTabEnd(this, {f->SpinOdMesice, f->SpinOdRoku, f->SpinDoMesice, f->SpinDoRoku, f->Button1, f->Button2});
}
