// Runs a test of this program again in a program of its own on an offscreen
// screen of a given size and scale (as QT_SCALE_FACTOR=2 on a 1280 x 720
// screen leaves 640 x 360 to lay out), the way the one screen of a test
// program cannot be changed.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <cstdlib>
#include <initializer_list>
#include <string>

namespace testsupport {

struct FakeScreen {
    int width, height;
    const char* scale;
};

// The screens a window must work on: 1024 x 700, and 1280 x 720 at a scale of 2.
inline constexpr FakeScreen kSmallScreens[] = {{1024, 700, "1"}, {1280, 720, "2"}};

// True inside a run that RunOnScreens started.
inline bool InScreenRun() { return std::getenv("ORBELUN_SCREEN_RUN") != nullptr; }

// Runs the test `name` ("Suite.Test") of this program on each screen and
// expects it to pass there; the test itself skips unless InScreenRun().
template <class Screens>
void RunOnScreens(const char* name, const Screens& screens) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const FakeScreen& sc : screens) {
        const std::string which = std::to_string(sc.width) + "x" + std::to_string(sc.height) + " scale " + sc.scale;
        SCOPED_TRACE(which);
        const QString config = dir.filePath(QString("screen-%1x%2.json").arg(sc.width).arg(sc.height));
        QFile f(config);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QString(R"({"screens": [{"name": "Screen", "x": 0, "y": 0, "width": %1, "height": %2,)"
                        R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                    .arg(sc.width)
                    .arg(sc.height)
                    .toUtf8());
        f.close();
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config);
        env.insert("QT_SCALE_FACTOR", sc.scale);
        env.insert("ORBELUN_SCREEN_RUN", "1");
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QString("--gtest_filter=") + name});
        ASSERT_TRUE(child.waitForFinished(180000));
        const QString out = QString::fromLocal8Bit(child.readAll());
        EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
        EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
    }
}

}  // namespace testsupport
