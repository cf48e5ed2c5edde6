// The project's data set draws each hero in one colour wherever it shows: its
// map sprite from every side, its portrait faces in the party panel, its talk
// faces (the hero list shows one of them), its world-map dot and its figure
// in the new-hero dialog's picture are all dominated by the hero's own hue,
// and no two heroes share one.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/Dib.h"
#include "engine/Gos.h"
#include "engine/RleBlit.h"
#include "platform/DataFiles.h"
#include "platform/DeviceContext.h"
#include "tests/support/DataFolderTest.h"

namespace {

enum class Hue { Red, Green, Blue };
const std::map<int, Hue> kHueOfKind = {{1, Hue::Red}, {2, Hue::Blue}, {3, Hue::Green}};

// Counts of clearly coloured pixels by hue family; skin, leather, gold, steel
// and the dark or pale pixels count for none.
struct HueCounts {
    int red = 0, green = 0, blue = 0;
    void Add(uint32_t colour) {
        const float r = platform::RedOf(colour), g = platform::GreenOf(colour), b = platform::BlueOf(colour);
        const float high = std::max({r, g, b}), low = std::min({r, g, b});
        if (high < 60 || high - low < 0.4f * high) return;
        float hue = high == r ? 60 * (g - b) / (high - low) : high == g ? 120 + 60 * (b - r) / (high - low)
                                                                      : 240 + 60 * (r - g) / (high - low);
        if (hue < 0) hue += 360;
        if (hue >= 340 || hue <= 20) ++red;
        else if (hue >= 90 && hue <= 160) ++green;
        else if (hue >= 200 && hue <= 260) ++blue;
    }
    int Of(Hue h) const { return h == Hue::Red ? red : h == Hue::Green ? green : blue; }
    // The hue holds a fair share of the picture and at least twice each other.
    bool DominatedBy(Hue h) const {
        for (Hue other : {Hue::Red, Hue::Green, Hue::Blue})
            if (other != h && Of(h) < 2 * Of(other)) return false;
        return Of(h) >= 20;
    }
};

std::string Describe(const HueCounts& c) {
    return "red " + std::to_string(c.red) + ", green " + std::to_string(c.green) + ", blue " + std::to_string(c.blue);
}

constexpr uint16_t kUnpainted = 0xF81F;  // the transparent key: never an opaque pixel

// One set of the data folder in RGB565, parsed as the game parses it.
class Set {
public:
    Set(const char* path, int capacity) : table_(size_t(capacity)) {
        auto bytes = platform::ReadDataFile(path);
        if (!bytes) return;
        bytes_ = std::move(*bytes);
        loaded_ = ParseGosFile(bytes_, table_.data(), capacity, store_) == 1;
    }
    bool Loaded() const { return loaded_; }
    // The opaque pixels of a frame by hue.
    HueCounts Frame(int animation, int frame) const {
        HueCounts counts;
        const GosAnimation& a = table_[size_t(animation)];
        const GosFrame* f = GosFrameAt(a, uint32_t(frame));
        if (!f || a.m_nWidth > 640 || a.m_nHeight > 480) return counts;
        std::vector<uint16_t> buffer(640 * 480, kUnpainted);
        DrawRleUnclipped(0, 0, f->m_pRows, buffer.data(), a.m_nHeight);
        for (int y = 0; y < a.m_nHeight; ++y)
            for (int x = 0; x < a.m_nWidth; ++x)
                if (const uint16_t p = buffer[size_t(y) * 640 + x]; p != kUnpainted)
                    counts.Add(platform::UnpackColour(platform::PixelLayout::Rgb565, p));
        return counts;
    }

private:
    std::vector<uint8_t> bytes_;
    std::vector<GosAnimation> table_;
    GosFrameStore store_;
    bool loaded_ = false;
};

using HeroLooksData = DataFolderTest;

}  // namespace

TEST_F(HeroLooksData, EachHeroKeepsItsHueInEveryPicture) {
    const Set icons("img\\icon1.gos", 32);
    ASSERT_TRUE(icons.Loaded());
    const char* const kSets[3] = {"img\\kajuna.gos", "img\\neya.gos", "img\\tobena.gos"};
    // Portrait faces by kind (well, hurt, near death); talk faces (the odd one
    // the hero list's, which draws frame 1, 5 and 3 for kinds 1, 2 and 3).
    const int kPortraitFirst[4] = {0, 0, 6, 3};
    const int kTalkPair[4] = {0, 0, 4, 2};
    const int kHeroListFace[4] = {0, 1, 5, 3};

    KtDib picture;
    ASSERT_EQ(picture.LoadBmp("img\\menu2.bmp"), 1);
    platform::Surface dialog(640, 480, platform::PixelLayout::Rgb565);
    platform::DeviceContext dc(dialog);
    picture.Draw(&dc, 0, 0);

    for (const auto& [kind, hue] : kHueOfKind) {
        SCOPED_TRACE("hero kind " + std::to_string(kind));
        const Set sprites(kSets[kind - 1], kGosHeroCapacity);
        ASSERT_TRUE(sprites.Loaded());
        for (int direction = 0; direction < 5; ++direction) {
            const HueCounts c = sprites.Frame(direction, 0);  // standing, unarmed
            EXPECT_TRUE(c.DominatedBy(hue)) << "map sprite, direction " << direction << ": " << Describe(c);
        }
        for (int face = kPortraitFirst[kind]; face < kPortraitFirst[kind] + 3; ++face) {
            const HueCounts c = icons.Frame(2, face);
            EXPECT_TRUE(c.DominatedBy(hue)) << "portrait face " << face << ": " << Describe(c);
        }
        for (int face = kTalkPair[kind]; face < kTalkPair[kind] + 2; ++face) {
            const HueCounts c = icons.Frame(24, face);
            EXPECT_TRUE(c.DominatedBy(hue)) << "talk face " << face << ": " << Describe(c);
        }
        EXPECT_TRUE(icons.Frame(24, kHeroListFace[kind]).DominatedBy(hue)) << "the hero list's face";
        EXPECT_TRUE(icons.Frame(14, kind - 1).DominatedBy(hue)) << "world-map dot";

        // The figure standing over the dialog's radio button of its kind.
        HueCounts figure;
        const int centre = 98 + 80 * (kind - 1);
        for (int y = 125; y < 255; ++y)
            for (int x = centre - 36; x < centre + 36; ++x)
                figure.Add(platform::UnpackColour(platform::PixelLayout::Rgb565, dialog.Row(y)[x]));
        EXPECT_TRUE(figure.DominatedBy(hue)) << "new-hero dialog: " << Describe(figure);
    }
}
