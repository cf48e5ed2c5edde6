// A hero's attributes, experience and levels: the recomputation of every
// derived value from the base attributes, the level and the worn pieces.
#include <algorithm>
#include <cstdint>

#include "engine/Shell.h"
#include "world/characters/Characters.h"
#include "world/items/ItemTables.h"

namespace {

// Where a group keeps its five attribute bytes (-1: the group has none).
struct AttributeBytes {
    // Indexed like m_aBase, so at[kHealth] is the position of the health bonus in the piece's
    // record.
    int at[kAttributeCount];
};
// A sword record begins with attack and speed. A bow record has the range in front of them, which
// is why its positions lie one higher.
constexpr AttributeBytes kSwordBytes{{3, 4, 5, 6, -1}};
constexpr AttributeBytes kBowBytes{{4, 5, 6, 7, -1}};
constexpr AttributeBytes kShieldBytes{{2, 3, 4, 5, -1}};
constexpr AttributeBytes kArmourBytes{{2, 3, 4, 5, 9}};  // helmets, armour and boots
constexpr AttributeBytes kRingBytes{{0, 1, 2, 3, 4}};

int Stat(const KtEquipItem& piece, int position) { return piece.Record().aStats[position]; }

void CapAttributes(int32_t (&attributes)[kAttributeCount]) {
    for (int32_t& a : attributes) a = std::min(a, 255);
}

}  // namespace

