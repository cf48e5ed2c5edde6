#pragma once
// The three forms in which an enemy leaves the machine: the 16-byte state
// record of saves and snapshots, the change records of the host's change
// stream and the 6-byte hit report a client sends the host. Each has one
// writer and one reader; the readers check every field before anything uses it.
#include <cstdint>
#include <vector>

#include "engine/NetSession.h"
#include "platform/ByteReader.h"

class KtEnemy;

constexpr int kEnemyStateRecordSize = 16;
constexpr int kEnemyHitReportSize = 6;
constexpr uint8_t kEnemyHitReportType = 0x45;
constexpr uint32_t kEnemyChangeKind = 0;
constexpr int kEnemySlots = 128;
constexpr int kEnemyKinds = 47;  // monster-table rows
// The state record keeps life in 13 bits and the hit report damage in 8:
// larger values are clamped rather than wrapped.
constexpr int kMaxPackedLife = 8191;
constexpr int kMaxReportedDamage = 255;

struct EnemyStateRecord {
    uint8_t nKind = 0, nSlot = 0, nTileX = 0, nTileY = 0, nLevel = 1;
    uint16_t nLife = 0;  // 0..8191
    uint8_t nFacing = 0;
    uint8_t nDexterity = 0, nSpeed = 0, nRate = 0;
    uint16_t nPetrifyTimer = 0;
    uint8_t nDropCode = 0;
};

// The record of an enemy in its list slot (life clamped at 8191).
EnemyStateRecord MakeEnemyStateRecord(const KtEnemy& enemy);
void PutEnemyStateRecord(std::vector<uint8_t>& out, const EnemyStateRecord& record);
// False when the bytes run short; the unused bytes are not read.
bool ReadEnemyStateRecord(platform::ByteReader& reader, EnemyStateRecord& out);
// Slot 0..127, level 1..99 and the tile inside a map of that size. Records of
// dead enemies and unknown kinds are valid and skipped by the restore.
bool IsEnemyStateRecordValid(const EnemyStateRecord& record, int mapWidth, int mapHeight);
// Whether the restore rebuilds the enemy (alive and of a known kind).
inline bool IsEnemyStateRestored(const EnemyStateRecord& r) { return r.nLife != 0 && r.nKind < kEnemyKinds; }
// The enemy of a valid restored record, fully visible at its tile centre and
// petrified again when its timer runs; null for a skipped record.
KtEnemy* MakeEnemyFromStateRecord(const EnemyStateRecord& record, int mapIndex);

// The spawn payload of a change record (type 0), also what SpawnEnemy takes.
struct EnemySpawnRecord {
    uint8_t nKind = 0, nTileX = 0, nTileY = 0, nLevel = 1, nDexterity = 0, nSpeed = 0, nRate = 0, nDropCode = 0;
};

// One change record of an enemy as the change stream carries it.
struct EnemyChangeRecord {
    uint8_t nType = 0;  // EnemyChange
    uint8_t nSlot = 0;
    uint8_t nFacing = 0;
    uint8_t nTileX = 0, nTileY = 0;  // walk start or cast target
    uint16_t nLife = 0;              // hurt and life
    EnemySpawnRecord spawn;          // spawn
};

// Payload bytes after the header by type: 8, 2, 2, 0, 0, 0, 2, 2; -1 for others.
int EnemyChangePayloadSize(int type);
// The record of an event of an enemy (the tiles of spawn and walk are its pixel
// position / 32, the cast target its strike target).
EnemyChangeRecord MakeEnemyChange(const KtEnemy& enemy, int type);
// Appends the record to the session's batch through PutRecordHeader: whole or
// not at all. 0 when it did not fit or the type is unknown.
int PutEnemyChange(KtNetSession& session, const EnemyChangeRecord& change);
// Reads the payload of a record whose header was read (kind 0). False for
// another kind, an unknown type or short bytes.
bool ReadEnemyChange(platform::ByteReader& reader, NetRecordHeader header, EnemyChangeRecord& out);

struct EnemyHitReport {
    uint8_t nMap = 0, nDirection = 0, nSlot = 0, nDamage = 0, nAttacker = 0;
};
// The report of a blow (damage clamped at 255).
EnemyHitReport MakeEnemyHitReport(int map, int direction, int slot, int damage, int attacker);
void PutEnemyHitReport(std::vector<uint8_t>& out, const EnemyHitReport& report);
// The whole message: type 0x45, map 0..47, direction 0..7, slot 0..127,
// attacker code 0, 1 or 3. False for anything else.
bool ReadEnemyHitReport(platform::ByteReader& reader, EnemyHitReport& out);

// On the host: queues the report for the enemy's next Update, which applies
// every queued report in order. 0 on any other machine or when the queue is full.
int ReceiveHitReport(KtEnemy& enemy, const EnemyHitReport& report);
// On a client: the host's command (types 1 to 7) waits for the enemy's next
// Update. 0 on the host or for another type.
int ReceiveCommand(KtEnemy& enemy, const EnemyChangeRecord& change);
// The network side of an enemy in a multiplayer game: on the host a change
// record of the type queued into g_NetSession for the change stream; on a
// client a blow on the enemy sent to the host instead of applied.
void SendEnemyChange(KtEnemy& enemy, int type);
void SendEnemyHitReport(KtEnemy& enemy, int direction, int damage, int attacker);
