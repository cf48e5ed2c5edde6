#pragma once
// Screens under test on the project's data set: the data folder as the working
// folder, the headless platform, the shell's state reset and the display open.
// Afterwards the platform is shut down and the working folder restored. A
// fixture adds its own set-up after this one's and its tear-down before.
#include "engine/Shell.h"
#include "platform/Platform.h"
#include "tests/support/DataFolderTest.h"

class DataSetScreenTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        if (HasFatalFailure()) return;
        platform::StartHeadless();
        ResetShellState();
        ASSERT_EQ(OpenDisplay(), 1);
    }
    void TearDown() override {
        platform::Shutdown();
        DataFolderTest::TearDown();
    }
};
