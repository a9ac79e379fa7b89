// Vyklady: the report sections dialog TFrmVyklady (object FrmVyklady) and the
// text set choice TFrmVyberSady (object FrmVyberSady).
#pragma once

#include "ui/Window.h"

class QCheckBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QSpacerItem;
class QTableWidget;

// Both open modally with ShowModal (from the skeleton) and set their captions
// in FormShow.
class TFrmVyklady : public Window<TFrmVyklady> {
    Q_OBJECT
public:
    explicit TFrmVyklady(QWidget* parent = nullptr);
    void FormShow() override;
    // The user changed item a.
    void CheckVyberCheckBoxChange(int a);
    void Button1Click();
    void Button2Click();
    void Button3Click();
    // Item i (0..9) of the check group.
    QCheckBox* Item(int i) const { return items_[i]; }

    QWidget *Panel1, *Panel2;
    QGroupBox* CheckVyber;
    QPushButton *Button1, *Button2, *Button3;

protected:
    void PlaceWindow() override;

private:
    void PlaceIndents();
    QCheckBox* items_[10];
    QSpacerItem* indents_[3];
};

class TFrmVyberSady : public Window<TFrmVyberSady> {
    Q_OBJECT
public:
    explicit TFrmVyberSady(QWidget* parent = nullptr);
    void FormShow() override;
    void Button1Click();
    void Button2Click();

    QTableWidget* Grid1;
    QPlainTextEdit* Memo1;
    QPushButton *Button1, *Button2;

protected:
    void PlaceWindow() override;

private:
    void ShowCurrentSet();
};

extern TFrmVyklady* FrmVyklady;
extern TFrmVyberSady* FrmVyberSady;
