// LunarNastav: TFrmLunarNastav (object FrmLunarNastav), the settings of the
// lunar calendar: the days counted as near a new or full moon ("PredNov") and
// the kinds of day without garden work ("NeGarden0".."NeGarden3"), each stored
// at its change.
#pragma once

#include "ui/Window.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

class TFrmLunarNastav : public Window<TFrmLunarNastav> {
    Q_OBJECT
public:
    explicit TFrmLunarNastav(QWidget* parent = nullptr);

    void TranslateLunarSettings();
    void FormShow() override;
    void FormClose() override;
    void SpinBox1ChangeTracking();
    void CheckNevhodneCheckBoxChange(int index);
    void Button1Click();

    QLabel* Label1;
    QSpinBox* SpinBox1;
    QGroupBox* CheckNevhodne;
    QCheckBox* NevhodneBoxes[4];
    QPushButton* Button1;

protected:
    void Translate() override { TranslateLunarSettings(); }

private:
    int filling_ = 0;
};

extern TFrmLunarNastav* FrmLunarNastav;

// Opens the settings dialog modally.
void ShowLunarSettings();
