// The biorhythm window's handlers: showing and closing, the computation with
// its table and picture, the day buttons, the drag and the JPG.
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <algorithm>
#include <cmath>

#include "analyses/Bio.h"
#include "analyses/Common.h"
#include "analyses/FrameTabulkuUlozit.h"
#include "analyses/bio/picture.h"
#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/store/keys.h"
#include "shell/Dotaz.h"
#include "shell/Panels.h"
#include "ui/DateTimeEdit.h"
#include "ui/FadingNotice.h"
#include "ui/Files.h"
#include "ui/Language.h"
#include "ui/Phrases.h"

namespace {

// The last day a start may be moved to: the program's last year.
double LastStart() { return EncodeDate(MaxYear, 12, 31); }

}  // namespace

// The start is the date edit's value with the time of day dropped, as a whole day number.
double TFrmBio::StartDate() const { return std::floor(DateEdit1->date()); }

QString TFrmBio::PersonCaption() const {
    // The slot is capped at kUserSlots - 1, the same cap FormShow uses, so the caption names the
    // person whose birth date is counted.
    const Clovek& c = ChartSlots[std::min<int>(CurrentChartSlot, kUserSlots - 1)];
    return Q(c.Jmeno) + PersonCaptionEnding();
}

QString TFrmBio::PersonCaptionEnding() const {
    // Builds the ending ", <phrase 253>: <birth date>" on its own. The picture keeps this part
    // whole while shortening the name before it.
    return QStringLiteral(", ") + P(253) + QStringLiteral(": ") + ShortDate(BirthDate);
}

void TFrmBio::EnablePersonControls(bool on) {
    // These controls only make sense with a person; FormShow disables them when there is no birth
    // date.
    for (QWidget* w : {static_cast<QWidget*>(ButtJPG), static_cast<QWidget*>(FrameTabUloz1->Button2),
                       static_cast<QWidget*>(FrameTabUloz1->Button3), static_cast<QWidget*>(ButtPred),
                       static_cast<QWidget*>(ButtNext), static_cast<QWidget*>(DateEdit1),
                       static_cast<QWidget*>(SpinBox1)})
        w->setEnabled(on);
}

// ---- show and close ------------------------------------------------------------------

void TFrmBio::FormShow() {
    const int slot = std::min<int>(CurrentChartSlot, kUserSlots - 1);
    const Clovek& c = ChartSlots[slot];
    // HasPerson decides everything below. Without it, BirthDate is 0, and the table and picture
    // stay empty.
    HasPerson = bio::HasBirthDate(slot, c);
    BirthDate = HasPerson ? std::floor(c.Datum) : 0;
    Sex = c.Sex;
    // -1 means no drag is under way.
    BioDragStartX = -1;
    for (int i = 0; i < bio::kCycles; ++i) {
        // The signals are blocked, so restoring the boxes from settings neither writes the
        // settings back nor redraws before any data exist.
        const QSignalBlocker b(CycleItems[i]);
        CycleItems[i]->setChecked(ReadBoolSetting(keys::TypCyklu(i + 1)));
    }
    BioCells.SetColumnWidth(0, 80);
    BioCells.SetColumnWidth(1, 60);
    // Without a birth date there is nothing to count: the picture says so.
    FrameTabUloz1->LabelJmeno->setText(HasPerson ? PersonCaption() : QString());
    FrameTabUloz1->LoadChecks();
    EnablePersonControls(HasPerson);
    {
        const QSignalBlocker b(SpinBox1);
        // Blocked as well, so the stored day count does not run SpinBox1Change and compute too
        // early.
        SpinBox1->setValue(ReadIntSetting(keys::BioPocetDnu));
    }
    const double today = std::floor(LocalNow());
    // The start comes from StartNotBeforeBirth, clamped between the birth date and the later of
    // the birth date and 31 December of MaxYear. The max keeps the upper bound from falling below
    // the lower one, as std::clamp needs when a birth date lies after LastStart().
    DateEdit1->setDate(HasPerson ? std::clamp(bio::StartNotBeforeBirth(BirthDate, today), BirthDate,
                                              std::max(BirthDate, LastStart()))
                                 : today);
    ComputeBiorhythms();
}

