// A line edit for numbers: digits, an optional leading minus and one decimal
// separator, "." or ","; any other key or pasted text is refused and the edit
// glows red (ui/Glow.h) until the next accepted change or until it is left.
// A separator more than the number can have ("50,5.3", "3.5" in a whole-number
// edit) stays in the text, which is then no number and glows until mended.
#pragma once

#include <QLineEdit>

class NumberEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit NumberEdit(QWidget* parent = nullptr);

    // A leading minus is accepted (default true).
    void setAllowNegative(bool on);
    bool allowNegative() const { return negative_; }
    // Most digits after the separator; 0 for whole numbers, -1 for any (default).
    void setMaxDecimals(int n);
    int maxDecimals() const { return decimals_; }

    // The text is a whole number ("", "-" and "1." are not).
    bool hasNumber() const;
    // The number of the text ("." or ","), `fallback` when it has none.
    double number(double fallback = 0.0) const;
    // Shows a number set by the program with `decimals` digits after the
    // separator (DecimalSeparator of core/NumberFormat.h); no signal is sent.
    void setNumber(double value, int decimals);

    // The number of a text with "." or "," as separator; false when it is none.
    static bool ParseNumberText(const QString& text, double& out);

protected:
    void focusOutEvent(QFocusEvent* e) override;

signals:
    // A key or a paste was refused (the glow is on).
    void refused();

private:
    // More separators than the number can have.
    bool hasExtraSeparator() const;

    bool negative_ = true;
    int decimals_ = -1;
};
