/*
 * Turns enemies into bytes and back, and parks what arrives from the network on the enemy until
 * its next Update. The host's events go through SendEnemyChange into the session batch, and a
 * client reads them with ReadEnemyChange and hands them to ReceiveCommand. Hits take the opposite
 * way, from SendEnemyHitReport to ReceiveHitReport. Each writer and its reader must keep the same
 * field order and sizes. The readers fill a local record and copy it out only when everything was
 * read, so a failed read leaves the caller's record unchanged.
 */
#include "world/enemies/EnemyRecords.h"

#include <algorithm>

#include "engine/LittleEndian.h"
#include "engine/Shell.h"
#include "world/enemies/Enemy.h"
#include "world/enemies/EnemySeams.h"
#include "world/map/MapInfo.h"

namespace {

// Clamping stops a far position from wrapping to the other side of the map: pixel 8200 is tile 256
// and becomes 255, not 0.
uint8_t TileOf(int pixel) { return uint8_t(std::clamp(pixel / 32, 0, 255)); }

}  // namespace

EnemyStateRecord MakeEnemyStateRecord(const KtEnemy& e) {
    EnemyStateRecord r;
    r.nKind = uint8_t(e.m_nKind);
    r.nSlot = uint8_t(e.GetListIndex());
    r.nTileX = TileOf(e.m_nX);
    r.nTileY = TileOf(e.m_nY);
    r.nLevel = e.m_nLevel;
    // The clamp must come before packing, whose 13-bit mask would turn a life of 9000 into 808.
    r.nLife = uint16_t(std::clamp(e.m_nLife, 0, kMaxPackedLife));
    r.nFacing = e.m_nFacing & 7;
    r.nDexterity = e.m_nDexterity;
    r.nSpeed = e.m_nSpeed;
    r.nRate = e.m_nAttackRate;
    // A timer other than 0 is the record's only sign of petrifaction, so it is written only while
    // the enemy is petrified.
    r.nPetrifyTimer = e.m_bPetrified ? uint16_t(std::max(e.m_nPetrifyTimer, 0)) : 0;
    r.nDropCode = e.m_nDropCode;
    return r;
}

// The zero bytes pad the record to 16: 6 + 2 + 4 + 2 + 2. A new field has to take over a padding
// byte or the record size changes.
void PutEnemyStateRecord(std::vector<uint8_t>& out, const EnemyStateRecord& r) {
    out.insert(out.end(), {r.nKind, r.nSlot, r.nTileX, r.nTileY, r.nLevel, 0});
    // Life fills the low 13 bits and facing the top 3: facing 5 with life 100 is 40960 + 100 =
    // 41060, and shifting right by 13 gives the 5 back.
    PutU16(out, uint16_t((r.nLife & kMaxPackedLife) | (r.nFacing & 7) << 13));
    out.insert(out.end(), {r.nDexterity, r.nSpeed, r.nRate, 0});
    PutU16(out, r.nPetrifyTimer);
    out.insert(out.end(), {r.nDropCode, 0});
}

bool ReadEnemyStateRecord(platform::ByteReader& reader, EnemyStateRecord& out) {
    EnemyStateRecord r;
    r.nKind = reader.U8();
    r.nSlot = reader.U8();
    r.nTileX = reader.U8();
    r.nTileY = reader.U8();
    r.nLevel = reader.U8();
    // Padding has to be stepped over, or each later field would be read one byte early.
    reader.Skip(1);
    const uint16_t packed = reader.U16();
    r.nLife = packed & kMaxPackedLife;
    r.nFacing = uint8_t(packed >> 13);
    r.nDexterity = reader.U8();
    r.nSpeed = reader.U8();
    r.nRate = reader.U8();
    reader.Skip(1);
    r.nPetrifyTimer = reader.U16();
    r.nDropCode = reader.U8();
    reader.Skip(1);
    // One test after the last field covers all the reads above.
    if (!reader.ok()) return false;
    out = r;
    return true;
}

bool IsEnemyStateRecordValid(const EnemyStateRecord& r, int mapWidth, int mapHeight) {
    return r.nSlot < kEnemySlots && r.nLevel >= kMinEnemyLevel && r.nLevel <= kMaxEnemyLevel &&
           r.nTileX < mapWidth && r.nTileY < mapHeight;
}

