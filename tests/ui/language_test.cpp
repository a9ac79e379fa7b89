// The toolkit follows the program's language: Qt's own dialog texts and the date forms.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QLocale>

#include "core/DateCodec.h"
#include "core/Phrases.h"
#include "ui/Language.h"

namespace {

class ToolkitLanguage : public ::testing::Test {
protected:
    void TearDown() override {
        ApplyToolkitLanguage(2);
        QLocale::setDefault(QLocale::system());
    }
};

TEST_F(ToolkitLanguage, DialogTextsAndMonthNamesFollowTheChosenLanguage) {
    struct Case {
        int language;
        const char* saveAs;   // Qt's file dialog caption
        const char* december; // the month as a date text names it
    };
    const Case cases[] = {
        {0, "Uložit jako", "prosince"},
        {1, "Uložiť ako", "decembra"},
        {2, "Save As", "December"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ApplyToolkitLanguage(c.language);
        EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"), QString::fromUtf8(c.saveAs));
        EXPECT_TRUE(QLocale().toString(QDate(2026, 12, 16), QStringLiteral("d MMMM yyyy")).contains(QString::fromUtf8(c.december)))
            << QLocale().toString(QDate(2026, 12, 16), QStringLiteral("d MMMM yyyy")).toStdString();
    }
    // Back to English: no Czech text stays behind.
    ApplyToolkitLanguage(0);
    ApplyToolkitLanguage(2);
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("Save As"));
}

TEST_F(ToolkitLanguage, ShortDatesWriteEveryYearWithFourDigits) {
    // The program's one form of each language, the year as the date edits show it.
    struct Case {
        int language;
        int year, month, day;
        const char* text;
    };
    const Case cases[] = {
        {0, 2, 3, 15, "15.03.0002"}, {0, 1, 12, 31, "31.12.0001"}, {0, 999, 11, 1, "01.11.0999"},
        {0, 2026, 12, 17, "17.12.2026"}, {1, 2, 11, 1, "01.11.0002"}, {1, 3000, 12, 31, "31.12.3000"},
        {2, 2, 3, 15, "15 Mar 0002"}, {2, 87, 6, 9, "09 Jun 0087"},
    };
    // The same under every system locale.
    const Byte language = LanguageIndex;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LanguageIndex = static_cast<Byte>(c.language);
        ApplyToolkitLanguage(c.language);
        EXPECT_EQ(ShortDate(EncodeDate(c.year, c.month, c.day)).toStdString(), c.text);
    }
    LanguageIndex = language;
}

TEST_F(ToolkitLanguage, ASystemLocaleOfAnotherLanguageGivesTheLanguagesOwnForm) {
    // The tests run under the C locale, which speaks none of the three languages.
    if (QLocale::system().language() == QLocale::Czech) GTEST_SKIP() << "Czech system locale";
    EXPECT_EQ(LanguageLocale(0).name(), QStringLiteral("cs_CZ"));
    EXPECT_EQ(LanguageLocale(1).name(), QStringLiteral("sk_SK"));
    EXPECT_EQ(LanguageLocale(7).name(), QStringLiteral("cs_CZ"));
    EXPECT_EQ(LanguageLocale(0).toString(QDate(2026, 12, 16), QLocale::ShortFormat).left(6), QStringLiteral("16.12."));
}

}  // namespace
