#pragma once
// The current map as the objects, items, characters, spells, enemies and heroes
// see it: the tile map with its light and index, and the object, hero and
// enemy services of the composed map (KtMap), which implements them.
#include <cstdint>

#include "world/map/MapInfo.h"
#include "world/map/TileMap.h"

class KtCharacter;
class KtEnemy;
class KtEventObject;
class KtHeroBase;
class KtHeroTargets;
class KtItem;
class KtMapObject;
class KtObject;

// One byte per half tile, [row][column]: the map's light or explored buffer.
using LightGrid = uint8_t[256][256];

// In the dark: light value above 8 at the point's half tile, or off the grid.
bool IsPointInDark(const LightGrid& light, int x, int y);

// List types of AddObject and InsertObject.
enum MapListType : int {
    kListEnemies = 1,
    kListEffects = 2,
    kListHeroes = 3,
    kListItems = 5,
    kListLinkPoints = 6,
    kListChests = 7,
    kListLowerDecorations = 8,
    kListUpperDecorations = 9,
    kListEventObjects = 10,
    kListPassages = 11,
    kListGates = 12,
    kListEyes = 13,
};

// Light levels, lit to black.
enum LightLevel : uint8_t { kLight1 = 1, kLight3 = 3, kLight5 = 5, kLightSeen = 8, kLight40 = 40, kLight56 = 56, kLight72 = 72, kLightNever = 120 };

class KtMapBase : public KtTileMap {
public:
    explicit KtMapBase(int mapIndex) : m_nMapIndex(mapIndex) {}

    int GetMapKind() const { return g_aMapInfo[m_nMapIndex].nMapKind; }
    int GetMapIndex() const { return m_nMapIndex; }

    // Objects. AddObject takes ownership of every object but a hero: an object
    // it refuses is deleted and 0 returned.
    virtual int AddObject(KtObject* object, int type) = 0;
    virtual KtItem* FindLitItem(int x, int y) const = 0;
    virtual KtItem* TakeItemFromCell(int x, int y) = 0;
    virtual int DropItemNear(int x, int y, KtItem* item) = 0;
    virtual int DropItemNearFree(int x, int y, KtItem* item) = 0;
    virtual KtEventObject* FindEventObject(int number) const = 0;
    virtual int HasObjectAt(int x, int y, int type, int value) const = 0;
    virtual int OpenChestAt(int x, int y) = 0;
    virtual int SealPassageAt(int x, int y) = 0;
    virtual void SelectEyesInRect(int x0, int y0, int x1, int y1) = 0;
    virtual void DrawMiniMapDot(uint16_t* buffer, int x, int y, uint16_t rgb565) const = 0;
    // The first of the monster passages and power gates; ListNext gives the others.
    virtual KtMapObject* FirstPassageOrGate() const = 0;

    // Where a traveller lands: the walkable cell nearest the tile, the one
    // nearest link point n, the one nearest power gate n (0 when that gate is
    // not active); (1, 1) when there is none.
    virtual void FindFreeCell(int& x, int& y) const = 0;
    virtual void FindLinkPointCell(int number, int& outX, int& outY) const = 0;
    virtual int FindGateCell(int number, int& outX, int& outY) const = 0;

    // Heroes and enemies: the character in a list slot, or null.
    static constexpr int kHeroSlots = 20;
    virtual KtHeroBase* HeroInSlot(int slot) const = 0;
    virtual int HeroCount() const = 0;
    // A hero into the first free slot: 0 when all are used (the hero stays outside).
    virtual int AddHero(KtHeroBase* hero) = 0;
    virtual void ClearHeroSlot(int slot) = 0;
    // The rubber band over the heroes; four -1 bounds deselect every local hero.
    virtual void SelectHeroesInRect(int x0, int y0, int x1, int y1) = 0;
    // The heroes as the targets of missiles and spell objects.
    virtual KtHeroTargets& HeroTargets() = 0;
    virtual KtCharacter* EnemyInSlot(int slot) const = 0;
    virtual int CountOfKind(int row) const = 0;
    // A monster of that row and level made at the pixel and added to the map
    // (in a network game its spawn goes to the others); 1 when it came.
    virtual int SpawnMonster(int x, int y, int row, int level, int speedVariation, int rateVariation) = 0;
    // The hero and enemy lists' queries, hits and healing.
    virtual KtHeroBase* HeroAtTile(int tileX, int tileY) const = 0;
    virtual int NearestLivingHero(int tileX, int tileY) const = 0;
    virtual int StrikeHeroAt(int tileX, int tileY, int direction, int power, int roll, int attackerSkill) = 0;
    virtual void AreaMagicHit(int tileX, int tileY, int range, int direction, int damage) = 0;
    virtual void HealArea(int tileX, int tileY, int magicLevel) = 0;
    virtual KtEnemy* EnemyAtTile(int x, int y) const = 0;
    virtual int EnemyNextTo(int x, int y, int direction) const = 0;
    virtual int NearestEnemy(int x, int y) const = 0;
    virtual int NearestEnemyWithin(int x, int y, int radius) const = 0;
    virtual int HitByBlow(int tileX, int tileY, int direction, int attack, int roll, int skill, int mapIndex, int heroLevel) = 0;
    virtual int HitByMissile(int x, int y, int direction, int attack, int accuracy, int heroLevel, int apply) = 0;
    virtual int HitBySplash(int x, int y, int direction, int power, int heroLevel) = 0;

    LightGrid m_aLight;
    int32_t m_nMapIndex = 0;
};

// The map the play window shows, and entry n of the world's maps (null
// outside 0..kMapCount - 1 or where none is loaded).
KtMapBase* CurrentMap();
KtMapBase* MapAt(int n);

// Where CurrentMap and MapAt look: the composed map, which keeps the world's
// maps, registers its lookups when the program starts.
struct KtMapDirectory {
    KtMapBase* (*current)() = nullptr;
    KtMapBase* (*entry)(int n) = nullptr;
};
void SetMapDirectory(KtMapDirectory directory);

// Tells the sound manager the current map and its view origin; called whenever
// either changes.
void UpdateSoundListener();
