// The registered windows, how each opening mode shows them, and the table of
// the main window's commands that open a window.
#include "shell/Openers.h"

#include <QApplication>
#include <QDesktopServices>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QWidget>
#include <cmath>
#include <map>

#include "core/Phrases.h"
#include "core/vypocty/houses.h"
#include "db/SilentAbort.h"
#include "shell/AppState.h"
#include "shell/Dotaz.h"
#include "shell/FrameOsobyUloz.h"
#include "shell/FramePravyVyber.h"
#include "shell/Hlavni.h"

// Starts at 1. The ButtRadyClick command sets it to 2 and the ButtInfoTextClick command sets it to
// 1 before FrmInfoText opens, so the one window can tell which command opened it.
Byte InfoTextMode = 1;

// Asks for the key in a masked text dialog parented on Form1. On cancel it returns false and
// leaves key as it was; on accept it writes whatever was typed into key, even empty text, and
// returns true. It is a std::function so other code can replace the prompt.
std::function<bool(std::string& key)> AskPictureServiceKey = [](std::string& key) {
    QInputDialog d(Form1);
    d.setWindowTitle(QString::fromStdString(GetPhrase(2211)));
    d.setLabelText(QString::fromStdString(GetPhrase(2210)));
    d.setTextEchoMode(QLineEdit::Password);
    d.setInputMode(QInputDialog::TextInput);
    // The long request wraps: the prompt keeps to a small screen's width.
    for (QLabel* l : d.findChildren<QLabel*>()) l->setWordWrap(true);
    if (d.exec() != QDialog::Accepted) return false;
    key = d.textValue().toStdString();
    return true;
};

namespace {

// Pairs a window's registration with a QPointer to its last window. The QPointer turns null by
// itself when that widget is destroyed, so a deleted window is never handed back.
struct Entry {
    WindowRegistration registration;
    QPointer<QWidget> last;  // the window last opened
};

// A function-local static is built on first use, so windows can register from anywhere without
// depending on initialization order. Being a std::map, its names come back sorted.
std::map<std::string, Entry>& Registry() {
    static std::map<std::string, Entry> registry;
    return registry;
}

// Returns a pointer into the map. Other insertions leave it valid, but it dangles once its own
// name is unregistered.
Entry* EntryOf(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : &it->second;
}

// Ends a local event loop when the watched window hides, closes or goes away.
class HideWatcher : public QObject {
public:
    // Two routes end the loop: the filter catches hide and close events, and the destroyed signal
    // catches a widget deleted outright.
    HideWatcher(QWidget* w, QEventLoop* loop) : loop_(loop) {
        w->installEventFilter(this);
        connect(w, &QObject::destroyed, loop, &QEventLoop::quit);
    }

protected:
    // Returning false lets the event carry on to the widget; only the local loop is told to stop.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide || e->type() == QEvent::Close) loop_->quit();
        return false;
    }

private:
    QEventLoop* loop_;
};

// Shows a window modally and waits until it has closed.
int ShowAndWait(QWidget* w) {
    // A QDialog runs its own exec and its result code is returned; any other widget yields 0
    // below.
    if (auto* d = qobject_cast<QDialog*>(w)) return d->exec();
    // show() can run handlers that close and delete the window, so each later use of w goes
    // through this guard.
    QPointer<QWidget> guard(w);
    const Qt::WindowModality before = w->windowModality();
    w->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    HideWatcher watcher(w, &loop);
    w->show();
    // The loop is entered only if the window is still alive and shown after show(); otherwise
    // nothing would ever quit it.
    if (guard && w->isVisible()) loop.exec(QEventLoop::DialogExec);
    // The watcher lives on this stack frame, so it is removed from a surviving widget before it
    // goes away, and the earlier modality is put back.
    if (guard) {
        guard->removeEventFilter(&watcher);
        guard->setWindowModality(before);
    }
    return 0;
}

void BringForward(QWidget* w) {
    // raise() does not restore a minimized window, so it is shown normally first.
    if (w->isMinimized()) w->showNormal();
    w->raise();
    w->activateWindow();
}

