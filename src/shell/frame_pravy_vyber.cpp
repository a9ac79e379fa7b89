// The birth-data panel: its controls from top to bottom.
#include "shell/FramePravyVyber.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <QEvent>
#include <cmath>

#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "core/SingleLineName.h"
#include "core/astrocalcul/aspect_kinds.h"
#include "core/vypocty/houses.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/Hlavni.h"
#include "shell/Openers.h"
#include "shell/Panels.h"
#include "shell/Pipeline.h"
#include "shell/PlaceLists.h"
#include "shell/Slots.h"
#include "shell/hlavni/widgets.h"
#include "ui/DateTimeEdit.h"
#include "ui/Handler.h"
#include "wheel/Kresli.h"

namespace {

// Sets the object name and hands back the same pointer, so a widget is created and named in one
// expression.
template <class W>
W* Named(W* w, const char* name) {
    w->setObjectName(name);
    return w;
}

// Builds a named row container with an unpadded horizontal layout and passes that layout out
// through the reference. The constructor reuses one variable h for each row in turn.
QWidget* Row(const char* name, QWidget* parent, QHBoxLayout*& layout) {
    auto* row = Named(new QWidget(parent), name);
    layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    return row;
}

}  // namespace

TFramePravy::TFramePravy(int index, QWidget* parent) : QWidget(parent), index_(index) {
    setObjectName(QStringLiteral("FramePravy%1").arg(index));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(2, 1, 2, 1);
    v->setSpacing(1);

    QHBoxLayout* h = nullptr;
    QWidget* nameRow = Row("NameRow", this, h);
    // The pencil label works as a button: eventFilter turns its mouse release into
    // ImageControl1Click.
    ImageControl1 = Named(new QLabel(QStringLiteral("\u270E"), nameRow), "ImageControl1");
    ImageControl1->setFixedWidth(18);
    ImageControl1->setCursor(Qt::PointingHandCursor);
    LabelJmenoNativita = new TLabelEdit("LabelJmenoNativita", nameRow);
    LabelJmenoNativita->setPlaceholderText(QStringLiteral("Zadejte jméno osoby"));
    h->addWidget(ImageControl1);
    h->addWidget(LabelJmenoNativita, 1);
    v->addWidget(nameRow);

    Label10 = Named(new QLabel(QStringLiteral("Datum a čas narození:"), this), "Label10");
    v->addWidget(Label10);
    GridPanelLayout1 = Row("GridPanelLayout1", this, h);
    DateNativita = Named(new DateEdit(GridPanelLayout1), "DateNativita");
    // A year typed below 2 gives 1 January of year 2, above 3000 the last day of 3000.
    DateNativita->setYearRange(MinYear, MaxYear);
    DateNativita->setYearClamp(DateTimeEdit::YearClamp::YearEnds);
    TimeNativita = Named(new TimeEdit(GridPanelLayout1), "TimeNativita");
    DateNativita->setMinimumWidth(80);
    TimeNativita->setMinimumWidth(50);
    // The date and time share the row in a 3 : 2 stretch ratio.
    h->addWidget(DateNativita, 3);
    h->addWidget(TimeNativita, 2);
    v->addWidget(GridPanelLayout1);
    LabelJDNativita = Named(new QLabel(this), "LabelJDNativita");
    LabelZonaNativita = Named(new QLabel(this), "LabelZonaNativita");
    v->addWidget(LabelJDNativita);
    v->addWidget(LabelZonaNativita);
    CheckCasNeznamyNativita = Named(new QCheckBox(QStringLiteral("Neznám čas narození"), this), "CheckCasNeznamyNativita");
    v->addWidget(CheckCasNeznamyNativita);

    Label11 = Named(new QLabel(QStringLiteral("Místo narození:"), this), "Label11");
    v->addWidget(Label11);
    GridPanelLayout3 = Named(new QWidget(this), "GridPanelLayout3");
    auto* place = new QGridLayout(GridPanelLayout3);
    place->setContentsMargins(0, 0, 0, 0);
    place->setHorizontalSpacing(4);
    place->setVerticalSpacing(2);
    LabelMistoNativita = Named(new QLabel(GridPanelLayout3), "LabelMistoNativita");
    LabelMistoNativita->setWordWrap(true);
    LabelSouradniceNativita = Named(new QLabel(GridPanelLayout3), "LabelSouradniceNativita");
    CornerButton9 = Named(new QPushButton(QStringLiteral("Jiné místo"), GridPanelLayout3), "CornerButton9");
    CornerButton10 = Named(new QPushButton(QStringLiteral("Upravit místo"), GridPanelLayout3), "CornerButton10");
    place->addWidget(LabelMistoNativita, 0, 0, 1, 2);
    place->addWidget(LabelSouradniceNativita, 1, 0, 1, 2);
    place->addWidget(CornerButton9, 2, 0);
    place->addWidget(CornerButton10, 2, 1);
    v->addWidget(GridPanelLayout3);

    GridPanelLayout2 = Row("GridPanelLayout2", this, h);
    Label12 = Named(new QLabel(QStringLiteral("Pohlaví"), GridPanelLayout2), "Label12");
    ComboSex = Named(new QComboBox(GridPanelLayout2), "ComboSex");
    // The item index is what ComboSexChange stores as Sex, so the order of these three items
    // matters.
    ComboSex->addItems({QStringLiteral("žena"), QStringLiteral("muž"), QStringLiteral("neuvedeno")});
    h->addWidget(Label12, 2);
    h->addWidget(ComboSex, 3);
    v->addWidget(GridPanelLayout2);

    // The house-system names are long: the selector shows as much of the chosen
    // one as its row holds, and its list shows every name whole.
    GridPanelLayout4 = Row("GridPanelLayout4", this, h);
    Label13 = Named(new QLabel(QStringLiteral("Domy"), GridPanelLayout4), "Label13");
    ComboDomyNativita = Named(new TElidingCombo(GridPanelLayout4), "ComboDomyNativita");
    // Item i is house system i + 1; the names come with the language.
    for (int n = 1; n <= 16; ++n) ComboDomyNativita->addItem(QString::fromStdString(HouseSystemNames[n]));
    FitListToItems(ComboDomyNativita);
    h->addWidget(Label13);
    h->addWidget(ComboDomyNativita, 1);
    v->addWidget(GridPanelLayout4);

    CheckDomyNativita = Named(new QCheckBox(QStringLiteral("Zobrazit domy"), this), "CheckDomyNativita");
    CheckKresliAspekty = Named(new QCheckBox(QStringLiteral("Kreslit aspekty"), this), "CheckKresliAspekty");
    v->addWidget(CheckDomyNativita);
    v->addWidget(CheckKresliAspekty);
    QWidget* indent = Row("IndentRow", this, h);
    CheckBox1 = Named(new QCheckBox(QStringLiteral("Aspekty s domy"), indent), "CheckBox1");
    h->addSpacing(18);
    h->addWidget(CheckBox1, 1);
    v->addWidget(indent);
    // All three boxes start checked. This happens before Connect, so no handler runs and no
    // setting is written here.
    for (QCheckBox* c : {CheckDomyNativita, CheckKresliAspekty, CheckBox1}) c->setChecked(true);

    CornerButton11 = Named(new QPushButton(QStringLiteral("Počítat objekty"), this), "CornerButton11");
    CornerButton12 = Named(new QPushButton(QStringLiteral("Počítat aspekty"), this), "CornerButton12");
    v->addWidget(CornerButton11);
    v->addWidget(CornerButton12);
    // Wiring comes last, so none of the initial values set above triggers a handler.
    Connect();
}

