// The single-player save file on the project's world: a new game's bytes, a
// file assembled here loading into the game, round trips after play (both
// worlds) and a table of damaged files that are refused without a change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Display.h"
#include "engine/Proc.h"
#include "engine/Random.h"
#include "engine/Shell.h"
#include "platform/Cp949.h"
#include "platform/DataFiles.h"
#include "platform/Platform.h"
#include "script/EventManager.h"
#include "script/EventObject.h"
#include "ui/front/GameStart.h"
#include "ui/saves/Quests.h"
#include "ui/saves/SaveGame.h"
#include "ui/saves/SaveSlots.h"
#include "ui/front/SingleMenu.h"
#include "world/objects/Chest.h"
#include "world/enemies/EnemyClasses.h"
#include "world/heroes/Hero.h"
#include "world/characters/HeroRecordIo.h"
#include "world/items/Item.h"
#include "world/level/Map.h"
#include "world/magic/SpellEffects.h"
#include "tests/support/DataSet.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// Reads low byte first. The top byte is widened to unsigned before the shift, since as an int a
// value of 0x80 or more would run into the sign bit.
uint32_t U32At(const Bytes& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}
void PutU32At(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// Gives the first unequal offset, or the shorter length when one file begins with the other. A
// failed check then prints one number instead of two files of about 1.4 MB.
size_t FirstDifference(const Bytes& a, const Bytes& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return i;
    return a.size() == b.size() ? a.size() : n;
}

struct OwnerProc : KtBoxProc {
    int Init() override { return 1; }
    int Frame() override { return 1; }
};

// Where each block of a save begins, found by walking its counts.
struct Layout {
    // Offsets in bytes. The header's 36 bytes and the map state's clock and size, 4 bytes each,
    // are fixed, so the enemy blocks start at 44.
    size_t mapState = 36, enemies = 44, items = 0, bits = 0, eventObjects = 0, explored = 0;
    size_t hero[3] = {}, inventory[3] = {}, numbers[3] = {}, quests = 0, end = 0;
    size_t firstEnemyPair = 0;  // the first enemy block with two records, 0 when none
};

// Adds up the blocks in file order, with the lengths of the variable ones taken from the counts
// inside them. It needs a whole file and the right number of maps (22 above ground), since each
// later offset hangs on the counts read before it.
Layout Walk(const Bytes& f, int savedMaps) {
    Layout l;
    size_t at = l.enemies;
    for (int i = 0; i < savedMaps; ++i) {
        if (f[at + 1] >= 2 && !l.firstEnemyPair) l.firstEnemyPair = at;
        at += 2 + 16 * size_t(f[at + 1]);
    }
    l.items = at;
    // Item blocks have a 16-bit count, low byte first, so their head is 3 bytes; the enemy and
    // event-object blocks count in one byte.
    for (int i = 0; i < savedMaps; ++i) at += 3 + 8 * size_t(f[at + 1] | f[at + 2] << 8);
    l.bits = at;
    at += 25 * size_t(savedMaps);
    l.eventObjects = at;
    for (int i = 0; i < savedMaps; ++i) at += 2 + 8 * size_t(f[at + 1]);
    l.explored = at;
    at += 65536 * size_t(savedMaps);
    for (int h = 0; h < 3; ++h) {
        l.hero[h] = at;
        at += 144;
        l.inventory[h] = at;
        at += 14;
        while (f[at] != 0xFF) at += 16;
        // The end record takes a full 16 bytes, though its first byte alone marks it.
        at += 16;
        l.numbers[h] = at;
        at += 400;
    }
    l.quests = at;
    l.end = at + 5680;
    return l;
}

// Each test starts from a new surface game in a scratch folder. maps_ owns the maps and g_apMaps
// only points at them, and both are filled before the start procedure runs.
class SaveGame : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = fs::current_path();
        // A folder of its own, so that no save lands in the data set.
        folder_.emplace();
        fs::current_path(folder_->Path());
        platform::StartHeadless();
        ResetShellState();
        ASSERT_EQ(OpenDisplay(), 1);
        RegisterEventScripts();
        // Static because the global maker is handed its address, which must stay good from test to
        // test.
        static KtScriptedObjectMaker s_EventObjects;  // as the game wires it
        g_EventObjectMaker.Give(&s_EventObjects);
            g_bMultiPlay = 0;
        for (int n = 0; n < kMapCount; ++n) {
            maps_.push_back(std::make_unique<KtMap>(n));
            g_apMaps[n] = maps_.back().get();
        }
        // A fixed seed makes whatever the start draws at random the same on each run.
        Srand(11);
        KtSurfaceStartProc start;
        ASSERT_EQ(start.Init(), 1);
    }
    void TearDown() override {
        // Order matters: objects are deleted while the maps still exist, the global pointers are
        // cleared before the maps are freed, and the working directory is left before its folder
        // is removed.
        TearDownGame();
        for (KtMap*& m : g_apMaps) m = nullptr;
        maps_.clear();
        platform::Shutdown();
        fs::current_path(old_);
        folder_.reset();
    }
    // What the play screen does before the load screen.
    static void TearDownGame() {
        for (KtMap* map : g_apMaps)
            if (map) map->DeleteObjects();
        g_pHero1 = g_pHero2 = g_pHero3 = nullptr;
    }
    static Bytes SlotFile(int slot) { return platform::ReadDataFile(SingleSaveFileName(slot)).value_or(Bytes{}); }
    static void WriteSlot(int slot, const Bytes& bytes) {
        ASSERT_TRUE(platform::WriteDataFile(SingleSaveFileName(slot), bytes));
    }
    // The load as the menus run it: staged and posted, then the screen applies.
    static bool Load(int slot) {
        // Staging comes before the teardown, so a refused file returns false with the running game
        // still there. A good one sets the owner's next screen to 8 and keeps the slot, and the
        // load screen's Init then puts the staged game in place.
        OwnerProc owner;
        if (!PostLoadGame(owner, slot) || owner.m_nNext != 8 || g_nLoadSlot != slot) return false;
        TearDownGame();
        KtLoadGameProc load;
        return load.Init() == 1;
    }
    static KtHero& Hero(int n) { return *static_cast<KtHero*>(n == 0 ? g_pHero1 : n == 1 ? g_pHero2 : g_pHero3); }

    fs::path old_;
    std::optional<LinkedDataFolder> folder_;
    std::vector<std::unique_ptr<KtMap>> maps_;
};

