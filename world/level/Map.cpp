/*
 * Owns what stands on a map and carries it through loading, the game step and drawing. A new
 * object is routed by its list type to the hero slots, the enemy slots or a list, and is tied to
 * the map once it has been taken. In each frame BuildDrawList chains objects by y through
 * m_pDrawNext and DrawObjects walks that chain. The chain holds plain pointers and owns nothing,
 * so it has to be built again after objects are removed and before they are drawn. Party orders
 * and minimap view requests pass through here as well.
 */
#include "world/level/Map.h"

#include <cstring>
#include <memory>
#include <string>

#include "engine/Display.h"
#include "engine/Shell.h"
#include "world/map/GameState.h"

KtMap* g_apMaps[kMapCount];
KtMap* g_pCurMap = nullptr;

namespace {
// The lower folders reach the world's maps through the current-map interface.
const bool g_bDirectorySet = (SetMapDirectory({[]() -> KtMapBase* { return g_pCurMap; },
                                               [](int n) -> KtMapBase* { return g_apMaps[n]; }}),
                              true);

std::string MapPath(const char* name) { return std::string("map\\") + name; }
}  // namespace

KtMap::KtMap(int mapIndex) : KtMapBase(mapIndex) {
    m_bDark = g_aMapInfo[mapIndex].bDark;
    // A dark map starts as never seen, a lit one as fully light.
    const uint8_t level = m_bDark ? kLightNever : kLight1;
    FillFog(level, level);
}

// A map that goes leaves neither the current map nor the map table pointing at it.
KtMap::~KtMap() {
    // The objects go while g_pCurMap and the table still point here, so a destructor that looks up
    // its map can still find it.
    DeleteObjects();
    if (g_pCurMap == this) g_pCurMap = nullptr;
    // Every entry is compared, so the map need not sit at its own index.
    for (KtMap*& entry : g_apMaps)
        if (entry == this) entry = nullptr;
}

void KtMap::FillFog(uint8_t light, uint8_t explored) {
    std::memset(m_aLight, light, sizeof m_aLight);
    std::memset(m_aExplored, explored, sizeof m_aExplored);
}

// Centres a map smaller than kMapSide on the minimap; a difference of 5 gives an offset of 2.
// Width and height must have been read first.
void KtMap::ComputeMiniMapOffsets() {
    m_nMiniOffsetX = (kMapSide - m_nWidth) / 2;
    m_nMiniOffsetY = (kMapSide - m_nHeight) / 2;
}

void KtMap::Release() {
    KtTileMap::Release();
    DeleteObjects();
}

int KtMap::LoadTiles() {
    const MapInfo& row = g_aMapInfo[m_nMapIndex];
    return LoadTileSet(MapPath(row.szTileFile), row.nTileSet, g_bRgb555);
}

// Empties the map before reading its file. When the read fails it returns 0, and the heroes and
// enemies are already gone.
int KtMap::Reset() {
    m_nViewLeft = m_nViewTop = 0;
    if (this == g_pCurMap) UpdateSoundListener();
    m_nStepX = m_nStepY = 0;
    m_nRingX = m_nRingY = 0;
    m_nWidth = m_nHeight = 0;
    m_bViewRequest = m_nViewRequestX = m_nViewRequestY = 0;
    // Takes the flag from the table again, which undoes a reveal by SetAllExplored.
    m_bDark = g_aMapInfo[m_nMapIndex].bDark;
    ClearCellAttributes();
    // On a lit map these levels last only until UpdateLight lights the window and copies explored
    // over light.
    if (m_bDark) FillFog(kLightNever, kLightNever);
    else FillFog(kLightSeen, kLightNever);
    KtEnemyList::DeleteAll();
    KtHeroList::DeleteAll();
    // PlaceMonsters and PlaceObjects append to this list, so entries of an earlier run would pile
    // up.
    m_aUnbuilt.clear();
    const MapInfo& row = g_aMapInfo[m_nMapIndex];
    if (!LoadCellsAndAttributes(MapPath(row.szMapFile), MapPath(row.szTileFile))) return 0;
    ComputeMiniMapOffsets();
    return 1;
}

