// Constellation and return searches.
#include "analyses/KonstelaceHledej.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "analyses/Common.h"
#include "shell/FrameTabulkuUlozit.h"
#include "analyses/PeriodTables.h"
#include "analyses/Tabulka.h"
#include "core/NumberFormat.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "shell/Dotaz.h"
#include "shell/Zone.h"
#include "ui/Controls.h"
#include "ui/Handler.h"


// The constellation window, or null while none exists.
TFrmKonstelace* FrmKonstelace = nullptr;

namespace {

// A return search as the aspect search sees it: the object code searched against itself, and the
// aspect kind.
struct ReturnKind {
    int code, aspect;
};
// ComboRevoluce items 0..5; item 6 is the lunar-phase return.
const ReturnKind kReturns[6] = {{1, 1}, {1, 5}, {1, 3}, {2, 1}, {2, 5}, {2, 3}};

QWidget* Panel(QWidget* parent, const char* name) {
    QWidget* p = Named<QWidget>(parent, name);
    return p;
}

}  // namespace

// Four panels are stacked with the transit-object list and the period frame. One button group
// makes their radio buttons exclusive even though they sit in different panels.
TFrmKonstelace::TFrmKonstelace(QWidget* parent) : Window(parent, "FrmKonstelace", FrmKonstelace) {
    auto* v = new QVBoxLayout(this);
    // The chooser is given the four search radios near the end of the constructor; until then each
    // panel's radio is separate.
    auto* chooser = new QButtonGroup(this);

    Panel5 = Panel(this, "Panel5");
    auto* g5 = new QGridLayout(Panel5);
    RadioRevoluce = Named<QRadioButton>(Panel5, "RadioRevoluce");
    Label6 = Named<QLabel>(Panel5, "Label6");
    ComboRevoluce = Named<QComboBox>(Panel5, "ComboRevoluce");
    CheckPlodne = Named<QCheckBox>(Panel5, "CheckPlodne");
    g5->addWidget(RadioRevoluce, 0, 0);
    g5->addWidget(Label6, 0, 1);
    g5->addWidget(ComboRevoluce, 0, 2);
    // The checkbox goes under the return list, in the same column.
    g5->addWidget(CheckPlodne, 1, 2);
    g5->setColumnStretch(2, 1);
    v->addWidget(Panel5);

    RadioTranzit = new analyses::ItemGroup(this, "RadioTranzit", 2, true);
    v->addWidget(RadioTranzit, 1);

    // Builds a panel with a radio, label and combo in row 0 and returns its layout, so a caller
    // can add more rows, as Panel1 does.
    auto row = [&](QWidget*& panel, const char* pname, QRadioButton*& radio, const char* rname,
                   QLabel*& label, const char* lname, QComboBox*& combo, const char* cname) {
        panel = Panel(this, pname);
        auto* h = new QGridLayout(panel);
        radio = Named<QRadioButton>(panel, rname);
        label = Named<QLabel>(panel, lname);
        combo = Named<QComboBox>(panel, cname);
        h->addWidget(radio, 0, 0);
        h->addWidget(label, 0, 1);
        h->addWidget(combo, 0, 2);
        h->setColumnStretch(2, 1);
        // A fixed minimum label column lines the combos of the stacked panels up with each other.
        h->setColumnMinimumWidth(1, 120);
        return h;
    };
    QGridLayout* g1 = row(Panel1, "Panel1", RadioAspekt, "RadioAspekt", Label1, "Label1", ComboAspekt, "ComboAspekt");
    Label2 = Named<QLabel>(Panel1, "Label2");
    ComboNatObjekt = Named<QComboBox>(Panel1, "ComboNatObjekt");
    g1->addWidget(Label2, 1, 1);
    g1->addWidget(ComboNatObjekt, 1, 2);
    v->addWidget(Panel1);
    row(Panel2, "Panel2", RadioDum, "RadioDum", Label3, "Label3", ComboDum, "ComboDum");
    v->addWidget(Panel2);
    row(Panel3, "Panel3", RadioZnameni, "RadioZnameni", Label4, "Label4", ComboZnameni, "ComboZnameni");
    v->addWidget(Panel3);
    // The period frame comes after all search panels, and FrameLastInTabOrder then moves it to the
    // end of the tab order.
    v->addWidget(FrameObdobi1);
    FrameLastInTabOrder();

    for (QRadioButton* r : {RadioRevoluce, RadioAspekt, RadioDum, RadioZnameni}) chooser->addButton(r);
    // Focusing or clicking any of these combos selects its search through eventFilter.
    for (QComboBox* c : {ComboNatObjekt, ComboAspekt, ComboDum, ComboZnameni, ComboRevoluce}) c->installEventFilter(this);
    On(CheckPlodne, &QCheckBox::clicked, &TFrmKonstelace::CheckPlodneChange);
    RadioTranzit->OnItemClick = [this](int) { RadioTranzitRadioButtonClick(); };
    On(FrameObdobi1->Button1, &QPushButton::clicked, &TFrmKonstelace::FrameObdobi1Button1Click);
}

