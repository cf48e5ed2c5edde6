// The decoder on any file: it may refuse or stop early, never crash or hang.
// One decoder opens every input, as the player opens one video after another,
// and reads it from memory through the same stream entry a file takes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "VideoDecoder.h"

extern "C" {
#include <libavutil/log.h>
#include <libavutil/mem.h>
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // FFmpeg's notes on every damaged input would fill the log and cost time.
    av_log_set_callback([](void*, int, const char*, va_list) {});
    // No block FFmpeg allocates for a video the decoder accepts comes near 2 MB
    // (a 640x480 picture of four bytes a pixel is 1.2 MB). A damaged index can
    // ask for far more: one entry for a 350 MB sound chunk of a 13 KB input
    // became 345,000 index entries, an 8 MB block grown a sixteenth at a time,
    // which under AddressSanitizer (copying the block at every growth) took
    // 0.8 s. Above the cap FFmpeg's allocation fails, as on a machine short of
    // memory, which the decoder must survive too.
    av_max_alloc(2 << 20);
    return 0;
}

// The pictures come out at the seeds' own size: swscale then converts theirs
// without scaling, as the player converts the game's 320x240 videos, and
// scales every other size. Scaling costs by the pixels of the picture read,
// whatever size it goes to, so no output size makes the larger ones cheaper.
constexpr int kWidth = 32;
constexpr int kHeight = 24;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static movrel::VideoDecoder decoder(kWidth, kHeight);
    // Kept from one input to the next, as the player keeps its own.
    static movrel::Picture picture;
    static std::vector<int16_t> sound;
    auto bytes = std::make_unique<std::istringstream>(std::string(reinterpret_cast<const char*>(data), size));
    if (!decoder.Open(std::move(bytes))) return 0;
    for (int i = 0; i < 1000 && decoder.NextPicture(picture, sound); ++i) {
        if (picture.pixels.size() != size_t(kWidth) * kHeight) __builtin_trap();
        sound.clear();
    }
    decoder.Close();
    return 0;
}
