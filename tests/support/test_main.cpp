// Test entry: every test program runs inside one QApplication on the offscreen platform.
#include "kit/forms/dialogs.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // A prompt no test scripted is recorded, never shown: no test waits for a person.
    kit::forms::ScriptedDialogs safetyNet;
    return RUN_ALL_TESTS();
}
