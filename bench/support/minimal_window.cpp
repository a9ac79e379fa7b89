// The yardstick of the start-up benchmark: the least a Qt Widgets program does to
// put a window on the screen. Like the program under ORBELUN_EXIT_WHEN_SHOWN it
// writes "shown" once its window is first exposed and painted, then ends. It is
// shown maximized, as the program's main window is, so both are laid out and
// painted at the size of the screen.
#include <QApplication>
#include <QLabel>

#include "ui/FirstExposure.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Orbelun"));
    window.resize(1200, 800);
    window.setWindowState(Qt::WindowMaximized);
    FirstExposureWatch watch(&window);
    app.installEventFilter(&watch);
    window.show();
    return app.exec();
}