void HidePopups() {
    if (Form1) Form1->HidePopupPanels();
}

// Clamps the current slot to the last user slot. For example, a CurrentChartSlot of kUserSlots or
// more reads ChartSlots[kUserSlots - 1].
const Clovek& ShownSlot() { return ChartSlots[std::min<int>(CurrentChartSlot, kUserSlots - 1)]; }

bool Refuse(int phrase) {
    // Returns false so a precondition can end with return Refuse(n).
    ShowNotice(GetPhrase(phrase));
    return false;
}

}  // namespace

// ---- registry ------------------------------------------------------------------------

void RegisterWindow(const std::string& objectName, WindowRegistration registration) {
    // operator[] creates the entry if it is missing. Registering a name again replaces its
    // registration and forgets its last window, so FindWindow falls back to scanning top-level
    // widgets.
    Entry& e = Registry()[objectName];
    e.registration = std::move(registration);
    e.last = nullptr;
}

void UnregisterWindow(const std::string& objectName) { Registry().erase(objectName); }

bool IsWindowRegistered(const std::string& objectName) { return EntryOf(objectName) != nullptr; }

std::vector<std::string> RegisteredWindows() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : Registry()) names.push_back(name);
    return names;
}

// Looks in this order: the registry's last window while it is alive, even if hidden; then the
// first visible top-level widget with that object name; then the first hidden one; else null. It
// always gives null before QApplication exists.
QWidget* FindWindow(const char* objectName) {
    if (!qApp) return nullptr;
    const QString name = QString::fromLatin1(objectName);
    if (Entry* e = EntryOf(objectName); e && e->last) return e->last;
    // A shown one before a hidden one.
    QWidget* hidden = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name) {
            if (w->isVisible()) return w;
            if (!hidden) hidden = w;
        }
    return hidden;
}

QWidget* ExistingWindow(const std::string& objectName) { return FindWindow(objectName.c_str()); }

// Searches the window's children recursively and returns the first object with that name, or null
// for a null window.
QObject* WindowControl(const QWidget* window, const char* objectName) {
    if (!window) return nullptr;
    return window->findChild<QObject*>(QString::fromLatin1(objectName));
}

bool IsWindowShown(const std::string& objectName) {
    QWidget* w = ExistingWindow(objectName);
    return w && w->isVisible();
}

void CloseWindowIfShown(const std::string& objectName) {
    if (QWidget* w = ExistingWindow(objectName); w && w->isVisible()) w->close();
}

// Returns nullopt when the name is unregistered, when no window is made, or when the window is
// destroyed or left hidden by showing. Otherwise it returns 1, or in Modal mode the result of
// showModal or ShowAndWait.
std::optional<int> OpenWindow(const std::string& objectName, OpenMode mode) {
    Entry* e = EntryOf(objectName);
    if (!e) return std::nullopt;
    const WindowRegistration reg = e->registration;  // the window may register again while shown

    // One window of its kind beside the main window: brought forward, not made again.
    if (mode != OpenMode::Modal && reg.newEachOpening && e->last && e->last->isVisible()) {
        BringForward(e->last);
        return 1;
    }
    // Here showModal does all the work: the factory is not called and last is not updated.
    if (mode == OpenMode::Modal && reg.showModal && !reg.newEachOpening) return reg.showModal();

    QWidget* w = reg.window ? reg.window() : nullptr;
    if (!w) return std::nullopt;
    QPointer<QWidget> guard(w);
    // Closing now deletes the window, and guard turns null.
    if (reg.newEachOpening) w->setAttribute(Qt::WA_DeleteOnClose);
    // The entry is looked up again because the factory may have re-registered or unregistered the
    // name, which would leave e dangling.
    if (Entry* again = EntryOf(objectName)) again->last = w;
    // A window made for this opening is freed when it cannot be shown.
    auto freeMade = [&] {
        if (reg.newEachOpening && guard) delete guard.data();
    };
    try {
        // Whatever the modal run leaves behind is returned as is; freeMade is not called on this
        // path.
        if (mode == OpenMode::Modal) return reg.showModal ? reg.showModal() : ShowAndWait(w);
        if (w->isVisible()) {
            // Closing and showing again re-runs a persistent window's close and show handling. If
            // closing deleted it, nothing is shown and the null guard returns nullopt below.
            if (mode == OpenMode::Reshown && !reg.newEachOpening) {
                w->close();
                if (guard) w->show();
            } else {
                BringForward(w);
            }
        } else {
            w->show();
        }
    } catch (...) {
        freeMade();
        throw;
    }
    if (!guard) return std::nullopt;
    // A window that hid itself while being shown counts as not opened.
    if (!w->isVisible()) {
        freeMade();
        return std::nullopt;
    }
    return 1;
}