int EnemiesOn(int first, int count) {
    int n = 0;
    for (int i = first; i < first + count; ++i)
        for (KtEnemy* e : static_cast<const KtEnemyList&>(*g_apMaps[i]).Slots()) n += e != nullptr;
    return n;
}

// Counts what the save would write: each event object serialises to 8 bytes.
int EventObjectsOn(int first, int count) {
    size_t bytes = 0;
    for (int i = first; i < first + count; ++i) {
        std::vector<uint8_t> records;
        g_apMaps[i]->m_EventObjects.WriteRecords(records);
        bytes += records.size();
    }
    return int(bytes / 8);
}

TEST_F(SaveGame, ANewGameSavedAtOnceInSlotOne) {
    ASSERT_EQ(SaveSingleGame(1), 1);
    EXPECT_FALSE(platform::DataFileExists("OMBRESAV.002.tmp"));
    const Bytes f = SlotFile(1);
    const int enemies = EnemiesOn(0, 22), objects = EventObjectsOn(0, 22);
    EXPECT_GT(enemies, 0);
    // The fixed part: 36 for the header, 8 for the map-state head, 22 * (2 + 3 + 25 + 2) = 704 for
    // block heads and state bits, 22 * 65536 = 1441792 for explored cells, 3 * (144 + 400) + 650 =
    // 2282 for the heroes and 5680 for the quests, together 1450502.
    ASSERT_EQ(f.size(), 1450502u + 16u * unsigned(enemies) + 8u * unsigned(objects));

    // Offsets 28 to 30 are the three heroes' levels; 0x27 and 0x1A are the view's left and top, 39
    // and 26.
    const Bytes header = {'V', 'E', 'S', 'K', 'A', '_', 'S', 'I', 'N', 'G', 'L', 'E', 0, 0, 0, 0, 0, 0,
                          0, 0, 0x00, 0x0E, 0x00, 0x00,  // world, map 14
                          0x00, 0x00, 0x00, 0x00,        // the clock
                          0x01, 0x01, 0x01, 0x27, 0x1A, 0x00, 0x00, 0x00};
    EXPECT_EQ(Bytes(f.begin(), f.begin() + 36), header);
    EXPECT_EQ(U32At(f, 36), 0u);  // the map state's clock
    EXPECT_EQ(U32At(f, 40), 704u + 16u * unsigned(enemies) + 8u * unsigned(objects));

    const Layout l = Walk(f, 22);
    EXPECT_EQ(l.end, f.size());
    // 14 magic levels plus 16 bytes a record, end record included: 14 + 16 * 11 = 190 is ten
    // pieces, 238 is thirteen and 222 twelve.
    const size_t inventories[3] = {190, 238, 222};
    for (int h = 0; h < 3; ++h) {
        EXPECT_EQ(l.numbers[h] - l.inventory[h], inventories[h]) << h;
        EXPECT_EQ(U32At(f, l.numbers[h]), uint32_t(h + 1)) << "the hero's number";
        EXPECT_EQ(U32At(f, l.hero[h] + 36), 1u) << "level";
    }
    // Map 14, tile (48,34) of (1552,1104); alive; HEALTH..BRAIN of the first kind.
    const Bytes hero1 = {0x0E, 0x30, 0x22};
    EXPECT_EQ(Bytes(f.begin() + long(l.hero[0]), f.begin() + long(l.hero[0]) + 3), hero1);
    const Bytes attributes = {1, 0, 0, 0, 23, 0, 0, 0, 25, 0, 0, 0, 15, 0, 0, 0, 14, 0, 0, 0, 16, 0, 0, 0};
    EXPECT_EQ(Bytes(f.begin() + long(l.hero[0]) + 4, f.begin() + long(l.hero[0]) + 28), attributes);
    EXPECT_EQ(Bytes(f.begin() + long(l.quests), f.end()), Bytes(5680, 0));

    SlotLine line;
    BuildSlotLine(1, line);
    EXPECT_EQ(std::string(line), platform::Utf8ToCp949("101성년 서역마을 카쥬(1) 네얀(1) 토벤(1)"));

    // Saving again overwrites the file whole and gives the same line.
    SlotLine written;
    ASSERT_EQ(SaveSingleGame(1, &written), 1);
    EXPECT_EQ(SlotFile(1), f);
    EXPECT_STREQ(written, line);
}

