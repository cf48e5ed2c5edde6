#pragma once
// Tests on the project's data set: the data folder (OMBREL_DATA) as the
// working folder, the old one restored afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* data = std::getenv("OMBREL_DATA");
        ASSERT_NE(data, nullptr);
        oldFolder_ = std::filesystem::current_path();
        std::filesystem::current_path(data);
    }
    void TearDown() override {
        if (!oldFolder_.empty()) std::filesystem::current_path(oldFolder_);
    }

private:
    std::filesystem::path oldFolder_;
};
