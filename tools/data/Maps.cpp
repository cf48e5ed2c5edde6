// The 48 map files of the world. A map file is 66738 bytes: width and height
// (u8 each), 128 x 128 u32 cell words row by row (low half the ground tile,
// high half the overlay: -1 none, 0..9999 an upper-layer tile, 10000 + t a
// lower overlay of tile t), then six arrays of 200 placement bytes: kind, x,
// y, a, b, c.
//
// Every map is a field, town, cave or castle framed by obstacles, with
// obstacles only on cells whose two coordinates are even, so the cells of odd
// rows always connect the whole inside. Link points join the maps of a world in
// a ring, and each hidden map to a visible one, so every map is reachable from
// its neighbours; in the underworld a road also leads from beside the party's
// start to the town whose chief tells the story on. The castles' power gates
// lead to the first hidden map of their world, whose gate leads back.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/data/Writers.h"
#include "tools/data/WorldLayout.h"

namespace data {
namespace {

struct MapRow {
    const char* file;
    int world;  // 1 surface, 2 underworld
    int kind;   // 0 castle, 1 field, 2 cave, 3 town, 4 underworld field, 5 underworld town
    int hidden;
};

constexpr MapRow kMaps[48] = {
    {"a1.map", 1, 1, 0},  {"a2.map", 1, 1, 0},  {"a3.map", 1, 1, 0},  {"a4.map", 1, 1, 0},
    {"a5.map", 1, 1, 0},  {"a6.map", 1, 1, 0},  {"a7.map", 1, 1, 0},  {"a8.map", 1, 1, 0},
    {"a9.map", 1, 1, 0},  {"a10.map", 1, 1, 0}, {"a11.map", 1, 1, 0}, {"a12.map", 1, 1, 0},
    {"a13.map", 1, 1, 0}, {"a14.map", 1, 1, 0}, {"t1.map", 1, 3, 0},  {"t2.map", 1, 3, 0},
    {"t3.map", 1, 3, 0},  {"t4.map", 1, 3, 0},  {"c1.map", 1, 0, 0},  {"c2.map", 1, 0, 0},
    {"d8.map", 1, 2, 0},  {"d9.map", 1, 2, 0},  {"a15.map", 1, 1, 1}, {"d11.map", 1, 2, 1},
    {"d12.map", 1, 2, 1}, {"d13.map", 1, 2, 1}, {"b1.map", 2, 4, 0},  {"b2.map", 2, 4, 0},
    {"b3.map", 2, 4, 0},  {"b4.map", 2, 4, 0},  {"b5.map", 2, 4, 0},  {"b6.map", 2, 4, 0},
    {"b7.map", 2, 4, 0},  {"t5.map", 2, 5, 0},  {"t6.map", 2, 5, 0},  {"c4.map", 2, 0, 0},
    {"c3.map", 2, 2, 0},  {"d1.map", 2, 2, 0},  {"d2.map", 2, 2, 0},  {"d3.map", 2, 2, 0},
    {"d4.map", 2, 2, 0},  {"d5.map", 2, 2, 0},  {"d6.map", 2, 2, 0},  {"d7.map", 2, 2, 0},
    {"c5.map", 2, 2, 0},  {"d10.map", 2, 2, 0}, {"b8.map", 2, 4, 1},  {"d14.map", 2, 2, 1},
};

constexpr int kSide = 128, kPlacements = 200;
constexpr uint16_t kNone = 0xFFFF;

enum Kind : uint8_t { kMonster = 2, kChestOrPassage = 3, kPerson = 4, kDecoration = 5, kLink = 6, kGate = 7 };

// A small deterministic generator per map.
struct Lcg {
    uint32_t state;
    int Next(int n) {
        state = state * 1103515245u + 12345u;
        return int((state >> 16) % uint32_t(n));
    }
};

// The new game's map and the centre of its first view.
constexpr int kStartMap = 14, kStartX = 46, kStartY = 33;
// A network game's surface map and the cells of its four start points
// ((592,528), (592,368), (944,368), (944,528) in pixels).
constexpr int kNetStartMap = 16;
constexpr int kNetStartCells[4][2] = {{18, 16}, {18, 11}, {29, 11}, {29, 16}};
// The underworld's start map: the party's three start cells ((3120,784),
// (3152,784), (3184,784) in pixels; a network game's is the middle one) and
// the start view, 14 cells square from (91,17), lie inside it.
constexpr int kUnderStartMap = 27;
constexpr int kUnderStartCells[3][2] = {{97, 24}, {98, 24}, {99, 24}};
// The link point beside them, in the start view, that leads to the chief's town.
constexpr int kUnderRoadX = 102, kChiefTown = 34;
// The start town's second person, the smith's boy, whose first-day event
// rewards the party or changes his picture, stands in the first view.
constexpr int kBoyX = 50, kBoyY = 28;

struct Link {
    int id, destMap, destPoint;
};

class MapBuilder {
public:
    MapBuilder(int index) : index_(index), row_(kMaps[index]), rng_{uint32_t(index * 7919 + 17)} {
        const bool town = row_.kind == 3 || row_.kind == 5;
        const bool indoor = row_.kind == 0 || row_.kind == 2;
        width_ = town ? 23 : indoor ? 27 : 31;
        height_ = town ? 21 : indoor ? 23 : 25;
        // The start town is wide enough for the new game's view and its
        // outskirts, where the first monsters wait.
        if (index == kStartMap) {
            width_ = 60;
            height_ = 44;
        }
        // The network start town holds its start points and their views.
        if (index == kNetStartMap) {
            width_ = 40;
            height_ = 28;
        }
        if (index == kUnderStartMap) {
            width_ = 112;
            height_ = 40;
        }
        ground_.assign(kSide * kSide, kNone);
        overlay_.assign(kSide * kSide, kNone);
        used_.assign(kSide * kSide, false);
    }

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The middle row that the path follows (odd) and the row of the link points.
    int PathRow() const { return (height_ / 2) | 1; }
    int LinkRow() const { return PathRow() - 1; }