// Focus or a mouse press on a combo checks that combo's radio, and the event then goes on to the
// base filter, so the combo still opens and takes focus.
bool TFrmKonstelace::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::MouseButtonPress) {
        RunHandler([&] {
            // The natal object and the aspect both belong to the aspect search in Panel1.
            if (o == ComboNatObjekt || o == ComboAspekt) ComboNatObjektEnter();
            else if (o == ComboDum) ComboDumEnter();
            else if (o == ComboZnameni) ComboZnameniEnter();
            else if (o == ComboRevoluce) ComboRevoluceEnter();
        }, this);
    }
    return TPeriodWindow::eventFilter(o, e);
}

// A disabled panel cannot be chosen, so entering its combo does nothing.
void TFrmKonstelace::ComboNatObjektEnter() { if (Panel1->isEnabled()) RadioAspekt->setChecked(true); }
void TFrmKonstelace::ComboDumEnter() { if (Panel2->isEnabled()) RadioDum->setChecked(true); }
void TFrmKonstelace::ComboZnameniEnter() { RadioZnameni->setChecked(true); }
void TFrmKonstelace::ComboRevoluceEnter() { RadioRevoluce->setChecked(true); }

// Checking the box moves the return list to item 6, the lunar-phase return. Unchecking it leaves
// the list as it is; both ways the return search is selected.
void TFrmKonstelace::CheckPlodneChange() {
    if (CheckPlodne->isChecked()) ComboRevoluce->setCurrentIndex(6);
    RadioRevoluce->setChecked(true);
}

void TFrmKonstelace::RadioTranzitRadioButtonClick() {
    // Only while the aspect search can run.
    if (RadioRevoluce->isChecked() && Panel1->isEnabled()) RadioAspekt->setChecked(true);
}

void TFrmKonstelace::TranslateConstellationForm() {
    setWindowTitle(Q(GetPhrase(1014)));
    const QString colon = QStringLiteral(":");
    Label6->setText(Q(GetPhrase(542)) + colon);
    CheckPlodne->setText(Q(GetPhrase(337)));
    RadioTranzit->setTitle(Q(GetPhrase(1241)));
    Label1->setText(Q(GetPhrase(528)) + colon);
    Label2->setText(Q(GetPhrase(333)) + colon);
    Label3->setText(Q(GetPhrase(334)) + colon);
    Label4->setText(Q(GetPhrase(335)) + colon);
    FrameObdobi1->Translate(false);
}

