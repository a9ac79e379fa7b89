// Keltove: the editor of the Celtic tree texts TFrmKelt (object FrmKelt): the
// tree names of the current language in a list, the text of the chosen tree
// beside it. It edits the rows of "Kelt" and never adds or deletes one; each
// save writes the row to the file at once.
#pragma once

#include "ui/Window.h"

class DatasetModel;
class QPlainTextEdit;
class QPushButton;
class QTableView;

class TFrmKelt : public Window<TFrmKelt> {
    Q_OBJECT
public:
    explicit TFrmKelt(QWidget* parent = nullptr);

    // ---- handlers
    // Captions; the list on the tree names of the language, ordered by them; the text of the current tree.
    void FormShow() override;
    void TranslateKelt();
    // Saves a pending change of the current tree.
    void Button1Click();
    // Saves, then closes.
    void Button2Click();
    // The user's change of the text: the current tree is being edited.
    void Memo1Change();
    // Another tree became current: its text in the memo.
    void ShowCurrentText();

    QTableView* Grid1;
    DatasetModel* Grid1Model = nullptr;
    QPlainTextEdit* Memo1;
    QPushButton* Button1;
    QPushButton* Button2;

protected:
    void Translate() override { TranslateKelt(); }
    // A close saves a pending change first; a change the file refused holds the window open.
    bool MayClose() override;

private:
    void BuildControls();
    void ConnectHandlers();
    // Posts a pending change; false (with a notice, the change kept) when the file refused it.
    bool SavePending();
};

extern TFrmKelt* FrmKelt;

// Shows the editor modally (the Celtic tree window's edit button).
void ShowCelticTreeEditor();
