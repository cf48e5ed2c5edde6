// The three hero sets and their shadow sets: a jointed figure posed per
// action and frame, seen from the five drawn directions (south round to
// north; the game mirrors them for the other three), painted back to front.
// The shadow frame projects the same figure onto the ground and has the
// main frame's size and hot point, as the shadow is drawn with the main
// animation's measures.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/data/GosEncoder.h"
#include "tools/data/HeroLooks.h"
#include "tools/data/SpriteArt.h"
#include "tools/data/SpriteSets.h"
#include "tools/data/Writers.h"

namespace data {
namespace {

constexpr float kPi = 3.14159265f;
// The hot point is the spot between the feet. It leaves 26 rows below it, which take the feet
// nearer the viewer and the shadow, since that falls downward on the picture.
constexpr int kWidth = 104, kHeight = 96, kHotX = 52, kHotY = 70;

// A point in the hero's own frame: l to its right hand, f ahead, u up.
struct V {
    float l = 0, f = 0, u = 0;
};
V operator+(V a, V b) { return {a.l + b.l, a.f + b.f, a.u + b.u}; }
V operator-(V a, V b) { return {a.l - b.l, a.f - b.f, a.u - b.u}; }
V operator*(V a, float k) { return {a.l * k, a.f * k, a.u * k}; }
// A vector of almost no length gives straight ahead instead of a division by zero.
V Unit(V a) {
    const float n = std::sqrt(a.l * a.l + a.f * a.f + a.u * a.u);
    return n > 1e-5f ? a * (1.0f / n) : V{0, 1, 0};
}

enum class Act { Idle, Walk, Hurt, CastStart, Channel, Release, BlowA, BlowB, Shoot, Dying };
enum Weapon { kNone = 0, kSword = 1, kBow = 2 };

// Frame counts and display times (steps). Walking runs every tick and moves
// the frame on every 770 fine units, about 3 pixels: ten frames make a
// stride of about one cell. Strikes run every tick and are paced by the
// attack-frame accumulator. Idle waits three ticks between runs so that an
// order waits at most that long.
struct Timing {
    int frames;
    uint8_t time;
};
// The frame counts here are tied to the key tables in PoseFor: 4 entries for Hurt, 5 for Release,
// 8 for the strikes, the shot and dying. Raising a count without lengthening those tables would
// read past their ends.
Timing TimingOf(Act a) {
    switch (a) {
    case Act::Idle: return {5, 3};
    case Act::Walk: return {10, 0};
    case Act::Hurt: return {4, 1};
    case Act::CastStart: return {5, 1};
    case Act::Channel: return {4, 1};
    case Act::Release: return {5, 1};
    case Act::BlowA:
    case Act::BlowB:
    case Act::Shoot: return {8, 0};
    case Act::Dying: return {8, 2};
    }
    return {1, 1};
}

// Angles in radians. A swing of 0 hangs straight down and a quarter turn points ahead; raise moves
// the arm out sideways. The elbow angle is added to the swing for the forearm.
struct Arm {
    float swing = 0.05f, raise = 0.12f, elbow = 0.15f;
};
// The knee angle is subtracted from the swing for the shin, so a positive one bends the lower leg
// backwards.
struct Leg {
    float swing = 0, knee = 0.05f;
};

// A positive lean tips the torso forward, and tilt is added to it for the head. A positive twist
// brings the left shoulder forward and takes the right one back. The fall is applied later, in
// ToWorld, to the finished figure.
struct Pose {
    Weapon weapon = kNone;
    float lean = 0, twist = 0, tilt = 0, fall = 0;
    Leg leg[2];  // 0 left, 1 right
    Arm arm[2];
    V swordDir;            // zero: along the forearm
    float draw = -1;       // bow string pulled 0..1; -1 not drawn
    bool arrow = false;    // an arrow on the string
    float handGlow = 0;    // magic light in the hands
    bool spread = false;   // dead: limbs out
};

float Key(const float* keys, int frame) { return keys[frame]; }

// The sword is held in arm 1, the right, and the bow in arm 0, the left. PoseFor starts from this
// carrying pose: actions that add to an arm keep the grip, those that assign to it replace it.
Pose BasePose(Weapon w) {
    Pose p;
    p.weapon = w;
    if (w == kSword) {
        p.arm[1] = {0.55f, 0.15f, 0.55f};
        p.swordDir = {0.1f, 0.75f, 0.6f};
    } else if (w == kBow) {
        p.arm[0] = {0.3f, 0.1f, 0.35f};
    }
    return p;
}

// The frame must lie between 0 and the action's count less one, as the key tables are indexed
// unchecked. The phase stops one step short of a full turn, so a looping action runs from its last
// frame into its first without a repeated pose.
Pose PoseFor(Act act, Weapon w, int frame) {
    const int frames = TimingOf(act).frames;
    const float phase = 2 * kPi * frame / frames;
    Pose p = BasePose(w);
    switch (act) {
    case Act::Idle: {
        // Over the five frames this gives about 0, 0.35, 0.9, 0.9 and 0.35, a rise and fall that
        // closes the loop.
        const float b = 0.5f - 0.5f * std::cos(phase);  // breathing
        p.lean = -0.02f * b;
        for (Arm& a : p.arm) a.raise += 0.05f * b;
        p.leg[0] = {0.04f, 0.08f + 0.05f * b};
        p.leg[1] = {-0.04f, 0.08f + 0.05f * b};
        break;
    }
    case Act::Walk: {
        // The sine swings the legs against each other, and the cosine, its rate of change, bends
        // the knee of the leg that is moving forward. At frame 0 the right leg passes under the
        // body with its knee at 0.72 while the left stays at 0.12.
        const float s = std::sin(phase), c = std::cos(phase);
        p.leg[1] = {0.38f * s, 0.12f + 0.6f * std::max(0.0f, c)};
        p.leg[0] = {-0.38f * s, 0.12f + 0.6f * std::max(0.0f, -c)};
        p.lean = 0.06f;
        // The left arm moves with the right leg and the right arm with the left leg. The arm that
        // carries a weapon swings 0.12 instead of 0.35, to keep the weapon steady.
        p.arm[0].swing += (w == kBow ? 0.12f : 0.35f) * s;
        p.arm[1].swing += (w == kSword ? -0.12f : -0.35f) * s;
        break;
    }
    case Act::Hurt: {
        // The blow peaks at frame 1 and then settles. Head tilt, arms and left leg scale with the
        // same table, so they peak together.
        static const float lean[] = {-0.12f, -0.38f, -0.26f, -0.08f}, out[] = {0.35f, 0.85f, 0.6f, 0.25f};
        p.lean = Key(lean, frame);
        p.tilt = -0.3f * out[frame];
        for (Arm& a : p.arm) a.raise = Key(out, frame), a.swing += 0.2f * out[frame];
        p.leg[0] = {-0.15f * out[frame], 0.3f};
        p.leg[1] = {0.1f, 0.25f};
        break;
    }
    case Act::CastStart: {
        // The last frame ends with the arms at swing 2.35 and elbow 0.15, close to where Channel
        // begins, so the two actions join without a jump. The glow starts at frame 2 with 0.3 and
        // reaches 0.6.
        const float t = frame / 4.0f;
        for (Arm& a : p.arm) a = {2.3f * t + 0.05f, 0.35f + 0.2f * t, 0.3f - 0.15f * t};
        p.lean = -0.06f * t;
        p.handGlow = t > 0.4f ? t * 0.6f : 0;
        // Clearing the direction makes Build lay the blade along the forearm; otherwise it would
        // keep the carrying angle while the arms go up.
        p.swordDir = {};
        break;
    }
    case Act::Channel: {
        // The offset of half a turn makes one arm swing forward while the other swings back; the
        // sideways raise is common to both.
        for (int i = 0; i < 2; ++i)
            p.arm[i] = {2.3f + 0.15f * std::sin(phase + i * kPi), 0.55f + 0.1f * std::cos(phase), 0.15f};
        p.lean = -0.06f;
        // The glow flickers between 0.8 and 1.2. With an even frame count the alternation carries
        // on across the loop.
        p.handGlow = 0.8f + 0.4f * (frame % 2);
        p.swordDir = {};
        break;
    }
    case Act::Release: {
        static const float s[] = {2.0f, 1.5f, 1.45f, 1.0f, 0.4f}, e[] = {0.1f, 0, 0, 0.2f, 0.3f},
                           r[] = {0.4f, 0.15f, 0.1f, 0.15f, 0.15f}, lean[] = {0, 0.2f, 0.25f, 0.12f, 0.03f},
                           glow[] = {1.0f, 1.6f, 0.9f, 0, 0};
        for (Arm& a : p.arm) a = {s[frame], r[frame], e[frame]};
        p.lean = lean[frame];
        p.handGlow = glow[frame];
        // The factors cancel out, so the left leg swings forward by just the torso's lean, at most
        // 0.25 at frame 2.
        p.leg[0] = {0.25f * lean[frame] * 4, 0.2f};
        p.swordDir = {};
        break;
    }
    case Act::BlowA: {  // a sweep from the right, level with the target at frame 4
        static const float s[] = {0.6f, 0.9f, 1.0f, 1.3f, 1.45f, 1.3f, 1.0f, 0.7f},
                           r[] = {0.2f, 0.9f, 1.1f, 0.7f, 0.1f, -0.3f, -0.4f, 0.0f},
                           e[] = {0.5f, 0.6f, 0.4f, 0.2f, 0.05f, 0.1f, 0.3f, 0.5f},
                           tw[] = {0, 0.5f, 0.7f, 0.2f, -0.2f, -0.5f, -0.5f, -0.15f},
                           lean[] = {0, -0.05f, 0, 0.1f, 0.2f, 0.15f, 0.1f, 0.03f},
                           yaw[] = {0, 1.6f, 2.0f, 0.9f, 0, -0.9f, -1.4f, -0.4f},
                           pitch[] = {0.5f, 0.35f, 0.3f, 0.1f, 0, -0.05f, -0.1f, 0.3f};
        p.arm[1] = {s[frame], r[frame], e[frame]};
        p.twist = tw[frame];
        p.lean = lean[frame];
        // Yaw turns the blade from straight ahead toward the right hand and pitch lifts it. At
        // frame 2 the yaw of 2.0 takes it behind the right side; at frame 4 both are 0, which
        // gives {0, 1, 0}, straight ahead.
        p.swordDir = {std::sin(yaw[frame]) * std::cos(pitch[frame]), std::cos(yaw[frame]) * std::cos(pitch[frame]),
                      std::sin(pitch[frame])};
        const float lunge = frame >= 3 && frame <= 6 ? 1.0f : 0.3f;
        p.leg[0] = {0.35f * lunge, 0.35f * lunge};
        p.leg[1] = {-0.25f * lunge, 0.1f};
        p.arm[0] = {0.3f, 0.35f, 0.6f};
        break;
    }
    case Act::BlowB: {  // a two-handed chop from overhead, landing at frame 6
        // A pitch beyond a quarter turn points the blade backwards over the head. At 2.7 in frame
        // 4 it is about 0.9 behind and 0.43 up; at -0.45 in frame 6 it is 0.9 ahead and 0.43 down.
        static const float s[] = {0.6f, 1.4f, 2.2f, 2.7f, 2.9f, 2.0f, 1.2f, 0.8f},
                           e[] = {0.5f, 0.4f, 0.3f, 0.3f, 0.4f, 0.1f, 0, 0.4f},
                           pitch[] = {0.5f, 1.2f, 1.9f, 2.4f, 2.7f, 1.2f, -0.45f, 0.2f},
                           lean[] = {0, -0.05f, -0.1f, -0.12f, -0.15f, 0.05f, 0.3f, 0.1f};
        // The negative raise carries the left arm inward across the body, so that its hand comes
        // near the right one on the hilt.
        for (int i = 0; i < 2; ++i) p.arm[i] = {s[frame], i == 0 ? -0.28f : 0.12f, e[frame]};
        p.lean = lean[frame];
        p.swordDir = {0, std::cos(pitch[frame]), std::sin(pitch[frame])};
        const float crouch = frame == 6 ? 1.0f : frame == 5 || frame == 7 ? 0.5f : 0.1f;
        p.leg[0] = {0.3f * crouch + 0.05f, 0.5f * crouch + 0.05f};
        p.leg[1] = {-0.2f * crouch, 0.35f * crouch + 0.05f};
        break;
    }
    case Act::Shoot: {  // draw, loose at frame 4, lower the bow
        // The string is held in frames 1 to 3, where draw is not negative, and the arrow shows in
        // just those frames. From frame 4 on draw is -1, so string and arrow let go together.
        static const float bowS[] = {0.4f, 1.1f, 1.5f, 1.5f, 1.5f, 1.5f, 1.2f, 0.6f},
                           bowE[] = {0.3f, 0.1f, 0, 0, 0, 0, 0.1f, 0.3f},
                           draw[] = {-1, 0.1f, 0.6f, 1.0f, -1, -1, -1, -1},
                           tw[] = {0, 0.3f, 0.5f, 0.55f, 0.5f, 0.4f, 0.2f, 0.05f};
        p.arm[0] = {bowS[frame], 0.05f, bowE[frame]};
        p.draw = draw[frame];
        p.arrow = draw[frame] >= 0;
        p.twist = tw[frame];
        // The elbow folds up to 2.4 at full draw, which brings the hand back toward the shoulder.
        // Frames 0 and 7 match no branch and keep the arm of the carrying pose.
        if (p.draw >= 0) p.arm[1] = {1.5f, 0.1f + 0.3f * p.draw, 0.1f + 2.3f * p.draw};
        else if (frame >= 4 && frame <= 5) p.arm[1] = {1.2f, 0.7f, 1.8f};
        else if (frame == 6) p.arm[1] = {0.7f, 0.4f, 0.8f};
        p.leg[0] = {0.2f, 0.15f};
        p.leg[1] = {-0.15f, 0.1f};
        break;
    }
    case Act::Dying: {
        // The fall goes to 1.62, a little past a quarter turn, and drops back to 1.57, so the body
        // settles on the ground. The knees buckle most at frame 2, before the fall gathers pace.
        static const float lean[] = {-0.25f, -0.4f, -0.3f, -0.1f, 0, 0, 0, 0},
                           knee[] = {0.3f, 0.6f, 0.95f, 0.8f, 0.5f, 0.3f, 0.1f, 0.05f},
                           fall[] = {0, 0, 0.1f, 0.4f, 0.85f, 1.25f, 1.62f, 1.57f};
        // Starting afresh drops the weapon and the arm that carried it.
        p = Pose{};
        p.lean = lean[frame];
        p.fall = fall[frame];
        p.tilt = -0.3f;
        for (Leg& l : p.leg) l = {0.1f, knee[frame]};
        const float out = 0.3f + 0.6f * frame / 7.0f;
        for (Arm& a : p.arm) a = {0.3f + 0.5f * out, out, 0.3f};
        p.spread = frame == 7;
        break;
    }
    }
    return p;
}

// One painted shape in the hero's frame, sorted by its depth toward the viewer.
struct Shape {
    // A disc has both ends at the same point. For the eyes, a is the head's centre, b the point
    // between the eyes and radius half the distance from one eye to the other.
    enum Kind { kCapsule, kDisc, kEyes } kind;
    V a, b;
    float radius;
    Colour colour;
    float bias = 0;  // moves the shape back (negative) or forward in the painting order
};

// Gives a vector of length 1, so the caller's factor is the limb's length. With both angles 0 it
// points straight down; side is -1 for the left arm and 1 for the right, which mirrors the raise.
V LimbDir(float swing, float raise, float side) {
    return {side * std::sin(raise), std::sin(swing) * std::cos(raise), -std::cos(swing) * std::cos(raise)};
}

struct Figure {
    std::vector<Shape> shapes;
    V feetRef;
};

// Turns a pose into shapes in the hero's own frame, without the direction of view or the fall,
// which ToWorld adds. Figure and shadow are both made from this result and so stay in step.
Figure Build(const HeroLook& k, const Pose& p) {
    Figure fig;
    auto& out = fig.shapes;
    auto capsule = [&](V a, V b, float r, Colour c, float bias = 0) {
        out.push_back({Shape::kCapsule, a, b, r, c, bias});
    };
    auto disc = [&](V a, float r, Colour c, float bias = 0) { out.push_back({Shape::kDisc, a, a, r, c, bias}); };

    // Legs first, then lift the hips so that the lower foot stands on the ground.
    V knee[2], ankle[2];
    const float hipW = 3.2f;
    float lowest = 0;
    for (int i = 0; i < 2; ++i) {
        const Leg& l = p.leg[i];
        const V hip{i == 0 ? -hipW : hipW, 0, 0};
        knee[i] = hip + V{0, std::sin(l.swing), -std::cos(l.swing)} * 10.5f;
        ankle[i] = knee[i] + V{0, std::sin(l.swing - l.knee), -std::cos(l.swing - l.knee)} * 10.5f;
        // The 1.5 leaves room for the boot under the ankle. Two straight legs of 10.5 and 10.5
        // give -22.5, so the hips are lifted to 22.5; bent legs give less and the body sinks while
        // the lower foot keeps to the ground.
        lowest = std::min(lowest, ankle[i].u - 1.5f);
    }
    const V lift{0, 0, -lowest};
    const V pelvis = lift;
    for (int i = 0; i < 2; ++i) {
        const V hip = pelvis + V{i == 0 ? -hipW : hipW, 0, 0};
        const V kn = knee[i] + lift, an = ankle[i] + lift;
        if (k.robe) {
            capsule(hip, kn, 4.3f, k.tunic);
            // The robe ends at 0.65 of the shin and the bare part starts at 0.6, so the overlap
            // hides the joint.
            capsule(kn, kn + (an - kn) * 0.65f, 4.6f, k.tunic);
            capsule(kn + (an - kn) * 0.6f, an, 2.2f, k.legs);
        } else {
            capsule(hip, kn, 2.7f, k.legs);
            capsule(kn, an, 2.4f, k.legs);
        }
        capsule(an, an + V{0, 3.2f, -0.8f}, 2.2f, k.boots);
    }
    if (k.robe) capsule(pelvis, (knee[0] + knee[1]) * 0.5f + lift + V{0, 0, -2}, 4.2f, k.tunic);

    // Torso, leaning about the hips; the shoulders turn with the twist.
    const V axis{0, std::sin(p.lean), std::cos(p.lean)};
    const V neck = pelvis + axis * 14.0f;
    const V chest = pelvis + axis * 11.0f;
    const float tw = p.twist;
    // The twist keeps the shoulders at the same distance from the chest: with a half width of 6.5
    // and a twist of 0.5 they sit about 5.7 to the side and 3.1 ahead or behind.
    const V shoulder[2] = {chest + V{-k.shoulder * std::cos(tw), k.shoulder * std::sin(tw), 0},
                           chest + V{k.shoulder * std::cos(tw), -k.shoulder * std::sin(tw), 0}};
    if (k.cape) {
        const V back{0, -2.8f, 0};
        for (int i = 0; i < 2; ++i)
            capsule(shoulder[i] + back, V{i == 0 ? -5.5f : 5.5f, -4.5f, pelvis.u - 9} + back * 0.5f, 2.6f,
                    Shade(k.tunic, 0.55f));
        capsule(chest + back, pelvis + V{0, -5.5f, -8}, 4.5f, Shade(k.tunic, 0.55f));
    }
    capsule(pelvis + axis * 1.5f, chest, 4.6f, k.tunic);
    capsule(shoulder[0], shoulder[1], 3.4f, k.tunic);
    capsule(pelvis + V{-4, 0, 1.2f}, pelvis + V{4, 0, 1.2f}, 1.5f, k.trim);
    if (k.pauldrons)
        for (const V& s : shoulder) disc(s + V{0, 0, 0.8f}, 3.0f, RgbF(170, 175, 185));

    // Arms.
    V hand[2], elbow[2];
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        const Arm& a = p.arm[i];
        elbow[i] = shoulder[i] + LimbDir(a.swing, a.raise, side) * 8.0f;
        hand[i] = elbow[i] + LimbDir(a.swing + a.elbow, a.raise, side) * 7.5f;
        capsule(shoulder[i], elbow[i], 2.1f, k.tunic);
        capsule(elbow[i], hand[i], 1.9f, k.robe ? k.tunic : k.skin);
        // Paint finds the hands by this radius of 1.8 when it adds the glow. A change has to be
        // made in both places, and another disc of the same radius would glow too.
        disc(hand[i], 1.8f, k.skin);
    }

