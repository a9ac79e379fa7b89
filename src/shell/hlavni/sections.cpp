// The accordion of the two side panels, the section titles that switch the
// shown chart slot, the here-and-now button, and the side panel widths.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <cmath>

#include "core/Konstanty.h"
#include "core/Settings.h"
#include "db/SilentAbort.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/FrameOsobyUloz.h"
#include "shell/FramePravyVyber.h"
#include "ui/DateTimeEdit.h"
#include "shell/Hlavni.h"
#include "shell/Panels.h"
#include "shell/Pipeline.h"
#include "shell/Slots.h"
#include "shell/hlavni/widgets.h"
#include "wheel/Kresli.h"

namespace {

void OpenOrClose(TSection* s, QWidget* content, TDisc* disc, bool open, int openHeight) {
    disc->setFillColor(open ? TDisc::kOpen : TDisc::kClosed);
    content->setVisible(open);
    s->AnimateTo(open ? openHeight : TSection::kTitleHeight);
}

// Open heights of the right sections: natal, partner, transit.
constexpr int kRightOpen[3] = {640, 600, 520};

// An open section of a side panel takes its own height, or less where the
// panel is lower: the other sections' titles stay in sight, and nothing needs
// a scroll bar.
int FittedOpenHeight(const QWidget* panel, int sections, int design) {
    const int room = panel->height() - (sections - 1) * TSection::kTitleHeight;
    // A panel not laid out yet has no height of its own: its first resize fits the section.
    return room > TSection::kTitleHeight ? std::min(design, room) : design;
}

// The width a collapsed side panel re-opens at: the stored one, 230 when that
// is 10 or less or no number.
int ReopenWidth(const IntKey& key) {
    std::optional<std::string> stored = FindSetting(key.name);
    if (!stored) return key.def;
    double w = 0;
    if (!ParseSettingNumber(*stored, w) || !std::isfinite(w) || w <= 10) return 230;
    return static_cast<int>(std::min(w, 1.0e6));
}

}  // namespace

void TForm1::SelectSection(int n) {
    CurrentSection = static_cast<Byte>(n);
    HidePopupPanels();
    struct Left {
        TSection* s;
        QWidget* content;
        TDisc* disc;
        int open;
    };
    const Left left[] = {{PanelLevyNativita, Panel6, Circle4, 320},
                         {PanelLevyPartner, Panel7, Circle5, 205},
                         {PanelLevyTranzit, Panel8, Circle6, 205},
                         {PanelLevyNastav, Panel5, Circle7, 310}};
    for (int k = 1; k <= 4; ++k) {
        const Left& l = left[k - 1];
        OpenOrClose(l.s, l.content, l.disc, k == n, l.open);
    }
    if (n == kSettingsSection) return;  // the settings leave the right panel as it is
    const Left right[] = {{PanelPravyNativita, PanelPravyNat, Circle1, kRightOpen[0]},
                          {PanelPravyPartner, PanelPravyPar, Circle2, kRightOpen[1]},
                          {PanelPravyTranzit, PanelPravyTran, Circle3, kRightOpen[2]}};
    for (int k = 1; k <= 3; ++k) {
        const Left& r = right[k - 1];
        OpenOrClose(r.s, r.content, r.disc, k == n, FittedOpenHeight(PanelPravy, 3, r.open));
    }
}

void TForm1::Label3Click() {
    if (CloseDirectionsWindow) CloseDirectionsWindow();
    if (CurrentChartSlot == kNowSlot && ChartSlots[kNatalSlot].ID == kNoRowId) {
        // Nothing to show yet: choose a person, in the natal section when the settings were open.
        if (CurrentSection == kSettingsSection) SelectSection(kNatalSection);
        CornerButton[8]->click();
        return;
    }
    if (ChartSlots[kNatalSlot].ID == kCombinedChartId && IfOpen(DB.TableOsoby)) {
        // The combined chart gives way to the natal person again, into slot 2.
        db::Dataset& t = *DB.TableOsoby;
        if (t.filtered()) t.setFiltered(false);
        if (t.locate("ID", db::Value(SavedNatalId))) {
            // Loaded into slot 2 whatever slot is shown; a partner or transit view
            // then switches to it below.
            const Byte shown = CurrentChartSlot;
            CurrentChartSlot = kNatalSlot;
            ShowPersonInChart();
            if (shown > kNatalSlot) CurrentChartSlot = shown;
        }
    }
    if (CurrentChartSlot == kCompositeSlot) {
        CurrentChartSlot = kNatalSlot;
        SelectSection(kNatalSection);
        SetCheckTadyTed(false);
        ShowCurrentSlot();
        DrawChartWheel();
    }
    if (CurrentChartSlot > kNatalSlot || CurrentSection == kSettingsSection) {
        if (CurrentChartSlot > kNatalSlot) CurrentChartSlot = kNatalSlot;
        SelectSection(kNatalSection);
        // The here-and-now chart stays what the box says it is.
        if (CurrentChartSlot != kNowSlot) SetCheckTadyTed(false);
        ShowCurrentSlot();
        DrawChartWheel();
    }
}