// The record's slot is not used here: the caller receives the new enemy and has to store it under
// nSlot itself. Tile 10 becomes pixel 336, the tile's centre.
KtEnemy* MakeEnemyFromStateRecord(const EnemyStateRecord& r, int mapIndex) {
    if (!IsEnemyStateRestored(r)) return nullptr;
    KtEnemy* enemy = MakeRestoredEnemy(r.nTileX * 32 + 16, r.nTileY * 32 + 16, r.nKind, r.nLevel, r.nLife,
                                       r.nDexterity, r.nSpeed, r.nRate, r.nFacing, r.nDropCode, 0);
    if (!enemy) return nullptr;
    enemy->m_nMapIndex = mapIndex;
    if (r.nPetrifyTimer != 0) enemy->Petrify(r.nPetrifyTimer);
    return enemy;
}

int EnemyChangePayloadSize(int type) {
    // Indexed by EnemyChange. The sizes must match what PutEnemyChange writes and ReadEnemyChange
    // reads, as the header announces the size before the payload.
    static constexpr int kSizes[8] = {8, 2, 2, 0, 0, 0, 2, 2};
    return type >= 0 && type < 8 ? kSizes[type] : -1;
}

// All parts are filled whatever the type; PutEnemyChange then picks the ones that type carries.
EnemyChangeRecord MakeEnemyChange(const KtEnemy& e, int type) {
    EnemyChangeRecord c;
    c.nType = uint8_t(type);
    c.nSlot = uint8_t(e.GetListIndex());
    c.nFacing = e.m_nFacing & 7;
    c.nTileX = TileOf(e.m_nX);
    c.nTileY = TileOf(e.m_nY);
    if (type == kChangeFirstCast) {
        c.nTileX = uint8_t(e.m_nTargetTileX);
        c.nTileY = uint8_t(e.m_nTargetTileY);
    }
    // Life has all 16 bits here, so 9000 goes through whole, unlike in the state record.
    c.nLife = uint16_t(std::clamp(e.m_nLife, 0, 0xFFFF));
    c.spawn = {uint8_t(e.m_nKind), c.nTileX,  c.nTileY,     e.m_nLevel,
               e.m_nDexterity,     e.m_nSpeed, e.m_nAttackRate, e.m_nDropCode};
    return c;
}

int PutEnemyChange(KtNetSession& session, const EnemyChangeRecord& c) {
    const int size = EnemyChangePayloadSize(c.nType);
    // Type and slot are tested before the header goes in, so a refused record leaves nothing in
    // the batch.
    if (size < 0 || c.nSlot >= kEnemySlots) return 0;
    if (!session.PutRecordHeader(KtNetSession::PackHeader(kEnemyChangeKind, c.nSlot, c.nType, c.nFacing & 7), size))
        return 0;
    switch (c.nType) {
    case kChangeSpawn: {
        const EnemySpawnRecord& s = c.spawn;
        // This order is the wire format and is repeated in ReadEnemyChange; change both together.
        for (uint8_t b : {s.nKind, s.nTileX, s.nTileY, s.nLevel, s.nDexterity, s.nSpeed, s.nRate, s.nDropCode})
            session.PutByte(b);
        break;
    }
    case kChangeWalk:
    case kChangeFirstCast:
        session.PutByte(c.nTileX);
        session.PutByte(c.nTileY);
        break;
    case kChangeHurt:
    case kChangeLife: session.PutShort(c.nLife); break;
    default: break;
    }
    return 1;
}

bool ReadEnemyChange(platform::ByteReader& reader, NetRecordHeader header, EnemyChangeRecord& out) {
    uint32_t kind = 0, slot = 0, type = 0, cls = 0;
    KtNetSession::UnpackHeader(header, kind, slot, type, cls);
    if (kind != kEnemyChangeKind || EnemyChangePayloadSize(int(type)) < 0) return false;
    EnemyChangeRecord c;
    c.nType = uint8_t(type);
    c.nSlot = uint8_t(slot);
    // The header's last field carries the facing, which therefore costs no payload byte.
    c.nFacing = uint8_t(cls);
    switch (type) {
    case kChangeSpawn: {
        EnemySpawnRecord& s = c.spawn;
        for (uint8_t* b : {&s.nKind, &s.nTileX, &s.nTileY, &s.nLevel, &s.nDexterity, &s.nSpeed, &s.nRate,
                           &s.nDropCode})
            *b = reader.U8();
        break;
    }
    case kChangeWalk:
    case kChangeFirstCast:
        c.nTileX = reader.U8();
        c.nTileY = reader.U8();
        break;
    case kChangeHurt:
    case kChangeLife: c.nLife = reader.U16(); break;
    default: break;
    }
    if (!reader.ok()) return false;
    out = c;
    return true;
}

