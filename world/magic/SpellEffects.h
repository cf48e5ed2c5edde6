#pragma once
// The effects of the special goods and of the magics: they run in the slot of
// their goods row of a hero's effect table, which owns them; the hero they
// hold outlives them. Most act on the hero's map: they launch missiles, put
// spell objects on its effect list or wake its gates (the strikes on its
// enemies are the enemies' own: world/enemies/SpellStrikes.h).
#include <cstdint>
#include <memory>

#include "world/map/Effect.h"

class KtHeroBase;

// A glow of animation 1 that lives 2n steps (n its frame count): glow A of the
// seal, petrify and revive fades in by half-additive drawing, the crystal's
// and clairvoyance's fade in by intensity.
class KtGlowEffect : public KtEffect {
public:
    explicit KtGlowEffect(bool fadeIn) : m_bFadeIn(fadeIn) {}
    int Tick() override;
    void Draw(int x, int y) override;
    // The steps it lives are twice this; at least 1 when the set has no frames.
    static int HalfLife();

protected:
    // The step whose counter is the half life: the crystal acts on it.
    virtual void OnMiddle() {}

private:
    bool m_bFadeIn;
};

// Goods row 27: at the middle of its glow every power gate on the 11x11 tiles
// around the tile it was used on is activated.
class KtCrystalEffect : public KtGlowEffect {
public:
    KtCrystalEffect(KtHeroBase& hero, int tileX, int tileY)
        : KtGlowEffect(true), m_Hero(hero), m_nTileX(tileX), m_nTileY(tileY) {}

protected:
    void OnMiddle() override;

private:
    KtHeroBase& m_Hero;
    int32_t m_nTileX, m_nTileY;
};

// One pass of an animation of the magic-effect set, a frame every few steps,
// drawn additively some pixels above the feet; the effect lives as long as
// the pass. Subclasses act on its first step.
class KtFlashEffect : public KtEffect {
public:
    KtFlashEffect(int animation, int stepsPerFrame, int height)
        : m_nAnimation(animation), m_nStepsPerFrame(stepsPerFrame), m_nHeight(height) {}
    int Tick() override;
    void Draw(int x, int y) override;

protected:
    virtual void OnFirstStep() {}

private:
    int m_nAnimation, m_nStepsPerFrame, m_nHeight;
};

// The flashes without an act of their own.
std::unique_ptr<KtEffect> MakeBlastFlash();           // row 41
std::unique_ptr<KtEffect> MakeHealGlow();             // row 44, in the slot of every healed hero
std::unique_ptr<KtEffect> MakeHailFlash(bool ice);    // rows 45 and 46

// Rows 37 and 38: missiles from the hero's tile in up to eight directions
// around its facing, each aimed at the enemy nearest to the point three tiles
// out: f + 1 and f + 7 always, then f + 4, f, f + 2, f + 6, f + 3, f + 5 as the
// level passes 1..6.
class KtVolleyEffect : public KtFlashEffect {
public:
    KtVolleyEffect(KtHeroBase& hero, bool spirit, int power, int level, int facing);
    // The directions a volley of a level launches, in launch order; their count.
    static int Directions(int level, int facing, int out[8]);

protected:
    void OnFirstStep() override;

private:
    KtHeroBase& m_Hero;
    bool m_bSpirit;
    int32_t m_nPower, m_nLevel, m_nFacing;
};

// Rows 23 and 24: on their only step strikes from the hero's tile, each aimed
// at the enemy nearest to a point out on its direction (two tiles for the
// spirit strike's four diagonals, three for the fire strike's six).
class KtStrikeEffect : public KtEffect {
public:
    KtStrikeEffect(KtHeroBase& hero, bool fire, int tileX, int tileY, int magic)
        : m_Hero(hero), m_bFire(fire), m_nTileX(tileX), m_nTileY(tileY), m_nMagic(magic) {}
    int Tick() override;
    void Draw(int, int) override {}

private:
    KtHeroBase& m_Hero;
    bool m_bFire;
    int32_t m_nTileX, m_nTileY, m_nMagic;
};

// Rows 30 and 43: animation 0 once, then the duration with the shield of
// animation 12, fading in its last 100 steps. Used again it starts over from
// its first phase.
class KtInvincibility : public KtEffect {
public:
    explicit KtInvincibility(int duration) : m_nDuration(duration) {}
    int Tick() override;
    void Draw(int x, int y) override;
    void Restart() override;

    int32_t Duration() const { return m_nDuration; }
    // What a save keeps: the steps the shield still has to run; a loaded hero
    // starts the effect over with that duration.
    int32_t StepsRemaining() const override;
    bool InFirstPhase() const { return m_bFirstPhase; }

private:
    int32_t m_nDuration;
    bool m_bFirstPhase = true;
};

// Row 36: the flash plays once; the effect lives until its counter passes the duration.
class KtFireWallFlash : public KtEffect {
public:
    explicit KtFireWallFlash(int duration) : m_nDuration(duration) {}
    int Tick() override;
    void Draw(int x, int y) override;

private:
    int32_t m_nDuration;
};

// Row 39: the electric wave strikes at the cast; this only keeps the slot 30 steps.
class KtWaveTimer : public KtEffect {
public:
    int Tick() override { return ++m_nCounter >= kLife ? kEffectEnded : kEffectKeep; }
    void Draw(int, int) override {}
    static constexpr int kLife = 30;
};

