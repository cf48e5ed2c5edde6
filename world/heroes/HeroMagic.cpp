// A hero's magic: learning it into the bag, the casting sound, the cast
// itself, and the start of the special items' effects.
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/Random.h"
#include "engine/Shell.h"
#include "engine/Sound.h"
#include "engine/SoundNumbers.h"
#include "world/enemies/Enemy.h"
#include "world/enemies/SpellStrikes.h"
#include "world/heroes/Hero.h"
#include "world/magic/MagicTable.h"
#include "world/magic/SpellEffects.h"
#include "world/magic/SpellObjects.h"
#include "world/map/MapBase.h"
#include "world/objects/FarSightEye.h"

namespace {

constexpr int kStatMarkerSlot = 18;
constexpr int kStatMarkerAnimation = 4;
constexpr int kMaxMagicLevel = 99;
constexpr int kSealSpiralArms = 11;
constexpr int kWaveReach = 7;     // 15x15 tiles
constexpr int kPetrifyReach = 7;  // 15x15
constexpr int kReviveReach = 5;   // 11x11
constexpr int kTalismanInvincibility = 3500;

// The fire wall's 16 pillars around the caster, in pixels.
constexpr int kPillarOffsets[16][2] = {
    {64, 0},   {59, 24},   {45, 45},   {24, 59},   {0, 64},   {-59, 24},   {-45, 45},   {-24, 59},
    {-64, 0},  {59, -24},  {45, -45},  {24, -59},  {0, -64},  {-59, -24},  {-45, -45},  {-24, -59},
};

void PlayPlain(int sound) { g_Sound.Play(sound, 0, kVolumeFull); }

}  // namespace

// --- learning ------------------------------------------------------------------------

void KtPartyHero::LearnMagic(int row, int levels) {
    // Also keeps the index into m_aMagicLevels below within the rows that can be cast.
    if (!IsCastRow(row)) return;
    // A marker already showing is left to run rather than started again.
    if (!m_Effects.EffectAt(kStatMarkerSlot))
        m_Effects.PutEffect(kStatMarkerSlot, std::make_unique<KtUseSparkle>(kStatMarkerAnimation));
    // The level is kept twice, as the count of the bag's stack and in this byte, so each path that
    // changes one must write the other.
    uint8_t& levelByte = m_aMagicLevels[row - kFirstMagicRow];
    if (KtStackItem* stack = FindStack(row)) {
        // The seal and the revive have one level only.
        if (IsUnlevelledMagicRow(row)) return;
        // The sum is made in 64 bits so that a huge gift cannot overflow before the clamp. Level
        // 95 plus 10 gives 99, and 3 minus 5 gives 1: a known magic is never lowered to nothing.
        stack->m_nCount = std::clamp(int64_t(stack->m_nCount) + levels, int64_t(1), int64_t(kMaxMagicLevel));
        levelByte = uint8_t(stack->m_nCount);
        return;
    }
    const int level = std::clamp(levels, 1, kMaxMagicLevel);
    int slot = -1;
    for (int s = 0; s < kBagSlots && slot < 0; ++s)
        if (!m_apBag[s]) slot = s;
    // No empty slot was found, so each m_apBag[s] in the scan below is non-null.
    if (slot < 0) {
        // Full: the last goods that are not magic make room on the map.
        for (int s = kBagSlots - 1; s >= 0 && slot < 0; --s)
            if (m_apBag[s]->GetKind() != kItemMagic) slot = s;
        // A bag filled with nothing but magic has nothing to give up, so the new one is not
        // learned.
        if (slot < 0) return;
        // Goods that find no free cell stay in the bag, and nothing is learned.
        if (!m_pMap || !m_pMap->DropItemNearFree(m_nTileX, m_nTileY, m_apBag[slot])) return;
        // The dropped goods now belong to the map; the bag must let go of them before the slot is
        // reused.
        m_apBag[slot] = nullptr;
    }
    m_apBag[slot] = new KtStackItem(row, 0, 0, level);
    levelByte = uint8_t(level);
}

// Voices follow the order of the magic rows, starting at 10 within the hero's sound block; -1
// means that the current row has no casting voice.
int KtHeroBase::CastSound() const {
    if (!IsMagicRow(m_nMagicRow)) return -1;
    // The revive shares the last casting voice with the double.
    const int offset = m_nMagicRow == kReviveRow ? kDoubleRow - kFirstMagicRow : m_nMagicRow - kFirstMagicRow;
    return SoundBlock() + 10 + offset;
}

void KtPartyHero::PlayCastSound() {
    if (const int sound = CastSound(); sound >= 0) g_Sound.PlayAt(sound, m_nMapIndex, m_nTileX, m_nTileY, 0);
}

