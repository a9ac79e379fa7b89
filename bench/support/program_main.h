// The main() of the benchmarks of the program's windows: the offscreen
// platform, a temporary home (its data folder made from the generated seed
// databases as the program makes it), the constants, start-up messages kept
// quiet and the question dialog answering itself. The home goes when the runs
// end; `beforeClose` runs first, while the databases are still open.
// StartMainWindowOnce makes the main window that such benchmarks share.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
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

// The screen the benchmarks' windows are laid out on: the main window is
// maximized as in the program, so it takes this size.
inline constexpr int kScreenWidth = 1600, kScreenHeight = 1000;

inline int RunInTemporaryHome(int argc, char** argv, const std::function<void()>& beforeClose = {}) {
    namespace fs = std::filesystem;
    setenv("ORBELUN_LOOPBACK_ONLY", "1", 1);  // no service beyond this machine
    std::string home = (fs::temp_directory_path() / "orbelun-bench-XXXXXX").string();
    if (!mkdtemp(home.data())) return 1;
    // An offscreen screen of kScreenWidth x kScreenHeight (the platform's own is 800 x 600).
    const std::string screen = home + "/screen.json";
    if (FILE* f = std::fopen(screen.c_str(), "w")) {
        std::fprintf(f,
                     R"({"screens": [{"name": "Screen", "x": 0, "y": 0, "width": %d, "height": %d,)"
                     R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})",
                     kScreenWidth, kScreenHeight);
        std::fclose(f);
    }
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screen).c_str(), 0);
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
// shows it maximized on the screen of kScreenWidth x kScreenHeight, its posted
// events handled; false when its start-up failed. The window is kept for the
// later runs.
inline bool StartMainWindowOnce(TForm1*& form) {
    if (form) return true;
    AnimationsImmediate = true;
    form = new TForm1();
    if (!form->Created()) return false;
    form->show();
    QApplication::processEvents();
    return true;
}

}  // namespace benchsupport