int KtMap::LoadHeader() {
    if (!ReadCells(MapPath(g_aMapInfo[m_nMapIndex].szMapFile))) return 0;
    ComputeMiniMapOffsets();
    return 1;
}

// --- membership ---------------------------------------------------------------

// The lists take an object by the class it is, not by the type asked for: an
// object of another class (a maker's slip) is refused and deleted like any
// object its list cannot take.
int KtMap::AddObject(KtObject* object, int type) {
    // A refusal in this branch deletes nothing; the caller still owns the object.
    if (type == kListHeroes) {
        auto* hero = dynamic_cast<KtHeroBase*>(object);
        return hero ? AddHero(hero) : 0;
    }
    if (type == kListEnemies) {
        auto* enemy = dynamic_cast<KtEnemy*>(object);
        if (!enemy || KtEnemyList::Add(enemy) < 0) {
            delete object;
            return 0;
        }
        enemy->AttachToMap(*this);
        return 1;
    }
    return InsertObject(object, type, 0);
}

// The slot matters for heroes and enemies only; the other types ignore it.
int KtMap::InsertObject(KtObject* object, int type, int slot) {
    if (type == kListHeroes) {
        auto* hero = dynamic_cast<KtHeroBase*>(object);
        if (!hero || !KtHeroList::SetAt(hero, slot)) return 0;
        hero->EnterMap(m_nMapIndex);
        return 1;
    }
    if (type == kListEnemies) {
        if (auto* enemy = dynamic_cast<KtEnemy*>(object)) return InsertEnemy(enemy, slot);
        delete object;
        return 0;
    }
    auto* o = dynamic_cast<KtMapObject*>(object);
    if (!o) {
        delete object;
        return 0;
    }
    switch (type) {
    case kListItems: {
        auto* item = dynamic_cast<KtItem*>(o);
        // An object of the wrong class is passed to Bind as refused, which deletes it.
        return item ? AddItem(item) : Bind(o, 0);
    }
    case kListEventObjects: {
        auto* eventObject = dynamic_cast<KtEventObject*>(o);
        return eventObject ? AddEventObject(eventObject) : Bind(o, 0);
    }
    case kListEffects: m_Effects.Append(o); break;
    case kListLinkPoints: m_LinkPoints.Push(o); break;
    case kListChests: m_Chests.Push(o); break;
    case kListLowerDecorations: m_LowerDecorations.Append(o); break;
    case kListUpperDecorations: m_UpperDecorations.Append(o); break;
    // Passages and gates share one list, so code that walks it meets both classes.
    case kListPassages:
    case kListGates: m_PassagesAndGates.Push(o); break;
    case kListEyes: m_Eyes.Append(o); break;
    default: return Bind(o, 0);
    }
    return Bind(o, 1);
}

int KtMap::InsertEnemy(KtEnemy* enemy, int slot) {
    if (!KtEnemyList::SetAt(enemy, slot)) {
        delete enemy;
        return 0;
    }
    enemy->AttachToMap(*this);
    return 1;
}

int KtMap::AddItem(KtItem* item) { return Bind(item, m_Items.Insert(item)); }

int KtMap::AddEventObject(KtEventObject* object) { return Bind(object, m_EventObjects.PushUnique(object)); }

// The common end of the list inserts: a taken object learns its map index, a refused one is
// deleted. After a 0 the caller's pointer must not be used again.
int KtMap::Bind(KtMapObject* object, int accepted) {
    if (!accepted) {
        delete object;
        return 0;
    }
    object->SetMap(m_nMapIndex);
    return 1;
}

int KtMap::AddHero(KtHeroBase* hero) {
    if (KtHeroList::Add(hero) < 0) return 0;
    hero->EnterMap(m_nMapIndex);
    return 1;
}

