#pragma once
// The byte layouts of a hero's records: the 144-byte save record, the 40-byte
// short record, the 16-byte player data and the hero messages. One writer and
// one reader each; the readers check the values before a hero is made of them.
#include <cstdint>
#include <vector>

#include "platform/ByteReader.h"
#include "world/characters/HeroRecords.h"

class KtHeroBase;

constexpr int kHeroSaveRecordSize = 144;
constexpr int kHeroShortRecordSize = 40;
constexpr int kNetPlayerRecordSize = 16;

// The largest attribute, life, mana, points, base sight, base skill and base
// life, and the largest experience, a record may hold: far above any a game
// reaches, low enough that no computation of the statistics overflows.
constexpr int32_t kHeroValueLimit = 1 << 22;
constexpr int32_t kHeroExperienceLimit = 1 << 30;

// The record of a hero as it stands (only the learning action resumes).
HeroSaveRecord MakeHeroSaveRecord(const KtHeroBase& hero);
void PutHeroSaveRecord(std::vector<uint8_t>& out, const HeroSaveRecord& record);
// False for short bytes, a map outside 0..47, a facing above 7, a level
// outside 1..99, a buff counter below -1, or an attribute, life, mana,
// points, experience, base sight, base skill or base life outside 0..its limit.
bool ReadHeroSaveRecord(platform::ByteReader& reader, HeroSaveRecord& out);

// Ends the running buffs first, so no buff bonus is saved; life at least 1.
HeroShortRecord MakeHeroShortRecord(KtHeroBase& hero);
void PutHeroShortRecord(std::vector<uint8_t>& out, const HeroShortRecord& record);
// False for short bytes, a level outside 1..99 or an attribute, life, mana,
// points or experience outside 0..its limit.
bool ReadHeroShortRecord(platform::ByteReader& reader, HeroShortRecord& out);

struct NetPlayerRecord {
    uint8_t nKind = 0;  // 1..3; 0 not filled
    uint8_t nMap = 0, nTileX = 0, nTileY = 0, nLevel = 0, nAttackSpeed = 0, nMoveSpeed = 0, nSkill = 0, nWeaponKind = 0;
};
// The u32 at 12 is always 0: heroes are found by player id, never by a pointer.
void PutNetPlayerRecord(std::vector<uint8_t>& out, const NetPlayerRecord& record);
// False for short bytes, a kind above 3 or a map outside 0..47.
bool ReadNetPlayerRecord(platform::ByteReader& reader, NetPlayerRecord& out);

// One hero message (0x30 + sub-type) with the fields its sub-type carries.
struct HeroActionMessage {
    uint8_t nSubType = 0;
    uint8_t nMap = 0;  // the sender's map, or the stats' level (sub-type 2 bytes 1..5)
    uint8_t nFacing = 0, nWeaponKind = 0;
    uint8_t nTileX = 0, nTileY = 0;
    uint8_t nDestMap = 0;                                // 1
    uint8_t aStats[5] = {};                              // 2
    uint8_t nAttackKind = 0;                             // 4
    uint16_t nPackedPower = 0;                           // 4
    uint8_t nRow = 0, nMagic = 0, nTargetId = 0;         // 6, 12 (row)
    uint16_t nLife = 0;                                  // 7
    int32_t nCountdown = 0;                              // 12
};
// The size of a sub-type's message; 0 for sub-types that are never sent.
int HeroMessageSize(int subType);
void PutHeroActionMessage(std::vector<uint8_t>& out, const HeroActionMessage& message);
// False for a message shorter than its sub-type, an unknown sub-type, a map
// outside the world, a weapon kind above 2, a goods row outside 23, 24, 27,
// 29, 33, 35..48 (sub-type 6) or 35..48 (sub-type 12).
bool ReadHeroActionMessage(platform::ByteReader& reader, HeroActionMessage& out);