EnemyHitReport MakeEnemyHitReport(int map, int direction, int slot, int damage, int attacker) {
    // Damage of 300 is reported as 255; without the clamp it would wrap to 44.
    return {uint8_t(map), uint8_t(direction & 7), uint8_t(slot), uint8_t(std::clamp(damage, 0, kMaxReportedDamage)),
            uint8_t(attacker)};
}

void PutEnemyHitReport(std::vector<uint8_t>& out, const EnemyHitReport& r) {
    out.insert(out.end(), {kEnemyHitReportType, r.nMap, r.nDirection, r.nSlot, r.nDamage, r.nAttacker});
}

bool ReadEnemyHitReport(platform::ByteReader& reader, EnemyHitReport& out) {
    // The size must match exactly, so a longer message is refused as well as a short one.
    if (reader.Size() != size_t(kEnemyHitReportSize)) return false;
    if (reader.U8() != kEnemyHitReportType) return false;
    EnemyHitReport r;
    r.nMap = reader.U8();
    r.nDirection = reader.U8();
    r.nSlot = reader.U8();
    r.nDamage = reader.U8();
    r.nAttacker = reader.U8();
    const bool attackerKnown = r.nAttacker == kAttackerBlow || r.nAttacker == kAttackerMissile || r.nAttacker == kAttackerSpell;
    if (!reader.ok() || r.nMap >= kMapCount || r.nDirection > 7 || r.nSlot >= kEnemySlots || !attackerKnown)
        return false;
    out = r;
    return true;
}

// Hits are queued because several can arrive between two Updates. kCommandHitReport has the same
// number as kChangeDie, which causes no mix-up: hit reports are taken only on the host and change
// commands only off it.
int ReceiveHitReport(KtEnemy& enemy, const EnemyHitReport& r) {
    if (!g_bHost || enemy.m_aPendingHits.size() >= kMaxPendingHits) return 0;
    enemy.m_aPendingHits.push_back({r.nDirection, r.nDamage, r.nAttacker});
    enemy.m_bCommandPending = 1;
    enemy.m_nCommandType = kCommandHitReport;
    return 1;
}

int ReceiveCommand(KtEnemy& enemy, const EnemyChangeRecord& c) {
    // A spawn is refused because it has no existing enemy to act on.
    if (g_bHost || c.nType < kChangeWalk || c.nType > kChangeFirstCast) return 0;
    enemy.m_bCommandPending = 1;
    enemy.m_nCommandType = c.nType;
    enemy.m_nCommandFacing = c.nFacing & 7;
    if (c.nType == kChangeWalk || c.nType == kChangeFirstCast) {
        enemy.m_nCommandTileX = c.nTileX;
        enemy.m_nCommandTileY = c.nTileY;
    }
    // Fields the type does not carry keep their earlier values, so whoever carries out the command
    // may read only those belonging to its type.
    if (c.nType == kChangeHurt || c.nType == kChangeLife) enemy.m_nCommandLife = c.nLife;
    return 1;
}

void SendEnemyChange(KtEnemy& enemy, int type) {
    if (IsNetworkHost()) PutEnemyChange(g_NetSession, MakeEnemyChange(enemy, type));
}

// Unlike a change record this goes out at once and not in the batch. It is addressed to all
// players, but ReceiveHitReport accepts it only on the host.
void SendEnemyHitReport(KtEnemy& enemy, int direction, int damage, int attacker) {
    std::vector<uint8_t> message;
    PutEnemyHitReport(message, MakeEnemyHitReport(enemy.m_nMapIndex, direction, enemy.GetListIndex(), damage, attacker));
    g_NetSession.Send(DPID(g_nLocalPlayerId), DPID_ALLPLAYERS, DPSEND_GUARANTEED, message.data(),
                      uint32_t(message.size()));
}
