// The three hero kinds and their forms of construction.
#include "world/heroes/HeroKinds.h"

#include <algorithm>
#include <memory>

#include "engine/Display.h"
#include "world/magic/MagicTable.h"
#include "world/magic/SpellEffects.h"

namespace {

const HeroKindTraits kKinds[kHeroKinds] = {
    {g_aGosHero1, g_aGosHero1Shadow, {23, 25, 15, 14, 16}, 1},
    {g_aGosHero2, g_aGosHero2Shadow, {15, 14, 29, 12, 15}, 2},
    {g_aGosHero3, g_aGosHero3Shadow, {16, 15, 18, 15, 22}, 3},
};

}  // namespace

const HeroKindTraits& HeroKindOf(int kind) { return kKinds[std::clamp(kind, 1, kHeroKinds) - 1]; }

KtHeroOfKind::KtHeroOfKind(int x, int y, int kind, int local) : KtHero(x, y, kind, local) {
    const HeroKindTraits& traits = HeroKindOf(kind);
    m_pSprites = traits.sprites;
    m_pShadows = traits.shadows;
    std::copy(std::begin(traits.base), std::end(traits.base), std::begin(m_aBase));
    KtNumSet::Add(traits.number);
}

KtHeroOfKind::KtHeroOfKind(int x, int y, int kind, const HeroSaveRecord& r, int local) : KtHero(x, y, kind, local) {
    const HeroKindTraits& traits = HeroKindOf(kind);
    m_pSprites = traits.sprites;
    m_pShadows = traits.shadows;
    m_bAlive = r.bAlive ? 1 : 0;
    std::copy(r.aBase.begin(), r.aBase.end(), std::begin(m_aBase));
    m_nLife = r.nLife;
    m_nMana = r.nMana;
    m_nLevel = std::clamp(r.nLevel, 1, kMaxLevel);
    m_nPoints = r.nPoints;
    m_nExperience = r.nExperience;
    m_nAnimation = std::clamp(r.nAnimation, 0, kHeroAnimations - 1);
    m_bMirror = r.bMirror ? 1 : 0;
    m_nMagicRow = IsMagicRow(r.nMagicRow) ? r.nMagicRow : 0;  // a save's row indexes the magic tables
    if (r.nAction == kHeroLearning) {
        SetAction(kHeroLearning);
        m_nLearnCountdown = r.nLearnCountdown;
    }
    if (r.bInvincible && r.nInvincibleDuration > 0)
        m_Effects.PutInvincibility(std::make_unique<KtInvincibility>(r.nInvincibleDuration));
    m_nBaseSight = r.nBaseSight;
    m_nBaseSkill = r.nBaseSkill;
    m_nBaseLife = r.nBaseLife;
    m_Effects.RestoreBuffs(r.nBuffMask, r.aSavedBonus, r.aBuffCounters);
    RecalcStats();
    if (!m_bAlive) SetAction(kHeroActionDead);
    m_nFacing = r.nFacing & 7;
}

KtHeroOfKind::KtHeroOfKind(int kind, const HeroShortRecord& r, int local) : KtHero(16, 16, kind, local) {
    const HeroKindTraits& traits = HeroKindOf(kind);
    m_pSprites = traits.sprites;
    m_pShadows = traits.shadows;
    std::copy(r.aBase.begin(), r.aBase.end(), std::begin(m_aBase));
    m_nLife = r.nLife;
    m_nMana = r.nMana;
    m_nLevel = std::clamp(r.nLevel, 1, kMaxLevel);
    m_nPoints = r.nPoints;
    m_nExperience = r.nExperience;
    RecalcStats();
}

void KtHeroOfKind::Draw() {
    if (uint16_t* buffer = g_Display.LockBackBuffer()) DrawInto(buffer);
}

KtHero* MakeHero(int kind, int x, int y, int local) {
    switch (kind) {
    case 1: return new KtHero1(x, y, local);
    case 2: return new KtHero2(x, y, local);
    case 3: return new KtHero3(x, y, local);
    default: return nullptr;
    }
}