int TFrmBio::TableWidth() const {
    // Each column as the view fits it: its least width, its texts, its caption.
    const QAbstractItemView* view = TabBio;
    // Counts both frame edges and the vertical scroll bar's width, so the table still fits when it
    // scrolls down.
    int width = 2 * TabBio->frameWidth() + TabBio->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < BioCells.ColCount(); ++c)
        width += std::max({BioCells.ColumnWidth(c), view->sizeHintForColumn(c),
                           TabBio->horizontalHeader()->sectionSizeHint(c)});
    return width;
}

void TFrmBio::PlaceWindow() {
    resize(ReadIntSetting(keys::BioWidth), ReadIntSetting(keys::BioHeight));
    // A stored place once the window has been closed; at first centred on the main window.
    const bool stored = !ReadSetting(keys::BioLeft.name, "").empty() && !ReadSetting(keys::BioTop.name, "").empty();
    if (stored) {
        move(ReadIntSetting(keys::BioLeft), ReadIntSetting(keys::BioTop));
    } else if (QWidget* main = parentWidget()) {
        const QRect m = main->frameGeometry();
        // Places the window's centre on the main window's centre.
        move(m.center() - QPoint(width() / 2, height() / 2));
    }
    // The panels as stored, each leaving the other its least room, in the
    // size the window gets on its screen.
    FitWindowToScreen(this);
    if (layout()) layout()->activate();
    const int across = Splitter2->width() - Splitter2->handleWidth();
    const int rightLeast = std::max(Panel4->minimumWidth(), Panel4->minimumSizeHint().width());
    // The table width is the stored width, at least Panel3's minimum, and at most what leaves
    // Panel4 its least width. For example, with 900 across, 300 for Panel4 and a minimum of 400, a
    // stored 700 becomes 600. The max keeps the bounds ordered when the window is too narrow.
    const int tableWidth = std::clamp(ReadIntSetting(keys::PanelLeft), Panel3->minimumWidth(),
                                      std::max(Panel3->minimumWidth(), across - rightLeast));
    Splitter2->setSizes({tableWidth, std::max(0, across - tableWidth)});
    const int down = Splitter1->height() - Splitter1->handleWidth();
    const int below = Panel6->minimumSizeHint().height();
    // The picture height follows the same rule, leaving Panel6 its least height below it.
    const int pictureHeight = std::clamp(ReadIntSetting(keys::PanelRight), Panel5->minimumHeight(),
                                         std::max(Panel5->minimumHeight(), down - below));
    Splitter1->setSizes({pictureHeight, std::max(0, down - pictureHeight)});
}

void TFrmBio::FormClose() {
    WriteIntSetting(keys::BioWidth, width());
    WriteIntSetting(keys::BioHeight, height());
    WriteIntSetting(keys::BioTop, y());
    WriteIntSetting(keys::BioLeft, x());
    // These panel sizes are what PlaceWindow reads back as PanelLeft and PanelRight.
    WriteIntSetting(keys::PanelLeft, Panel3->width());
    WriteIntSetting(keys::PanelRight, Panel5->height());
    // Closing during a drag cancels the drag and restores the cursor.
    BioDragStartX = -1;
    ImgBio->unsetCursor();
}

void TFrmBio::Button2Click() { close(); }

void TFrmBio::keyPressEvent(QKeyEvent* e) {
    // Close is the window's cancel button.
    if (e->key() == Qt::Key_Escape) {
        RunHandler([this] { Button2Click(); }, this);
        return;
    }
    Window::keyPressEvent(e);
}

// ---- the start date, the number of days, the cycles -----------------------------------------

void TFrmBio::DateEdit1Change() {
    if (!HasPerson) return;
    // A start before the birth date is put back on the birth date. A notice then appears 4 pixels
    // above the date edit, kept inside the window's width and not above its top.
    if (BirthDate > StartDate()) {
        DateEdit1->setDate(BirthDate);
        NoticeBio->setText(P(4426));
        NoticeBio->adjustSize();
        const QPoint at = DateEdit1->mapTo(this, QPoint(0, -NoticeBio->height() - 4));
        NoticeBio->move(std::clamp(at.x(), 0, std::max(0, width() - NoticeBio->width())), std::max(0, at.y()));
        NoticeBio->showNotice(P(4426));
    }
    // The biorhythms are computed again in every case, whether or not the start was corrected.
    ComputeBiorhythms();
}

