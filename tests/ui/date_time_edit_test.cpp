// The date, time and date-time edits: typing, stepping the section under the
// cursor, the year clamp of the user's changes, day counts and the two forms.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "core/DateCodec.h"
#include "core/Phrases.h"
#include "ui/DateTimeEdit.h"

namespace {

class DateTimeEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        LanguageIndex = 0;
        window = new QWidget;
        auto* layout = new QVBoxLayout(window);
        date = new DateEdit(window);
        time = new TimeEdit(window);
        both = new DateTimeEdit(DateTimeEdit::Mode::DateTime, window);
        for (QWidget* w : {static_cast<QWidget*>(date), static_cast<QWidget*>(time), static_cast<QWidget*>(both)})
            layout->addWidget(w);
        window->show();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    void TearDown() override {
        delete window;
        LanguageIndex = 0;
    }
    static QLineEdit* Line(DateTimeEdit* e) { return e->findChild<QLineEdit*>(); }
    // Focuses the edit and replaces its whole text by typing.
    static void TypeOver(DateTimeEdit* e, const QString& keys) {
        e->setFocus();
        Line(e)->selectAll();
        QTest::keyClicks(e, keys);
    }
    static void Leave(DateTimeEdit* e) { QTest::keyClick(e, Qt::Key_Return); }

    QWidget* window = nullptr;
    DateEdit* date = nullptr;
    TimeEdit* time = nullptr;
    DateTimeEdit* both = nullptr;
};

TEST_F(DateTimeEditTest, TypedDigitsFillTheSectionsAndOnlyTheUsersChangeIsSignalled) {
    QSignalSpy spy(date, &DateTimeEdit::changed);
    ASSERT_TRUE(date->setCivilDate(1980, 3, 5));
    EXPECT_EQ(Line(date)->text(), "05.03.1980");
    EXPECT_EQ(spy.count(), 0);

    TypeOver(date, "12041985");
    EXPECT_EQ(Line(date)->text(), "12.04.1985");
    EXPECT_EQ(date->date(), EncodeDate(1985, 4, 12));
    EXPECT_EQ(spy.count(), 1);  // counted once the year was complete

    // Separators typed by the user, one-digit day and month, shown in full on leaving.
    TypeOver(date, "1/2/1990");
    EXPECT_EQ(date->date(), EncodeDate(1990, 2, 1));
    Leave(date);
    EXPECT_EQ(Line(date)->text(), "01.02.1990");
    EXPECT_EQ(spy.count(), 2);

    // A digit into a full section overwrites it; letters in a digit section are refused.
    date->setFocus();
    Line(date)->setCursorPosition(0);
    QTest::keyClicks(date, "2x");
    EXPECT_EQ(Line(date)->text(), "21.02.1990");
    EXPECT_EQ(date->date(), EncodeDate(1990, 2, 21));
    EXPECT_EQ(spy.count(), 3);

    // Program sets emit nothing, also while focused.
    date->setDate(EncodeDate(2001, 1, 1));
    EXPECT_EQ(spy.count(), 3);
}

