#pragma once
// The goods rows that carry a rule of their own. A hero's effect table keeps
// one slot per goods row, so the rows of the special items and the magics
// are also the slots of their running effects.

// Special items used from the belt; each runs an effect in its row's slot.
constexpr int kSpiritStrikeRow = 23, kFireStrikeRow = 24, kCrystalRow = 27, kClairvoyanceRow = 28;
// Talismans: the strike and the guard run effects; the others act at once.
constexpr int kTalismanStrikeRow = 29, kTalismanGuardRow = 30, kWealthTalismanRow = 33;

// The magics, one row each.
constexpr int kFirstMagicRow = 35, kLastMagicRow = 48;
constexpr int kMagicCount = kLastMagicRow - kFirstMagicRow + 1;
// Scripts and cheats number the magics from 1: magic n is goods row n + 34.
constexpr int kMagicRowOffset = kFirstMagicRow - 1;
constexpr int kSealRow = 35, kFireWallRow = 36, kFireballRow = 37, kSpiritRow = 38, kWaveRow = 39;
constexpr int kHeatWaveRow = 40, kBlastRow = 41, kPetrifyRow = 42, kInvincibleRow = 43, kHealRow = 44;
constexpr int kIceHailRow = 45, kFireHailRow = 46, kDoubleRow = 47, kReviveRow = 48;

// The heal glow runs in the heal magic's slot, whoever heals.
constexpr int kHealSlot = kHealRow;

constexpr bool IsMagicRow(int row) { return row >= kFirstMagicRow && row <= kLastMagicRow; }
// Every magic but the double is learnt, used and cast on its own.
constexpr bool IsCastRow(int row) { return IsMagicRow(row) && row != kDoubleRow; }
// The seal and the revival have no levels: learnt once, shown without one.
constexpr bool IsUnlevelledMagicRow(int row) { return row == kSealRow || row == kReviveRow; }
// Special goods whose use a network game sends with the user's own tile and MAGIC.
constexpr bool IsSpecialGoodsRow(int row) {
    return row == kSpiritStrikeRow || row == kFireStrikeRow || row == kCrystalRow || row == kTalismanStrikeRow;
}
