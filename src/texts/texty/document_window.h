// What the report and Celtic tree windows share around their rich-text editor:
// the toolbars' tips and notices, and saving the document as RTF, TXT or PDF
// (the save dialog starts in "Dokument" of the data folder, a name
// without extension takes the format's (the dialog's default suffix, so its
// overwrite question is about the file written), a failure is reported with
// the file's name and cause, and a saved file is handed to the system when
// "RTFOpen" is on).
#pragma once

#include <QString>
#include <functional>

class QTextDocument;
class QWidget;
namespace richtext {
class FormatToolBar;
class EditToolBar;
}  // namespace richtext

// The edit toolbar's notices of a file that cannot be opened.
void SetUpEditorNotices(richtext::EditToolBar* edit);
// The tool tips of both toolbars in the current language.
void TranslateEditorToolBars(richtext::FormatToolBar* format, richtext::EditToolBar* edit);

enum class DocumentFormat { Rtf, Txt, Pdf };

// Asks for a file through the program's save dialog (ui/Files.h) over `parent`
// and writes the document there, handing it to the system when "RTFOpen" is on.
// The saved file's path; empty when the dialog was cancelled or the write failed.
QString SaveRichDocument(const QTextDocument& document, DocumentFormat format, QWidget* parent);
