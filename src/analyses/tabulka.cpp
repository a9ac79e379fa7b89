// The result window of the period searches.
#include "analyses/Tabulka.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

#include "analyses/Common.h"
#include "shell/FrameTabulkuUlozit.h"
#include "analyses/PeriodTables.h"
#include "core/DateCodec.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "core/vypocty/time.h"
#include "db/SilentAbort.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/Hlavni.h"
#include "shell/Panels.h"
#include "shell/Pipeline.h"
#include "shell/Slots.h"
#include "shell/Zone.h"
#include "ui/Handler.h"
#include "wheel/Kresli.h"


ResultSource ResultTableSource = ResultSource::None;
TFrmTabulka* FrmTabulka = nullptr;
std::function<void(const std::string&, const std::string&, const std::vector<InterpretationEntry>&)>
    InterpretationListingHook = ShowInterpretationListing;
std::function<void()> ChooseInterpretationSetHook = [] { OpenSetChoice(); };

// Builds the save frame above the result grid and the button row below it, and wires every button;
// the second grid gets no place in the layout.
TFrmTabulka::TFrmTabulka(QWidget* owner)
    : Window(owner, Qt::Tool | Qt::WindowStaysOnTopHint, "FrmTabulka", FrmTabulka) {
    // Each close deletes the window, so OpenResultWindow makes a new one for every result table.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(640, 560);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    FrameTabUloz1 = new TFrameTabUloz(this);
    FrameTabUloz1->SetDataFolder(DataFolder);
    v->addWidget(FrameTabUloz1);
    Cells.SetDefaultColumnWidth(analyses::kResultColumnWidth);
    Cells.SetFitColumnsToText(true);
    Grid1 = new ui::StringGridView(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->SetGrid(&Cells);
    // The grid asks this callback for each cell's layout; Grid1GetCellLayout picks the alignment
    // from the row alone.
    Cells.SetLayoutCallback([this](int c, int r, ui::CellLayout& l) { Grid1GetCellLayout(c, r, l); });
    Grid1->OnCellClick = [this](int c, int r) { RunHandler([&] { Grid1CellClick(c, r); }, this); };
    v->addWidget(Grid1, 1);
    // Grid2 is never shown; for each result row, its three columns carry the codes
    // CollectAspectTexts reads: the first object, the aspect and the second object.
    Grid2.setObjectName(QStringLiteral("Grid2"));
    Grid2.SetColCount(3);
    Grid2.SetRowCount(1);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* h = new QHBoxLayout(Panel1);
    ButtVyklady = new QPushButton(Panel1);
    ButtVyklady->setObjectName(QStringLiteral("ButtVyklady"));
    ButtSada = new QPushButton(Panel1);
    ButtSada->setObjectName(QStringLiteral("ButtSada"));
    Button1 = new QPushButton(Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    h->addWidget(ButtVyklady);
    h->addWidget(ButtSada);
    h->addStretch(1);
    h->addWidget(Button1);
    v->addWidget(Panel1);
    On(ButtVyklady, &QPushButton::clicked, &TFrmTabulka::ButtVykladyClick);
    On(ButtSada, &QPushButton::clicked, &TFrmTabulka::ButtSadaClick);
    On(Button1, &QPushButton::clicked, &TFrmTabulka::Button1Click);
    FrameTabUloz1->OnButton2 = [this] { FrameTabUloz1Button2Click(); };
    FrameTabUloz1->OnButton3 = [this] { FrameTabUloz1Button3Click(); };
}

TFrmTabulka::~TFrmTabulka() = default;

void TFrmTabulka::TranslateResultTable() {
    setWindowTitle(Q(GetPhrase(1394)));
    Button1->setText(Q(GetPhrase(1029)));
    ButtVyklady->setText(Q(GetPhrase(326)));
    ButtSada->setText(Q(GetPhrase(1395)));
    FrameTabUloz1->Translate();
}

// The title is kept as a function, not a text, so LanguageChanged can call it again and get it in
// the new language.
void TFrmTabulka::SetTitle(std::function<QString()> title) {
    title_ = std::move(title);
    FrameTabUloz1->LabelJmeno->setText(title_ ? title_() : QString());
}

void TFrmTabulka::LanguageChanged() {
    TranslateResultTable();
    if (title_) FrameTabUloz1->LabelJmeno->setText(title_());
    // There is nothing to rewrite without WriteRowsAgain, and the grids are left alone while
    // SearchRunning is set.
    if (!WriteRowsAgain || SearchRunning) return;
    QScrollBar* down = Grid1->verticalScrollBar();
    QScrollBar* across = Grid1->horizontalScrollBar();
    // Rewriting the rows resets the scroll bars, so both positions are saved here and set again at
    // the end.
    const int v = down->value(), h = across->value();
    // Both grids are rewritten in one call inside nested update brackets, so their rows stay
    // paired row by row.
    Cells.BeginUpdate();
    Grid2.BeginUpdate();
    WriteRowsAgain(Cells, Grid2);
    Grid2.EndUpdate();
    Cells.EndUpdate();
    // The reset lays the rows out later; the scroll ranges are needed now.
    Grid1->doItemsLayout();
    down->setValue(v);
    across->setValue(h);
}

void TFrmTabulka::FormShow() {
    analyses::PlaceBesideRightPanel(this);
    FrameTabUloz1->LoadChecks();
    FrameTabUloz1->Bind(&Cells);
    // The person and place are taken when the window shows, so later clicks can tell whether the
    // natal slot still holds that person.
    IDOsoby = ChartSlots[kNatalSlot].ID;
    IDMIsta = ChartSlots[kNatalSlot].MistoID;
    IDOdkud = ResultTableSource;
    // The interpretation and set buttons work only on aspects over a period, so they are hidden
    // for every other source.
    ButtVyklady->setVisible(IDOdkud == ResultSource::AspectsOverPeriod);
    ButtSada->setVisible(IDOdkud == ResultSource::AspectsOverPeriod);
}

void TFrmTabulka::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        // Escape closes the window through the same handler as the close button; every other key
        // goes to the base class.
        RunHandler([this] { Button1Click(); }, this);
        return;
    }
    QWidget::keyPressEvent(e);
}

