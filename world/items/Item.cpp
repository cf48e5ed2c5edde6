/*
 * Draws items on the ground, writes their drops and pickups to the change stream and keeps
 * durability and counts in range. A change waits in m_nPendingChange until Update sends it, built
 * from the item's state at that moment. The constructors derive the tile from the pixel position
 * and the icon from the table row; after that the two positions are set separately, and ground
 * drawing and records read the tile.
 */
#include "world/items/Item.h"

#include <algorithm>
#include <limits>

#include "engine/Display.h"
#include "engine/Gos.h"
#include "engine/NetSession.h"
#include "engine/Shell.h"
#include "engine/SpriteDraw.h"
#include "world/map/MapBase.h"

namespace {
constexpr uint32_t kOutlineColour = 0xC70FC70F;  // RGB565 pair
}

// --- KtItem -------------------------------------------------------------------

int KtItem::Update() {
    // There is room for one pending type, so a second MarkChange before this runs replaces the
    // first. Resetting to -1 makes each change go out once.
    if (m_nPendingChange != -1) {
        SendChange(m_nPendingChange);
        m_nPendingChange = -1;
    }
    return 1;
}

// The bytes put here must match ItemChangePayloadSize and the read order in ReadItemChange. The
// item's kind travels in the header's class field, so the payload leaves it out. A result of 1
// means the type is known, even when PutRecordHeader refused and no payload followed.
int KtItem::SendChange(int type) {
    ItemRecord record;
    MakeRecord(record);
    const NetRecordHeader header = KtNetSession::PackHeader(kItemChangeKind, 0, uint32_t(type), record.nKind);
    if (type == kItemChangeDropped) {
        if (g_NetSession.PutRecordHeader(header, ItemChangePayloadSize(type))) {
            g_NetSession.PutByte(record.nRow);
            g_NetSession.PutByte(record.nTileX);
            g_NetSession.PutByte(record.nTileY);
            g_NetSession.PutDword(uint32_t(record.nValue));
        }
        return 1;
    }
    if (type == kItemChangeTaken) {
        if (g_NetSession.PutRecordHeader(header, ItemChangePayloadSize(type))) {
            g_NetSession.PutByte(record.nTileX);
            g_NetSession.PutByte(record.nTileY);
        }
        return 1;
    }
    return 0;
}

void KtItem::SetTile(int tileX, int tileY) {
    m_nTileX = tileX;
    m_nTileY = tileY;
}

void KtItem::SetPixelPos(int x, int y) {
    m_nX = x;
    m_nY = y;
}

int KtItem::IsLit() const {
    if (!m_pMap || m_nTileX < 0 || m_nTileY < 0 || m_nTileX >= kItemTileLimit || m_nTileY >= kItemTileLimit)
        return 0;
    // The light grid has two entries per tile each way: tile (5, 3) reads m_aLight[6][10].
    return m_pMap->m_aLight[2 * m_nTileY][2 * m_nTileX] & 1;
}

void KtItem::DrawGround(int set, int frame) {
    uint16_t* buffer = g_Display.m_pPixels;
    if (!buffer || !m_pMap || set < 0 || set >= int(std::size(g_aGosItem))) return;
    const GosAnimation& animation = g_aGosItem[set];
    const GosFrame* picture = GosFrameAt(animation, uint32_t(frame));
    if (!picture || frame >= animation.m_nFrames) return;
    const int w = animation.m_nWidth, h = animation.m_nHeight;
    const int sx = 16 + (m_nTileX - m_pMap->m_nViewLeft) * 32;
    const int sy = 16 + (m_nTileY - m_pMap->m_nViewTop) * 32;
    // Order matters: the shadow lies lowest, then four outline copies shifted by one pixel, then
    // the picture, which leaves only a thin rim of them visible.
    MapViewDrawRleShadow(sx + 3, sy + 3, picture->m_pRows, buffer, w, h, 0);
    if (m_bOutline) {
        static constexpr int kOffsets[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const auto& d : kOffsets)
            MapViewDrawRleSolid(sx + d[0], sy + d[1], picture->m_pRows, buffer, w, h, 0, kOutlineColour);
        // The highlight lasts one draw and must be asked for again; the early returns above leave
        // it set.
        m_bOutline = 0;
    }
    MapViewDrawRle(sx, sy, picture->m_pRows, buffer, w, h, 0);
}

