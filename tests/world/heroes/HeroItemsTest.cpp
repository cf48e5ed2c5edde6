// A hero's items and interactions: goods used by their row, belongings
// dropped at death, healing, the go-and-act interactions and the held item
// handed to a portrait.
#include <gtest/gtest.h>

#include <string>

#include "engine/Display.h"
#include "platform/Cp949.h"
#include "tests/support/FakeSeams.h"
#include "tests/world/heroes/HeroFixture.h"
#include "world/heroes/HeroControlSeams.h"
#include "world/items/ItemTables.h"
#include "world/magic/MagicTable.h"
#include "world/objects/MapObjectKinds.h"

namespace {

// State shared by the fake screen, which writes it or answers from it, and the tests, which set or
// read it. It outlives a single test, so SetUp puts each of these variables back to its start
// value.
std::string g_sMessage;
int g_nStarts = 0;
int g_nStartAnswer = 1;
// Borrowed pointer: nothing here deletes through it. After a refused handover the test still owns
// the item; after an accepted one the receiving hero holds it.
KtItem* g_pHeld = nullptr;
KtHeroBase* g_pShown = nullptr;
int g_nReleases = 0;
int g_nPlayMode = 1;
// Built on the variable itself, because a test switches g_nPlayMode halfway and expects the next
// action to see the new mode.
FakePlayMode g_TestMode(g_nPlayMode);

std::string Cp949(const char* utf8) { return platform::Utf8ToCp949(utf8); }

class HeroItemsTest : public HeroTest {
protected:
    // The base must run first: it gives g_HeroScreen a null screen, which would undo the fake
    // installed here.
    void SetUp() override {
        HeroTest::SetUp();
        g_sMessage.clear();
        g_nStarts = g_nReleases = 0;
        g_nStartAnswer = 1;
        g_pHeld = nullptr;
        g_pShown = nullptr;
        g_nPlayMode = 1;
        g_HeroScreen.Give(&screen_);
        g_PortraitScreen.Give(&screen_);
        g_PlayModeSource.Give(&g_TestMode);
    }
    // The two screen seams point at a member of this fixture and must be emptied before it is
    // destroyed; the maps go afterwards, in the base.
    void TearDown() override {
        g_HeroScreen.Give(nullptr);
        g_PortraitScreen.Give(nullptr);
        g_PlayModeSource.Give(nullptr);
        HeroTest::TearDown();
    }

    struct Screen : FakeHeroScreen {
        void ShowMessage(const char* text) override { g_sMessage = text; }
        // Counts the request before answering, so g_nStarts also includes events that were refused
        // with an answer of 0.
        int StartObjectEvent(KtHeroBase*, KtEventObject*) override {
            ++g_nStarts;
            return g_nStartAnswer;
        }
        KtItem* HeldItem() override { return g_pHeld; }
        KtHeroBase* ShownCharacter() override { return g_pShown; }
        void ReleaseHeldItem() override {
            g_pHeld = nullptr;
            ++g_nReleases;
        }
    } screen_;

