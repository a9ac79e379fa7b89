// AspektyZaObdobi: TFrmAspektyObdobi, the transit aspects of chosen transit
// objects to chosen natal objects over a period, with the dates each aspect
// comes into orb and leaves it.
#pragma once

#include "analyses/FrameObdobiVyber.h"
#include "analyses/Groups.h"

#include <QGraphicsDropShadowEffect>
class QLabel;
class QPushButton;

class TFrmAspektyObdobi : public Window<TFrmAspektyObdobi, TPeriodWindow> {
    Q_OBJECT
public:
    explicit TFrmAspektyObdobi(QWidget* parent = nullptr);

    void TranslatePeriodAspectsForm();
    void FormShow() override;
    void FrameObdobi1Button1Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void CheckTranzitCheckBoxClick() { ShadowTranzit->setEnabled(false); }
    void CheckNatCheckBoxClick() { ShadowNat->setEnabled(false); }

    QLabel* Label1;
    analyses::ItemGroup* CheckTranzit;
    QGraphicsDropShadowEffect* ShadowTranzit;
    QPushButton* Button1;
    QPushButton* Button2;
    analyses::ItemGroup* CheckNat;
    QGraphicsDropShadowEffect* ShadowNat;
    QPushButton* Button3;
    QPushButton* Button4;

    bool SavedNatalActive[kBodySlots + 1] = {};

protected:
    void Translate() override { TranslatePeriodAspectsForm(); }
    std::vector<QWidget*> RunControls() override;
    void FormClose() override;

private:
    void Glow(analyses::ItemGroup* group, QGraphicsDropShadowEffect* shadow);
};

extern TFrmAspektyObdobi* FrmAspektyObdobi;
