// The main window's commands: the buttons of the left sections, the top bar,
// the extra menu and the keyboard shortcuts. The windows they open go through
// the opener table (Openers.h).
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageWriter>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QUrl>
#include <filesystem>

#include "core/Phrases.h"
#include "core/Settings.h"
#include "shell/AppState.h"
#include "shell/Dotaz.h"
#include "shell/FrameOsobyUloz.h"
#include "shell/FramePravyVyber.h"
#include "shell/Hlavni.h"
#include "shell/News.h"
#include "shell/Openers.h"
#include "shell/Panels.h"
#include "shell/Pipeline.h"
#include "shell/Slots.h"
#include "ui/Files.h"
#include "ui/Handler.h"
#include "ui/Phrases.h"
#include "ui/map/ServiceUrl.h"
#include "wheel/Kresli.h"

namespace {

// The filter the picture's save dialog offers, with its default suffix passed beside it.
const char* const kPictureFilter = "JPG (*.jpg *.JPG)";

// Set on the window while the probe of the picture service runs: a second click meanwhile does nothing.
const char* const kPictureProbe = "pictureProbeRunning";

}  // namespace

void TForm1::ConnectCommands() {
    // Left sections; the partner and transit copies share the natal handlers.
    struct Bind {
        int button;
        void (TForm1::*handler)();
    };
    // Each entry binds a button index of CornerButton to a handler. The partner and transit copies
    // repeat the natal handler: 12 and 16 with 21, 11 and 17 with 19, and 10 and 18 with 23.
    // Buttons 32 and 33 share 31's handler, and 37 shares 36's.
    const Bind binds[] = {
        {21, &TForm1::CornerButton21Click}, {12, &TForm1::CornerButton21Click}, {16, &TForm1::CornerButton21Click},
        {19, &TForm1::CornerButton19Click}, {11, &TForm1::CornerButton19Click}, {17, &TForm1::CornerButton19Click},
        {23, &TForm1::CornerButton23Click}, {10, &TForm1::CornerButton23Click}, {18, &TForm1::CornerButton23Click},
        {27, &TForm1::CornerButton27Click}, {28, &TForm1::CornerButton28Click}, {31, &TForm1::CornerButton31Click},
        {32, &TForm1::CornerButton31Click}, {33, &TForm1::CornerButton31Click}, {30, &TForm1::CornerButton30Click},
        {35, &TForm1::CornerButton35Click}, {38, &TForm1::CornerButton38Click}, {36, &TForm1::CornerButton36Click},
        {37, &TForm1::CornerButton36Click}, {24, &TForm1::CornerButton24Click}, {13, &TForm1::CornerButton13Click},
        {14, &TForm1::CornerButton14Click}, {15, &TForm1::CornerButton15Click}, {25, &TForm1::CornerButton25Click},
        {26, &TForm1::CornerButton26Click}, {7, &TForm1::CornerButton7Click},   {5, &TForm1::CornerButton5Click},
        {2, &TForm1::ButtInfoClick},        {3, &TForm1::CornerButton3Click},   {4, &TForm1::CornerButton4Click},
        {29, &TForm1::CornerButton29Click}, {34, &TForm1::CornerButton34Click},
    };
    for (const Bind& b : binds) On(this, CornerButton[b.button], &QAbstractButton::clicked, b.handler);
    On(this, CornerButtonBio, &QAbstractButton::clicked, &TForm1::CornerButtonBioClick);
    On(this, CornerSymbol, &QAbstractButton::clicked, &TForm1::CornerSymbolClick);
    On(this, Button7, &QAbstractButton::clicked, &TForm1::Button7Click);
    // Top bar and the extra menu.
    On(this, ButtJPG, &QAbstractButton::clicked, &TForm1::ButtJPGClick);
    // Clicks only: the program's own fill writes nothing.
    On(this, CheckJPGOpen, &QAbstractButton::clicked, &TForm1::CheckJPGOpenChange);
    On(this, Button8, &QAbstractButton::clicked, &TForm1::Button8Click);
    On(this, ButtManual, &QAbstractButton::clicked, &TForm1::ButtManualClick);
    On(this, ButtRady, &QAbstractButton::clicked, &TForm1::ButtRadyClick);
    On(this, ButtInfoText, &QAbstractButton::clicked, &TForm1::ButtInfoTextClick);
    On(this, ButtNovinky, &QAbstractButton::clicked, &TForm1::ButtNovinkyClick);
    // The menu item MenuItem11 runs Button4Click, the extra menu's first opener.
    On(this, MenuItem11, &QAction::triggered, &TForm1::Button4Click);
    On(this, MenuItem15, &QAction::triggered, &TForm1::MenuItem15Click);
    On(this, MenuItem10, &QAction::triggered, &TForm1::MenuItem10Click);
    On(this, MenuItem12, &QAction::triggered, &TForm1::MenuItem12Click);
    On(this, MenuItem13, &QAction::triggered, &TForm1::MenuItem13Click);

    // The shortcuts: a menu that is never shown, its items on the window.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    struct Item {
        const char* text;
        QKeySequence key;
        void (TForm1::*handler)();
    };
    const Item items[] = {
        {"Osoba", QKeySequence(Qt::CTRL | Qt::Key_O), &TForm1::MenuItem1Click},
        {"Místo", QKeySequence(Qt::CTRL | Qt::Key_M), &TForm1::MenuItem2Click},
        {"Nativita", QKeySequence(Qt::Key_F5), &TForm1::MenuItem3Click},
        {"Partner", QKeySequence(Qt::Key_F6), &TForm1::MenuItem4Click},
        {"Tranzit", QKeySequence(Qt::Key_F7), &TForm1::MenuItem5Click},
        {"Tady a teď", QKeySequence(Qt::Key_F8), &TForm1::MenuItem6Click},
        {"Uložit", QKeySequence(Qt::CTRL | Qt::Key_S), &TForm1::MenuItem7Click},
        {"Uložit jako", QKeySequence(Qt::Key_F12), &TForm1::MenuItem8Click},
        {"Nová osoba", QKeySequence(Qt::CTRL | Qt::Key_N), &TForm1::MenuItem9Click},
    };
    // n runs from 1 to 9, so items[n - 1] pairs with the object name "MenuItem<n>" and the slot
    // MenuItem[n]. The MenuItem array therefore needs indices up to 9.
    for (int n = 1; n <= 9; ++n) {
        const Item& it = items[n - 1];
        QAction* a = PopupMenu1->addAction(QString::fromUtf8(it.text));
        a->setObjectName(QStringLiteral("MenuItem%1").arg(n));
        a->setShortcut(it.key);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        On(this, a, &QAction::triggered, it.handler);
        MenuItem[n] = a;
    }

    // ButtJPGClick asks for the file through this function object and treats an unset one as a
    // cancelled dialog.
    SaveDialog1 = [this](const QString& folder, const QString& filter, const QString& suffix) {
        return ChooseSaveFile(this, folder, filter, suffix);
    };
    // The windows the sections and the wheel close or open, through the opener table.
    CloseAnimationWindow = [] { CloseWindowIfShown("FrmAnimace"); };
    CloseDirectionsWindow = [] { CloseWindowIfShown("FrmDirekce"); };
    // The info window is closed first when shown, so the modal one opens anew for the object now
    // chosen.
    ShowObjectDetail = [] {
        CloseWindowIfShown("FrmInfo");
        OpenWindow("FrmInfo", OpenMode::Modal);
    };
    StartupNewsCheck = [this] { StartNewsCheck(this); };
}

