// Color: the colour window TFrmColor (object FrmColor). Edits the colours of
// the chart wheel item by item (each pick writes its setting and redraws the
// wheel) and keeps named colour schemes in "color.dbm" of the data folder, on
// a connection of its own. Not modal, on top; made for each opening and freed
// when closed; while it is open the colour command brings it forward.
#pragma once

#include <memory>
#include <string>

#include "core/Settings.h"
#include "ui/Window.h"

class DatasetModel;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableView;

namespace color {
class ColorPicker;
class SchemeFile;
}  // namespace color

// ---- the colour items ------------------------------------------------------
// Group 0 the chart (11 items), 1 the aspects (20), 2 the bodies (30).

int ColorItemCount(int group);
// The list text of an item in the current language.
std::string ColorItemText(int group, int item);
// The three keys of an item with the defaults the wheel reads them with.
struct ColorItemKeys {
    TextKey line;   // "ColorC" + g + "_" + i
    TextKey fill;   // "ColorP" + g + "_" + i
    BoolKey filled; // "ColorPoz" + g + "_" + i
};
ColorItemKeys ColorItemKeysOf(int group, int item);
// The fill picker with its label is shown for the item; the no-fill box too.
bool ColorItemHasFill(int group, int item);
bool ColorItemHasNoFillBox(int group, int item);

// ---- the window ------------------------------------------------------------

class TFrmColor : public Window<TFrmColor, FormWidget> {
    Q_OBJECT
public:
    // Runs FormCreate; the window frees itself when closed.
    explicit TFrmColor(QWidget* parent = nullptr);
    ~TFrmColor() override;

    void FormCreate();
    void FormShow() override;
    void TranslateColorForm();
    void RadioTypRadioButtonChange();
    void ListBox1Change();
    void ColorCaryChange();
    void ColorPozadiChange();
    void CheckBox1Change();
    void Edit1ChangeTracking();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Grid1EditingDone();
    void FormClose() override;

    // The chosen group (RadioTyp) and item (ListBox1).
    int Group() const;
    int Item() const;
    // The schemes file is open (else the scheme controls are disabled).
    bool SchemesOpen() const;
    color::SchemeFile* Schemes() { return schemes_.get(); }
    // Name column of the current language: "NazevCZ", "NazevSK" or "NazevEN".
    std::string SchemeNameField;

    QGroupBox* RadioTyp;
    QButtonGroup* RadioTypItems;
    QRadioButton* RadioTypItem[3];
    QListWidget* ListBox1;
    QLabel *Label1, *Label2, *Label3, *Label4;
    color::ColorPicker* ColorCary;
    color::ColorPicker* ColorPozadi;
    QCheckBox* CheckBox1;
    QLineEdit* Edit1;
    QPushButton* Button2;
    QTableView* Grid1;
    QPushButton *Button3, *Button4, *Button1;

protected:
    void Translate() override { TranslateColorForm(); }
    // The captions, the items of the list and the schemes by their names in the language.
    void LanguageChanged() override;

private:
    // The scheme names of the language: the grid's column and the list's order.
    void UseSchemeNames();
    void FillItems();
    void TellWriteFailed(const std::string& why);

    std::unique_ptr<color::SchemeFile> schemes_;
    DatasetModel* model_ = nullptr;
    bool closed_ = false;
};

// The open colour window, or null.
extern TFrmColor* FrmColor;
