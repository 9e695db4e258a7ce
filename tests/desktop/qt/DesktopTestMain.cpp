#include <gtest/gtest.h>

#include <QApplication>

#include "PrivateSettings.h"

// The widgets need an application object; the tests run on the offscreen
// platform, which needs no display, and on settings of their own.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    const fernwick::test::PrivateSettings settings;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
