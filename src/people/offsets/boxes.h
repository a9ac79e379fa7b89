// The hours and minutes boxes of a zone offset, shared by the states window and
// the state dialog. An offset the program sets is shown with its real minutes
// and its sign (also "-0" hours between -1 and 0) and is given back exactly as
// set until the user changes one of the two boxes.
#pragma once

#include <QObject>
#include <QSpinBox>

// Whole hours -12..14; shows "-0" for a negative offset above -1 set by the program.
class HoursBox : public QSpinBox {
    Q_OBJECT
public:
    explicit HoursBox(QWidget* parent = nullptr);
    // Program set: the hours and whether a 0 is shown as "-0" (never emits).
    void setHours(int hours, bool negative);
    // A 0 shown as "-0".
    bool negativeZero() const { return negativeZero_; }

protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString& text) const override;
    QValidator::State validate(QString& input, int& pos) const override;

private:
    bool negativeZero_ = false;
};

// Minutes 0, 15, 30 or 45 from the user; a program value off the quarters
// (historic local mean time) is shown as it is.
class MinutesBox : public QSpinBox {
    Q_OBJECT
public:
    explicit MinutesBox(QWidget* parent = nullptr);
    // Program set (never emits).
    void setMinutes(int minutes);
    void stepBy(int steps) override;

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

private:
    int programValue_ = 0;
};

// One offset edited by an hours box and a minutes box.
class OffsetPair : public QObject {
    Q_OBJECT
public:
    OffsetPair(HoursBox* hours, MinutesBox* minutes, QObject* parent = nullptr);
    // Program set: shows the offset's parts; offset() gives it back exactly.
    void setOffset(double hours);
    // The offset set by the program while the user has not changed a box,
    // else the offset of the boxes.
    double offset() const;
    bool touched() const { return touched_; }
    void setEnabled(bool on);
    HoursBox* hours() const { return hours_; }
    MinutesBox* minutes() const { return minutes_; }

signals:
    // The user changed one of the boxes (also on every keystroke).
    void userChanged();

private:
    HoursBox* hours_;
    MinutesBox* minutes_;
    double value_ = 0;
    bool touched_ = false;
};
