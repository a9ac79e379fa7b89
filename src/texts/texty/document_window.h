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

// The save dialog: (default suffix, filter, starting folder) -> the chosen
// path, empty when cancelled.
using SaveFileChooser = std::function<QString(const QString& suffix, const QString& filter, const QString& folder)>;

// The save dialog "SaveDialog1" over a window, with the default suffix.
QString ChooseSaveFileByDialog(QWidget* parent, const QString& suffix, const QString& filter, const QString& folder);

// The saved file's path; empty when the dialog was cancelled or the write failed.
QString SaveRichDocument(const QTextDocument& document, DocumentFormat format, const SaveFileChooser& choose,
                         const std::function<void(const QString& path)>& openSaved);