TEST_F(SaveGame, AFileAssembledHereLoadsIntoTheGame) {
    const uint32_t clock = 25600 * 3 + 5;
    Bytes f = {'V', 'E', 'S', 'K', 'A', '_', 'S', 'I', 'N', 'G', 'L', 'E', 0, 0, 0, 0, 0, 0, 0, 0,
               0, 14, 0, 0, 0, 0, 0, 0, 3, 2, 1, 30, 20, 0, 0, 0};
    PutU32At(f, 24, clock);
    const Bytes mapState = BuildMapStateBlock(true, clock);  // the new game's enemies and objects
    f.insert(f.end(), mapState.begin(), mapState.end());
    const size_t explored = f.size();
    f.resize(f.size() + 22 * 65536, 0);
    // A map's cells are 256 rows of 256 bytes: row 30, column 40 is read back below as
    // m_aExplored[30][40].
    f[explored + 14 * 65536 + 30 * 256 + 40] = 1;  // map 14: one cell seen
    const int tiles[3][2] = {{40, 30}, {41, 30}, {42, 31}};
    for (int h = 0; h < 3; ++h) {
        HeroSaveRecord r;
        r.nMap = 14;
        r.nTileX = uint8_t(tiles[h][0]);
        r.nTileY = uint8_t(tiles[h][1]);
        r.nFacing = 2;
        r.aBase = {20, 20, 20, 20, 20};
        r.nLife = 100;
        r.nMana = 30;
        r.nLevel = 3 - h;
        PutHeroSaveRecord(f, r);
        // Inventory: 14 magic levels, money 777 + h in bag slot 3, the end.
        Bytes inventory(14, 0);
        inventory[0] = uint8_t(h);
        const uint32_t money = 777 + uint32_t(h);
        const Bytes record = {1, 49, 0, 0, uint8_t(money), uint8_t(money >> 8), 0, 0, 0, 0, 0, 0, 3, 0, 0, 0};
        inventory.insert(inventory.end(), record.begin(), record.end());
        inventory.push_back(0xFF);
        inventory.resize(inventory.size() + 15, 0);
        f.insert(f.end(), inventory.begin(), inventory.end());
        Bytes numbers(400, 0);
        numbers[0] = uint8_t(h + 1);
        numbers[4] = 77;
        f.insert(f.end(), numbers.begin(), numbers.end());
    }
    // Slots 0 and 1 stay empty, so the check after the load shows that a quest keeps its slot
    // number.
    QuestTable quests{};
    std::strcpy(quests[2].szTitle, "Q");
    quests[2].nKey = 9;
    quests[2].nLineCount = 0;
    SaveQuests(quests, f);
    WriteSlot(4, f);

    ASSERT_TRUE(Load(4));
    EXPECT_EQ(g_bNewGame, 0);
    EXPECT_EQ(g_bSurfaceWorld, 1);
    EXPECT_EQ(g_nGameClock, clock);
    ASSERT_NE(g_pCurMap, nullptr);
    EXPECT_EQ(g_pCurMap->m_nMapIndex, 14);
    EXPECT_EQ(g_pCurMap->m_nViewLeft, 30);
    EXPECT_EQ(g_pCurMap->m_nViewTop, 20);
    EXPECT_EQ(g_apMaps[14]->m_aExplored[30][40], 1);
    for (int h = 0; h < 3; ++h) {
        KtHero& hero = Hero(h);
        // The record stores tiles, not pixels, and the load puts the hero at the tile's centre:
        // tile 40 gives 40 * 32 + 16 = 1296.
        EXPECT_EQ(hero.m_nX, tiles[h][0] * 32 + 16);
        EXPECT_EQ(hero.m_nY, tiles[h][1] * 32 + 16);
        EXPECT_EQ(hero.m_nMapIndex, 14);
        EXPECT_EQ(hero.m_nLevel, 3 - h);
        EXPECT_EQ(hero.GetMoney(), 777 + h);
        EXPECT_NE(hero.GetBagItem(3), nullptr);
        EXPECT_EQ(hero.GetMagicLevel(35), h);
        EXPECT_TRUE(hero.KtNumSet::Contains(77));
    }
    // What is left of the block after its head, the 704 fixed bytes and 8 per event object is
    // enemies at 16 bytes each. This holds because the new game has no items lying on its maps.
    EXPECT_EQ(EnemiesOn(0, 22), int((mapState.size() - 8 - 704 - 8 * size_t(EventObjectsOn(0, 22))) / 16));
    EXPECT_EQ(g_aQuests[2].nKey, 9);
    // The loaded game saves the same file back.
    ASSERT_EQ(SaveSingleGame(5), 1);
    EXPECT_EQ(FirstDifference(SlotFile(5), f), f.size());

}