void TFrmBio::SpinBox1Change() {
    WriteIntSetting(keys::BioPocetDnu, SpinBox1->value());
    ComputeBiorhythms();
}

void TFrmBio::CheckCyklusCheckBoxChange(int item) {
    // Item numbers outside 0 to kCycles - 1 are ignored. A cycle toggle only redraws, because the
    // table lists every cycle whether or not it is ticked.
    if (item < 0 || item >= bio::kCycles) return;
    WriteBoolSetting(keys::TypCyklu(item + 1), CycleItems[item]->isChecked());
    DrawBiorhythms();
}

void TFrmBio::MoveStart(int days) {
    if (!HasPerson || days == 0) return;
    // The start is clamped from the day before birth up to the later of the birth date and
    // LastStart(), and DateEdit1Change then checks it. For example, moving one day back from the
    // birth date gives BirthDate - 1, which DateEdit1Change puts back on the birth date, showing
    // phrase 4426.
    DateEdit1->setDate(std::clamp(StartDate() + days, BirthDate - 1, std::max(BirthDate, LastStart())));
    DateEdit1Change();
}

void TFrmBio::LanguageChanged() {
    Translate();
    FrameTabUloz1->LabelJmeno->setText(HasPerson ? PersonCaption() : QString());
    // The caption, the table and the picture all hold phrase texts, so each is rebuilt for the new
    // language.
    FillBioTable();
    DrawBiorhythms();
}

void TFrmBio::ButtPredClick() {
    MoveStart(-1);
    DrawBiorhythms();
}

void TFrmBio::ButtNextClick() {
    MoveStart(1);
    DrawBiorhythms();
}

// ---- the computation and the table ------------------------------------------------------------

void TFrmBio::ComputeBiorhythms() {
    if (!HasPerson) {
        // Without a person, the data is reset to an empty value.
        Bio = bio::Biorhythms{};
    } else {
        // The data is computed from the days between birth and the start, for as many days as
        // SpinBox1 shows.
        Bio = bio::ComputeBiorhythms(bio::DaysBetween(BirthDate, StartDate()), SpinBox1->value());
    }
    FillBioTable();
    DrawBiorhythms();
}

void TFrmBio::FillBioTable() {
    // Row 0 is the header, and row c is the day start + c - 1. Without a person, only the header
    // row remains.
    const int n = HasPerson ? Bio.dayCount : 0;
    const double start = StartDate();
    BioCells.BeginUpdate();
    BioCells.SetRowCount(n + 1);
    for (int c = 1; c <= n; ++c) {
        const int t = Bio.DaysLivedOn(c);
        BioCells.SetCell(0, c, ShortDate(start + c - 1));
        BioCells.SetCell(1, c, QString::number(t));
        // Columns 2 to 1 + kCycles hold each cycle's mark text for the day.
        for (int i = 1; i <= bio::kCycles; ++i)
            BioCells.SetCell(1 + i, c, QString::fromLatin1(bio::MarkText(static_cast<bio::Mark>(Bio.marks[i][c]))));
        // A remark is given only for women. Otherwise, or when WomanRemark returns 0, the cell
        // shows "?".
        const int remark = Sex == kFemale ? bio::WomanRemark(t) : 0;
        BioCells.SetCell(5, c, remark ? P(remark) : QStringLiteral("?"));
    }
    BioCells.EndUpdate();
    // The table panel is never narrower than the whole table (whose width
    // follows the language and the dates), so every column, the remark too,
    // reads without scrolling sideways.
    Panel3->setMinimumWidth(std::max(kLeastTableWidth, TableWidth()));
}

void TFrmBio::TabBioGetCellLayout(int col, int row, ui::CellLayout& layout) const {
    // Dates are right-aligned below the header. Columns 2 to 4 get the background that MarkColour
    // gives for their text, when it gives one.
    layout.alignment = col == 0 && row > 0 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter;
    if (row == 0 || col < 2 || col > 4) return;
    if (const auto argb = bio::MarkColour(BioCells.Cell(col, row).toStdString()))
        layout.background = QColor::fromRgba(*argb);
}