// ---- left sections -------------------------------------------------------------------

void TForm1::CornerButton21Click() { RunCommandOpener("CornerButton21Click"); }
void TForm1::CornerButton19Click() { RunCommandOpener("CornerButton19Click"); }
void TForm1::CornerButton23Click() { RunCommandOpener("CornerButton23Click"); }
void TForm1::CornerButton27Click() { RunCommandOpener("CornerButton27Click"); }
void TForm1::CornerButton28Click() { RunCommandOpener("CornerButton28Click"); }
void TForm1::CornerButton31Click() { RunCommandOpener("CornerButton31Click"); }
void TForm1::CornerButton30Click() { RunCommandOpener("CornerButton30Click"); }
void TForm1::CornerButton35Click() { RunCommandOpener("CornerButton35Click"); }
void TForm1::CornerButton38Click() { RunCommandOpener("CornerButton38Click"); }
void TForm1::CornerButtonBioClick() { RunCommandOpener("CornerButtonBioClick"); }
void TForm1::CornerButton36Click() { RunCommandOpener("CornerButton36Click"); }
void TForm1::CornerButton24Click() { RunCommandOpener("CornerButton24Click"); }
void TForm1::CornerButton25Click() { RunCommandOpener("CornerButton25Click"); }
void TForm1::CornerButton26Click() { RunCommandOpener("CornerButton26Click"); }
void TForm1::CornerButton5Click() { RunCommandOpener("CornerButton5Click"); }
void TForm1::ButtInfoClick() { RunCommandOpener("ButtInfoClick"); }
void TForm1::CornerButton3Click() { RunCommandOpener("CornerButton3Click"); }
void TForm1::CornerButton4Click() { RunCommandOpener("CornerButton4Click"); }
void TForm1::CornerButton29Click() { RunCommandOpener("CornerButton29Click"); }
void TForm1::CornerButton34Click() { RunCommandOpener("CornerButton34Click"); }
void TForm1::CornerSymbolClick() { RunCommandOpener("CornerSymbolClick"); }
void TForm1::Button7Click() { RunCommandOpener("Button7Click"); }

