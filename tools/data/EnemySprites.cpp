// The enemies' sprite sets (29, in both pixel layouts) and their shadow sets
// (15, one file for both). Each set is a monster family with its own body
// shape and colour; the groups of five directions show idle, walking,
// attacking, hurt and dying poses whose frames differ visibly.
#include <array>
#include <cmath>
#include <string>

#include "tools/data/GosEncoder.h"
#include "tools/data/Writers.h"

namespace data {
using platform::Rgb;
using platform::Surface;

namespace {

constexpr int kWidth = 40, kHeight = 48, kHotX = 20, kHotY = 44;

// Animation layouts: ground fighters with two attack groups (idle, walk,
// first attack, second attack, hurt, dying), with one (idle, walk, attack,
// hurt, dying), and flyers (flying, bite, volley, hurt, dying).
enum class Layout { TwoAttacks, OneAttack, Flying };
enum class Pose { Idle, Walk, Attack, Hurt, Dying, Fly };

struct Family {
    const char* name;  // file name without the layout digit
    Layout layout;
};

const std::array<Family, 29> kFamilies = {{
    {"enemy-a", Layout::TwoAttacks}, {"enemy-b", Layout::OneAttack},  {"enemy-c", Layout::TwoAttacks},
    {"enemy-d", Layout::OneAttack},  {"enemy-e", Layout::OneAttack},  {"enemy-f", Layout::OneAttack},
    {"enemy-g", Layout::TwoAttacks}, {"enemy-h", Layout::OneAttack},  {"enemy-i", Layout::OneAttack},
    {"enemy-j", Layout::OneAttack},  {"enemy-k", Layout::TwoAttacks}, {"enemy-l", Layout::TwoAttacks},
    {"enemy-m", Layout::Flying},     {"enemy-n", Layout::TwoAttacks}, {"enemy-o", Layout::TwoAttacks},
    {"enemy-p", Layout::TwoAttacks}, {"enemy-a1", Layout::TwoAttacks}, {"enemy-b1", Layout::OneAttack},
    {"enemy-b2", Layout::OneAttack}, {"enemy-e1", Layout::OneAttack}, {"enemy-f1", Layout::OneAttack},
    {"enemy-g1", Layout::TwoAttacks}, {"enemy-g2", Layout::TwoAttacks}, {"enemy-j1", Layout::OneAttack},
    {"enemy-j2", Layout::OneAttack}, {"enemy-m1", Layout::Flying},    {"enemy-n1", Layout::TwoAttacks},
    {"enemy-n2", Layout::TwoAttacks}, {"enemy-n3", Layout::TwoAttacks},
}};

const char* const kShadowNames[15] = {"enemy-ad", "enemy-bd", "enemy-cd", "enemy-dd", "enemy-ed",
                                      "enemy-fd", "enemy-gd", "enemy-hd", "enemy-id", "enemy-jd",
                                      "enemy-kd", "enemy-ld", "enemy-nd", "enemy-od", "enemy-pd"};

// Frames per pose; dying needs 16 for the flash deaths' fade stages.
int FrameCount(Pose pose) {
    switch (pose) {
    case Pose::Idle: return 2;
    case Pose::Walk: return 4;
    case Pose::Attack: return 6;
    case Pose::Hurt: return 3;
    case Pose::Dying: return 16;
    default: return 4;
    }
}
constexpr int kShadowFrames = 16;
constexpr int kShadowAnimations = 30;

Pose PoseOf(Layout layout, int group) {
    if (layout == Layout::Flying) {
        static const Pose kFlying[5] = {Pose::Fly, Pose::Attack, Pose::Attack, Pose::Hurt, Pose::Dying};
        return kFlying[group];
    }
    if (layout == Layout::OneAttack) {
        static const Pose kOne[5] = {Pose::Idle, Pose::Walk, Pose::Attack, Pose::Hurt, Pose::Dying};
        return kOne[group];
    }
    static const Pose kTwo[6] = {Pose::Idle, Pose::Walk, Pose::Attack, Pose::Attack, Pose::Hurt, Pose::Dying};
    return kTwo[group];
}

void Put(Surface& s, int x, int y, uint32_t colour) {
    if (x < 0 || y < 0 || x >= s.Width() || y >= s.Height()) return;
    uint16_t raw = platform::PackColour(platform::PixelLayout::Rgb565, colour);
    if (raw == kSpriteKey) raw ^= 0x0020;
    s.Row(y)[x] = raw;
}

uint32_t FamilyColour(int family) {
    const double h = std::fmod(family * 0.381966, 1.0) * 6.0;
    const int sector = int(h);
    const uint8_t f = uint8_t(50 + 170 * (h - sector)), g = uint8_t(220 - 170 * (h - sector));
    switch (sector) {
    case 0: return Rgb(220, f, 50);
    case 1: return Rgb(g, 220, 50);
    case 2: return Rgb(50, 220, f);
    case 3: return Rgb(50, g, 220);
    case 4: return Rgb(f, 50, 220);
    default: return Rgb(220, 50, g);
    }
}

// The family's body outline: u, v in [-1, 1].
bool InBody(int family, double u, double v) {
    switch (family % 4) {
    case 0: return u * u + v * v <= 1.0;                                  // round
    case 1: return std::abs(u) * 0.8 + std::abs(v) * 0.6 <= 0.8;           // diamond
    case 2: return std::abs(u) <= 0.75 && std::abs(v) <= 0.9;             // block
    default: return v >= -0.9 + 1.8 * std::abs(u);                        // cone
    }
}

// One frame of a family: the body leans toward the facing, the pose moves
// legs, arm, colour or height, and the frame number marks a pixel row.
Surface EnemyFrame(int family, Pose pose, int direction, int frame, int frames) {
    Surface s = BlankSprite(kWidth, kHeight);
    uint32_t colour = FamilyColour(family);
    if (pose == Pose::Hurt) colour = Rgb(240, 60, 60);
    const double t = frames > 1 ? double(frame) / (frames - 1) : 0.0;
    // Dying sinks the body toward the ground and darkens it.
    const int bodyTop = pose == Pose::Dying ? 8 + int(20 * t) : pose == Pose::Fly ? 4 + (frame % 2) * 3 : 8;
    const int bodyBottom = pose == Pose::Dying ? 40 : 34;
    const int lean = direction - 2;  // south 0 .. north 4: left lean for west
    for (int y = bodyTop; y < bodyBottom; ++y)
        for (int x = 6; x < 34; ++x) {
            const double u = (x - 20.0 - lean) / 14.0, v = (2.0 * (y - bodyTop) + 1) / (bodyBottom - bodyTop) - 1;
            if (!InBody(family, u, v)) continue;
            const bool rim = !InBody(family, u * 1.15, v * 1.15);
            uint32_t c = rim ? Rgb(20, 20, 20) : colour;
            if (pose == Pose::Dying && !rim) c = Rgb(platform::RedOf(c) * (16 - frame) / 16, platform::GreenOf(c) * (16 - frame) / 16,
                                                      platform::BlueOf(c) * (16 - frame) / 16 + 10);
            Put(s, x, y, c);
        }
    // Eyes show the facing: both for south, one for the sides, none for north.
    const int eyeY = bodyTop + 4;
    if (direction <= 1) Put(s, 16 + lean, eyeY, Rgb(255, 255, 255));
    if (direction <= 3) Put(s, 23 + lean, eyeY, Rgb(255, 255, 255));
    // Legs by walking frame; wings for flyers.
    if (pose == Pose::Walk || pose == Pose::Idle || pose == Pose::Attack) {
        const int spread = pose == Pose::Walk ? (frame % 2 ? 4 : -2) : 0;
        for (int y = 34; y < 45; ++y) {
            Put(s, 15 - spread, y, Rgb(40, 30, 20));
            Put(s, 25 + spread, y, Rgb(40, 30, 20));
        }
    }
    if (pose == Pose::Fly || (family == 12 || family == 25))
        for (int i = 0; i < 10; ++i) {
            const int flap = frame % 2 ? -i / 2 : i / 3;
            Put(s, 5 - i / 3, 14 + i + flap, Rgb(90, 60, 120));
            Put(s, 35 + i / 3, 14 + i + flap, Rgb(90, 60, 120));
        }
    // An arm that swings out over the attack, longest at the middle frame.
    if (pose == Pose::Attack) {
        const int reach = int(14 * std::sin(3.14159 * t));
        for (int i = 0; i < reach; ++i) Put(s, 30 + i / 2, 20 + i / 3, Rgb(255, 240, 120));
    }
    // The frame number as a row of dots along the top.
    for (int i = 0; i <= frame && i < 16; ++i) Put(s, 4 + 2 * i, 1, Rgb(255, 255, 255));
    return s;
}

GosAnim EnemyAnimation(int family, Layout layout, int index) {
    const Pose pose = PoseOf(layout, index / 5);
    GosAnim a;
    a.width = kWidth;
    a.height = kHeight;
    a.hotX = kHotX;
    a.hotY = kHotY;
    a.time = pose == Pose::Attack ? 1 : 2;
    const int frames = FrameCount(pose);
    for (int f = 0; f < frames; ++f) a.frames.push_back(EnemyFrame(family, pose, index % 5, f, frames));
    return a;
}

// A shadow: a dark ellipse under the feet, narrower while dying.
GosAnim ShadowAnimation(int index) {
    GosAnim a;
    a.width = kWidth;
    a.height = kHeight;
    a.hotX = kHotX;
    a.hotY = kHotY;
    for (int f = 0; f < kShadowFrames; ++f) {
        Surface s = BlankSprite(kWidth, kHeight);
        const double rx = index >= 20 ? 14.0 - f / 2.0 : 14.0;
        for (int y = 40; y < 48; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const double u = (x - 20) / rx, v = (y - 44) / 4.0;
                if (u * u + v * v <= 1.0) Put(s, x, y, Rgb(0, 0, 0));
            }
        a.frames.push_back(std::move(s));
    }
    return a;
}

}  // namespace

void WriteEnemySprites() {
    for (size_t i = 0; i < kFamilies.size(); ++i) {
        const Family& family = kFamilies[i];
        const int count = family.layout == Layout::TwoAttacks ? 30 : 25;
        std::vector<GosAnim> animations;
        for (int a = 0; a < count; ++a) animations.push_back(EnemyAnimation(int(i), family.layout, a));
        const std::string base = std::string("img/") + family.name;
        WriteFile(base + ".gos", EncodeGosFile(animations, 50, platform::PixelLayout::Rgb565));
        WriteFile(base + "0.gos", EncodeGosFile(animations, 50, platform::PixelLayout::Rgb555));
    }
    std::vector<GosAnim> shadows;
    for (int a = 0; a < kShadowAnimations; ++a) shadows.push_back(ShadowAnimation(a));
    const std::vector<uint8_t> shadowFile = EncodeGosFile(shadows, 50, platform::PixelLayout::Rgb565);
    for (const char* name : kShadowNames) WriteFile(std::string("img/") + name + ".gos", shadowFile);
}

}  // namespace data
