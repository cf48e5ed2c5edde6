#include "StreamInput.h"

#include <cstdio>

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

namespace movrel {
namespace {

// What FFmpeg reads ahead at a time; an AVI file's chunk headers are small, its
// pictures a few kilobytes.
constexpr int kReadAhead = 16 * 1024;

int Read(void* opaque, uint8_t* buffer, int size) {
    auto& bytes = *static_cast<std::istream*>(opaque);
    bytes.read(reinterpret_cast<char*>(buffer), size);
    const auto got = bytes.gcount();
    return got > 0 ? int(got) : AVERROR_EOF;
}

int64_t Seek(void* opaque, int64_t offset, int whence) {
    auto& bytes = *static_cast<std::istream*>(opaque);
    bytes.clear();  // past the end is not a fault: the next read says so
    if (whence & AVSEEK_SIZE) {
        const auto here = bytes.tellg();
        bytes.seekg(0, std::ios::end);
        const auto size = bytes.tellg();
        bytes.seekg(here);
        return size < 0 ? AVERROR(EIO) : int64_t(size);
    }
    const auto from = (whence & ~AVSEEK_FORCE) == SEEK_END ? std::ios::end
                      : (whence & ~AVSEEK_FORCE) == SEEK_CUR ? std::ios::cur
                                                              : std::ios::beg;
    bytes.seekg(offset, from);
    const auto at = bytes.tellg();
    return at < 0 ? AVERROR(EIO) : int64_t(at);
}

}  // namespace

AVIOContext* OpenStreamInput(std::istream& bytes) {
    auto* buffer = static_cast<unsigned char*>(av_malloc(kReadAhead));
    if (!buffer) return nullptr;
    AVIOContext* input = avio_alloc_context(buffer, kReadAhead, 0, &bytes, Read, nullptr, Seek);
    if (!input) av_free(buffer);
    return input;
}

void CloseStreamInput(AVIOContext*& input) {
    if (input) av_freep(&input->buffer);  // FFmpeg may have replaced the one given
    avio_context_free(&input);
}

}  // namespace movrel
