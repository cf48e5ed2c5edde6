#pragma once
// A digest of what the machines of a network game must agree on: the heroes
// (whose, of which kind, on which map and cell, whether they live; their
// life a part of its own), the enemies (slot, kind, cell, level and life), the items on the
// ground and the event objects, over a range of maps. Each part is hashed
// from its records in a fixed order, whatever order the lists hold them in,
// so two machines holding the same world give the same digest.
#include <cstdint>
#include <span>
#include <string>

class KtMap;

struct WorldDigest {
    uint64_t heroes = 0, heroLives = 0, enemies = 0, items = 0, eventObjects = 0;
    int heroCount = 0, enemyCount = 0, itemCount = 0, eventObjectCount = 0;
    bool operator==(const WorldDigest&) const = default;
};

// Null entries (maps not loaded) are passed over.
WorldDigest DigestMaps(std::span<KtMap* const> maps);
// "heroes:count:hash life:hash enemies:count:hash items:... events:...",
// hashes in hex.
std::string FormatDigest(const WorldDigest& digest);
