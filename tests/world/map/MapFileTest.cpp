// The map and tile-set readers on fixtures whose bytes are set at the format's
// own offsets.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Display.h"
#include "tests/world/level/WorldFakes.h"
#include "world/map/GameState.h"
#include "engine/Shell.h"
#include "world/map/MapFile.h"
#include "world/level/PlacementFactory.h"

namespace {

void Place(std::vector<uint8_t>& f, int i, std::initializer_list<uint8_t> kind_x_y_a_b_c) {
    int field = 0;
    for (uint8_t v : kind_x_y_a_b_c) f[65538 + field++ * 200 + i] = v;
}

// A 3x2 map:
//   (0,0) ground 5, no overlay          (1,0) ground 7, lower overlay of 120
//   (2,0) ground -1, upper tile 121     (0,1) ground -1, no overlay
//   (1,1) ground 2699                   (2,1) ground 0, no overlay
// and four placements: a chest of money at (2,1), a link point at (0,0) to
// map number 2 point 3, an empty entry, an event object at (1,1).
std::vector<uint8_t> MapFixture() {
    std::vector<uint8_t> f(66738, 0);
    f[0] = 3;  // width
    f[1] = 2;  // height
    auto cell = [&](int x, int y, std::initializer_list<uint8_t> bytes) {
        size_t at = 2 + (size_t(y) * 128 + x) * 4;
        for (uint8_t b : bytes) f[at++] = b;
    };
    // Every other cell of the grid: ground -1, overlay -1.
    for (int i = 0; i < 16384; ++i)
        for (int k = 0; k < 4; ++k) f[2 + i * 4 + k] = 0xFF;
    cell(0, 0, {0x05, 0x00, 0xFF, 0xFF});
    cell(1, 0, {0x07, 0x00, 0x88, 0x27});  // 10120 = 0x2788
    cell(2, 0, {0xFF, 0xFF, 0x79, 0x00});  // 121
    cell(0, 1, {0xFF, 0xFF, 0xFF, 0xFF});
    cell(1, 1, {0x8B, 0x0A, 0xFF, 0xFF});  // 2699 = 0x0A8B
    cell(2, 1, {0x00, 0x00, 0xFF, 0xFF});
    auto place = [&](int i, std::initializer_list<uint8_t> kind_x_y_a_b_c) { Place(f, i, kind_x_y_a_b_c); };
    place(0, {3, 2, 1, 98, 1, 12});
    place(1, {6, 0, 0, 4, 2, 23});
    place(2, {9, 200, 200, 0, 0, 0});  // not a kind: an empty entry, wherever it points
    place(3, {4, 1, 1, 7, 3, 40});
    return f;
}

// Tile attributes: tile 5 walkable, 7 walkable, 120 obstacle, 121 wall,
// 2699 wall, 0 walkable.
std::vector<uint8_t> TileSetFixture() {
    std::vector<uint8_t> f(5532300, 0);
    f[5529600 + 120] = 2;
    f[5529600 + 121] = 1;
    f[5529600 + 2699] = 1;
    // Tile 7, page 0, column 7, row 0: its top-left pixel 0x1234 (RGB565).
    f[7 * 32 * 2] = 0x34;
    f[7 * 32 * 2 + 1] = 0x12;
    // Tile 120, page 1 at 204800: column 0, row 1 (y 32): pixel 0xF800.
    f[204800 + 32 * 1280] = 0x00;
    f[204800 + 32 * 1280 + 1] = 0xF8;
    return f;
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

TEST(MapFile, ReadsCellsAndPlacements) {
    auto data = std::make_unique<MapFileData>();
    const auto bytes = MapFixture();
    ASSERT_EQ(ParseMapFile(bytes, *data), 1);
    EXPECT_TRUE(data->refused.empty());
    EXPECT_EQ(data->width, 3);
    EXPECT_EQ(data->height, 2);
    EXPECT_EQ(GroundOf(data->cells[0][1]), 7);
    EXPECT_EQ(OverlayOf(data->cells[0][1]), 10120);
    EXPECT_EQ(OverlayOf(data->cells[0][2]), 121);
    EXPECT_EQ(GroundOf(data->cells[1][1]), 2699);
    const Placement& link = data->placements[1];
    EXPECT_EQ(link.kind, 6);
    EXPECT_EQ(link.a, 4);
    EXPECT_EQ(link.c, 23);
    EXPECT_EQ(data->placements[3].c, 40);
}

TEST(MapFile, RefusesBrokenFiles) {
    struct Case {
        const char* what;
        size_t offset;
        uint8_t value;
    };
    const Case cases[] = {
        {"width 0", 0, 0},
        {"width 129", 0, 129},
        {"height 200", 1, 200},
        {"ground 2700", 2 + 4, 0x8C},          // (1,0) ground 0x0A8C with the next byte
        {"upper tile 2700", 2 + 8 + 2, 0x8C},  // (2,0) overlay low byte
        {"ground 2700 in the last cell", 2 + (128 + 2) * 4, 0x8C},  // (2,1)
    };
    for (const Case& c : cases) {
        auto bytes = MapFixture();
        bytes[c.offset] = c.value;
        if (c.offset > 1) bytes[c.offset + 1] = 0x0A;
        auto data = std::make_unique<MapFileData>();
        EXPECT_EQ(ParseMapFile(bytes, *data), 0) << c.what;
    }
    // Truncated anywhere, within a row of cells or the placements too: refused.
    for (size_t size : {size_t(0), size_t(1), size_t(2 + 512 * 5 + 200), size_t(65537), size_t(65538 + 700),
                        size_t(66737)}) {
        auto bytes = MapFixture();
        bytes.resize(size);
        auto data = std::make_unique<MapFileData>();
        EXPECT_EQ(ParseMapFile(bytes, *data), 0) << size;
    }
    // Destination codes: map number (from 1 within the world) * 10 + point.
    EXPECT_EQ(DestinationMapIndex(12, false), 26);
    EXPECT_EQ(DestinationMapIndex(12, true), 0);
    EXPECT_EQ(DestinationMapIndex(229, false), 47);
    EXPECT_EQ(DestinationMapIndex(230, false), -1);
    EXPECT_EQ(DestinationMapIndex(9, true), -1);
    EXPECT_EQ(DestinationMapIndex(270, true), -1);
}

// Only the cells within width x height are checked; every other one reads as
// empty whatever its bytes, right beside the map's edges too.
TEST(MapFile, ChecksTheCellsOfTheMapAndEmptiesTheRest) {
    auto bytes = MapFixture();
    auto cell = [&](int x, int y, uint32_t value) {
        for (int k = 0; k < 4; ++k) bytes[2 + (size_t(y) * 128 + x) * 4 + k] = uint8_t(value >> (8 * k));
    };
    const uint32_t outOfTileSet = 2700;
    cell(3, 0, outOfTileSet);
    cell(0, 2, outOfTileSet);
    cell(127, 127, outOfTileSet);
    cell(3, 1, 5);
    auto data = std::make_unique<MapFileData>();
    ASSERT_EQ(ParseMapFile(bytes, *data), 1);
    EXPECT_EQ(data->cells[1][2], 0xFFFF0000u);  // ground 0, the last cell of the map
    for (auto [x, y] : {std::pair{3, 0}, {0, 2}, {127, 127}, {3, 1}})
        EXPECT_EQ(data->cells[y][x], kEmptyCell) << x << "," << y;

    // A map as large as the grid: its last cell is checked and read.
    bytes[0] = bytes[1] = 128;
    cell(3, 0, 5);
    cell(0, 2, 5);
    ASSERT_EQ(ParseMapFile(bytes, *data), 0);
    cell(127, 127, 2699 | 10000u << 16);
    ASSERT_EQ(ParseMapFile(bytes, *data), 1);
    EXPECT_EQ(GroundOf(data->cells[127][127]), 2699);
    EXPECT_EQ(OverlayOf(data->cells[127][127]), 10000);
    EXPECT_EQ(data->cells[1][3], 5u);
    EXPECT_EQ(data->placements[3].c, 40);
}

// One placement the reader does not take is emptied and listed; the map and
// its other placements stand.
TEST(MapFile, SkipsAPlacementItDoesNotTakeAndKeepsTheRest) {
    struct Case {
        const char* what;
        int index;  // the placement changed
        int field;  // 0 kind, 1 x, 2 y, 3 a, 4 b, 5 c
        uint8_t value;
        bool taken;
    };
    const Case cases[] = {
        {"chest off the map", 0, 1, 3, false},
        {"chest picture 0", 0, 4, 0, false},
        {"a money chest takes any amount", 0, 5, 255, true},
        {"event number 200", 3, 5, 200, false},
        {"event picture 71", 3, 4, 72, false},
        {"link picture 0", 1, 4, 0, false},
        {"link to map number 0: checked where the link is made", 1, 5, 3, true},
        {"a blocker's other values mean nothing", 3, 3, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto bytes = MapFixture();
        bytes[65538 + c.field * 200 + c.index] = c.value;
        if (std::string(c.what).starts_with("a blocker")) bytes[66538 + 3] = 250;
        auto data = std::make_unique<MapFileData>();
        ASSERT_EQ(ParseMapFile(bytes, *data), 1);
        EXPECT_EQ(data->refused.size(), c.taken ? 0u : 1u);
        for (int i : {0, 1, 3}) EXPECT_EQ(IsPlacementUsed(data->placements[i]), c.taken || i != c.index) << i;
        if (!c.taken) {
            EXPECT_EQ(data->refused[0].index, c.index);
            EXPECT_EQ(data->refused[0].placement.kind, bytes[65538 + c.index]);
        }
    }
}

// A map file made elsewhere with a placement this game does not take still
// loads; links lead within the map's own world whatever world is starting.
TEST(MapFile, PlacingSkipsWhatItCannotUseAndSaysSo) {
    ScratchDir dir;
    auto bytes = MapFixture();
    auto place = [&](int i, std::initializer_list<uint8_t> kind_x_y_a_b_c) { Place(bytes, i, kind_x_y_a_b_c); };
    place(4, {6, 2, 0, 5, 2, 3});    // link to map number 0: no such map
    place(5, {7, 0, 1, 6, 2, 2});    // gate to map number 0
    place(6, {3, 9, 9, 98, 1, 1});   // chest off the map
    place(7, {2, 5, 0, 3, 1, 0});    // monster off the map
    WriteBytes("map/t1.map", bytes);  // map 14, a surface map
    // The scripts' maker gives the event object (3) a link point, which the
    // event-object list does not take.
    struct WrongMaker : KtEventObjectMaker {
        KtMapObject* MakePlaced(const Placement& p) override {
            return new KtLinkPoint(p.x * 32 + 16, p.y * 32 + 16, p.a, p.b - 1, -1, p.c % 10);
        }
        KtEventObject* MakeFromRecord(const uint8_t*) override { return nullptr; }
    } maker;
    g_EventObjectMaker.Give(&maker);
    auto map = OpenMap(3, 2, 14);
    g_bSurfaceWorld = 0;
    g_bMultiPlay = 0;
    g_bNewGame = 1;
    testing::internal::CaptureStderr();
    ASSERT_EQ(map->PlaceMonsters(), 1);
    ASSERT_EQ(map->PlaceObjects(), 1);
    const std::string said = testing::internal::GetCapturedStderr();
    g_EventObjectMaker.Give(nullptr);
    g_bSurfaceWorld = 1;
    for (int i : {3, 4, 5, 6, 7})
        EXPECT_NE(said.find("t1.map placement " + std::to_string(i) + " skipped"), std::string::npos) << said;
    // The link to map number 2 of the surface world (index 1).
    ASSERT_EQ(map->m_LinkPoints.Count(), 1);
    EXPECT_EQ(static_cast<const KtLinkPoint*>(map->m_LinkPoints.Head())->GetDestMap(), 1);
    EXPECT_EQ(map->CountEventObjects(), 0);
    EXPECT_TRUE(map->UnbuiltPlacements().empty());
}

TEST(MapFile, LoadsCellAttributesAndTilePages) {
    ScratchDir dir;
    WriteBytes("map/fx.map", MapFixture());
    WriteBytes("map/fx.til", TileSetFixture());
    auto map = std::make_unique<KtMap>(0);
    ASSERT_EQ(map->LoadCellsAndAttributes("map\\fx.map", "map\\fx.til"), 1);
    EXPECT_EQ(map->m_nWidth, 3);
    // Ground 5 -> 0; ground 7 (0) takes its lower overlay 120 (2); ground -1
    // takes its upper tile 121 (1); -1/-1 -> 0; 2699 -> 1; ground 0 -> 0.
    const uint8_t expected[2][3] = {{0, 2, 1}, {0, 1, 0}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(map->m_aCellAttr[y][x], expected[y][x]) << x << "," << y;
    EXPECT_FALSE(map->IsWalkable(3, 0));

    // A short tile set is refused and nothing of the map file is applied.
    auto tiles = TileSetFixture();
    tiles.resize(5532299);
    WriteBytes("map/short.til", tiles);
    auto other = std::make_unique<KtMap>(0);
    EXPECT_EQ(other->LoadCellsAndAttributes("map\\fx.map", "map\\short.til"), 0);
    EXPECT_EQ(other->m_nWidth, 0);
    EXPECT_EQ(other->LoadCellsAndAttributes("map\\none.map", "map\\fx.til"), 0);

    // The pages: loaded once per set, converted to RGB555 on request.
    std::vector<std::unique_ptr<platform::Surface>> pages;
    for (auto& page : g_apTilePages) {
        pages.push_back(std::make_unique<platform::Surface>(640, 160, platform::PixelLayout::Rgb565));
        page = pages.back().get();
    }
    g_nLoadedTileSet = -1;
    ASSERT_EQ(KtTileMap::LoadTileSet("map\\fx.til", 9, 0), 1);
    EXPECT_EQ(g_apTilePages[0]->Row(0)[7 * 32], 0x1234);
    EXPECT_EQ(g_apTilePages[1]->Row(32)[0], 0xF800);
    EXPECT_EQ(g_nLoadedTileSet, 9);
    g_apTilePages[0]->Row(0)[7 * 32] = 0;
    EXPECT_EQ(KtTileMap::LoadTileSet("map\\fx.til", 9, 1), 1);  // cached: not read again
    EXPECT_EQ(g_apTilePages[0]->Row(0)[7 * 32], 0);
    EXPECT_EQ(KtTileMap::LoadTileSet("map\\short.til", 4, 1), 0);
    EXPECT_EQ(g_nLoadedTileSet, 9);
    ASSERT_EQ(KtTileMap::LoadTileSet("map\\fx.til", 5, 1), 1);
    // 0x1234 = red 2, green 17, blue 20 -> RGB555 red 2, green 8, blue 20.
    EXPECT_EQ(g_apTilePages[0]->Row(0)[7 * 32], (2 << 10) | (8 << 5) | 20);
    EXPECT_EQ(g_apTilePages[1]->Row(32)[0], 0x7C00);
    for (auto& page : g_apTilePages) page = nullptr;
    g_nLoadedTileSet = -1;
}

}  // namespace