void TFramePravy::ShowMoment(double datum, double cas) {
    DateNativita->setDate(datum);
    TimeNativita->setTime(cas);
}

void TFramePravy::ShowEmptyMoment() {
    DateNativita->setEmpty(true);
    TimeNativita->setEmpty(true);
}

double TFramePravy::DateValue() const { return DateNativita->date(); }
double TFramePravy::TimeValue() const { return TimeNativita->time(); }
void TFramePravy::SetTimeValue(double cas) { TimeNativita->setTime(cas); }

// ---- handlers -----------------------------------------------------------------------


namespace {

// Handlers edit the slot currently shown, whichever frame raised the signal.
Clovek& Shown() { return ChartSlots[CurrentChartSlot]; }

void SetBox(QCheckBox* box, bool on) {
    // The blocked signal keeps setChecked from re-entering the box's own toggled handler.
    QSignalBlocker block(box);
    box->setChecked(on);
}

}  // namespace

void TFramePravy::Connect() {
    On(this, LabelJmenoNativita, &TLabelEdit::editStop, &TFramePravy::LabelJmenoNativitaEditStop);
    // Only the user's own changes arrive: the program's writes send nothing.
    On(this, DateNativita, &DateTimeEdit::changed, [this] { DateNativitaChange(true); });
    On(this, TimeNativita, &DateTimeEdit::changed, [this] { DateNativitaChange(true); });
    On(this, CheckCasNeznamyNativita, &QCheckBox::toggled, &TFramePravy::CheckCasNeznamyNativitaChange);
    On(this, ComboSex, &QComboBox::activated, &TFramePravy::ComboSexChange);
    On(this, ComboDomyNativita, &QComboBox::activated, &TFramePravy::ComboDomyNativitaChange);
    On(this, CheckDomyNativita, &QCheckBox::toggled, &TFramePravy::CheckDomyNativitaChange);
    On(this, CheckKresliAspekty, &QCheckBox::toggled, &TFramePravy::CheckKresliAspektyChange);
    On(this, CheckBox1, &QCheckBox::toggled, &TFramePravy::CheckBox1Change);
    On(this, CornerButton9, &QPushButton::clicked, &TFramePravy::CornerButton9Click);
    On(this, CornerButton10, &QPushButton::clicked, &TFramePravy::CornerButton10Click);
    On(this, CornerButton11, &QPushButton::clicked, &TFramePravy::CornerButton11Click);
    On(this, CornerButton12, &QPushButton::clicked, &TFramePravy::CornerButton12Click);
    // Without this filter the pencil label would not react to clicks.
    ImageControl1->installEventFilter(this);
}

