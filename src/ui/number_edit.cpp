// Number edit with both decimal separators.
#include "ui/NumberEdit.h"

#include <QSignalBlocker>
#include <QValidator>
#include <cmath>

#include "core/NumberFormat.h"
#include "ui/Glow.h"

namespace {

// Accepts an optional leading minus, ASCII digits and any mix of '.' and ','. Invalid makes the
// line edit refuse the keystroke and emit inputRejected; Intermediate keeps the text but marks it
// unfinished.
class NumberValidator : public QValidator {
public:
    NumberValidator(NumberEdit* edit) : QValidator(edit), edit_(edit) {}

    State validate(QString& input, int&) const override {
        int i = 0;
        const int n = int(input.size());
        if (i < n && input[i] == u'-') {
            // A minus while negatives are off is refused, which lights the glow through the
            // constructor's inputRejected handler.
            if (!edit_->allowNegative()) return Invalid;
            ++i;
        }
        int digitsBefore = 0, digitsAfter = 0, separators = 0;
        for (; i < n; ++i) {
            const QChar c = input[i];
            if (c >= u'0' && c <= u'9') {
                (separators > 0 ? digitsAfter : digitsBefore) += 1;
            } else if (c == u'.' || c == u',') {
                ++separators;
            } else {
                return Invalid;
            }
        }
        // A separator more than the number can have stays in the text, which
        // is then no number: dropping it would turn "50,5.3" into 50.53.
        if (separators > (edit_->maxDecimals() == 0 ? 0 : 1)) return Intermediate;
        // A negative maximum means no limit. Example with a maximum of 1: "12,3" counts 2 digits
        // before and 1 after and is acceptable; "12,34" is refused.
        if (edit_->maxDecimals() >= 0 && digitsAfter > edit_->maxDecimals()) return Invalid;
        // An empty text, a lone "-" or a trailing separator such as "5." stays editable but is no
        // number yet.
        if (digitsBefore + digitsAfter == 0 || (separators > 0 && digitsAfter == 0)) return Intermediate;
        return Acceptable;
    }

private:
    NumberEdit* edit_;
};

}  // namespace

NumberEdit::NumberEdit(QWidget* parent) : QLineEdit(parent) {
    setValidator(new NumberValidator(this));
    AttachGlow(this);
    ClearGlowOnLeave(this);
    connect(this, &QLineEdit::inputRejected, this, [this] {
        SetGlow(this, true);
        emit refused();
    });
    // The red glow and refused signal come once when an extra separator appears, not again while
    // it stays; removing it puts the glow out.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (hasExtraSeparator()) {
            if (!GlowIsRed(this)) {
                SetGlow(this, true);
                emit refused();
            }
        } else if (GlowIsRed(this)) {
            SetGlow(this, false);
        }
    });
}

// Counts separators by the validator's rule, so text it keeps as Intermediate for that reason is
// no number to hasNumber and number.
bool NumberEdit::hasExtraSeparator() const {
    const qsizetype separators = text().count(u'.') + text().count(u',');
    return separators > (decimals_ == 0 ? 0 : 1);
}

void NumberEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // Leaving puts a refusal's glow out, but not the glow of a text that is no number.
    if (hasExtraSeparator()) SetGlow(this, true);
}

void NumberEdit::setAllowNegative(bool on) { negative_ = on; }

void NumberEdit::setMaxDecimals(int n) { decimals_ = n < 0 ? -1 : n; }

// Turns commas into dots; only ASCII digits, dots and minus signs may remain, and unreadable or
// non-finite text gives false, leaving out untouched. Example: " 1,5 " becomes "1.5", giving 1.5.
bool NumberEdit::ParseNumberText(const QString& text, double& out) {
    QString t = text.trimmed();
    t.replace(u',', u'.');
    if (t.isEmpty() || t.endsWith(u'.')) return false;
    for (QChar c : t)
        if (!(c.isDigit() && c.unicode() < 128) && c != u'.' && c != u'-') return false;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool NumberEdit::hasNumber() const {
    double v = 0;
    return !hasExtraSeparator() && ParseNumberText(text(), v);
}

double NumberEdit::number(double fallback) const {
    double v = 0;
    return !hasExtraSeparator() && ParseNumberText(text(), v) ? v : fallback;
}

void NumberEdit::setNumber(double value, int decimals) {
    if (!std::isfinite(value)) return;
    decimals = std::max(0, decimals);
    // A value that shows as zero shows without a minus.
    if (std::fabs(value) < 0.5 * std::pow(10.0, -decimals)) value = 0.0;
    QString t = QString::number(value, 'f', decimals);
    if (DecimalSeparator != '.') t.replace(u'.', QChar(DecimalSeparator));
    // Signals stay blocked while the text is set, so a value set in code reaches no listener of
    // this edit.
    const QSignalBlocker block(this);
    setText(t);
}
