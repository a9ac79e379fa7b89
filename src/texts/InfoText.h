// InfoText: the about box and the tips window TFrmInfoText (object
// FrmInfoText). Made at start and kept for the whole run; InfoTextMode (1 the
// about box, 2 the tips) chooses what the next showing fills in.
#pragma once

#include <QString>

#include "ui/Window.h"

class QPushButton;
namespace richtext {
class RichEditor;
}

class TFrmInfoText : public Window<TFrmInfoText> {
    Q_OBJECT
public:
    explicit TFrmInfoText(QWidget* parent = nullptr);

    // Each showing empties the text and fills it anew for InfoTextMode.
    void FormShow() override;
    void Button1Click();

    richtext::RichEditor* RTF1;
    QPushButton* Button1;

protected:
    void PlaceWindow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void ConnectHandlers();
};

extern TFrmInfoText* FrmInfoText;

// The about text of a language (0 Czech, 1 Slovak, 2 English) into the editor,
// which is emptied first: the heading with the program's version, then what the
// program does, its data sources and its libraries with their licences and links.
void WriteAboutText(richtext::RichEditor* editor, int language);
// The heading of the about text: "Orbelun, verze 4.9" and so on.
QString AboutHeading(int language);
// The program's version as the build names it ("4.9").
QString ProgramVersion();

// The pane of a document window: a read-only rich-text area "RTF1" of the
// given default size above a close button "Button1" at the right.
void BuildDocumentPane(QWidget* window, double fontSize, richtext::RichEditor*& editor, QPushButton*& close);

// Loads an RTF document of the data folder into the editor: true when the file
// exists (what could be read is shown, also from a damaged file); a missing
// file leaves the editor as it was.
bool LoadDataFolderDocument(richtext::RichEditor* editor, const QString& path);