// Removes the first hero the player owns and stops there; 0 means none was found.
int KtMap::RemoveHero(int playerId) {
    for (int slot = 0; slot < KtHeroList::kSlots; ++slot) {
        KtHeroBase* hero = KtHeroList::GetAt(slot);
        if (!hero || hero->m_nOwner != playerId) continue;
        // Leaving the cell and removing the portrait need the living hero, so both come before the
        // delete.
        hero->LeaveCell();
        hero->RemovePortrait();
        delete hero;
        KtHeroList::ClearAt(slot);
        return 1;
    }
    return 0;
}

void KtMap::DeleteMapObjects() {
    KtEnemyList::DeleteAll();
    m_Effects.DeleteAll();
    m_LowerDecorations.DeleteAll();
    m_UpperDecorations.DeleteAll();
    m_Items.DeleteAll();
    m_LinkPoints.DeleteAll();
    m_Chests.DeleteAll();
    m_PassagesAndGates.DeleteAll();
    m_EventObjects.DeleteAll();
    m_Eyes.DeleteAll();
    // The chain runs through objects just deleted; dropping it keeps DrawObjects from walking into
    // them.
    m_pDrawList = nullptr;
}

void KtMap::DeleteObjects() {
    KtHeroList::DeleteAll();
    DeleteMapObjects();
}

void KtMap::DeleteObjectsKeepHeroes() {
    KtHeroList::ForgetAll();
    DeleteMapObjects();
}

// --- the step and the draw list ------------------------------------------------

void KtMap::UpdateAll() {
    // When the heroes' update returns 0, enemies, decorations, items, chests and passages stand
    // still for this step, while event objects, eyes and effects go on.
    if (KtHeroList::UpdateAll()) {
        KtEnemyList::UpdateAll();
        m_UpperDecorations.UpdateAll();
        m_LowerDecorations.UpdateAll();
        m_Items.UpdateAll();
        m_Chests.StepAll();
        m_PassagesAndGates.StepAll();
    }
    m_EventObjects.UpdateAll();
    m_Eyes.UpdateAll();
    m_Effects.UpdateAll();
}

void KtMap::BuildDrawList() {
    m_pDrawList = nullptr;
    // Sorted by y; among equal y the earlier inserted stays first.
    auto insert = [this](KtObject* o) {
        // Walking the links instead of the objects lets an insert at the head and one in the
        // middle share the same code.
        KtObject** link = &m_pDrawList;
        while (*link && (*link)->m_nY <= o->m_nY) link = &(*link)->m_pDrawNext;
        o->m_pDrawNext = *link;
        *link = o;
    };
    // Since earlier inserts stay first at equal y, the order of these loops decides who is drawn
    // on top: a hero covers an enemy on the same line, and an effect covers both.
    for (KtEnemy* enemy : KtEnemyList::Slots())
        if (enemy) insert(enemy);
    // A dead hero lies under everything: it sorts as if 10000 pixels higher.
    for (KtHeroBase* hero : KtHeroList::Slots()) {
        if (!hero) continue;
        // A dead hero at y 500 sorts as -9500. The last loop adds the 10000 back under the same
        // test, so the action must not change in between.
        if (hero->m_nAction == kHeroActionDead) hero->m_nY -= 10000;
        insert(hero);
    }
    for (KtMapObject* o = m_Effects.Head(); o; o = o->ListNext()) insert(o);
    for (KtMapObject* o = m_LinkPoints.Head(); o; o = o->ListNext()) insert(o);
    // Opened chests stay out of the chain because DrawObjects draws them separately.
    for (KtMapObject* o = m_Chests.Head(); o; o = o->ListNext())
        if (!static_cast<KtChest*>(o)->IsOpened()) insert(o);
    for (KtMapObject* o = m_PassagesAndGates.Head(); o; o = o->ListNext()) insert(o);
    for (KtMapObject* o = m_EventObjects.Head(); o; o = o->ListNext()) insert(o);
    for (KtHeroBase* hero : KtHeroList::Slots())
        if (hero && hero->m_nAction == kHeroActionDead) hero->m_nY += 10000;
}

void KtMap::DrawHeroMarkers() {
    for (KtHeroBase* hero : KtHeroList::Slots())
        if (hero) hero->DrawSelectionMarker();
}

