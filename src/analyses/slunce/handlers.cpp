// The sun window's handlers: the places opened and closed with the window,
// the full computation and what starts it, the altitude at the chosen time,
// the picture and its saving.
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <cmath>

#include "analyses/Slunce.h"
#include "analyses/slunce/picture.h"
#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/NumberFormat.h"
#include "core/Phrases.h"
#include "core/store/keys.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "shell/AppState.h"
#include "shell/Dotaz.h"
#include "shell/Panels.h"
#include "shell/Zone.h"
#include "ui/Collation.h"
#include "ui/DatasetModel.h"
#include "ui/DateTimeEdit.h"
#include "ui/Files.h"
#include "ui/Phrases.h"
#include "ui/grid/StringGrid.h"

using namespace slunce;

namespace {

// Message numbers given to P: one when the table holds no place, one when the places cannot be
// read.
constexpr int kNoPlaces = 4400;       // no place stored
constexpr int kPlacesUnreadable = 4401;

// The slot whose place and moment the window starts from: the shown one, or
// the here-and-now chart when the shown one has no place.
const Clovek& StartingSlot() {
    // A CurrentChartSlot outside the user slots falls back to the here-and-now slot.
    const int shown = CurrentChartSlot < kUserSlots ? CurrentChartSlot : kNowSlot;
    // A MistoID of -1 marks a slot without a place.
    return ChartSlots[shown].MistoID == -1 ? ChartSlots[kNowSlot] : ChartSlots[shown];
}

}  // namespace

// ---- the places --------------------------------------------------------------------------

bool TFrmSlunce::OpenPlaces() {
    const std::string file = DataFolder + "personal.dbm";
    // The error text is read at once, so that it belongs to the open attempt and not to a later
    // call.
    bool ok = FDConnectionPesrsonal->open(file, db::OpenMode::ReadOnly);
    std::string why = FDConnectionPesrsonal->errorMessage();
    if (ok) {
        FDConnectionPesrsonal->setBusyTimeout(1000);
        // The places are sorted by name, with UseCzechOrder applied to the table after the order
        // is set.
        TableMista->setOrder({PlaceNameField});
        UseCzechOrder(*TableMista);
        ok = TableMista->open();
        if (!ok) why = TableMista->errorMessage();
    }
    // On any failure both the table and the connection are closed, and the message lists the file
    // and, when known, the reason on lines of their own.
    if (!ok) {
        ClosePlaces();
        ShowNoValues(P(kPlacesUnreadable) + QLatin1Char('\n') + Q(file) +
                     (why.empty() ? QString() : QLatin1Char('\n') + Q(why)));
        return false;
    }
    // The model is made once and attached to Grid1; later opens only reset its single name column.
    if (!PlacesModel) {
        PlacesModel = new DatasetModel(*TableMista, this);
        PlacesModel->attachView(Grid1);
    }
    DatasetColumn names;
    names.field = PlaceNameField;
    PlacesModel->setColumns({names});
    Grid1->horizontalHeader()->setStretchLastSection(true);
    return true;
}

void TFrmSlunce::ClosePlaces() {
    // The table is closed before the connection it reads through.
    TableMista->close();
    FDConnectionPesrsonal->close();
}

// True only with the table open and a current record; an empty table gives false.
bool TFrmSlunce::HasPlace() const { return TableMista->isOpen() && TableMista->currentIndex() >= 0; }

void TFrmSlunce::ShowNoValues(const QString& why) {
    // Marking the result invalid stops the time handler, DrawSunPath, saving and the recompute on
    // a language change until ComputeSunData succeeds again.
    LastComputed.valid = false;
    for (int r = 0; r < kVychodRows; ++r) GridVychod->SetCell(1, r, QString());
    for (int i = 1; i <= kTwilights; ++i) {
        GridSvitani->SetCell(1, i, QString());
        GridSvitani->SetCell(2, i, QString());
    }
    Label3->clear();
    Image1->Bitmap = ClearSunImage(QSizeF(Image1->size()), Image1->devicePixelRatioF());
    Image1->update();
    LabelPlaceFault->setText(why);
    // An empty reason hides the label.
    LabelPlaceFault->setVisible(!why.isEmpty());
    Button3->setEnabled(false);
}

// ---- show and close --------------------------------------------------------------------

