#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string_view>

#include "TestVideos.h"
#include "VideoDecoder.h"

namespace movrel {
namespace {

namespace fs = std::filesystem;

class VideoDecoderTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = fs::path(testing::TempDir()) / "movrel_decoder";
        fs::create_directories(dir_);
        ASSERT_TRUE(test::WriteTestVideo(dir_ / "clip.avi", test::TestFormat(kFrames)));
    }

    struct Decoded {
        std::vector<Picture> pictures;
        std::vector<int16_t> sound;
        int soundRate = 0;
    };
    static Decoded DecodeAll(const fs::path& file, int width = 320, int height = 240) {
        VideoDecoder decoder(width, height);
        return decoder.Open(file) ? DecodeRest(decoder) : Decoded{};
    }
    static Decoded DecodeRest(VideoDecoder& decoder) {
        Decoded result;
        result.soundRate = decoder.SoundRate();
        Picture picture;
        while (decoder.NextPicture(picture, result.sound)) result.pictures.push_back(picture);
        return result;
    }

    static constexpr int kFrames = 12;  // 1.2 s at 10 pictures a second
    static inline fs::path dir_;
};

std::vector<char> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::vector<char>& bytes) {
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// Where the format of the first stream of this type ("vids" or "auds") starts:
// the BITMAPINFOHEADER or WAVEFORMATEX after its stream header.
size_t StreamFormat(const std::vector<char>& bytes, std::string_view type) {
    constexpr std::string_view kFormat = "strf";
    const auto header = std::search(bytes.begin(), bytes.end(), type.begin(), type.end());
    const auto format = std::search(header, bytes.end(), kFormat.begin(), kFormat.end());
    return size_t(format - bytes.begin()) + 8;  // past the chunk's name and size
}

void PutU32(std::vector<char>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.at(at + size_t(i)) = char(value >> (8 * i));
}

uint8_t Red(uint32_t argb) { return uint8_t(argb >> 16); }
uint8_t Green(uint32_t argb) { return uint8_t(argb >> 8); }
uint8_t Blue(uint32_t argb) { return uint8_t(argb); }

// Codecs of the period, each with how far a flat colour may come back off.
struct CodecCase {
    const char* name;
    videos::PictureCodec picture;
    videos::SoundCodec sound;
    int tolerance;
};

class CodecTest : public VideoDecoderTest, public testing::WithParamInterface<CodecCase> {};

TEST_P(CodecTest, DecodesEveryPictureWithItsTimeAndSound) {
    const CodecCase& c = GetParam();
    const auto file = dir_ / (std::string(c.name) + ".avi");
    ASSERT_TRUE(test::WriteTestVideo(file, test::TestFormat(kFrames, c.picture, c.sound)));
    const Decoded d = DecodeAll(file);
    ASSERT_EQ(d.pictures.size(), size_t(kFrames));
    for (int i = 0; i < kFrames; ++i) EXPECT_NEAR(d.pictures[i].time, i * 0.1, 1e-6) << i;

    // Picture 7: left half red LeftRed(7), right half blue 200.
    const Picture& p = d.pictures[7];
    ASSERT_EQ(p.pixels.size(), size_t(320 * 240));
    for (const auto& [x, y] : {std::pair{10, 10}, {150, 230}, {170, 10}, {310, 230}}) {
        const uint32_t px = p.pixels[size_t(y) * 320 + size_t(x)];
        const bool left = x < 160;
        EXPECT_NEAR(Red(px), left ? test::LeftRed(7) : 0, c.tolerance) << x << "," << y;
        EXPECT_NEAR(Green(px), 0, c.tolerance) << x << "," << y;
        EXPECT_NEAR(Blue(px), left ? 0 : test::kRightBlue, c.tolerance) << x << "," << y;
    }
    // Each picture keeps its own red: the inter pictures are decoded on top of
    // the key pictures.
    for (int i = 0; i < kFrames; ++i)
        EXPECT_NEAR(Red(d.pictures[i].pixels[0]), test::LeftRed(i), c.tolerance) << i;

    // 1.2 s of sound, as stereo at the file's rate (ADPCM pads its last block).
    EXPECT_EQ(d.soundRate, videos::AviFormat{}.sampleRate);
    EXPECT_NEAR(double(d.sound.size()) / (d.soundRate * VideoDecoder::kSoundChannels), 1.2, 0.1);
}

// Video 1 keeps 5 bits a channel: a step of 8.
INSTANTIATE_TEST_SUITE_P(Period, CodecTest,
                         testing::Values(CodecCase{"msvideo1_pcm16", videos::PictureCodec::MsVideo1,
                                                   videos::SoundCodec::Pcm16, 8},
                                         CodecCase{"cinepak_pcm8", videos::PictureCodec::Cinepak,
                                                   videos::SoundCodec::Pcm8, 16},
                                         CodecCase{"mjpeg_adpcm", videos::PictureCodec::Mjpeg,
                                                   videos::SoundCodec::MsAdpcm, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VideoDecoderTest, ScalesToTheOutputSize) {
    const Decoded d = DecodeAll(dir_ / "clip.avi", 160, 120);
    ASSERT_EQ(d.pictures.size(), size_t(kFrames));
    ASSERT_EQ(d.pictures[3].pixels.size(), size_t(160 * 120));
    EXPECT_NEAR(Red(d.pictures[3].pixels[60 * 160 + 20]), test::LeftRed(3), 8);
    EXPECT_NEAR(Blue(d.pictures[3].pixels[60 * 160 + 140]), test::kRightBlue, 8);
}

bool SamePictures(const std::vector<Picture>& a, const std::vector<Picture>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const Picture& x, const Picture& y) { return x.time == y.time && x.pixels == y.pixels; });
}

TEST_F(VideoDecoderTest, ReadsAStreamAsItReadsTheFile) {
    const std::vector<char> bytes = ReadBytes(dir_ / "clip.avi");
    VideoDecoder decoder(320, 240);
    ASSERT_TRUE(decoder.Open(std::make_unique<std::istringstream>(std::string(bytes.begin(), bytes.end()))));
    const Decoded fromMemory = DecodeRest(decoder);
    const Decoded fromFile = DecodeAll(dir_ / "clip.avi");
    EXPECT_EQ(fromMemory.pictures.size(), size_t(kFrames));
    EXPECT_TRUE(SamePictures(fromMemory.pictures, fromFile.pictures));
    EXPECT_EQ(fromMemory.sound, fromFile.sound);
}

// One decoder keeps its converters from one video to the next: each video
// still comes out as from a decoder of its own, with nothing of the last one's
// sound in it.
TEST_F(VideoDecoderTest, PlaysVideoAfterVideoAsFreshDecodersDo) {
    const auto other = dir_ / "other.avi";
    ASSERT_TRUE(test::WriteTestVideo(other, test::TestFormat(5, videos::PictureCodec::Cinepak, videos::SoundCodec::Pcm8)));
    VideoDecoder decoder(320, 240);
    for (const fs::path& file : {dir_ / "clip.avi", other, dir_ / "clip.avi"}) {
        ASSERT_TRUE(decoder.Open(file)) << file;
        const Decoded d = DecodeRest(decoder);
        const Decoded fresh = DecodeAll(file);
        EXPECT_FALSE(d.sound.empty()) << file;
        EXPECT_EQ(d.sound, fresh.sound) << file;
        EXPECT_TRUE(SamePictures(d.pictures, fresh.pictures)) << file;
    }
}

// A 4x4 picture file, which FFmpeg would show as a video of one picture.
std::vector<char> BmpPicture() {
    std::vector<char> bmp(54 + 4 * 4 * 3, char(0x80));
    const uint32_t header[] = {uint32_t(bmp.size()), 0, 54, 40, 4, 4, 1 | 24 << 16, 0, 48, 2835, 2835, 0, 0};
    bmp[0] = 'B';
    bmp[1] = 'M';
    for (size_t i = 0; i < std::size(header); ++i) PutU32(bmp, 2 + 4 * i, header[i]);
    return bmp;
}

TEST_F(VideoDecoderTest, RefusesWhatIsNoVideo) {
    VideoDecoder decoder(320, 240);
    EXPECT_FALSE(decoder.Open(dir_ / "missing.avi"));
    std::ofstream(dir_ / "text.avi") << "RIFF this is not a video at all";
    EXPECT_FALSE(decoder.Open(dir_ / "text.avi"));
    // The game's videos are AVI files: nothing else is read.
    WriteBytes(dir_ / "picture.avi", BmpPicture());
    EXPECT_FALSE(decoder.Open(dir_ / "picture.avi"));
    EXPECT_FALSE(decoder.IsOpen());
    Picture picture;
    std::vector<int16_t> sound;
    EXPECT_FALSE(decoder.NextPicture(picture, sound));
}

TEST_F(VideoDecoderTest, DamagedFilePlaysWhatItCan) {
    const std::vector<char> bytes = ReadBytes(dir_ / "clip.avi");
    ASSERT_GT(bytes.size(), 4096u);

    // Cut in the middle: the first pictures still come.
    const auto cut = dir_ / "cut.avi";
    WriteBytes(cut, std::vector<char>(bytes.begin(), bytes.begin() + std::ptrdiff_t(bytes.size() / 2)));
    const size_t cutCount = DecodeAll(cut).pictures.size();
    EXPECT_GT(cutCount, 0u);
    EXPECT_LT(cutCount, size_t(kFrames));

    // Scribbled over after the headers: no crash, whatever decodes is shown.
    std::vector<char> scribbled = bytes;
    for (size_t i = 2048; i < scribbled.size(); i += 7) scribbled[i] = char(scribbled[i] * 31 + 17);
    const auto bad = dir_ / "scribbled.avi";
    WriteBytes(bad, scribbled);
    EXPECT_LE(DecodeAll(bad).pictures.size(), size_t(kFrames) * 2);
}

// A damaged header's sound rate would have the converter build a filter for
// seconds (524,288,257 Hz took half a minute) or swell the sound past memory:
// such sound is left out and the pictures play silent.
TEST_F(VideoDecoderTest, SoundAtNoRealRateIsLeftOut) {
    std::vector<char> bytes = ReadBytes(dir_ / "clip.avi");
    const size_t rate = StreamFormat(bytes, "auds") + 4;  // after the format tag and channel count
    for (const uint32_t damaged : {100u, 400000u}) {
        PutU32(bytes, rate, damaged);
        const auto file = dir_ / ("rate" + std::to_string(damaged) + ".avi");
        WriteBytes(file, bytes);
        const Decoded d = DecodeAll(file);
        EXPECT_EQ(d.pictures.size(), size_t(kFrames)) << damaged;
        EXPECT_TRUE(d.sound.empty()) << damaged;
        EXPECT_EQ(d.soundRate, 0) << damaged;
    }
}

// A damaged header's picture size would have every picture take megabytes and
// long to decode: pictures of more pixels than the 640x480 screen are refused.
TEST_F(VideoDecoderTest, RefusesPicturesLargerThanTheScreen) {
    const auto clip = dir_ / "cinepak.avi";
    ASSERT_TRUE(test::WriteTestVideo(clip, test::TestFormat(2, videos::PictureCodec::Cinepak)));
    std::vector<char> bytes = ReadBytes(clip);
    const size_t height = StreamFormat(bytes, "vids") + 8;  // after the header's size and the width
    for (const auto& [lines, decoded] : {std::pair{240u, true}, {960u, true}, {961u, false}, {65535u, false}}) {
        PutU32(bytes, height, lines);
        const auto file = dir_ / ("lines" + std::to_string(lines) + ".avi");
        WriteBytes(file, bytes);
        EXPECT_EQ(DecodeAll(file, 64, 48).pictures.size(), decoded ? 2u : 0u) << lines;
    }
}

}  // namespace
}  // namespace movrel
