// Orbisy: the orb window TFrmOrbisy (object FrmOrbisy). Edits the orb table of
// the six aspect groups in memory at once, the partner and transit percentages
// and the declination orb; a save writes the settings and table "Orbis" and
// recomputes the aspects of the filled chart slots; closing without a save
// reloads the orbs from the file.
#pragma once

#include <QString>

#include "ui/Window.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class QTableWidget;
class QTableWidgetItem;

// ShowModal (from the skeleton) opens it modally.
class TFrmOrbisy : public Window<TFrmOrbisy> {
    Q_OBJECT
public:
    explicit TFrmOrbisy(QWidget* parent = nullptr);

    void FormShow() override;
    void TranslateOrbForm();
    void ShowOrbGroup(int group);
    void ComboBox1Change();
    void TrackBar1Change();
    void TrackBar2Change();
    // A cell edited: column c and row r 1..18, the edited text corrected in place.
    void GridOrbisCellEditValidateData(int c, int r, QString& text);
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void FormClose() override;

    bool OrbsSaved = false;

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8;
    QComboBox* ComboBox1;
    QSlider* TrackBar1;
    QSlider* TrackBar2;
    QSpinBox* SpinBox1;
    QTableWidget* GridOrbis;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;

protected:
    void Translate() override { TranslateOrbForm(); }

private:
    void cellChanged(QTableWidgetItem* item);
    void setCell(int c, int r, const QString& text);
    void FitGridToContents();
    // Writes the orb table into "Orbis" by rowid; a file without 108 rows is left as
    // it was and the user told. False when nothing or not everything was written.
    bool WriteOrbRows();
    // The aspects (and with parallels the parallels) of the charts held, then one redraw.
    void RecomputeAspects(bool parallels);

    // A cell edited since the last save or load of the orbs.
    bool editedSinceSave_ = false;
};

extern TFrmOrbisy* FrmOrbisy;

// Header text of orb class 1..18 in the current language.
std::string OrbClassCaption(int orbClass);
// Creates the window once (it lives until the program ends).
void CreateOrbWindow(QWidget* parent);
// The main window's orb command: creates the window when needed, shows it modally.
int OpenOrbWindow();
