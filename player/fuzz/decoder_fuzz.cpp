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
