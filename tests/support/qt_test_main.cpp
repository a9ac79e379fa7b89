// Shared main of the Qt tests: offscreen platform, one QApplication, and no
// network service reached beyond 127.0.0.1 whatever the settings say.
#include <QApplication>
#include <gtest/gtest.h>
#include <cstdlib>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("ORBELUN_LOOPBACK_ONLY", "1", 1);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
