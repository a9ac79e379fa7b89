/*
 * Turns the program's language index (0 Czech, 1 Slovak, 2 English) into a locale and makes it
 * Qt's default. It swaps Qt's own translator for that language, then installs the program's texts,
 * and formats short dates.
 */
#include "ui/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cmath>
#include <memory>

#include "core/DateCodec.h"
#include "ui/ToolkitTexts.h"

QLocale LanguageLocale(int languageIndex) {
    static const QLocale::Language kLanguages[3] = {QLocale::Czech, QLocale::Slovak, QLocale::English};
    static const char* const kOwn[3] = {"cs_CZ", "sk_SK", "en_GB"};
    // Any index outside 0..2 falls back to 0, Czech.
    const int i = languageIndex >= 0 && languageIndex <= 2 ? languageIndex : 0;
    const QLocale system = QLocale::system();
    // A system locale of the same language is kept with its country and formats; e.g. a Slovak
    // system with index 1 keeps its own settings.
    if (system.language() == kLanguages[i]) return system;
    return QLocale(QString::fromLatin1(kOwn[i]));
}

void ApplyToolkitLanguage(int languageIndex) {
    const QLocale locale = LanguageLocale(languageIndex);
    QLocale::setDefault(locale);
    // The one translator this function installed, kept so the next call can remove it before
    // loading another.
    static std::unique_ptr<QTranslator> installed;
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    // English needs no qtbase translation; a failed load leaves no translator installed.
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

QString ShortDate(double dayCount) { return QString::fromStdString(FormatDateShort(std::floor(dayCount))); }
