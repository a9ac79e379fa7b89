// Window: the skeleton every window of the program is built on.
//
//   class TFrmLC : public Window<TFrmLC> {          // a dialog
//   class TFrmColor : public Window<TFrmColor, FormWidget> {   // a plain window
//   class TFrmEfemeridy : public Window<TFrmEfemeridy, TPeriodWindow> {
//
// What it does for the window:
// - the modal opening (`ShowModal`) through the window's test seam
//   (`ModalSeam`): exec() without a seam; with one, the window is shown without
//   waiting, handed to the seam, which plays the user, and rejected when the
//   seam left it open;
// - on each show the program makes (not a show the system repeats, such as
//   restoring a minimised window): the translate hook `Translate`, then
//   `FormShow`, then `PlaceWindow` (size and place), all in one guard;
//   `RunFormShowAfterTheShow` moves FormShow after the show;
// - on every way of closing (the close button, Escape, accept or reject, the
//   window's own buttons): `FormClose`, once per close; `MayClose` can hold a
//   close back (a search still running);
// - after PlaceWindow (and after a FormShow that runs after the show), the
//   window, which may have grown to its contents, made at least as wide as its
//   title (`WidenToTitle`), fitted to the available area of its screen and
//   placed inside it (`FitWindowToScreen`);
// - once the window manager has put its frame around the window (which it
//   does only after the show, so a place given before counted for the inner
//   area): the frame at the place the program gave, inside the screen
//   (`PlaceFramedWindow`), so a stored place is always the frame's;
// - the window's global pointer (`FrmLC`) cleared when the window is destroyed;
// - `On(sender, signal, &W::Handler)`, the one way the window connects a
//   control's signal to its handler;
// - a language switch (`RetranslateOpenWindows`) reaching the window while it
//   is open: `LanguageChanged`, which by default runs the translate hook and
//   which a window whose tables, pictures or dates hold language-dependent
//   texts extends to write them again. A window built but hidden gets its
//   translate hook before its next show, as at every show.
// The hooks and the handlers run through `RunHook`, which guards them with
// RunHandler.
#pragma once

#include <QCloseEvent>
#include <QDialog>
#include <QShowEvent>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>

#include "ui/Controls.h"
#include "ui/Handler.h"
#include "ui/Keyboard.h"

// Widens a window to its title (WidenToTitle), shrinks it to the available
// area of its screen where it is larger (never below its minimum size) and
// moves it inside that area; a dialog the program has not placed itself stands
// over the middle of its parent first.
void FitWindowToScreen(QWidget* window);

// What a window manager's frame, known only after the show, asks of a window
// shown at `wanted` (the place of its frame that the program gave): the frame
// at `wanted` where the window manager put the inner area there instead, and
// the whole frame (title bar and borders) inside the available area of the
// screen, the window shrunk where it must be.
enum class FramedPlace {
    NoFrame,   // no frame known yet: nothing done
    Framed,    // the frame kept inside the screen
    Replaced,  // the inner area stood at `wanted`: the frame moved there (and inside the screen)
};
FramedPlace PlaceFramedWindow(QWidget* window, QPoint wanted);
// The inner area of a window whose frame has the margins `frame`, moved and
// shrunk (never below `minimum`) so that the whole frame, title bar included,
// stands inside `area`; `frameAt` is where the frame's top left corner stands
// now (it is moved only as far as the area asks).
QRect FrameInsideArea(QPoint frameAt, QSize inner, QMargins frame, QRect area, QSize minimum);

// The width a window needs for its whole title in the window manager's title
// bar: the title in the application's bold font and room for the bar's icon
// and buttons.
int TitleWidth(const QWidget* window);
// Widens a window that is narrower than TitleWidth to it (as far as the
// available area of its screen allows), keeping a dialog centred where it
// stood; windows without a title bar (popups, tool tips, frameless) and
// maximised ones are left as they are. Qt goes on sizing a window it sizes to
// its contents.
void WidenToTitle(QWidget* window);
// Takes the window's place of now as its frame's and runs PlaceFramedWindow
// from the event loop as soon as the frame is known, until the frame has stood
// where it belongs for a few checks (a window manager that puts none ends the
// wait after a while). Returns at once.
void PlaceFrameOnceKnown(QWidget* window);

// After a change of the program's language: every window of the skeleton that
// stands open (shown, a minimised one too) writes its texts anew, in the order
// the windows were made. The main window is translated by its own switch.
void RetranslateOpenWindows();

namespace windowskeleton {

// Each window of the skeleton, known to RetranslateOpenWindows from its
// making to its end.
class LanguageFollower {
public:
    LanguageFollower();
    virtual ~LanguageFollower();
    LanguageFollower(const LanguageFollower&) = delete;
    LanguageFollower& operator=(const LanguageFollower&) = delete;
    // The window's texts in the language of now, when it stands open.
    virtual void FollowLanguage() = 0;
};

// The property that marks a window of the skeleton.
inline constexpr const char* kSkeletonWindow = "orbelunSkeletonWindow";

// The show and close handling shared by dialogs and plain windows.
template <class Base>
class Hooks : public Base, public LanguageFollower {
public:
    explicit Hooks(QWidget* parent = nullptr, Qt::WindowFlags flags = {}) : Base(parent, flags) {
        // The skeleton widens its windows itself, once its title is translated.
        this->setProperty(kSkeletonWindow, true);
    }
    ~Hooks() override {
        if (clearGlobal_) clearGlobal_();
    }

