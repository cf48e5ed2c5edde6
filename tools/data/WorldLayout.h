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

}  // namespace data
