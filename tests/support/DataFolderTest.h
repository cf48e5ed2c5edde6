#pragma once
// Tests on the project's data set: a fresh folder of links to it as the
// working folder (LinkedDataFolder), the old one restored afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "tests/support/DataSet.h"

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldFolder_ = std::filesystem::current_path();
        folder_.emplace();
        std::filesystem::current_path(folder_->Path());
    }
    void TearDown() override {
        if (!oldFolder_.empty()) std::filesystem::current_path(oldFolder_);
        folder_.reset();
    }

private:
    std::filesystem::path oldFolder_;
    std::optional<LinkedDataFolder> folder_;
};
