/*
 * Starts, steps, ends and draws the effects of one hero, each in the slot of its goods row.
 * StartEffect sorts a used row into a restart, a cast order, a buff, a sparkle or a special
 * effect; UpdateEffects then ticks the filled slots and takes the mana they ask for. Buffs change
 * the owner's base stats when they start, and EndSlot takes the same amounts back, so a running
 * buff must leave its slot through EndSlot. The buff mask and the saved bonuses have to stay in
 * step with the slots.
 */
#include "world/map/EffectTable.h"

#include <algorithm>

#include "engine/Gos.h"
#include "engine/Sound.h"
#include "engine/SpriteDraw.h"
#include "world/map/GoodsRows.h"

namespace {

// Drawn before the owner's sprite, in this order.
constexpr int kLowSlots[] = {kPetrifyRow, kSealRow, kReviveRow, kCrystalRow, kClairvoyanceRow};

bool IsLowSlot(int slot) { return std::find(std::begin(kLowSlots), std::end(kLowSlots), slot) != std::end(kLowSlots); }

bool IsSpecialRow(int row) {
    return row == kSpiritStrikeRow || row == kFireStrikeRow || (row >= kCrystalRow && row <= kTalismanGuardRow);
}

// The casting glow of a magic row: its animation, whether it lies under the
// owner (drawn half-additively), and how far above the feet its centre is.
struct AuraTraits {
    int animation;
    bool below;
    int height;
};

// Leaves out untouched when the row has no glow, so it may be read only after a true answer.
bool AuraOfRow(int row, AuraTraits& out) {
    switch (row) {
    case kFireWallRow: case kFireballRow: case kBlastRow: out = {2, false, 16}; return true;
    case kSpiritRow: out = {3, false, 16}; return true;
    case kWaveRow: case kHeatWaveRow: case kInvincibleRow: out = {0, false, 16}; return true;
    case kHealRow: out = {6, false, 12}; return true;
    case kIceHailRow: out = {11, false, 48}; return true;
    case kFireHailRow: out = {10, false, 48}; return true;
    case kSealRow: case kPetrifyRow: case kReviveRow: out = {1, true, 24}; return true;
    default: return false;
    }
}

}  // namespace

void KtEffectTable::StartEffect(int row) {
    if (row < 0 || row >= kEffectSlots) return;
    // A talisman guard shares the invincibility slot, so it renews a running one there; without
    // one it passes through the checks below like other rows.
    if (row == kTalismanGuardRow && m_apSlots[kInvincibilitySlot]) {
        m_apSlots[kInvincibilitySlot]->Restart();
        return;
    }
    // The invincibility (a talisman guard's too) and the heal glow are left
    // alone while they run: no second cast cuts them short.
    const bool keptWhileRunning = row == kInvincibilitySlot || row == kHealSlot;
    if (keptWhileRunning && m_apSlots[row]) return;
    // Any other magic is cast again whatever its last cast left running: a
    // restart would repeat a volley or keep a heat wave going without its mana.
    if (IsCastRow(row)) {
        m_Owner.OrderCast(row);
        return;
    }
    if (KtEffect* running = m_apSlots[row].get()) {
        // Used again: the same effect starts over; no sound, no second bonus.
        running->Restart();
        return;
    }
    int animation = 0, sound = -1;
    if (row < kBuffCount) {
        StartBuff(row);
    } else if (SparkleOfRow(row, animation, sound)) {
        if (sound >= 0) g_Sound.Play(sound, 0, kVolumeFull);
        m_apSlots[row] = std::make_unique<KtUseSparkle>(animation);
    } else if (IsSpecialRow(row)) {
        m_Owner.StartSpecialEffect(row);
    }
}

// Expects an empty slot, which StartEffect has checked: a second start would add the bonus again
// and overwrite the saved amount.
void KtEffectTable::StartBuff(int row) {
    m_nBuffMask |= uint16_t(1u << row);
    g_Sound.Play(g_aBuffTraits[row].sound, 0, kVolumeFull);
    switch (row) {
    case 4:
        // The bonus is saved because it cannot be worked out again from the raised value: 31 gives
        // 15 and becomes 46, whose half would be 23. What is added is the stored byte itself, so
        // EndSlot subtracts exactly that.
        m_aSavedBonus[0] = uint8_t(m_Owner.BaseDexterity() / 2);
        m_Owner.BaseDexterity() += m_aSavedBonus[0];
        m_Owner.RecalcStats();
        break;
    case 5:
        // The base may already hold the bonus of row 4: 30 becomes 45 there, and a third of that
        // adds 15 more. Since both amounts are saved, the two buffs can end in either order and
        // leave 30.
        m_aSavedBonus[1] = uint8_t(m_Owner.BaseDexterity() / 3);
        m_aSavedBonus[2] = uint8_t(m_Owner.BaseStrength() / 3);
        m_Owner.BaseDexterity() += m_aSavedBonus[1];
        m_Owner.BaseStrength() += m_aSavedBonus[2];
        m_Owner.RecalcStats();
        break;
    case 7:
        m_Owner.BaseSight() += 4;
        m_Owner.RecalcStats();
        break;
    case 8:
        // This buff sets the base skill instead of adding to it, and EndSlot puts it back to 0, so
        // nothing is saved. A skill of 52 gives 11.
        m_Owner.BaseSkill() = m_Owner.Skill() / 5 + 1;
        m_Owner.RecalcStats();
        break;
    case 9:
        m_Owner.BaseLife() += 1000;
        m_Owner.RecalcStats();
        m_Owner.Life() += 1000;
        break;
    default:
        break;
    }
    m_apSlots[row] = std::make_unique<KtBuff>(row, 0);
}

