// Slunce: the sun window TFrmSlunce (object FrmSlunce), a tool window over the
// main window: for a stored place and a local date the times of sunrise,
// transit and sunset, the day length, the Sun's altitude at the transit and at
// a chosen time, the three twilights and the sun path picture, saved as JPG.
// The places come through a read-only connection of the window's own to
// "personal.dbm", open while the window is shown.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "analyses/slunce/rules.h"
#include "ui/Window.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class DateTimeEdit;
class DatasetModel;
namespace db {
class Connection;
class Dataset;
}  // namespace db
namespace ui {
class StringGrid;
}

// The picture control: shows its bitmap at the control's size and says when
// it was resized.
class SunPathImage : public QWidget {
public:
    explicit SunPathImage(QWidget* parent = nullptr);
    QImage Bitmap;
    std::function<void()> Resized;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
};

class TFrmSlunce : public Window<TFrmSlunce, FormWidget> {
    Q_OBJECT
public:
    explicit TFrmSlunce(QWidget* parent = nullptr);
    ~TFrmSlunce() override;

    // --- handlers ---
    // Opens the places, takes the place and moment of the chart shown in the
    // main window (now at its place when it has none) and computes.
    void FormShow() override;
    // Closes the places; stores the window's size, place and the open switch.
    void FormClose() override;
    void TranslateSunForm();
    void Button1Click();  // compute
    void Button2Click();  // close
    void Button3Click();  // save the picture as JPG
    void SearchEdit1ChangeTracking();
    // Down moves to the list, Escape empties the search: true when used.
    bool SearchEdit1KeyDown(int key);
    void DateEdit1Change();
    void TimeEdit1Change();
    void SpeedButton1Click();  // one day later
    void SpeedButton2Click();  // one day earlier
    void SpeedButton3Click();  // now
    void Image1Resized();
    // Everything of the chosen place and day, then the picture.
    void ComputeSunData();
    // The picture of the last computation at the chosen time.
    void DrawSunPath();

    // --- window state ---
    bool SunWindowShown = false;
    double SunZone = 0;
    double SunAltitudeNow = 0;
    std::array<double, slunce::kSamples> SunAltitudeSamples{};
    // The place and day of the last full computation, which a time change keeps.
    struct Computed {
        bool valid = false;
        double date = 0, latitude = 0, longitude = 0;
        QString place;
    } LastComputed;

    // --- places: the window's own connection and table ---
    std::unique_ptr<db::Connection> FDConnectionPesrsonal;
    std::unique_ptr<db::Dataset> TableMista;
    DatasetModel* PlacesModel = nullptr;

    // --- controls ---
    QWidget *Panel1, *Panel2, *Panel3, *Panel4;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5;
    // Why no values are shown (no place, a place's coordinates, the file).
    QLabel* LabelPlaceFault;
    DateTimeEdit *DateEdit1, *TimeEdit1;
    QToolButton *SpeedButton1, *SpeedButton2, *SpeedButton3;
    QLineEdit* SearchEdit1;
    QTableView* Grid1;
    QPushButton *Button1, *Button2, *Button3;
    ui::StringGrid *GridVychod, *GridSvitani;
    QTableView *GridVychodView, *GridSvitaniView;
    SunPathImage* Image1;
    QCheckBox* CheckJPGOpen;

protected:
    void Translate() override { TranslateSunForm(); }
    // The captions, the place list by the names of the language (the same
    // place chosen), the values and the picture anew.
    void LanguageChanged() override;
    void PlaceWindow() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void ConnectHandlers();
    // The captions of the language; the tables sized to their texts.
    void CaptionSunForm();
    void SizeGrids();
    // Opens the connection and the table; false with the reason shown.
    bool OpenPlaces();
    void ClosePlaces();
    bool HasPlace() const;
    // Empties the values and the picture and says why.
    void ShowNoValues(const QString& why);
    void ShowSunAltitudeNow();
};

extern TFrmSlunce* FrmSlunce;
