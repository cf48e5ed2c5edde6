// A hero's items: using goods by their row, dropping belongings at death,
// healing, and taking the item on the cursor handed to the hero's portrait.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Shell.h"
#include "engine/Sound.h"
#include "engine/SoundNumbers.h"
#include "platform/Cp949.h"
#include "world/heroes/PartyHero.h"
#include "world/heroes/HeroControlSeams.h"
#include "world/heroes/HeroSeams.h"
#include "world/magic/MagicTable.h"
#include "world/magic/SpellEffects.h"
#include "world/map/Effect.h"
#include "world/map/MapBase.h"

namespace {

constexpr int kWealthStacks = 10, kWealthAmount = 2000;

void PlaySound(int number) { g_Sound.Play(number, 0, kVolumeFull); }

void Fill(int32_t& value, int add, int max) { value = std::min(value + add, max); }


void ShowMessage(const char* text) {
    if (KtHeroScreen* screen = g_HeroScreen.Get()) screen->ShowMessage(text);
}

}  // namespace

// --- using goods ---------------------------------------------------------------------------

void KtPartyHero::UseItem(int slot, int mapUse) {
    if (m_nAction == kHeroLearning) {
        PlaySound(kSoundRefused);
        return;
    }
    KtStackItem* stack = GetBagItem(slot);
    if (!stack) return;
    // A dead hero (kept selected in a network game) must not use up its belt.
    if (!m_bAlive) {
        PlaySound(kSoundRefused);
        return;
    }
    const int kind = stack->GetKind(), row = stack->GetRow();
    if (!mapUse && (kind == kItemMagic || kind == kItemSpecial || row == kTalismanStrikeRow || row == kTalismanGuardRow)) {
        PlaySound(kSoundRefused);
        return;
    }
    if (!ApplyGoods(row, mapUse)) return;
    if (kind != kItemMagic && kind != kItemMoney && kind != kItemQuest) UseBagItem(slot);
    RedrawStats();
}

bool KtHeroBase::ApplyGoods(int row, int mapUse) {
    // The use sparkle shows only on the map.
    const auto marker = [&] {
        if (mapUse) StartEffect(row);
    };
    const auto raise = [&](int attribute, int n) { m_aBase[attribute] += n; };
    const auto fillBoth = [&](int percent) {
        Fill(m_nLife, m_nMaxLife * percent / 100, m_nMaxLife);
        Fill(m_nMana, m_nMaxMana * percent / 100, m_nMaxMana);
    };
    switch (row) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9:
        if (m_nMana <= 0) {
            PlaySound(kSoundRefused);
            return false;
        }
        StartEffect(row);
        return true;
    case 10: PlaySound(kSoundCure); Fill(m_nLife, m_nMaxLife / 2, m_nMaxLife); break;
    case 11: m_nLife = m_nMaxLife; PlaySound(kSoundCure); break;
    case 12: PlaySound(kSoundCure); Fill(m_nMana, m_nMaxMana / 2, m_nMaxMana); break;
    case 13: m_nMana = m_nMaxMana; PlaySound(kSoundCure); break;
    case 14: PlaySound(kSoundCure); fillBoth(35); break;
    case 15: PlaySound(kSoundCure); fillBoth(70); break;
    case 16: PlaySound(kSoundCure); fillBoth(100); break;
    case 17:
        PlaySound(kSoundCure);
        raise(kHealth, 1);
        RecalcStats();
        fillBoth(100);
        break;
    case 18: case 19: case 20: case 22: {
        static constexpr int kRaised[] = {kBrain, kStrength, kHealth, -1, kDexterity};
        PlaySound(kSoundPill);
        raise(kRaised[row - 18], 1);
        RecalcStats();
        break;
    }
    case 21:
        PlaySound(kSoundPill);
        raise(kMagic, 1);
        RecalcStats();
        m_nMana = m_nMaxMana;
        break;
    case kSpiritStrikeRow: case kFireStrikeRow: case kCrystalRow:
    case 25: case 26: case kClairvoyanceRow:
        // A special item whose effect still runs stays in the bag.
        if (m_Effects.EffectAt(row)) return false;
        if (g_bMultiPlay && IsSpecialGoodsRow(row)) SendGoodsUse(row);
        StartEffect(row);
        return true;
    case kTalismanStrikeRow:
        if (g_bMultiPlay) SendGoodsUse(row);
        PlaySound(kSoundTalisman);
        StartEffect(row);
        return true;
    case kTalismanGuardRow:
        PlaySound(kSoundTalisman);
        StartEffect(row);
        return true;
    case 31:
        PlaySound(kSoundTalisman);
        raise(kBrain, 10);
        RecalcStats();
        break;
    case 32:
        PlaySound(kSoundTalisman);
        for (int a = 0; a < kAttributeCount; ++a) raise(a, 1);
        RecalcStats();
        break;
    case kWealthTalismanRow:
        PlaySound(kSoundTalisman);
        for (int i = 0; i < kWealthStacks; ++i) {
            auto* money = new KtStackItem(kMoneyRow, m_nX, m_nY, kWealthAmount);
            if (!DropItem(money)) delete money;
        }
        break;
    case 34:
        PlaySound(kSoundTalisman);
        raise(kHealth, 5);
        RecalcStats();
        fillBoth(100);
        break;
    default:
        if (IsCastRow(row)) {
            if (m_nMana < MagicOfRow(row).nManaCost) {
                PlaySound(kSoundRefused);
                return false;
            }
            StartEffect(row);
        }
        // Money and quest items do nothing when used.
        return true;
    }
    marker();
    return true;
}