namespace {

// An unsaved chart shown (slot 0 or 1) without a natal person becomes a
// temporary person first; without the silent save the section stays as it is.
void MakeTemporaryPerson() {
    if (!(CurrentChartSlot == kNowSlot || CurrentChartSlot == kCompositeSlot) || ChartSlots[kNatalSlot].ID != kNoRowId)
        return;
    SaveNoticeEnabled = false;
    struct Restore {
        ~Restore() { SaveNoticeEnabled = true; }
    } restore;
    int id = SaveShownChartAsNewPerson();
    if (id <= 0) throw SilentAbort{};
    TempPersonId = id;
}

}  // namespace

void TForm1::Label4Click() {
    if (CurrentChartSlot == kPartnerSlot && CurrentSection != kSettingsSection) return;
    if (CloseDirectionsWindow) CloseDirectionsWindow();
    if (CloseAnimationWindow) CloseAnimationWindow();
    MakeTemporaryPerson();
    CurrentChartSlot = kPartnerSlot;
    SelectSection(kPartnerSection);
    // The partner starts as a copy of the natal chart; once it is there the user's changes to it stay.
    if (PartnerSlotEmpty()) StartPartnerFromNatal();
    ShowCurrentSlot();
}

void TForm1::Label5Click() {
    if (CurrentChartSlot == kTransitSlot && CurrentSection != kSettingsSection) return;
    if (CloseAnimationWindow) CloseAnimationWindow();
    MakeTemporaryPerson();
    CurrentChartSlot = kTransitSlot;
    SelectSection(kTransitSection);
    if (ChartSlots[kTransitSlot].ID == kNoRowId || EventsPersonId != ChartSlots[kNatalSlot].ID) SetTransitToNow();
    FilterEventsOfNatal();
    UpdateEventButtons();
    EventsPersonId = ChartSlots[kNatalSlot].ID;
    ShowCurrentSlot();
}

void TForm1::Label6Click() { SelectSection(kSettingsSection); }

void TForm1::CornerButton6Click() {
    HidePopupPanels();
    SetCheckTadyTed(!CheckTadyTed->isChecked());
    if (CheckTadyTed->isChecked()) {
        CurrentChartSlot = kNowSlot;
        SetHereAndNowPanel(true);
        SetSlotToNow(true);
        return;
    }
    if (ChartSlots[kNatalSlot].ID == kNoRowId) {
        // No natal person to go back to: stay here and choose one.
        SetCheckTadyTed(true);
        CornerButton[8]->click();
        return;
    }
    CurrentChartSlot = kNatalSlot;
    SetHereAndNowPanel(false);
    ShowCurrentSlot();
}

// ---- side panels --------------------------------------------------------------------

int TForm1::SidePanelLimit(const QWidget* panel) const {
    // A third of the window, and never so wide that the wheel area loses its 300 px.
    const QWidget* other = panel == PanelLevy ? PanelPravy : PanelLevy;
    const int room = width() - Panel1->minimumWidth() - Splitter2->width() - Splitter3->width() - other->width();
    return std::max(0, std::min(width() / 3, room));
}

void TForm1::SetSidePanelWidth(QWidget* panel, int width) {
    panel->setFixedWidth(std::clamp(width, 0, SidePanelLimit(panel)));
}

void TForm1::ButtLevyClick() {
    if (PanelLevy->width() > 0) {
        WriteIntSetting(keys::PanelLevy, PanelLevy->width());
        PanelLevy->setFixedWidth(0);
    } else {
        SetSidePanelWidth(PanelLevy, ReopenWidth(keys::PanelLevy));
    }
}

void TForm1::ButtPravyClick() {
    if (PanelPravy->width() > 0) {
        WriteIntSetting(keys::PanelPravy, PanelPravy->width());
        PanelPravy->setFixedWidth(0);
    } else {
        SetSidePanelWidth(PanelPravy, ReopenWidth(keys::PanelPravy));
    }
}

void TForm1::PanelLevyResize() {
    if (PanelLevy->width() > SidePanelLimit(PanelLevy)) PanelLevy->setFixedWidth(SidePanelLimit(PanelLevy));
}

void TForm1::PanelPravyResize() {
    if (PanelPravy->width() > SidePanelLimit(PanelPravy)) PanelPravy->setFixedWidth(SidePanelLimit(PanelPravy));
    // The open section follows the panel's height.
    TSection* const sections[3] = {PanelPravyNativita, PanelPravyPartner, PanelPravyTranzit};
    for (int k = 0; k < 3; ++k) {
        TSection* s = sections[k];
        if (s->target() <= TSection::kTitleHeight) continue;
        const int h = FittedOpenHeight(PanelPravy, 3, kRightOpen[k]);
        if (h != s->target()) s->AnimateTo(h);
    }
}