// --- the special items -----------------------------------------------------------------

void KtPartyHero::StartSpecialEffect(int row) { StartSpecialEffectAt(row, m_nTileX, m_nTileY, m_aEffective[kMagic]); }

// Tile and MAGIC are parameters because a remote hero's effect must use those from the message,
// not the ones its copy holds at the moment. StartSpecialEffect passes the hero's own.
void KtHeroBase::StartSpecialEffectAt(int row, int tileX, int tileY, int magic) {
    switch (row) {
    case kSpiritStrikeRow:
        PlayPlain(54);
        m_Effects.PutEffect(row, std::make_unique<KtStrikeEffect>(*this, false, tileX, tileY, magic));
        break;
    case kFireStrikeRow:
        PlayPlain(53);
        m_Effects.PutEffect(row, std::make_unique<KtStrikeEffect>(*this, true, tileX, tileY, magic));
        break;
    case kCrystalRow:
        PlayPlain(66);
        m_Effects.PutEffect(row, std::make_unique<KtCrystalEffect>(*this, tileX, tileY));
        break;
    case kClairvoyanceRow:
        PlayPlain(kSoundTalisman);
        m_Effects.PutEffect(row, std::make_unique<KtGlowEffect>(true));
        // The eye is added for a local hero only, so a peer's use of the item shows the glow here
        // but adds no eye.
        if (m_bLocal && m_pMap) m_pMap->AddObject(new KtFarSightEye(m_nX, m_nY), kListEyes);
        break;
    case kTalismanStrikeRow:
        m_Effects.PutEffect(row, std::make_unique<KtTalismanStrike>(*this, tileX, tileY));
        break;
    case kTalismanGuardRow:
        // Lasts a fixed 3500, whereas the invincibility magic in CastMagic takes its duration from
        // the magic level.
        m_Effects.PutInvincibility(std::make_unique<KtInvincibility>(kTalismanInvincibility));
        break;
    default:
        break;
    }
}

// --- the cast ------------------------------------------------------------------------------

namespace {

// The seal: the passage on the tile, else the first of a square spiral around
// it (k cells along y then k along x, +1 for odd k and -1 for even, k = 1..11).
bool SealNear(KtMapBase& map, int tileX, int tileY) {
    if (map.SealPassageAt(tileX, tileY)) return true;
    // x and y carry on from arm to arm. The first cells are (0, 1), (1, 1), (1, 0), (1, -1), (0,
    // -1), (-1, -1) from the start. Eleven rounds cover the 11x11 square around the tile and one
    // more row at y + 6. The walk stops at the first passage sealed, so one cast seals one at
    // most.
    int x = tileX, y = tileY;
    for (int k = 1; k <= kSealSpiralArms; ++k) {
        const int step = k % 2 ? 1 : -1;
        for (int i = 0; i < k; ++i)
            if (map.SealPassageAt(x, y += step)) return true;
        for (int i = 0; i < k; ++i)
            if (map.SealPassageAt(x += step, y)) return true;
    }
    return false;
}

}  // namespace

