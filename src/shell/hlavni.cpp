// The main window: its creation, the start-up halves and the close.
#include "shell/Hlavni.h"
#include "shell/SettingsPanels.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <filesystem>

#include "core/AstroCalcul.h"
#include "core/astrocalcul/aspect_kinds.h"
#include "core/DateCodec.h"
#include "core/NumberFormat.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "core/Vypocty.h"
#include "shell/AppState.h"
#include "shell/Captions.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/FrameOsobyUloz.h"
#include "shell/FramePravyVyber.h"
#include "shell/Panels.h"
#include "shell/Program.h"
#include "shell/Pipeline.h"
#include "shell/Popups.h"
#include "shell/DataFolder.h"
#include "shell/Slots.h"
#include "shell/Tables.h"
#include "shell/Zone.h"
#include "shell/hlavni/widgets.h"
#include "ui/Language.h"
#include "ui/FadingNotice.h"
#include "ui/Handler.h"
#include "ui/Phrases.h"
#include "ui/Stacking.h"
#include "ui/Window.h"
#include "wheel/Kresli.h"
#include "ui/Keyboard.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent, bool openData) : QMainWindow(parent) {
    // The checks of the databases' files run while the window is built.
    if (openData) StartLookingAtDatabaseFiles(UserDataFolder());
    setObjectName("Form1");
    setWindowTitle("Orbelun");
    // The window starts on its screen, never larger than the screen's free area;
    // maximised, so that a window manager keeps its title bar on the screen too.
    const QScreen* sc = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect avail = sc ? sc->availableGeometry() : QRect(0, 0, 1280, 800);
    setGeometry(avail);
    setWindowState(windowState() | Qt::WindowMaximized);
    // Modal windows above the tool windows that stay on top, none narrower than its title.
    KeepWindowsInOrder();
    BuildLayout();
    ConnectHandlers();
    ConnectCommands();
    ConnectSettingsPanels(*this);
    StatusChangedHook = [this] { ShowStatus(); };
    ShowAspectFlagsHook = [this](const bool shown[kAspectKinds + 1]) {
        for (int n = 1; n <= kAspectKinds; ++n) CheckAspekty->SetChecked(n - 1, shown[n]);
    };
    Form1 = this;
    SelectSection(kNatalSection);
    if (openData) RunHandler([&] { FormCreate(); }, this);
}

TForm1::~TForm1() {
    StatusChangedHook = nullptr;
    ShowAspectFlagsHook = nullptr;
    SetWheelTarget(nullptr, {});
    if (Form1 == this) Form1 = nullptr;
}

void TForm1::FormCreate() {
    DataFolder = UserDataFolder();
    bool restored = false;
    if (OpenDatabases(restored) != StartupOutcome::Ready) return;
    // The rules of the tables, then the popups' lists over them.
    InstallTableHooks();
    new TMainPopups(this);

    // The language-dependent lists of the main window and the summary texts.
    ApplyLanguageTableOrderHook = [] {
        if (DB.TableStat && DB.TableStat->hasField(StateNameField)) DB.TableStat->setOrder({StateNameField});
        if (DB.TableMista && DB.TableMista->hasField(PlaceNameField)) DB.TableMista->setOrder({PlaceNameField});
    };
    ApplyLanguageMainWindowHook = [this] { RefillLanguageLists(); };
    ApplyLanguageSumTextsHook = [] { LoadSumTexts(); };

    ApplyVisualStyle();
    if (restored) TellRestored();
    MigrateOldColourKeys();
    created_ = true;
}

void TForm1::ApplyVisualStyle() {
    // Style 0, the default, is the built-in look like style 4; 1 to 3 are style files.
    // Only a whole number names a file: any other stored text is the default.
    double d = 0;
    const bool whole = ParseSettingNumber(ReadSetting(keys::vzhled), d) && d == std::floor(d);
    const int v = whole && d >= 1 && d <= 3 ? int(d) : 0;
    if (v == 0) {
        qApp->setStyleSheet(QString());
        return;
    }
    const QString file = Q(DataFolder + "style/s" + std::to_string(v) + ".s");
    QFile f(file);
    if (f.exists() && f.open(QIODevice::ReadOnly)) {
        qApp->setStyleSheet(QString::fromUtf8(f.readAll()));
    } else if (AppReady) {
        ShowNotice(GetPhrase(1186));  // "style file not found"
    }
}

void TForm1::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (!e->spontaneous()) ApplyKeyboardRules(this);
    if (shown_ || !created_) return;
    shown_ = true;
    RunHandler([&] { FormShow(); }, this);
}

