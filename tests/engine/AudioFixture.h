#pragma once
// Shared by the sound and music tests: a headless platform (the silent audio
// device that records its calls) working in a data folder of the test's own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Platform.h"

class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::StartHeadless();
        old_ = std::filesystem::current_path();
        dir_ = std::filesystem::temp_directory_path() /
               ("ombrel-audio-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        platform::Shutdown();
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }

    static void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
        const std::filesystem::path p(path);
        if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 std::streamsize(bytes.size()));
    }

    // A mono 8-bit PCM file of the given sample count and rate.
    static std::vector<uint8_t> Wav8(uint32_t samples, uint32_t rate = 22050) {
        const uint8_t header[] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E',
                                  'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0,
                                  0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 8, 0,
                                  'd', 'a', 't', 'a'};
        std::vector<uint8_t> out(sizeof header + 4 + samples, 0x80);  // silence after the data size
        std::copy(std::begin(header), std::end(header), out.begin());
        auto putU32 = [&](size_t at, uint32_t v) {
            for (int i = 0; i < 4; ++i) out[at + size_t(i)] = uint8_t(v >> (8 * i));
        };
        putU32(24, rate);
        putU32(28, rate);
        putU32(40, samples);
        putU32(4, uint32_t(out.size() - 8));
        return out;
    }

    // The recorded calls of one kind.
    static std::vector<platform::AudioCall> Calls(platform::AudioCall::Kind kind) {
        std::vector<platform::AudioCall> out;
        for (const auto& call : platform::RecordedAudio())
            if (call.kind == kind) out.push_back(call);
        return out;
    }

private:
    std::filesystem::path old_, dir_;
};
