// Date, time and date-time edits over the program's day counts.
#include "ui/DateTimeEdit.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <algorithm>
#include <cmath>

#include "core/Phrases.h"

namespace {

// Milliseconds in one day, used to carry time steps over midnight.
constexpr long long kDayMs = 86400000LL;

// Gregorian rule: 1900 is not a leap year, 2000 is.
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1..12; slot 0 of the table is never used.
int DaysInMonth(int y, int m) {
    static const int days[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m];
}

// Any of these characters separates sections, whatever the display style, so "1/2/2024" and
// "1.2.2024" tokenize alike.
bool IsSeparator(QChar c) {
    return c == u'.' || c == u'/' || c == u'-' || c == u':' || c == u' ' || c == u',';
}

// Months whose English abbreviation begins with the letters (case ignored).
std::vector<int> MonthsMatching(const QString& letters) {
    // Months come back 1-based in calendar order; a prefix shared by several months yields all of
    // them, and an empty prefix matches all twelve.
    std::vector<int> out;
    for (int m = 0; m < 12; ++m)
        if (QString::fromLatin1(EnglishMonthAbbreviation(m + 1)).startsWith(letters, Qt::CaseInsensitive)) out.push_back(m + 1);
    return out;
}

// Upper bounds for a typed number per section; the day allows 31 in any month, and the real month
// length is checked later through IsValidDate.
int MaxOf(DateTimeEdit::Section s) {
    switch (s) {
    case DateTimeEdit::Section::Day: return 31;
    case DateTimeEdit::Section::Month: return 12;
    case DateTimeEdit::Section::Year: return 9999;
    case DateTimeEdit::Section::Hour: return 23;
    case DateTimeEdit::Section::Minute:
    case DateTimeEdit::Section::Second: return 59;
    default: return 0;
    }
}

bool SameDate(const CivilDate& a, const CivilDate& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

bool SameTime(const CivilTime& a, const CivilTime& b) {
    return a.hour == b.hour && a.minute == b.minute && a.second == b.second && a.msec == b.msec;
}

// Milliseconds since midnight for a time of day.
long long MsOf(const CivilTime& t) {
    return t.hour * 3600000LL + t.minute * 60000LL + t.second * 1000LL + t.msec;
}

// Expects 0 <= ms < one day; for example 3723004 gives 01:02:03.004.
CivilTime TimeOfMs(long long ms) {
    CivilTime t;
    t.hour = int(ms / 3600000);
    t.minute = int(ms / 60000 % 60);
    t.second = int(ms / 1000 % 60);
    t.msec = int(ms % 1000);
    return t;
}

}  // namespace

// The textEdited signal comes only from user typing, not from setText, so live parsing never
// reacts to showValue. editingFinished triggers commit, and CorrectToPreviousValue lets the spin
// box restore the last value when the text is left unacceptable.
DateTimeEdit::DateTimeEdit(Mode mode, QWidget* parent) : QAbstractSpinBox(parent), mode_(mode) {
    setFocusPolicy(Qt::WheelFocus);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    // 30 December 1899 until the program sets a value: day count 0, time 0.
    connect(lineEdit(), &QLineEdit::textEdited, this, &DateTimeEdit::onTextEdited);
    connect(this, &QAbstractSpinBox::editingFinished, this, &DateTimeEdit::commit);
    showValue();
}

// ---------------------------------------------------------------- settings

void DateTimeEdit::setDisplayStyle(Style s) {
    // A style change alters the separators and month text, so the text is redrawn and the size
    // hint recomputed.
    style_ = s;
    showValue();
    updateGeometry();
}

void DateTimeEdit::setShowSeconds(bool on) {
    seconds_ = on;
    showValue();
    updateGeometry();
}

void DateTimeEdit::setYearRange(int minYear, int maxYear) {
    // Both ends are kept in 1..9999 and the maximum never drops below the minimum; for example
    // (2030, 2000) gives 2030..2030.
    minYear_ = std::clamp(minYear, 1, 9999);
    maxYear_ = std::clamp(maxYear, minYear_, 9999);
}

void DateTimeEdit::setYearClamp(YearClamp how) { clamp_ = how; }

bool DateTimeEdit::english() const {
    // In Auto style the English layout is used for every LanguageIndex except 0 and 1.
    if (style_ == Style::Auto) return LanguageIndex != 0 && LanguageIndex != 1;
    return style_ == Style::English;
}

void DateTimeEdit::retranslate() {
    showValue();
    updateGeometry();
}

// ---------------------------------------------------------------- value

double DateTimeEdit::date() const { return EncodeDate(date_.year, date_.month, date_.day); }

double DateTimeEdit::time() const { return EncodeTime(time_.hour, time_.minute, time_.second, time_.msec); }

double DateTimeEdit::dateTime() const { return CombineStoredDateTime(date(), time()); }

// Non-finite input is ignored, and a decoded date that IsValidDate rejects leaves the value
// unchanged.
void DateTimeEdit::setDate(double dayCount) {
    if (!std::isfinite(dayCount)) return;
    CivilDate d = DecodeDate(dayCount);
    setCivilDate(d.year, d.month, d.day);
}

// Setting a time also ends the empty state, so the date shows again too.
void DateTimeEdit::setTime(double fraction) {
    if (!std::isfinite(fraction)) return;
    time_ = DecodeTime(fraction);
    empty_ = false;
    showValue();
}

// The date part is checked before anything is stored, so a rejected value leaves both the date and
// the time as they were.
void DateTimeEdit::setDateTime(double stored) {
    if (!std::isfinite(stored)) return;
    double d = 0, t = 0;
    SplitStoredDateTime(stored, d, t);
    CivilDate c = DecodeDate(d);
    if (!IsValidDate(c.year, c.month, c.day)) return;
    date_ = c;
    time_ = DecodeTime(t);
    empty_ = false;
    showValue();
}

bool DateTimeEdit::setCivilDate(int year, int month, int day) {
    if (!IsValidDate(year, month, day)) return false;
    date_ = CivilDate{year, month, day};
    empty_ = false;
    showValue();
    return true;
}

bool DateTimeEdit::setCivilTime(int hour, int minute, int second, int msec) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 ||
        msec > 999)
        return false;
    time_ = CivilTime{hour, minute, second, msec};
    empty_ = false;
    showValue();
    return true;
}

