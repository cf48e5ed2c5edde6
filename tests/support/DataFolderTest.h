#pragma once
// Tests on the project's data set: the data folder (DataSetDir) as the
// working folder, the old one restored afterwards.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/DataSet.h"

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldFolder_ = std::filesystem::current_path();
        std::filesystem::current_path(DataSetDir());
    }
    void TearDown() override {
        if (!oldFolder_.empty()) std::filesystem::current_path(oldFolder_);
    }

private:
    std::filesystem::path oldFolder_;
};