void TFrmBio::TabBioSelectCell(int, int row) { HighlightBioDay(row); }

// Leaving the table clears the highlighted day by passing row 0.
void TFrmBio::TabBioExit() { HighlightBioDay(0); }

// ---- the picture ----------------------------------------------------------------------------

void TFrmBio::DrawBiorhythms() {
    bio::PictureInput in;
    in.width = ImgBio->width();
    in.height = ImgBio->height();
    in.scale = ImgBio->devicePixelRatioF();
    // A null data pointer tells the drawing there is no person.
    in.data = HasPerson ? &Bio : nullptr;
    for (int i = 1; i <= bio::kCycles; ++i) in.cycleShown[i] = CycleItems[i - 1]->isChecked();
    in.startDate = StartDate();
    if (HasPerson) in.title = bio::BioTitle(in.startDate, Bio.dayCount);
    in.subtitle = FrameTabUloz1->LabelJmeno->text();
    // A long name is cut short in the picture, the birth date never.
    if (HasPerson) in.subtitleKept = PersonCaptionEnding();
    // The drawing returns pixels per day, which the highlight, the drag and the JPG check all
    // reuse.
    BioPixelsPerDay = bio::DrawBiorhythms(ImgBio->Bitmap, in);
    // A white picture says why: no birth date, or too small to draw.
    ImgBio->Hint = !HasPerson ? P(4425) : !bio::Drawable(BioPixelsPerDay, in.height) ? P(4427) : QString();
    ImgBio->setToolTip(ImgBio->Hint);
    ImgBio->update();
}

void TFrmBio::HighlightBioDay(int row) {
    if (!HasPerson) return;
    bio::HighlightBioDay(ImgBio->Bitmap, ImgBio->width(), ImgBio->height(), BioPixelsPerDay,
                         row >= 1 && row <= Bio.dayCount ? row : 0);
    ImgBio->update();
}

void TFrmBio::ImgBioResize() { DrawBiorhythms(); }

void TFrmBio::ImgBioMouseDown(double x) {
    if (!HasPerson) return;
    // A drag starts only with a person. Otherwise the start stays -1, and the mouse up passes that
    // to DragDays.
    BioDragStartX = x;
    ImgBio->setCursor(Qt::ClosedHandCursor);
}

void TFrmBio::ImgBioMouseUp(double x) {
    // DragDays turns the distance into a number of days, or nothing. The drag state is reset in
    // both cases before the start moves.
    const std::optional<int> days = bio::DragDays(BioDragStartX, x, BioPixelsPerDay);
    BioDragStartX = -1;
    ImgBio->unsetCursor();
    if (!days) return;
    MoveStart(*days);
    DrawBiorhythms();
}

// ---- saving the picture ------------------------------------------------------------------------

QString TFrmBio::ButtJPGClick() {
    if (!HasPerson) return {};
    // This is the same test the picture's hint uses; nothing is saved from a picture too small to
    // draw.
    if (!bio::Drawable(BioPixelsPerDay, ImgBio->height())) {
        ShowNotice(GetPhrase(4427));
        return {};
    }
    // The export frame's folder; a typed name gets ".jpg" before any question about overwriting.
    const QString path =
        ChooseSaveFile(this, FrameTabUloz1->SaveDialogShow(), QStringLiteral("JPG (*.jpg *.JPG)"), QStringLiteral("jpg"));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty()) return {};
    QString reason;
    if (!SavePicture(ImgBio->Bitmap, path, reason)) {
        // The notice shows phrase 1621 and the path, with the reason on a new line.
        ShowNotice(GetPhrase(1621) + " " + path.toStdString() + "\n" + reason.toStdString());
        return {};
    }
    // The file is opened only when the setting asks for it and a system opener is set. The path is
    // returned only after a save succeeds, and empty in every other case.
    if (ReadBoolSetting(keys::OpenAfterSave) && OpenWithSystem) OpenWithSystem(path);
    return path;
}