void DateTimeEdit::setEmpty(bool on) {
    empty_ = on;
    showValue();
}

// With range 1900..2100 and 29 Feb 2104: Off returns the date unchanged, YearEnds gives 31 Dec
// 2100, and the default keeps the month and day but sets year 2100, cutting the day to 28 because
// 2100 is not a leap year. A month outside 1..12 keeps its day.
CivilDate DateTimeEdit::ClampYear(CivilDate d, int minYear, int maxYear, YearClamp how) {
    if (how == YearClamp::Off || (d.year >= minYear && d.year <= maxYear)) return d;
    const bool below = d.year < minYear;
    if (how == YearClamp::YearEnds) return below ? CivilDate{minYear, 1, 1} : CivilDate{maxYear, 12, 31};
    d.year = below ? minYear : maxYear;
    if (d.month >= 1 && d.month <= 12) d.day = std::min(d.day, DaysInMonth(d.year, d.month));
    return d;
}

// ---------------------------------------------------------------- sections and text

int DateTimeEdit::sectionCount() const {
    // Date mode has 3 sections, Time mode 2 or 3, and DateTime mode 5 or 6, depending on seconds_.
    const int timeSections = seconds_ ? 3 : 2;
    switch (mode_) {
    case Mode::Date: return 3;
    case Mode::Time: return timeSections;
    case Mode::DateTime: return 3 + timeSections;
    }
    return 0;
}

// Sections run day, month, year, then hour, minute, second; Time mode starts at hour. An
// out-of-range index gives None.
DateTimeEdit::Section DateTimeEdit::sectionOf(int index) const {
    static const Section dateSections[3] = {Section::Day, Section::Month, Section::Year};
    static const Section timeSections[3] = {Section::Hour, Section::Minute, Section::Second};
    if (index < 0 || index >= sectionCount()) return Section::None;
    if (mode_ == Mode::Time) return timeSections[index];
    return index < 3 ? dateSections[index] : timeSections[index - 3];
}

// Width in characters of a full section; typing and validation use it to tell when a section is
// complete.
int DateTimeEdit::sectionWidth(Section s) const {
    switch (s) {
    case Section::Year: return 4;
    case Section::None: return 0;
    default: return 2;
    }
}

// A space separates the date from the hour and colons join the time parts. Date parts use a space
// in English and a dot otherwise; the value for index 0 is never used by format.
QString DateTimeEdit::separatorBefore(int index) const {
    Section s = sectionOf(index);
    if (s == Section::Hour) return QStringLiteral(" ");
    if (s == Section::Minute || s == Section::Second) return QStringLiteral(":");
    return english() ? QStringLiteral(" ") : QStringLiteral(".");
}