    void Terrain() {
        const bool indoor = row_.kind == 0 || row_.kind == 2;
        const bool town = row_.kind == 3 || row_.kind == 5;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const bool border = x == 0 || y == 0 || x == width_ - 1 || y == height_ - 1;
                int tile = rng_.Next(5) ? kTileGround : kTileGroundAlt;
                if (town) tile = kTileFloor;
                if (y == PathRow()) tile = kTilePath;
                if (border) tile = indoor ? kTileWall : kTileObstacle;
                Set(x, y, tile);
                if (border) used_[y * kSide + x] = true;
            }
        // Obstacles and pools on the even lattice, away from the path and the links.
        for (int y = 2; y < height_ - 1; y += 2)
            for (int x = 2; x < width_ - 1; x += 2) {
                if (y == LinkRow() || y == 2 || rng_.Next(100) >= (town ? 18 : 22)) continue;
                const int pick = rng_.Next(10);
                const int tile = town ? kTileWall : pick < 2 ? kTileWater : indoor && pick < 6 ? kTileWall : kTileObstacle;
                Set(x, y, tile);
                used_[y * kSide + x] = true;
                // A tree's crown over the cell above it, drawn over whoever walks there.
                if (tile == kTileObstacle && !indoor) overlay_[(y - 1) * kSide + x] = kTileCanopy;
            }
        // The network start points stay open floor, free of objects; set after
        // the lattice's draws so the rest of the town stays as drawn.
        if (index_ == kNetStartMap)
            for (const auto& cell : kNetStartCells) {
                const int at = cell[1] * kSide + cell[0];
                Set(cell[0], cell[1], kTileFloor);
                overlay_[at] = kNone;
                used_[at] = true;
            }
        // The underworld's start cells and the cells around them: open ground,
        // free of objects.
        if (index_ == kUnderStartMap)
            for (const auto& cell : kUnderStartCells)
                for (int y = cell[1] - 1; y <= cell[1] + 1; ++y)
                    for (int x = cell[0] - 1; x <= cell[0] + 1; ++x) {
                        const int at = y * kSide + x;
                        Set(x, y, kTileGround);
                        overlay_[at] = kNone;
                        used_[at] = true;
                    }
        // Flowers or pebbles on free ground: a lower overlay that does not block.
        for (int i = 0; i < width_ * height_ / 20; ++i) {
            const int x = 1 + rng_.Next(width_ - 2), y = 1 + rng_.Next(height_ - 2);
            if (!used_[y * kSide + x] && overlay_[y * kSide + x] == kNone)
                overlay_[y * kSide + x] = uint16_t(10000 + kTileFlowers);
        }
    }