void TFrmSlunce::FormShow() {
    CheckJPGOpen->setChecked(ReadBoolSetting(keys::SlunceJPG));
    LabelPlaceFault->hide();
    const bool open = OpenPlaces();
    const Clovek& start = StartingSlot();
    if (open) {
        // A place that is gone gives the first of the list.
        if (!TableMista->locate("ID", db::Value(static_cast<int64_t>(start.MistoID)))) TableMista->first();
    }
    // Without a place the window starts from the current moment: the whole part of LocalNow is the
    // date and the fraction the time, e.g. 45000.75 gives date 45000 and time 0.75.
    if (start.MistoID == -1) {
        const double now = LocalNow();
        DateEdit1->setDate(std::floor(now));
        TimeEdit1->setTime(now - std::floor(now));
    } else {
        DateEdit1->setDate(start.Datum);
        TimeEdit1->setTime(start.Cas);
    }
    Button1->setEnabled(HasPlace());
    // The table opened but holds no current record, so the window shows the no-place message
    // instead of values.
    if (open && !HasPlace()) ShowNoValues(P(kNoPlaces));
    if (HasPlace()) ComputeSunData();
    if (HasPlace()) Grid1->scrollTo(PlacesModel->index(TableMista->currentIndex(), 0));
    // Set last: while the flag is false, the date and time set above do not start a computation
    // through their change handlers.
    SunWindowShown = true;
}

void TFrmSlunce::LanguageChanged() {
    Translate();
    // With the table closed there is no list to re-sort and nothing was computed.
    if (!TableMista->isOpen()) return;
    TableMista->setOrder({PlaceNameField});
    UseCzechOrder(*TableMista);
    DatasetColumn names;
    names.field = PlaceNameField;
    PlacesModel->setColumns({names});
    if (HasPlace()) Grid1->scrollTo(PlacesModel->index(TableMista->currentIndex(), 0));
    // Recomputes only a valid result, so that its texts follow the new language.
    if (LastComputed.valid) ComputeSunData();
}

void TFrmSlunce::FormClose() {
    ClosePlaces();
    {
        // The blocker clears the search text without running its change handler.
        QSignalBlocker block(SearchEdit1);
        SearchEdit1->clear();
    }
    // The window's size and position and the checkbox are stored on each close.
    WriteIntSetting(keys::SlunceWidth, width());
    WriteIntSetting(keys::SlunceHeight, height());
    WriteIntSetting(keys::SlunceTop, y());
    WriteIntSetting(keys::SlunceLeft, x());
    WriteBoolSetting(keys::SlunceJPG, CheckJPGOpen->isChecked());
}

void TFrmSlunce::Button1Click() { ComputeSunData(); }
void TFrmSlunce::Button2Click() { close(); }

// ---- the place search ------------------------------------------------------------------

void TFrmSlunce::SearchEdit1ChangeTracking() {
    // Follows the typed text through the table: an empty text returns to the first place, any
    // other text finds a name beginning with it, ignoring case.
    if (!TableMista->isOpen()) return;
    const std::string text = SearchEdit1->text().toStdString();
    if (text.empty()) {
        TableMista->first();
    } else {
        db::LocateOptions o;
        o.caseInsensitive = true;
        o.partialKey = true;
        TableMista->locate(PlaceNameField, db::Value(text), o);
    }
    if (HasPlace()) Grid1->scrollTo(PlacesModel->index(TableMista->currentIndex(), 0));
}

bool TFrmSlunce::SearchEdit1KeyDown(int key) {
    // Down moves into the list, and Escape empties a search text that is not empty; both are
    // consumed. Any other key, or Escape on an empty text, returns false and goes on.
    if (key == Qt::Key_Down) {
        Grid1->setFocus();
        return true;
    }
    if (key == Qt::Key_Escape && !SearchEdit1->text().isEmpty()) {
        SearchEdit1->clear();
        return true;
    }
    return false;
}

// ---- the moment ------------------------------------------------------------------------

// The edit has already kept a typed year within the program's years.
void TFrmSlunce::DateEdit1Change() {
    // A new date changes the whole day, so everything is computed again.
    if (SunWindowShown) ComputeSunData();
}

void TFrmSlunce::TimeEdit1Change() {
    // The day's table and samples are made from date, place and zone only, so a new time updates
    // just the current-altitude row and the picture.
    if (!SunWindowShown || !LastComputed.valid) return;
    ShowSunAltitudeNow();
    DrawSunPath();
}

namespace {

// The date a day away, when it stays within the program's years.
bool StepDay(DateTimeEdit* edit, int days) {
    // Dates are day numbers: the step adds days and checks the year against MinYear to MaxYear.
    // Outside that range the date stays and no computation follows.
    const double next = edit->date() + days;
    const int year = DecodeDate(next).year;
    if (year < MinYear || year > MaxYear) return false;
    edit->setDate(next);
    return true;
}

}  // namespace

void TFrmSlunce::SpeedButton1Click() {
    if (StepDay(DateEdit1, 1)) ComputeSunData();
}

void TFrmSlunce::SpeedButton2Click() {
    if (StepDay(DateEdit1, -1)) ComputeSunData();
}