// Undoes the stat change and then deletes the effect. The undo does not look whether the slot is
// filled, so callers must check that first, or a bonus would be taken off twice.
void KtEffectTable::EndSlot(int slot) {
    if (slot < kBuffCount) m_nBuffMask &= uint16_t(~(1u << slot));
    switch (slot) {
    case 4:
        m_Owner.BaseDexterity() -= m_aSavedBonus[0];
        m_Owner.RecalcStats();
        break;
    case 5:
        m_Owner.BaseDexterity() -= m_aSavedBonus[1];
        m_Owner.BaseStrength() -= m_aSavedBonus[2];
        m_Owner.RecalcStats();
        break;
    case 7:
        m_Owner.BaseSight() -= 4;
        m_Owner.RecalcStats();
        break;
    case 8:
        m_Owner.BaseSkill() = 0;
        m_Owner.RecalcStats();
        break;
    case 9:
        m_Owner.BaseLife() -= 1000;
        m_Owner.RecalcStats();
        // Life is capped rather than lowered by 1000: if the maximum is now 500, a life of 1200
        // drops to 500 but one of 300 stays. The cap comes after RecalcStats so that it uses the
        // updated maximum.
        m_Owner.Life() = std::min(m_Owner.Life(), m_Owner.MaxLife());
        break;
    case kInvincibilitySlot:
        m_bInvincible = 0;
        break;
    default:
        break;
    }
    m_apSlots[slot].reset();
}

void KtEffectTable::UpdateEffects() {
    for (int slot = 0; slot < kEffectSlots; ++slot) {
        KtEffect* effect = m_apSlots[slot].get();
        if (!effect) continue;
        const int result = effect->Tick() & 0xFF;
        if (result == kEffectEnded) {
            EndSlot(slot);
        } else if (result == kEffectCost1 || result == kEffectCost2) {
            int32_t& mana = m_Owner.Mana();
            mana -= result;
            m_Owner.RedrawStats();
            // Reaching exactly 0 is enough to end all the buffs, even those without a cost. This
            // can delete the effect just ticked, so its pointer must not be used afterwards; the
            // loop reads each later slot afresh.
            if (mana <= 0) {
                mana = 0;
                EndEffects();
            }
        }
    }
}

// Ends the buffs only; sparkles, special effects and the invincibility run on. The saved bonuses
// are cleared last because EndSlot still subtracts them.
void KtEffectTable::EndEffects() {
    for (int slot = 0; slot < kBuffCount; ++slot)
        if (m_apSlots[slot]) EndSlot(slot);
    m_nBuffMask = 0;
    m_aSavedBonus = {};
}

// Takes ownership and deletes what was in the slot without undoing any stat change. It does not
// set m_bInvincible, which is what PutInvincibility is for.
void KtEffectTable::PutEffect(int slot, std::unique_ptr<KtEffect> effect) {
    if (slot < 0 || slot >= kEffectSlots) return;
    m_apSlots[slot] = std::move(effect);
}

void KtEffectTable::PutInvincibility(std::unique_ptr<KtEffect> effect) {
    m_apSlots[kInvincibilitySlot] = std::move(effect);
    m_bInvincible = 1;
}

// Recreates the buffs without touching the stats: the owner's base values must already contain the
// bonuses, since EndSlot will subtract them later. A counter of -1 is what CounterAt gives for an
// empty slot.
void KtEffectTable::RestoreBuffs(uint16_t mask, const std::array<uint8_t, 3>& savedBonus,
                                 const std::array<int32_t, kBuffCount>& counters) {
    m_nBuffMask = mask;
    m_aSavedBonus = savedBonus;
    for (int row = 0; row < kBuffCount; ++row)
        if (((mask >> row) & 1) && counters[row] != -1) m_apSlots[row] = std::make_unique<KtBuff>(row, counters[row]);
}

KtEffect* KtEffectTable::EffectAt(int slot) const {
    return slot >= 0 && slot < kEffectSlots ? m_apSlots[slot].get() : nullptr;
}

int32_t KtEffectTable::CounterAt(int slot) const {
    const KtEffect* effect = EffectAt(slot);
    return effect ? effect->GetCounter() : -1;
}

void KtEffectTable::DrawBelow(int x, int y) {
    for (int slot : kLowSlots)
        if (m_apSlots[slot]) m_apSlots[slot]->Draw(x, y);
}

void KtEffectTable::DrawAbove(int x, int y) {
    for (int slot = 0; slot < kEffectSlots; ++slot)
        if (m_apSlots[slot] && !IsLowSlot(slot)) m_apSlots[slot]->Draw(x, y);
}

void KtEffectTable::DrawAura(int x, int y, int magicRow, bool below) {
    AuraTraits aura;
    // Returning before the counter moves means that calling both DrawCastAura and
    // DrawCastAuraBelow for one row advances the glow once, not twice. The counter is shared by
    // all rows and is not reset here, so a glow can begin in the middle of its animation.
    if (!AuraOfRow(magicRow, aura) || aura.below != below) return;
    m_nAuraCounter = int32_t(uint32_t(m_nAuraCounter) + 1);  // wraps instead of overflowing
    const GosAnimation& animation = g_aGosMgcEff[aura.animation];
    if (below)
        DrawFrameCentred(animation, uint32_t(m_nAuraCounter / 3), x, y - aura.height, MapViewDrawRleAddHalf);
    else
        DrawFrameCentred(animation, uint32_t(m_nAuraCounter / 2), x, y - aura.height, MapViewDrawRleAdd);
}

void KtEffectTable::DrawCastAura(int x, int y, int magicRow) { DrawAura(x, y, magicRow, false); }

void KtEffectTable::DrawCastAuraBelow(int x, int y, int magicRow) { DrawAura(x, y, magicRow, true); }
