// Aspects over a period.
#include "analyses/AspektyZaObdobi.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "analyses/Common.h"
#include "analyses/PeriodTables.h"
#include "analyses/Tabulka.h"
#include "shell/FrameTabulkuUlozit.h"
#include "core/DateCodec.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "shell/Dotaz.h"
#include "shell/Zone.h"
#include "ui/Controls.h"
#include "ui/Handler.h"

using analyses::ItemGroup;

// Searches for aspects between chosen transit objects and chosen natal objects over a period, and
// writes them into a table window. FormShow saves the natal slot's active flags and fills two item
// groups, one per side, each with an all button and a none button. FormClose writes those flags
// back, because a run overwrites them. The period frame's button validates the choice, marks the
// ticked objects active in the natal and search slots, and sets up the search chart at the
// period's first day. It then runs the search. A red glow on a group shows which side needs a
// choice.
TFrmAspektyObdobi* FrmAspektyObdobi = nullptr;

namespace {

// Makes a red drop shadow with zero offset and blur 14, installed on w but disabled until Glow
// turns it on. The effect is created with w as its parent.
QGraphicsDropShadowEffect* Shadow(QWidget* w, const char* name) {
    // The box paints its whole face, so the shadow falls around the box and
    // not around each of its check boxes and labels.
    w->setAutoFillBackground(true);
    auto* s = new QGraphicsDropShadowEffect(w);
    s->setObjectName(QString::fromLatin1(name));
    s->setColor(QColor(255, 0, 0, 255));
    s->setBlurRadius(14);
    s->setOffset(0, 0);
    s->setEnabled(false);
    w->setGraphicsEffect(s);
    return s;
}

}  // namespace

TFrmAspektyObdobi::TFrmAspektyObdobi(QWidget* parent) : Window(parent, "FrmAspektyObdobi", FrmAspektyObdobi) {
    auto* v = new QVBoxLayout(this);
    Label1 = BoldLabel(this, "Label1");
    v->addWidget(Label1);
    auto* groups = new QHBoxLayout;
    // Builds one column: the group with its shadow, above a row holding its all button and its
    // none button. The reference parameters store the new widgets in the members passed in.
    auto column = [&](ItemGroup*& group, const char* name, QGraphicsDropShadowEffect*& shadow, const char* sname,
                      QPushButton*& all, const char* allName, QPushButton*& none, const char* noneName) {
        auto* c = new QVBoxLayout;
        group = new ItemGroup(this, name, 2, false);
        shadow = Shadow(group, sname);
        c->addWidget(group, 1);
        auto* b = new QHBoxLayout;
        all = NamedButton(this, allName);
        none = NamedButton(this, noneName);
        b->addWidget(all);
        b->addWidget(none);
        c->addLayout(b);
        groups->addLayout(c, 1);
    };
    column(CheckTranzit, "CheckTranzit", ShadowTranzit, "ShadowTranzit", Button1, "Button1", Button2, "Button2");
    column(CheckNat, "CheckNat", ShadowNat, "ShadowNat", Button3, "Button3", Button4, "Button4");
    v->addLayout(groups, 1);
    v->addWidget(FrameObdobi1);
    FrameLastInTabOrder();

    CheckTranzit->OnItemClick = [this](int) { CheckTranzitCheckBoxClick(); };
    CheckNat->OnItemClick = [this](int) { CheckNatCheckBoxClick(); };
    On(Button1, &QPushButton::clicked, &TFrmAspektyObdobi::Button1Click);
    On(Button2, &QPushButton::clicked, &TFrmAspektyObdobi::Button2Click);
    On(Button3, &QPushButton::clicked, &TFrmAspektyObdobi::Button3Click);
    On(Button4, &QPushButton::clicked, &TFrmAspektyObdobi::Button4Click);
    On(FrameObdobi1->Button1, &QPushButton::clicked, &TFrmAspektyObdobi::FrameObdobi1Button1Click);
}

