// Hlavni: the main window TForm1 (object Form1): the top bar, the left panel
// of four accordion sections, the right panel of three sections with the
// birth-data panels, the wheel with the floating popups over it, and the
// status bar.
#pragma once

#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QWidget>
#include <functional>
#include <string>

#include "core/Konstanty.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QListView;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSlider;
class QSpinBox;
class QTimer;
class QPropertyAnimation;
class FadingNotice;
class TCheckGroup;
class TDisc;
class TFramePravy;
class TFrameUlozOsoby;
class TSection;
class TSideSplitter;
class TTitleLabel;
class TForm1;

// The left sections of TForm1::SelectSection and CurrentSection.
constexpr int kNatalSection = 1, kPartnerSection = 2, kTransitSection = 3, kSettingsSection = 4;

// The wheel picture Image1: shows the image the wheel is drawn into.
class TWheelImage : public QWidget {
    Q_OBJECT
public:
    explicit TWheelImage(TForm1* form, QWidget* parent);
    QImage image;
    // Paint events so far (tests count the redraws that reach the screen).
    int paints = 0;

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
    // Builds the window; with openData the creating half of start-up runs too
    // (data folder, databases, style). Without it the window has its controls
    // only (tests of the pipeline).
    explicit TForm1(QWidget* parent = nullptr, bool openData = true);
    ~TForm1() override;

    // False when start-up ended the program (a message was shown).
    bool Created() const { return created_; }

    // Runs the showing half of start-up (once); called by the first show.
    void FormShow();
    // Stores the panel widths and writes every pending change.
    void FormClose();

    // Applies the setting "vzhled": the built-in style (0, 4) or a style file of the data folder (1..3).
    void ApplyVisualStyle();

    // ---- sections -------------------------------------------------------------------
    // Opens left section n (kNatalSection .. kSettingsSection) and, but for the
    // settings, the matching right section.
    void SelectSection(int n);
    void Label3Click();  // natal title (also Label7)
    void Label4Click();  // partner title (also Label8)
    void Label5Click();  // transit title (also Label9)
    void Label6Click();  // settings title
    void CornerButton6Click();  // here and now on or off

    // ---- side panels ----------------------------------------------------------------
    void ButtLevyClick();
    void ButtPravyClick();
    // A side panel is never wider than a third of the window.
    void PanelLevyResize();
    void PanelPravyResize();
    void Panel1Resize();
    // Sets a side panel's width, cut to a third of the window (and to what leaves
    // the wheel area its minimum width).
    void SetSidePanelWidth(QWidget* panel, int width);
    int SidePanelLimit(const QWidget* panel) const;

    // ---- popups ---------------------------------------------------------------------
    void HidePopupPanels();
    void PlacePersonsPopup();
    void PlacePlacesPopup();
    void PlaceEventsPopup();
    void PlaceObjectsPopup();
    void PlaceAspectsPopup();
    void ShowProgramSettingsPanel();
    void ShowAstrologySettingsPanel();
    void ShowDrawingSettingsPanel();
    // The program settings panel opener: the language and style selectors take
    // their stored values.
    void CornerButton1Click();

    // ---- the wheel ------------------------------------------------------------------
    // The wheel picture's size changed: new picture size, then a redraw.
    void Image1Resize();
    // Hands the wheel the picture's size and device pixel ratio.
    void SetWheelPicture();
    // Hit tests of the hovered glyph or cusp (status bar, hover redraw).
    void Image1MouseMove(double x, double y);
    // A right-button release over a hovered object opens its detail window.
    void Image1MouseUp(Qt::MouseButton button);

    // ---- captions -------------------------------------------------------------------
    // Every caption of the window in the current language.
    void TranslateMainForm();
    // The lists that follow the language (ApplyLanguage): the house-system
    // selectors of the three birth-data panels, the aspect check list, and once
    // start-up has loaded them the body-slot names and the object check list.
    void RefillLanguageLists();

