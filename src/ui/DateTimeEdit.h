// Date, time and date-time edits of our own for years 1..9999 (typed years are
// kept within 2..3000 by default), valued in the program's day counts: days
// since 1899-12-30 (core/DateCodec.h) and the time of day as a fraction.
//
// Display: the date in the program's one form (FormatCivilDate): "dd.mm.yyyy"
// in Czech and Slovak, "dd Mmm yyyy" ("05 Mar 1980") in English, times "hh:mm"
// (or "hh:mm:ss"); Style::Auto follows LanguageIndex.
// Typing: digits go into the section under the cursor (a full section moves
// on to the next one, a separator key jumps to it); the month also takes an
// English month name or its first letters; "." "/" "-" ":" and space all
// separate sections. Up/Down, PageUp/PageDown, the arrows and the wheel step
// the section under the cursor (days and months carry into months and years).
// A typed text counts once every section is complete; Enter and leaving the
// edit take what stands (a short year as typed) and show the value again.
//
// Only the user's own changes emit `changed` and only they are clamped: a
// year outside the range is replaced by the nearer bound (month and day kept,
// 29 February into a year without one becomes 28 February) or, with
// YearClamp::YearEnds, by 1 January of the lower or 31 December of the upper
// bound. Dates set by the program are shown as they are and emit nothing.
#pragma once

#include <QAbstractSpinBox>
#include <QString>

#include "core/DateCodec.h"

class DateTimeEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    enum class Mode { Date, Time, DateTime };
    // Auto: Czech form for LanguageIndex 0 and 1, English otherwise.
    enum class Style { Auto, Czech, English };
    enum class YearClamp { NearerBound, YearEnds, Off };
    enum class Section { None, Day, Month, Year, Hour, Minute, Second };

    explicit DateTimeEdit(Mode mode = Mode::Date, QWidget* parent = nullptr);
    explicit DateTimeEdit(QWidget* parent) : DateTimeEdit(Mode::Date, parent) {}

    Mode mode() const { return mode_; }
    void setDisplayStyle(Style s);
    void setShowSeconds(bool on);
    // Bounds of the clamp of the user's changes (default 2..3000).
    void setYearRange(int minYear, int maxYear);
    int minYear() const { return minYear_; }
    int maxYear() const { return maxYear_; }
    void setYearClamp(YearClamp how);

    // --- value in day counts ---
    // Whole day count of the date (days since 1899-12-30).
    double date() const;
    // Time of day as a fraction of a day, 0 <= t < 1.
    double time() const;
    // Stored date-time value: date + time, or date - time before 1899-12-30.
    double dateTime() const;
    CivilDate civilDate() const { return date_; }
    CivilTime civilTime() const { return time_; }

    // Program sets: never clamped, never emit `changed`; they leave the empty state.
    // The whole part of a day count is the date (the time is kept).
    void setDate(double dayCount);
    // The fraction's absolute value is the time of day (the date is kept).
    void setTime(double fraction);
    // A stored date-time value (see dateTime()).
    void setDateTime(double stored);
    // False (nothing changed) for a date that is no real date in years 1..9999.
    bool setCivilDate(int year, int month, int day);
    bool setCivilTime(int hour, int minute, int second = 0, int msec = 0);

    // The empty state shows no text; a complete typed value leaves it.
    void setEmpty(bool on);
    bool isEmpty() const { return empty_; }

    // The section at a text position of the edit (None for no section).
    Section sectionAt(int position) const;
    Section currentSection() const;
    // The text of the current value in the current style ("" when empty).
    QString displayText() const;
    // Shows the value again in the current style (after a language change).
    void retranslate();

    // The year clamp on its own: a date whose year lies outside minYear..maxYear
    // moved inside it as `how` says (Off: unchanged).
    static CivilDate ClampYear(CivilDate d, int minYear, int maxYear, YearClamp how);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The user changed the value (typing, stepping); never sent for a program set.
    void changed();

protected:
    void stepBy(int steps) override;
    StepEnabled stepEnabled() const override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    struct Token {
        int start = 0, end = 0;  // [start, end) in the text
        bool letters = false;
    };
    struct Parsed {
        bool ok = false;          // the text is a complete value
        CivilDate date;
        CivilTime time;
    };

    bool english() const;
    int sectionCount() const;
    Section sectionOf(int index) const;
    int sectionWidth(Section s) const;
    QString separatorBefore(int index) const;
    QString format(const CivilDate& d, const CivilTime& t) const;
    static std::vector<Token> tokenize(const QString& text, bool* badChar);
    int tokenIndexAt(const std::vector<Token>& tokens, int position) const;
    Parsed parse(const QString& text, bool committing) const;
    // Takes the user's text: true when it set a new value.
    bool interpret(const QString& text, bool committing);
    // The user's new value: clamp, store, show, emit.
    void acceptUser(CivilDate d, CivilTime t, bool rewriteText);
    void showValue();
    void selectSection(int index);
    void onTextEdited(const QString& text);
    void commit();

    Mode mode_;
    Style style_ = Style::Auto;
    bool seconds_ = false;
    int minYear_ = 2, maxYear_ = 3000;
    YearClamp clamp_ = YearClamp::NearerBound;
    CivilDate date_;
    CivilTime time_;
    bool empty_ = false;
    bool shownEnglish_ = false;
};

// A date edit ("dd.mm.yyyy" / "dd Mmm yyyy").
class DateEdit : public DateTimeEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr) : DateTimeEdit(Mode::Date, parent) {}
};

// A time edit ("hh:mm").
class TimeEdit : public DateTimeEdit {
    Q_OBJECT
public:
    explicit TimeEdit(QWidget* parent = nullptr) : DateTimeEdit(Mode::Time, parent) {}
};