void TFrmAspektyObdobi::TranslatePeriodAspectsForm() {
    setWindowTitle(Q(GetPhrase(577)));
    Label1->setText(Q(GetPhrase(578)));
    CheckTranzit->setTitle(Q(GetPhrase(579)));
    CheckNat->setTitle(Q(GetPhrase(580)));
    Button1->setText(Q(GetPhrase(1220)));
    Button2->setText(Q(GetPhrase(1221)));
    Button3->setText(Q(GetPhrase(1220)));
    Button4->setText(Q(GetPhrase(1221)));
    FrameObdobi1->Translate(false);
}

void TFrmAspektyObdobi::FormShow() {
    ShowPeriodWindow();
    // The natal flags are saved before anything changes them. FrameObdobi1Button1Click clears and
    // resets them, and FormClose restores them.
    for (int n = 1; n <= kBodySlots; ++n) SavedNatalActive[n] = BodyActive[kNatalSlot][n];
    CheckNat->Clear();
    CheckTranzit->Clear();
    // A natal item is each body slot with a nonzero code that is active in the natal slot. The
    // body slot n is stored with the item, so a run can map the item back to its slot.
    for (int n = 1; n <= kBodySlots; ++n)
        if (BodySlots[n].Cislo != 0 && BodyActive[kNatalSlot][n])
            CheckNat->AddItem(Q(BodySlots[n].Nazev), BodySlots[n].Cislo, n);
    // Of the transit objects, the Moon is left out here.
    for (int n = 1; n <= kBodySlots; ++n) {
        const int code = BodySlots[n].Cislo;
        // A transit item needs its slot active in the transit chart and a code that
        // IsTransitObject accepts.
        if (BodyActive[kTransitSlot][n] && code != kMoonCode && analyses::IsTransitObject(code))
            CheckTranzit->AddItem(Q(BodySlots[n].Nazev), code, n);
    }
    // Any glow left from an earlier attempt is turned off.
    ShadowTranzit->setEnabled(false);
    ShadowNat->setEnabled(false);
}

void TFrmAspektyObdobi::FormClose() {
    for (int n = 1; n <= kBodySlots; ++n) BodyActive[kNatalSlot][n] = SavedNatalActive[n];
}

void TFrmAspektyObdobi::Button1Click() {
    // Only enabled items get ticked; the none button below clears every item, enabled or not.
    for (int i = 0; i < CheckTranzit->Count(); ++i)
        if (CheckTranzit->Button(i)->isEnabled()) CheckTranzit->SetChecked(i, true);
    // Ticking everything answers a glow on this group, so the glow goes out.
    ShadowTranzit->setEnabled(false);
}

void TFrmAspektyObdobi::Button2Click() {
    for (int i = 0; i < CheckTranzit->Count(); ++i) CheckTranzit->SetChecked(i, false);
}

void TFrmAspektyObdobi::Button3Click() {
    for (int i = 0; i < CheckNat->Count(); ++i)
        if (CheckNat->Button(i)->isEnabled()) CheckNat->SetChecked(i, true);
    ShadowNat->setEnabled(false);
}

void TFrmAspektyObdobi::Button4Click() {
    for (int i = 0; i < CheckNat->Count(); ++i) CheckNat->SetChecked(i, false);
}

std::vector<QWidget*> TFrmAspektyObdobi::RunControls() {
    return {CheckTranzit, CheckNat, Button1, Button2, Button3, Button4};
}

void TFrmAspektyObdobi::Glow(ItemGroup* group, QGraphicsDropShadowEffect* shadow) {
    // Focus moves to the group, and the colour is set to the same red that Shadow uses.
    group->setFocus();
    shadow->setColor(QColor(255, 0, 0, 255));
    shadow->setEnabled(true);
}