QString DateTimeEdit::format(const CivilDate& d, const CivilTime& t) const {
    // The date as the program writes every date (core/DateCodec.h), the time after it.
    QString out;
    int first = 0;
    if (mode_ != Mode::Time) {
        out = QString::fromStdString(FormatCivilDate(d, english() ? 2 : 0));
        first = 3;
    }
    // Hours, minutes and seconds are zero-padded to two digits; milliseconds are never shown.
    for (int i = first; i < sectionCount(); ++i) {
        if (i > 0) out += separatorBefore(i);
        switch (sectionOf(i)) {
        case Section::Hour: out += QString::number(t.hour).rightJustified(2, u'0'); break;
        case Section::Minute: out += QString::number(t.minute).rightJustified(2, u'0'); break;
        case Section::Second: out += QString::number(t.second).rightJustified(2, u'0'); break;
        default: break;
        }
    }
    return out;
}

QString DateTimeEdit::displayText() const { return empty_ ? QString() : format(date_, time_); }

// Splits text into runs of ASCII digits or of letters, skipping separators, with end exclusive;
// for example "12.Mar 2024" gives [0,2) digits, [3,6) letters and [7,11) digits. At the first
// other character, including a non-ASCII digit, it sets badChar and returns the tokens found so
// far.
std::vector<DateTimeEdit::Token> DateTimeEdit::tokenize(const QString& text, bool* badChar) {
    std::vector<Token> out;
    *badChar = false;
    int i = 0;
    const int n = int(text.size());
    while (i < n) {
        QChar c = text[i];
        if (IsSeparator(c)) {
            ++i;
            continue;
        }
        const bool digit = c.isDigit() && c.unicode() < 128;
        const bool letter = !digit && c.isLetter();
        if (!digit && !letter) {
            *badChar = true;
            return out;
        }
        Token t;
        t.start = i;
        t.letters = letter;
        while (i < n && (digit ? (text[i].isDigit() && text[i].unicode() < 128) : text[i].isLetter())) ++i;
        t.end = i;
        out.push_back(t);
    }
    return out;
}

// A cursor right after a token still counts as inside it because end is inclusive here; between
// tokens the next one is chosen. An empty list gives 0, which callers must not index.
int DateTimeEdit::tokenIndexAt(const std::vector<Token>& tokens, int position) const {
    if (tokens.empty()) return 0;
    for (size_t i = 0; i < tokens.size(); ++i)
        if (position >= tokens[i].start && position <= tokens[i].end) return int(i);
    for (size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].start > position) return int(i);
    // Past the last token: the next section when a separator was typed after it.
    return int(tokens.size()) - 1;
}

DateTimeEdit::Section DateTimeEdit::sectionAt(int position) const {
    bool bad = false;
    const QString text = lineEdit()->text();
    std::vector<Token> tokens = tokenize(text, &bad);
    int i = tokenIndexAt(tokens, position);
    // Unlike tokenIndexAt alone, a cursor past the last token, after a typed separator, points at
    // the next section, capped at the last one.
    if (!tokens.empty() && position > tokens.back().end) i = int(tokens.size());
    return sectionOf(std::min(i, sectionCount() - 1));
}

DateTimeEdit::Section DateTimeEdit::currentSection() const { return sectionAt(lineEdit()->cursorPosition()); }