    // Head and hair.
    const V headAxis{0, std::sin(p.lean + p.tilt), std::cos(p.lean + p.tilt)};
    const V head = neck + headAxis * 5.2f;
    const V back = V{0, -1, 0} * 1.4f + headAxis * 1.0f;
    disc(head + back, 5.2f, k.headgear == Headgear::Hood ? k.hat : k.hair);
    disc(head, 4.9f, k.skin);
    // Seen from the side, face, helmet rim and eyes have nearly the same depth. The bias of 0.5
    // paints the eyes after the face at 0 and the rim at 0.3.
    out.push_back({Shape::kEyes, head, head + V{0, 4.4f, 0.3f}, 1.9f, RgbF(30, 25, 40), 0.5f});
    if (k.longHair) capsule(head + V{0, -3.2f, 0}, neck + V{0, -3.6f, -4}, 3.6f, k.hair);
    switch (k.headgear) {
    case Headgear::SteelHelmet:  // a dome over the crown with a rim at the brow
        disc(head + headAxis * 2.8f, 4.6f, k.hat, 0.2f);
        capsule(head + headAxis * 1.0f + V{-4.8f, 0.4f, 0}, head + headAxis * 1.0f + V{4.8f, 0.4f, 0}, 1.1f,
                Shade(k.hat, 0.8f), 0.3f);
        break;
    case Headgear::PointedHat:
        // Pushed back so that, from the front, the face is painted over the hat's lower part,
        // while the band with its forward bias stays on top.
        disc(head + headAxis * 4.2f, 4.6f, k.hat, -1.0f);
        capsule(head + headAxis * 5.0f, head + headAxis * 13.0f + V{0, -3.5f, 0}, 2.8f, k.hat, -1.0f);
        capsule(head + headAxis * 3.9f + V{-5, 0, 0}, head + headAxis * 3.9f + V{5, 0, 0}, 1.2f, k.trim, 0.3f);
        break;
    case Headgear::Hood:  // drawn up over the crown, falling to the shoulders behind
        // From the front the hood sorts behind the face. From behind, its offset of 1 outweighs
        // the bias of -0.6, so it covers the head.
        disc(head + headAxis * 1.6f + V{0, -1.0f, 0}, 5.5f, k.hat, -0.6f);
        capsule(head + V{0, -3.0f, 0}, neck + V{0, -3.4f, -3}, 4.2f, k.hat, -0.6f);
        break;
    }