void TForm1::CornerButton13Click() {
    // The section is switched only when the combined chart could be made.
    if (MakeCombinedChart()) SelectSection(kNatalSection);
}

void TForm1::CornerButton14Click() {
    MakeComposite();
    SelectSection(kNatalSection);
}

void TForm1::CornerButton15Click() { SwapNatalPartner(); }

void TForm1::CornerButton7Click() {
    const std::optional<int> answer = RunCommandOpener("CornerButton7Click");
    // Only an accepted dialog goes on; a closed or missing dialog leaves the chart as it was.
    if (!answer || *answer != QDialog::Accepted) return;
    // The new choice of objects into the chart shown, at most the natal one.
    CountBodies();
    BuildBodyMasks();
    // Slots after the natal one fall back to it, and the natal slot and earlier ones stay.
    CurrentChartSlot = std::min<Byte>(CurrentChartSlot, kNatalSlot);
    ComputeChart(CurrentChartSlot);
    SelectSection(kNatalSection);
}

// ---- top bar -------------------------------------------------------------------------

QString TForm1::SaveDialog1Show() {
    // The picture folder lies under the data folder and is created when missing; a failed mkpath
    // shows up only as a dialog in a folder that is not there.
    const QString folder = Q(DataFolder + "Foto");
    QDir().mkpath(folder);
    return folder;
}

void TForm1::ButtJPGClick() {
    // Open popups are hidden before the modal save dialog appears.
    HidePopupPanels();
    const QString folder = SaveDialog1Show();
    QString path = SaveDialog1 ? SaveDialog1(folder, QString::fromLatin1(kPictureFilter), QStringLiteral("jpg"))
                               : QString();
    if (path.isEmpty()) return;  // cancelled
    // The path is completed with the "jpg" suffix where it lacks one, before the image is written.
    path = WithDefaultSuffix(path, QStringLiteral("jpg"));
    QString reason;
    if (!SavePicture(Image1->image, path, reason)) {
        // "The file could not be saved." with its name and the reason; nothing is opened.
        ShowNotice(GetPhrase(1912) + "\n" + path.toStdString() + "\n" + reason.toStdString());
        return;
    }
    // The saved picture is opened only when the open-after-save setting is on and a system opener
    // is set.
    if (ReadBoolSetting(keys::JPGOpen) && OpenWithSystem) OpenWithSystem(path);
}

// The setting follows the box's checked state after the user's click.
void TForm1::CheckJPGOpenChange() { WriteBoolSetting(keys::JPGOpen, CheckJPGOpen->isChecked()); }

void TForm1::Button8Click() {
    // Under the middle of the button.
    const QPoint at = Button8->mapToGlobal(QPoint(RoundHalfEvenInt(Button8->width() / 2.0), Button8->height()));
    PopupMenuExtra->popup(at);
}

void TForm1::ButtManualClick() {
    // Language indices 0 and 1 get ManualOB4.pdf, and any higher index gets ManualOE.pdf.
    const std::string file = DataFolder + (LanguageIndex > 1 ? "ManualOE.pdf" : "ManualOB4.pdf");
    std::error_code ec;
    // The error-code overload reports a folder, a missing file or an unreadable path as false
    // instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec)) {
        ShowNotice(GetPhrase(1194));  // "the manual is missing"
        return;
    }
    if (OpenWithSystem) OpenWithSystem(Q(file));
}

void TForm1::ButtRadyClick() { RunCommandOpener("ButtRadyClick"); }
void TForm1::ButtInfoTextClick() { RunCommandOpener("ButtInfoTextClick"); }

void TForm1::ButtNovinkyClick() {
    // A registered news window is opened through the opener table; otherwise the news document
    // goes to the system viewer when it exists.
    if (IsWindowRegistered("FrmNovinky")) {
        RunCommandOpener("ButtNovinkyClick");
        return;
    }
    // Without a news window the document opens in the system's viewer.
    const QString doc = Q(DataFolder + NewsBaseName() + ".rtf");
    if (QFileInfo::exists(doc) && OpenWithSystem) OpenWithSystem(doc);
}

// ---- the extra menu ------------------------------------------------------------------

void TForm1::Button4Click() { RunCommandOpener("Button4Click"); }
void TForm1::MenuItem15Click() { RunCommandOpener("MenuItem15Click"); }
void TForm1::MenuItem10Click() { RunCommandOpener("MenuItem10Click"); }
void TForm1::MenuItem12Click() { RunCommandOpener("MenuItem12Click"); }