// The text must give exactly one token per section. The result starts from the stored date with
// the time zeroed. Letters are allowed only for the month; while typing, a prefix shorter than 3
// that matches several months is refused, and on commit the first match wins. While typing, the
// last number must fill its width, so "1.2.20" is not yet taken as year 20. Day or month 0 fails
// after the loop, and year 0 passes here but is refused by interpret.
DateTimeEdit::Parsed DateTimeEdit::parse(const QString& text, bool committing) const {
    Parsed p;
    bool bad = false;
    std::vector<Token> tokens = tokenize(text, &bad);
    if (bad || int(tokens.size()) != sectionCount()) return p;
    p.date = date_;
    p.time = CivilTime{};
    bool typedTime = false;
    for (int i = 0; i < sectionCount(); ++i) {
        const Token& tk = tokens[size_t(i)];
        const QString s = text.mid(tk.start, tk.end - tk.start);
        const Section sec = sectionOf(i);
        const bool last = i == sectionCount() - 1;
        int v = 0;
        if (tk.letters) {
            if (sec != Section::Month) return p;
            std::vector<int> months = MonthsMatching(s);
            if (months.empty() || (!committing && months.size() > 1 && s.size() < 3)) return p;
            v = months.front();
        } else {
            if (!committing && last && s.size() < sectionWidth(sec)) return p;
            v = s.toInt();
            if (v > MaxOf(sec)) return p;
        }
        switch (sec) {
        case Section::Day: p.date.day = v; break;
        case Section::Month: p.date.month = v; break;
        case Section::Year: p.date.year = v; break;
        case Section::Hour: p.time.hour = v; typedTime = true; break;
        case Section::Minute: p.time.minute = v; break;
        case Section::Second: p.time.second = v; break;
        case Section::None: break;
        }
    }
    if (mode_ != Mode::Time && (p.date.day < 1 || p.date.month < 1)) return p;
    // Seconds and milliseconds the edit does not show stay while the shown time is unchanged.
    if (typedTime && p.time.hour == time_.hour && p.time.minute == time_.minute &&
        (seconds_ ? p.time.second == time_.second : true)) {
        p.time.second = time_.second;
        p.time.msec = time_.msec;
    }
    // Without a typed hour, as in Date mode, the stored time is kept whole.
    if (!typedTime) p.time = time_;
    p.ok = true;
    return p;
}

QValidator::State DateTimeEdit::validate(QString& input, int& pos) const {
    // Blank text is Intermediate so the user can clear the field while typing.
    if (input.trimmed().isEmpty()) return QValidator::Intermediate;
    bool bad = false;
    std::vector<Token> tokens = tokenize(input, &bad);
    // Invalid blocks the keystroke: a bad character, too many sections, letters outside the month
    // or more than 3 of them, or a number too wide or above its section maximum. Text that passes
    // is Acceptable only if a non-committing parse succeeds; for example "31.1" in Date mode has
    // too few tokens and stays Intermediate.
    if (bad || int(tokens.size()) > sectionCount()) return QValidator::Invalid;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& tk = tokens[i];
        const QString s = input.mid(tk.start, tk.end - tk.start);
        const Section sec = sectionOf(int(i));
        if (tk.letters) {
            if (sec != Section::Month || s.size() > 3 || MonthsMatching(s).empty()) return QValidator::Invalid;
        } else if (s.size() > sectionWidth(sec) || s.toInt() > MaxOf(sec)) {
            return QValidator::Invalid;
        }
    }
    return parse(input, false).ok ? QValidator::Acceptable : QValidator::Intermediate;
}

// Nothing is corrected here; commit and interpret handle all corrections.
void DateTimeEdit::fixup(QString&) const {}

// ---------------------------------------------------------------- the user's changes

bool DateTimeEdit::interpret(const QString& text, bool committing) {
    Parsed p = parse(text, committing);
    if (!p.ok) return false;
    CivilDate d = p.date;
    if (mode_ != Mode::Time) {
        CivilDate clamped = ClampYear(d, minYear_, maxYear_, clamp_);
        const bool moved = !SameDate(clamped, d);
        d = clamped;
        if (d.year < 1) return false;
        if (!IsValidDate(d.year, d.month, d.day)) {
            if (!committing) return false;
            d.day = DaysInMonth(d.year, d.month);
        }
        if (moved) {
            acceptUser(d, p.time, true);
            return true;
        }
    }
    acceptUser(d, p.time, committing);
    return true;
}

void DateTimeEdit::acceptUser(CivilDate d, CivilTime t, bool rewriteText) {
    // Whether the value differs is computed before storing, so changed is emitted only for a real
    // change or when leaving the empty state.
    const bool differs = empty_ || !SameDate(d, date_) || !SameTime(t, time_);
    date_ = d;
    time_ = t;
    empty_ = false;
    // The cursor's token index is taken from the old text, and after redrawing the cursor goes to
    // the end of the same token, so typing continues in the same section.
    if (rewriteText) {
        bool bad = false;
        std::vector<Token> tokens = tokenize(lineEdit()->text(), &bad);
        const int section = tokenIndexAt(tokens, lineEdit()->cursorPosition());
        showValue();
        if (hasFocus()) {
            std::vector<Token> now = tokenize(lineEdit()->text(), &bad);
            if (section >= 0 && size_t(section) < now.size()) lineEdit()->setCursorPosition(now[size_t(section)].end);
        }
    }
    if (differs) emit changed();
}

// Live typing takes a value as soon as it is complete, but leaves the typed text unchanged.
void DateTimeEdit::onTextEdited(const QString& text) { interpret(text, false); }

