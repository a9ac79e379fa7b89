/*
 * Hooks the rich-text editor's toolbars up to the program's phrases and notices, and writes an
 * edited document to a file that the user picks. The toolbars are set up once with
 * SetUpEditorNotices and then given tips in the current language by TranslateEditorToolBars.
 * SaveRichDocument runs the whole save path: the dialog, the default suffix, the writer for the
 * chosen format, the failure notice and the optional hand-off to the system.
 */
#include "texts/texty/document_window.h"

#include <QDir>
#include <QFileInfo>

#include "core/Phrases.h"
#include "core/Settings.h"
#include "shell/AppState.h"
#include "shell/Dotaz.h"
#include "ui/Files.h"
#include "ui/richtext/Export.h"
#include "ui/richtext/RichEditor.h"

void SetUpEditorNotices(richtext::EditToolBar* edit) {
    edit->Notice = [](richtext::OpenNotice n, const QString& path) {
        // A damaged file gets phrase 1914; any other notice gets 1913. The path follows on its own
        // line.
        ShowNotice(GetPhrase(n == richtext::OpenNotice::Damaged ? 1914 : 1913) + "\n" + path.toStdString());
    };
}

void TranslateEditorToolBars(richtext::FormatToolBar* format, richtext::EditToolBar* edit) {
    QStringList formatTips, editTips;
    // Phrases 1920..1929 give ten format tips and 1930..1935 give six edit tips, handed over in
    // that order.
    for (int n = 1920; n <= 1929; ++n) formatTips << QString::fromStdString(GetPhrase(n));
    for (int n = 1930; n <= 1935; ++n) editTips << QString::fromStdString(GetPhrase(n));
    format->SetToolTips(formatTips);
    edit->SetToolTips(editTips);
}

QString SaveRichDocument(const QTextDocument& document, DocumentFormat format, QWidget* parent) {
    // Both tables are indexed by the enum's value, so their entries must keep the Rtf, Txt, Pdf
    // order.
    static const char* const kSuffix[] = {"rtf", "txt", "pdf"};
    static const char* const kFilter[] = {"RTF (*.rtf *.RTF)", "TXT (*.txt *.TXT)", "PDF (*.pdf *.PDF)"};
    const int k = int(format);
    const QString folder = QString::fromStdString(DataFolder + "Dokument");
    QDir().mkpath(folder);
    // When no save dialog is installed, the path stays empty and nothing is written.
    QString path = ChooseSaveFile ? ChooseSaveFile(parent, folder, QString::fromLatin1(kFilter[k]), QString::fromLatin1(kSuffix[k]))
                                  : QString();
    if (path.isEmpty()) return {};
    // A name without a suffix gets the format's suffix, so "report" saved as PDF becomes
    // "report.pdf". A name that already has any suffix is kept as it is.
    if (QFileInfo(path).suffix().isEmpty()) path += QLatin1Char('.') + QString::fromLatin1(kSuffix[k]);
    QString error;
    bool ok = false;
    switch (format) {
    case DocumentFormat::Rtf: ok = richtext::SaveRtf(document, path, &error); break;
    case DocumentFormat::Txt: ok = richtext::SaveText(document, path, &error); break;
    case DocumentFormat::Pdf: ok = richtext::SavePdf(document, path, &error); break;
    }
    if (!ok) {
        ShowNotice(GetPhrase(1912) + "\n" + path.toStdString() + "\n" + error.toStdString());
        return {};
    }
    // The system opener is called only when it is installed and the setting is on.
    if (ReadBoolSetting(keys::RTFOpen) && OpenWithSystem) OpenWithSystem(path);
    return path;
}
