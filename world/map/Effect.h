#pragma once
// Status effects: small timed objects that run in a hero's effect table, one
// per goods row. The ten item buffs and the four use sparkles live here; the
// special-item and magic effects derive from KtEffect elsewhere.
#include <cstdint>

struct GosAnimation;

// What a Tick answers (low byte).
enum EffectTick : int {
    kEffectEnded = 0,  // the table deletes the effect and undoes its change
    kEffectCost1 = 1,  // take 1 mana from the owner
    kEffectCost2 = 2,  // take 2 mana
    kEffectKeep = 3,   // runs on without cost
};

class KtEffect {
public:
    explicit KtEffect(int32_t counter = 0) : m_nCounter(counter) {}
    KtEffect(const KtEffect&) = delete;
    KtEffect& operator=(const KtEffect&) = delete;
    virtual ~KtEffect() = default;

    // One game step.
    virtual int Tick() = 0;
    // Draws at the screen point (x, y) of the owner's feet into the locked back buffer.
    virtual void Draw(int x, int y) = 0;
    // Used again while running: starts over (an effect with phases resets them too).
    virtual void Restart() { m_nCounter = 0; }

    // Saved with the owner, so that a loaded game resumes the effect.
    int32_t GetCounter() const { return m_nCounter; }
    // Steps left of an effect that a save resumes by its remaining time (the
    // invincibility); 0 for the others.
    virtual int32_t StepsRemaining() const { return 0; }

protected:
    int32_t m_nCounter;
};

constexpr int kBuffCount = 10;  // goods rows 0..9

// How long a buff runs, what it costs and where its icon floats.
struct BuffTraits {
    int16_t sound;     // played when the buff starts
    int32_t duration;  // steps
    int8_t cost;       // mana per period; 0 none
    int16_t period;    // steps between two costs
    int8_t dx, dy;     // icon offset from the owner's feet
    int8_t blinkDx, blinkDy;  // icon offset while it blinks out
};
extern const BuffTraits g_aBuffTraits[kBuffCount];

// The buff of one goods row 0..9.
class KtBuff : public KtEffect {
public:
    // counter: 0 when new, the saved counter when resumed (clamped to the duration).
    KtBuff(int row, int32_t counter);

    int Tick() override;
    void Draw(int x, int y) override;

    int Row() const { return m_nRow; }
    int StepsLeft() const { return g_aBuffTraits[m_nRow].duration - m_nCounter; }
    // Whether the icon is drawn this step, and whether it blinks (additive) or not.
    bool IconShown() const;
    bool IconBlinks() const { return StepsLeft() <= 200; }
    // The icon's vertical bob, in pixels upwards.
    int Bob() const;

private:
    int m_nRow;
};

// The short sparkle shown when a potion, pill or talisman is used: one pass
// of an animation of the magic-effect set, no cost.
class KtUseSparkle : public KtEffect {
public:
    explicit KtUseSparkle(int animation) : m_nAnimation(animation) {}

    int Tick() override;
    void Draw(int x, int y) override;

    int Animation() const { return m_nAnimation; }

private:
    int m_nAnimation;
};

// The sparkle animation of a goods row and its start sound (-1 none); false for
// rows without a sparkle.
bool SparkleOfRow(int row, int& animation, int& sound);

// The frame count of an animation of g_aGosMgcEff (0 when the set has none).
int MgcEffFrames(int animation);

// Draws frame f of an animation into the locked back buffer with its centre at
// (cx, cy); nothing when the frame does not exist or the buffer is not locked.
using SpriteDrawFn = void (*)(int x, int y, const uint8_t* rows, uint16_t* buffer, int width, int height,
                              int mirrored);
void DrawFrameCentred(const GosAnimation& animation, uint32_t frame, int cx, int cy, SpriteDrawFn draw);
