// The program's multi-line fields: a plain-text field (notes, texts of the
// editors) and a rich-text field (the documents of the report windows), both
// on one paste rule.
//
// A paste, a drop or the middle button insert only a source that names at
// least one format. A clipboard that no program owns any more hands out such a
// source without formats, and the toolkit's own insert asks it for its text and
// ends the program; nothing is inserted from it, and `canPaste()` is false
// while the clipboard holds one, so a paste command can follow it.
//
// Tab and Shift+Tab move the focus on from the field, as from any other
// control of the window (a text that needs a tab character gets it pasted).
#pragma once

#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

// True when a paste or drop may ask `source` for its data.
inline bool MayInsertFrom(const QMimeData* source) { return source && !source->formats().isEmpty(); }

namespace multilineedit {

// The paste rule over QPlainTextEdit or QTextEdit.
template <class Edit>
class PasteGuard : public Edit {
public:
    explicit PasteGuard(QWidget* parent = nullptr) : Edit(parent) { this->setTabChangesFocus(true); }

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override {
        return MayInsertFrom(source) && Edit::canInsertFromMimeData(source);
    }
    void insertFromMimeData(const QMimeData* source) override {
        if (MayInsertFrom(source)) Edit::insertFromMimeData(source);
    }
};

}  // namespace multilineedit

// A multi-line plain-text field.
class MultiLineEdit : public multilineedit::PasteGuard<QPlainTextEdit> {
public:
    using PasteGuard::PasteGuard;
};

// A multi-line rich-text field.
class MultiLineRichEdit : public multilineedit::PasteGuard<QTextEdit> {
public:
    using PasteGuard::PasteGuard;
};
