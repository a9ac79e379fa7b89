// Hlavni: the main window TForm1 (object Form1).
#pragma once

#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QWidget>

#include "core/Konstanty.h"

class TForm1;

// The wheel picture Image1: shows the image the wheel is drawn into.
class TWheelImage : public QWidget {
    Q_OBJECT
public:
    explicit TWheelImage(TForm1* form, QWidget* parent);
    QImage image;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    TForm1* form_;
};

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // False when start-up ended the program (a message was shown).
    bool Created() const { return created_; }

    // Runs the showing half of start-up (once); called by the first show.
    void FormShow();
    // Stores the panel widths and writes every pending change; returns the write failures.
    void FormClose();

    // Applies the setting "vzhled": the built-in style (0, 4) or a style file of the data folder (1..3).
    void ApplyVisualStyle();
    // The wheel picture's size changed: new picture size, then a redraw.
    void Image1Resize();
    // Hands the wheel the picture's size and device pixel ratio.
    void SetWheelPicture();
    // Hit tests of the hovered glyph or cusp (status bar, hover redraw).
    void Image1MouseMove(double x, double y);
    // Copies the pipeline's panel values into the widgets.
    void RefreshPanels();

    QWidget* Panel2;       // top bar
    QWidget* PanelLevy;    // left panel
    QWidget* PanelPravy;   // right panel
    QWidget* Panel1;       // centre
    TWheelImage* Image1;   // the wheel
    QWidget* PanelStatus;  // status bar
    QLabel* StatusObjekt1;
    QLabel* StatusDelka;
    QLabel* StatusDeklinace;
    QLabel* StatusSirka;
    QLabel* StatusSmer;
    QLabel* StatusRychlost;
    QLabel* StatusSila;
    QLabel* LabelCaption;  // title of the shown chart in the right panel

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void FormCreate();
    void ShowStatus();
    bool created_ = false;
    bool shown_ = false;
    bool closed_ = false;
    Byte lastHover_ = 0;
    QLabel* panelLabels_[4][6] = {};
};

extern TForm1* Form1;