    // ---- commands (commands.cpp) ---------------------------------------------------
    // Left sections; a button that shares a handler is named beside it.
    void CornerButton21Click();  // summary (CornerButton12, CornerButton16)
    void CornerButton19Click();  // position tables (CornerButton11, CornerButton17)
    void CornerButton23Click();  // aspect grids (CornerButton10, CornerButton18)
    void CornerButton27Click();  // constellation search
    void CornerButton28Click();  // ephemerides
    void CornerButton31Click();  // reports (CornerButton32, CornerButton33)
    void CornerButton30Click();  // numerology
    void CornerButton35Click();  // four pillars
    void CornerButton38Click();  // Celtic trees
    void CornerButtonBioClick();
    void CornerButton36Click();  // tattvas (CornerButton37)
    void CornerButton24Click();  // animation
    void CornerButton13Click();  // combined chart
    void CornerButton14Click();  // composite
    void CornerButton15Click();  // swap the persons
    void CornerButton25Click();  // secondary directions
    void CornerButton26Click();  // aspects over a period
    void CornerButton7Click();   // object choice
    void CornerButton5Click();   // orbs
    void ButtInfoClick();        // persons database (CornerButton2)
    void CornerButton3Click();   // places database
    void CornerButton4Click();   // states and time changes
    void CornerButton29Click();  // interpretation texts
    void CornerButton34Click();  // numerology texts
    void CornerSymbolClick();    // degree symbolism
    void Button7Click();         // colours (drawing settings)
    // Top bar and the extra menu.
    void ButtJPGClick();
    // The save dialog's initial folder, DataFolder + "Foto", created when missing.
    QString SaveDialog1Show();
    void CheckJPGOpenChange();
    void Button8Click();
    void ButtManualClick();
    void ButtRadyClick();
    void ButtInfoTextClick();
    void ButtNovinkyClick();
    void Button4Click();     // lunar calendar (MenuItem11)
    void MenuItem15Click();  // sun data
    void MenuItem10Click();  // calculator
    void MenuItem12Click();  // birthdays
    void MenuItem13Click();  // picture of the day
    // Shortcuts: the items of PopupMenu1, which is never shown.
    void MenuItem1Click();  // Ctrl+O
    void MenuItem2Click();  // Ctrl+M
    void MenuItem3Click();  // F5
    void MenuItem4Click();  // F6
    void MenuItem5Click();  // F7
    void MenuItem6Click();  // F8
    void MenuItem7Click();  // Ctrl+S
    void MenuItem8Click();  // F12
    void MenuItem9Click();  // Ctrl+N
    QMenu* PopupMenu1;
    QAction* MenuItem[10] = {};  // MenuItem1..MenuItem9 by number
    // The save dialog of the picture (tests replace it): the chosen path, empty when cancelled.
    std::function<QString(const QString& folder, const QString& filter, const QString& suffix)> SaveDialog1;

    // Open left section: kNatalSection .. kSettingsSection.
    Byte CurrentSection = kNatalSection;

    // Windows of other parts of the program that these handlers close or open;
    // each is set by its window when it exists.
    std::function<void()> CloseDirectionsWindow;
    std::function<void()> CloseAnimationWindow;
    // The detail window of the hovered object (HoverObject), shown modally.
    std::function<void()> ShowObjectDetail;
    // The news check of start-up.
    std::function<void()> StartupNewsCheck;

    // ---- top bar --------------------------------------------------------------------
    QWidget* Panel2;
    QPushButton* ButtLevy;
    QPushButton* ButtPravy;
    QWidget* Panel12;
    QPushButton* ButtJPG;
    QCheckBox* CheckJPGOpen;
    QPushButton* Button8;
    QPushButton* ButtManual;
    QPushButton* ButtRady;
    QPushButton* ButtNovinky;
    QPushButton* ButtInfoText;
    QMenu* PopupMenuExtra;
    QAction* MenuItem10;  // calculator
    QAction* MenuItem15;  // sun data
    QAction* MenuItem11;  // lunar calendar
    QAction* MenuItem12;  // birthdays
    QAction* MenuItem13;  // pictures of space

    // ---- left panel -----------------------------------------------------------------
    QWidget* PanelLevy;
    TSideSplitter* Splitter3;
    TSection* PanelLevyNativita;
    TSection* PanelLevyPartner;
    TSection* PanelLevyTranzit;
    TSection* PanelLevyNastav;
    TTitleLabel *Label3, *Label4, *Label5, *Label6;
    TDisc *Circle4, *Circle5, *Circle6, *Circle7;
    QWidget *Panel6, *Panel7, *Panel8, *Panel5;
    // The command buttons of the sections and the right panel, by number 1..38.
    QPushButton* CornerButton[39] = {};
    QPushButton* CornerButtonBio;
    QPushButton* CornerSymbol;

