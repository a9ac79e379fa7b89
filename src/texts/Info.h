// Info: the object detail window TFrmInfo (object FrmInfo). Everything the
// program knows about one object of the wheel (a body or a house cusp of the
// inner chart or of the outer chart of a bi-wheel): its position, its aspects,
// the texts of the active set that concern it, its degree symbolism and a note
// the user keeps for the object code. Rebuilt on every show; only the note is
// written back, when the window closes.
#pragma once

#include "core/Konstanty.h"
#include "ui/Window.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;
struct InterpretationFilter;

// ShowModal (from the skeleton) opens it modally for HoverObject.
class TFrmInfo : public Window<TFrmInfo> {
    Q_OBJECT
public:
    explicit TFrmInfo(QWidget* parent = nullptr);

    // --- handlers ---
    void FormShow() override;
    void FormClose() override;
    void TranslateInfoForm();
    void Button1Click();
    void Button2Click();
    void TabControl1Change();
    // The aspect grid and its caption.
    void WriteObjectAspects();
    // The texts of the active set that concern the object, into Memo1.
    void WriteObjectInterpretations();
    // Appends title, text and an empty line of every row of the active set that passes the filter.
    void AddInterpretationTexts(const InterpretationFilter& filter);
    // The degree texts of the three symbol systems, into Memo2.
    void WriteObjectSymbolism();

    // The object shown: HoverObject as it was at the show, its code (a cusp n: 30 + n),
    // the chart slot it belongs to and its longitude in whole degrees.
    int DetailIndex = 0, DetailCode = 0;
    Byte DetailSlot = 0;
    int DetailDegree = 0;

    QLabel *Label1, *Label2, *Label3;
    QTableWidget *GridPoloha, *GridAspekt;
    QTabWidget* TabControl1;
    QWidget *TabItem1, *TabItem2, *TabItem3;
    QPlainTextEdit *Memo1, *Memo2, *Memo3;
    QPushButton *Button1, *Button2;

protected:
    void Translate() override { TranslateInfoForm(); }
    void PlaceWindow() override;

private:
    void BuildControls();
    void ConnectHandlers();
    void WriteObjectPosition();
    // The position grid as wide as its labels and the values need, the rows as high.
    void FitPositionColumns();
    // The note row was found or made at the show.
    bool noteOpen_ = false;
};

extern TFrmInfo* FrmInfo;

// Creates the window once; it lives with `parent`.
void CreateInfoWindow(QWidget* parent);
// The wheel's right click: the window, modally, for HoverObject.
void OpenInfoWindow();