// --- dropping and healing -------------------------------------------------------------------

int KtHeroBase::DropItem(KtItem* item) { return item && m_pMap && m_pMap->DropItemNearFree(m_nTileX, m_nTileY, item); }

void KtPartyHero::DropAll() {
    // A piece the map has no room for stays with the hero rather than vanishing.
    std::vector<KtEquipItem*> carried;
    for (KtItem* p = m_pCarried; p; p = p->m_pNext) carried.push_back(static_cast<KtEquipItem*>(p));
    std::vector<KtEquipItem*> kept;
    for (KtEquipItem* piece : carried) {
        TakeCarried(piece);
        if (!DropItem(piece)) kept.push_back(piece);
    }
    for (KtEquipItem* piece : kept) AddItem(piece);
    for (KtStackItem*& stack : m_apBag) {
        if (!stack || stack->GetKind() == kItemMagic) continue;
        if (DropItem(stack)) stack = nullptr;
    }
    RedrawStats();
}

void KtPartyHero::Heal(int n) {
    Fill(m_nLife, n, m_nMaxLife);
    if (KtEffect* glow = m_Effects.EffectAt(kHealSlot)) glow->Restart();
    else m_Effects.PutEffect(kHealSlot, MakeHealGlow());
    RedrawStats();
}

// --- the held item handed to this hero ----------------------------------------------------------

int KtPartyHero::GiveHeldItem() {
    KtPortraitScreen* screen = g_PortraitScreen.Get();
    KtItem* held = screen ? screen->HeldItem() : nullptr;
    if (!held) return 0;
    if (held->GetKind() == kItemMagic || !m_bAlive) {
        PlaySound(kSoundRefused);
        return 0;
    }
    KtHeroBase* shown = screen->ShownCharacter();
    if (!shown || shown == this) return 0;
    if (shown->m_pMap != m_pMap) {
        PlaySound(kSoundRefused);
        ShowMessage(platform::Cp949Text("다른지역에 있어서 줄수 없습니다").c_str());
        return 0;
    }
    if (held->GetCategory() == kKindStackItem) {
        if (!HasFreeBagSlot()) {
            ShowMessage(platform::Cp949Text("아이템을 받을 자리가 없습니다").c_str());
            return 0;
        }
    } else if (m_nCarryLimit - GetCarriedWeight() < static_cast<KtEquipItem*>(held)->GetWeight()) {
        ShowMessage(platform::Cp949Text("소유량 초과로 줄수 없습니다").c_str());
        return 0;
    }
    if (!AddItem(held)) return 0;
    screen->ReleaseHeldItem();
    return 1;
}
