// KeltMay: the Celtic tree horoscope window TFrmKeltMay (object FrmKeltMay). It
// writes the tree that rules the birth date of the shown chart, with its name
// and description from "Kelt", into a rich-text editor the user may edit and
// save as RTF, TXT or PDF, and opens the editor of the tree texts (Keltove.h).
#pragma once

#include <QString>
#include <functional>

#include "texts/texty/document_window.h"
#include "ui/Window.h"

class QCheckBox;
class QPushButton;
namespace richtext {
class RichEditor;
class FormatToolBar;
class EditToolBar;
}  // namespace richtext

// Its document is written once the window stands on the screen, so the notice
// of a missing tree never opens inside the show.
class TFrmKeltMay : public Window<TFrmKeltMay> {
    Q_OBJECT
public:
    explicit TFrmKeltMay(QWidget* parent = nullptr);

    // ---- handlers
    // Captions, the open-after-saving box, the document.
    void FormShow() override;
    void TranslateKeltMay();
    // Writes the document of the shown chart; false (the document as it was) when its tree has no row.
    bool WriteCelticTreeDocument();
    // The tree texts' editor, modally; then the document again.
    void Button1Click();
    void Button2Click();
    void CheckBox1Change();
    void ButtRTFClick();
    void ButtTXTClick();
    void ButtPDFClick();

    richtext::FormatToolBar* TMSFMXRichEditorFormatToolBar1;
    richtext::EditToolBar* TMSFMXRichEditorEditToolBar1;
    richtext::RichEditor* RTF1;
    QPushButton *ButtRTF, *ButtTXT, *ButtPDF, *Button1, *Button2;
    QCheckBox* CheckBox1;

protected:
    void Translate() override { TranslateKeltMay(); }

private:
    void BuildControls();
    void ConnectHandlers();
};

extern TFrmKeltMay* FrmKeltMay;

// Creates the Celtic tree window and the tree texts' editor once; they live with `parent`.
void CreateCelticTreeWindows(QWidget* parent);
// The main window's Celtic tree command: the window, modally.
void ShowCelticTreeWindow();
