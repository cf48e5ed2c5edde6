#pragma once
// The tiles the generated world is drawn with; the same indexes in all three
// tile sets, each set in its own colours.

namespace data {

enum TileIndex : int {
    kTileGround = 0,
    kTileGroundAlt = 1,
    kTilePath = 2,
    kTileWater = 3,     // obstacle
    kTileWall = 4,      // wall
    kTileObstacle = 5,  // tree, dead tree or rock
    kTileFloor = 6,
    kTileBridge = 7,
    kTileFlowers = 120,  // lower overlay (page 1)
    kTileCanopy = 121,   // upper layer over the cell above a tree (page 1)
};

// The people the towns place (Maps.cpp): the i-th person of the town of map
// index m is event object TownPersonObject(m, i) and starts event
// TownPersonEvent(m, i) of its world's script file.
constexpr int kTownPeople = 4;
constexpr int TownPersonObject(int mapIndex, int i) { return mapIndex * 4 + i + 1; }
constexpr int TownPersonEvent(int mapIndex, int i) { return 10 + 4 * (mapIndex % 40) + i; }

// The shops beside the new game's start (map index 14): a shopkeeper, a smith
// and a magic teacher, each an event object with its BASIC event.
constexpr int kStartShops = 3;
constexpr int kShopObjects[kStartShops] = {121, 122, 123};
constexpr int kShopEvents[kStartShops] = {5, 6, 7};

// Beside the shops a veteran, whose first talk gives the hero experience
// enough for the second level.
constexpr int kVeteranObject = 124, kVeteranEvent = 8;
constexpr int kVeteranExperience = 650;

// A cursed statue near where the party enters the castle cave of the surface
// world (map index 18), the guardian's lair: event object kStatueObject with
// BASIC event kStatueEvent.
constexpr int kStatueMap = 18, kStatueObject = 1, kStatueEvent = 9;
constexpr int kStatuePicture = 41;

// The heroes' faces come in the order of the party portraits' faces: the
// first hero, the third, the second. The talk faces (icon1 animation 24)
// 0-5 are theirs, two each, the calm one odd - the hero list shows it - and
// the speaking one even; the people's faces follow from kHeroTalkFaces.
constexpr int kHeroFaceOrder[3] = {1, 3, 2};
constexpr int kHeroTalkFaces = 6;
// Then six faces shared by the townspeople, then one for each of the start's
// shopkeepers.
constexpr int kPeopleTalkFaces = 6;
constexpr int kShopkeeperTalkFaces = kHeroTalkFaces + kPeopleTalkFaces;
constexpr int kTalkFaces = kShopkeeperTalkFaces + kStartShops;
constexpr int HeroTalkFace(int kind, bool speaking) {
    return 2 * (kind == 1 ? 0 : kind == 3 ? 1 : 2) + (speaking ? 0 : 1);
}

}  // namespace data
