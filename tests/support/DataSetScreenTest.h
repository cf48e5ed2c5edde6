#pragma once
// Screens under test on the project's data set: the data folder as the working
// folder, the headless platform, the shell's state reset and the display open.
// Afterwards the platform is shut down and the working folder restored. A
// fixture adds its own set-up after this one's and its tear-down before.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Shell.h"
#include "platform/Platform.h"
#include "tests/support/DataSet.h"

class DataSetScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* data = DataSetDir();
        oldFolder_ = std::filesystem::current_path();
        std::filesystem::current_path(data);
        platform::StartHeadless();
        ResetShellState();
        ASSERT_EQ(OpenDisplay(), 1);
    }
    void TearDown() override {
        platform::Shutdown();
        if (!oldFolder_.empty()) std::filesystem::current_path(oldFolder_);
    }

private:
    std::filesystem::path oldFolder_;
};