bool TFramePravy::eventFilter(QObject* watched, QEvent* e) {
    if (watched == ImageControl1 && e->type() == QEvent::MouseButtonRelease) {
        RunHandler([this] { ImageControl1Click(); }, this);
        // Returning true consumes the release, so the label itself does not handle it.
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

void TFramePravy::LabelJmenoNativitaEditStop(const QString& text) {
    Clovek& c = Shown();
    const std::string name = SingleLineName(text.toStdString());
    // An unchanged name returns early and leaves NameKind as it was.
    if (name == c.Jmeno) return;
    // A name the user typed is the chart's own from now on, in every language.
    c.Jmeno = name;
    c.NameKind = ChartName::Given;
}

void TFramePravy::DateNativitaChange(bool byUser) {
    // Years 2 to 3000 in every slot (the edit clamps what the user types the same way).
    const CivilDate d = DateNativita->civilDate();
    // All three fields are compared because clamping to the year ends can change the month and day
    // as well as the year. The date is written back only when clamping changed it.
    const CivilDate kept = DateTimeEdit::ClampYear(d, MinYear, MaxYear, DateTimeEdit::YearClamp::YearEnds);
    if (kept.year != d.year || kept.month != d.month || kept.day != d.day)
        DateNativita->setCivilDate(kept.year, kept.month, kept.day);
    // Program-driven calls stop after the clamp; only a user change is copied into the slot.
    if (!byUser) return;
    if (Form1) Form1->HidePopupPanels();
    Clovek& c = Shown();
    c.Datum = DateValue();
    c.Cas = TimeValue();
    // The slot's date and time are stored first, then ApplyMomentRule runs on them, and only then
    // is the slot redrawn.
    ApplyMomentRule(c);
    ShowCurrentSlot();
}

void TFramePravy::CheckCasNeznamyNativitaChange() {
    if (Form1) Form1->HidePopupPanels();
    const int slot = CurrentChartSlot;
    Clovek& c = Shown();
    // PanelOfSlot may return null. In that case this frame's own controls are used.
    TFramePravy* p = PanelOfSlot(slot);
    if (!p) p = this;
    c.CasNeznamy = CheckCasNeznamyNativita->isChecked();
    if (c.CasNeznamy) {
        // With the time unknown, 0.5 is both shown and stored as the time.
        p->SetTimeValue(0.5);
        c.Cas = 0.5;
    } else if (slot <= kPartnerSlot && c.ID > 0 && IfOpen(DB.TableOsoby)) {
        // A person's own birth time comes back from the person's row (found without moving the table).
        const db::Dataset& t = *DB.TableOsoby;
        // The rows are scanned by index rather than located, so the table's current row does not
        // move. The loop stops at the first row whose ID matches.
        for (int i = 0; i < t.totalCount(); ++i) {
            const db::Record r = t.anyRecordAt(i);
            if (r.asInt("ID") != c.ID) continue;
            double date = 0, time = 0;
            // Only the time part of the stored value is put back into the edit. The date the panel
            // shows stays as it is.
            SplitStoredDateTime(r.asDouble("Datum"), date, time);
            p->SetTimeValue(time);
            break;
        }
    }
    // While the time is unknown, the time edit, the house-system selector and the house box are
    // disabled.
    for (QWidget* w : std::initializer_list<QWidget*>{p->TimeNativita, p->ComboDomyNativita, p->CheckDomyNativita})
        w->setEnabled(!c.CasNeznamy);
    // The time is read back from the panel. That is 0.5, the restored row time, or whatever the
    // edit already held when no row matched.
    c.Cas = p->TimeValue();
    ApplyMomentRule(c);
    ShowCurrentSlot();
    // The slot's houses count as valid only when its birth time is known.
    HousesValid[slot] = !c.CasNeznamy;
    ComputeChart(slot);
}

void TFramePravy::ComboSexChange() {
    const int i = ComboSex->currentIndex();
    // An index outside kFemale to kSexNotGiven, such as −1 when nothing is selected, is stored as
    // kSexNotGiven.
    Shown().Sex = static_cast<Byte>(i >= kFemale && i <= kSexNotGiven ? i : kSexNotGiven);
}

void TFramePravy::ComboDomyNativitaChange() {
    const int slot = CurrentChartSlot;
    Clovek& c = Shown();
    int index = ComboDomyNativita->currentIndex();
    // The latitude is taken as an absolute value, so the test covers both hemispheres. Indexes 0
    // to 3 are house systems 1 to 4.
    if (std::fabs(c.MistoSirka) >= kQuadrantHouseLatitudeLimit && index <= 3) {
        // The quadrant systems cannot be computed in the polar circles, north or south.
        ShowNotice(GetPhrase(1254));
        // The selector moves to the polar system's index with its signals blocked, so this handler
        // is not re-entered.
        index = PolarHouseSystem() - 1;
        QSignalBlocker block(ComboDomyNativita);
        ComboDomyNativita->setCurrentIndex(index);
    }
    // The index is clamped to 0–15 and then shifted by one. For example, index 5 stores house
    // system 6, and −1 stores system 1.
    c.Dum = static_cast<Byte>(std::clamp(index, 0, 15) + 1);
    ComputeChart(slot);
}

void TFramePravy::CheckDomyNativitaChange() {
    if (Form1) Form1->HidePopupPanels();
    const int slot = CurrentChartSlot;
    // Only the natal slot is guarded this way. The box flips back with signals blocked, and no
    // setting or flag changes.
    if (slot == kNatalSlot && ChartSlots[kNatalSlot].CasNeznamy) {
        // Without a birth time the natal houses stay as they are.
        SetBox(CheckDomyNativita, !CheckDomyNativita->isChecked());
        return;
    }
    const bool on = CheckDomyNativita->isChecked();
    // The choice is stored both as a per-slot setting and in ShowHouses, and then the slot is
    // recomputed.
    WriteBoolSetting(keys::UkazDomy(slot), on);
    ShowHouses[slot] = on;
    ComputeChart(slot);
}

void TFramePravy::CheckKresliAspektyChange() {
    const bool on = CheckKresliAspekty->isChecked();
    WriteBoolSetting(keys::KreslitAspekty(CurrentChartSlot), on);
    // The signal stays unblocked, so CheckBox1Change runs as well and redraws once. Together with
    // CheckBox1Change this keeps a rule: "aspects with houses" is checked only while aspects are
    // drawn.
    if (!on && CheckBox1->isChecked()) CheckBox1->setChecked(false);  // its handler stores its key
    DrawChartWheel();
}

void TFramePravy::CheckBox1Change() {
    const bool on = CheckBox1->isChecked();
    WriteBoolSetting(keys::AspektDum(CurrentChartSlot), on);
    // This is the mirror of CheckKresliAspektyChange: switching on aspects with houses switches on
    // aspect drawing.
    if (on && !CheckKresliAspekty->isChecked()) CheckKresliAspekty->setChecked(true);  // its handler stores its key
    DrawChartWheel();
}

void TFramePravy::CornerButton9Click() {
    if (!Form1) return;
    TForm1& f = *Form1;
    // The persons window's place lists let go, so that the places table serves the popup alone.
    SetPlaceListsActive(false);
    f.HidePopupPanels();
    f.PlacePlacesPopup();
    f.PanelMista->show();
    f.PanelMista->raise();
    {
        QSignalBlocker block(f.SearchMistaPopup);
        // The search field is cleared with its signals blocked, so its own search handler does not
        // run.
        f.SearchMistaPopup->clear();
    }
    if (db::Dataset* m = IfOpen(DB.TableMista)) {
        // The filter is removed first, so the locate can reach the person's place among all rows.
        if (m->filtered()) m->setFiltered(false);
        m->locate("ID", db::Value(Shown().MistoID));
    }
    f.SearchMistaPopup->setFocus();
}

void TFramePravy::CornerButton10Click() {
    // The place ID is handed over through PersonWindowState before the places window opens.
    PersonWindowState.PlaceId = Shown().MistoID;
    if (Form1) Form1->HidePopupPanels();
    // The persons window's show and close handling once, then the places window.
    if (!EditorOpenFlags[1]) RunWindowOnce("FrmOsoby");
    // Place syncing is switched off before the modal places window runs.
    PlaceSyncEnabled = false;
    OpenWindow("FrmMista", OpenMode::Modal);
}

void TFramePravy::CornerButton11Click() {
    if (!Form1) return;
    TForm1& f = *Form1;
    f.HidePopupPanels();
    int n = 0;
    for (int b = 1; b <= kBodySlots; ++b)
        if (BodySlots[b].Cislo > 0) ++n;
    // This divides by 10 and rounds up, giving ten objects per column. For example, 23 objects
    // give 3 columns; 0 objects still give 1 column through the max.
    const int columns = std::max(1, (n + 9) / 10);
    f.CheckObjekty->SetColumns(columns);
    // 100 px a column, wider when the names need it.
    f.PanelObjekty->setMinimumWidth(0);
    f.PanelObjekty->setMaximumWidth(QWIDGETSIZE_MAX);
    f.PanelObjekty->setFixedWidth(std::max(100 * columns, f.PanelObjekty->sizeHint().width()));
    f.PanelObjekty->adjustSize();
    f.PlaceObjectsPopup();
    f.PanelObjekty->show();
    const int slot = CurrentChartSlot;
    // List item j − 1 is object j. The loop stops at the smaller of the object count and the
    // list's length.
    for (int j = 1; j <= n && j <= f.CheckObjekty->Count(); ++j) {
        f.CheckObjekty->SetChecked(j - 1, ObjectShown[slot][j]);
        // The seven fixed objects cannot be switched off; nor an object the slot cannot compute.
        f.CheckObjekty->Item(j - 1)->setEnabled(j > 7 && BodyComputable[slot][j]);
    }
}

void TFramePravy::CornerButton12Click() {
    if (!Form1) return;
    TForm1& f = *Form1;
    f.HidePopupPanels();
    f.PanelAspekty->adjustSize();
    f.PlaceAspectsPopup();
    f.PanelAspekty->show();
    // The aspect flags are filled in after the panel is shown and before it takes focus.
    ShowAspectFlags();
    f.CheckAspekty->setFocus();
}

void TFramePravy::ImageControl1Click() {
    // Editing starts in the panel of the current slot, falling back to this frame.
    TFramePravy* p = PanelOfSlot(CurrentChartSlot);
    if (!p) p = this;
    p->LabelJmenoNativita->StartEditing();
}