// Play: heroes moved, an enemy killed, an item picked up, a chest opened, a quest taken.
void PlayABit(int mapIndex) {
    KtMap& map = *g_apMaps[mapIndex];
    KtHero& hero = *static_cast<KtHero*>(g_pHero1);
    hero.PlaceAt(hero.m_nX - 64, hero.m_nY);
    g_pHero2->PlaceAt(g_pHero2->m_nX + 32, g_pHero2->m_nY + 32);
    g_pHero3->m_nFacing = 5;
    for (int m = 0; m < kMapCount; ++m) {
        if (!g_apMaps[m]) continue;
        const auto slots = static_cast<const KtEnemyList&>(*g_apMaps[m]).Slots();
        for (int s = 0; s < 128; ++s)
            if (KtEnemy* e = slots[size_t(s)]) {
                // ClearAt empties the slot and the enemy is deleted separately. The hole is
                // wanted: a record carries its slot number, and the round trip must keep it.
                // Setting m ends the outer loop too, so one enemy dies.
                g_apMaps[m]->KtEnemyList::ClearAt(s);
                delete e;
                m = kMapCount;
                break;
            }
    }
    const int x = hero.m_nX / 32, y = hero.m_nY / 32;
    // One item lies on the hero's own tile to be picked up, the other on the tile to the right (48
    // is 32 + 16), so that the saved map has an item record.
    ASSERT_TRUE(map.AddObject(new KtStackItem(10, x * 32 + 16, y * 32 + 16, 2), kListItems));
    ASSERT_TRUE(map.AddObject(new KtStackItem(12, x * 32 + 48, y * 32 + 16, 1), kListItems));  // stays there
    KtItem* picked = map.TakeItemFromCell(x, y);
    ASSERT_NE(picked, nullptr);
    ASSERT_TRUE(hero.AddItem(picked));
    bool opened = false;
    for (int cy = 0; cy < map.m_nHeight && !opened; ++cy)
        for (int cx = 0; cx < map.m_nWidth && !opened; ++cx) opened = map.OpenChestAt(cx, cy) != 0;
    EXPECT_TRUE(opened);
    ASSERT_GE(AddQuest(31, "quest"), 0);
    SetQuestLine(0, 1, "line");
    g_nGameClock += 1234;
}