    // Light is kept apart from the cell attributes, in a grid twice as fine as the tiles: tile (4,
    // 3) reads cell [6][8]. Filling it with 1 keeps darkness from refusing a pickup unless a test
    // clears a cell.
    KtMap& LitMap(int n, int width, int height) {
        KtMap& map = OpenTextMap(n, width, height);
        for (auto& row : map.m_aLight)
            for (auto& cell : row) cell = 1;
        return map;
    }
    // Acts on the target as the end of a go-and-act route does.
    static uint8_t Act(KtHero& hero, int x, int y, int kind, int value) {
        // The fields an order would fill are set by hand, so the hero acts from where it stands
        // without walking. The return value is the action to take next; it is not applied to the
        // hero here.
        hero.m_nTargetTileX = x;
        hero.m_nTargetTileY = y;
        hero.m_nActKind = kind;
        hero.m_nActValue = value;
        return hero.ActOnTarget();
    }
    static void FillBag(KtHero& hero) {
        // PutInBag hands back what the slot held before, and the caller must delete it; deleting
        // null for an empty slot is harmless. Each slot gets a different row, starting at 50, and
        // earlier contents are lost.
        for (int s = 0; s < KtInventory::kBagSlots; ++s) delete hero.PutInBag(new KtStackItem(50 + s, 0, 0, 1), s);
    }
};

// --- using goods -------------------------------------------------------------------------

struct UseCase {
    const char* name;
    // mapUse is the second argument of UseItem: 1 for a use on the map from the belt, 0 for a use
    // inside the view.
    int row, count, mapUse;
    bool consumed;
};

TEST_F(HeroItemsTest, UsingGoodsConsumesOnlyWhatTheRowAllows) {
    const UseCase cases[] = {
        {"buff potion", 0, 2, 1, true},
        {"life potion in the view", 10, 1, 0, true},
        {"pill", 18, 3, 1, true},
        {"talisman on the belt", 30, 1, 1, true},
        {"talisman in the view", 30, 1, 0, false},
        {"special in the view", 25, 1, 0, false},
        {"magic in the view", 35, 5, 0, false},
        {"magic on the belt", 35, 5, 1, false},  // cast, never used up
        {"money", kMoneyRow, 500, 1, false},
        {"quest item", 60, 1, 1, false},
    };
    auto& map = LitMap(0, 8, 8);
    KtHero& hero = PlaceHero(map, 1, 3, 3);
    for (const UseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Mana is refilled for every case so that a magic stays because of its row and not because
        // casting was refused.
        hero.m_nMana = hero.m_nMaxMana = 200;
        delete hero.PutInBag(nullptr, 4);
        delete hero.PutInBag(new KtStackItem(c.row, 0, 0, c.count), 4);
        hero.UseItem(4, c.mapUse);
        // The buff potion goes from 2 to 1. A life potion with count 1 leaves an empty slot, so a
        // null stack is read as 0.
        const int left = c.consumed ? c.count - 1 : c.count;
        const KtStackItem* stack = hero.GetBagItem(4);
        EXPECT_EQ(stack ? stack->GetCount() : 0, left);
    }
}

TEST_F(HeroItemsTest, ARefusedUseConsumesNothing) {
    auto& map = LitMap(0, 8, 8);
    KtHero& hero = PlaceHero(map, 1, 3, 3);
    delete hero.PutInBag(new KtStackItem(0, 0, 0, 1), 0);  // buff potion
    hero.m_nMana = 0;
    hero.UseItem(0, 1);
    EXPECT_EQ(hero.GetBagItem(0)->GetCount(), 1);
    EXPECT_FALSE(hero.Effects().HasBuff(0));

    delete hero.PutInBag(new KtStackItem(10, 0, 0, 1), 1);  // life potion
    hero.m_nLife = 10;
    hero.m_nAction = kHeroLearning;
    hero.UseItem(1, 1);
    EXPECT_EQ(hero.m_nLife, 10);
    hero.m_nAction = kHeroActionDead;
    hero.m_bAlive = 0;
    hero.UseItem(1, 1);
    EXPECT_EQ(hero.m_nLife, 10);
    ASSERT_NE(hero.GetBagItem(1), nullptr);

    // A special item whose effect still runs stays in the bag.
    hero.m_bAlive = 1;
    hero.m_nAction = kHeroIdle;
    delete hero.PutInBag(new KtStackItem(25, 0, 0, 1), 2);
    // The sparkle occupies effect place 25, the same number as the item's row, which is how the
    // running effect is recognised.
    hero.Effects().PutEffect(25, std::make_unique<KtUseSparkle>(0));
    hero.UseItem(2, 1);
    EXPECT_EQ(hero.GetBagItem(2)->GetCount(), 1);

    // A magic needs its mana cost.
    delete hero.PutInBag(new KtStackItem(36, 0, 0, 1), 3);
    // Tests both sides of the limit: one point below the cost gives no order, and mana equal to
    // the cost is enough.
    hero.m_nMana = MagicOfRow(36).nManaCost - 1;
    hero.UseItem(3, 1);
    EXPECT_EQ(hero.m_nOrder, kOrderNone);
    hero.m_nMana = MagicOfRow(36).nManaCost;
    hero.UseItem(3, 1);
    EXPECT_EQ(hero.m_nOrder, kOrderCast);
}

TEST_F(HeroItemsTest, PotionsFillAndShowTheirMarkerOnlyOnTheMap) {
    auto& map = LitMap(0, 8, 8);
    KtHero& hero = PlaceHero(map, 1, 3, 3);
    delete hero.PutInBag(new KtStackItem(10, 0, 0, 2), 0);
    hero.m_nLife = 1;
    // Used in the view, the potion still heals but sets no marker. With a maximum of 200, life
    // goes from 1 to 101; the second potion would reach 201 and is held at 200.
    hero.UseItem(0, 0);
    EXPECT_EQ(hero.m_nLife, 1 + hero.m_nMaxLife / 2);
    EXPECT_EQ(hero.Effects().EffectAt(10), nullptr);
    hero.UseItem(0, 1);
    EXPECT_EQ(hero.m_nLife, hero.m_nMaxLife);  // capped
    EXPECT_NE(hero.Effects().EffectAt(10), nullptr);

    // Attribute raises by items pass 200; the pill of row 21 also fills mana.
    hero.m_aBase[kMagic] = 200;
    hero.m_nMana = 0;
    delete hero.PutInBag(new KtStackItem(21, 0, 0, 1), 1);
    hero.UseItem(1, 1);
    EXPECT_EQ(hero.m_aBase[kMagic], 201);
    EXPECT_EQ(hero.m_nMana, hero.m_nMaxMana);
    // Without this, mana equal to its maximum would also hold if both were 0.
    EXPECT_GT(hero.m_nMaxMana, 0);
}

TEST_F(HeroItemsTest, TheWealthTalismanDropsTenMoneyStacksAroundTheHero) {
    auto& map = LitMap(0, 8, 8);
    KtHero& hero = PlaceHero(map, 1, 3, 3);
    delete hero.PutInBag(new KtStackItem(33, 0, 0, 1), 0);
    hero.UseItem(0, 1);
    EXPECT_EQ(map.CountItems(), 10);
    EXPECT_EQ(hero.GetBagItem(0), nullptr);
}

// --- death, healing ---------------------------------------------------------------------

TEST_F(HeroItemsTest, DropAllKeepsWornItemsAndMagic) {
    auto& map = LitMap(0, 8, 8);
    KtHero& hero = PlaceHero(map, 1, 3, 3);
    delete hero.Equip(new KtEquipItem(5, 0, 0, 0));
    hero.AddItem(new KtEquipItem(6, 0, 0, 0));
    hero.AddItem(new KtEquipItem(60, 0, 0, 0));
    delete hero.PutInBag(new KtStackItem(10, 0, 0, 3), 0);
    delete hero.PutInBag(new KtStackItem(36, 0, 0, 2), 1);
    hero.DropAll();
    EXPECT_EQ(hero.CarriedHead(), nullptr);
    EXPECT_EQ(hero.GetBagItem(0), nullptr);
    EXPECT_NE(hero.GetBagItem(1), nullptr);
    EXPECT_NE(hero.GetWorn(kWornWeapon), nullptr);
    // The two carried pieces, rows 6 and 60, and the potion stack, which counts once although it
    // holds three.
    EXPECT_EQ(map.CountItems(), 3);
}

TEST_F(HeroItemsTest, HealCapsLifeAndRestartsItsGlow) {
    auto& map = LitMap(0, 8, 8);
    KtHero& hero = PlaceHero(map, 1, 3, 3);
    hero.m_nLife = 100;
    hero.Heal(50);
    EXPECT_EQ(hero.m_nLife, 150);
    KtEffect* glow = hero.Effects().EffectAt(44);
    ASSERT_NE(glow, nullptr);
    // Ticked to move the counter on, so the later 0 proves a restart. The unchanged pointer shows
    // that the running glow is reused and not replaced by a second one.
    glow->Tick();
    hero.Heal(100000);
    EXPECT_EQ(hero.m_nLife, hero.m_nMaxLife);
    EXPECT_EQ(hero.Effects().EffectAt(44), glow);
    EXPECT_EQ(glow->GetCounter(), 0);
}

// --- go and act ----------------------------------------------------------------------------

TEST_F(HeroItemsTest, GoodsArePickedUpUnlessTheBagIsFull) {
    auto& map = LitMap(0, 8, 8);
    KtHero& hero = PlaceHero(map, 1, 1, 1);
    map.AddObject(new KtStackItem(10, 5 * 32 + 16, 1 * 32 + 16, 2), kListItems);
    // Walked there by the order.
    hero.SetOrderEx(kOrderAct, 5, 1, kKindStackItem, 10, 0);
    StepUntil(hero, [&] { return map.CountItems() == 0; }, 500);
    ASSERT_NE(hero.FindStack(10), nullptr);
    EXPECT_EQ(hero.FindStack(10)->GetCount(), 2);

    // A full bag refuses with its line, even with a stack of the row inside.
    FillBag(hero);
    delete hero.PutInBag(new KtStackItem(10, 0, 0, 1), 0);
    map.AddObject(new KtStackItem(10, 5 * 32 + 16, 2 * 32 + 16, 1), kListItems);
    EXPECT_EQ(Act(hero, 5, 2, kKindStackItem, 10), kHeroIdle);
    EXPECT_EQ(map.CountItems(), 1);
    // Act returns kHeroIdle for a refusal and for a finished pickup alike, so the item count and
    // the line tell which happened.
    EXPECT_EQ(g_sMessage, Cp949("아이템을 넣을 자리가 없습니다"));
}

TEST_F(HeroItemsTest, EquipmentIsPickedUpWhenLitAndLightEnough) {
    auto& map = LitMap(0, 8, 8);
    KtHero& hero = PlaceHero(map, 1, 3, 3);
    map.AddObject(new KtEquipItem(5, 4 * 32 + 16, 3 * 32 + 16, 0), kListItems);
    map.m_aLight[3 * 2][4 * 2] = 0;  // in the dark
    EXPECT_EQ(Act(hero, 4, 3, kKindEquipItem, 5), kHeroIdle);
    EXPECT_EQ(map.CountItems(), 1);
    map.m_aLight[3 * 2][4 * 2] = 1;
    // No weight may be carried now; RecalcStats below works the limit out again and lets the same
    // item through.
    hero.m_nCarryLimit = 0;
    EXPECT_EQ(Act(hero, 4, 3, kKindEquipItem, 5), kHeroIdle);
    EXPECT_EQ(map.CountItems(), 1);
    EXPECT_EQ(g_sMessage, Cp949("무거워서 가질 수 없습니다"));
    hero.RecalcStats();
    EXPECT_EQ(Act(hero, 4, 3, kKindEquipItem, 5), kHeroIdle);
    EXPECT_EQ(map.CountItems(), 0);
    ASSERT_NE(hero.CarriedHead(), nullptr);
    EXPECT_EQ(hero.CarriedHead()->GetRow(), 5);
}

TEST_F(HeroItemsTest, ATargetMustStandNextToTheHeroAndMatch) {
    auto& map = LitMap(0, 8, 8);
    KtHero& hero = PlaceHero(map, 1, 3, 3);
    map.AddObject(new KtStackItem(10, 5 * 32 + 16, 3 * 32 + 16, 1), kListItems);
    EXPECT_EQ(Act(hero, 5, 3, kKindStackItem, 10), kHeroIdle);  // two cells away
    map.AddObject(new KtStackItem(11, 4 * 32 + 16, 3 * 32 + 16, 1), kListItems);
    EXPECT_EQ(Act(hero, 4, 3, kKindStackItem, 12), kHeroIdle);  // another row
    EXPECT_EQ(map.CountItems(), 2);
}

TEST_F(HeroItemsTest, AClosedChestIsStruck) {
    auto& map = LitMap(0, 8, 8);
    KtHero& hero = PlaceHero(map, 1, 3, 3);
    // The chest stands diagonally from the hero, which counts as next to it. The map keeps the
    // object; the pointer is only held to flip the flag.
    auto* chest = new FakeChest(4, 4);
    map.AddObject(chest, kListChests);
    EXPECT_EQ(Act(hero, 4, 4, kKindChest, 0), kHeroBlowA);
    chest->m_bOpened = 1;
    EXPECT_EQ(Act(hero, 4, 4, kKindChest, 0), kHeroIdle);
}

TEST_F(HeroItemsTest, ALinkPointStartsTravelToItsPartner) {
    auto& map = LitMap(0, 8, 8);
    auto& other = LitMap(1, 10, 10);
    KtHero& hero = PlaceHero(map, 1, 3, 3);
    map.AddObject(new KtLinkPoint(4 * 32 + 16, 3 * 32 + 16, 0, 0, 1, 2), kListLinkPoints);
    other.AddObject(new KtLinkPoint(7 * 32 + 16, 6 * 32 + 16, 2, 0, 0, 0), kListLinkPoints);
    EXPECT_EQ(Act(hero, 4, 3, kKindLinkPoint, 12), kHeroTravel);
    EXPECT_EQ(hero.m_nTravelMap, 1);
    // The arrival tile may be the partner's own or a neighbour, so 6 to 8 across and 5 to 7 down
    // pass.
    EXPECT_LE(std::abs(hero.m_nStepTargetX - 7), 1);
    EXPECT_LE(std::abs(hero.m_nStepTargetY - 6), 1);
    // Travelled by the order: the hero arrives on map 1.
    hero.SetOrderEx(kOrderAct, 4, 3, kKindLinkPoint, 12, 0);
    StepUntil(hero, [&] { return hero.m_pMap == &other; }, 200);
    EXPECT_EQ(hero.m_pMap, &other);
}

TEST_F(HeroItemsTest, APowerGateWithAnInactivePartnerRefusesWithItsLine) {
    auto& map = LitMap(0, 8, 8);
    auto& other = LitMap(1, 10, 10);
    KtHero& hero = PlaceHero(map, 1, 3, 3);
    map.AddObject(new KtPowerGate(4 * 32 + 16, 3 * 32 + 16, 0, 0, 1, 2, 1), kListGates);
    // The last argument is the working state: 1 for the near gate, 0 for this one until
    // ActivateQuiet turns it on. The act itself is the same both times.
    auto* partner = new KtPowerGate(7 * 32 + 16, 6 * 32 + 16, 2, 0, 0, 0, 0);
    other.AddObject(partner, kListGates);
    EXPECT_EQ(Act(hero, 4, 3, kKindPowerGate, 12), kHeroIdle);
    EXPECT_EQ(g_sMessage, Cp949("반대편 공력의 문이 작동하고 있지 않습니다"));
    partner->ActivateQuiet();
    EXPECT_EQ(Act(hero, 4, 3, kKindPowerGate, 12), kHeroTravel);
    EXPECT_EQ(hero.m_nTravelMap, 1);
}

TEST_F(HeroItemsTest, TalkingStartsThePersonsEventAndMovesTheView) {
    auto& map = LitMap(0, 30, 30);
    g_pCurMap = &map;
    KtHero& hero = PlaceHero(map, 1, 20, 20);
    map.AddObject(new FakeEventObject(21, 21, 7), kListEventObjects);
    g_nPlayMode = 2;  // the inventory view: no talk
    EXPECT_EQ(Act(hero, 21, 21, kKindEventObject, 7), kHeroIdle);
    EXPECT_EQ(g_nStarts, 0);
    g_nPlayMode = 1;
    EXPECT_EQ(Act(hero, 21, 21, kKindEventObject, 7), kHeroIdle);
    EXPECT_EQ(g_nStarts, 1);
    EXPECT_EQ(map.m_nViewLeft, 15);
    EXPECT_EQ(map.m_nViewTop, 16);  // clamped to 30 - 14
    // An event that does not start leaves the view.
    g_nStartAnswer = 0;
    map.m_nViewLeft = map.m_nViewTop = 0;
    EXPECT_EQ(Act(hero, 21, 21, kKindEventObject, 7), kHeroIdle);
    EXPECT_EQ(map.m_nViewLeft, 0);
    // Off the current map nothing starts.
    g_nStartAnswer = 1;
    g_pCurMap = nullptr;
    EXPECT_EQ(Act(hero, 21, 21, kKindEventObject, 7), kHeroIdle);
    // One start that succeeded and one that answered 0; the inventory view and the missing current
    // map never reached the screen.
    EXPECT_EQ(g_nStarts, 2);
}

// --- handing the held item -----------------------------------------------------------------

TEST_F(HeroItemsTest, AHeldItemIsHandedToAnotherHeroByTheRules) {
    auto& map = LitMap(0, 8, 8);
    auto& far = LitMap(1, 8, 8);
    KtHero& shown = PlaceHero(map, 1, 1, 1);
    KtHero& target = PlaceHero(map, 2, 3, 3);
    KtHero& away = PlaceHero(far, 3, 3, 3);
    g_pShown = &shown;

    // Lives on the stack because a magic is refused and so no hero takes ownership of it.
    KtStackItem magic(36, 0, 0, 1);
    g_pHeld = &magic;
    EXPECT_EQ(target.GiveHeldItem(), 0);
    EXPECT_EQ(g_pShown, &shown);

    auto* potion = new KtStackItem(10, 0, 0, 1);
    g_pHeld = potion;
    EXPECT_EQ(shown.GiveHeldItem(), 0);  // to the hero shown: nothing
    EXPECT_EQ(away.GiveHeldItem(), 0);
    EXPECT_EQ(g_sMessage, Cp949("다른지역에 있어서 줄수 없습니다"));
    FillBag(target);
    EXPECT_EQ(target.GiveHeldItem(), 0);
    EXPECT_EQ(g_sMessage, Cp949("아이템을 받을 자리가 없습니다"));
    // Slot 7 becomes the only free place, so the potion must land there, and as the same object,
    // not a copy.
    delete target.PutInBag(nullptr, 7);
    EXPECT_EQ(target.GiveHeldItem(), 1);
    EXPECT_EQ(target.GetBagItem(7), potion);
    EXPECT_EQ(g_pHeld, nullptr);
    EXPECT_EQ(g_nReleases, 1);

    auto* armour = new KtEquipItem(70, 0, 0, 0);
    g_pHeld = armour;
    // The bag is full again here, yet the armour is later accepted: equipment goes to the carried
    // list, where weight is the limit and not slots.
    target.m_nCarryLimit = 0;
    EXPECT_EQ(target.GiveHeldItem(), 0);
    EXPECT_EQ(g_sMessage, Cp949("소유량 초과로 줄수 없습니다"));
    target.RecalcStats();
    EXPECT_EQ(target.GiveHeldItem(), 1);
    EXPECT_EQ(target.CarriedHead(), armour);

    // A dead hero takes nothing.
    auto* pill = new KtStackItem(18, 0, 0, 1);
    g_pHeld = pill;
    target.m_bAlive = 0;
    EXPECT_EQ(target.GiveHeldItem(), 0);
    EXPECT_EQ(g_pHeld, pill);
    delete pill;
}

}  // namespace
