/*
 * Supplies scripted map objects, a walkable map and a temporary working directory to the world
 * tests. The fakes replace game behaviour with counters, logs and fixed answers, so a test drives
 * the real map code and then reads their fields. Constructors turn a tile into its centre pixel
 * where a pixel position is needed, as in 2 * 32 + 16 = 80. The deletion counter is shared by the
 * whole program, so a test has to compare it with an earlier value or reset it.
 */
#pragma once
// Small stand-ins for the object classes a map holds, for the world tests.
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "world/heroes/PartyHero.h"
#include "world/level/Map.h"

// Counts deletions so that tests see who owns what.
inline int g_nFakeDeletes = 0;

struct FakeEffect : KtMapObject {
    int updatesLeft;
    int* drawLog;
    int id;
    FakeEffect(int x, int y, int life = 1000, int* log = nullptr, int ident = 0)
        : updatesLeft(life), drawLog(log), id(ident) {
        m_nX = x * 32 + 16;
        m_nY = y * 32 + 16;
        m_nTileX = x;
        m_nTileY = y;
    }
    ~FakeEffect() override { ++g_nFakeDeletes; }
    // Reports false on the call that brings the count to zero: with a life of 2 the first update
    // returns 1 and the second 0.
    int Update() override { return --updatesLeft > 0; }
    void Draw() override {
        // Appends the id as a decimal digit, so ids 1, 2 and 3 drawn in that order leave 123. This
        // needs one-digit ids, and a leading 0 would not show.
        if (drawLog) *drawLog = *drawLog * 10 + id;
    }
};

struct FakeItem : KtItem {
    int itemKind;
    int equipClass = 0;
    // The category goes into the base field, while kind is what the overridden GetKind returns;
    // the two are independent.
    FakeItem(int x, int y, int category, int row, int kind = 3) : itemKind(kind) {
        m_nKind = uint8_t(category);
        m_nRow = row;
        m_nTileX = x;
        m_nTileY = y;
    }
    ~FakeItem() override { ++g_nFakeDeletes; }
    int GetKind() const override { return itemKind; }
    int GetEquipClass() const override { return equipClass; }
    int GetPrice() const override { return 0; }
    const char* GetName() const override { return ""; }
    const char* GetDescription() const override { return ""; }
    const char* GetNote() const override { return ""; }
    void MakeRecord(ItemRecord& out) const override {
        // The qualified call bypasses the override above, so itemKind does not reach the record.
        // Row and tile are cut to a byte: a row of 300 would be stored as 44.
        out = {uint8_t(KtMapObject::GetKind()), uint8_t(m_nRow), uint8_t(m_nTileX), uint8_t(m_nTileY), 0};
    }
    int Update() override { return 1; }
    void Draw() override {}
};

struct FakeChest : KtChest {
    // Both ways of opening set the same flag, so these counters are what tells them apart.
    int opens = 0, quietOpens = 0;
    FakeChest(int x, int y) : KtChest(x, y, 0, 0, 0) {}
    void Open() override {
        m_bOpened = 1;
        ++opens;
    }
    void OpenQuietly() override {
        m_bOpened = 1;
        ++quietOpens;
    }
};

struct FakeEventObject : KtEventObject {
    FakeEventObject(int x, int y, int number) {
        m_nTileX = x;
        m_nTileY = y;
        m_nX = x * 32 + 16;
        m_nY = y * 32 + 16;
        m_nNumber = number;
    }
    ~FakeEventObject() override { ++g_nFakeDeletes; }
    void GetEvents(int& flow, int& basic) const override { flow = basic = 0; }
    int GetBasicEvent() const override { return 0; }
    int GetFlowEvent() const override { return 0; }
    const char* GetEventName() const override { return ""; }
    void ShowOutline() override {}
    // Writes the first byte alone; the other seven keep whatever the caller had in them.
    void MakeRecord(uint8_t out[8]) const override { out[0] = uint8_t(m_nNumber); }
    void SetFlowDoneQuiet(int) override {}
    void SetBasicEventQuiet(int) override {}
    void SetFlowEventQuiet(int) override {}
    void SetPictureQuiet(int) override {}
    void VanishQuiet() override {}
    int Update() override { return 1; }
    void Draw() override {}
};

struct FakeHero : KtPartyHero {
    struct Hit {
        int direction, damage, kind;
    };
    std::vector<Hit> hits;
    int updatesLeft = 1000;
    // The coordinates start at -1, so an order to tile (0, 0) can be told from no order at all.
    int orders = 0, lastOrder = 0, orderX = -1, orderY = -1;
    bool lightBuff = false;
    int* drawLog = nullptr;
    int id = 0;
    FakeHero(int x, int y, int ident = 0) : KtPartyHero(x * 32 + 16, y * 32 + 16, 1, 1), id(ident) { m_nSight = 18; }
    // Tile and pixel position are set together, since code may read either and they must agree.
    void MoveTo(int x, int y) {
        m_nTileX = x;
        m_nTileY = y;
        m_nX = x * 32 + 16;
        m_nY = y * 32 + 16;
    }
    void EnterMap(int n) override { m_nMapIndex = n; }
    int HasLightBuff() const override { return lightBuff; }
    void SetOrder(int order, int x, int y, int) override {
        ++orders;
        lastOrder = order;
        orderX = x;
        orderY = y;
    }
    void SetOrderEx(int, int, int, int, int, int) override {}
    void RemovePortrait() override {}
    // Records the hit without taking any life, so a test checks hits rather than m_nLife.
    int TakeHit(int direction, int damage, int, int, int kind) override {
        hits.push_back({direction, damage, kind});
        return 1;
    }
    int Update() override { return --updatesLeft > 0; }
    void Draw() override {
        if (drawLog) *drawLog = *drawLog * 10 + id;
    }
};

// A real enemy of monster row 0 whose steps and drawing are counted.
struct FakeEnemy : KtEnemy {
    int updates = 0;
    int* drawLog = nullptr;
    int id = 0;
    FakeEnemy(int x, int y, int ident = 0) : KtEnemy(x * 32 + 16, y * 32 + 16, 0, 1, Placed{}), id(ident) {}
    ~FakeEnemy() override { ++g_nFakeDeletes; }
    int Update() override {
        ++updates;
        return 1;
    }
    void Draw() override {
        if (drawLog) *drawLog = *drawLog * 10 + id;
    }

protected:
    int HurtGroup() const override { return 20; }
};

// A map of the given size, all walkable, every cell of ground tile 0.
inline std::unique_ptr<KtMap> OpenMap(int width, int height, int mapIndex = 14) {
    auto map = std::make_unique<KtMap>(mapIndex);
    // The size is stored in bytes, so 255 is the largest that fits; 256 would become 0 while the
    // loops below still ran to 256.
    map->m_nWidth = uint8_t(width);
    map->m_nHeight = uint8_t(height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) map->m_aCells[y][x] = 0xFFFF0000u;
    return map;
}

// Runs a test body inside a fresh working directory (data paths are relative).
class ScratchDir {
public:
    ScratchDir() : old_(std::filesystem::current_path()) {
        // The process id separates test programs running at the same time, the counter separates
        // directories made within one of them.
        dir_ = std::filesystem::temp_directory_path() /
               ("ombrel-world-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(dir_ / "map");
        std::filesystem::current_path(dir_);
    }
    ~ScratchDir() {
        // Steps back out first, so that the process is not left in a directory that no longer
        // exists.
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }

private:
    static inline int counter_ = 0;
    std::filesystem::path old_, dir_;
};
