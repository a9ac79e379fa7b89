// Bio: the biorhythm window TFrmBio (object FrmBio), a tool window over the
// main window. For the person of the chart shown there it lists the three
// cycles day by day from a start date (the marks "+", "-", "!!!", "!" and, for
// a woman, a remark) beside a picture of their curves that can be dragged to
// move the start; the table is saved as PDF or Excel, the picture as JPG.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

#include "analyses/bio/rules.h"
#include "ui/Window.h"
#include "ui/grid/StringGrid.h"

class DateTimeEdit;
class FadingNotice;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QSplitter;
class TFrameTabUloz;

// The picture control: shows its bitmap and tells its owner of resizes and
// of the mouse button going down and up (x in layout units).
class TBioImage : public QWidget {
public:
    explicit TBioImage(QWidget* parent = nullptr);
    QImage Bitmap;
    // Said in the middle of a white picture: why nothing is drawn.
    QString Hint;
    std::function<void()> OnResize;
    std::function<void(double x)> OnMouseDown, OnMouseUp;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

class TFrmBio : public Window<TFrmBio, FormWidget> {
    Q_OBJECT
public:
    explicit TFrmBio(QWidget* parent = nullptr);
    ~TFrmBio() override;

    // --- handlers ---
    void TranslateBioForm();
    // The person of the shown chart from today on; the stored size, panels,
    // cycles and number of days.
    void FormShow() override;
    // Stores the window's size and place and its panels.
    void FormClose() override;
    void Button2Click();
    // A start date before the birth date is moved to it (with a notice); then the computation.
    void DateEdit1Change();
    void SpinBox1Change();
    void CheckCyklusCheckBoxChange(int item);
    void ButtPredClick();
    void ButtNextClick();
    void TabBioSelectCell(int col, int row);
    void TabBioExit();
    void TabBioGetCellLayout(int col, int row, ui::CellLayout& layout) const;
    void ImgBioResize();
    void ImgBioMouseDown(double x);
    void ImgBioMouseUp(double x);
    // The picture as JPG through the save dialog; the saved path, or empty.
    QString ButtJPGClick();

    // Steps 1 to 4: values and marks, the table, the picture.
    void ComputeBiorhythms();
    void FillBioTable();
    void DrawBiorhythms();
    void HighlightBioDay(int row);

    // --- window state ---
    bio::Biorhythms Bio;          // BioDayCount, BioDaysLived, BioValues, BioMarks
    double BioPixelsPerDay = 0;
    double BioDragStartX = -1;
    // The shown chart has a birth date; without one nothing is computed.
    bool HasPerson = false;
    double BirthDate = 0;
    int Sex = 2;  // 0 female
    // The start date (day count) the table and picture show.
    double StartDate() const;

    // --- controls ---
    QWidget* Panel1;
    TFrameTabUloz* FrameTabUloz1;
    QPushButton* ButtJPG;
    QSplitter* Splitter2;
    QWidget* Panel3;
    ui::StringGridView* TabBio;
    ui::StringGrid BioCells;
    QWidget* Panel4;
    QSplitter* Splitter1;  // between the picture and the controls below it
    QWidget* Panel5;
    TBioImage* ImgBio;
    QWidget* Panel6;
    QWidget* Panel7;
    QPushButton* ButtPred;
    QGroupBox* CheckCyklus;
    QCheckBox* CycleItems[bio::kCycles];
    QPushButton* ButtNext;
    QLabel* Label1;
    DateTimeEdit* DateEdit1;
    QLabel* Label2;
    QSpinBox* SpinBox1;
    QPushButton* Button2;
    FadingNotice* NoticeBio;

protected:
    void Translate() override { TranslateBioForm(); }
    // The captions, the person's line, the table's dates and remarks and the picture anew.
    void LanguageChanged() override;
    void PlaceWindow() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void BuildControls();
    void ConnectHandlers();
    QWidget* BuildControlPanel();
    // The start date moved by whole days (the change handler computes).
    void MoveStart(int days);
    void EnablePersonControls(bool on);
    QString PersonCaption() const;
    // Its ending after the name: the birth date.
    QString PersonCaptionEnding() const;
    // The width the day table needs to show all its columns, scroll bar and frame included.
    int TableWidth() const;
    static constexpr int kLeastTableWidth = 120;
};

extern TFrmBio* FrmBio;