void TFrmSlunce::SpeedButton3Click() {
    // Splits LocalNow into date and time as FormShow does, then computes in full.
    const double now = LocalNow();
    DateEdit1->setDate(std::floor(now));
    TimeEdit1->setTime(now - std::floor(now));
    ComputeSunData();
}

void TFrmSlunce::Image1Resized() {
    // The picture is redrawn at the control's new size.
    if (SunWindowShown) DrawSunPath();
}

// ---- the computations ------------------------------------------------------------------

void TFrmSlunce::ShowSunAltitudeNow() {
    // Uses the place and date of the last computation, not the current list record, so moving in
    // the list without computing does not change this row.
    SunAltitudeNow = SunAltitudeAt(LastComputed.date, TimeEdit1->time(), LastComputed.latitude,
                                   LastComputed.longitude, SunZone);
    GridVychod->SetCell(1, kAltitudeNow, Q(FormatDegMin(SunAltitudeNow)));
}

void TFrmSlunce::ComputeSunData() {
    if (!HasPlace()) return;  // no place to compute for: the window says why
    const double latitude = TableMista->asDouble("Sirka");
    const double longitude = TableMista->asDouble("Delka");
    // Both coordinates must be stored as numbers; otherwise message 29 is shown, else any nonzero
    // CoordinateFault is.
    const bool numbers = TableMista->value("Sirka").isNumber() && TableMista->value("Delka").isNumber();
    const int fault = numbers ? CoordinateFault(latitude, longitude) : 29;
    if (fault) {
        ShowNoValues(P(fault));
        return;
    }
    LabelPlaceFault->hide();
    const double date = DateEdit1->date();
    const double time = TimeEdit1->time();
    // The zone offset comes from the place's "Stat" field at the chosen date and time.
    SunZone = ZoneOffsetAt(static_cast<int>(TableMista->asInt("Stat")), CombineStoredDateTime(date, time));
    Label3->setText(QStringLiteral("UT") + Q(FormatZoneOffset(SunZone)));
    // The result is recorded before the grids are filled, so the time handler and DrawSunPath can
    // use it.
    LastComputed = {true, date, latitude, longitude, Q(TableMista->asText(PlaceNameField))};

    const SunDay day = ComputeSunDay(date, latitude, longitude, SunZone);
    SunAltitudeNow = SunAltitudeAt(date, time, latitude, longitude, SunZone);
    const SunDayTexts texts = TextsOf(day, SunAltitudeNow);
    GridVychod->BeginUpdate();
    for (int r = 0; r < kVychodRows; ++r) GridVychod->SetCell(1, r, Q(texts.vychod[r]));
    GridVychod->EndUpdate();
    GridSvitani->BeginUpdate();
    // Rows 1 to kTwilights, one per twilight, with their begin in column 1 and their end in column
    // 2.
    for (int i = 1; i <= kTwilights; ++i) {
        GridSvitani->SetCell(1, i, Q(texts.begins[i]));
        GridSvitani->SetCell(2, i, Q(texts.ends[i]));
    }
    GridSvitani->EndUpdate();
    // The samples are kept so that a new time or a resize redraws without recomputing the day.
    SunAltitudeSamples = day.samples;
    Button3->setEnabled(true);
    DrawSunPath();
}

void TFrmSlunce::DrawSunPath() {
    if (!LastComputed.valid) return;
    SunPathScene s;
    s.size = QSizeF(Image1->size());
    s.pixelRatio = Image1->devicePixelRatioF();
    s.samples = SunAltitudeSamples;
    s.altitudeNow = SunAltitudeNow;
    s.timeOfDay = TimeEdit1->time();
    s.caption = SunPathCaption(LastComputed.place, LastComputed.date, s.timeOfDay, SunZone);
    // A control too small keeps its last picture.
    if (slunce::DrawSunPath(Image1->Bitmap, s)) Image1->update();
}

void TFrmSlunce::Button3Click() {
    if (!LastComputed.valid) return;
    const QString folder = Q(DataFolder + "Foto");
    // The Foto folder is created if it is missing.
    QDir().mkpath(folder);
    // The dialog gives a name without extension ".jpg" before it asks about overwriting.
    const QString path = WithDefaultSuffix(
        ChooseSaveFile(this, folder, QStringLiteral("JPG (*.jpg *.JPG)"), QStringLiteral("jpg")), QStringLiteral("jpg"));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty()) return;  // cancelled
    QString reason;
    if (!SavePicture(Image1->Bitmap, path, reason)) {
        // Named with its reason; an older file of the name stays, nothing is opened.
        ShowNotice(GetPhrase(1912) + "\n" + path.toStdString() + "\n" + reason.toStdString());
        return;
    }
    // The saved picture is opened with the system's program only when the checkbox is set.
    if (CheckJPGOpen->isChecked()) OpenWithSystem(path);
}
