// The program's icon from its resource.
#include "app/Icon.h"

#include <QApplication>
#include <QIcon>

void SetProgramIcon() { QApplication::setWindowIcon(QIcon(QStringLiteral(":/orbelun/orbelun.png"))); }