void TFrmTabulka::Grid1GetCellLayout(int, int row, ui::CellLayout& l) const {
    // Row 0 holds the headings and is centred; the numbers below it are right-aligned.
    l.alignment = row == 0 ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter);
}

// Asks the phrase's question, then finds IDOsoby in the persons table. On a no, or a missing
// person, it returns false and nothing changes. Otherwise the person goes into the natal slot, and
// only after that does the transit slot become current.
bool TFrmTabulka::PersonCheck(int question) {
    if (!AskQuestion(GetPhrase(question))) return false;
    db::Dataset* t = DB.TableOsoby.get();
    if (!t || !t->locate("ID", db::Value(IDOsoby))) {
        ShowNotice(GetPhrase(1397));
        return false;
    }
    CurrentChartSlot = kNatalSlot;
    ShowPersonInChart();
    CurrentChartSlot = kTransitSlot;
    analyses::SelectSection(kTransitSection);
    return true;
}

void TFrmTabulka::Grid1CellClick(int col, int row) {
    // Row 0 is the heading, and clicks outside the rows or during a search are ignored.
    if (SearchRunning || row <= 0 || row >= Cells.RowCount()) return;
    double t = 0;
    if (IDOdkud == ResultSource::Ephemeris) {
        // The Julian day is in a cell comment, taken from the clicked column when it has one and
        // from column 0 otherwise.
        const int c = Cells.HasComment(col, row) ? col : 0;
        if (!analyses::ParseJd(Cells.Comment(c, row), t)) return;
        // The natal slot becomes the clicked moment at the place of the "now" slot, with the zone
        // in force at that moment.
        Clovek& n = ChartSlots[kNatalSlot];
        const Clovek& now = ChartSlots[kNowSlot];
        n.JD = t;
        CopyPlaceFields(now, n);
        n.Zona = analyses::LocalZoneOf(n.stat, t);
        LocalFromJulianDay(t, n.Zona, n.Datum, n.Cas);
        n.NameKind = ChartName::Ephemeris;
        n.Jmeno = OwnChartName(n);
        n.ID = kMomentId;
        n.Sex = kSexNotGiven;
        n.CasNeznamy = false;
        CurrentChartSlot = kNatalSlot;
        BuildBodyMasks();
        ComputeChart(kNatalSlot);
        analyses::SelectSection(kNatalSection);
        SetCheckTadyTed(false);
        DrawChartWheel();
        ShowCurrentSlot();
        return;
    }
    if (IDOdkud == ResultSource::AspectsOverPeriod) {
        // Only the two date columns can be clicked; each one's Julian day sits two columns to its
        // right, so a click on column 2 reads column 4.
        if (col != 1 && col != 2) return;
        if (!analyses::ParseJd(Cells.Cell(col + 2, row), t)) return;
        // The person is asked for only when the transit slot is not current or the natal slot
        // holds another person.
        if (CurrentChartSlot != kTransitSlot || ChartSlots[kNatalSlot].ID != IDOsoby)
            if (!PersonCheck(1396)) return;
        Clovek& s = ChartSlots[kTransitSlot];
        // Only the local date is kept and the time is set to noon: a local moment of 45000.8 gives
        // date 45000 and time 0.5.
        const double d = std::floor(analyses::LocalMomentOf(s.stat, t));
        s.Datum = d;
        s.Cas = 0.5;
        ApplyMomentRule(s);
        s.NameKind = ChartName::Transit;
        s.Jmeno = OwnChartName(s);
        ShowCurrentSlot();
        return;
    }
    if (IDOdkud == ResultSource::AspectOrReturn || IDOdkud == ResultSource::HouseEntries ||
        IDOdkud == ResultSource::SignEntries || IDOdkud == ResultSource::PhaseReturns) {
        // For house and sign entries, columns 0 and 1 each have their own Julian day at col + 2 (0
        // gives 2, 1 gives 3). The other two sources always read column 2.
        if (col != 0 && col != 1) return;
        const bool arc = IDOdkud == ResultSource::HouseEntries || IDOdkud == ResultSource::SignEntries;
        const int hidden = arc ? col + 2 : 2;
        if (!analyses::ParseJd(Cells.Cell(hidden, row), t)) return;
        if (ChartSlots[kNatalSlot].ID != IDOsoby)
            if (!PersonCheck(1398)) return;
        Clovek& s = ChartSlots[kTransitSlot];
        const Clovek& n = ChartSlots[kNatalSlot];
        // The transit chart is cast at the natal place, in the zone in force at the found moment.
        CopyPlaceFields(n, s);
        s.Zona = analyses::LocalZoneOf(s.stat, t);
        LocalFromJulianDay(t, s.Zona, s.Datum, s.Cas);
        s.JD = t;
        s.NameKind = ChartName::Transit;
        s.Jmeno = OwnChartName(s);
        // The section is switched only when the current slot changes, so a second click in the
        // transit slot only redraws.
        if (CurrentChartSlot != kTransitSlot) {
            CurrentChartSlot = kTransitSlot;
            analyses::SelectSection(kTransitSection);
        }
        ShowCurrentSlot();
    }
}

