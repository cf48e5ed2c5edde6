// The interaction at the end of a go-and-act route: picking up, talking,
// passing link points and power gates, and opening chests.
#include <cstdlib>
#include <string>

#include "engine/Display.h"
#include "engine/Shell.h"
#include "engine/Sound.h"
#include "engine/SoundNumbers.h"
#include "platform/Cp949.h"
#include "world/heroes/Hero.h"
#include "world/heroes/HeroSeams.h"
#include "world/map/MapBase.h"
#include "world/objects/MapObjectKinds.h"

namespace {

// Where a talk puts the person in the view: tiles from the left and the top.
constexpr int kTalkViewLeft = 6, kTalkViewTop = 4;

void ShowMessage(const char* utf8) {
    if (KtHeroScreen* screen = g_HeroScreen.Get()) screen->ShowMessage(platform::Cp949Text(utf8).c_str());
}

}  // namespace

uint8_t KtHero::ActOnTarget() {
    const int x = m_nTargetTileX, y = m_nTargetTileY;
    const int dx = std::abs(x - m_nTileX), dy = std::abs(y - m_nTileY);
    if (!m_pMap || dx > 1 || dy > 1 || (dx == 0 && dy == 0)) return kHeroIdle;
    if (!m_pMap->HasObjectAt(x, y, m_nActKind, m_nActValue)) return kHeroIdle;
    switch (m_nActKind) {
    case kKindEquipItem: return PickUpEquipment(x, y);
    case kKindStackItem: return PickUpGoods(x, y);
    case kKindEventObject: return TalkTo(m_nActValue);
    case kKindLinkPoint: {
        const int map = m_nActValue / 10;
        if (!IsMapOfCurrentWorld(map)) return kHeroIdle;
        int destX = 1, destY = 1;
        MapAt(map)->FindLinkPointCell(m_nActValue % 10, destX, destY);
        return PrepareTravel(map, destX, destY);
    }
    case kKindChest: return kHeroBlowA;  // the strike on the chest's cell opens it
    case kKindPowerGate: {
        const int map = m_nActValue / 10;
        if (!IsMapOfCurrentWorld(map)) return kHeroIdle;
        int destX = 1, destY = 1;
        if (!MapAt(map)->FindGateCell(m_nActValue % 10, destX, destY)) {
            ShowMessage("반대편 공력의 문이 작동하고 있지 않습니다");
            return kHeroIdle;
        }
        g_Sound.PlayAt(kSoundPowerGate, m_nMapIndex, m_nTileX, m_nTileY, 0);
        return PrepareTravel(map, destX, destY);
    }
    default: return kHeroIdle;
    }
}

uint8_t KtHero::PickUpEquipment(int x, int y) {
    KtItem* item = m_pMap->FindLitItem(x, y);
    if (!item || item->GetCategory() != kKindEquipItem) return kHeroIdle;
    if (m_nCarryLimit - GetCarriedWeight() < static_cast<KtEquipItem*>(item)->GetWeight()) {
        ShowMessage("무거워서 가질 수 없습니다");
        PlayTooHeavyVoice();
        return kHeroIdle;
    }
    TakeFromCell(x, y);
    return kHeroIdle;
}

uint8_t KtHero::PickUpGoods(int x, int y) {
    // A stack of the same row could take it, but the bag must have room.
    if (!HasFreeBagSlot()) {
        ShowMessage("아이템을 넣을 자리가 없습니다");
        return kHeroIdle;
    }
    TakeFromCell(x, y);
    return kHeroIdle;
}

void KtHero::TakeFromCell(int x, int y) {
    KtItem* item = m_pMap->TakeItemFromCell(x, y);
    if (!item) return;
    if (g_bMultiPlay) item->SendChange(kItemChangeTaken);
    // Only an empty stack is refused; nothing is left of it.
    if (!AddItem(item)) delete item;
    RedrawStats();
}

uint8_t KtHero::TalkTo(int number) {
    if (m_pMap != CurrentMap() || CurrentPlayMode() != kPlayModeMap) return kHeroIdle;
    KtEventObject* person = m_pMap->FindEventObject(number);
    KtHeroScreen* screen = g_HeroScreen.Get();
    if (!person || !screen || !screen->StartObjectEvent(this, person)) return kHeroIdle;
    m_pMap->SetViewOrigin(person->m_nTileX - kTalkViewLeft, person->m_nTileY - kTalkViewTop);
    UpdateSoundListener();
    screen->RequestFullRedraw();
    return kHeroIdle;
}