void TFrmAspektyObdobi::FrameObdobi1Button1Click() {
    // No new run starts while one is going.
    if (Running()) return;
    // Collects the indexes of items that are both enabled and checked; a checked but disabled item
    // does not count.
    auto ticked = [](const ItemGroup* g) {
        std::vector<int> items;
        for (int i = 0; i < g->Count(); ++i)
            if (g->Button(i)->isEnabled() && g->Checked(i)) items.push_back(i);
        return items;
    };
    const std::vector<int> transit = ticked(CheckTranzit), natal = ticked(CheckNat);
    std::vector<int> codes;
    for (int i : transit) codes.push_back(CheckTranzit->Value(i));
    // Only the transit codes go to the period check. The lambda is this window's own test and
    // holds only when each side has at least one ticked item.
    const PeriodCheck c = CheckPeriodAndNotify(codes, true, [&] { return !transit.empty() && !natal.empty(); });
    // Asteroid and Pluto year limits concern the transit objects, so the transit group glows.
    if (c == PeriodCheck::AsteroidYears || c == PeriodCheck::PlutoYears) {
        Glow(CheckTranzit, ShadowTranzit);
        return;
    }
    // The window's own test failed, and the glow goes to the empty side. When both sides are
    // empty, the transit side glows.
    if (c == PeriodCheck::WindowCheck) {
        ShowNotice(GetPhrase(1225));
        if (transit.empty()) Glow(CheckTranzit, ShadowTranzit);
        else Glow(CheckNat, ShadowNat);
        return;
    }
    // Any outcome other than Passed ends here, before any slot or flag is touched.
    if (c != PeriodCheck::Passed) return;
    FrameObdobi1->StorePeriod();

    // Both slots' flags are cleared first, so only the ticked objects stay active: the natal ones
    // in the natal slot, the transit ones in the search slot.
    for (int n = 1; n <= kBodySlots; ++n) BodyActive[kNatalSlot][n] = BodyActive[kSearchSlot][n] = false;
    for (int i : natal) BodyActive[kNatalSlot][CheckNat->BodySlot(i)] = true;
    for (int i : transit) BodyActive[kSearchSlot][CheckTranzit->BodySlot(i)] = true;

    const PeriodChoice p = FrameObdobi1->Choice();
    const int days = PeriodDayCount(p);
    Clovek& s = ChartSlots[kSearchSlot];
    const Clovek& tr = ChartSlots[kTransitSlot];
    // The search chart has no row id and an unknown time. It takes the transit chart's place and
    // starts at 00:00 on the period's first day.
    s.ID = kNoRowId;
    s.CasNeznamy = true;
    CopyPlaceFields(tr, s);
    s.Datum = PeriodFirstDay(p);
    s.Cas = 0;
    // The zone is the one valid for the place's state at that first day, and the first step is
    // computed with it.
    s.Zona = ZoneOffsetAt(s.stat, s.Datum);
    const double t0 = PeriodFirstStep(p, s.Zona);
    // The search slot's houses are marked invalid, since its time is unknown.
    HousesValid[kSearchSlot] = false;

    TFrmTabulka* w = StartRun(ResultSource::AspectsOverPeriod);
    analyses::SetUpAspectTables(w->Cells, w->Grid2);
    // For example, January 2020 to December 2021 gives " 1/2020 - 12/2021".
    const QString period =
        QStringLiteral(" %1/%2 - %3/%4").arg(p.fromMonth).arg(p.fromYear).arg(p.toMonth).arg(p.toYear);
    // The init-captures copy the natal chart, the period text and the sidereal setting now, so the
    // title stays the same if the slot or the setting changes later.
    w->SetTitle([natal = ChartSlots[kNatalSlot], period, sidereal = ReadBoolSetting(keys::Sider)] {
        return analyses::ChartNameNow(natal) + QStringLiteral(": ") + Q(GetPhrase(1227)) + period +
               analyses::SiderealNote(sidereal);
    });
    // The search slot shows the same aspect kinds as the transit slot.
    for (int k = 1; k <= kAspectKinds; ++k) AspectShown[kSearchSlot][k] = AspectShown[kTransitSlot][k];
    bool stopped = false;
    // The run reports through the stopped pointer. Found and stopped then go to FinishRun together
    // with phrase 1228.
    const bool found = analyses::RunAspectsOverPeriod(w->Cells, w->Grid2, t0, days, s.Zona, Progress(days), &stopped,
                                                      &w->WriteRowsAgain);
    FinishRun(w, found, stopped, 1228);
}