    void FollowLanguage() override {
        if (!this->isVisible()) return;
        RunHook([this] { LanguageChanged(); });
    }

    // The window's own show handling, once per show the program makes.
    virtual void FormShow() {}
    // The window's own closing, once on every way of closing.
    virtual void FormClose() {}
    // Its show and close handling once, without putting it on the screen.
    void ShowAndCloseOnce() {
        RunHook([this] {
            Translate();
            FormShow();
        });
        closing_ = true;
        RunHook([this] { FormClose(); });
        closing_ = false;
    }

protected:
    // The global pointer the destructor clears when it still points at this window.
    template <class W>
    void ClearOnDestroy(W*& global) {
        clearGlobal_ = [this, &global] {
            if (global == this) global = nullptr;
        };
    }
    // The translate hook: the window's captions in the language of the moment;
    // runs just before FormShow (and the window calls it where captions must
    // change between shows).
    virtual void Translate() {}
    // A language switch while the window is open: the translate hook, and in a
    // window that extends it everything else it shows in words or dates (table
    // rows, pictures, captions made from data).
    virtual void LanguageChanged() { Translate(); }
    // The window's size and place on the screen, after FormShow.
    virtual void PlaceWindow() {}
    // From now on FormShow runs once the window stands on the screen (from the
    // event loop, after the show), so a notice it opens never opens inside the
    // show; a show while one is waiting adds none.
    void RunFormShowAfterTheShow() { formShowLater_ = true; }
    // False holds a close back; the window then stays open.
    virtual bool MayClose() { return true; }
    // The guard the hooks run through (a window that counts its own handlers
    // runs them through its counter).
    virtual void RunHook(const std::function<void()>& body) { RunHandler(body, this); }

    void showEvent(QShowEvent* e) override {
        Base::showEvent(e);
        if (e->spontaneous()) return;
        ApplyKeyboardRules(this);
        RunHook([this] {
            Translate();
            if (!formShowLater_) FormShow();
            PlaceWindow();
            FitWindowToScreen(this);
            AwaitFrame();
        });
        if (!formShowLater_ || formShowWaiting_) return;
        formShowWaiting_ = true;
        QTimer::singleShot(0, this, [this] {
            RunHook([this] {
                FormShow();
                FitWindowToScreen(this);
                AwaitFrame();
            });
            formShowWaiting_ = false;
        });
    }
    // True when the close may go on: FormClose has run (or a close is already
    // under way: a second close inside FormClose is left to the first).
    bool BeginClose() {
        if (closing_ || !MayClose()) return false;
        closing_ = true;
        RunHook([this] { FormClose(); });
        closing_ = false;
        return true;
    }

private:
    // The place just given is the frame's.
    void AwaitFrame() { PlaceFrameOnceKnown(this); }

    std::function<void()> clearGlobal_;
    bool closing_ = false;
    bool formShowLater_ = false, formShowWaiting_ = false;
};

}  // namespace windowskeleton

// The base of a dialog window: every close ends in done().
class FormDialog : public windowskeleton::Hooks<QDialog> {
public:
    using Hooks::Hooks;

    void done(int r) override {
        if (BeginClose()) QDialog::done(r);
    }
};

// The base of a window that is not a dialog: every close ends in closeEvent().
class FormWidget : public windowskeleton::Hooks<QWidget> {
public:
    using Hooks::Hooks;

protected:
    void closeEvent(QCloseEvent* e) override {
        if (!BeginClose()) {
            e->ignore();
            return;
        }
        QWidget::closeEvent(e);
    }
};

// The window class W on its base (FormDialog, FormWidget or a shared base
// built on one of them), with its test seam and modal opening.
template <class W, class Base = FormDialog>
class Window : public Base {
public:
    using Base::Base;
    // The window with its object name; `global` (FrmLC) is cleared when the
    // window is destroyed while it still points at it.
    Window(QWidget* parent, const char* objectName, W*& global) : Base(parent) {
        this->setObjectName(objectName);
        this->ClearOnDestroy(global);
    }
    // The same with the window's flags (a tool window).
    Window(QWidget* parent, Qt::WindowFlags flags, const char* objectName, W*& global) : Base(parent, flags) {
        this->setObjectName(objectName);
        this->ClearOnDestroy(global);
    }

    // Test seam: when set, ShowModal shows the window without waiting and hands
    // it to the seam, which plays the user; the window is closed afterwards
    // unless the seam closed it.
    static inline std::function<void(W&)> ModalSeam;

    // Shows the window modally (through the seam when one is set); the result
    // of the dialog, Rejected unless it was accepted.
    int ShowModal() { return ShowModalThroughSeam(static_cast<W&>(*this), ModalSeam); }

protected:
    // Connects `signal` of `sender` to the window's handler `&W::Handler` (or a
    // small lambda), run through the window's guard `RunHook`; the handler
    // takes none or the first of the signal's arguments (ui/Handler.h).
    template <class Sender, class Signal, class Handler>
    QMetaObject::Connection On(Sender* sender, Signal signal, Handler handler) {
        return handlerconnect::Connect(static_cast<W*>(this), sender, signal, handler,
                                       [this](const std::function<void()>& body) { this->RunHook(body); });
    }
};
