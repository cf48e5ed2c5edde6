#pragma once
// One of the 48 maps with everything on it: cells, view, fog and light, the
// hero and enemy slots and one list per kind of map object.
#include <cstdint>
#include <memory>
#include <vector>

#include "world/enemies/EnemyList.h"
#include "world/heroes/HeroList.h"
#include "world/map/MapInfo.h"
#include "world/level/ObjectLists.h"
#include "world/map/MapBase.h"

class KtMap : public KtMapBase, public KtHeroList, public KtEnemyList {
public:
    explicit KtMap(int mapIndex);
    ~KtMap() override;

    // Releases the shared surfaces, then deletes every object.
    void Release() override;
    void DeleteObjects() override;
    virtual int LoadTiles();
    virtual void DrawDarkness();
    virtual void DeleteObjectsKeepHeroes();
    virtual void UpdateAll();
    virtual void BuildDrawList();
    virtual void DrawObjects();
    void OrderParty(int order, int x, int y, int value) override;
    void OrderPartyEx(int order, int x, int y, int a, int b, int c) override;

    // Lifecycle (a game start runs LoadHeader, Reset, PlaceMonsters, PlaceObjects).
    int Reset();
    int LoadHeader();
    int PlaceObjects();
    int PlaceMonsters();

    // Takes ownership of every object but a hero: an object it refuses (full
    // slots, a duplicate item or event object, an unknown type) is deleted and
    // 0 returned. A refused hero stays its caller's.
    int AddObject(KtObject* object, int type) override;
    int InsertObject(KtObject* object, int type, int slot);
    // The same for a caller that holds the object by its class already, which
    // needs no check of it: each takes ownership as AddObject does.
    int InsertEnemy(KtEnemy* enemy, int slot);
    int AddItem(KtItem* item);
    int AddEventObject(KtEventObject* object);
    // 0 when all 20 hero slots are used (the hero stays outside the map).
    int AddHero(KtHeroBase* hero) override;
    int RemoveHero(int playerId);

    int GetMarkerX() const { return g_aMapInfo[m_nMapIndex].nMarkerX; }
    int GetMarkerY() const { return g_aMapInfo[m_nMapIndex].nMarkerY; }
    // Unseals every sealed monster passage with its smoke and sound.
    void ResetSpawners() { m_PassagesAndGates.UnsealPassages(); }
    // Gives every enemy on the map a petrify mark (lasting the duration) with
    // its sound, cell by cell, column by column.
    void PetrifyAllEnemies(int duration);
    int SpawnMonster(int x, int y, int row, int level, int speedVariation, int rateVariation) override;

    // Drawing passes of the play window (inside a locked back buffer).
    // The ground marker of every hero in slot order.
    void DrawHeroMarkers();
    void DrawLowerDecorations() { m_LowerDecorations.DrawAll(); }
    void DrawUpperDecorations() { m_UpperDecorations.DrawAll(); }
    void DrawEyes() { m_Eyes.DrawAll(); }
    void DrawEyeShadows() { m_Eyes.DrawEyeShadows(); }
    KtObject* DrawListHead() const { return m_pDrawList; }

    // The map's title over the view's top left (back buffer locked inside).
    void DrawTitle() const;
    // The minimap's background: the map's picture in map mode, else the
    // panel's plain back (back buffer locked inside).
    void DrawMiniMapBack(int playMode) const;
    // The map's marker on the world map scrolled to (viewX, viewY): icon, hero
    // dots and place name, lit when highlighted or pointed at (back buffer
    // locked by the caller).
    void DrawWorldMarker(int viewX, int viewY, int mouseX, int mouseY, int highlight) const;

    // Minimap.
    void RequestView(int x, int y);
    int TakeViewRequest(int& x, int& y);
    void DrawMiniMapDot(uint16_t* buffer, int x, int y, uint16_t rgb565) const override;
    void DrawMiniMapFogPixel(uint16_t* buffer, int x, int y, uint16_t colour) const;

