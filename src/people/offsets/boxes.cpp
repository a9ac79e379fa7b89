// Hours and minutes boxes of a zone offset.
#include "people/offsets/boxes.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "people/offsets/codec.h"

// ---- hours ---------------------------------------------------------------------------

HoursBox::HoursBox(QWidget* parent) : QSpinBox(parent) {
    // Whole hours from -12 to 14.
    setRange(-12, 14);
    setAlignment(Qt::AlignRight);
    // A user's change shows plain numbers again.
    connect(this, &QSpinBox::valueChanged, this, [this] {
        if (signalsBlocked()) return;
        // Any change by the user drops the "-0" display, so a 0 shows as "0" again.
        negativeZero_ = false;
    });
}

void HoursBox::setHours(int hours, bool negative) {
    const QSignalBlocker block(this);
    // Only a zero hour can show as "-0"; a negative non-zero hour carries its own sign.
    negativeZero_ = hours == 0 && negative;
    setValue(hours);
    // The text follows the sign even when the value stays 0.
    lineEdit()->setText(textFromValue(value()));
}

QString HoursBox::textFromValue(int value) const {
    if (value == 0 && negativeZero_) return QStringLiteral("-0");
    return QSpinBox::textFromValue(value);
}

int HoursBox::valueFromText(const QString& text) const {
    // "-0" reads as 0; the sign lives only in negativeZero_.
    if (text.trimmed() == QStringLiteral("-0")) return 0;
    return QSpinBox::valueFromText(text);
}

QValidator::State HoursBox::validate(QString& input, int& pos) const {
    // "-0" is always accepted as a finished entry.
    if (input.trimmed() == QStringLiteral("-0")) return QValidator::Acceptable;
    return QSpinBox::validate(input, pos);
}

// ---- minutes -------------------------------------------------------------------------

MinutesBox::MinutesBox(QWidget* parent) : QSpinBox(parent) {
    // Any minute 0 to 59 fits, so program values off the quarters can be shown; arrows move by
    // quarters.
    setRange(0, 59);
    setSingleStep(15);
    setAlignment(Qt::AlignRight);
}

void MinutesBox::setMinutes(int minutes) {
    const QSignalBlocker block(this);
    // Remembered so validate still accepts this value when it is typed.
    programValue_ = std::clamp(minutes, 0, 59);
    setValue(programValue_);
}

void MinutesBox::stepBy(int steps) {
    // Steps go from quarter to quarter, also from a value between them.
    int v = value();
    // Up goes to the next quarter, at most 45. Example: 20 becomes 30, and 45 stays 45.
    for (; steps > 0; --steps) v = std::min(45, (v / 15 + 1) * 15);
    // Down goes to the quarter below, or to the quarter at or below a value between quarters.
    // Example: 20 becomes 15, 15 becomes 0, and 0 stays 0.
    for (; steps < 0; ++steps) v = std::max(0, (v % 15 ? v / 15 : v / 15 - 1) * 15);
    setValue(v);
    selectAll();
}

QValidator::State MinutesBox::validate(QString& input, int& pos) const {
    const QString t = input.trimmed();
    if (t.isEmpty()) return QValidator::Intermediate;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok || v < 0) return QValidator::Invalid;
    if (v % 15 == 0 && v <= 45) return QValidator::Acceptable;
    // The value the program set, for example 20, stays valid although it is off the quarters.
    if (v == programValue_) return QValidator::Acceptable;
    // A first digit of 15, 30 or 45 (or of the program's value) may still grow.
    if (t.size() == 1 && (v == 1 || v == 3 || v == 4 || v == programValue_ / 10)) return QValidator::Intermediate;
    return QValidator::Invalid;
}

void MinutesBox::fixup(QString& input) const {
    bool ok = false;
    const int v = input.trimmed().toInt(&ok);
    // Rounds to the nearest quarter within 0 to 45. Example: 22 gives 15, 23 gives 30, 53 gives 60
    // which is clamped to 45; text that is not a number gives 0.
    const int q = ok ? std::clamp((v + 7) / 15 * 15, 0, 45) : 0;
    input = QString::number(q);
}

// ---- the pair ------------------------------------------------------------------------

OffsetPair::OffsetPair(HoursBox* hours, MinutesBox* minutes, QObject* parent)
    : QObject(parent), hours_(hours), minutes_(minutes) {
    // Runs only on user changes, because setHours and setMinutes block the boxes' signals.
    auto user = [this] {
        touched_ = true;
        emit userChanged();
    };
    connect(hours_, &QSpinBox::valueChanged, this, user);
    connect(minutes_, &QSpinBox::valueChanged, this, user);
}

void OffsetPair::setOffset(double hours) {
    // An infinite or NaN offset is shown and returned as 0.
    if (!std::isfinite(hours)) hours = 0;
    // Kept exactly, so offset() returns it unchanged even when the boxes cannot show it.
    value_ = hours;
    touched_ = false;
    const OffsetParts p = DecodeOffset(hours);
    // Hours are clamped to the box's range; the stored value_ itself is not clamped.
    hours_->setHours(std::clamp(p.hours, hours_->minimum(), hours_->maximum()), p.negative);
    minutes_->setMinutes(p.minutes);
}

double OffsetPair::offset() const {
    // An untouched pair returns the stored offset, not one rebuilt from the boxes.
    if (!touched_) return value_;
    OffsetParts p;
    p.hours = hours_->value();
    p.minutes = minutes_->value();
    // Negative when the hours are below zero or show "-0".
    p.negative = p.hours < 0 || (p.hours == 0 && hours_->negativeZero());
    return EncodeOffset(p);
}

void OffsetPair::setEnabled(bool on) {
    hours_->setEnabled(on);
    minutes_->setEnabled(on);
}