// Rebuilds everything from base values instead of adjusting the old result, so it can be called
// after any change without bonuses piling up. The steps depend on their order: pieces, necklace on
// attributes, derived values, necklace on those, then the caps. For a hero that is not local it
// returns at once and leaves the values as they are.
void KtHeroBase::RecalcStats() {
    if (!m_bLocal) return;
    // A reference to the member array, so every change to eff is a change to m_aEffective.
    int32_t(&eff)[kAttributeCount] = m_aEffective;
    auto addAttributes = [&](const KtEquipItem& piece, const AttributeBytes& bytes) {
        for (int i = 0; i < kAttributeCount; ++i)
            if (bytes.at[i] >= 0) eff[i] += Stat(piece, bytes.at[i]);
        // Capping after each piece means the excess is lost at once: 250 plus 10 stays 255 for the
        // next piece.
        CapAttributes(eff);
    };

    // 1. Base values.
    std::copy(std::begin(m_aBase), std::end(m_aBase), std::begin(eff));
    m_nMoveSpeed = 1;
    m_nAttackSpeed = 1;
    m_nAttack = 0;
    m_nDefence = 0;
    m_nSkill = m_nBaseSkill;
    m_nSight = m_nBaseSight;
    m_nAttackRange = 0;
    m_nMaxLife = m_nBaseLife;
    m_nMaxMana = 0;
    m_nManaRegenPeriod = 50;
    m_nLifeRegenPeriod = 0;

    // 2, 3. Helmet, armour, boots.
    for (KtEquipItem* piece : {m_pHelmet, m_pArmour, m_pBoots}) {
        if (!piece) continue;
        addAttributes(*piece, kArmourBytes);
        m_nDefence += Stat(*piece, 0);
        m_nSkill += Stat(*piece, 6);
        m_nSight += Stat(*piece, 8);
        m_nMaxLife += 10 * Stat(*piece, 7);
        // Boots replace the starting speed of 1, while the rings further down add to it.
        if (piece == m_pBoots) m_nMoveSpeed = Stat(*piece, 10) + 1;
    }
    // 4. Weapon.
    if (m_pWeapon) {
        const KtEquipItem& w = *m_pWeapon;
        // Rows past the last sword are read with the bow layout, which alone sets a range and adds
        // sight.
        if (w.m_nRow > kLastSwordRow) {
            m_nAttackRange = Stat(w, 0);
            m_nAttack = Stat(w, 1);
            m_nAttackSpeed = Stat(w, 2) + 1;
            addAttributes(w, kBowBytes);
            m_nSkill += Stat(w, 8);
            m_nSight += Stat(w, 10);
            m_nMaxLife += 10 * Stat(w, 9);
        } else {
            // Attack is assigned here and not added, so the weapon must come before the rings,
            // whose attack adds to it.
            m_nAttack = Stat(w, 0);
            m_nAttackSpeed = Stat(w, 1) + 1;
            addAttributes(w, kSwordBytes);
            m_nSkill += Stat(w, 7);
            m_nMaxLife += 10 * Stat(w, 8);
        }
    }
    // 5. Shield.
    if (m_pShield) {
        addAttributes(*m_pShield, kShieldBytes);
        m_nDefence += Stat(*m_pShield, 0);
        m_nSkill += Stat(*m_pShield, 6);
        m_nSight += Stat(*m_pShield, 8);
        m_nMaxLife += 10 * Stat(*m_pShield, 7);
    }
    // 6. Rings.
    for (KtEquipItem* ring : {m_pRing1, m_pRing2}) {
        if (!ring) continue;
        addAttributes(*ring, kRingBytes);
        m_nMaxLife += 10 * Stat(*ring, 5);
        m_nAttack += Stat(*ring, 6);
        m_nSkill += Stat(*ring, 7);
        m_nMoveSpeed += Stat(*ring, 8);
        m_nAttackSpeed += Stat(*ring, 9);
        m_nMaxMana += Stat(*ring, 10);
        // The period is set, not shortened step by step, so a second ring of the same row changes
        // nothing here.
        if (ring->m_nRow == kSpiritRingRow) m_nManaRegenPeriod = 20;
        if (ring->m_nRow == kAngelRingRow) m_nLifeRegenPeriod = 20;
    }
    // 7. Necklace percentages of the effective attributes.
    if (m_pNecklace) {
        // Works on the capped sum of all pieces: 80 with 15 percent gains 80 * 15 / 100 = 12 and
        // becomes 92.
        for (int i = 0; i < kAttributeCount; ++i) eff[i] += eff[i] * Stat(*m_pNecklace, i) / 100;
        CapAttributes(eff);
    }
    // 8.
    CapAttributes(eff);
    for (int32_t& a : eff) a = std::max(a, 1);
    // 9. What the attributes and the level bring.
    const int h = eff[kHealth], s = eff[kStrength], m = eff[kMagic], d = eff[kDexterity], b = eff[kBrain];
    const int level = m_nLevel;
    // The sum is divided once, so fractions are lost only at the end: dexterity 20 and strength 30
    // add (20 + 120) / 10 = 14.
    m_nAttack += (d + 4 * s) / 10;
    m_nDefence += (d + 2 * h + s) / 10;
    m_nSkill += 4 * (level + b) / 10 + 5;
    m_nMoveSpeed += 3 * d / 10 + 3;
    m_nAttackSpeed += 4 * d / 10 + 2;
    m_nMaxMana += 3 * b / 10 + 17 * m / 10 + 100;
    // Undivided, so life grows fastest: strength 30, level 10 and health 25 add 180 + 100 + 325 =
    // 605.
    m_nMaxLife += 6 * s + 10 * level + 13 * h;
    // 10.
    for (int32_t* v : {&m_nAttack, &m_nDefence, &m_nSkill, &m_nMoveSpeed, &m_nAttackSpeed, &m_nMaxMana, &m_nMaxLife})
        *v = std::max(*v, 1);
    // 11. Necklace percentages of the derived values.
    if (m_pNecklace) {
        m_nMaxLife += m_nMaxLife * Stat(*m_pNecklace, 5) / 100;
        m_nAttack += m_nAttack * Stat(*m_pNecklace, 6) / 100;
        m_nSkill += m_nSkill * Stat(*m_pNecklace, 7) / 100;
        m_nMaxMana += m_nMaxMana * Stat(*m_pNecklace, 8) / 100;
    }
    // 12.
    for (int32_t* v : {&m_nAttack, &m_nDefence, &m_nSkill}) *v = std::min(*v, 255);
    // 13.
    m_nNextLevelExp = NextLevelExperience(m_nLevel);
    // Uses base attributes, so worn pieces do not alter the limit: strength 30 and health 25 give
    // 90 + 37 + 200 = 327.
    m_nCarryLimit = 3 * m_aBase[kStrength] + 3 * m_aBase[kHealth] / 2 + 200;
    // 14, 15.
    m_nMoveSpeed = std::min(m_nMoveSpeed, 50);
    m_nAttackSpeed = std::min(m_nAttackSpeed, 50);
    m_nStepSpeedX = m_nStepSpeedY = 12 * m_nMoveSpeed + 650;
    m_nAttackIncrement = 3 * m_nAttackSpeed + 110;
    // 16.
    m_nLife = std::min(m_nLife, m_nMaxLife);
    m_nMana = std::min(m_nMana, m_nMaxMana);
    // 17. The other players learn the new values; the message's sender leaves
    // them unsent while the character view is open.
    if (g_bMultiPlay && this == g_pHero1) SendAction(2);
    // 18.
    if (!m_bAlive) m_nSight = 9;
}

