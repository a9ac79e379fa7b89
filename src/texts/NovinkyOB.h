// NovinkyOB: the news window TFrmNovinky (object FrmNovinky), showing the news
// document that the news check keeps in the data folder. Made at start and
// kept for the whole run.
#pragma once

#include "ui/Window.h"

class QPushButton;
namespace richtext {
class RichEditor;
}

class TFrmNovinky : public Window<TFrmNovinky> {
    Q_OBJECT
public:
    explicit TFrmNovinky(QWidget* parent = nullptr);

    // Loads the news file of the language; without one the text shown before stays.
    void FormShow() override;
    void Button1Click();

    richtext::RichEditor* RTF1;
    QPushButton* Button1;

protected:
    void PlaceWindow() override;

private:
    void BuildControls();
    void ConnectHandlers();
};

extern TFrmNovinky* FrmNovinky;