// Every show rebuilds all lists from the current slots, so they follow chart changes made while
// the window was hidden.
void TFrmKonstelace::FormShow() {
    ShowPeriodWindow();
    Panel1->setEnabled(true);
    {
        // The box's signals are held back while it is reset, so the reset does not select a return
        // item.
        const QSignalBlocker b(CheckPlodne);
        CheckPlodne->setChecked(false);
    }
    ComboRevoluce->clear();
    // Seven phrases give items 0 to 6; index 6 is the lunar-phase return that kReturns does not
    // cover.
    for (int p = 543; p <= 549; ++p) ComboRevoluce->addItem(Q(GetPhrase(p)));
    ComboRevoluce->setCurrentIndex(0);

    // Slots past the natal slot take the natal slot's active objects and aspects.
    const int shown = CurrentChartSlot <= kNatalSlot ? CurrentChartSlot : kNatalSlot;
    RadioTranzit->Clear();
    for (int n = 1; n <= kBodySlots; ++n) {
        const int code = BodySlots[n].Cislo;
        // Only objects active in that slot and fit as transit objects are listed. The value stored
        // for each is the object code that the search reads back through Value.
        if (!BodyActive[shown][n] || !analyses::IsTransitObject(code)) continue;
        RadioTranzit->AddItem(Q(BodySlots[n].Nazev), code, n);
    }
    RadioTranzit->SetItemIndex(0);
    // The natal objects whose longitudes the search uses: those of slot 2.
    ComboNatObjekt->clear();
    // Natal objects need a positive code and must be active in the natal slot, whichever slot is
    // shown.
    for (int n = 1; n <= kBodySlots; ++n)
        if (BodySlots[n].Cislo > 0 && BodyActive[kNatalSlot][n])
            ComboNatObjekt->addItem(Q(BodySlots[n].Nazev), BodySlots[n].Cislo);
    ComboNatObjekt->setCurrentIndex(0);
    ComboAspekt->clear();
    // The aspect kind k is kept as item data, so the search receives the kind, not the list
    // position.
    for (int k = 1; k <= kAspectKinds; ++k)
        if (AspectShown[shown][k]) ComboAspekt->addItem(Q(AspectList[k].Nazev), k);
    ComboDum->clear();
    for (int b = 1; b <= 12; ++b) ComboDum->addItem(Q(RomanNumeral(b)));
    ComboDum->setCurrentIndex(0);
    ComboZnameni->clear();
    for (int s = 1; s <= 12; ++s) ComboZnameni->addItem(Q(SignNames[s]));
    ComboZnameni->setCurrentIndex(0);
    // The fertility option can be ticked only for a natal chart whose sex is female.
    CheckPlodne->setEnabled(ChartSlots[kNatalSlot].Sex == kFemale);
    RadioRevoluce->setChecked(true);
    // With no aspect shown, the aspect search is disabled; the return search was just checked, so
    // no disabled radio stays selected.
    if (ComboAspekt->count() == 0) Panel1->setEnabled(false);
    else ComboAspekt->setCurrentIndex(0);
    // The house search needs valid natal houses.
    Panel2->setEnabled(HousesValid[kNatalSlot]);
}

std::vector<QWidget*> TFrmKonstelace::RunControls() { return {Panel5, RadioTranzit, Panel1, Panel2, Panel3}; }