TEST_F(DateTimeEditTest, TypedYearOutsideTheRangeTakesTheNearerBound) {
    struct Case {
        const char* typed;
        DateTimeEdit::YearClamp how;
        CivilDate expected;
    };
    using C = DateTimeEdit::YearClamp;
    const Case cases[] = {
        {"15.06.0001", C::NearerBound, {2, 6, 15}},    {"01.01.0000", C::NearerBound, {2, 1, 1}},
        {"29.02.0001", C::NearerBound, {2, 2, 28}},    {"29.02.3004", C::NearerBound, {3000, 2, 28}},
        {"31.12.9999", C::NearerBound, {3000, 12, 31}}, {"29.02.2000", C::NearerBound, {2000, 2, 29}},
        {"02.01.0002", C::NearerBound, {2, 1, 2}},     {"31.12.3000", C::NearerBound, {3000, 12, 31}},
        {"15.06.0001", C::YearEnds, {2, 1, 1}},        {"15.06.3500", C::YearEnds, {3000, 12, 31}},
        {"15.06.0001", C::Off, {1, 6, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        date->setYearClamp(c.how);
        date->setCivilDate(1980, 3, 5);
        QSignalSpy spy(date, &DateTimeEdit::changed);
        TypeOver(date, QString::fromLatin1(c.typed).remove(u'.'));
        const CivilDate got = date->civilDate();
        EXPECT_EQ(got.year, c.expected.year);
        EXPECT_EQ(got.month, c.expected.month);
        EXPECT_EQ(got.day, c.expected.day);
        EXPECT_EQ(spy.count(), 1);
        EXPECT_EQ(date->date(), EncodeDate(c.expected.year, c.expected.month, c.expected.day));
        Leave(date);
        EXPECT_EQ(date->civilDate().year, c.expected.year);
    }
    // What the program sets is never clamped.
    date->setYearClamp(C::NearerBound);
    ASSERT_TRUE(date->setCivilDate(1, 1, 1));
    EXPECT_EQ(Line(date)->text(), "01.01.0001");
    ASSERT_TRUE(date->setCivilDate(5000, 7, 1));
    EXPECT_EQ(date->civilDate().year, 5000);
    // The helper on its own, for windows with rules of their own.
    const CivilDate c = DateTimeEdit::ClampYear({1, 2, 29}, 2, 3000, C::NearerBound);
    EXPECT_EQ(c.year * 10000 + c.month * 100 + c.day, 20228);
}

TEST_F(DateTimeEditTest, UpAndDownStepTheSectionUnderTheCursor) {
    struct Case {
        CivilDate start;
        int cursor;  // position in "dd.mm.yyyy"
        Qt::Key key;
        CivilDate expected;
    };
    const Case cases[] = {
        {{1980, 1, 31}, 4, Qt::Key_Up, {1980, 2, 29}},      // month: day cut to the month
        {{1980, 12, 31}, 1, Qt::Key_Up, {1981, 1, 1}},      // day carries into month and year
        {{1980, 3, 1}, 0, Qt::Key_Down, {1980, 2, 29}},
        {{2000, 2, 29}, 8, Qt::Key_Down, {1999, 2, 28}},    // year of a 29 February
        {{3000, 6, 1}, 10, Qt::Key_Up, {3000, 6, 1}},       // the upper bound holds
        {{2, 1, 1}, 7, Qt::Key_Down, {2, 1, 1}},            // and the lower one
        {{2999, 12, 31}, 2, Qt::Key_Up, {3000, 1, 1}},
        {{3000, 12, 31}, 2, Qt::Key_Up, {3000, 12, 31}},    // a step out of the years is not taken
        {{1980, 11, 15}, 3, Qt::Key_PageUp, {1981, 9, 15}}, // ten months
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cursor);
        ASSERT_TRUE(date->setCivilDate(c.start.year, c.start.month, c.start.day));
        date->setFocus();
        QSignalSpy spy(date, &DateTimeEdit::changed);
        Line(date)->setCursorPosition(c.cursor);
        QTest::keyClick(date, c.key);
        const CivilDate got = date->civilDate();
        EXPECT_EQ(got.year, c.expected.year);
        EXPECT_EQ(got.month, c.expected.month);
        EXPECT_EQ(got.day, c.expected.day);
        const bool moved = got.year != c.start.year || got.month != c.start.month || got.day != c.start.day;
        EXPECT_EQ(spy.count(), moved ? 1 : 0);
        EXPECT_EQ(date->currentSection(), date->sectionAt(c.cursor));  // the stepped section stays selected
    }
}

TEST_F(DateTimeEditTest, CzechAndEnglishForms) {
    date->setCivilDate(1980, 3, 5);
    both->setDateTime(EncodeDate(1980, 3, 5) + EncodeTime(14, 7));
    EXPECT_EQ(Line(date)->text(), "05.03.1980");
    EXPECT_EQ(Line(both)->text(), "05.03.1980 14:07");
    LanguageIndex = 1;
    date->retranslate();
    EXPECT_EQ(Line(date)->text(), "05.03.1980");
    LanguageIndex = 2;
    date->retranslate();
    both->retranslate();
    EXPECT_EQ(Line(date)->text(), "05 Mar 1980");
    EXPECT_EQ(Line(both)->text(), "05 Mar 1980 14:07");

    // The English month takes its name, its first letters or its number.
    QSignalSpy spy(date, &DateTimeEdit::changed);
    TypeOver(date, "7 dec 1999");
    EXPECT_EQ(date->date(), EncodeDate(1999, 12, 7));
    TypeOver(date, "7 f 2001");  // "F" can only be February
    EXPECT_EQ(date->date(), EncodeDate(2001, 2, 7));
    TypeOver(date, "7.6.2002");
    EXPECT_EQ(date->date(), EncodeDate(2002, 6, 7));
    Leave(date);
    EXPECT_EQ(Line(date)->text(), "07 Jun 2002");
    EXPECT_EQ(spy.count(), 3);
    // The display style can be fixed against the language.
    date->setDisplayStyle(DateTimeEdit::Style::Czech);
    EXPECT_EQ(Line(date)->text(), "07.06.2002");
}

TEST_F(DateTimeEditTest, TimesAndDateTimesInDayCounts) {
    QSignalSpy spy(time, &DateTimeEdit::changed);
    time->setTime(0.75);
    EXPECT_EQ(Line(time)->text(), "18:00");
    TypeOver(time, "0930");
    EXPECT_EQ(Line(time)->text(), "09:30");
    EXPECT_DOUBLE_EQ(time->time(), EncodeTime(9, 30));
    // Hours wrap within the day of a time edit.
    time->setCivilTime(23, 10);
    Line(time)->setCursorPosition(1);
    QTest::keyClick(time, Qt::Key_Up);
    EXPECT_EQ(Line(time)->text(), "00:10");
    EXPECT_EQ(spy.count(), 2);

    // A date-time edit carries a step across midnight into the date.
    both->setDateTime(EncodeDate(1999, 12, 31) + EncodeTime(23, 59));
    both->setFocus();
    Line(both)->setCursorPosition(15);
    QTest::keyClick(both, Qt::Key_Up);
    EXPECT_EQ(Line(both)->text(), "01.01.2000 00:00");
    EXPECT_DOUBLE_EQ(both->dateTime(), EncodeDate(2000, 1, 1));

    // Before 30 December 1899 the stored value is the day count minus the time.
    both->setDateTime(-36522.25);
    EXPECT_EQ(Line(both)->text(), "01.01.1800 06:00");
    EXPECT_DOUBLE_EQ(both->date(), -36522.0);
    EXPECT_DOUBLE_EQ(both->time(), 0.25);
    EXPECT_DOUBLE_EQ(both->dateTime(), -36522.25);
    // Seconds the edit does not show stay while the user leaves the time alone.
    both->setDateTime(EncodeDate(1980, 3, 5) + EncodeTime(10, 20, 30));
    TypeOver(both, "06031980 1020");
    EXPECT_EQ(both->civilDate().day, 6);
    EXPECT_EQ(both->civilTime().second, 30);
}

TEST_F(DateTimeEditTest, EmptyStateAndUnfinishedText) {
    date->setCivilDate(1980, 3, 5);
    date->setEmpty(true);
    EXPECT_TRUE(date->isEmpty());
    EXPECT_EQ(Line(date)->text(), "");
    QTest::keyClick(date, Qt::Key_Up);  // nothing to step
    EXPECT_TRUE(date->isEmpty());

    QSignalSpy spy(date, &DateTimeEdit::changed);
    TypeOver(date, "1.2.");
    EXPECT_TRUE(date->isEmpty());
    Leave(date);  // an unfinished date is dropped
    EXPECT_TRUE(date->isEmpty());
    TypeOver(date, "1.2.1990");
    EXPECT_FALSE(date->isEmpty());
    EXPECT_EQ(spy.count(), 1);

    // A short year counts when the user leaves; an impossible day is cut to the month.
    TypeOver(date, "31.4.80");
    Leave(date);
    EXPECT_EQ(Line(date)->text(), "30.04.0080");
    // Unfinished text on leaving shows the value again.
    TypeOver(date, "3.");
    Leave(date);
    EXPECT_EQ(Line(date)->text(), "30.04.0080");
    EXPECT_EQ(spy.count(), 2);
}

}  // namespace