    // Weapons.
    if (p.weapon == kSword) {
        const V dir = p.swordDir.l == 0 && p.swordDir.f == 0 && p.swordDir.u == 0 ? Unit(hand[1] - elbow[1])
                                                                                   : Unit(p.swordDir);
        // Swapping l and f with one sign turned gives a level direction at right angles to the
        // blade: {0, 1, 0} becomes almost {1, 0, 0}. The small u leaves some length when the blade
        // is upright.
        const V across = Unit(V{dir.f, -dir.l, 0.001f});
        const V h = hand[1];
        capsule(h - dir * 2.5f, h + dir * 1.0f, 1.1f, RgbF(90, 55, 30));
        capsule(h + dir * 1.5f - across * 3.2f, h + dir * 1.5f + across * 3.2f, 1.1f, RgbF(220, 180, 60));
        capsule(h + dir * 2.5f, h + dir * 18.0f, 1.1f, RgbF(205, 215, 230));
    } else if (p.weapon == kBow) {
        const V h = hand[0];
        const V fwd{0, 1, 0}, up{0, 0, 1};
        const Colour wood = RgbF(140, 90, 40);
        V prev = h + up * -11.0f + fwd * -3.5f;
        // Nine points on a curve make eight pieces of wood: the grip is at the hand and the tips
        // are 11 above and below it and 3.5 behind. The first point has no piece before it.
        for (int i = -4; i <= 4; ++i) {
            const float t = i / 4.0f;
            const V pt = h + up * (11.0f * t) + fwd * (-3.5f * t * t);
            if (i > -4) capsule(prev, pt, 1.1f, wood);
            prev = pt;
        }
        const V top = h + up * 11.0f + fwd * -3.5f, bottom = h + up * -11.0f + fwd * -3.5f;
        const Colour string = RgbF(235, 235, 215);
        // The string runs to a point between the bow hand and the right hand: 0.2 of the way at a
        // draw of 0.1, and all the way from 0.9 on. Undrawn, the point lies as far back as the
        // tips, so the string is straight.
        const V nock = p.draw >= 0 ? h + (hand[1] - h) * std::clamp(p.draw + 0.1f, 0.0f, 1.0f) : h + fwd * -3.5f;
        capsule(top, nock, 0.45f, string);
        capsule(nock, bottom, 0.45f, string);
        if (p.arrow) {
            capsule(nock, nock + fwd * 21.0f, 0.6f, RgbF(175, 135, 85));
            capsule(nock + fwd * 19.0f, nock + fwd * 23.0f, 1.0f, RgbF(200, 205, 215));
            capsule(nock, nock + fwd * 3.0f, 1.2f, RgbF(240, 240, 240));
        }
    }
    fig.feetRef = pelvis;
    return fig;
}

struct View {
    float fx, fz;  // the facing on the ground: x right, z toward the viewer
};
// Direction 0 faces the viewer, 2 faces left on the picture and 4 faces away. The index must be 0
// to 4, as it isn't checked.
View ViewOf(int direction) {
    static const float s = 0.7071f;
    static const View kViews[5] = {{0, 1}, {-s, s}, {-1, 0}, {-s, -s}, {0, -1}};
    return kViews[direction];
}

struct World {
    float x, z, u;
};

// The fall has to come before the turn to the view, because it tips the body in the hero's own
// frame. At a quarter turn a point 40 up ends 40 behind the feet, and the added 2.5 keeps the
// body's thickness above the ground.
World ToWorld(V p, const View& v, float fall) {
    if (fall != 0) {  // topple backwards about the feet
        const float f = p.f * std::cos(fall) - p.u * std::sin(fall);
        const float u = p.f * std::sin(fall) + p.u * std::cos(fall) + 2.5f * std::sin(fall);
        p.f = f;
        p.u = u;
    }
    // A hero facing the viewer, with fx 0 and fz 1, has its right hand on the left of the picture.
    const float rx = -v.fz, rz = v.fx;  // the hero's right hand
    return {p.l * rx + p.f * v.fx, p.l * rz + p.f * v.fz, p.u};
}

// From the world to a frame: the feet on the hot point, scale pixels a unit.
struct Projection {
    float hotX = kHotX, hotY = kHotY, scale = 1;
    float X(const World& w) const { return hotX + scale * w.x; }
    // Ground distance is shortened and height is not: 10 units toward the viewer move a point 7.5
    // rows down, 10 units of height move it 10 rows up.
    float Y(const World& w) const { return hotY + scale * (0.75f * w.z - w.u); }
    // The shadow falls toward the viewer so that it looks the same mirrored.
    float ShadowY(const World& w) const { return hotY + scale * (0.75f * w.z + 0.2f * w.u); }
};

// Sorts the shapes by the middle of their two ends, farthest first, and paints them in that order
// so that near ones cover far ones. The items point into fig.shapes, so the figure must stay
// unchanged until the end.
void Paint(Canvas& c, const Projection& pr, const Figure& fig, const View& v, const Pose& p, const HeroLook& k) {
    struct Item {
        float depth;
        const Shape* s;
    };
    std::vector<Item> items;
    for (const Shape& s : fig.shapes) {
        const World a = ToWorld(s.a, v, p.fall), b = ToWorld(s.b, v, p.fall);
        items.push_back({(a.z + b.z) * 0.5f + s.bias, &s});
    }
    // The sort must be stable: from the side, the hair and the face have equal depth, and their
    // order in Build puts the face on top.
    std::stable_sort(items.begin(), items.end(), [](const Item& x, const Item& y) { return x.depth < y.depth; });
    for (const Item& it : items) {
        const Shape& s = *it.s;
        const World a = ToWorld(s.a, v, p.fall), b = ToWorld(s.b, v, p.fall);
        switch (s.kind) {
        case Shape::kCapsule: c.Capsule(pr.X(a), pr.Y(a), pr.X(b), pr.Y(b), pr.scale * s.radius, s.colour); break;
        case Shape::kDisc: c.Disc(pr.X(a), pr.Y(a), pr.scale * s.radius, s.colour); break;
        case Shape::kEyes: {
            // Two eyes on the front of the head, shown when they face the viewer.
            const V centre = s.b, head = s.a;
            for (float side : {-1.0f, 1.0f}) {
                const V eye = centre + V{side * s.radius, 0, 0.6f};
                const World w = ToWorld(eye, v, p.fall), h = ToWorld(head, v, p.fall);
                // An eye shows if it is at least 0.8 nearer the viewer than the head's centre.
                // That gives two eyes from the front, one from the side and none from behind; in
                // the last three dying frames the eyes are hidden.
                if (w.z - h.z < 0.8f || p.fall > 1.0f) continue;
                const int x = int(std::floor(pr.X(w))), y = int(std::floor(pr.Y(w))), n = int(pr.scale);
                c.Rect(x, y, x + n, y + n, s.colour);
            }
            break;
        }
        }
    }
    // This runs after the sorted shapes, so a hand behind the body glows through it. At scale 1 a
    // glow of 1.2 gives r 5, a bright core of 2.75 and a halo of 8.
    if (p.handGlow > 0) {  // magic gathering in the hands, drawn bright over them
        for (const Shape& s : fig.shapes)
            if (s.kind == Shape::kDisc && s.radius == 1.8f) {
                const World w = ToWorld(s.a, v, p.fall);
                const float r = pr.scale * (2.0f + 2.5f * p.handGlow);
                c.Disc(pr.X(w), pr.Y(w), r * 0.55f, Mix(k.magic, RgbF(255, 255, 255), 0.6f));
                c.Glow(pr.X(w), pr.Y(w), r * 1.6f, r * 1.6f, Shade(k.magic, 0.9f));
            }
    }
}

// No sorting is needed, since the shapes share one colour. Discs go through as capsules of no
// length, and the ellipse joins the shadow at the feet.
void PaintShadow(Canvas& c, const Figure& fig, const View& v, const Pose& p) {
    const Projection pr;
    const Colour black{};
    for (const Shape& s : fig.shapes) {
        if (s.kind == Shape::kEyes) continue;
        const World a = ToWorld(s.a, v, p.fall), b = ToWorld(s.b, v, p.fall);
        c.Capsule(pr.X(a), pr.ShadowY(a), pr.X(b), pr.ShadowY(b), s.radius * 0.9f, black);
    }
    const World feet = ToWorld(V{0, 0.5f, 0}, v, p.fall);
    c.Ellipse(pr.X(feet), pr.ShadowY(feet) + 1, 8.5f, 3.2f, black);
}

// Both kinds of picture take the same pose, figure, size and hot point, so a shadow frame fits the
// figure frame of the same number.
GosAnim Animation(const HeroLook& look, Act act, Weapon w, int direction, bool shadow) {
    const Timing t = TimingOf(act);
    GosAnim a;
    a.width = kWidth;
    a.height = kHeight;
    a.hotX = kHotX;
    a.hotY = kHotY;
    a.time = t.time;
    const View v = ViewOf(direction);
    for (int f = 0; f < t.frames; ++f) {
        const Pose p = PoseFor(act, w, f);
        const Figure fig = Build(look, p);
        Canvas c(kWidth, kHeight);
        if (shadow) PaintShadow(c, fig, v, p);
        else Paint(c, Projection{}, fig, v, p, look);
        a.frames.push_back(c.ToFrame());
    }
    return a;
}

// The 22 groups of five directions in table order, then dying.
struct Group {
    Act act;
    Weapon weapon;
};
// The order fixes the position of an animation in the file: group times 5 plus direction, so BlowA
// with the sword, group 9, seen from direction 2 is number 47. The 22 groups make 110 animations,
// the number handed to EncodeGosFile.
constexpr Group kGroups[22] = {
    {Act::Idle, kNone},      {Act::Walk, kNone},    {Act::Hurt, kNone},      {Act::CastStart, kNone},
    {Act::Channel, kNone},   {Act::Release, kNone}, {Act::Idle, kSword},     {Act::Walk, kSword},
    {Act::BlowB, kSword},    {Act::BlowA, kSword},  {Act::Hurt, kSword},     {Act::CastStart, kSword},
    {Act::Channel, kSword},  {Act::Release, kSword}, {Act::Idle, kBow},      {Act::Walk, kBow},
    {Act::Shoot, kBow},      {Act::Hurt, kBow},     {Act::CastStart, kBow},  {Act::Channel, kBow},
    {Act::Release, kBow},    {Act::Dying, kNone},
};

}  // namespace

