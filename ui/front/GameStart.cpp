/*
 * Sets up a game in one of three ways: a new game on the surface, the party's entry into the
 * underworld, or a saved game. Each Init loads the world's events and maps, fills the maps,
 * empties the party panel, sets the view and then puts the heroes on their maps, returning 0 at
 * the first step that fails. The order matters, since objects and heroes need maps that are
 * already loaded and reset. The results live in globals: the map table, the three hero pointers
 * and the game flags. KtStartProc::Frame then hands over to the play screen.
 */
#include "ui/front/GameStart.h"

#include "engine/ControlPanel.h"
#include "engine/Proc.h"
#include "engine/Random.h"
#include "engine/Shell.h"
#include "platform/Cp949.h"
#include "script/EventIndex.h"
#include "ui/front/NetworkStart.h"
#include "ui/play/ChatWnd.h"
#include "ui/play/PlayWnd.h"
#include "ui/saves/Quests.h"
#include "ui/saves/SaveGame.h"
#include "world/heroes/HeroKinds.h"
#include "world/items/Item.h"
#include "world/level/Map.h"
#include "world/level/MapState.h"
#include "world/map/GameState.h"

namespace {

// A count of 0 marks an unused entry; shorter lists in kParty are filled up with such entries.
struct Goods {
    int row, count;
};

// The party's names, UTF-8 (the game keeps them in CP949).
constexpr const char* kPartyNames[3] = {"카 쥬", "네얀", "토벤"};

// The starting party of single play in the surface world.
struct StartingHero {
    int kind;
    const char* name;  // UTF-8; the game keeps it in CP949
    // Item rows, with -1 for a place left empty.
    int equipment[5];
    Goods goods[9];
};

constexpr StartingHero kParty[3] = {
    {1, kPartyNames[0], {2, 49, 66, 76, 104}, {{48, 1}, {10, 4}, {24, 2}, {27, 1}, {49, 100}}},
    {2, kPartyNames[1], {1, 65, 76, 89, -1},
     {{35, 1}, {48, 1}, {37, 1}, {36, 1}, {39, 1}, {10, 2}, {12, 3}, {23, 1}, {49, 400}}},
    {3, kPartyNames[2], {34, 65, 76, 58, 100}, {{35, 1}, {48, 1}, {44, 1}, {10, 3}, {12, 2}, {70, 1}, {49, 200}}},
};

// Returns the address of the global, so that callers can set the hero as well as read it. The
// index must be 0 to 2.
KtHeroBase** HeroGlobal(int n) {
    static KtHeroBase** const globals[3] = {&g_pHero1, &g_pHero2, &g_pHero3};
    return globals[n];
}

// Makes a starting hero on the current map with its name, equipment and goods.
int MakeStartingHero(int n, KtMap& map) {
    const StartingHero& traits = kParty[n];
    KtHero* hero = MakeHero(traits.kind, kPartyStarts[n].x, kPartyStarts[n].y, 1);
    if (!hero) return 0;
    const std::string name = platform::Utf8ToCp949(traits.name);
    hero->SetName(name.c_str(), int(name.size()));
    *HeroGlobal(n) = hero;
    if (!map.AddObject(hero, kListHeroes)) {
        delete hero;
        return 0;
    }
    if (g_pPartyPanel) g_pPartyPanel->Add(&hero->Portrait());
    for (int row : traits.equipment)
        if (row >= 0) delete hero->Equip(new KtEquipItem(row, 0, 0, 0));
    for (const Goods& g : traits.goods) {
        if (g.count <= 0) continue;
        auto* stack = new KtStackItem(g.row, 0, 0, g.count);
        // A stack the hero does not take still belongs to this function.
        if (!hero->AddItem(stack)) delete stack;
    }
    // Comes after the equipment, because worn items can raise the maxima that life and mana are
    // filled up to.
    hero->RestoreFull();
    return 1;
}

// A saved hero at the centre of its tile on its map, with its items, numbers and name.
int RestoreHero(int n, const StagedHero& saved) {
    const HeroSaveRecord& r = saved.record;
    // Saves hold tiles of 32 pixels, and the extra 16 leads to the centre: tile 10 becomes 336.
    const int x = r.nTileX * 32 + 16, y = r.nTileY * 32 + 16;
    // The class follows from the position in the party, not from the record, so the saved heroes
    // must be in party order.
    KtHero* hero = n == 0 ? static_cast<KtHero*>(new KtHero1(x, y, r, 1))
                 : n == 1 ? static_cast<KtHero*>(new KtHero2(x, y, r, 1))
                          : static_cast<KtHero*>(new KtHero3(x, y, r, 1));
    const std::string name = platform::Utf8ToCp949(kPartyNames[n]);
    hero->SetName(name.c_str(), int(name.size()));
    *HeroGlobal(n) = hero;
    // The hero goes onto the map of its own record, which need not be the one in view. That map
    // must exist.
    if (!g_apMaps[r.nMap]->AddObject(hero, kListHeroes)) {
        *HeroGlobal(n) = nullptr;
        delete hero;
        return 0;
    }
    if (g_pPartyPanel) g_pPartyPanel->Add(&hero->Portrait());
    // Has to run before life and mana are restored, since it puts the worn items back on.
    hero->KtInventory::Apply(saved.inventory);
    // The record's life and mana were capped by the maxima without the worn
    // items; with them on, the saved values come back.
    hero->RestoreLifeAndMana(r.nLife, r.nMana);
    platform::ByteReader numbers(saved.numbers);
    hero->KtNumSet::Load(numbers);
    return 1;
}

void StartView(int mapIndex, int left, int top) {
    // The map becomes current before the sound listener is updated, so that the listener follows
    // the new view.
    SetCurrentMap(mapIndex);
    if (KtMap* map = g_apMaps[mapIndex]) {
        map->m_nViewLeft = left;
        map->m_nViewTop = top;
        UpdateSoundListener();
    }
    if (g_pPlayWnd) g_pPlayWnd->m_bDirty = 1;
}

// A game, new or loaded, starts without the message lines of the one before.
void ClearMessageLines() {
    // The cast gives null both for no window and for a window of another class, and then nothing
    // is cleared.
    if (auto* chat = dynamic_cast<KtChatWnd*>(g_pChatWnd)) chat->ClearLines();
}

}  // namespace