    // Fog of war and light.
    void UpdateLight();
    void SetAllExplored(int reveal);
    // Lights a circle of half tiles (radius r) on a buffer.
    static void LightCircle(LightGrid& grid, int cx, int cy, int r);
    // Composes the edge mask of light half tile (row, col) into m_aEdgeMask
    // and gives its step: ladder steps down from the lightest lighter side.
    int ComposeEdgeMask(int row, int col);

    // Queries by cell.
    KtItem* FindLitItem(int x, int y) const override { return m_Items.FindLitAt(x, y, m_aLight); }
    KtLinkPoint* FindLinkPointAt(int x, int y) const;
    KtChest* FindChestAt(int x, int y) const { return m_Chests.FindClosedChestAt(x, y, m_aLight); }
    KtPowerGate* FindPowerGateAt(int x, int y) const { return m_PassagesAndGates.FindVisibleGateAt(x, y, m_aLight); }
    KtEventObject* FindEventObjectAt(int x, int y) const;
    KtFarSightEye* FindEyeAt(int x, int y) const { return static_cast<KtFarSightEye*>(m_Eyes.FindAt(x, y)); }
    KtEventObject* FindEventObject(int number) const override { return m_EventObjects.FindByNumber(number); }
    KtItem* TakeItemFromCell(int x, int y) override { return m_Items.Take(x, y); }
    int HasObjectAt(int x, int y, int type, int value) const override;
    KtHeroBase* HeroInSlot(int slot) const override { return KtHeroList::GetAt(slot); }
    int HeroCount() const override { return KtHeroList::Count(); }
    void ClearHeroSlot(int slot) override { KtHeroList::ClearAt(slot); }
    void SelectHeroesInRect(int x0, int y0, int x1, int y1) override { KtHeroList::SelectInRect(x0, y0, x1, y1); }
    KtHeroTargets& HeroTargets() override { return *this; }
    KtCharacter* EnemyInSlot(int slot) const override { return KtEnemyList::GetAt(slot); }
    int CountOfKind(int row) const override { return KtEnemyList::CountOfKind(row); }
    KtHeroBase* HeroAtTile(int tileX, int tileY) const override { return KtHeroList::HeroAtTile(tileX, tileY); }
    int NearestLivingHero(int tileX, int tileY) const override { return KtHeroList::NearestLivingHero(tileX, tileY); }
    int StrikeHeroAt(int tileX, int tileY, int direction, int power, int roll, int attackerSkill) override { return KtHeroList::StrikeHeroAt(tileX, tileY, direction, power, roll, attackerSkill); }
    void AreaMagicHit(int tileX, int tileY, int range, int direction, int damage) override { KtHeroList::AreaMagicHit(tileX, tileY, range, direction, damage); }
    void HealArea(int tileX, int tileY, int magicLevel) override { KtHeroList::HealArea(tileX, tileY, magicLevel); }
    KtEnemy* EnemyAtTile(int x, int y) const override { return KtEnemyList::EnemyAtTile(x, y); }
    int EnemyNextTo(int x, int y, int direction) const override { return KtEnemyList::EnemyNextTo(x, y, direction); }
    int NearestEnemy(int x, int y) const override { return KtEnemyList::NearestEnemy(x, y); }
    int NearestEnemyWithin(int x, int y, int radius) const override { return KtEnemyList::NearestEnemyWithin(x, y, radius); }
    int HitByBlow(int tileX, int tileY, int direction, int attack, int roll, int skill, int mapIndex, int heroLevel) override { return KtEnemyList::HitByBlow(tileX, tileY, direction, attack, roll, skill, mapIndex, heroLevel); }
    int HitByMissile(int x, int y, int direction, int attack, int accuracy, int heroLevel, int apply) override { return KtEnemyList::HitByMissile(x, y, direction, attack, accuracy, heroLevel, apply); }
    int HitBySplash(int x, int y, int direction, int power, int heroLevel) override { return KtEnemyList::HitBySplash(x, y, direction, power, heroLevel); }
    int OpenChestAt(int x, int y) override { return m_Chests.OpenChestAt(x, y); }
    int SealPassageAt(int x, int y) override { return m_PassagesAndGates.SealPassageAt(x, y); }
    void SendEyesTo(int x, int y) { m_Eyes.SendEyesTo(x, y); }
    void SelectEyesInRect(int x0, int y0, int x1, int y1) override { m_Eyes.SelectInRect(x0, y0, x1, y1); }
    KtMapObject* FirstPassageOrGate() const override { return m_PassagesAndGates.Head(); }
    int AnyEyeInRect(int x0, int y0, int x1, int y1) const { return m_Eyes.AnyInRect(x0, y0, x1, y1); }
    int CountItems() const { return m_Items.Count(); }
    int CountEventObjects() const { return m_EventObjects.Count(); }