TEST_F(SaveGame, RoundTripAfterPlayIsByteIdentical) {
    PlayABit(14);
    ASSERT_EQ(SaveSingleGame(0), 1);
    const Bytes first = SlotFile(0);
    ASSERT_TRUE(Load(0));
    EXPECT_EQ(g_aQuests[0].nKey, 31);
    ASSERT_EQ(SaveSingleGame(2), 1);
    EXPECT_EQ(FirstDifference(SlotFile(2), first), first.size());

}

TEST_F(SaveGame, RoundTripBelowGround) {
    // Empties the surface maps but leaves the heroes alive for the underground start, which puts
    // them on kUnderStarts.
    for (KtMap* map : g_apMaps) map->DeleteObjectsKeepHeroes();
    KtUnderStartProc under;
    ASSERT_EQ(under.Init(), 1);
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(Hero(n).m_nTileX, kUnderStarts[n].x / 32) << n;
        EXPECT_EQ(Hero(n).m_nTileY, kUnderStarts[n].y / 32) << n;
    }
    PlayABit(27);
    ASSERT_EQ(SaveSingleGame(3), 1);
    const Bytes first = SlotFile(3);
    // The byte runs opposite to g_bSurfaceWorld: 1 here is below ground, where that flag is 0.
    EXPECT_EQ(first[20], 1);
    EXPECT_EQ(first[21], 27);
    ASSERT_TRUE(Load(3));
    EXPECT_EQ(g_bSurfaceWorld, 0);
    ASSERT_EQ(SaveSingleGame(6), 1);
    EXPECT_EQ(FirstDifference(SlotFile(6), first), first.size());
}

TEST_F(SaveGame, DamagedFilesAreRefusedAndChangeNothing) {
    PlayABit(14);
    ASSERT_EQ(SaveSingleGame(0), 1);
    const Bytes good = SlotFile(0);
    const Layout l = Walk(good, 22);
    ASSERT_NE(l.firstEnemyPair, 0u);

    struct Case {
        std::string name;
        Bytes bytes;
    };
    std::vector<Case> cases;
    // Cuts the file one byte before, at and one byte after a block's end. A length equal to the
    // whole file or more is dropped, being no damage; at the last block just the -1 cut is left.
    auto cut = [&](const std::string& name, size_t at) {
        for (int d : {-1, 0, 1})
            if (size_t(long(at) + d) < good.size())
                cases.push_back({name + std::to_string(d), Bytes(good.begin(), good.begin() + long(at) + d)});
    };
    // Overwrites in place, so the length stays right and the refusal must come from the value.
    auto edit = [&](const std::string& name, size_t at, std::initializer_list<uint8_t> bytes) {
        Bytes b = good;
        std::copy(bytes.begin(), bytes.end(), b.begin() + long(at));
        cases.push_back({name, b});
    };
    cut("header", 36);
    cut("map-state head", 44);
    cut("enemy blocks", l.items);
    cut("item blocks", l.bits);
    cut("state bits", l.eventObjects);
    cut("event objects", l.explored);
    cut("first explored", l.explored + 65536);
    cut("explored", l.hero[0]);
    for (int h = 0; h < 3; ++h) {
        cut("hero record " + std::to_string(h), l.inventory[h]);
        cut("inventory " + std::to_string(h), l.numbers[h]);
        if (h < 2) cut("numbers " + std::to_string(h), l.hero[h + 1]);
    }
    cut("numbers 2", l.quests);
    cut("quests", l.end);
    cases.push_back({"empty", {}});
    Bytes longer = good;
    longer.push_back(0);
    cases.push_back({"a byte added", longer});
    // Byte 12 follows the twelve letters of the magic, so this tests that the zero after them is
    // compared too.
    edit("magic", 12, {'X'});
    edit("lower-case magic", 0, {'v'});
    edit("world", 20, {2});
    // The surface world has maps 0 to 21, so the range depends on the world byte before it, not on
    // the total number of maps.
    edit("map off the world", 21, {30});
    edit("level 0", 29, {0});
    edit("level 100", 30, {100});
    edit("view left", 31, {200});
    {
        Bytes b = good;
        // The size field must agree with the blocks it covers; here it is one too large.
        PutU32At(b, 40, U32At(good, 40) + 1);
        cases.push_back({"map-state size", b});
    }
    edit("enemy count", l.enemies + 1, {129});
    edit("enemy tile", l.enemies + 2 + 2, {255});
    edit("enemy level", l.enemies + 2 + 4, {0});
    // Gives the second record of a block the slot number of the first: records are 16 bytes and
    // the slot is byte 1.
    edit("enemy slot twice", l.firstEnemyPair + 2 + 16 + 1, {good[l.firstEnemyPair + 2 + 1]});
    edit("item count", l.items + 1, {0xFF, 0xFF});
    edit("event-object count", l.eventObjects + 1, {0xFF});
    edit("hero off the world", l.hero[1], {30});
    edit("hero map past 47", l.hero[1], {48});
    edit("hero tile", l.hero[0] + 1, {250});
    edit("hero level 0", l.hero[2] + 36, {0, 0, 0, 0});
    edit("hero facing", l.hero[0] + 3, {8});
    edit("buff counter", l.hero[0] + 104, {0xFE, 0xFF, 0xFF, 0xFF});
    edit("equipment row", l.inventory[0] + 14 + 1, {250});
    // Skips worn pieces, whose first byte is 0, to the first goods record, marked 1; its bag slot
    // is at byte 12.
    size_t goods = l.inventory[1] + 14;
    while (good[goods] != 1) goods += 16;
    edit("bag slot", goods + 12, {50});

    // What the heroes and the maps are must not change: the running game
    // saves the same before and after the refusals.
    const Bytes before = BuildSingleSave();
    KtSingleMenuProc menu;
    auto& wnd = *static_cast<KtSingleMenuWnd*>(menu.m_pBox);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSlot(7, c.bytes);
        testing::internal::CaptureStderr();
        EXPECT_EQ(StageSingleLoad(7), nullptr);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("OMBRESAV.008"), std::string::npos) << said;
        // From the single-player menu's load page.
        wnd.m_nPage = KtSingleMenuWnd::kLoadPage;
        std::strcpy(wnd.m_aszSlotLines[7], "listed");
        wnd.m_nSelectedSlot = 7;
        wnd.OnMouseMove(200, 400);
        menu.m_nNext = 0;
        testing::internal::CaptureStderr();
        wnd.OnLButtonDown(200, 400);
        // The capture has to be collected even though the text is unused: googletest allows one
        // stderr capture at a time, and the next case starts another.
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(menu.m_nNext, 0);
        EXPECT_EQ(wnd.m_bLoadRefused, 1);
    }
    EXPECT_EQ(BuildSingleSave(), before);
    // The untouched file still loads.
    WriteSlot(7, good);
    // The same slot and call with the undamaged bytes, which shows that the damage and not the
    // setup caused the refusals.
    EXPECT_NE(StageSingleLoad(7), nullptr);
}