// Loads and resets the maps first to last, both included, and stops at the first failure; maps
// loaded before it stay loaded. After a failure headerFailed is 1 if the header could not be
// loaded or the map is absent, and 0 if the reset failed, which lets the caller choose its
// message.
int LoadWorldMaps(int first, int last, int& headerFailed) {
    for (int n = first; n <= last; ++n) {
        KtMap* map = g_apMaps[n];
        headerFailed = 1;
        if (!map || !map->LoadHeader()) return 0;
        headerFailed = 0;
        if (!map->Reset()) return 0;
    }
    return 1;
}

int KtStartProc::Frame() {
    // The switch waits until the program is active.
    if (!g_bActive) return 1;
    Leave();
    return SwitchProc(kPlayScreen);
}

int KtSurfaceStartProc::Init() {
    ClearMessageLines();
    g_bSurfaceWorld = 1;
    g_nGameClock = 0;
    g_bNewGame = 1;
    if (!LoadWorldEvents(1)) return 0;
    int headerFailed = 0;
    if (!LoadWorldMaps(FirstMapOfWorld(true), LastMapOfWorld(true), headerFailed)) {
        SetStartupError(headerFailed ? "Cannot load Map Files" : "Failed in Init Map");
        return 0;
    }
    ClearQuests();
    for (int n = FirstMapOfWorld(true); n <= LastMapOfWorld(true); ++n) {
        // Only the machine that decides the world places monsters, while the objects are placed on
        // every machine.
        if (DecidesWorld()) g_apMaps[n]->PlaceMonsters();
        g_apMaps[n]->PlaceObjects();
    }
    if (g_pPartyPanel) g_pPartyPanel->Reset();
    if (g_bMultiPlay) {
        // In a network game the hero must have been made before this screen; here it is only
        // placed.
        if (!g_pHero1) return 0;
        KtMap& map = *g_apMaps[kNetSurfaceStartMap];
        SetCurrentMap(kNetSurfaceStartMap);
        // The mask gives 0 to 3, so the table needs at least four starting points.
        const NetStartPoint& start = kNetSurfaceStarts[Rand() & 3];
        if (!PlaceOwnHero(*g_pHero1, map, start.x, start.y)) return 0;
        StartView(kNetSurfaceStartMap, start.viewLeft, start.viewTop);
        // The network game opens last, when the hero already stands on its map.
        return OpenNetworkGame(*g_pHero1);
    }
    StartView(kStartMap, kStartViewLeft, kStartViewTop);
    for (int n = 0; n < 3; ++n)
        if (!MakeStartingHero(n, *g_apMaps[kStartMap])) return 0;
    return 1;
}

