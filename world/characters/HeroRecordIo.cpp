/*
 * Turns heroes and hero messages into bytes and back. Saving goes from the hero through a Make
 * function to a plain record, then through a Put function to bytes; loading goes through a Read
 * function that fills a local copy, checks it and assigns the out parameter on success alone. Each
 * Put and its Read must keep the same fields in the same order and widths, padding included, since
 * the bytes carry no field tags. The message pair also shares HeroMessageSize, which decides for
 * both sides which sub-types exist.
 */
#include "world/characters/HeroRecordIo.h"

#include <algorithm>

#include "engine/LittleEndian.h"
#include "world/characters/Characters.h"
#include "world/map/GoodsRows.h"
#include "world/map/MapInfo.h"

namespace {

// Goods rows whose use a network game sends (the magics aside).
bool IsGoodsUseRow(int row) { return IsSpecialGoodsRow(row) || row == kWealthTalismanRow; }

}  // namespace

// Copies without changing the hero. The tile comes from the pixel position, so the offset inside
// the 32-pixel cell is not kept.
HeroSaveRecord MakeHeroSaveRecord(const KtHeroBase& h) {
    HeroSaveRecord r;
    r.nMap = uint8_t(h.m_nMapIndex);
    r.nTileX = uint8_t(h.m_nX / 32);
    r.nTileY = uint8_t(h.m_nY / 32);
    // The mask keeps the facing in 0..7, the range ReadHeroSaveRecord accepts.
    r.nFacing = h.m_nFacing & 7;
    r.bAlive = h.m_bAlive;
    std::copy(std::begin(h.m_aBase), std::end(h.m_aBase), r.aBase.begin());
    r.nLife = h.m_nLife;
    r.nMana = h.m_nMana;
    r.nLevel = h.m_nLevel;
    r.nPoints = h.m_nPoints;
    r.nExperience = h.m_nExperience;
    r.nAnimation = h.m_nAnimation;
    r.bMirror = h.m_bMirror;
    r.nAction = h.m_nAction;
    r.nMagicRow = h.m_nMagicRow;
    r.nLearnCountdown = h.m_nLearnCountdown;
    r.bInvincible = h.Effects().IsInvincible();
    const KtEffect* invincibility = h.Effects().EffectAt(kInvincibilitySlot);
    // Without an effect in the invincibility slot there is nothing to ask, and the duration is
    // stored as 0.
    r.nInvincibleDuration = invincibility ? invincibility->StepsRemaining() : 0;
    r.nBuffMask = h.Effects().BuffMask();
    r.aSavedBonus = h.Effects().SavedBonus();
    r.nBaseSight = h.m_nBaseSight;
    r.nBaseSkill = h.m_nBaseSkill;
    r.nBaseLife = h.m_nBaseLife;
    for (int i = 0; i < kBuffCount; ++i) r.aBuffCounters[size_t(i)] = h.Effects().CounterAt(i);
    return r;
}

// The groups add up to the fixed size: 4 position bytes, 4 for alive, 20 for attributes, 28, 4 for
// the padded action, 16, 4 for the padded mask, 12, 12 and 40 for the counters make 144.
void PutHeroSaveRecord(std::vector<uint8_t>& out, const HeroSaveRecord& r) {
    out.insert(out.end(), {r.nMap, r.nTileX, r.nTileY, r.nFacing});
    PutI32(out, r.bAlive);
    for (int32_t v : r.aBase) PutI32(out, v);
    for (int32_t v : {r.nLife, r.nMana, r.nLevel, r.nPoints, r.nExperience, r.nAnimation, r.bMirror}) PutI32(out, v);
    out.insert(out.end(), {r.nAction, 0, 0, 0});
    for (int32_t v : {r.nMagicRow, r.nLearnCountdown, r.bInvincible, r.nInvincibleDuration}) PutI32(out, v);
    PutU16(out, r.nBuffMask);
    PutU16(out, 0);
    // Each bonus is one byte in memory but takes four in the record; the reader narrows it back.
    for (uint8_t b : r.aSavedBonus) PutI32(out, b);
    for (int32_t v : {r.nBaseSight, r.nBaseSkill, r.nBaseLife}) PutI32(out, v);
    for (int32_t v : r.aBuffCounters) PutI32(out, v);
}

namespace {
// Both ends are allowed, so a value equal to the limit passes.
bool InBounds(int32_t v, int32_t limit) { return v >= 0 && v <= limit; }

// The values the statistics are computed from, common to both records.
bool HeroValuesInBounds(const std::array<int32_t, 5>& base, int32_t life, int32_t mana, int32_t points,
                        int32_t experience) {
    return std::all_of(base.begin(), base.end(), [](int32_t v) { return InBounds(v, kHeroValueLimit); }) &&
           InBounds(life, kHeroValueLimit) && InBounds(mana, kHeroValueLimit) && InBounds(points, kHeroValueLimit) &&
           InBounds(experience, kHeroExperienceLimit);
}
}  // namespace

