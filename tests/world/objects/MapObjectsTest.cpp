/*
 * Exercises chests, monster passages, link points, power gates, the clairvoyance eye and short
 * effects on real KtMap objects, without drawing. The simpler tests use a small open map that is
 * also registered in g_apMaps, because added objects find their map through that table. The
 * data-set tests load maps from disk and compare the result with a separate parse of the same file
 * or follow links between maps. Globals for the clock, multiplayer role and random seed steer the
 * behaviour, so SetUp fixes them before each test. Most steps are driven by calling Update
 * directly, which lets a test count exact frames.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "engine/Shell.h"
#include "platform/DataFiles.h"
#include "tests/world/enemies/EnemyFixtures.h"
#include "world/characters/CharacterRef.h"
#include "world/objects/Chest.h"
#include "world/objects/FarSightEye.h"
#include "world/map/GameState.h"
#include "world/items/Item.h"
#include "world/objects/LinkPoint.h"
#include "world/objects/MonsterPassage.h"
#include "world/level/PlacementFactory.h"
#include "world/magic/SpellObjects.h"
#include "world/map/ShortAnims.h"
#include "tests/support/DataSet.h"

namespace {

// Puts an animation of `frames` frames into a sprite-table entry for one test
// and gives the old entry back afterwards.
class ScopedAnimation {
public:
    ScopedAnimation(GosAnimation& entry, int frames) : entry_(entry), old_(entry) {
        // The bytes and the frame store are members, so whatever the parsed animation refers to in
        // them lasts as long as the table entry uses it.
        bytes_ = GosBytes({AnimTraits{frames, 4, 4, 2, 3, 1}});
        GosAnimation table[1];
        EXPECT_EQ(ParseGosFile(bytes_, table, 1, store_), 1);
        entry_ = table[0];
    }
    ~ScopedAnimation() { entry_ = old_; }

private:
    GosAnimation& entry_;
    GosAnimation old_;
    std::vector<uint8_t> bytes_;
    GosFrameStore store_;
};

// An open map that is entry `index` of g_apMaps, so that added objects bind to it.
class MapObjectsTest : public testing::Test {
protected:
    static constexpr int kIndex = 14;
    void SetUp() override {
        map_ = OpenMap(20, 20, kIndex);
        // The table holds a plain pointer while map_ owns the map, so TearDown clears the entry
        // before the map is destroyed.
        g_apMaps[kIndex] = map_.get();
        // Single player is the starting point: with g_bMultiPlay set and g_bHost clear, chests
        // make no loot and passages spawn nothing.
        g_bMultiPlay = 0;
        g_bHost = 0;
        g_nGameClock = 0;
        // A fixed seed makes random values, such as a passage's spawn period, repeat from run to
        // run.
        Srand(7);
    }
    void TearDown() override {
        g_apMaps[kIndex] = nullptr;
        g_bMultiPlay = 0;
    }
    template <class T>
    T* Add(T* object, int type) {
        // The object is handed over to the map's list, so tests do not delete what they add here.
        EXPECT_EQ(map_->AddObject(object, type), 1);
        return object;
    }
    int CountEffects() const { return map_->m_Effects.Count(); }

    std::unique_ptr<KtMap> map_;
};

// --- chests ---------------------------------------------------------------------------

TEST_F(MapObjectsTest, ChestLootByKind) {
    struct Case {
        int kind, value;
        int category;  // -1 no loot
        int row, count;
    };
    const Case cases[] = {
        {98, 0, -1, 0, 0},                          // money of 0: nothing
        {98, 12, kKindStackItem, kMoneyRow, 120},   // value * 10
        {99, 3, kKindEquipItem, ItemRowOf(3), 0},   // equipment at full durability
        {99, 150, kKindEquipItem, ItemRowOf(150), 0},
        {99, 171, kKindStackItem, ItemRowOf(171), 1},  // one piece of goods
        {99, 199, kKindStackItem, kMoneyRow, 1},       // the money number: money of 1
        {5, 40, -1, 0, 0},                              // no loot kind
    };
    for (const Case& c : cases) {
        KtChest chest(4, 4, c.kind, 0, c.value);
        // MakeLoot gives the new item to its caller, so the test takes ownership; a null result
        // means the chest holds nothing.
        std::unique_ptr<KtItem> item(chest.MakeLoot());
        if (c.category < 0) {
            EXPECT_EQ(item, nullptr) << c.kind << " " << c.value;
            continue;
        }
        ASSERT_NE(item, nullptr) << c.kind << " " << c.value;
        EXPECT_EQ(item->GetCategory(), c.category) << c.value;
        EXPECT_EQ(item->GetRow(), c.row) << c.value;
        EXPECT_EQ(item->m_nTileX, 4);
        // The count is compared for stack items alone, so the 0 in the equipment cases is not
        // tested.
        if (auto* stack = dynamic_cast<KtStackItem*>(item.get())) {
            EXPECT_EQ(stack->GetCount(), c.count);
        }
        if (auto* equip = dynamic_cast<KtEquipItem*>(item.get())) {
            EXPECT_EQ(equip->GetRawDurability(), equip->Record().nDurability);
        }
    }
}

TEST_F(MapObjectsTest, ChestOpensFreesItsCellAndDropsItsLootOnce) {
    ScopedAnimation picture(g_aGosSprite[3], 4);
    ScopedAnimation dust(g_aGosMgcEff[29], 2);
    // Adding a chest directly does not stand in for map placement, so the cell is marked by hand;
    // its change to walkable then proves that opening freed it.
    map_->SetCellAttribute(4, 4, kCellOccupied);
    auto* chest = Add(new KtChest(4, 4, 98, 3, 7), kListChests);
    EXPECT_EQ(map_->OpenChestAt(4, 4), 1);
    EXPECT_EQ(map_->CellAttribute(4, 4), kCellWalkable);
    EXPECT_EQ(map_->CountItems(), 1);
    EXPECT_EQ(map_->OpenChestAt(4, 4), 0);
    EXPECT_EQ(map_->CountItems(), 1);
    // The opening: dust on its first step, then frames 0..3 two steps each.
    chest->Update();
    EXPECT_EQ(chest->m_nState, KtChest::kOpening);
    chest->Update();
    EXPECT_EQ(CountEffects(), 1);
    // With the two updates above this makes seven, by which time the halved counter has reached 3,
    // the last of the four frames.
    for (int i = 0; i < 5; ++i) chest->Update();
    EXPECT_EQ(chest->m_nState, KtChest::kOpen);
    EXPECT_EQ(chest->m_nCounter / 2, 3);
    chest->Update();
    EXPECT_EQ(chest->m_nCounter / 2, 3);  // stays on the last frame
    EXPECT_EQ(CountEffects(), 1);
}

TEST_F(MapObjectsTest, ChestOpenedQuietlyOrOnAClientMakesNoLoot) {
    ScopedAnimation picture(g_aGosSprite[0], 4);
    map_->SetCellAttribute(3, 3, kCellOccupied);
    auto* quiet = Add(new KtChest(3, 3, 98, 0, 7), kListChests);
    // The quiet way skips the opening state: the chest lands on its last frame at once and its
    // cell is freed, but no dust or loot appears.
    quiet->OpenQuietly();
    EXPECT_EQ(quiet->m_nState, KtChest::kOpen);
    EXPECT_EQ(quiet->m_nCounter / 2, 3);
    EXPECT_EQ(map_->CellAttribute(3, 3), kCellWalkable);
    quiet->Update();
    EXPECT_EQ(CountEffects(), 0);
    // g_bHost is still 0, so this game is a client. The chest at (5, 5) opens without loot, and
    // the total of 0 also covers the quiet chest above.
    g_bMultiPlay = 1;
    Add(new KtChest(5, 5, 99, 0, 3), kListChests)->Open();
    EXPECT_EQ(map_->CountItems(), 0);
    // The same kind of chest on the host does drop its item, which shows that the role decides and
    // not multiplayer as such.
    g_bHost = 1;
    Add(new KtChest(6, 6, 99, 0, 3), kListChests)->Open();
    EXPECT_EQ(map_->CountItems(), 1);
}

// --- monster passages --------------------------------------------------------------------

TEST_F(MapObjectsTest, PassageSpawnsUpToItsCapAtTheClocksLevel) {
    // The clock has to be set before the spawn, because the monster's level depends on it.
    g_nGameClock = 76800 * 2;
    map_->SetCellAttribute(5, 5, kCellOccupied);
    auto* passage = Add(new KtMonsterPassage(5, 5, 1, 10, 2, 0), kListPassages);
    EXPECT_EQ(passage->m_nY, 5 * 32 - 84);
    // The period is drawn at random from 90 to 149, so the loops below use the passage's own value
    // instead of a fixed number.
    EXPECT_GE(passage->m_nSpawnPeriod, 90);
    EXPECT_LT(passage->m_nSpawnPeriod, 150);
    EXPECT_EQ(passage->SpawnLevel(), 2 + 7);
    passage->Update();  // the first spawn comes at step 1
    // Passage types count from 1 and monster kinds from 0, so type 1 spawns kind 0.
    ASSERT_EQ(map_->CountOfKind(0), 1);
    const KtEnemy* first = map_->EnemyAtTile(5, 6);  // the cell below the passage
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_nLevel, 9);
    EXPECT_EQ(first->m_nDropCode, 0);
    // Three more periods would allow three more monsters, yet the cap of 2 leaves room for one.
    for (int i = 0; i < 3 * passage->m_nSpawnPeriod; ++i) passage->Update();
    EXPECT_EQ(map_->CountOfKind(0), 2);  // the cap
    EXPECT_NE(map_->EnemyAtTile(5, 7), nullptr);  // the spiral's next free cell
}

TEST_F(MapObjectsTest, PassageSpawnsNothingSealedOnAClientForABadTypeOrWithoutAFreeCell) {
    // One period and a step covers both the spawn at step 1 and the whole wait after it. The count
    // is for the whole map, so a monster from an earlier passage would fail the later checks too.
    auto spawnsAfterAPeriod = [&](KtMonsterPassage* p) {
        for (int i = 0; i < p->m_nSpawnPeriod + 1; ++i) p->Update();
        return map_->KtEnemyList::Count();
    };
    auto* sealed = Add(new KtMonsterPassage(2, 2, 1, 1, 5, 1), kListPassages);
    EXPECT_EQ(spawnsAfterAPeriod(sealed), 0);
    EXPECT_EQ(CountEffects(), 0);  // no growl either
    // Types 0 and 48 both lie outside the range that names a monster.
    EXPECT_EQ(spawnsAfterAPeriod(Add(new KtMonsterPassage(4, 2, 0, 1, 5, 0), kListPassages)), 0);
    EXPECT_EQ(spawnsAfterAPeriod(Add(new KtMonsterPassage(6, 2, 48, 1, 5, 0), kListPassages)), 0);
    g_bMultiPlay = 1;
    EXPECT_EQ(spawnsAfterAPeriod(Add(new KtMonsterPassage(8, 2, 1, 1, 5, 0), kListPassages)), 0);
    g_bMultiPlay = 0;
    // Walled in: nothing this time, rather than a monster on cell (1, 1).
    auto small = OpenMap(3, 3, kIndex);
    // The passage binds to its map through the table, so the entry must point to the small map
    // before the object is added. It is put back at the end, before small is destroyed.
    g_apMaps[kIndex] = small.get();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) small->SetCellAttribute(x, y, kCellWall);
    auto* walled = new KtMonsterPassage(1, 0, 1, 1, 5, 0);
    ASSERT_EQ(small->AddObject(walled, kListPassages), 1);
    int x = -1, y = -1;
    // On failure the coordinates are still written, here as (1, 1), so a caller must look at the
    // result and not at x and y.
    EXPECT_EQ(walled->FindFreeCell(x, y), 0);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
    // A passage's first update is its spawning step, so one call is enough to show that the failed
    // search stops the spawn.
    walled->Update();
    EXPECT_EQ(small->KtEnemyList::Count(), 0);
    g_apMaps[kIndex] = map_.get();
}

TEST_F(MapObjectsTest, PassageSealsAndUnsealsWithSmokeOnlyWhenItChanges) {
    auto* passage = Add(new KtMonsterPassage(5, 5, 1, 1, 5, 0), kListPassages);
    // The result is 1 when the passage changes and 0 when it was already sealed, and smoke follows
    // the same rule.
    EXPECT_EQ(map_->SealPassageAt(5, 5), 1);
    EXPECT_TRUE(passage->IsSealed());
    ASSERT_EQ(CountEffects(), 1);
    const KtMapObject* smoke = map_->m_Effects.Head();
    EXPECT_EQ(smoke->m_nX, 5 * 32 + 16);
    EXPECT_EQ(smoke->m_nY, 5 * 32 + 17);  // a puff stands one below the cell's centre
    EXPECT_EQ(map_->SealPassageAt(5, 5), 0);
    passage->Seal();
    EXPECT_EQ(CountEffects(), 1);
    // Resetting the spawners opens sealed passages with a puff of their own, which brings the
    // effects to two.
    map_->ResetSpawners();
    EXPECT_FALSE(passage->IsSealed());
    EXPECT_EQ(CountEffects(), 2);
    EXPECT_EQ(passage->Unseal(), 0);
    // The quiet pair changes the state without smoke, so the count stays at 2.
    passage->SetSealedQuiet();
    passage->ClearSealed();
    EXPECT_EQ(CountEffects(), 2);
}

// --- link points and gates ------------------------------------------------------------------

TEST_F(MapObjectsTest, PowerGateActivatesOnceAndShines) {
    auto* gate = new KtPowerGate(100, 100, 1, 2, 22, 1, 0);
    // This gate is not added to a map, so the test must free it itself.
    std::unique_ptr<KtPowerGate> owner(gate);
    EXPECT_EQ(gate->GetKind(), kKindPowerGate);
    // Here 0 means the gate was activated and 1 that it already was, the reverse of what
    // SealPassageAt returns.
    EXPECT_EQ(gate->Activate(), 0);
    EXPECT_EQ(gate->m_nFade, KtPowerGate::kActivating);
    // Activation takes time: 18 updates carry the gate from activating to shining.
    for (int i = 0; i < 18; ++i) gate->Update();
    EXPECT_EQ(gate->m_nFade, KtPowerGate::kShining);
    const int counter = gate->m_nCounter;
    EXPECT_EQ(gate->Activate(), 1);  // changes nothing
    EXPECT_EQ(gate->m_nCounter, counter);
    KtPowerGate restored(100, 100, 1, 2, 22, 1, 0);
    // ActivateQuiet goes straight to shining and skips the activating stage, with the same meaning
    // of 0 and 1.
    EXPECT_EQ(restored.ActivateQuiet(), 0);
    EXPECT_EQ(restored.m_nFade, KtPowerGate::kShining);
    EXPECT_EQ(restored.ActivateQuiet(), 1);
}

// The data set's maps as the game start places them, with the real makers.
class DataSetMaps : public MapObjectsTest {
protected:
    void SetUp() override {
        MapObjectsTest::SetUp();
        // Map files are opened by relative path, so the tests run inside the data directory and
        // TearDown goes back to the old one.
        old_ = std::filesystem::current_path();
        const char* data = DataSetDir();
        std::filesystem::current_path(data);
        g_bSurfaceWorld = 1;
        g_bNewGame = 1;
    }
    void TearDown() override {
        // Loaded maps are owned by maps_, which outlives TearDown, so their table entries are
        // cleared first. Entry 14 may be among them, replacing the open map of the base fixture.
        for (auto& [index, map] : maps_) g_apMaps[index] = nullptr;
        std::filesystem::current_path(old_);
        MapObjectsTest::TearDown();
    }
    // The map is entered in the table before PlaceObjects, since objects look up their map there.
    // Loading an index a second time destroys the first map and leaves references to it dangling.
    KtMap& Load(int index) {
        auto& map = maps_[index];
        map = std::make_unique<KtMap>(index);
        g_apMaps[index] = map.get();
        EXPECT_EQ(map->Reset(), 1);
        EXPECT_EQ(map->PlaceObjects(), 1);
        return *map;
    }
    // Parses the file apart from KtMap, so the expected counts do not come from the code under
    // test.
    MapFileData File(int index) {
        MapFileData file;
        platform::MappedFile bytes;
        EXPECT_TRUE(bytes.Open(std::string("map\\") + g_aMapInfo[index].szMapFile));
        EXPECT_EQ(ParseMapFile(bytes.Bytes(), file), 1);
        return file;
    }

    std::filesystem::path old_;
    std::map<int, std::unique_ptr<KtMap>> maps_;
};

TEST_F(DataSetMaps, PlaceObjectsMakesWhatTheMapFileLists) {
    for (int index : {14, 18, 20, 22}) {  // a town, a castle, a cave and a hidden field
        const MapFileData file = File(index);
        std::map<int, int> listed;  // by list type
        for (const Placement& p : file.placements) {
            // Passages and chests share one placement kind; a value of 98 or more in a marks a
            // chest, matching the loot kinds 98 and 99.
            if (p.kind == kPlacePassageOrChest) ++listed[p.a >= 98 ? kListChests : kListPassages];
            // An a of 0 goes to the effects, while 1 and 2 become list types 8 and 9 for the two
            // decoration layers.
            if (p.kind == kPlaceDecoration && p.a <= 2) ++listed[p.a == 0 ? kListEffects : 7 + p.a];
            if (p.kind == kPlaceLinkPoint) ++listed[kListLinkPoints];
            // Gates are counted together with passages because the map keeps both in one list.
            if (p.kind == kPlacePowerGate) ++listed[kListPassages];
        }
        KtMap& map = Load(index);
        // Makes sure the chest checks below have something to look at; an empty list would pass
        // them unnoticed.
        EXPECT_GT(listed[kListChests], 0) << index;
        EXPECT_EQ(map.m_Chests.Count(), listed[kListChests]) << index;
        EXPECT_EQ(map.m_PassagesAndGates.Count(), listed[kListPassages]) << index;
        EXPECT_EQ(map.m_LinkPoints.Count(), listed[kListLinkPoints]) << index;
        EXPECT_EQ(map.m_Effects.Count(), listed[kListEffects]) << index;
        EXPECT_EQ(map.m_LowerDecorations.Count(), listed[kListLowerDecorations]) << index;
        EXPECT_EQ(map.m_UpperDecorations.Count(), listed[kListUpperDecorations]) << index;
        // Placements may be left unbuilt, but just those for event objects.
        for (const Placement& p : map.UnbuiltPlacements()) EXPECT_EQ(p.kind, kPlaceEventObject) << index;
        for (KtMapObject* o = map.m_Chests.Head(); o; o = o->ListNext()) {
            EXPECT_EQ(o->m_pMap, &map);
            EXPECT_EQ(map.CellAttribute(o->m_nTileX, o->m_nTileY), kCellOccupied);
            const int picture = static_cast<KtChest*>(o)->m_nPicture;
            EXPECT_TRUE(picture == 0 || picture == 3 || picture == 4) << picture;
        }
    }
}

TEST_F(DataSetMaps, LinkPointLeadsToItsDestinationsArrivalCell) {
    KtMap& map = Load(14);
    int links = 0;
    for (KtMapObject* o = map.m_LinkPoints.Head(); o; o = o->ListNext(), ++links) {
        auto* link = static_cast<KtLinkPoint*>(o);
        ASSERT_EQ(link->GetKind(), kKindLinkPoint);
        // The code a hero's order carries, and what the travel reads of it.
        const int code = link->GetNumber();
        // The number packs the destination as map * 10 + point, so 145 would mean point 5 of map
        // 14.
        EXPECT_EQ(map.HasObjectAt(link->m_nTileX, link->m_nTileY, 5, code), 1);
        const int destMap = code / 10, destPoint = code % 10;
        ASSERT_GE(destMap, 0);
        ASSERT_LT(destMap, 26);
        EXPECT_EQ(link->GetDestMap(), destMap);
        // A map already loaded is reused, because loading it again would destroy it, and map 14 is
        // being walked by this very loop.
        KtMap& dest = maps_.count(destMap) ? *maps_[destMap] : Load(destMap);
        int x = -1, y = -1;
        dest.FindLinkPointCell(destPoint, x, y);
        EXPECT_TRUE(dest.IsWalkable(x, y)) << destMap << " point " << destPoint;
        // Cell (1, 1) is what the search leaves when it finds no point, and it encodes as 1 * 1000
        // + 1. Being walkable is therefore not proof enough.
        EXPECT_NE(x * 1000 + y, 1001) << destMap << " has no point " << destPoint;
    }
    // Guards against a loop that ran over too few links to mean anything.
    EXPECT_GE(links, 2);
}

TEST_F(DataSetMaps, CastleGateLeadsOnOnlyOnceActive) {
    KtMap& map = Load(18);
    KtPowerGate* gate = nullptr;
    // The list mixes passages and gates, so the kind must be checked before the cast.
    for (KtMapObject* o = map.m_PassagesAndGates.Head(); o; o = o->ListNext())
        if (o->GetKind() == kKindPowerGate) gate = static_cast<KtPowerGate*>(o);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->m_nPicture, 2);
    EXPECT_EQ(map.CellAttribute(gate->m_nTileX, gate->m_nTileY), kCellWall);
    int x = 0, y = 0;
    // An inactive gate gives no arrival cell. After Activate it does so at once, since no update
    // runs in between and the shining stage is not needed. The gate's own cell is a wall, so the
    // cell found is a different one.
    EXPECT_EQ(map.FindGateCell(gate->GetId(), x, y), 0);
    gate->Activate();
    EXPECT_EQ(map.FindGateCell(gate->GetId(), x, y), 1);
    EXPECT_TRUE(map.IsWalkable(x, y));
    EXPECT_EQ(gate->GetDestMap(), 22);  // the surface world's first hidden map
}

// --- the clairvoyance eye ---------------------------------------------------------------------

TEST_F(MapObjectsTest, EyeRisesFliesWhereSentAndSinksAway) {
    // An eye starts 20 pixels above the given point but not higher than 32: 40 - 20 would be 20,
    // so it is held at 32.
    EXPECT_EQ(KtFarSightEye(100, 40).m_nY, 32);
    auto* eye = Add(new KtFarSightEye(5 * 32 + 16, 19 * 32), kListEyes);
    EXPECT_EQ(eye->m_nY, 19 * 32 - 20);
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(eye->m_nState, KtFarSightEye::kRising);
        EXPECT_EQ(eye->Update(), 1);
    }
    EXPECT_EQ(eye->m_nState, KtFarSightEye::kFlying);
    // The 24 rising steps lift the eye by 6 pixels each, 144 in all, which with the starting 20
    // makes 164.
    EXPECT_EQ(eye->m_nY, 19 * 32 - 164);
    EXPECT_EQ(eye->GetLightRadius(), 28);

    eye->FlyTo(5, 3);  // not selected: stays
    EXPECT_EQ(eye->m_nStepsLeft, 0);
    // The rectangle is given in tiles and covers just the tile the eye is over, which selects it.
    map_->SelectEyesInRect(eye->m_nTileX, eye->m_nTileY, eye->m_nTileX, eye->m_nTileY);
    ASSERT_TRUE(eye->IsSelected());
    map_->SendEyesTo(5, 3);  // straight up: 5 pixels a step to a random point of the tile
    EXPECT_EQ(eye->m_nStepY, -5);
    EXPECT_GT(eye->m_nStepsLeft, 0);
    // The step limit keeps a flight that fails to end from hanging the test.
    for (int i = 0; i < 200 && eye->m_nStepsLeft > 0; ++i) eye->Update();
    EXPECT_EQ(eye->m_nX, 5 * 32 + 16);
    EXPECT_GE(eye->m_nTargetY, 3 * 32);
    EXPECT_LT(eye->m_nTargetY, 4 * 32);
    // Moving 5 pixels at a time, the eye can stop up to 4 pixels short of or past its target.
    EXPECT_NEAR(eye->m_nY, eye->m_nTargetY, 4);
    // The ground point stays 164 below the picture, the height gained while rising.
    EXPECT_EQ(eye->m_nGroundY, eye->m_nY + 164);

    // Into the map's left edge: stops there.
    eye->FlyTo(-6, 3);
    for (int i = 0; i < 200 && eye->m_nStepsLeft > 0; ++i) eye->Update();
    EXPECT_EQ(eye->m_nX, 8);

    // 400 lifetime counts, one every 10 frames, then 45 sinking steps.
    int steps = 0;
    while (eye->m_nState == KtFarSightEye::kFlying && steps < 5000) eye->Update(), ++steps;
    EXPECT_EQ(eye->m_nState, KtFarSightEye::kSinking);
    EXPECT_NEAR(eye->m_nCounter, 4000, 30);
    // Update returns 0 on the last sinking step, which the loop does not count, hence the added 1.
    // Calling Update directly also leaves the eye undeleted, so it can still be read afterwards.
    int sinking = 0;
    while (eye->Update()) ++sinking;
    EXPECT_EQ(sinking + 1, 45);
    EXPECT_LT(eye->GetLightRadius(), 8);
}

// --- short pictures and map-wide actions ----------------------------------------------------------

TEST_F(MapObjectsTest, ShortPicturesLiveForTheirFramesAndAreDeleted) {
    ScopedAnimation smoke(g_aGosMgcEff[37], 3);
    Add(new KtSmokePuff(100, 100), kListEffects);
    // Going through the map is what gets the finished puff deleted; updating it directly would
    // leave it in the list.
    for (int i = 0; i < 5; ++i) map_->UpdateAll();
    EXPECT_EQ(CountEffects(), 1);
    map_->UpdateAll();  // 6 / 2 reaches the 3 frames
    EXPECT_EQ(CountEffects(), 0);
    // Blood by facing, variant and who bleeds.
    EXPECT_EQ(KtBloodSplash::AnimationFor(0, 0, 1), 0);
    EXPECT_EQ(KtBloodSplash::AnimationFor(7, 1, 1), 5);
    EXPECT_EQ(KtBloodSplash::AnimationFor(3, 0, 0), 10);
    EXPECT_EQ(KtBloodSplash::AnimationFor(4, 1, 0), 15);
    EXPECT_EQ(KtBloodSplash::AnimationFor(5, 3, 0), 3);
    // The splash is placed 8 pixels below the given point, 20 becoming 28.
    EXPECT_EQ(KtBloodSplash(10, 20, 0, 0, 1).m_nY, 28);
}

TEST_F(MapObjectsTest, PetrifyAllEnemiesMarksEachEnemyColumnByColumn) {
    auto* a = new FakeEnemy(6, 2);
    auto* b = new FakeEnemy(3, 9);
    auto* c = new FakeEnemy(3, 4);
    // Marked nowhere: a second enemy on a's tile, a dead one, one beside the
    // map's right edge. Marked on tile (0, 0): one a little left of the map,
    // whose x rounds to column 0.
    auto* sharing = new FakeEnemy(6, 2);
    auto* dead = new FakeEnemy(1, 1);
    dead->m_bAlive = 0;
    auto* beside = new FakeEnemy(20, 5);
    auto* left = new FakeEnemy(0, 0);
    left->m_nX = -20;
    // The order of adding differs from the expected order, so marks made simply in list order
    // would fail. Enemy a goes in before the one sharing its tile.
    for (KtEnemy* e : std::initializer_list<KtEnemy*>{a, b, sharing, dead, beside, c, left})
        map_->AddObject(e, kListEnemies);
    map_->PetrifyAllEnemies(50);
    std::vector<std::array<int, 4>> marks;
    for (KtMapObject* o = map_->m_Effects.Head(); o; o = o->ListNext()) {
        const auto* mark = dynamic_cast<const KtPetrifyMark*>(o);
        ASSERT_NE(mark, nullptr);
        // A mark stores a reference that has to be resolved through the map, not a pointer.
        // Comparing list indices shows which enemy it belongs to, which position alone could not
        // do for the two on one tile.
        marks.push_back({mark->m_nX, mark->m_nY, static_cast<KtEnemy*>(ResolveEnemy(*map_, mark->m_Enemy))->GetListIndex(), mark->m_nDuration});
    }
    // Columns run left to right and rows top to bottom within each: (0, 0), (3, 4), (3, 9), (6,
    // 2).
    const std::vector<std::array<int, 4>> expected = {
        {left->m_nX, left->m_nY, left->GetListIndex(), 50},
        {c->m_nX, c->m_nY, c->GetListIndex(), 50},
        {b->m_nX, b->m_nY, b->GetListIndex(), 50},
        {a->m_nX, a->m_nY, a->GetListIndex(), 50},
    };
    EXPECT_EQ(marks, expected);
}

}  // namespace
