// The animation window: its controls, layout and captions.
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include "analyses/Animace.h"
#include "analyses/Common.h"
#include "analyses/animace/rules.h"
#include "core/Phrases.h"
#include "ui/Controls.h"
#include "ui/Handler.h"

// Builds the animation tool window: three step-unit radio buttons, a track bar for the step size
// with a label under it, a check box, four buttons and a 10 ms precise timer. The constructor
// builds the controls, then connects them to their handlers, then sets every caption from phrases.
// The connecting and the captions both write into widgets that BuildControls creates, so it has to
// run first. Whether the animation is running is read from the timer's state alone.
TFrmAnimace* FrmAnimace = nullptr;


TFrmAnimace::TFrmAnimace(QWidget* parent)
    : Window(parent, Qt::Tool | Qt::WindowStaysOnTopHint, "FrmAnimace", FrmAnimace) {
    BuildControls();
    ConnectHandlers();
    TranslateAnimationForm();
}

TFrmAnimace::~TFrmAnimace() = default;

void TFrmAnimace::BuildControls() {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(12, 10, 12, 10);
    v->setSpacing(8);
    // The window takes the size its texts need in each language.
    v->setSizeConstraint(QLayout::SetFixedSize);

    RadioKrok = Named<QGroupBox>(this, "RadioKrok");
    RadioKrokItems = new QButtonGroup(RadioKrok);
    auto* items = new QHBoxLayout(RadioKrok);
    items->setContentsMargins(10, 6, 10, 6);
    items->setSpacing(14);
    // The ids 0, 1 and 2 given to addButton equal kMinutes, kHours and kDays, so checkedId()
    // yields the step unit directly.
    for (int i = 0; i < 3; ++i) {
        RadioItems[i] = new QRadioButton(RadioKrok);
        RadioItems[i]->setObjectName(QStringLiteral("RadioKrokItem%1").arg(i));
        RadioKrokItems->addButton(RadioItems[i], i);
        items->addWidget(RadioItems[i]);
    }
    items->addStretch(1);
    // Minutes are checked before ConnectHandlers runs, so this does not reach
    // RadioKrokRadioButtonChange. The track bar's range below is set to match it by hand.
    RadioItems[animace::kMinutes]->setChecked(true);
    v->addWidget(RadioKrok);

    TrackKrok = Named<QSlider>(this, "TrackKrok");
    TrackKrok->setOrientation(Qt::Horizontal);
    // The range is 1 to TrackMaximum(kMinutes), which is 1 to 60, matching the checked minutes
    // item. The start value 1 matches the label's "1".
    TrackKrok->setRange(1, animace::TrackMaximum(animace::kMinutes));
    TrackKrok->setSingleStep(1);
    TrackKrok->setPageStep(5);
    TrackKrok->setValue(1);
    TrackKrok->setMinimumWidth(260);
    v->addWidget(TrackKrok);

    LabelKrok = Named<QLabel>(this, "LabelKrok");
    LabelKrok->setAlignment(Qt::AlignCenter);
    LabelKrok->setText(QStringLiteral("1"));
    v->addWidget(LabelKrok);

    CheckKrokovat = Named<QCheckBox>(this, "CheckKrokovat");
    v->addWidget(CheckKrokovat);

    auto* row = new QHBoxLayout();
    row->setSpacing(6);
    Button2 = NamedButton(this, "Button2");
    Button3 = NamedButton(this, "Button3");
    Button4 = NamedButton(this, "Button4");
    for (QPushButton* b : {Button2, Button3, Button4}) row->addWidget(b, 1);
    v->addLayout(row);

    Button1 = NamedButton(this, "Button1");
    v->addWidget(Button1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // While the timer is active, each timeout runs one tick, every 10 ms.
    Timer1->setInterval(10);
    Timer1->setTimerType(Qt::PreciseTimer);
}

void TFrmAnimace::ConnectHandlers() {
    // idToggled fires for the button turned off and for the one turned on. Only the one turned on
    // reaches the handler, so a change of unit runs it once.
    On(RadioKrokItems, &QButtonGroup::idToggled, [this](int id, bool on) {
        if (on) RadioKrokRadioButtonChange(id);
    });
    On(TrackKrok, &QSlider::valueChanged, &TFrmAnimace::TrackKrokChange);
    On(CheckKrokovat, &QCheckBox::clicked, &TFrmAnimace::CheckKrokovatChange);
    On(Button2, &QPushButton::clicked, &TFrmAnimace::Button2Click);
    On(Button3, &QPushButton::clicked, &TFrmAnimace::Button3Click);
    On(Button4, &QPushButton::clicked, &TFrmAnimace::Button4Click);
    On(Button1, &QPushButton::clicked, &TFrmAnimace::Button1Click);
    // A tick that fails stops the animation, so its message comes once.
    On(Timer1, &QTimer::timeout, [this] {
        try {
            Timer1Timer();
        } catch (...) {
            Timer1->stop();
            // Rethrowing after the stop passes the failure on to whatever handles it, while no
            // further tick can repeat it.
            throw;
        }
    });
}

void TFrmAnimace::TranslateAnimationForm() {
    setWindowTitle(Q(GetPhrase(219)));
    RadioKrok->setTitle(Q(GetPhrase(213)));
    // Phrases 214, 215 and 216 caption the minutes, hours and days items, in the order of their
    // ids.
    for (int i = 0; i < 3; ++i) RadioItems[i]->setText(Q(GetPhrase(214 + i)));
    CheckKrokovat->setText(Q(GetPhrase(1210)));
    Button2->setText(Q(GetPhrase(1047)));
    Button3->setText(Q(GetPhrase(342)));
    Button4->setText(Q(GetPhrase(1211)));
    Button1->setText(Q(GetPhrase(1029)));
}

void TFrmAnimace::keyPressEvent(QKeyEvent* e) {
    // Escape closes, as the close button does.
    if (e->key() == Qt::Key_Escape) {
        RunHandler([this] { Button1Click(); }, this);
        return;
    }
    FormWidget::keyPressEvent(e);
}

int TFrmAnimace::RadioIndex() const {
    const int id = RadioKrokItems->checkedId();
    // With no button checked, checkedId() is -1 and the unit falls back to minutes.
    return id < 0 ? animace::kMinutes : id;
}

bool TFrmAnimace::Running() const { return Timer1->isActive(); }
