// The program's icon from its resource.
#include "app/Icon.h"

#include <QApplication>
#include <QIcon>

// In the sizes a title bar and a task switcher use: a large image would be decoded
// at every start only to be scaled down (the desktop entry has its own icons).
void SetProgramIcon() {
    QIcon icon;
    for (const char* file : {":/orbelun/orbelun-32.png", ":/orbelun/orbelun-64.png"}) icon.addFile(QString::fromLatin1(file));
    QApplication::setWindowIcon(icon);
}
