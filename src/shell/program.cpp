// The program's run: message boxes, the end with the main window, termination signals.
#include "shell/Program.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

#include "shell/Databases.h"
#include "ui/FirstExposure.h"

namespace {

bool endWithMainWindow = false;
int signalPipe[2] = {-1, -1};

void OnTerminationSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

void ShowPlatformMessage(const std::string& text) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Orbelun"), QString::fromStdString(text), QMessageBox::Ok);
    box.exec();
}

void EndProgramWithMainWindow(bool on) {
    endWithMainWindow = on;
    // The last window closed must not end the loop behind the main window's back:
    // a message box closed before the main window shows, or the main window's own
    // close handling with its messages, would otherwise end it (and every box after).
    if (qApp) qApp->setQuitOnLastWindowClosed(!on);
}

void MainWindowClosed() {
    if (endWithMainWindow) QCoreApplication::exit(ProgramExitCode());
}

int ProgramExitCode() { return CloseWriteFailed ? 1 : 0; }

bool ExitWhenShown(QWidget* mainWindow) {
    const QByteArray v = qgetenv("ORBELUN_EXIT_WHEN_SHOWN");
    if (v.isEmpty() || v == "0" || !mainWindow || !qApp) return false;
    qApp->installEventFilter(new FirstExposureWatch(mainWindow, mainWindow));
    return true;
}

bool CloseOnTerminationSignals(QWidget* mainWindow) {
    if (signalPipe[0] < 0 && ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, mainWindow);
    QPointer<QWidget> window = mainWindow;
    QObject::connect(notifier, &QSocketNotifier::activated, mainWindow, [window] {
        char buf[64];
        while (::read(signalPipe[0], buf, sizeof buf) > 0) {
        }
        if (!window) return;
        // An open modal window is closed first (a question answers no), so that its
        // handler ends before the main window closes.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != window && top->isVisible() && top->isModal()) top->close();
        QTimer::singleShot(0, window, [window] {
            if (window) window->close();
        });
    });
    struct sigaction sa {};
    sa.sa_handler = OnTerminationSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(sig, &sa, nullptr);
    return true;
}