// The names are in the order of the kinds in LookOfHero. The figures are written twice, once per
// pixel layout, and the shadows once.
void WriteHeroSprites() {
    static const char* const kNames[3] = {"kajuna", "neya", "tobena"};
    for (int kind = 1; kind <= 3; ++kind) {
        const HeroLook& look = LookOfHero(kind);
        std::vector<GosAnim> figures, shadows;
        for (const Group& g : kGroups)
            for (int d = 0; d < 5; ++d) {
                // Figure and shadow are added in step, so an index means the same action and
                // direction in both lists.
                figures.push_back(Animation(look, g.act, g.weapon, d, false));
                shadows.push_back(Animation(look, g.act, g.weapon, d, true));
            }
        const std::string base = std::string("img/") + kNames[kind - 1];
        WriteFile(base + ".gos", EncodeGosFile(figures, 110, platform::PixelLayout::Rgb565));
        WriteFile(base + "0.gos", EncodeGosFile(figures, 110, platform::PixelLayout::Rgb555));
        WriteFile(base + "-d.gos", EncodeGosFile(shadows, 110, platform::PixelLayout::Rgb565));
    }
}

StandingHero HeroStanding(int kind, int scale) {
    // The weapons the heroes start with: swords for the first two, a bow for the third.
    const Weapon weapon = kind == 3 ? kBow : kSword;
    // Canvas and hot point grow by the same factor: at scale 2 the picture is 208 by 192 with the
    // feet at (104, 140).
    const Projection pr{float(kHotX * scale), float(kHotY * scale), float(scale)};
    const Pose pose = PoseFor(Act::Idle, weapon, 0);
    Canvas c(kWidth * scale, kHeight * scale);
    Paint(c, pr, Build(LookOfHero(kind), pose), ViewOf(0), pose, LookOfHero(kind));
    return {c.ToFrame(), kHotX * scale, kHotY * scale};
}

}  // namespace data