TEST_F(SaveGame, AFailedWriteKeepsTheOldSave) {
    ASSERT_EQ(SaveSingleGame(1), 1);
    const Bytes old = SlotFile(1);
    // The temporary file's name taken by a folder: the write fails before the rename.
    fs::create_directory("OMBRESAV.002.tmp");
    // Makes the game differ from the saved file, so a write that got through would be seen.
    g_pHero1->m_nLevel = 7;
    testing::internal::CaptureStderr();
    EXPECT_EQ(SaveSingleGame(1), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("OMBRESAV.002"), std::string::npos);
    EXPECT_EQ(SlotFile(1), old);
    // Removed first, so that the next failure comes from the missing hero and not from the blocked
    // name.
    fs::remove("OMBRESAV.002.tmp");
    // A game without its heroes is not saved at all.
    KtHeroBase* hero = g_pHero2;
    g_pHero2 = nullptr;
    testing::internal::CaptureStderr();
    EXPECT_EQ(SaveSingleGame(1), 0);
    testing::internal::GetCapturedStderr();
    g_pHero2 = hero;
    EXPECT_EQ(SlotFile(1), old);
}

TEST(InvincibilitySave, KeepsTheStepsTheShieldHasLeft) {
    KtInvincibility shield(300);
    EXPECT_EQ(shield.StepsRemaining(), 300);  // the first phase: all of it ahead
    while (shield.InFirstPhase()) shield.Tick();
    // Ticks of the first phase cost nothing from the 300 steps: once it is over, 120 ticks leave
    // 300 - 120 = 180.
    for (int i = 0; i < 120; ++i) shield.Tick();
    EXPECT_EQ(shield.StepsRemaining(), 180);
    while (shield.Tick() != kEffectEnded) {}
    EXPECT_EQ(shield.StepsRemaining(), 0);
}

}  // namespace