    // Free-cell searches and item placement.
    int FindFormationCell(int tx, int ty, int hx, int hy, int ring, int& outX, int& outY) const;
    void FindFreeCell(int& x, int& y) const override;
    void FindItemDropCell(int& x, int& y) const;
    void FindLinkPointCell(int number, int& outX, int& outY) const override;
    int FindGateCell(int number, int& outX, int& outY) const override;
    int TryPutItem(int x, int y, KtItem* item);
    int TryPutItemOnFloor(int x, int y, KtItem* item);
    int DropItemNear(int x, int y, KtItem* item) override;
    int DropItemNearFree(int x, int y, KtItem* item) override;

    // Placements read from the map file whose objects the game cannot make
    // yet; kept so that nothing the map file asks for is lost silently.
    const std::vector<Placement>& UnbuiltPlacements() const { return m_aUnbuilt; }
    // The map file's checked placements; null when the file is missing or refused.
    std::unique_ptr<MapFileData> ReadPlacements() const;

    int32_t m_bDark = 0;
    int32_t m_nMiniOffsetX = 0, m_nMiniOffsetY = 0;
    int32_t m_bViewRequest = 0, m_nViewRequestX = 0, m_nViewRequestY = 0;
    uint16_t m_aEdgeMask[16] = {};
    LightGrid m_aExplored;
    KtObjList m_LowerDecorations;
    KtObjList m_UpperDecorations;
    KtObjList m_Effects;
    KtItemRows m_Items;
    KtObjStack m_Chests;
    KtObjStack m_PassagesAndGates;
    KtObjStack m_LinkPoints;
    KtObjStack m_EventObjects;
    KtObjList m_Eyes;

private:
    void FillFog(uint8_t light, uint8_t explored);
    void DeleteMapObjects();
    // Binds an object its list took to this map; deletes one it refused.
    int Bind(KtMapObject* object, int accepted);
    void ReportSkipped(const char* operation, int index, const char* why) const;
    void ComputeMiniMapOffsets();
    template <class Accept>
    int DropSearch(int x, int y, Accept accept);

    KtObject* m_pDrawList = nullptr;
    std::vector<Placement> m_aUnbuilt;
};

static_assert(KtHeroList::kSlots == KtMapBase::kHeroSlots);

extern KtMap* g_apMaps[kMapCount];
extern KtMap* g_pCurMap;

// The 16x16 edge masks of the darkness pass, [mask][row], bit 15 leftmost.
extern uint16_t g_aFogMasks[8][16];
// Fills g_aFogMasks from the two pictures of 16 rows of 16 '0'/'1' characters.
void BuildFogMasks(const char* const pictureA[16], const char* const pictureB[16]);
// The two pictures of the game's masks (an edge bright at the top and a
// corner bright at the top right).
extern const char* const g_aFogPictureA[16];
extern const char* const g_aFogPictureB[16];
// Ladder index of a light level: 1, 3, 5, 8, 40, 56, 72 give 0..6, others 7.
int LightIndex(uint8_t level);
