// FramePravyVyber: the birth-data panel TFramePravy beside the wheel. The main
// window holds three: FramePravy1 (slots 0..2), FramePravy2 (slot 3) and
// FramePravy3 (slot 4). The panel keeps no state of its own: ShowCurrentSlot
// writes its controls (with their signals blocked), and every handler works on
// the chart slot shown (CurrentChartSlot).
#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class TLabelEdit;
class QPushButton;
class DateEdit;
class TimeEdit;

class TFramePravy : public QWidget {
    Q_OBJECT
public:
    // index 1..3: the instance FramePravy1..FramePravy3.
    TFramePravy(int index, QWidget* parent);
    int Index() const { return index_; }

    // The date and time edits (signals blocked): a local day count and a time
    // of day, or the empty state of the composite chart.
    void ShowMoment(double datum, double cas);
    void ShowEmptyMoment();
    // The day count of the date edit and the time of day of the time edit.
    double DateValue() const;
    double TimeValue() const;
    void SetTimeValue(double cas);

    QLabel* ImageControl1;          // the name icon
    TLabelEdit* LabelJmenoNativita;  // name, with a prompt
    QLabel* Label10;                // date and time heading
    QWidget* GridPanelLayout1;      // date-and-time row
    DateEdit* DateNativita;   // years 2..3000
    TimeEdit* TimeNativita;
    QLabel* LabelJDNativita;
    QLabel* LabelZonaNativita;
    QCheckBox* CheckCasNeznamyNativita;
    QLabel* Label11;                // place heading
    QWidget* GridPanelLayout3;      // place row
    QLabel* LabelMistoNativita;
    QLabel* LabelSouradniceNativita;
    QPushButton* CornerButton9;     // other place
    QPushButton* CornerButton10;    // edit or new place
    QWidget* GridPanelLayout2;      // sex row
    QLabel* Label12;
    QComboBox* ComboSex;
    QWidget* GridPanelLayout4;      // house-system row
    QLabel* Label13;
    QComboBox* ComboDomyNativita;
    QCheckBox* CheckDomyNativita;
    QCheckBox* CheckKresliAspekty;
    QCheckBox* CheckBox1;           // aspects with the house cusps
    QPushButton* CornerButton11;    // objects to compute
    QPushButton* CornerButton12;    // aspects to compute

    // ---- handlers: each works on the chart slot shown ----------------------------
    // Name editing ended: the slot's name, nothing recomputed.
    void LabelJmenoNativitaEditStop(const QString& text);
    // Date or time changed: the year bounds, then for the user's change the slot's
    // moment, zone and Julian day, and ShowCurrentSlot.
    void DateNativitaChange(bool byUser);
    // Birth time not given: 12:00 or the stored time back, the houses switched.
    void CheckCasNeznamyNativitaChange();
    void ComboSexChange();
    // House system with the polar rule (|latitude| >= 66 takes "PreferDumKruh").
    void ComboDomyNativitaChange();
    void CheckDomyNativitaChange();
    // The two chained aspect switches and their keys of the shown slot.
    void CheckKresliAspektyChange();
    void CheckBox1Change();
    void CornerButton9Click();   // the places popup on the slot's place
    void CornerButton10Click();  // the places window
    void CornerButton11Click();  // the objects popup
    void CornerButton12Click();  // the aspects popup
    // The name icon: the name field of the shown slot's panel starts editing.
    void ImageControl1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Connect();
    int index_;
};
