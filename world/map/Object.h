#pragma once
// The roots of everything that lives on a map: KtObject (position, draw-list
// link, the per-step contract) and KtMapObject (list link, owning map, kind).
#include <cstdint>

class KtMapBase;

class KtObject {
public:
    KtObject() = default;
    KtObject(const KtObject&) = delete;
    KtObject& operator=(const KtObject&) = delete;
    virtual ~KtObject();

    // One 40 ms step; 0 tells the holder to unlink and delete the object.
    virtual int Update() = 0;
    // Draws into the map view at the position minus its map's view origin.
    virtual void Draw() = 0;

    KtObject* m_pDrawNext = nullptr;  // next object of the map's draw list
    int32_t m_nX = 0, m_nY = 0;       // pixels; y is the draw-order key
    int32_t m_nTileX = 0, m_nTileY = 0;
    int32_t m_nWord0 = 0, m_nWord1 = 0, m_nWord2 = 0, m_nWord3 = 0;  // per class
    KtObject* m_pListNext = nullptr;  // next object of the list that holds it
};

// Class codes of the map objects, read where one list holds several classes.
enum MapObjectKind : uint8_t {
    kKindEquipItem = 0,
    kKindStackItem = 1,
    kKindEventObject = 2,
    kKindOther = 4,
    kKindLinkPoint = 5,
    kKindMonsterPassage = 6,
    kKindChest = 7,
    kKindPowerGate = 8,
    kKindFarSightEye = 9,
};

class KtMapObject : public KtObject {
public:
    KtMapObject() = default;

    // Binds the object to entry n of g_apMaps.
    void SetMap(int n);
    uint8_t GetKind() const { return m_nKind; }
    KtMapObject* ListNext() const { return static_cast<KtMapObject*>(m_pListNext); }

    KtMapBase* m_pMap = nullptr;
    int32_t m_nMapIndex = 0;

protected:
    uint8_t m_nKind = kKindOther;
};
