#pragma once
// The sound effects played through g_Sound, by number: the headless audio
// device records its buffers, loaded from the data set's own sounds.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <vector>

#include "engine/Sound.h"
#include "platform/Audio.h"
#include "platform/Platform.h"
#include "tests/support/DataSet.h"

// The sounds played since the last call, by the numbers of their buffers;
// the recorded calls are cleared.
inline std::vector<int> TakePlayedSounds(const std::map<uint32_t, int>& numberOfBuffer) {
    std::vector<int> out;
    for (const auto& call : platform::RecordedAudio())
        if (call.kind == platform::AudioCall::Kind::PlayBuffer) {
            const auto it = numberOfBuffer.find(call.id);
            out.push_back(it == numberOfBuffer.end() ? -1 : it->second);
        }
    platform::ClearRecordedAudio();
    return out;
}

class PlayedSounds {
public:
    explicit PlayedSounds(std::initializer_list<int> numbers) {
        m_Old = std::filesystem::current_path();
        std::filesystem::current_path(DataSetDir());
        platform::StartHeadless();
        EXPECT_TRUE(g_Sound.Create());
        g_Sound.SetEnabled(1);
        for (int number : numbers) {
            EXPECT_EQ(g_Sound.LoadSound(number), 1) << number;
            m_Numbers[platform::RecordedAudio().back().id] = number;
        }
        platform::ClearRecordedAudio();
    }
    ~PlayedSounds() {
        g_Sound.ReleaseAll();
        g_Sound.SetEnabled(0);
        platform::Shutdown();
        std::filesystem::current_path(m_Old);
    }
    PlayedSounds(const PlayedSounds&) = delete;
    PlayedSounds& operator=(const PlayedSounds&) = delete;

    // The sounds played since the last call.
    std::vector<int> Played() { return TakePlayedSounds(m_Numbers); }

private:
    std::filesystem::path m_Old;
    std::map<uint32_t, int> m_Numbers;
};