void KtMap::DrawObjects() {
    // Opened chests and items lie on the ground, so they are drawn before everything in the chain.
    m_Chests.DrawOpenedChests();
    m_Items.DrawAll();
    for (KtObject* o = m_pDrawList; o; o = o->m_pDrawNext) o->Draw();
}

// --- party orders --------------------------------------------------------------

void KtMap::OrderParty(int order, int x, int y, int value) {
    // In multiplayer an order reaches only heroes that are both selected and local, and all of
    // them get the same target cell.
    if (g_bMultiPlay) {
        for (KtHeroBase* hero : KtHeroList::Slots())
            if (hero && hero->IsSelected() && hero->IsLocal()) hero->SetOrder(order, x, y, value);
        return;
    }
    if (order == 1) {
        int ring = 0;
        for (KtHeroBase* hero : KtHeroList::Slots()) {
            if (!hero || !hero->IsSelected()) continue;
            int cx = 0, cy = 0;
            // Each search starts one past the position the last hero got, so heroes spread out:
            // after a result of 3 the next begins at 4. When no cell is left, the remaining heroes
            // keep their old orders.
            const int got = FindFormationCell(x, y, hero->m_nTileX, hero->m_nTileY, ring, cx, cy);
            if (got < 0) return;
            hero->SetOrder(1, cx, cy, 0);
            ring = got + 1;
        }
        return;
    }
    // Order 2 goes to every hero, other orders to local ones; selection does not count here.
    for (KtHeroBase* hero : KtHeroList::Slots())
        if (hero && (order == 2 || hero->IsLocal())) hero->SetOrder(order, x, y, value);
}

void KtMap::OrderPartyEx(int order, int x, int y, int a, int b, int c) {
    for (KtHeroBase* hero : KtHeroList::Slots())
        if (hero && hero->IsLocal()) hero->SetOrderEx(order, x, y, a, b, c);
}

// --- minimap ---------------------------------------------------------------------

void KtMap::RequestView(int x, int y) {
    m_nViewRequestX = ClampViewLeft(x - m_nMiniOffsetX);
    m_nViewRequestY = ClampViewTop(y - m_nMiniOffsetY);
    m_bViewRequest = 1;
}

// Hands a request out once. Without one it returns 0 and leaves x and y untouched.
int KtMap::TakeViewRequest(int& x, int& y) {
    if (!m_bViewRequest) return 0;
    x = m_nViewRequestX;
    y = m_nViewRequestY;
    m_bViewRequest = 0;
    return 1;
}

namespace {
// DrawDarkness places its view frame with the same two numbers, so a change here must be made
// there too.
constexpr int kMiniMapX = 488, kMiniMapY = 35;
// For a 555 display, blue stays in place while red and green move down one bit and green loses its
// lowest: 0xF800 becomes 0x7C00 and 0x07E0 becomes 0x03E0.
uint16_t ToDisplayLayout(uint16_t rgb565) {
    return g_bRgb555 ? uint16_t((rgb565 & 31) | ((rgb565 >> 1) & 32736)) : rgb565;
}
}  // namespace

void KtMap::DrawMiniMapDot(uint16_t* buffer, int x, int y, uint16_t rgb565) const {
    if (!IsInside(x, y)) return;
    // Only the tile coordinate loses its lowest bit: a dot covers two tiles of the map.
    const int px = kMiniMapX + m_nMiniOffsetX + (x & ~1), py = kMiniMapY + m_nMiniOffsetY + (y & ~1);
    const uint16_t c = ToDisplayLayout(rgb565);
    buffer[py * 640 + px] = buffer[py * 640 + px + 1] = c;
    buffer[(py + 1) * 640 + px] = buffer[(py + 1) * 640 + px + 1] = c;
}

// Unlike DrawMiniMapDot, this writes the colour as given, so it must already be in the display's
// layout.
void KtMap::DrawMiniMapFogPixel(uint16_t* buffer, int x, int y, uint16_t colour) const {
    if (!IsInside(x, y)) return;
    buffer[(kMiniMapY + m_nMiniOffsetY + y) * 640 + kMiniMapX + m_nMiniOffsetX + x] = colour;
}