namespace {

// Sign and house of a natal object by its code; house 0 without natal houses.
void NatalSignAndHouse(int code, int& sign, int& house) {
    // Both values start at zero, so an object with index 0 or an unknown kind returns sign 0 and
    // house 0.
    sign = house = 0;
    const int x = ObjectIndexOf(code);
    if (x == 0) return;
    switch (ObjectKindOf(code)) {
    case ObjectKind::Body: sign = Planets[kNatalSlot][x].znameni; house = Planets[kNatalSlot][x].Dum; break;
    case ObjectKind::Point: sign = Points[kNatalSlot][x].znameni; house = Points[kNatalSlot][x].Dum; break;
    case ObjectKind::Asteroid:
        sign = AsteroidPositions[kNatalSlot][x].znameni;
        house = AsteroidPositions[kNatalSlot][x].Dum;
        break;
    case ObjectKind::Part: sign = ArabicParts[kNatalSlot][x].znameni; house = ArabicParts[kNatalSlot][x].Dum; break;
    case ObjectKind::Star: sign = StarPositions[kNatalSlot][x].znameni; house = StarPositions[kNatalSlot][x].Dum; break;
    default: break;
    }
    // Without valid natal houses the house is 0, so a record that asks for a nonzero house cannot
    // match.
    if (!HousesValid[kNatalSlot]) house = 0;
}

// A title or text as shown: NULL and a blob (bytes, no text) give "".
std::string TextOf(const db::Value& v) {
    if (v.isNull() || v.isBlob()) return {};
    std::string t = v.toText();
    // Embedded NUL bytes are removed from the text before it is shown.
    std::erase(t, '\0');
    return t;
}

}  // namespace