// Continues a running game: unlike the surface start it leaves the clock, the quests and the
// message lines alone, and in single play it moves the existing heroes instead of making new ones.
int KtUnderStartProc::Init() {
    g_bSurfaceWorld = 0;
    g_bNewGame = 1;
    if (!LoadWorldEvents(0)) return 0;
    int headerFailed = 0;
    if (!LoadWorldMaps(FirstMapOfWorld(false), LastMapOfWorld(false), headerFailed)) return 0;
    // The host fills the underworld twice over for a party of players; a
    // joining machine takes the host's monsters from its snapshot.
    const NetRole role = CurrentNetRole();
    const int placements = role == NetRole::kSingle ? 1 : role == NetRole::kHost ? 2 : 0;
    for (int n = FirstMapOfWorld(false); n <= LastMapOfWorld(false); ++n) {
        for (int i = 0; i < placements; ++i) g_apMaps[n]->PlaceMonsters();
        g_apMaps[n]->PlaceObjects();
    }
    if (g_pPartyPanel) g_pPartyPanel->Reset();
    StartView(kUnderStartMap, kUnderViewLeft, kUnderViewTop);
    if (g_bMultiPlay) {
        if (!g_pHero1 || !PlaceOwnHero(*g_pHero1, *g_apMaps[kUnderStartMap], kNetUnderStart.x, kNetUnderStart.y))
            return 0;
        return OpenNetworkGame(*g_pHero1);
    }
    KtMap& map = *g_apMaps[kUnderStartMap];
    for (int n = 0; n < 3; ++n) {
        KtHeroBase* hero = *HeroGlobal(n);
        // A party member that does not exist is passed over and does not stop the start.
        if (!hero) continue;
        hero->PlaceForEntry(kUnderStarts[n].x, kUnderStarts[n].y);
        map.AddObject(hero, kListHeroes);
        if (g_pPartyPanel) g_pPartyPanel->Add(&hero->Portrait());
    }
    return 1;
}

int KtLoadGameProc::Init() {
    // A save that was already staged is used first; otherwise the slot is read now. If neither
    // works the method returns before it has touched any flag or map.
    std::unique_ptr<StagedSave> save = TakeStagedLoad(g_nLoadSlot);
    if (!save) save = StageSingleLoad(g_nLoadSlot);
    if (!save) return 0;
    const SingleSaveHeader& header = save->header;
    // World 0 in the header is the surface, and every other value counts as the underworld.
    const bool surface = header.nWorld == 0;
    g_bNewGame = 0;
    g_bHost = 0;
    ClearMessageLines();
    if (!LoadWorldEvents(surface)) return 0;
    const int first = FirstMapOfWorld(surface), last = LastMapOfWorld(surface);
    int headerFailed = 0;
    if (!LoadWorldMaps(first, last, headerFailed)) {
        if (surface) SetStartupError(headerFailed ? "Cannot load Map Files" : "Failed in Init Map");
        return 0;
    }
    // No monsters are placed: the enemies come from the saved map state.
    for (int n = first; n <= last; ++n) g_apMaps[n]->PlaceObjects();
    if (g_pPartyPanel) g_pPartyPanel->Reset();
    StartView(header.nMap, header.nViewLeft, header.nViewTop);
    // The saved state goes over maps that already hold their placed objects, and before the heroes
    // are added.
    ApplyMapStates(surface, save->states);
    ApplyMapExplored(surface, save->explored);
    for (int n = 0; n < 3; ++n)
        if (!RestoreHero(n, save->heroes[size_t(n)])) return 0;
    // Taken over last, so a load that fails at a hero leaves the quest table as it was.
    g_aQuests = save->quests;
    return 1;
}
