// Orbelun: program entry.
#include <QApplication>
#include <QLocale>

#include "app/Icon.h"
#include "app/Windows.h"
#include "core/Konstanty.h"
#include "core/NumberFormat.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/Hlavni.h"
#include "shell/Program.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SetProgramIcon();
    // The program ends when the main window has closed, never with the last window.
    EndProgramWithMainWindow(true);
    InitKonstanty();
    // Decimal texts follow the system's separator.
    const QString point = QLocale().decimalPoint();
    if (point.size() == 1 && point[0].unicode() < 128) DecimalSeparator = static_cast<char>(point[0].unicode());
    StartupMessageBox = ShowPlatformMessage;
    TForm1 form;
    if (!form.Created()) return 1;
    // The windows of the creation list in its order, then every window in the opener table.
    SetUpProgramWindows(&form);
    CloseOnTerminationSignals(&form);
    ExitWhenShown(&form);
    form.show();
    return app.exec();
}
