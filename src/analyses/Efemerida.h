// Efemerida: TFrmEfemeridy, the daily ephemeris of one chart object over a
// period, with exact sign entries, lunar phases and seasons.
#pragma once

#include "analyses/FrameObdobiVyber.h"
#include "analyses/Groups.h"

class TFrmEfemeridy : public Window<TFrmEfemeridy, TPeriodWindow> {
    Q_OBJECT
public:
    explicit TFrmEfemeridy(QWidget* parent = nullptr);

    void TranslateEphemerisForm();
    void FormShow() override;
    void FrameObdobi1Button1Click();

    analyses::ItemGroup* RadioPlaneta;

protected:
    void Translate() override { TranslateEphemerisForm(); }
    std::vector<QWidget*> RunControls() override { return {RadioPlaneta}; }
};

extern TFrmEfemeridy* FrmEfemeridy;
