// The program as a desktop program: `cmake --install` puts the program, its seed
// files, its desktop entry and its icon under a prefix, and the installed program
// starts from an empty home with the seed it finds beside itself. Its windows carry
// the program's icon.
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/Icon.h"

namespace fs = std::filesystem;

namespace {

// A folder of its own, removed at the end.
struct TempFolder {
    std::string path;
    TempFolder() {
        path = (fs::temp_directory_path() / "orbelun-install-XXXXXX").string();
        if (!mkdtemp(path.data())) path.clear();
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

// Runs a program to its end; its exit code, or -1 when it did not end normally.
int RunToEnd(const QString& program, const QStringList& args, const QProcessEnvironment& env, QString* output = nullptr) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(program, args);
    if (!p.waitForStarted(10000) || !p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    if (output) *output = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// The keys of the "[Desktop Entry]" group.
std::map<std::string, std::string> DesktopEntry(const std::string& file) {
    std::map<std::string, std::string> keys;
    std::ifstream in(file);
    std::string line;
    bool inGroup = false;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            inGroup = line == "[Desktop Entry]";
            continue;
        }
        const size_t eq = line.find('=');
        if (inGroup && eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return keys;
}

TEST(DesktopInstall, InstallsTheProgramItsSeedItsEntryAndItsIconAndTheProgramStarts) {
    TempFolder prefix;
    ASSERT_FALSE(prefix.path.empty());
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QString out;
    ASSERT_EQ(RunToEnd(CMAKE_COMMAND_PATH, {"--install", ORBELUN_BUILD_DIR, "--prefix", QString::fromStdString(prefix.path)},
                  env, &out),
              0)
        << out.toStdString();
    const std::string p = prefix.path;
    const std::vector<std::string> files = {
        "bin/orbelun",
        "share/applications/orbelun.desktop",
        "share/icons/hicolor/scalable/apps/orbelun.svg",
        "share/icons/hicolor/256x256/apps/orbelun.png",
        "share/orbelun/seed/personal.dbm",
        "share/orbelun/seed/program.dbm",
        "share/orbelun/seed/texty.dbm",
        "share/orbelun/seed/lunar.dbm",
        "share/orbelun/seed/kelt.dbm",
        "share/orbelun/seed/color.dbm",
        "share/orbelun/seed/rady.rtf",
        "share/orbelun/seed/ManualOB4.pdf",
    };
    for (const std::string& f : files) EXPECT_TRUE(fs::is_regular_file(p + "/" + f)) << f;
    EXPECT_NE(fs::status(p + "/bin/orbelun").permissions() & fs::perms::owner_exec, fs::perms::none);

    // The entry: names and comments in the three languages, the installed program, its icon.
    const std::string entry = p + "/share/applications/orbelun.desktop";
    std::map<std::string, std::string> keys = DesktopEntry(entry);
    EXPECT_EQ(keys["Type"], "Application");
    for (const char* key : {"Name", "Name[cs]", "Name[sk]", "Comment", "Comment[cs]", "Comment[sk]", "Categories"})
        EXPECT_FALSE(keys[key].empty()) << key;
    EXPECT_EQ(keys["Exec"], p + "/bin/orbelun");
    EXPECT_EQ(keys["Icon"], "orbelun");
    const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
    if (!validator.isEmpty()) {
        QString said;
        EXPECT_EQ(RunToEnd(validator, {QString::fromStdString(entry)}, env, &said), 0) << said.toStdString();
        EXPECT_FALSE(said.contains("error")) << said.toStdString();
    }

    // The installed program from an empty home: the data folder comes from the seed beside it.
    TempFolder home;
    QProcessEnvironment run = env;
    run.remove("ORBELUN_SEED_DIR");
    run.insert("HOME", QString::fromStdString(home.path));
    run.insert("QT_QPA_PLATFORM", "offscreen");
    run.insert("ORBELUN_LOOPBACK_ONLY", "1");
    run.insert("ORBELUN_EXIT_WHEN_SHOWN", "1");
    QString said;
    EXPECT_EQ(RunToEnd(QString::fromStdString(p + "/bin/orbelun"), {}, run, &said), 0) << said.toStdString();
    EXPECT_TRUE(said.contains("shown")) << said.toStdString();
    for (const char* n : {"personal", "program", "texty", "lunar", "kelt"}) {
        EXPECT_TRUE(fs::is_regular_file(home.path + "/OB4/" + n + ".dbm")) << n;
        EXPECT_TRUE(fs::is_regular_file(home.path + "/OB4/BackUp/" + n + ".dbm")) << n;
    }

    // An uninstall by the install manifest removes every file the install wrote,
    // the menu entry included: no dead entry stays in the menus.
    std::ifstream manifest(std::string(ORBELUN_BUILD_DIR) + "/install_manifest.txt");
    ASSERT_TRUE(manifest.good());
    std::string listed;
    while (std::getline(manifest, listed))
        if (!listed.empty()) fs::remove(listed);
    std::vector<std::string> left;
    for (const auto& e : fs::recursive_directory_iterator(p))
        if (!e.is_directory()) left.push_back(e.path().string());
    EXPECT_TRUE(left.empty()) << left.front();
}

TEST(DesktopInstall, TheWindowsCarryTheProgramsIcon) {
    SetProgramIcon();
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_FALSE(icon.pixmap(64, 64).isNull());
    EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32)));
    EXPECT_TRUE(icon.availableSizes().contains(QSize(64, 64)));
    QWidget window;
    EXPECT_EQ(window.windowIcon().cacheKey(), icon.cacheKey());
}

}  // namespace
