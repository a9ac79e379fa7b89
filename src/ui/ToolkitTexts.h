// ToolkitTexts: what the program adds to Qt's own translations so that Qt's
// dialogs speak the chosen language whole: the few texts the installed Czech
// and Slovak files lack (Slovak has no standard button texts at all), and the
// sizes and dates of the file dialog in the chosen language's form (Qt writes
// them in the system's, which is often C).
#pragma once

#include <QString>

class QDateTime;

// Installs the program's own texts for the language (0 Czech, 1 Slovak,
// 2 English) after Qt's translation, so they are asked first, and, once, the
// watcher that gives each file dialog its sizes and dates in the default
// locale. ApplyToolkitLanguage calls it.
void InstallToolkitTexts(int languageIndex);

// The program's own text of Qt's (context, source, disambiguation) in the
// language; empty when Qt's translation is to answer.
QString ToolkitText(int languageIndex, const char* context, const char* source, const char* disambiguation);

// A file dialog's size and date columns: the size in the default locale's form,
// the date in the program's one form (ui/Language.h) and the locale's time.
QString FileDialogSizeText(qint64 bytes);
QString FileDialogDateText(const QDateTime& modified);