// Reads all fields first and judges them afterwards. On failure the caller's record is untouched,
// but the reader has already moved on.
bool ReadHeroSaveRecord(platform::ByteReader& reader, HeroSaveRecord& out) {
    HeroSaveRecord r;
    r.nMap = reader.U8();
    r.nTileX = reader.U8();
    r.nTileY = reader.U8();
    r.nFacing = reader.U8();
    r.bAlive = reader.I32();
    for (int32_t& v : r.aBase) v = reader.I32();
    for (int32_t* v : {&r.nLife, &r.nMana, &r.nLevel, &r.nPoints, &r.nExperience, &r.nAnimation, &r.bMirror})
        *v = reader.I32();
    r.nAction = reader.U8();
    reader.Skip(3);
    for (int32_t* v : {&r.nMagicRow, &r.nLearnCountdown, &r.bInvincible, &r.nInvincibleDuration}) *v = reader.I32();
    r.nBuffMask = reader.U16();
    reader.Skip(2);
    for (uint8_t& b : r.aSavedBonus) b = uint8_t(reader.I32());
    for (int32_t* v : {&r.nBaseSight, &r.nBaseSkill, &r.nBaseLife}) *v = reader.I32();
    for (int32_t& v : r.aBuffCounters) v = reader.I32();
    // This single ok() test covers all the reads above, so no field may be relied on before it.
    if (!reader.ok() || r.nMap >= kMapCount || r.nFacing > 7 || r.nLevel < 1 || r.nLevel > kMaxLevel) return false;
    if (std::any_of(r.aBuffCounters.begin(), r.aBuffCounters.end(), [](int32_t c) { return c < -1; })) return false;
    if (!HeroValuesInBounds(r.aBase, r.nLife, r.nMana, r.nPoints, r.nExperience)) return false;
    for (int32_t v : {r.nBaseSight, r.nBaseSkill, r.nBaseLife})
        if (!InBounds(v, kHeroValueLimit)) return false;
    out = r;
    return true;
}

// EndEffects acts on the live hero, which is why the parameter is not const. It must run before
// the copying, so that the record shows the hero without its effects. A hero with 0 life is stored
// with 1.
HeroShortRecord MakeHeroShortRecord(KtHeroBase& h) {
    h.EndEffects();
    HeroShortRecord r;
    std::copy(std::begin(h.m_aBase), std::end(h.m_aBase), r.aBase.begin());
    r.nLife = std::max(h.m_nLife, 1);
    r.nMana = h.m_nMana;
    r.nLevel = h.m_nLevel;
    r.nPoints = h.m_nPoints;
    r.nExperience = h.m_nExperience;
    return r;
}

// Ten 32-bit values, five attributes and five others, make the 40 bytes.
void PutHeroShortRecord(std::vector<uint8_t>& out, const HeroShortRecord& r) {
    for (int32_t v : r.aBase) PutI32(out, v);
    for (int32_t v : {r.nLife, r.nMana, r.nLevel, r.nPoints, r.nExperience}) PutI32(out, v);
}

bool ReadHeroShortRecord(platform::ByteReader& reader, HeroShortRecord& out) {
    HeroShortRecord r;
    for (int32_t& v : r.aBase) v = reader.I32();
    for (int32_t* v : {&r.nLife, &r.nMana, &r.nLevel, &r.nPoints, &r.nExperience}) *v = reader.I32();
    if (!reader.ok() || r.nLevel < 1 || r.nLevel > kMaxLevel) return false;
    if (!HeroValuesInBounds(r.aBase, r.nLife, r.nMana, r.nPoints, r.nExperience)) return false;
    out = r;
    return true;
}

// Nine filled bytes and seven zeros make 16; the reader skips the same seven.
void PutNetPlayerRecord(std::vector<uint8_t>& out, const NetPlayerRecord& r) {
    out.insert(out.end(), {r.nKind, r.nMap, r.nTileX, r.nTileY, r.nLevel, r.nAttackSpeed, r.nMoveSpeed, r.nSkill,
                           r.nWeaponKind, 0, 0, 0, 0, 0, 0, 0});
}

bool ReadNetPlayerRecord(platform::ByteReader& reader, NetPlayerRecord& out) {
    NetPlayerRecord r;
    for (uint8_t* b : {&r.nKind, &r.nMap, &r.nTileX, &r.nTileY, &r.nLevel, &r.nAttackSpeed, &r.nMoveSpeed, &r.nSkill,
                       &r.nWeaponKind})
        *b = reader.U8();
    reader.Skip(7);
    // Kind 0 passes, as it marks a record not yet filled, so callers must tell it from a real
    // hero.
    if (!reader.ok() || r.nKind > kHeroKinds || r.nMap >= kMapCount) return false;
    out = r;
    return true;
}