void TFrmKonstelace::FrameObdobi1Button1Click() {
    // A second click while a search runs is ignored.
    if (Running()) return;
    const int item = ComboRevoluce->currentIndex();
    const int ti = RadioTranzit->ItemIndex();
    // No transit item gives code 0, which the check after the period test turns into a notice.
    const int transit = ti >= 0 ? RadioTranzit->Value(ti) : 0;
    const bool returns = RadioRevoluce->isChecked();
    // The objects the chosen search computes.
    std::vector<int> codes;
    // The objects whose period is checked: for example, item 4 gives {2}, and item 6 (phase) gives
    // {1, 2}.
    if (returns) {
        if (item >= 0 && item <= 2) codes = {1};
        else if (item >= 3 && item <= 5) codes = {2};
        else codes = {1, 2};
    } else {
        codes = {transit};
    }
    if (CheckPeriodAndNotify(codes, false) != PeriodCheck::Passed) return;
    // A transit search without an object, or an aspect search with no aspect, shows a notice. A
    // missing natal object, checked next, stops without one.
    if (!returns && (transit == 0 || (RadioAspekt->isChecked() && ComboAspekt->currentIndex() < 0))) {
        ShowNotice(GetPhrase(67));
        return;
    }
    if (RadioAspekt->isChecked() && ComboNatObjekt->currentIndex() < 0) return;
    // The period is stored only once every check has passed.
    FrameObdobi1->StorePeriod();

    const PeriodChoice p = FrameObdobi1->Choice();
    const int days = PeriodDayCount(p);
    // The zone is taken at noon of the period's first day, in the here-and-now slot's state, and
    // sets the first step time.
    const double zone = ZoneOffsetAt(ChartSlots[kNowSlot].stat, PeriodFirstDay(p) + 0.5);
    const double t0 = PeriodFirstStep(p, zone);
    const int natalState = ChartSlots[kNatalSlot].stat;
    // The title's parts in the language of the moment, at a language switch too.
    const Clovek natal = ChartSlots[kNatalSlot];
    const bool sidereal = ReadBoolSetting(keys::Sider);
    auto name = [natal] { return analyses::ChartNameNow(natal) + QStringLiteral(": "); };

    // Phase returns come from item 6. Otherwise the checked radio chooses houses, signs, or the
    // aspect search, which also covers returns 0 to 5.
    ResultSource source = ResultSource::AspectOrReturn;
    if (returns && item == 6) source = ResultSource::PhaseReturns;
    else if (!returns && RadioDum->isChecked()) source = ResultSource::HouseEntries;
    else if (!returns && RadioZnameni->isChecked()) source = ResultSource::SignEntries;
    TFrmTabulka* w = StartRun(source);
    const PeriodProgress progress = Progress(100);
    bool found = false, stopped = false;
    switch (source) {
    case ResultSource::AspectOrReturn: {
        int tc, nc, k;
        if (returns) {
            // An empty list (index -1) falls back to the first return kind; item 6 never reaches
            // here, as it chose the phase source.
            tc = nc = kReturns[item < 0 ? 0 : item].code;
            k = kReturns[item < 0 ? 0 : item].aspect;
        } else {
            tc = transit;
            nc = ComboNatObjekt->currentData().toInt();
            k = ComboAspekt->currentData().toInt();
        }
        w->SetTitle([name, tc, nc, k, sidereal] {
            return name() + Q(GetPhrase(181)) + QLatin1Char(' ') + Q(GetObjectName(tc)) + QLatin1Char(' ') +
                   Q(AspectList[k].Nazev) + QLatin1Char(' ') + Q(GetObjectName(nc)) + analyses::SiderealNote(sidereal);
        });
        found = analyses::RunAspectSearch(w->Cells, tc, nc, k, t0, days, natalState, progress, &stopped,
                                          &w->WriteRowsAgain);
        break;
    }
    case ResultSource::HouseEntries:
    case ResultSource::SignEntries: {
        double lower, upper;
        const bool houses = source == ResultSource::HouseEntries;
        // Combo index 0 to 11 becomes house or sign 1 to 12, whose arc limits are written into
        // lower and upper.
        const int which = (houses ? ComboDum : ComboZnameni)->currentIndex() + 1;
        if (houses) NatalHouseArc(which, lower, upper);
        else SignArc(which, lower, upper);
        w->SetTitle([name, transit, houses, which, sidereal] {
            const QString what = houses ? Q(GetPhrase(419)) + QLatin1Char(' ') + Q(RomanNumeral(which))
                                        : Q(GetPhrase(335)) + QLatin1Char(' ') + Q(GetPhrase(881 + which));
            return name() + Q(GetPhrase(181)) + QLatin1Char(' ') + Q(GetObjectName(transit)) + QLatin1Char(' ') +
                   what + analyses::SiderealNote(sidereal);
        });
        found = analyses::RunArcSearch(w->Cells, transit, lower, upper, t0, days, natalState, progress, &stopped,
                                       &w->WriteRowsAgain);
        break;
    }
    // The only source left is the phase-return search, which reads the fertility box.
    default:
        w->SetTitle([name] { return name() + Q(GetPhrase(1269)); });
        found = analyses::RunPhaseReturnSearch(w->Cells, CheckPlodne->isChecked(), t0, days, natalState, progress,
                                               &stopped, &w->WriteRowsAgain);
        break;
    }
    // FinishRun gets the found and stopped flags from whichever search ran.
    FinishRun(w, found, stopped, 1270);
}
