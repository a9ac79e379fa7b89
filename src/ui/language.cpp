#include "ui/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cmath>
#include <memory>
#include <vector>

#include <QDate>

#include "core/DateCodec.h"
#include "ui/ToolkitTexts.h"

QLocale LanguageLocale(int languageIndex) {
    static const QLocale::Language kLanguages[3] = {QLocale::Czech, QLocale::Slovak, QLocale::English};
    static const char* const kOwn[3] = {"cs_CZ", "sk_SK", "en_GB"};
    const int i = languageIndex >= 0 && languageIndex <= 2 ? languageIndex : 0;
    const QLocale system = QLocale::system();
    if (system.language() == kLanguages[i]) return system;
    return QLocale(QString::fromLatin1(kOwn[i]));
}

void ApplyToolkitLanguage(int languageIndex) {
    const QLocale locale = LanguageLocale(languageIndex);
    QLocale::setDefault(locale);
    static std::unique_ptr<QTranslator> installed;
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    if (locale.language() != QLocale::English && QCoreApplication::instance()) {
        auto t = std::make_unique<QTranslator>();
        if (t->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(t.get());
            installed = std::move(t);
        }
    }
    // The program's own texts after Qt's: they are asked first.
    InstallToolkitTexts(languageIndex);
}

namespace {

// The short date format with the full year; formats of only d, dd, M, MM and
// years are written without QLocale, the others through it.
struct DatePattern {
    struct Piece {
        char field;  // 'd', 'M', 'y' or 0 for a literal
        int width;
        QString text;
    };
    std::vector<Piece> pieces;
    QString format;  // the format with the full year
    bool fast = true;
    QString months[2][13], days[2][8];  // short and long names; days 1 Monday .. 7 Sunday
    DatePattern() {
        const QLocale l;
        for (int m = 1; m <= 12; ++m) {
            months[0][m] = l.monthName(m, QLocale::ShortFormat);
            months[1][m] = l.monthName(m, QLocale::LongFormat);
        }
        for (int d = 1; d <= 7; ++d) {
            days[0][d] = l.dayName(d, QLocale::ShortFormat);
            days[1][d] = l.dayName(d, QLocale::LongFormat);
        }
        const QString f = l.dateFormat(QLocale::ShortFormat);
        for (int i = 0; i < f.size();) {
            const QChar c = f[i];
            if (c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y')) {
                int n = 1;
                while (i + n < f.size() && f[i + n] == c) ++n;
                if (c == QLatin1Char('y')) {
                    pieces.push_back({'y', 4, {}});
                    format += QStringLiteral("yyyy");
                } else {
                    if (n > 4) fast = false;
                    pieces.push_back({c.toLatin1(), n, {}});
                    format += QString(n, c);
                }
                i += n;
            } else if (c == QLatin1Char('\'')) {
                int j = f.indexOf(QLatin1Char('\''), i + 1);
                if (j < 0) j = f.size();
                pieces.push_back({0, 0, f.mid(i + 1, j - i - 1)});
                format += f.mid(i, j - i + 1);
                i = j + 1;
            } else {
                if (c.isLetter()) fast = false;
                pieces.push_back({0, 0, QString(c)});
                format += c;
                ++i;
            }
        }
    }
};

// The pattern of the default locale, made again when the program's language changed it.
const DatePattern& CurrentDatePattern() {
    thread_local std::unique_ptr<DatePattern> pattern;
    thread_local QString name;
    const QLocale l;
    if (!pattern || name != l.name()) {
        pattern = std::make_unique<DatePattern>();
        name = l.name();
    }
    return *pattern;
}

}  // namespace

QString ShortDate(double dayCount) {
    const DatePattern& pattern = CurrentDatePattern();
    const CivilDate d = DecodeDate(std::floor(dayCount));
    if (!pattern.fast) return QLocale().toString(QDate(d.year, d.month, d.day), pattern.format);
    QString out;
    for (const auto& p : pattern.pieces) {
        switch (p.field) {
        case 'd':
            if (p.width >= 3) {
                // Monday 1 .. Sunday 7 from the day number.
                const long jdn = JulianDayNumber(d.year, d.month, d.day);
                out += pattern.days[p.width == 3 ? 0 : 1][jdn % 7 + 1];
            } else {
                out += p.width == 2 ? QString::asprintf("%02d", d.day) : QString::number(d.day);
            }
            break;
        case 'M':
            if (p.width >= 3) out += pattern.months[p.width == 3 ? 0 : 1][d.month];
            else out += p.width == 2 ? QString::asprintf("%02d", d.month) : QString::number(d.month);
            break;
        case 'y': out += QString::number(d.year).rightJustified(4, u'0'); break;
        default: out += p.text; break;
        }
    }
    return out;
}

