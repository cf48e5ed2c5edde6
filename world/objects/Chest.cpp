/*
 * Takes a chest from closed through opening to open. Open sets m_bOpened, frees the cell and drops
 * the loot at once; Update notices the flag on a later step and plays the animation. OpenQuietly
 * jumps straight to the end state. Draw goes by m_bOpened and the counter rather than by the
 * state.
 */
#include "world/objects/Chest.h"

#include <new>

#include "engine/Shell.h"
#include "engine/Sound.h"
#include "engine/SoundNumbers.h"
#include "world/items/Item.h"
#include "world/map/MapBase.h"
#include "world/map/MapObjectDraw.h"
#include "world/map/ShortAnims.h"

namespace {
constexpr int kDustAnimation = 29;  // g_aGosMgcEff
}  // namespace

KtChest::KtChest(int tileX, int tileY, int lootKind, int picture, int lootValue)
    : m_nLootKind(lootKind), m_nPicture(picture), m_nLootValue(lootValue) {
    m_nKind = kKindChest;
    m_nTileX = tileX;
    m_nTileY = tileY;
    m_nX = tileX * 32 + 16;
    m_nY = tileY * 32 + 16;
}

int KtChest::Frames() const { return FrameCount(AnimationOf(g_aGosSprite, m_nPicture)); }

void KtChest::FreeCell() {
    if (m_pMap) m_pMap->SetCellAttribute(m_nTileX, m_nTileY, kCellWalkable);
}

int KtChest::Update() {
    if (m_nState == kClosed) {
        if (m_bOpened) {
            m_nState = kOpening;
            m_nCounter = 0;
        }
        return 1;
    }
    if (m_nState != kOpening) return 1;
    // The counter is 0 only on the first opening step, so the dust is added once.
    if (m_nCounter == 0 && m_pMap)
        m_pMap->AddObject(new KtOneShotAnim(m_nX, m_nY + 1, kDustAnimation, 1), kListEffects);
    ++m_nCounter;
    // Two steps a frame: with 5 frames the chest is open at counter 8, which holds on frame 4, the
    // last.
    if (m_nCounter / 2 >= Frames() - 1) m_nState = kOpen;
    return 1;
}

void KtChest::Open() {
    // A repeated call ends here, so the loot cannot be made twice.
    if (m_bOpened) return;
    m_bOpened = 1;
    FreeCell();
    g_Sound.PlayAt(kSoundChestOpen, m_nMapIndex, m_nTileX, m_nTileY, 0);
    if (IsNetworkClient()) return;
    KtItem* loot = MakeLoot();
    // With no cell left anywhere near, the item is still ours.
    if (loot && !(m_pMap && m_pMap->DropItemNear(m_nTileX, m_nTileY, loot))) delete loot;
}

void KtChest::OpenQuietly() {
    m_bOpened = 1;
    FreeCell();
    m_nState = kOpen;
    // The same counter the played opening stops at, 8 for 5 frames; without frames it stays 0.
    m_nCounter = Frames() > 0 ? (Frames() - 1) * 2 : 0;
}

int KtChest::IsInDark() const { return !m_pMap || IsPointInDark(m_pMap->m_aLight, m_nX, m_nY); }

KtItem* KtChest::MakeLoot() const {
    if (m_nLootKind == kLootMoney) {
        // An amount of 0 or less means an empty chest. Otherwise a value of 7 gives 70 money.
        if (m_nLootValue <= 0) return nullptr;
        return new (std::nothrow) KtStackItem(kMoneyRow, m_nX, m_nY, m_nLootValue * 10);
    }
    if (m_nLootKind != kLootItem) return nullptr;
    const int row = ItemRowOf(m_nLootValue);
    if (IsEquipNumber(m_nLootValue)) return new (std::nothrow) KtEquipItem(row, m_nX, m_nY, 0);
    // The nothrow new may return null, which Open treats like no loot.
    return new (std::nothrow) KtStackItem(row, m_nX, m_nY, 1);
}

void KtChest::Draw() {
    if (!m_pMap) return;
    const GosAnimation& picture = AnimationOf(g_aGosSprite, m_nPicture);
    const int sx = ScreenX(*m_pMap, m_nX), sy = ScreenY(*m_pMap, m_nY);
    if (!m_bOpened) {
        const SpritePlace closed = PlaceAtHot(picture, 0, sx, sy);
        Blit(closed, MapViewDrawRleShadow, 2, 4);
        if (m_bOutline) BlitOutline(closed, kObjectOutline);
        Blit(closed, MapViewDrawRle);
    } else {
        // The shadow takes the last frame throughout the opening, while the picture over it
        // advances.
        Blit(PlaceAtHot(picture, Frames() - 1, sx, sy), MapViewDrawRleShadow, 2, 2);
        Blit(PlaceAtHot(picture, m_nCounter / 2, sx, sy), MapViewDrawRle);
    }
    // The outline lasts for one draw; ShowOutline must be called again for the next.
    m_bOutline = 0;
}