    // ---- right panel ----------------------------------------------------------------
    QWidget* PanelPravy;
    TSideSplitter* Splitter2;
    TSection* PanelPravyNativita;
    TSection* PanelPravyPartner;
    TSection* PanelPravyTranzit;
    TTitleLabel *Label7, *Label8, *Label9;
    TDisc *Circle1, *Circle2, *Circle3;
    QWidget *PanelPravyNat, *PanelPravyPar, *PanelPravyTran;
    QCheckBox* CheckTadyTed;
    TFramePravy *FramePravy1, *FramePravy2, *FramePravy3;
    TFrameUlozOsoby *FrameUlozOsoby1, *FrameUlozOsoby2;
    QLabel* Label10;  // events heading
    QPushButton *ButtEventOpen, *ButtEventSave, *ButtEventSaveAs, *ButtEventDelete, *ButtEventDetail;
    QTimer* TimerTadyTed;  // never started: the here-and-now chart is not refreshed by itself

    // ---- centre ---------------------------------------------------------------------
    QWidget* Panel1;
    TWheelImage* Image1;
    QFrame* PanelOsoby;
    QLineEdit* SearchOsoba;
    QListView* GridOsobyPopup;
    QPushButton* ButtonOsobyClose;
    QPushButton* Button1;  // OK of the persons popup, invisible
    QFrame* PanelMista;
    QLineEdit* SearchMistaPopup;
    QListView* GridMistaPopup;
    QPushButton* ButtonMistaClose;
    QPushButton* ButtonOKMisto;  // invisible
    QFrame* PanelEvent;
    QLineEdit* SearchEvent;
    QListView* GridEvent;
    QPushButton* Button6;      // close
    QPushButton* ButtOKEvent;  // invisible
    QFrame* PanelAspekty;
    TCheckGroup* CheckAspekty;
    QPushButton* Button2;  // close
    QFrame* PanelObjekty;
    TCheckGroup* CheckObjekty;
    QPushButton* ButtonObjekty;  // close
    FadingNotice* PanelUlozeno;  // the fading "saved" notice

    // Program settings panel.
    QFrame* PanelProgram;
    QLabel* Label15;
    QComboBox* ComboStat;
    QLabel* Label2;
    QComboBox* ComboVzhled;
    QPushButton* ButtonZavriNastaveni;
    // Astrology settings panel.
    QFrame* PanelAstrologie;
    QLabel* Label16;
    QCheckBox *CheckBox1, *CheckBox2, *CheckDenNoc;
    QLabel *Label17, *Label18, *Label19, *Label20, *Label21, *Label11;
    QComboBox *ComboNastavDomy, *ComboNastavDomyKruh, *ComboZnameniVladce, *ComboVladce;
    QGroupBox* RadioOrientace1;
    QRadioButton* RadioOrientace1Item[2];
    QCheckBox* CheckSider;
    QSpinBox* SpinBoxJaro;
    QPushButton* Button3;  // close
    // Drawing settings panel.
    QFrame* PanelKresli;
    QLabel *Label22, *Label24;
    QCheckBox *CheckDekany, *CheckBox4, *CheckBox5, *CheckBox6, *CheckBox7, *CheckBox8;
    QCheckBox *CheckAspektSymbol, *CheckAspektSymbolMys;
    QSlider* TrackBar1;
    QPushButton* Button7;  // colours
    QPushButton* Button5;  // close

    // ---- status bar -----------------------------------------------------------------
    QWidget* PanelStatus;
    QLabel* StatusObjekt1;
    QLabel* StatusDelka;
    QLabel* StatusDeklinace;
    QLabel* StatusSirka;
    QLabel* StatusSmer;
    QLabel* StatusRychlost;
    QLabel* StatusSila;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void BuildLayout();
    void BuildTopBar(QWidget* parent);
    void BuildLeftPanel(QWidget* parent);
    void BuildRightPanel(QWidget* parent);
    void BuildCentre(QWidget* parent);
    void BuildPopups();
    void BuildSettingsPanels();
    void BuildStatusBar(QWidget* parent);
    void ConnectHandlers();
    void ConnectCommands();  // commands.cpp
    void FormCreate();
    void ShowStatus();
    // Places a popup at the right edge of the wheel area with its top at y, clamped to the bottom.
    void PlacePopupAt(QWidget* popup, int x, int y);
    // The top of a control in Panel1's coordinates.
    int TopInPanel1(const QWidget* w) const;
    bool created_ = false;
    bool shown_ = false;
    bool closed_ = false;
    Byte lastHover_ = 0;
};

extern TForm1* Form1;

// A control of the main window by its path of object names ("FramePravy1/Label10"):
// each name is looked for below the previous one without entering the birth-data
// panels, the person-button panels, the popups and the settings panels, which
// only a path through them reaches.
QObject* FindControl(QObject* root, const std::string& path);