// A sum below zero resets the attribute to its floor, 5 or 10, while a small sum such as 3 is
// kept. The upper end is 200. An unknown attribute is ignored.
void KtHeroBase::AddAttribute(int attribute, int n) {
    if (attribute < 0 || attribute >= kAttributeCount) return;
    // Summed wide, so that a huge gift reaches the clamps instead of wrapping.
    const int64_t sum = int64_t(m_aBase[attribute]) + n;
    if (sum < 0)
        m_aBase[attribute] = (attribute == kMagic || attribute == kBrain) ? 5 : 10;
    else
        m_aBase[attribute] = int32_t(std::min<int64_t>(sum, 200));
    RecalcStats();
}

void KtHeroBase::AddLevel(int n) {
    const int64_t level = int64_t(m_nLevel) + n;
    m_nLevel = level <= 0 ? 1 : level >= 100 ? kMaxLevel : int32_t(level);
    RecalcStats();
}

// One call raises at most one level, however large the gain. Experience is not reduced by the
// level-up, so the remainder counts at the next call. AddLevel must precede RestoreFull, which
// fills to the maxima it recalculates.
void KtHeroBase::GainExperience(int n) {
    if (m_nLevel >= kMaxLevel) return;
    // Summed wide: a script may give any number, twice, and the sum stops at
    // the ends of the range instead of wrapping.
    m_nExperience = int32_t(std::clamp<int64_t>(int64_t(m_nExperience) + n, INT32_MIN, INT32_MAX));
    if (m_nExperience < NextLevelExperience(m_nLevel)) return;
    m_nPoints += 5;
    AddLevel(1);
    RestoreFull();
    RedrawStats();
}

void KtHeroBase::RestoreFull() {
    m_nLife = m_nMaxLife;
    m_nMana = m_nMaxMana;
}

void KtHeroBase::FillLife() {
    m_nLife = m_nMaxLife;
    RedrawStats();
}

void KtHeroBase::FillMana() {
    m_nMana = m_nMaxMana;
    RedrawStats();
}

// The arguments are the new amounts, not additions, and are limited only from above.
void KtHeroBase::RestoreLifeAndMana(int life, int mana) {
    m_nLife = std::min(life, m_nMaxLife);
    m_nMana = std::min(mana, m_nMaxMana);
    RedrawStats();
}

void KtHeroBase::SetNewHeroStats(int level, int health, int strength, int magic, int dexterity, int brain) {
    m_nLevel = std::clamp(level, 1, kMaxLevel);
    m_aBase[kHealth] = health;
    m_aBase[kStrength] = strength;
    m_aBase[kMagic] = magic;
    m_aBase[kDexterity] = dexterity;
    m_aBase[kBrain] = brain;
    // Starting experience to match the level: level 1 gives 0 * 2 + 170 = 170, level 2 gives 160 *
    // 3 + 170 = 650.
    m_nExperience = (m_nLevel * 160 - 160) * (m_nLevel + 1) + 170;
    RecalcStats();
}