void DateTimeEdit::commit() {
    const QString text = lineEdit()->text();
    // Blank or unchanged text only redraws the stored value, so clearing the field never makes it
    // empty; only setEmpty does that.
    if (text.trimmed().isEmpty() || text == displayText()) {
        showValue();
        return;
    }
    interpret(text, true);
    // Redrawn even after a refused interpret, so rejected text reverts to the stored value.
    showValue();
}

void DateTimeEdit::showValue() {
    // The style last shown is remembered so that showEvent can redraw when the language changed
    // while the widget was hidden.
    shownEnglish_ = english();
    const QString text = displayText();
    // setText only runs when the text differs, so a redraw that changes nothing keeps the cursor
    // and selection.
    if (lineEdit()->text() != text) lineEdit()->setText(text);
}

void DateTimeEdit::selectSection(int index) {
    bool bad = false;
    std::vector<Token> tokens = tokenize(lineEdit()->text(), &bad);
    // The index counts tokens in the current text; an index with no token does nothing.
    if (index < 0 || size_t(index) >= tokens.size()) return;
    lineEdit()->setSelection(tokens[size_t(index)].start, tokens[size_t(index)].end - tokens[size_t(index)].start);
}

QAbstractSpinBox::StepEnabled DateTimeEdit::stepEnabled() const {
    // Stepping is disabled while empty or read-only.
    if (empty_ || isReadOnly()) return StepNone;
    return StepUpEnabled | StepDownEnabled;
}

void DateTimeEdit::stepBy(int steps) {
    if (empty_ || isReadOnly() || steps == 0) return;
    bool bad = false;
    std::vector<Token> tokens = tokenize(lineEdit()->text(), &bad);
    // The section under the cursor is stepped, or the last section when the text has no tokens.
    int index = tokens.empty() ? sectionCount() - 1 : tokenIndexAt(tokens, lineEdit()->cursorPosition());
    index = std::clamp(index, 0, sectionCount() - 1);
    // What the user typed so far counts first.
    if (lineEdit()->text() != displayText()) {
        interpret(lineEdit()->text(), true);
        showValue();
    }
    CivilDate d = date_;
    CivilTime t = time_;
    const Section sec = sectionOf(index);
    switch (sec) {
    // Days step through the day count, so month and year ends roll over: 31 Jan + 1 gives 1 Feb.
    case Section::Day: d = DecodeDate(EncodeDate(d.year, d.month, d.day) + steps); break;
    case Section::Month: {
        // Months are counted as year*12 + month-1; for example 31 Jan 2024 + 1 gives 24289, which
        // is February 2024, with the day cut to 29. A count below 12 would mean year 0, so the
        // step is dropped.
        long long months = d.year * 12LL + (d.month - 1) + steps;
        if (months < 12) return;
        d.year = int(months / 12);
        d.month = int(months % 12) + 1;
        d.day = std::min(d.day, DaysInMonth(std::clamp(d.year, 1, 9999), d.month));
        break;
    }
    case Section::Year:
        d.year += steps;
        // A year outside 1..9999 keeps its day and is then refused by the IsValidDate check below.
        if (d.year >= 1 && d.year <= 9999) d.day = std::min(d.day, DaysInMonth(d.year, d.month));
        break;
    case Section::Hour:
    case Section::Minute:
    case Section::Second: {
        const long long unit = sec == Section::Hour ? 3600000LL : sec == Section::Minute ? 60000LL : 1000LL;
        long long ms = MsOf(t) + steps * unit;
        // Whole days are taken with floor rounding, so 00:30 minus one hour gives -1 day and
        // 23:30, while 23:30 plus one hour gives +1 day and 00:30. Only DateTime mode moves the
        // date; Time mode simply wraps around the clock.
        long long days = ms >= 0 ? ms / kDayMs : -((-ms + kDayMs - 1) / kDayMs);
        ms -= days * kDayMs;
        t = TimeOfMs(ms);
        if (mode_ == Mode::DateTime) d = DecodeDate(EncodeDate(d.year, d.month, d.day) + double(days));
        break;
    }
    case Section::None: return;
    }
    if (mode_ != Mode::Time) {
        // A step that would leave the years of the clamp (or 1..9999) is not taken.
        const bool clamped = clamp_ != YearClamp::Off;
        if (!IsValidDate(d.year, d.month, d.day) || (clamped && (d.year < minYear_ || d.year > maxYear_))) return;
    }
    // The text is not rewritten here because showValue and selectSection follow, leaving the
    // stepped section selected.
    acceptUser(d, t, false);
    showValue();
    selectSection(index);
}