// Sizes count the leading type byte. Returning 0 is how both the writer and the reader recognise a
// sub-type they must refuse.
int HeroMessageSize(int subType) {
    switch (subType) {
    case 1: case 2: return 6;
    case 3: case 9: case 10: return 5;
    case 4: case 6: case 7: return 8;
    case 12: return 12;
    default: return 0;
    }
}

// Appends one message behind whatever the buffer already holds; a sub-type without a size appends
// nothing.
void PutHeroActionMessage(std::vector<uint8_t>& out, const HeroActionMessage& m) {
    const int size = HeroMessageSize(m.nSubType);
    if (size == 0) return;
    const size_t start = out.size();
    // The zero fill gives a fixed value to bytes that no field sets, such as byte 5 of sub-type 7.
    // The pointer is taken after resizing because growing the vector may move its storage.
    out.resize(start + size_t(size), 0);
    uint8_t* b = out.data() + start;
    b[0] = uint8_t(0x30 + m.nSubType);
    if (m.nSubType == 2) {
        // Five values fill the message completely, so sub-type 2 has no room for the map, facing
        // or tile written below.
        std::copy(std::begin(m.aStats), std::end(m.aStats), b + 1);
        return;
    }
    b[1] = m.nMap;
    // Facing takes the low three bits and the weapon kind the rest: facing 5 with kind 2 gives 21,
    // which the reader splits into 21 % 8 = 5 and 21 / 8 = 2.
    b[2] = uint8_t((m.nFacing & 7) + 8 * m.nWeaponKind);
    // Sub-type 1 puts the destination map at byte 3, which moves its tile to bytes 4 and 5; the
    // others keep the tile at 3 and 4.
    b[3] = m.nSubType == 1 ? m.nDestMap : m.nTileX;
    b[4] = m.nSubType == 1 ? m.nTileX : m.nTileY;
    if (m.nSubType == 1) b[5] = m.nTileY;
    if (m.nSubType == 4) {
        b[5] = m.nAttackKind;
        // Low byte first: 0x1234 is stored as 0x34, 0x12.
        b[6] = uint8_t(m.nPackedPower), b[7] = uint8_t(m.nPackedPower >> 8);
    }
    if (m.nSubType == 6) b[5] = m.nRow, b[6] = m.nMagic, b[7] = m.nTargetId;
    if (m.nSubType == 7) b[6] = uint8_t(m.nLife), b[7] = uint8_t(m.nLife >> 8);
    if (m.nSubType == 12) {
        b[5] = m.nRow;
        const uint32_t c = uint32_t(m.nCountdown);
        b[8] = uint8_t(c), b[9] = uint8_t(c >> 8), b[10] = uint8_t(c >> 16), b[11] = uint8_t(c >> 24);
    }
}

// Fields are indexed from the start of the reader's whole buffer, with the type at b[0], so the
// message has to stand at its beginning.
bool ReadHeroActionMessage(platform::ByteReader& reader, HeroActionMessage& out) {
    const uint8_t type = reader.U8();
    if (!reader.ok() || type < 0x30) return false;
    HeroActionMessage m;
    m.nSubType = uint8_t(type - 0x30);
    const int size = HeroMessageSize(m.nSubType);
    if (size == 0 || reader.Size() < size_t(size)) return false;
    const auto b = reader.All();
    if (m.nSubType == 2) {
        std::copy(b.begin() + 1, b.begin() + 6, std::begin(m.aStats));
        if (m.aStats[4] > 2) return false;
        out = m;
        return true;
    }
    m.nMap = b[1];
    m.nFacing = b[2] % 8;
    m.nWeaponKind = b[2] / 8;
    m.nTileX = m.nSubType == 1 ? b[4] : b[3];
    m.nTileY = m.nSubType == 1 ? b[5] : b[4];
    m.nDestMap = m.nSubType == 1 ? b[3] : 0;
    if (m.nSubType == 4) m.nAttackKind = b[5], m.nPackedPower = uint16_t(b[6] | b[7] << 8);
    if (m.nSubType == 6) m.nRow = b[5], m.nMagic = b[6], m.nTargetId = b[7];
    if (m.nSubType == 7) m.nLife = uint16_t(b[6] | b[7] << 8);
    // The top byte is widened to unsigned before the shift, since a value of 128 or more moved up
    // by 24 would not fit a signed int.
    if (m.nSubType == 12) m.nRow = b[5], m.nCountdown = int32_t(b[8] | b[9] << 8 | b[10] << 16 | uint32_t(b[11]) << 24);
    if (m.nWeaponKind > 2 || m.nMap >= kMapCount || (m.nSubType == 1 && m.nDestMap >= kMapCount)) return false;
    if (m.nSubType == 6 && !IsGoodsUseRow(m.nRow) && !IsMagicRow(m.nRow)) return false;
    if (m.nSubType == 12 && !IsMagicRow(m.nRow)) return false;
    reader.Seek(size_t(size));
    out = m;
    return true;
}
