#include <QApplication>
#include <gtest/gtest.h>

#include "window/accessibility/Factory.h"

// Window tests run headless unless told otherwise: real widgets and real events, no display.
int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    window::accessibility::install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
