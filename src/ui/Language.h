// The toolkit's side of the program's language: Qt's own texts (file dialogs, the
// colour picker, standard buttons, context menus) follow it.
#pragma once

#include <QLocale>

// The locale of the chosen language (0 Czech, 1 Slovak, 2 English): the system's own
// when it speaks that language, else cs_CZ, sk_SK or en_GB, so a C or foreign system
// locale never puts month names of another language into a window.
QLocale LanguageLocale(int languageIndex);
// Makes LanguageLocale the default locale and loads Qt's translation of its language
// ("qtbase_cs", "qtbase_sk"; none for English). Called at start and at every switch.
void ApplyToolkitLanguage(int languageIndex);

// The date of a day count in the program's one form of the chosen language
// (core/DateCodec.h), as the date edits show it ("15.03.0002", "15 Mar 0002").
QString ShortDate(double dayCount);
