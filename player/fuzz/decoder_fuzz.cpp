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
}

// A quarantine of 16 MB instead of AddressSanitizer's 256: FFmpeg allocates and
// frees a megabyte or so for each input, so under the default every input ran
// on memory gone cold (with page faults), a third slower or worse. Freed memory
// still stays poisoned over several inputs. ASAN_OPTIONS overrides it.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // FFmpeg's notes on every damaged input would fill the log and cost time.
    av_log_set_callback([](void*, int, const char*, va_list) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static movrel::VideoDecoder decoder(64, 48);
    // Kept from one input to the next, as the player keeps its own.
    static movrel::Picture picture;
    static std::vector<int16_t> sound;
    auto bytes = std::make_unique<std::istringstream>(std::string(reinterpret_cast<const char*>(data), size));
    if (!decoder.Open(std::move(bytes))) return 0;
    for (int i = 0; i < 1000 && decoder.NextPicture(picture, sound); ++i) {
        if (picture.pixels.size() != 64u * 48u) __builtin_trap();
        sound.clear();
    }
    decoder.Close();
    return 0;
}