void TForm1::MenuItem13Click() {
    // The open window comes forward; a probe under way is waited for.
    if (IsWindowShown("FrmNasa")) {
        RunCommandOpener("MenuItem13Click");
        return;
    }
    // Without a registered window, or while a probe runs, the click does nothing.
    if (!IsWindowRegistered("FrmNasa") || property(kPictureProbe).toBool()) return;
    // Without a key the service answers nothing: the user gives it once, and it is kept.
    if (QString::fromStdString(ReadSetting(keys::NASAApiKey)).trimmed().isEmpty()) {
        std::string key;
        if (!AskPictureServiceKey || !AskPictureServiceKey(key)) return;
        key = QString::fromStdString(key).trimmed().toStdString();
        if (key.empty()) return;
        WriteSetting(keys::NASAApiKey, key);
    }
    // The probe connects only to a service the window may ask.
    const QUrl service(Q(ReadSetting(keys::PictureServiceUrl)).trimmed());
    // The reachability probe is made only to an address that IsAcceptedServiceUrl allows;
    // otherwise the user is told and nothing connects.
    if (!IsAcceptedServiceUrl(service)) {
        ShowNotice(GetPhrase(4981));  // "the service's address in the settings is not allowed"
        return;
    }
    const quint16 port = static_cast<quint16>(service.port(service.scheme().toLower() == "http" ? 80 : 443));
    // The flag is set before the probe starts and cleared first in its answer, so a click after a
    // failure notice can probe again.
    setProperty(kPictureProbe, true);
    IsHostReachable(service.host(), port, this, [this](bool reachable) {
        setProperty(kPictureProbe, false);
        RunHandler([&] {
            if (reachable) {
                RunCommandOpener("MenuItem13Click");
                return;
            }
            // "The picture service cannot be reached." + "Try again later."
            ShowNotice(GetPhrase(1508) + "\r" + GetPhrase(1509));
        }, this);
    });
}

// ---- shortcuts -----------------------------------------------------------------------

void TForm1::MenuItem1Click() {
    // Ctrl+O opens the persons popup only for the slots up to and including the partner slot.
    if (CurrentChartSlot <= kPartnerSlot) CornerButton[8]->click();  // the persons popup
}

void TForm1::MenuItem2Click() {
    // Another place only while the shown slot's place row takes one.
    const TFramePravy* p = PanelOfSlot(CurrentChartSlot);
    // Nothing happens without a panel for the shown slot, or while its place row or place button
    // is disabled.
    if (!p || !p->GridPanelLayout3->isEnabled() || !p->CornerButton9->isEnabled()) return;
    FramePravy1->CornerButton9Click();
}

void TForm1::MenuItem3Click() {
    // Each of these shortcuts switches only when its slot is not already shown; F5 does so only
    // from a slot after the natal one.
    if (CurrentChartSlot > kNatalSlot) Label3Click();
}

void TForm1::MenuItem4Click() {
    if (CurrentChartSlot != kPartnerSlot) Label4Click();
}

void TForm1::MenuItem5Click() {
    if (CurrentChartSlot != kTransitSlot) Label5Click();
}

void TForm1::MenuItem6Click() {
    // The now-chart is built from the natal section, so any other slot except the now slot first
    // switches to natal.
    if (CurrentChartSlot != kNowSlot && CurrentChartSlot != kNatalSlot) MenuItem3Click();
    CornerButton6Click();
}

namespace {

// A person button of the shown slot's own panel, pressed only while it is enabled.
void PressPersonButton(int slot, QPushButton* TFrameUlozOsoby::*button) {
    // Only the natal and partner slots have person buttons; a missing panel or a disabled button
    // leaves the shortcut without effect.
    if (slot != kNatalSlot && slot != kPartnerSlot) return;
    TFrameUlozOsoby* b = PersonButtonsOfSlot(slot);
    // click() runs the button's own handlers, just as a mouse click would.
    if (b && (b->*button)->isEnabled()) (b->*button)->click();
}

}  // namespace

// Ctrl+S, F12 and Ctrl+N press the panel's CornerButton13, CornerButton14 and CornerButton16
// respectively.
void TForm1::MenuItem7Click() { PressPersonButton(CurrentChartSlot, &TFrameUlozOsoby::CornerButton13); }
void TForm1::MenuItem8Click() { PressPersonButton(CurrentChartSlot, &TFrameUlozOsoby::CornerButton14); }
void TForm1::MenuItem9Click() { PressPersonButton(CurrentChartSlot, &TFrameUlozOsoby::CornerButton16); }