    // A link point blocks its cell and both side cells; heroes arrive below it.
    void AddLink(int x, const Link& link) {
        const int y = LinkRow();
        for (int dx = -1; dx <= 1; ++dx) {
            Set(x + dx, y, kTilePath);
            used_[y * kSide + x + dx] = true;
        }
        Set(x, y + 1, kTilePath);
        // Arch pictures 1, 5 and 6 (picture + 1) by the kind of map.
        static constexpr uint8_t kArches[6] = {6, 1, 5, 1, 1, 5};
        Place(kLink, x, y, uint8_t(link.id), uint8_t(1 + kArches[row_.kind]),
              uint8_t(DestinationCode(link.destMap, link.destPoint)));
    }

    // Any free lattice cell (both coordinates even) off the path and link rows.
    bool FreeLatticeCell(int& x, int& y) {
        for (int tries = 0; tries < 200; ++tries) {
            x = 2 + 2 * rng_.Next((width_ - 3) / 2);
            y = 4 + 2 * rng_.Next((height_ - 5) / 2);
            if (y == LinkRow() || used_[y * kSide + x]) continue;
            used_[y * kSide + x] = true;
            return true;
        }
        return false;
    }
    // Any free walkable cell on an odd row (monsters stand there).
    bool FreeOpenCell(int& x, int& y) {
        for (int tries = 0; tries < 200; ++tries) {
            x = 1 + rng_.Next(width_ - 2);
            y = 1 + 2 * rng_.Next((height_ - 2) / 2);
            if (used_[y * kSide + x] || y == PathRow()) continue;
            used_[y * kSide + x] = true;
            return true;
        }
        return false;
    }

