// KonstelaceHledej: TFrmKonstelace, the exact moments of a transit aspect to a
// natal object, of the solar and lunar returns, of the entries into a natal
// house or a sign, and of the lunar-phase returns.
#pragma once

#include "analyses/FrameObdobiVyber.h"
#include "analyses/Groups.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

class TFrmKonstelace : public Window<TFrmKonstelace, TPeriodWindow> {
    Q_OBJECT
public:
    explicit TFrmKonstelace(QWidget* parent = nullptr);

    void TranslateConstellationForm();
    void FormShow() override;
    void FrameObdobi1Button1Click();
    void ComboNatObjektEnter();
    void ComboDumEnter();
    void ComboZnameniEnter();
    void ComboRevoluceEnter();
    void CheckPlodneChange();
    void RadioTranzitRadioButtonClick();

    QWidget* Panel5;
    QRadioButton* RadioRevoluce;
    QLabel* Label6;
    QComboBox* ComboRevoluce;
    QCheckBox* CheckPlodne;
    analyses::ItemGroup* RadioTranzit;
    QWidget* Panel1;
    QRadioButton* RadioAspekt;
    QLabel* Label1;
    QComboBox* ComboAspekt;
    QLabel* Label2;
    QComboBox* ComboNatObjekt;
    QWidget* Panel2;
    QRadioButton* RadioDum;
    QLabel* Label3;
    QComboBox* ComboDum;
    QWidget* Panel3;
    QRadioButton* RadioZnameni;
    QLabel* Label4;
    QComboBox* ComboZnameni;

protected:
    void Translate() override { TranslateConstellationForm(); }
    bool eventFilter(QObject* o, QEvent* e) override;
    std::vector<QWidget*> RunControls() override;
};

extern TFrmKonstelace* FrmKonstelace;