// --- KtEquipItem --------------------------------------------------------------

KtEquipItem::KtEquipItem(int row, int x, int y, int durability) {
    m_nKind = kKindEquipItem;
    m_nRow = row;
    m_nX = x;
    m_nY = y;
    m_nTileX = x / 32;
    m_nTileY = y / 32;
    // Record() looks up the table by m_nRow, so the row has to be assigned before this.
    m_nIconSet = Record().nIconSet;
    m_nIconFrame = Record().nIconFrame;
    m_nDurability = durability != 0 ? durability : Record().nDurability;
}

void KtEquipItem::Draw() { DrawGround(Record().nGroundSet, Record().nGroundFrame); }

void KtEquipItem::MakeRecord(ItemRecord& out) const {
    // Rows up to 111 and tiles below 128 fit a byte; a larger tile would lose its high bits.
    out = {kKindEquipItem, uint8_t(m_nRow), uint8_t(m_nTileX), uint8_t(m_nTileY), m_nDurability};
}

// Rounds tenths up: 10 gives 9 / 10 + 1 = 1, while 11 gives 2.
int KtEquipItem::GetDurability() const { return m_nDurability <= 0 ? 0 : (m_nDurability - 1) / 10 + 1; }

int KtEquipItem::ReduceDurability(int n) {
    // The subtraction runs in 64 bits so it cannot overflow. The result may fall below 0, which
    // GetDurability shows as 0.
    m_nDurability = int32_t(std::clamp<int64_t>(int64_t(m_nDurability) - n, std::numeric_limits<int32_t>::min(),
                                                std::numeric_limits<int32_t>::max()));
    return m_nDurability > 0;
}

// --- KtStackItem --------------------------------------------------------------

KtStackItem::KtStackItem(int row, int x, int y, int count) {
    m_nKind = kKindStackItem;
    m_nRow = row;
    m_nX = x;
    m_nY = y;
    m_nTileX = x / 32;
    m_nTileY = y / 32;
    m_nCount = count;
    m_nIconSet = Record().nIconSet;
    UpdateMoneyFrame();
}

// Must run after every change of m_nCount, or the icon keeps the picture of the old amount.
void KtStackItem::UpdateMoneyFrame() {
    m_nIconFrame = Record().nIconFrame + (m_nRow == kMoneyRow ? MoneyFrameOffset(m_nCount) : 0);
}

void KtStackItem::Draw() {
    const int offset = m_nRow == kMoneyRow ? MoneyFrameOffset(m_nCount) : 0;
    DrawGround(Record().nGroundSet, Record().nGroundFrame + offset);
}

void KtStackItem::MakeRecord(ItemRecord& out) const {
    out = {kKindStackItem, uint8_t(m_nRow), uint8_t(m_nTileX), uint8_t(m_nTileY), m_nCount};
}

int KtStackItem::AddCount(int n) {
    m_nCount = int32_t(std::clamp<int64_t>(int64_t(m_nCount) + n, std::numeric_limits<int32_t>::min(),
                                           std::numeric_limits<int32_t>::max()));
    UpdateMoneyFrame();
    return m_nCount != 0;
}

// The larger part stays here: 7 pieces split into 4 kept and 3 new. A single piece gives null and
// changes nothing. The caller owns the new stack, which is in no list yet.
KtStackItem* KtStackItem::Split() {
    const int half = m_nCount / 2;
    if (half <= 0) return nullptr;
    m_nCount -= half;
    UpdateMoneyFrame();
    return new KtStackItem(m_nRow, m_nX, m_nY, half);
}
