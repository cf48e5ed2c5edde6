#pragma once
// Reads an AVI file picture by picture, with its sound.
#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <vector>

namespace movrel {

class KeptConverters;

// One picture scaled to the decoder's output size, pixels 0xAARRGGBB row by row.
struct Picture {
    double time = 0;  // seconds from the start of the video
    std::vector<uint32_t> pixels;
};

class VideoDecoder {
public:
    // The sound comes out as interleaved 16-bit samples of this many channels,
    // at the rate of the video's own sound (SoundRate): the sound device
    // converts it once to what it plays.
    static constexpr int kSoundChannels = 2;

    VideoDecoder(int width, int height);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // False when the file cannot be read, is no AVI file or holds no picture
    // stream that can be decoded. A sound stream that cannot be decoded is left
    // out.
    bool Open(const std::filesystem::path& file);
    // The same for an AVI file's bytes from any stream (the file's, or memory),
    // which the decoder keeps and reads until Close.
    bool Open(std::unique_ptr<std::istream> bytes);
    void Close();
    bool IsOpen() const;

    // Decodes up to the next picture; the sound decoded on the way is appended
    // to sound. False at the end of the file, or where a damaged file can be read
    // no further; packets that fail to decode are skipped.
    bool NextPicture(Picture& picture, std::vector<int16_t>& sound);

    // How long one picture stays on the screen.
    double FrameDuration() const;
    // Samples a second of the sound NextPicture gives; 0 when the open video
    // has no sound that plays.
    int SoundRate() const;

    int Width() const { return width_; }
    int Height() const { return height_; }

    struct State;  // FFmpeg's side, kept out of this header

private:
    int width_;
    int height_;
    std::unique_ptr<State> state_;
    std::unique_ptr<KeptConverters> converters_;
};

}  // namespace movrel
