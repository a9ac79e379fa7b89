// The lunar calendar's settings dialog.
#include "texts/LunarNastav.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/Phrases.h"
#include "core/Settings.h"
#include "texts/Lunar.h"
#include "texts/lunar/month.h"
#include "ui/Controls.h"
#include "ui/Handler.h"
#include "ui/Phrases.h"

// Handed to the Window base by the constructor below.
TFrmLunarNastav* FrmLunarNastav = nullptr;

TFrmLunarNastav::TFrmLunarNastav(QWidget* parent) : Window(parent, "FrmLunarNastav", FrmLunarNastav) {
    setModal(true);
    auto* v = new QVBoxLayout(this);
    auto* margin = new QHBoxLayout();
    Label1 = Named<QLabel>(this, "Label1");
    SpinBox1 = Named<QSpinBox>(this, "SpinBox1");
    // The spin offers only the margins CalcLunarMonth accepts, 0 to 6.
    SpinBox1->setRange(kLunarMarginMin, kLunarMarginMax);
    margin->addWidget(Label1);
    margin->addWidget(SpinBox1);
    margin->addStretch(1);
    v->addLayout(margin);
    CheckNevhodne = Named<QGroupBox>(this, "CheckNevhodne");
    auto* boxes = new QVBoxLayout(CheckNevhodne);
    // Box i is named "Nevhodne" plus i and writes setting keys::NeGarden(i), the same key FormShow
    // reads back into it.
    for (int i = 0; i < 4; ++i) {
        NevhodneBoxes[i] = new QCheckBox(CheckNevhodne);
        NevhodneBoxes[i]->setObjectName(QStringLiteral("Nevhodne%1").arg(i));
        boxes->addWidget(NevhodneBoxes[i]);
        On(NevhodneBoxes[i], &QCheckBox::toggled, [this, i] { CheckNevhodneCheckBoxChange(i); });
    }
    v->addWidget(CheckNevhodne);
    auto* bottom = new QHBoxLayout();
    Button1 = NamedButton(this, "Button1");
    bottom->addStretch(1);
    bottom->addWidget(Button1);
    v->addLayout(bottom);
    // Setting values in FormShow fires these handlers, and filling_ keeps them from writing.
    On(SpinBox1, &QSpinBox::valueChanged, &TFrmLunarNastav::SpinBox1ChangeTracking);
    On(Button1, &QPushButton::clicked, &TFrmLunarNastav::Button1Click);
}

void TFrmLunarNastav::TranslateLunarSettings() {
    setWindowTitle(Q(GetPhrase(1327)));
    // The colon is added to the phrase before conversion.
    Label1->setText(Q(GetPhrase(1328) + ":"));
    CheckNevhodne->setTitle(Q(GetPhrase(1329) + ":"));
    for (int i = 0; i < 4; ++i) NevhodneBoxes[i]->setText(Q(GetPhrase(1330 + i)));
    Button1->setText(Q(GetPhrase(1029)));
}

void TFrmLunarNastav::FormShow() {
    // filling_ is a counter, so nested fills stay guarded until every one has finished.
    ++filling_;
    SpinBox1->setValue(ReadIntSetting(keys::PredNov));
    for (int i = 0; i < 4; ++i) NevhodneBoxes[i]->setChecked(ReadBoolSetting(keys::NeGarden(i)));
    --filling_;
}

void TFrmLunarNastav::FormClose() {
    // The month is rebuilt only when the calendar window exists and is shown, so it picks up a
    // changed margin or set of rules.
    if (FrmLunar && FrmLunar->isVisible()) FrmLunar->Button3Click();
}

void TFrmLunarNastav::SpinBox1ChangeTracking() {
    // Each change is written at once; closing the dialog does not undo it.
    if (!filling_) WriteIntSetting(keys::PredNov, SpinBox1->value());
}

void TFrmLunarNastav::CheckNevhodneCheckBoxChange(int index) {
    if (!filling_) WriteBoolSetting(keys::NeGarden(index), NevhodneBoxes[index]->isChecked());
}

void TFrmLunarNastav::Button1Click() { close(); }

void ShowLunarSettings() {
    // Does nothing when the settings form has not been created.
    if (FrmLunarNastav) FrmLunarNastav->ShowModal();
}
