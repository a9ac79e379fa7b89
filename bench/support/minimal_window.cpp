// The yardstick of the start-up benchmark: the least a Qt Widgets program does to
// put a window on the screen. Like the program under ORBELUN_EXIT_WHEN_SHOWN it
// writes "shown" once its window is first exposed and painted, then ends.
#include <QApplication>
#include <QLabel>

#include "ui/FirstExposure.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Orbelun"));
    window.resize(1200, 800);
    FirstExposureWatch watch(&window);
    app.installEventFilter(&watch);
    window.show();
    return app.exec();
}
