// Kalkulacka: the date and time calculator TFrmKalkulacka (object
// FrmKalkulacka), a fixed-size tool window over the main window. Its first
// page gives the time between two local moments in years, days, hours,
// minutes and seconds; its second adds an amount to a base moment or takes it
// away and sends the result to the transit chart or to a new natal chart.
#pragma once

#include <optional>

#include "analyses/kalkulacka/rules.h"
#include "ui/Window.h"

class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QToolButton;
class DateTimeEdit;
class NumberEdit;
namespace ui {
class StringGrid;
}

class TFrmKalkulacka : public Window<TFrmKalkulacka, FormWidget> {
    Q_OBJECT
public:
    explicit TFrmKalkulacka(QWidget* parent = nullptr);
    ~TFrmKalkulacka() override;

    // --- handlers ---
    // The stored place; moment 1 now, moment 2 and the base the shown chart's
    // moment (now when it has no place); both pages computed.
    void FormShow() override;
    // Stores the window's place.
    void FormClose() override;
    void TranslateCalculatorForm();
    void Button1Click();
    void DateEdit1Change(DateTimeEdit* edit);
    void TimeEdit1Change();
    void TimeEdit3Change();
    void Radio1RadioButtonChange();
    void NumberBox1Change(int unit);
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton8Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton7Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton9Click();
    void SpeedButton10Click();
    void Button2Click();  // the result to the transit chart
    void Button3Click();  // the result to a natal chart
    void ComputeDateDifference();
    void ComputeDateSum();

    // --- window state ---
    // The result of the last sum inside the years 1 to 9999.
    std::optional<kalkulacka::Moment> CalculatorResult;

    // --- controls ---
    QTabWidget* TabControl1;
    QWidget *TabItem1, *TabItem2;
    QWidget* Panel1;
    QPushButton* Button1;
    // Page 1.
    DateTimeEdit *DateEdit1, *DateEdit2;
    DateTimeEdit *TimeEdit1, *TimeEdit2;
    QLabel *Label1, *Label2, *Label3;
    ui::StringGrid* Grid1;
    QTableView* Grid1View;
    QToolButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4, *SpeedButton5, *SpeedButton6;
    // Page 2.
    DateTimeEdit* DateEdit3;
    DateTimeEdit* TimeEdit3;
    QToolButton *SpeedButton7, *SpeedButton8, *SpeedButton9, *SpeedButton10;
    QGroupBox* Radio1;
    QButtonGroup* Radio1Items;
    QRadioButton* RadioItems[2];
    NumberEdit* NumberBox[kalkulacka::kAmountUnits];  // NumberBox1 .. NumberBox5
    QLabel* AmountLabel[kalkulacka::kAmountUnits];    // Label4 .. Label8
    QLabel* Label9;
    QFrame* Panel2;
    QLabel *Label10, *Label11;
    QPushButton *Button2, *Button3;

    // The moment of a date edit and its time edit.
    static kalkulacka::Moment MomentOf(const DateTimeEdit* date, const DateTimeEdit* time);
    // Sets a date edit and its time edit to a moment (no change signal).
    static void SetMoment(DateTimeEdit* date, DateTimeEdit* time, kalkulacka::Moment m);
    // The result line: the weekday's phrase (1106 + weekday), ", ", the date in
    // the short form of the program's language, and its long time unless the
    // moment is exactly midnight.
    static QString ResultText(kalkulacka::Moment m);
    // The separators of numbers in the program's language (the default locale).
    static kalkulacka::NumberSeparators LocaleSeparators();

protected:
    void Translate() override { TranslateCalculatorForm(); }
    // The captions and both results (weekday and date) anew.
    void LanguageChanged() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void BuildControls();
    void ConnectHandlers();
    void BuildDifferencePage(QWidget* page);
    void BuildSumPage(QWidget* page);
    // The captions of the language, and the table and the result sized to them.
    void CaptionCalculatorForm();
    void SizeToCaptions();
    void SizeGrid();
    // The slot shown in the main window has a place, so its moment may be taken.
    static bool ShownChartHasPlace();
    void TakeShownChart(DateTimeEdit* date, DateTimeEdit* time);
    std::int64_t lastAmount_[kalkulacka::kAmountUnits] = {};
};

extern TFrmKalkulacka* FrmKalkulacka;
