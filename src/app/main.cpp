// Orbelun: program entry.
#include <QApplication>
#include <QMessageBox>

#include "core/Konstanty.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/Hlavni.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InitKonstanty();
    StartupMessageBox = [](const std::string& text) {
        QMessageBox::warning(nullptr, QStringLiteral("Orbelun"), QString::fromStdString(text));
    };
    TForm1 form;
    if (!form.Created()) return 1;
    FrmDotaz = new TFrmDotaz(&form);
    form.show();
    return app.exec();
}
