#include <gtest/gtest.h>

#include <fstream>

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
        size_t soundValues = 0;
    };
    static Decoded DecodeAll(const fs::path& file, int width = 320, int height = 240) {
        VideoDecoder decoder(width, height);
        Decoded result;
        if (!decoder.Open(file)) return result;
        Picture picture;
        std::vector<int16_t> sound;
        while (decoder.NextPicture(picture, sound)) result.pictures.push_back(picture);
        result.soundValues = sound.size();
        return result;
    }

    static constexpr int kFrames = 12;  // 1.2 s at 10 pictures a second
    static inline fs::path dir_;
};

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

    // 1.2 s of sound, as 44.1 kHz stereo (ADPCM pads its last block).
    EXPECT_NEAR(double(d.soundValues) / (VideoDecoder::kSoundRate * VideoDecoder::kSoundChannels), 1.2, 0.1);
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

TEST_F(VideoDecoderTest, RefusesWhatIsNoVideo) {
    VideoDecoder decoder(320, 240);
    EXPECT_FALSE(decoder.Open(dir_ / "missing.avi"));
    std::ofstream(dir_ / "text.avi") << "RIFF this is not a video at all";
    EXPECT_FALSE(decoder.Open(dir_ / "text.avi"));
    EXPECT_FALSE(decoder.IsOpen());
    Picture picture;
    std::vector<int16_t> sound;
    EXPECT_FALSE(decoder.NextPicture(picture, sound));
}

TEST_F(VideoDecoderTest, DamagedFilePlaysWhatItCan) {
    std::ifstream in(dir_ / "clip.avi", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 4096u);

    // Cut in the middle: the first pictures still come.
    const auto cut = dir_ / "cut.avi";
    std::ofstream(cut, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size() / 2));
    const size_t cutCount = DecodeAll(cut).pictures.size();
    EXPECT_GT(cutCount, 0u);
    EXPECT_LT(cutCount, size_t(kFrames));

    // Scribbled over after the headers: no crash, whatever decodes is shown.
    std::vector<char> scribbled = bytes;
    for (size_t i = 2048; i < scribbled.size(); i += 7) scribbled[i] = char(scribbled[i] * 31 + 17);
    const auto bad = dir_ / "scribbled.avi";
    std::ofstream(bad, std::ios::binary).write(scribbled.data(), std::streamsize(scribbled.size()));
    EXPECT_LE(DecodeAll(bad).pictures.size(), size_t(kFrames) * 2);
}

}  // namespace
}  // namespace movrel
