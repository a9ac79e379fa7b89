// Openers: how the main window's commands open the program's other windows.
//
// Each window registers itself under its object name ("FrmSumar"); a command
// names the window it opens and how (the command table below). A command whose
// window is not registered does nothing visible. The modeless tool windows stay
// beside the main window: the ones the table marks Reshown are closed first when
// shown and then shown again, the others are brought forward when already shown.
// A window created anew for each opening frees itself when closed, and is freed
// when showing it fails.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Konstanty.h"
#include "ui/Files.h"

class QWidget;

enum class OpenMode {
    Modal,     // shown and waited for
    Modeless,  // shown without waiting; brought forward when already shown
    Reshown,   // shown without waiting; closed first when already shown
};

struct WindowRegistration {
    // The window, made when it must be (a window of newEachOpening: a new one on
    // every call); null when it cannot be made.
    std::function<QWidget*()> window;
    // Created anew for each opening and freed when closed (places, colours, picture of the day).
    bool newEachOpening = false;
    // The window's own modal showing, when it has one (it waits and returns the
    // dialog's result); otherwise the opener shows the window modally itself.
    std::function<int()> showModal;
    // Its show and close handling once, without putting it on the screen (the
    // persons window before the places window is first opened).
    std::function<void()> runOnce;
};

// Registers a window under its object name (again: replaces the registration).
void RegisterWindow(const std::string& objectName, WindowRegistration registration);
void UnregisterWindow(const std::string& objectName);
bool IsWindowRegistered(const std::string& objectName);
// The object names of the registered windows, in name order.
std::vector<std::string> RegisteredWindows();

// The window of that object name while it exists (the last one opened, else a
// top-level window of that name), or null. Nothing is created.
QWidget* FindWindow(const char* objectName);
QWidget* ExistingWindow(const std::string& objectName);
// A control of a window by object name (searched below the window), or null.
QObject* WindowControl(const QWidget* window, const char* objectName);
template <class T>
T* WindowControlAs(const QWidget* window, const char* objectName) {
    return qobject_cast<T*>(WindowControl(window, objectName));
}
bool IsWindowShown(const std::string& objectName);
// Closes the window when it is shown.
void CloseWindowIfShown(const std::string& objectName);

// Opens a registered window. Nothing (and no window made) when it is not
// registered or cannot be made; otherwise the dialog's result for a modal
// window and 1 for a modeless one.
std::optional<int> OpenWindow(const std::string& objectName, OpenMode mode);
// Runs the registered show-and-close of a window; false when it has none.
bool RunWindowOnce(const std::string& objectName);

// The short forms for the windows the main window's panels open modally.
bool HasWindowOpener(const std::string& objectName);
// Opens a registered window modally; false when it is not registered.
bool OpenRegisteredWindow(const std::string& objectName);

// ---- the command table ---------------------------------------------------------

struct CommandOpener {
    std::string command;  // handler name: "CornerButton21Click"
    std::string window;   // object name of the window it opens
    OpenMode mode = OpenMode::Modal;
    bool hideFirst = false;            // HidePopupPanels
    bool closeAnimationFirst = false;  // the animation window closed when shown
    // Checked first; false refuses the command (after its notice).
    std::function<bool()> precondition;
    // After the popups and the animation window, before the window opens.
    std::function<void()> prepare;
    // Checked last; false: the window does not open.
    std::function<bool()> showIf;
};

// Every command of the main window that opens a window, in the order of the
// left sections, the settings, the top bar and the extra menu.
const std::vector<CommandOpener>& CommandOpeners();
const CommandOpener* FindCommandOpener(const std::string& command);
// Runs a command of the table: precondition, popups hidden, animation window
// closed, preparation, then the window in its mode. Nothing at all when its
// window is not registered; nothing opened when the command was refused or the
// window did not open.
std::optional<int> RunCommandOpener(const std::string& command);

// ---- values handed to the windows before they open --------------------------------

// The about and tips window: 1 the about box, 2 the tips document.
extern Byte InfoTextMode;

// ---- the outside world -------------------------------------------------------------

// Asks the user for the key of the picture-of-the-day service (the input
// hidden): true with the key typed, false when cancelled. Tests replace it.
extern std::function<bool(std::string& key)> AskPictureServiceKey;