void TForm1::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange) return;
    // Restored from maximised, the window manager gives back the size and place
    // the window was shown with, the whole available area for the inner part and
    // the title bar above the screen: the frame is brought inside once it stands there.
    const auto* change = static_cast<QWindowStateChangeEvent*>(e);
    const Qt::WindowStates whole = Qt::WindowMaximized | Qt::WindowFullScreen;
    if ((change->oldState() & whole) && !(windowState() & (whole | Qt::WindowMinimized))) PlaceFrameOnceKnown(this);
}

void TForm1::FormShow() {
    PersonLoaded = false;
    StartupDone = false;
    // Stored widths never make the window wider than its screen: a third of the window at most.
    SetSidePanelWidth(PanelLevy, ReadIntSetting(keys::PanelLevy));
    SetSidePanelWidth(PanelPravy, ReadIntSetting(keys::PanelPravy));
    {
        QSignalBlocker block(CheckJPGOpen);
        CheckJPGOpen->setChecked(ReadBoolSetting(keys::JPGOpen));
    }
    PanelUlozeno->hide();
    PanelKresli->hide();
    LoadOrbTable(&DB.personal);
    LanguageIndex = static_cast<Byte>(ReadIntSetting(keys::jazyk));
    LastAppliedLanguage = LanguageIndex;
    ApplyLanguage();
    ApplyToolkitLanguage(LanguageIndex);
    CurrentYear = QDate::currentDate().year();
    EditorOpenFlags[2] = false;
    AppReady = true;
    PlaceSyncEnabled = true;
    LCFromPerson = false;
    LoadAspectShowFlags();
    LoadObjectShowFlags();
    LoadSignRulers();
    InitFixedStarPositions();
    TempPersonId = 0;
    SaveNoticeEnabled = true;
    LoadAsteroids(&DB.program);
    LoadBodySlotCodes();
    FollowMainWindowZoneTables();
    CountBodies();
    FillBodySlotNames();
    FillObjectCheckList();
    CurrentChartSlot = kNowSlot;
    SetCheckTadyTed(true);
    SetWheelPicture();  // SetSlotToNow draws the first chart
    SetSlotToNow(true);
    EditorOpenFlags[1] = false;
    for (int s = 0; s < kChartSlots; ++s) ChartSlots[s].ID = kNoRowId;
    DegreesDecimal = ReadBoolSetting(keys::StupneDecimal);
    {
        QSignalBlocker a(FramePravy1->CheckKresliAspekty), b(FramePravy1->CheckBox1);
        FramePravy1->CheckKresliAspekty->setChecked(ReadBoolSetting(keys::KreslitAspekty(kNowSlot)));
        FramePravy1->CheckBox1->setChecked(ReadBoolSetting(keys::AspektDum(kNowSlot)));
    }
    // The transit panel has no time-not-given box and no sex row.
    for (QWidget* w : {static_cast<QWidget*>(FramePravy3->CheckCasNeznamyNativita), FramePravy3->GridPanelLayout2}) {
        w->setFixedHeight(0);
        w->hide();
    }
    std::error_code ec;
    ButtRady->setVisible(std::filesystem::exists(DataFolder + "rady.rtf", ec));
    CornerButton1Click();
    HidePopupPanels();
    if (StartupNewsCheck) StartupNewsCheck();
    TranslateMainForm();
    StartupDone = true;
    DataUpdatePending = false;
    if (!HasPhrase(1455)) {
        // The phrase table is older than the program: end so that the update can finish.
        DataUpdatePending = true;
        DialogText = "Program nyní bude ukončen, aby mohla být dokončena jeho aktualizace.";
        DialogMode = 2;
        if (!FrmDotaz) FrmDotaz = new TFrmDotaz(this);
        FrmDotaz->ShowModal();
        QTimer::singleShot(0, this, [this] { close(); });
    }
}

void TForm1::closeEvent(QCloseEvent* e) {
    if (!closed_) {
        closed_ = true;
        RunHandler([&] { FormClose(); }, this);
        e->accept();
        MainWindowClosed();
        return;
    }
    e->accept();
}

void TForm1::FormClose() {
    if (!created_) return;
    // A setting refused from here on is named in the close's one message.
    MuteSettingsRefusalNotice(true);
    if (PanelLevy->width() > 9) WriteIntSetting(keys::PanelLevy, RoundHalfEvenInt(PanelLevy->width()));
    if (PanelPravy->width() > 9) WriteIntSetting(keys::PanelPravy, RoundHalfEvenInt(PanelPravy->width()));
    TellCloseFailures(CloseDatabases());
}

