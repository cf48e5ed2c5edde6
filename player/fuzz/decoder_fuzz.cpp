// The decoder on any file: it may refuse or stop early, never crash or hang.
// One decoder opens every input, as the player opens one video after another.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "VideoDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int fd = memfd_create("movrel_fuzz", 0);
    if (fd < 0) return 0;
    if (write(fd, data, size) == ssize_t(size)) {
        static movrel::VideoDecoder decoder(64, 48);
        if (decoder.Open("/proc/self/fd/" + std::to_string(fd))) {
            movrel::Picture picture;
            std::vector<int16_t> sound;
            for (int i = 0; i < 1000 && decoder.NextPicture(picture, sound); ++i) {
                if (picture.pixels.size() != 64u * 48u) __builtin_trap();
                sound.clear();
            }
            decoder.Close();
        }
    }
    close(fd);
    return 0;
}
