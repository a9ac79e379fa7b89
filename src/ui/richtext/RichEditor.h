// The rich-text editor of the report, tips, news and Celtic tree windows:
// the program's rich-text field with the operations the report is built by, and the two
// toolbars (format: family, size, bold, italic, underline, colour, alignment;
// edit: open a file, cut, copy, paste, undo, redo).
#pragma once

#include <QColor>
#include <QString>
#include <QTextEdit>
#include <QWidget>
#include <functional>

#include "ui/MultiLineEdit.h"
#include "ui/richtext/Rtf.h"

class QButtonGroup;
class QComboBox;
class QFontComboBox;
class QToolButton;

namespace richtext {

// Style of a run; a run without style takes the editor's default.
struct RunStyle {
    bool bold = false, italic = false, underline = false;
};

class RichEditor : public MultiLineRichEdit {
public:
    explicit RichEditor(QWidget* parent = nullptr);

    // The editor's default font size (points); family stays DefaultFontFamily().
    void SetDefaultFontSize(double points);
    double DefaultFontSize() const;

    // Empties the document and its pictures.
    void Clear();
    // Between these the additions form one change without redrawing; the undo history starts afresh.
    void BeginUpdate();
    void EndUpdate();

    // Adds a run at the end: a size of 0 and an empty family take the editor's
    // default; without a style the run is plain.
    void AddText(const QString& text, double size, const QString& family, const RunStyle& style);
    // A run in the editor's default size, family and style.
    void AddText(const QString& text);
    // Adds a text of several lines (CR, LF or CR LF) as plain lines.
    void AddMultiLineText(const QString& text);
    // Ends the line: what follows starts a new paragraph.
    void AddLineBreak();
    // Adds a horizontal rule (a paragraph of its own); what follows starts below it.
    void AddRule(const QColor& color = Qt::black, double width = 1);
    // Adds an encoded JPEG or PNG picture at the end, or at the caret, shown at
    // the given size; false when the bytes are no picture.
    bool AddPicture(const QByteArray& encoded, double width, double height);
    bool InsertPictureAtCaret(const QByteArray& encoded, double width, double height);

    // Replaces the document with RTF data; a non-RTF input leaves it as it was.
    RtfReadResult LoadRtf(const QByteArray& data);

private:
    QTextCursor EndCursor();
    int updates_ = 0;
};

// How the edit toolbar tells about a file it could not open as a document.
enum class OpenNotice { NotRtf, Damaged, Unreadable };

class FormatToolBar : public QWidget {
public:
    FormatToolBar(QTextEdit* editor, QWidget* parent = nullptr);
    // Hints in the order family, size, bold, italic, underline, colour, left, centre, right, justify.
    void SetToolTips(const QStringList& tips);
    // Shows the format at the caret (run when the caret or the format moves).
    void Refresh();
    // Test seam and colour dialog: returns the chosen colour (invalid: cancelled).
    std::function<QColor(const QColor& current)> ChooseColor;

    QFontComboBox* ComboFamily;
    QComboBox* ComboSize;
    QToolButton *ButtBold, *ButtItalic, *ButtUnderline, *ButtColor;
    QToolButton *ButtLeft, *ButtCenter, *ButtRight, *ButtJustify;

private:
    void Merge(const QTextCharFormat& f);
    QTextEdit* editor_;
    QButtonGroup* align_;
};

class EditToolBar : public QWidget {
public:
    EditToolBar(RichEditor* editor, QWidget* parent = nullptr);
    // Hints in the order open, cut, copy, paste, undo, redo.
    void SetToolTips(const QStringList& tips);
    // Opens an RTF file into the editor (the open button after its dialog).
    void OpenFile(const QString& path);
    // The paste button enabled only while the editor can take what the
    // clipboard holds (run at each change of the clipboard and at each show).
    void RefreshPaste();

    // Test seams: the file chooser (empty: cancelled) and the notice shown for a file that is no document.
    std::function<QString()> ChooseFile;
    std::function<void(OpenNotice, const QString& path)> Notice;

    QToolButton *ButtOpen, *ButtCut, *ButtCopy, *ButtPaste, *ButtUndo, *ButtRedo;

protected:
    void showEvent(QShowEvent* e) override;

private:
    RichEditor* editor_;
};

}  // namespace richtext