std::vector<InterpretationEntry> CollectAspectTexts(const TFrmTabulka& w) {
    std::vector<InterpretationEntry> out;
    db::Dataset* t = DB.Astro();
    // A closed table, or one without any of the key and text columns, gives an empty list instead
    // of an error.
    if (!t || !t->isOpen()) return out;
    static const char* const kColumns[] = {"Typ", "Planeta1", "Aspekt", "Planeta2", "Znameni2", "Dum2", "Titul", "Vyklad"};
    for (const char* c : kColumns)
        if (!t->hasField(c)) return out;
    // Every record is scanned for each result row, and the loop stops at whichever grid has fewer
    // rows.
    for (int r = 1; r < w.Cells.RowCount() && r < w.Grid2.RowCount(); ++r) {
        const int p1 = w.Grid2.Cell(0, r).toInt(), k = w.Grid2.Cell(1, r).toInt(), p2 = w.Grid2.Cell(2, r).toInt();
        int sign = 0, house = 0;
        NatalSignAndHouse(p2, sign, house);
        // The text of columns 1 and 2 (the period) is added to each title, as in "Title (a - b)".
        const std::string span = " (" + w.Cells.Cell(1, r).toStdString() + " - " + w.Cells.Cell(2, r).toStdString() + ")";
        for (int i = 0; i < t->totalCount(); ++i) {
            const db::Record rec = t->anyRecordAt(i);
            bool keyed = true;  // a NULL key column matches nothing
            for (const char* c : {"Typ", "Planeta1", "Aspekt", "Planeta2", "Znameni2", "Dum2"}) keyed = keyed && !rec.isNull(c);
            // Only type 3 records whose object, aspect and object codes equal the row's codes are
            // considered.
            if (!keyed || rec.asInt("Typ") != 3 || rec.asInt("Planeta1") != p1 || rec.asInt("Aspekt") != k ||
                rec.asInt("Planeta2") != p2)
                continue;
            const int z2 = static_cast<int>(rec.asInt("Znameni2")), d2 = static_cast<int>(rec.asInt("Dum2"));
            // A zero sign or house in a record matches any value. So Znameni2 5 with Dum2 0
            // matches only when the second object's natal sign is 5, whatever its house.
            if (z2 != 0 && z2 != sign) continue;
            if (d2 != 0 && d2 != house) continue;
            out.push_back({TextOf(rec.value("Titul")) + span, TextOf(rec.value("Vyklad"))});
        }
    }
    return out;
}

void TFrmTabulka::ButtVykladyClick() {
    if (IDOdkud != ResultSource::AspectsOverPeriod) return;
    const std::vector<InterpretationEntry> entries = CollectAspectTexts(*this);
    // The listing is shown only if the hook is set; an empty hook drops the collected entries.
    if (InterpretationListingHook)
        InterpretationListingHook(GetPhrase(577), FrameTabUloz1->LabelJmeno->text().toStdString(), entries);
}

void TFrmTabulka::ButtSadaClick() {
    if (ChooseInterpretationSetHook) ChooseInterpretationSetHook();
}

void TFrmTabulka::FrameTabUloz1Button2Click() {
    // The frame is bound to Cells again before each of its buttons, as FormShow does, so its
    // commands act on this window's grid.
    FrameTabUloz1->Bind(&Cells);
    FrameTabUloz1->Button2Click();
}

void TFrmTabulka::FrameTabUloz1Button3Click() {
    FrameTabUloz1->Bind(&Cells);
    FrameTabUloz1->Button3Click();
}

void TFrmTabulka::Button1Click() { close(); }

TFrmTabulka* OpenResultWindow(ResultSource source, QWidget* owner) {
    // The source must be set before the window shows, because FormShow copies it into IDOdkud.
    // FrmTabulka then points to the newest window, whose owner is Form1 when none is given.
    ResultTableSource = source;
    auto* w = new TFrmTabulka(owner ? owner : static_cast<QWidget*>(Form1));
    FrmTabulka = w;
    w->show();
    return w;
}
