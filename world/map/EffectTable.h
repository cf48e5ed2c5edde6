#pragma once
// A hero's running effects, one slot per goods row, and the rules that start,
// step, end and undo them. What an effect changes on its owner goes through
// KtEffectOwner, which the hero implements.
#include <array>
#include <cstdint>
#include <memory>

#include "world/map/Effect.h"
#include "world/map/GoodsRows.h"

constexpr int kEffectSlots = 104;
constexpr int kInvincibilitySlot = kInvincibleRow;  // also holds the talisman guard's

// What a buff changes on the character that runs it, and the calls the table
// hands on to it. The table never keeps what it reads here: a bonus it takes
// back is the one it stored when it gave it.
class KtEffectOwner {
public:
    virtual ~KtEffectOwner() = default;

    virtual int32_t& BaseDexterity() = 0;
    virtual int32_t& BaseStrength() = 0;
    virtual int32_t& BaseSight() = 0;
    virtual int32_t& BaseSkill() = 0;
    virtual int32_t& BaseLife() = 0;
    virtual int32_t& Life() = 0;
    virtual int32_t& Mana() = 0;
    virtual int32_t Skill() const = 0;    // the current (derived) skill
    virtual int32_t MaxLife() const = 0;  // as the last RecalcStats left it
    // Recomputes the derived statistics from the base values.
    virtual void RecalcStats() = 0;
    // Marks the statistics shown for the owner (its portrait) for redrawing.
    virtual void RedrawStats() = 0;

    // Goods rows 23, 24, 27, 28, 29, 30 whose slot is free: the special-item
    // effect starts (its sound, its effect in the row's slot through PutEffect,
    // or PutInvincibility for row 30).
    virtual void StartSpecialEffect(int row) = 0;
    // Magic rows 35..46 and 48 whose slot is free: the owner orders the cast
    // of that magic at its own tile.
    virtual void OrderCast(int row) = 0;
};

class KtEffectTable {
public:
    explicit KtEffectTable(KtEffectOwner& owner) : m_Owner(owner) {}
    KtEffectTable(const KtEffectTable&) = delete;
    KtEffectTable& operator=(const KtEffectTable&) = delete;

    // Goods row 0..103 used: a running invincibility or heal glow is left
    // alone; else a magic row orders its cast; any other restarts a running
    // effect of that row, else starts a buff with its change, a use sparkle or
    // a special effect. Other rows do nothing.
    void StartEffect(int row);
    // One step of every running effect in row order: ended effects are undone
    // and deleted, costs are taken from the owner's mana, and running out of
    // mana ends every buff.
    void UpdateEffects();
    // Ends and undoes every running buff (rows 0..9); the mask and the saved
    // bonuses are cleared. Also run before a network game is saved.
    void EndEffects();

    // Puts an effect into a slot, deleting the one there.
    void PutEffect(int slot, std::unique_ptr<KtEffect> effect);
    // The invincibility effect into its slot; the owner is invincible while it runs.
    void PutInvincibility(std::unique_ptr<KtEffect> effect);
    // Restores the buffs of a single-player save: the mask and saved bonuses as
    // they were (the buffs' changes are already in the owner's base values),
    // and every buff whose bit is set and whose counter is not -1 running on
    // from that counter, without sound and without a second change.
    void RestoreBuffs(uint16_t mask, const std::array<uint8_t, 3>& savedBonus,
                      const std::array<int32_t, kBuffCount>& counters);

    // The hero draws these around its sprite at the screen point of its feet:
    // the low glows before it, every other effect after it.
    void DrawBelow(int x, int y);
    void DrawAbove(int x, int y);
    // The glow while the owner casts or learns the magic of a row; each layer
    // draws the rows that belong to it.
    void DrawCastAura(int x, int y, int magicRow);
    void DrawCastAuraBelow(int x, int y, int magicRow);

    KtEffect* EffectAt(int slot) const;
    // The saved counter of a slot, -1 when it is empty.
    int32_t CounterAt(int slot) const;
    uint16_t BuffMask() const { return m_nBuffMask; }
    bool HasBuff(int row) const { return (m_nBuffMask >> row) & 1; }
    int32_t IsInvincible() const { return m_bInvincible; }
    const std::array<uint8_t, 3>& SavedBonus() const { return m_aSavedBonus; }
    int32_t AuraCounter() const { return m_nAuraCounter; }
    // The glow starts over when the owner begins to channel.
    void ResetAura() { m_nAuraCounter = 0; }

private:
    void StartBuff(int row);
    // Ends the effect of a slot: clears its bit, undoes its change, deletes it.
    void EndSlot(int slot);
    void DrawAura(int x, int y, int magicRow, bool below);

    KtEffectOwner& m_Owner;
    std::array<std::unique_ptr<KtEffect>, kEffectSlots> m_apSlots;
    uint16_t m_nBuffMask = 0;
    int32_t m_bInvincible = 0;
    std::array<uint8_t, 3> m_aSavedBonus{};  // buff 4: DEXTERITY; buff 5: DEXTERITY, STRENGTH
    int32_t m_nAuraCounter = 0;
};