// Only single plain characters on an editable field are handled here; everything else goes to the
// spin box's default handling.
void DateTimeEdit::keyPressEvent(QKeyEvent* e) {
    QLineEdit* le = lineEdit();
    const QString typed = e->text();
    const bool plain = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && !isReadOnly() && typed.size() == 1) {
        const QChar c = typed[0];
        const QString text = le->text();
        bool bad = false;
        std::vector<Token> tokens = tokenize(text, &bad);
        const int cursor = le->cursorPosition();
        if (c.isDigit() && c.unicode() < 128 && !le->hasSelectedText() && !bad && !tokens.empty()) {
            const int ti = tokenIndexAt(tokens, cursor);
            const Token& tk = tokens[size_t(ti)];
            const bool inside = cursor >= tk.start && cursor <= tk.end;
            // A digit typed into a section that is already full is placed by selecting first, and
            // the default handler then replaces that selection with the digit.
            if (inside && !tk.letters && tk.end - tk.start >= sectionWidth(sectionOf(ti))) {
                if (cursor < tk.end) {
                    // A full section is overwritten digit by digit.
                    le->setSelection(cursor, 1);
                } else if (size_t(ti) + 1 < tokens.size()) {
                    // At the end of a full section typing goes on in the next one.
                    const Token& next = tokens[size_t(ti) + 1];
                    le->setSelection(next.start, next.end - next.start);
                } else if (ti + 1 < sectionCount()) {
                    le->setCursorPosition(int(text.size()));
                    le->insert(separatorBefore(ti + 1));
                }
            }
        } else if (IsSeparator(c) && !le->hasSelectedText() && !bad) {
            // A separator key moves on to the next section (or opens it at the end of the text).
            int p = cursor;
            while (p < text.size() && !IsSeparator(text[p])) ++p;
            if (p < text.size()) {
                int q = p;
                while (q < text.size() && IsSeparator(text[q])) ++q;
                int end = q;
                while (end < text.size() && !IsSeparator(text[end])) ++end;
                le->setSelection(q, end - q);
            } else if (!tokens.empty() && int(tokens.size()) < sectionCount() &&
                       !IsSeparator(text.isEmpty() ? QChar() : text.back())) {
                le->setCursorPosition(int(text.size()));
                le->insert(separatorBefore(int(tokens.size())));
            }
            // The separator key is always consumed, even when it did nothing, so a separator is
            // never inserted as typed text.
            e->accept();
            return;
        }
    }
    QAbstractSpinBox::keyPressEvent(e);
}

void DateTimeEdit::showEvent(QShowEvent* e) {
    // The language may have changed while the widget was hidden.
    if (shownEnglish_ != english()) retranslate();
    QAbstractSpinBox::showEvent(e);
}

void DateTimeEdit::changeEvent(QEvent* e) {
    // A language change can switch the Auto style, so the text and size are redone.
    if (e->type() == QEvent::LanguageChange) retranslate();
    QAbstractSpinBox::changeEvent(e);
}

QSize DateTimeEdit::sizeHint() const {
    ensurePolished();
    const QFontMetrics fm(font());
    // Width is measured from "8" for each digit, and the month is the widest of "88" and, in
    // English, every month abbreviation, plus the separators.
    int widestMonth = fm.horizontalAdvance(QStringLiteral("88"));
    if (english())
        for (int m = 1; m <= 12; ++m)
            widestMonth = std::max(widestMonth, fm.horizontalAdvance(QString::fromLatin1(EnglishMonthAbbreviation(m))));
    int w = 0;
    for (int i = 0; i < sectionCount(); ++i) {
        if (i > 0) w += fm.horizontalAdvance(separatorBefore(i));
        Section s = sectionOf(i);
        w += s == Section::Month ? widestMonth : fm.horizontalAdvance(QString(sectionWidth(s), u'8'));
    }
    w += 2 + fm.horizontalAdvance(u' ');  // room for the cursor and the frame's inner edge
    const int h = lineEdit()->sizeHint().height();
    QStyleOptionSpinBox opt;
    initStyleOption(&opt);
    // The style adds the frame and the step buttons around the measured text size.
    return style()->sizeFromContents(QStyle::CT_SpinBox, &opt, QSize(w, h), this);
}

// The minimum equals the full hint so the field is never squeezed below its widest possible text.
QSize DateTimeEdit::minimumSizeHint() const { return sizeHint(); }
