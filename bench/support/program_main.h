// The main() of the benchmarks of the program's windows: the offscreen
// platform, a temporary home (its data folder made from the generated seed
// databases as the program makes it), the constants, start-up messages kept
// quiet and the question dialog answering itself. The home goes when the runs
// end; `beforeClose` runs first, while the databases are still open.
// StartMainWindowOnce makes the main window that such benchmarks share.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "core/Konstanty.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/Hlavni.h"
#include "ui/Animation.h"

namespace benchsupport {

inline int RunInTemporaryHome(int argc, char** argv, const std::function<void()>& beforeClose = {}) {
    namespace fs = std::filesystem;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("ORBELUN_LOOPBACK_ONLY", "1", 1);  // no service beyond this machine
    std::string home = (fs::temp_directory_path() / "orbelun-bench-XXXXXX").string();
    if (!mkdtemp(home.data())) return 1;
    setenv("HOME", home.c_str(), 1);
    setenv("ORBELUN_SEED_DIR", ORBELUN_SEED_DIR, 0);
    QApplication app(argc, argv);
    InitKonstanty();
    StartupMessageBox = [](const std::string&) {};
    TFrmDotaz::AutoAnswer = true;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (beforeClose) beforeClose();
    DB.CloseAll();
    std::error_code ec;
    fs::remove_all(home, ec);
    return 0;
}

// The first time, makes the main window with animations ending at once and
// shows it at 1600 x 1000, its posted events handled; false when its start-up
// failed. The window is kept for the later runs.
inline bool StartMainWindowOnce(TForm1*& form) {
    if (form) return true;
    AnimationsImmediate = true;
    form = new TForm1();
    if (!form->Created()) return false;
    form->resize(1600, 1000);
    form->show();
    QApplication::processEvents();
    return true;
}

}  // namespace benchsupport
