// The SDL backend's pace between frames, on SDL's dummy video driver: input
// waiting in the queue stands for a pointer that keeps moving.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/SdlBackend.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// How long a frame lasts, from the end of the one before to its own end. The
// clock starts before that end, so a pause of this thread in between (a busy
// machine) can only lengthen what is measured; the frame before is overdue, so
// it ends at once and adds next to nothing.
Clock::duration FrameLength(platform::SdlBackend& sdl, bool inputWaiting, bool even) {
    std::this_thread::sleep_for(45ms);
    const auto start = Clock::now();
    sdl.FrameDone(false);
    sdl.queue.clear();
    if (inputWaiting) sdl.queue.push_back({platform::Msg::MouseMove, 0, platform::MouseParam(5, 5), {}});
    sdl.FrameDone(even);
    return Clock::now() - start;
}

// A screen that steps once a frame gets its 40 ms frames with the mouse still
// and moving alike; the others redraw sooner after input (not bound above
// here: a busy machine only makes frames longer).
TEST(SdlFramePace, AnEvenFrameLastsTheStepWhateverInputWaits) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    platform::SdlBackend sdl;
    ASSERT_TRUE(sdl.Init());
    EXPECT_GE(FrameLength(sdl, false, true), 39ms);
    EXPECT_GE(FrameLength(sdl, true, true), 39ms);
    EXPECT_GE(FrameLength(sdl, false, false), 39ms);
    EXPECT_GE(FrameLength(sdl, true, false), 15ms);
    sdl.queue.clear();
}

}  // namespace