    void Objects() {
        const bool surface = row_.world == 1;
        const bool town = row_.kind == 3 || row_.kind == 5;
        const bool indoor = row_.kind == 0 || row_.kind == 2;
        int x, y;
        if (town) {
            // People with events: object number, picture + 1, event number.
            for (int i = 0; i < kTownPeople && FreeLatticeCell(x, y); ++i) {
                if (index_ == kStartMap && i == 1) {  // the cell drawn stays taken, so later draws do not change
                    x = kBoyX;
                    y = kBoyY;
                    used_[y * kSide + x] = true;
                }
                Place(kPerson, x, y, uint8_t(TownPersonObject(index_, i)), uint8_t(1 + PersonPicture(index_ + i)),
                      uint8_t(TownPersonEvent(index_, i)));
            }
            if (FreeLatticeCell(x, y)) Place(kPerson, x, y, 0, 0, 0);  // a blocked cell without a person
        } else {
            // Monsters: table row + 1 and level.
            const int baseRow = surface ? (indoor ? 10 : 0) : 22;
            const int span = surface ? 14 : 25;
            const int count = indoor ? 8 : 6;
            for (int i = 0; i < count && FreeOpenCell(x, y); ++i)
                Place(kMonster, x, y, uint8_t(1 + baseRow + rng_.Next(span)), uint8_t(1 + index_ / 2 + rng_.Next(3)), 0);
            if (indoor && FreeLatticeCell(x, y))  // a spawner: monster code, level base, maximum count
                Place(kChestOrPassage, x, y, uint8_t(1 + baseRow + rng_.Next(span)), uint8_t(1 + index_ / 3), 3);
        }
        // Chests: money (value / 10) and an item (below 151 equipment, else
        // goods); picture + 1: wooden, iron or golden.
        static constexpr uint8_t kChestPictures[3] = {0, 3, 4};
        if (FreeLatticeCell(x, y))
            Place(kChestOrPassage, x, y, 98, uint8_t(1 + kChestPictures[index_ % 3]), uint8_t(5 + index_));
        if (FreeLatticeCell(x, y))
            Place(kChestOrPassage, x, y, 99, uint8_t(1 + kChestPictures[(index_ + 1) % 3]),
                  uint8_t((index_ * 37) % 255));
        // Decorations: lower layer on fields, depth-sorted in caves.
        if (!town && FreeLatticeCell(x, y)) Place(kDecoration, x, y, indoor ? 0 : 1, uint8_t(indoor ? 10 : 5), 0);
        // Decorations that sound: trees and grass on fields, a fountain in
        // towns, water in caves and castles. Layer, picture + 1, blend mode.
        struct Sounding {
            uint8_t layer, picture, blend;
        };
        static constexpr Sounding kField[] = {{1, 4, 0}, {1, 7, 0}, {0, 64, 0}, {1, 6, 0}, {0, 65, 0}, {1, 5, 0}};
        static constexpr Sounding kTown[] = {{0, 13, 0}, {1, 19, 1}};
        static constexpr Sounding kIndoor[] = {{0, 14, 0}, {1, 16, 1}, {1, 9, 2}};
        const auto place = [&](const Sounding& d) {
            if (FreeLatticeCell(x, y)) Place(kDecoration, x, y, d.layer, uint8_t(d.picture + 1), d.blend);
        };
        if (town) place(kTown[index_ % 2]);
        else if (indoor) place(kIndoor[index_ % 3]);
        else {
            place(kField[index_ % 6]);
            place(kField[(index_ + 3) % 6]);
        }
        if (index_ == kStartMap) {
            StartAreaMonsters();
            StartShops();
        }
        if (index_ == kNetStartMap) NetStartMonster();
    }

    // One weak monster (table row 0, level 1) on the free cell of an odd row
    // nearest the middle of the network start points, for players to meet
    // at once; after every random draw.
    void NetStartMonster() {
        constexpr int kMiddleX = 23, kMiddleY = 13;
        for (int d = 1; d < 12; ++d)
            for (int y = kMiddleY - d; y <= kMiddleY + d; ++y)
                for (int x = kMiddleX - d; x <= kMiddleX + d; ++x) {
                    if (std::max(std::abs(x - kMiddleX), std::abs(y - kMiddleY)) != d || y % 2 == 0) continue;
                    if (x < 1 || y < 1 || x > width_ - 2 || y > height_ - 2 || y == PathRow()) continue;
                    if (used_[y * kSide + x] || ground_[y * kSide + x] != kTileFloor) continue;
                    used_[y * kSide + x] = true;
                    Place(kMonster, x, y, 1, 1, 0);
                    return;
                }
    }

    // The shops on the free lattice cells nearest the start, three or more
    // cells from it, and the veteran; placed after every random draw, so the rest of the map
    // stays as it was.
    // The veteran takes the next such cell after them.
    void StartShops() {
        constexpr int kPeople = kStartShops + 1;
        int placed = 0;
        for (int d = 3; d < 16 && placed < kPeople; ++d)
            for (int y = kStartY - d; y <= kStartY + d && placed < kPeople; ++y)
                for (int x = kStartX - d; x <= kStartX + d && placed < kPeople; ++x) {
                    if (std::max(std::abs(x - kStartX), std::abs(y - kStartY)) != d || x % 2 || y % 2) continue;
                    if (x < 2 || y < 2 || x > width_ - 3 || y > height_ - 3 || y == LinkRow() || used_[y * kSide + x])
                        continue;
                    used_[y * kSide + x] = true;
                    if (placed < kStartShops)
                        Place(kPerson, x, y, uint8_t(kShopObjects[placed]), uint8_t(1 + PersonPicture(placed + 7)),
                              uint8_t(kShopEvents[placed]));
                    else
                        Place(kPerson, x, y, kVeteranObject, uint8_t(1 + PersonPicture(placed + 7)), kVeteranEvent);
                    ++placed;
                }
    }