bool RunWindowOnce(const std::string& objectName) {
    Entry* e = EntryOf(objectName);
    if (!e || !e->registration.runOnce) return false;
    // The function is copied before the call, since the call may register the name again and
    // replace the stored one.
    const std::function<void()> run = e->registration.runOnce;
    run();
    return true;
}

bool HasWindowOpener(const std::string& objectName) { return IsWindowRegistered(objectName); }

bool OpenRegisteredWindow(const std::string& objectName) {
    if (!IsWindowRegistered(objectName)) return false;
    // The opening's result is dropped; true only means the name was registered.
    OpenWindow(objectName, OpenMode::Modal);
    return true;
}

// ---- the command table ---------------------------------------------------------------

namespace {

std::vector<CommandOpener> BuildCommandOpeners() {
    using M = OpenMode;
    std::vector<CommandOpener> t;
    // add returns a pointer into t that the next push_back may move, so each precondition or
    // prepare is attached right after its own add.
    auto add = [&](const char* command, const char* window, M mode, bool hide, bool animation = false) {
        CommandOpener c;
        c.command = command;
        c.window = window;
        c.mode = mode;
        c.hideFirst = hide;
        c.closeAnimationFirst = animation;
        t.push_back(std::move(c));
        return &t.back();
    };
    // Natal, partner and transit sections.
    add("CornerButton21Click", "FrmSumar", M::Modal, true);
    add("CornerButton19Click", "FrmPolohy", M::Modal, true);
    add("CornerButton23Click", "FrmAspektyNat", M::Modal, true);
    {
        CommandOpener* c = add("CornerButton27Click", "FrmKonstelace", M::Modal, true, true);
        // Before any person was loaded, the persons popup instead.
        c->precondition = [] {
            if (PersonLoaded) return true;
            if (Form1) Form1->CornerButton[8]->click();
            return false;
        };
        // An unsaved chart without a natal person is saved as a temporary person.
        c->prepare = [] {
            if (!(CurrentChartSlot == kNowSlot || CurrentChartSlot == kCompositeSlot) ||
                ChartSlots[kNatalSlot].ID != -1)
                return;
            const int id = SaveShownChartAsNewPerson();
            // A refused or failed save throws out of RunCommandOpener, so neither showIf nor the
            // window runs.
            if (id <= 0) throw SilentAbort{};
            TempPersonId = id;
        };
        // This is checked after prepare, so a slot beyond kNatalSlot still gets prepare's save but
        // no window.
        c->showIf = [] { return CurrentChartSlot <= kNatalSlot; };
    }
    add("CornerButton28Click", "FrmEfemeridy", M::Modal, true, true);
    add("CornerButton31Click", "FrmVyklady", M::Modal, true, true);
    add("CornerButton30Click", "FrmNumera", M::Modal, true, true);
    add("CornerButton35Click", "FrmTibet", M::Modal, false)->precondition = [] {
        return ShownSlot().CasNeznamy ? Refuse(1196) : true;  // "no birth time"
    };
    add("CornerButton38Click", "FrmKeltMay", M::Modal, false);
    add("CornerButtonBioClick", "FrmBio", M::Reshown, true);
    add("CornerButton36Click", "FrmTattvy", M::Modal, true)->precondition = [] {
        // The polar test first, north and south alike.
        if (std::fabs(ShownSlot().MistoSirka) >= kQuadrantHouseLatitudeLimit) return Refuse(1197);
        if (ShownSlot().CasNeznamy) return Refuse(1198);
        return true;
    };
    add("CornerButton24Click", "FrmAnimace", M::Modeless, false);
    add("CornerButton25Click", "FrmDirekce", M::Modeless, false);
    add("CornerButton26Click", "FrmAspektyObdobi", M::Modal, true, true)->precondition = [] {
        // Kinds 1 through kAspectKinds are checked, not index 0; one shown kind for the transit
        // slot is enough to open the window.
        for (int n = 1; n <= kAspectKinds; ++n)
            if (AspectShown[kTransitSlot][n]) return true;
        // "No aspect is switched on", then the aspect choice.
        ShowNotice(GetPhrase(67));
        if (Form1) Form1->FramePravy1->CornerButton12Click();
        return false;
    };
    // Settings section.
    add("CornerButton7Click", "FrmVyber", M::Modal, true);
    add("CornerButton5Click", "FrmOrbisy", M::Modal, true);
    add("ButtInfoClick", "FrmOsoby", M::Modal, true)->prepare = [] {
        // The persons window opens on no particular person and no new row, and stays open after a
        // save.
        PersonWindowState.PersonId = -1;
        PersonWindowState.NewPerson = false;
        PersonWindowState.CloseAfterSave = false;
    };
    add("CornerButton3Click", "FrmMista", M::Modal, true)->prepare = [] {
        PersonWindowState.PlaceId = 0;
        // The persons window's show and close handling runs once before the places window is first opened.
        if (!EditorOpenFlags[1]) RunWindowOnce("FrmOsoby");
        PlaceSyncEnabled = false;
    };
    add("CornerButton4Click", "FrmLC", M::Modal, true);
    add("CornerButton29Click", "FrmAstroVyklad", M::Modal, true);
    add("CornerButton34Click", "FrmNumVyklad", M::Modal, true);
    add("CornerSymbolClick", "FrmSymbol", M::Modal, true);
    add("Button7Click", "FrmColor", M::Modeless, true);
    // Top bar.
    add("ButtRadyClick", "FrmInfoText", M::Modal, false)->prepare = [] { InfoTextMode = 2; };
    add("ButtInfoTextClick", "FrmInfoText", M::Modal, false)->prepare = [] { InfoTextMode = 1; };
    add("ButtNovinkyClick", "FrmNovinky", M::Modal, false);
    // The extra menu.
    add("Button4Click", "FrmLunar", M::Modal, false);
    add("MenuItem15Click", "FrmSlunce", M::Reshown, false);
    add("MenuItem10Click", "FrmKalkulacka", M::Reshown, false);
    add("MenuItem12Click", "FrmNarozky", M::Modeless, false);
    add("MenuItem13Click", "FrmNasa", M::Modeless, false);
    return t;
}

}  // namespace

const std::vector<CommandOpener>& CommandOpeners() {
    // Built once on first call; pointers from FindCommandOpener stay valid for the rest of the
    // program.
    static const std::vector<CommandOpener> table = BuildCommandOpeners();
    return table;
}

const CommandOpener* FindCommandOpener(const std::string& command) {
    // A linear scan; the first entry with that command wins.
    for (const CommandOpener& c : CommandOpeners())
        if (c.command == command) return &c;
    return nullptr;
}

// Runs in this order: registration check, precondition (which may redirect and stop), hiding
// popups, closing FrmAnimace, prepare (which may throw), showIf, then OpenWindow. Any stop gives
// nullopt.
std::optional<int> RunCommandOpener(const std::string& command) {
    const CommandOpener* c = FindCommandOpener(command);
    // Without its window the command does nothing at all.
    if (!c || !IsWindowRegistered(c->window)) return std::nullopt;
    if (c->precondition && !c->precondition()) return std::nullopt;
    if (c->hideFirst) HidePopups();
    if (c->closeAnimationFirst) CloseWindowIfShown("FrmAnimace");
    if (c->prepare) c->prepare();
    if (c->showIf && !c->showIf()) return std::nullopt;
    return OpenWindow(c->window, c->mode);
}