// Pays the mana, works out level, duration and power once, then starts what belongs to the row.
// Effects in m_Effects go with the hero; objects given to the map stand on their own. Without a
// map the hero's own effects still start, but nothing is placed or searched for.
void KtHero::CastMagic() {
    const int row = m_nMagicRow;
    if (!IsMagicRow(row)) return;
    const MagicRecord& magic = MagicOfRow(row);
    // The cost is taken without a check that it can be met; a shortfall leaves the mana at 0
    // instead of below it.
    m_nMana = std::max(0, m_nMana - int(magic.nManaCost));
    RedrawStats();

    const int level = GetMagicLevel(row);
    const int duration = magic.nDurationFactor * (level + 3);
    // The division is done in whole numbers after multiplying by 3: MAGIC 50 gives 15 + 23 = 38,
    // and at level 2 the power is 38 * 5 = 190 times the row's factor.
    const int power = magic.nPowerFactor * (3 * m_aEffective[kMagic] / 10 + 23) * (level + 3);
    KtMapBase* map = m_pMap;
    const int tx = m_nTileX, ty = m_nTileY;
    const CharacterRef self = map ? RefToHero(*map, m_nListSlot) : CharacterRef{};

    switch (row) {
    case kSealRow:
        m_Effects.PutEffect(row, std::make_unique<KtGlowEffect>(false));
        // SealNear stands before the network test on purpose of order: the passage is sealed in a
        // network game too, and only the experience is withheld. A hero of level 10 earns 15 * 10
        // + 120 = 270.
        if (map && SealNear(*map, tx, ty) && !g_bMultiPlay) GainExperience(15 * m_nLevel + 120);
        break;
    case kFireWallRow:
        m_Effects.PutEffect(row, std::make_unique<KtFireWallFlash>(duration));
        // The pillars are set by pixel offsets from the hero, about 64 pixels or two tiles away,
        // so they follow its exact position and not the tile grid.
        if (map)
            for (const auto& o : kPillarOffsets)
                map->AddObject(new KtFireWallPillar(m_nX + o[0], m_nY + o[1], duration, power, self), kListEffects);
        break;
    case kFireballRow:
    case kSpiritRow:
        PlayPlain(row == kFireballRow ? 53 : 55);
        m_Effects.PutEffect(row, std::make_unique<KtVolleyEffect>(*this, row == kSpiritRow, power, level, m_nFacing));
        break;
    case kWaveRow: {
        PlayPlain(kSoundWave);
        m_Effects.PutEffect(row, std::make_unique<KtWaveTimer>());
        if (!map) break;
        // Each enemy passed divides what is left of the wave again.
        int running = power;
        // Rows are taken from the top and each from the left, so enemies met earlier in that order
        // face more of the wave than those after them.
        for (int y = ty - kWaveReach; y <= ty + kWaveReach; ++y)
            for (int x = tx - kWaveReach; x <= tx + kWaveReach; ++x) {
                KtEnemy* e = map->EnemyAtTile(x, y);
                if (!e) continue;
                running = SpellDamage(*e, running);
                // WouldDie judges a hit not yet dealt, so the experience is settled before
                // SpellHitEnemy applies the same damage.
                if (e->WouldDie(running)) GainExperience(HalfKillExperience(*e, m_nLevel));
                SpellHitEnemy(*e, running);
                map->AddObject(new KtElectricSpark(e->m_nX, e->m_nY), kListEffects);
            }
        break;
    }
    case kHeatWaveRow:
        PlayPlain(146);
        m_Effects.PutEffect(row, std::make_unique<KtHeatWave>(*this, duration, power));
        break;
    case kBlastRow:
        PlayPlain(49);
        m_Effects.PutEffect(row, MakeBlastFlash());
        if (map) map->AddObject(new KtGroundBlast(tx, ty, duration, power, self), kListEffects);
        break;
    case kPetrifyRow:
        m_Effects.PutEffect(row, std::make_unique<KtGlowEffect>(false));
        if (!map) break;
        for (int y = ty - kPetrifyReach; y <= ty + kPetrifyReach; ++y)
            for (int x = tx - kPetrifyReach; x <= tx + kPetrifyReach; ++x) {
                KtEnemy* e = map->EnemyAtTile(x, y);
                if (!e) continue;
                // Each enemy found gets a mark of its own, tied to it by its list index and
                // lasting the same duration.
                map->AddObject(new KtPetrifyMark(e->m_nX, e->m_nY, RefToEnemy(*map, e->GetListIndex()), duration),
                               kListEffects);
                g_Sound.PlayAt(kSoundPetrify, m_nMapIndex, x, y, 0);
            }
        break;
    case kInvincibleRow:
        PlayPlain(144);
        m_Effects.PutInvincibility(std::make_unique<KtInvincibility>(duration));
        break;
    case kHealRow:
        PlayPlain(kSoundCure);
        if (map) map->HealArea(tx, ty, level);
        break;
    case kIceHailRow:
    case kFireHailRow:
        m_Effects.PutEffect(row, MakeHailFlash(row == kIceHailRow));
        if (!map) break;
        if (row == kIceHailRow)
            map->AddObject(new KtIceHailStorm(tx, ty, duration, power, self), kListEffects);
        else
            map->AddObject(new KtFireHailStorm(tx, ty, duration, power, self), kListEffects);
        break;
    case kReviveRow:
        m_Effects.PutEffect(row, std::make_unique<KtGlowEffect>(false));
        if (!map) break;
        // Searches 11x11 tiles and passes over living heroes, the caster among them if alive.
        for (int y = ty - kReviveReach; y <= ty + kReviveReach; ++y)
            for (int x = tx - kReviveReach; x <= tx + kReviveReach; ++x) {
                KtHeroBase* h = map->HeroAtTile(x, y);
                if (!h || h->IsAlive()) continue;
                // The cast only gives the fallen hero an order; no life is restored at this point.
                h->m_nOrder = kOrderRevive;
                map->AddObject(new KtReviveGlow(h->m_nX, h->m_nY), kListEffects);
                g_Sound.PlayAt(kSoundRevive, m_nMapIndex, x, y, 0);
            }
        break;
    default:  // the double: the mana only
        break;
    }
}