    // The people's pictures of the sprite set: 10-24, 26-39 and 50-59.
    static int PersonPicture(int n) {
        static constexpr int kRanges[3][2] = {{10, 24}, {26, 39}, {50, 59}};
        constexpr int kCount = 15 + 14 + 10;
        n %= kCount;
        for (const auto& r : kRanges) {
            if (n <= r[1] - r[0]) return r[0] + n;
            n -= r[1] - r[0] + 1;
        }
        return kRanges[0][0];
    }

    // Around the start (view centre (46, 33)): three weak monsters a short
    // walk away, four stronger ones far off. The weak ones stand beyond the
    // longest sight of a watching monster (12 cells) from every hero's start
    // cell (at most 2 cells from the centre), so that they wait until the
    // player goes to meet them instead of coming for the party at once.
    // Both groups are drawn after the map's own draws.
    void StartAreaMonsters() {
        struct Group {
            int count, minDistance, maxDistance;
            uint8_t rows[4];
            int level, levelSpan;
        };
        static constexpr Group kGroups[] = {{3, 15, 18, {0, 6, 8, 0}, 1, 1}, {4, 18, 60, {2, 3, 7, 13}, 4, 4}};
        for (const Group& g : kGroups) {
            int placed = 0;
            for (int tries = 0; tries < 2000 && placed < g.count; ++tries) {
                const int x = 1 + rng_.Next(width_ - 2), y = 1 + 2 * rng_.Next((height_ - 2) / 2);
                const int distance = std::max(std::abs(x - kStartX), std::abs(y - kStartY));
                if (used_[y * kSide + x] || y == PathRow() || distance < g.minDistance || distance > g.maxDistance)
                    continue;
                used_[y * kSide + x] = true;
                Place(kMonster, x, y, uint8_t(1 + g.rows[placed % 4]), uint8_t(g.level + rng_.Next(g.levelSpan)), 0);
                ++placed;
            }
        }
    }

    // The cursed statue on the free lattice cell nearest the cell where the
    // party arrives from the west (below link point 2); placed after every
    // random draw, so the rest of the map stays as it was.
    void Statue() {
        const int ax = 2, ay = LinkRow() + 1;
        for (int d = 2; d < 12; ++d)
            for (int y = ay - d; y <= ay + d; ++y)
                for (int x = ax - d; x <= ax + d; ++x) {
                    if (std::max(std::abs(x - ax), std::abs(y - ay)) != d || x % 2 || y % 2) continue;
                    if (x < 2 || y < 2 || x > width_ - 3 || y > height_ - 3 || y == LinkRow() || used_[y * kSide + x])
                        continue;
                    used_[y * kSide + x] = true;
                    Place(kPerson, x, y, kStatueObject, uint8_t(1 + kStatuePicture), kStatueEvent);
                    return;
                }
    }

