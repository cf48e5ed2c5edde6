/*
 * Reduces the maps' heroes, enemies, ground items and event objects to one count and one hash per
 * part. DigestMaps turns each object into a fixed 12-byte record, gathers the records of all maps,
 * and hashes each part once at the end. The records are built byte by byte, so neither struct
 * padding nor the machine's byte order reaches the hash.
 */
#include "world/level/WorldDigest.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "world/characters/Characters.h"
#include "world/enemies/Enemy.h"
#include "world/level/Map.h"

namespace {

using Record = std::array<uint8_t, 12>;

// Lowest byte first: 0x01020304 is stored as 04 03 02 01.
void PutU32(Record& r, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) r[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// FNV-1a over the records sorted, so that list order does not count.
uint64_t Hash(std::vector<Record>& records) {
    // Sorts the caller's vector in place. Equal records are kept, so a duplicated object changes
    // the hash.
    std::sort(records.begin(), records.end());
    uint64_t h = 0xcbf29ce484222325ull;
    for (const Record& r : records)
        for (uint8_t b : r) h = (h ^ b) * 0x100000001b3ull;
    // With no records this is the unchanged starting value, so two empty parts agree.
    return h;
}

// Which hero (its player and kind), where, and whether it lives; its life
// apart, as a copy learns it only from the owner's hurt messages.
Record HeroRecord(const KtHeroBase& hero, int map) {
    // Zero-filled, because the bytes left unset are hashed too and must be equal on every machine.
    Record r{};
    PutU32(r, 0, uint32_t(hero.m_nOwner));
    r[4] = uint8_t(hero.m_nKind);
    r[5] = uint8_t(map);
    r[6] = uint8_t(hero.m_nTileX);
    r[7] = uint8_t(hero.m_nTileY);
    r[8] = uint8_t(hero.IsAlive() != 0);
    return r;
}

// Holds no map index, so this hash depends on owner, kind and life alone.
Record HeroLifeRecord(const KtHeroBase& hero) {
    Record r{};
    PutU32(r, 0, uint32_t(hero.m_nOwner));
    r[4] = uint8_t(hero.m_nKind);
    PutU32(r, 5, uint32_t(hero.m_nLife));
    return r;
}

Record EnemyRecord(const KtEnemy& enemy, int map) {
    Record r{};
    r[0] = uint8_t(map);
    r[1] = uint8_t(enemy.GetListIndex());
    r[2] = uint8_t(enemy.m_nKind);
    // Pixels are reduced to cells, so positions that differ only within a cell give the same
    // record: x 64 and x 95 both give 2.
    r[3] = uint8_t(enemy.m_nX / 32);
    r[4] = uint8_t(enemy.m_nY / 32);
    r[5] = enemy.m_nLevel;
    PutU32(r, 6, uint32_t(enemy.m_nLife));
    return r;
}

// The 8-byte records a list writes for snapshots, each tagged with its map.
void AddListRecords(std::vector<Record>& out, const std::vector<uint8_t>& bytes, int map) {
    // Takes whole records only; fewer than 8 bytes left at the end are ignored.
    for (size_t at = 0; at + 8 <= bytes.size(); at += 8) {
        Record r{};
        r[0] = uint8_t(map);
        std::copy_n(bytes.begin() + std::ptrdiff_t(at), 8, r.begin() + 1);
        out.push_back(r);
    }
}

}  // namespace

WorldDigest DigestMaps(std::span<KtMap* const> maps) {
    std::vector<Record> heroes, heroLives, enemies, items, eventObjects;
    for (const KtMap* map : maps) {
        if (!map) continue;
        const int index = map->GetMapIndex();
        // The list is named because the map has a Slots() from its hero list and another from its
        // enemy list.
        for (const KtHeroBase* hero : map->KtHeroList::Slots())
            if (hero) {
                heroes.push_back(HeroRecord(*hero, index));
                heroLives.push_back(HeroLifeRecord(*hero));
            }
        for (const KtEnemy* enemy : map->KtEnemyList::Slots())
            if (enemy) enemies.push_back(EnemyRecord(*enemy, index));
        std::vector<uint8_t> bytes;
        map->m_Items.WriteRecords(bytes);
        AddListRecords(items, bytes, index);
        // WriteRecords appends, so without this the items would be counted again as event objects.
        bytes.clear();
        map->m_EventObjects.WriteRecords(bytes);
        AddListRecords(eventObjects, bytes, index);
    }
    WorldDigest d;
    d.heroCount = int(heroes.size());
    d.enemyCount = int(enemies.size());
    d.itemCount = int(items.size());
    d.eventObjectCount = int(eventObjects.size());
    // Each hash covers the records of all maps together; the map byte in a record keeps equal
    // objects on different maps apart.
    d.heroes = Hash(heroes);
    d.heroLives = Hash(heroLives);
    d.enemies = Hash(enemies);
    d.items = Hash(items);
    d.eventObjects = Hash(eventObjects);
    return d;
}

std::string FormatDigest(const WorldDigest& d) {
    // The longest text, with four 11-character counts and five 16-digit hashes, is 165 characters,
    // so nothing is cut off.
    char text[200];
    std::snprintf(text, sizeof text,
                  "heroes:%d:%016llx life:%016llx enemies:%d:%016llx items:%d:%016llx events:%d:%016llx",
                  d.heroCount, (unsigned long long)d.heroes, (unsigned long long)d.heroLives, d.enemyCount,
                  (unsigned long long)d.enemies,
                  d.itemCount, (unsigned long long)d.items, d.eventObjectCount,
                  (unsigned long long)d.eventObjects);
    return text;
}