    // A gate leads only to a gate that is active; an active one starts so.
    void Gate(const Link& link, bool active = false) {
        int x, y;
        // Gate pictures 2 and 7 (picture + 1) by world.
        const uint8_t picture = row_.world == 1 ? 2 : 7;
        if (FreeLatticeCell(x, y))
            Place(kGate, x, y, uint8_t(link.id), uint8_t(1 + picture + (active ? 100 : 0)),
                  uint8_t(DestinationCode(link.destMap, link.destPoint)));
    }

    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> out;
        out.reserve(66738);
        PutU8(out, uint32_t(width_));
        PutU8(out, uint32_t(height_));
        for (int i = 0; i < kSide * kSide; ++i) PutU32(out, uint32_t(ground_[i]) | (uint32_t(overlay_[i]) << 16));
        for (int field = 0; field < 6; ++field)
            for (int i = 0; i < kPlacements; ++i)
                PutU8(out, i < int(placements_.size()) ? placements_[i][field] : 0);
        return out;
    }

private:
    // Destination map number within its world counted from 1, times 10, plus
    // the destination link point.
    int DestinationCode(int mapIndex, int point) const {
        const int number = mapIndex < 26 ? mapIndex + 1 : mapIndex - 25;
        return number * 10 + point;
    }
    void Set(int x, int y, int tile) { ground_[y * kSide + x] = uint16_t(tile); }
    void Place(uint8_t kind, int x, int y, uint8_t a, uint8_t b, uint8_t c) {
        if (placements_.size() < kPlacements) placements_.push_back({kind, uint8_t(x), uint8_t(y), a, b, c});
    }

    int index_;
    MapRow row_;
    Lcg rng_;
    int width_ = 0, height_ = 0;
    std::vector<uint16_t> ground_, overlay_;
    std::vector<bool> used_;
    std::vector<std::array<uint8_t, 6>> placements_;
};

}  // namespace

void WriteMaps() {
    for (int world = 1; world <= 2; ++world) {
        std::vector<int> visible, hidden;
        for (int i = 0; i < 48; ++i)
            if (kMaps[i].world == world) (kMaps[i].hidden ? hidden : visible).push_back(i);
        std::vector<MapBuilder> builders;
        for (int i = 0; i < 48; ++i) builders.emplace_back(i);
        for (int i : visible) builders[i].Terrain();
        for (int i : hidden) builders[i].Terrain();
        // The visible maps in a ring: point 1 in the east leads to the next
        // map's point 2 in the west, and back.
        const int n = int(visible.size());
        for (int k = 0; k < n; ++k) {
            MapBuilder& b = builders[visible[k]];
            b.AddLink(b.Width() - 3, {1, visible[(k + 1) % n], 2});
            b.AddLink(2, {2, visible[(k + n - 1) % n], 1});
        }
        // Each hidden map leads back to a visible map's point 3, which leads on
        // to the hidden map when its number fits a destination code (map
        // numbers up to 25), else to the ring's first map.
        for (size_t h = 0; h < hidden.size(); ++h) {
            const int partner = visible[1 + 2 * h];
            const int target = hidden[h];
            const bool encodable = (target < 26 ? target + 1 : target - 25) <= 25;
            builders[target].AddLink(builders[target].Width() / 2 & ~1, {1, partner, 3});
            MapBuilder& p = builders[partner];
            p.AddLink(p.Width() / 2 & ~1, encodable ? Link{3, target, 1} : Link{3, visible[0], 2});
        }
        // The story's road in the underworld: from beside the party's start
        // to the bear-rock town, whose chief sends the party on.
        if (world == 2) {
            builders[kUnderStartMap].AddLink(kUnderRoadX, {4, kChiefTown, 4});
            builders[kChiefTown].AddLink(builders[kChiefTown].Width() / 2 & ~1, {4, kUnderStartMap, 4});
        }
        for (int i : visible) builders[i].Objects();
        for (int i : hidden) builders[i].Objects();
        // The castles' power gates lead to the first hidden map of their
        // world, whose own gate, active from the start, leads back to the
        // first castle.
        int firstCastle = -1;
        for (int i : visible)
            if (kMaps[i].kind == 0) {
                builders[i].Gate({1, hidden[0], 1});
                if (firstCastle < 0) firstCastle = i;
            }
        builders[hidden[0]].Gate({1, firstCastle, 1}, true);
        if (kMaps[kStatueMap].world == world) builders[kStatueMap].Statue();
        for (int i = 0; i < 48; ++i)
            if (kMaps[i].world == world) WriteFile(std::string("map/") + kMaps[i].file, builders[i].Bytes());
    }
}

}  // namespace data
