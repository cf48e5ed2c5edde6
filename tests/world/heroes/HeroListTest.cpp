/*
 * Checks the hero list a map keeps: finding heroes by tile, area and slot, choosing who is struck,
 * healed, selected or rewarded, and stepping heroes whose slot or map changes on the way. Heroes
 * take slots in the order they are added, from 0, and the expected slot numbers rely on that.
 * HitHero and SlotHopper override virtual calls the list makes, so the tests see whom it reached.
 * The drawing tests read single pixels back from a 640 by 480 buffer and check the sprite tables.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Display.h"
#include "tests/world/heroes/HeroFixture.h"

namespace {

// Records what reaches it instead of losing or gaining life; TakeHit answers 1, a hit that
// counted.
struct HitHero : KtHero1 {
    using KtHero1::KtHero1;
    int hits = 0, lastKind = -1, healed = 0;
    int TakeHit(int, int, int, int, int kind) override {
        ++hits;
        lastKind = kind;
        return 1;
    }
    void Heal(int n) override { healed += n; }
};

HitHero* AddHitHero(KtMap& map, int x, int y) {
    auto* hero = new HitHero(x * 32 + 16, y * 32 + 16, 1);
    hero->RecalcStats();
    map.AddHero(hero);
    return hero;
}

TEST_F(HeroTest, ListQueriesAndSlots) {
    auto& map = OpenTextMap(0, 20, 20);
    auto* a = AddHitHero(map, 2, 2);
    auto* b = AddHitHero(map, 6, 2);
    b->m_bAlive = 0;
    auto* c = AddHitHero(map, 9, 9);
    c->m_bLocal = 0;
    // Slots run from 0 to 19: 20 is refused on writing, gives null on reading, and is also what
    // FirstSelected leaves in slot when nobody is selected.
    EXPECT_EQ(map.KtHeroList::SetAt(a, 20), 0);
    EXPECT_EQ(map.KtHeroList::GetAt(20), nullptr);
    EXPECT_EQ(map.HeroAtTile(6, 2), b);  // the dead are found too
    // The hero in slot 1 is nearer but dead, so slot 0 answers. From (8, 8) the remote hero in
    // slot 2 is still found, since it is alive.
    EXPECT_EQ(map.NearestLivingHero(5, 2), 0);
    EXPECT_EQ(map.NearestLivingHero(8, 8), 2);
    int slot = -1;
    EXPECT_EQ(map.HasLocalHero(slot), 1);
    EXPECT_EQ(slot, 0);
    EXPECT_EQ(map.FirstSelected(slot), 0);
    EXPECT_EQ(slot, 20);
    EXPECT_EQ(map.AnyInRect(0, 0, 3, 1), 1);  // the bottom row reaches one further
    EXPECT_EQ(map.AnyInRect(8, 8, 10, 10), 0);  // a remote hero does not count
}

TEST_F(HeroTest, RubberBandSelection) {
    auto& map = OpenTextMap(0, 20, 20);
    auto* a = AddHitHero(map, 2, 3);
    auto* b = AddHitHero(map, 4, 5);
    auto* c = AddHitHero(map, 9, 9);
    // Selected beforehand to show that a band replaces the old selection instead of adding to it.
    c->m_bSelected = 1;
    map.SelectInRect(1, 2, 5, 2);  // a band one row above a's feet and two above b's
    EXPECT_EQ(a->IsSelected(), 1);
    EXPECT_EQ(b->IsSelected(), 0);
    EXPECT_EQ(c->IsSelected(), 0);
    map.SelectInRect(-1, -1, -1, -1);
    EXPECT_EQ(a->IsSelected(), 0);
}

TEST_F(HeroTest, DamageAndHealingFindTheirHero) {
    auto& map = OpenTextMap(0, 20, 20);
    auto* a = AddHitHero(map, 2, 2);
    auto* b = AddHitHero(map, 3, 2);
    auto* d = AddHitHero(map, 12, 12);
    d->m_bAlive = 0;
    EXPECT_EQ(map.StrikeHeroAt(2, 2, 0, 10, 20, 5), 1);
    EXPECT_EQ(a->lastKind, 0);
    EXPECT_EQ(map.StrikeHeroAt(12, 12, 0, 10, 20, 5), 0);  // the dead take no blows
    // Missiles: within x - 18 .. x + 17 of the centre.
    const int cx = 2 * 32 + 16, cy = 2 * 32 + 16;
    // The centre is at 80, so the box covers 62 to 97. The point 98 lies outside it but inside the
    // next hero's box, 94 to 129 around 112, which is why excluding that hero finds nobody.
    EXPECT_EQ(map.PhysicalHitAt(cx - 18, cy, 0, 10, 5), 1);
    EXPECT_EQ(a->hits, 2);
    EXPECT_EQ(map.PhysicalHitAtExcept(cx + 18, cy, 0, 10, 5, b->GetListIndex()), 0);
    EXPECT_EQ(map.MagicHitAt(cx + 18, cy, 0, 10), 1);  // b's box
    EXPECT_EQ(b->lastKind, 3);
    b->m_bLocal = 0;
    EXPECT_EQ(map.PhysicalHitAt(cx + 32, cy, 0, 10, 5), 1);  // found, but its own machine applies it
    EXPECT_EQ(b->hits, 1);
    b->m_bLocal = 1;
    map.HealArea(2, 2, 1);  // two living heroes near
    EXPECT_EQ(a->healed, (190 - 40) * 2 + 100);
    EXPECT_EQ(d->healed, 0);
    g_bMultiPlay = 1;
    g_pHero1 = b;
    // In multiplay only the hero in g_pHero1 can be struck here: the other one, still alive on its
    // tile, gives 0.
    EXPECT_EQ(map.StrikeHeroAt(2, 2, 0, 10, 20, 5), 0);
    EXPECT_EQ(map.StrikeHeroAt(3, 2, 0, 10, 20, 5), 1);
    // The fixture does not restore this pointer, and the hero it names belongs to this test's map.
    g_pHero1 = nullptr;
}

TEST_F(HeroTest, GiftsGoToSelectedLivingHeroes) {
    auto& map = OpenTextMap(0, 20, 20);
    auto* a = AddHitHero(map, 2, 2);
    auto* b = AddHitHero(map, 5, 5);
    a->m_bSelected = 1;
    map.GiveLevel(3);
    EXPECT_EQ(a->m_nLevel, 4);
    EXPECT_EQ(b->m_nLevel, 1);
    map.GiveAttribute(-100, kStrength);
    EXPECT_EQ(a->m_aBase[kStrength], 10);
    // Goes by slot and not by selection: the unselected hero gains the level, and slot 20, past
    // the end, is ignored.
    map.GiveExperience(b->GetListIndex(), 700);
    EXPECT_EQ(b->m_nLevel, 2);
    map.GiveExperience(20, 700);
    map.GiveItem(151, 500);
    EXPECT_EQ(map.CountItems(), 1);
    map.GiveItem(255, 1);
    map.GiveItem(-1, 1);
    for (int number : {151, 199}) map.GiveItem(number, 0);  // no goods to hand over
    map.GiveItem(151, -1);
    map.GiveItem(1, -1);
    EXPECT_EQ(map.CountItems(), 1);
    map.GiveItem(1, 0);  // a piece of equipment, whatever the count
    EXPECT_EQ(map.CountItems(), 2);
}

TEST_F(HeroTest, AHeroTravellingOnIsSteppedOnceAStep) {
    auto& first = OpenTextMap(0, 10, 10);
    auto& second = OpenTextMap(1, 10, 10);
    KtHero& hero = PlaceHero(first, 1, 2, 2);
    auto worldStep = [&] {
        first.UpdateAll();  // the world steps its maps in index order
        second.UpdateAll();
    };
    struct Case {
        int map;
        KtMap* dest;
    };
    // Map 1 is stepped after map 0, so a hero arriving there could be stepped twice in one round;
    // on the way back map 0 has already had its turn. The regeneration counter serves as the count
    // of steps.
    for (const Case c : {Case{1, &second}, Case{0, &first}}) {
        SCOPED_TRACE(c.map);
        ASSERT_EQ(hero.PrepareTravel(c.map, 5, 5), kHeroTravel);
        hero.SetAction(kHeroTravel);
        const int counter = hero.m_nRegenCounter;
        worldStep();
        EXPECT_EQ(hero.m_pMap, c.dest);
        EXPECT_EQ(hero.m_nRegenCounter, counter + 1);
        worldStep();
        EXPECT_EQ(hero.m_nRegenCounter, counter + 2);
    }
}

// A hero that moves itself to a later slot while the list steps.
struct SlotHopper : FakeHero {
    using FakeHero::FakeHero;
    KtHeroList* list = nullptr;
    int steps = 0;
    int Update() override {
        ++steps;
        if (list->GetAt(GetListIndex()) == this) {
            list->ClearAt(GetListIndex());
            list->SetAt(this, 10);
        }
        return 1;
    }
};

TEST_F(HeroTest, TheListStepsEachHeroOnceWhileSlotsChange) {
    auto& map = OpenTextMap(0, 20, 20);
    auto* hopper = new SlotHopper(2, 2);
    hopper->list = &map;
    map.AddHero(hopper);
    // The walk starts with the hero in slot 0, and slot 10 still lies ahead of it; a second step
    // there would make the count 2.
    EXPECT_EQ(map.KtHeroList::UpdateAll(), 1);
    EXPECT_EQ(hopper->steps, 1);
    EXPECT_EQ(map.KtHeroList::GetAt(10), hopper);
}

// --- drawing -----------------------------------------------------------------------------

TEST_F(HeroTest, LifeBarAndMiniMapDotInBothPixelLayouts) {
    auto& map = OpenTextMap(0, 20, 20);
    KtHero& hero = PlaceHero(map, 1, 3, 4);
    const int32_t saved = g_bRgb555;
    struct Case {
        int layout, lifeTenths;
        uint16_t bar, dot;
    };
    const Case cases[] = {
        {0, 8, 0x07E0, 0x07E0}, {0, 5, 0xD6A0, 0x07E0}, {0, 2, 0xD000, 0x07E0},
        {1, 8, 0x03E0, 0x03E0}, {1, 5, 0x6B40, 0x03E0}, {1, 2, 0x6800, 0x03E0},
    };
    const int sx = 3 * 32 + 16 + 16, sy = 4 * 32 + 16 + 16;
    const int dotX = 488 + map.m_nMiniOffsetX + 2, dotY = 35 + map.m_nMiniOffsetY + 4;  // tile (3, 4) loses its low bit
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layout << " " << c.lifeTenths);
        g_bRgb555 = c.layout;
        std::vector<uint16_t> screen(640 * 480, 0);
        hero.m_nLife = hero.m_nMaxLife * c.lifeTenths / 10;
        hero.KtCharacter::m_bHighlight = 1;
        hero.DrawInto(screen.data());
        // At eight tenths of a maximum of 200, life 160 gives 25 pixels: the 25th is coloured and
        // the next is still 0.
        const int width = 32 * hero.m_nLife / hero.m_nMaxLife;
        for (int dy = 0; dy < 3; ++dy) {
            EXPECT_EQ(screen[(sy - 62 + dy) * 640 + sx - 16], c.bar);
            EXPECT_EQ(screen[(sy - 62 + dy) * 640 + sx - 16 + width - 1], c.bar);
            EXPECT_EQ(screen[(sy - 62 + dy) * 640 + sx - 16 + width], 0);
        }
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx) EXPECT_EQ(screen[(dotY + dy) * 640 + dotX + dx], c.dot);
        // Drawing clears the highlight, so it lasts for one frame and is set anew for each case.
        EXPECT_EQ(hero.KtCharacter::m_bHighlight, 0);
        // Not under the mouse: the dot but no bar.
        std::fill(screen.begin(), screen.end(), 0);
        hero.DrawInto(screen.data());
        EXPECT_EQ(screen[(sy - 62) * 640 + sx - 16], 0);
        EXPECT_EQ(screen[dotY * 640 + dotX], c.dot);
    }
    g_bRgb555 = saved;
}

TEST_F(HeroTest, SpriteSetsMustHoldEveryAnimationAndCoveringShadows) {
    EXPECT_TRUE(HeroSpritesUsable(HeroKindOf(1).sprites, HeroKindOf(1).shadows));
    GosAnimation* sprites = HeroKindOf(1).sprites;
    GosAnimation* shadows = HeroKindOf(1).shadows;
    // SetSprites made all entries alike, so this one copy repairs any sprite or shadow entry. Each
    // fault is undone before the next, leaving one at a time to be found.
    const GosAnimation last = sprites[109];
    sprites[109].m_nFrames = 0xFF;  // the set ended early
    EXPECT_FALSE(HeroSpritesUsable(sprites, shadows));
    sprites[109] = last;
    sprites[40].m_nFrames = 0;
    EXPECT_FALSE(HeroSpritesUsable(sprites, shadows));
    sprites[40] = last;
    shadows[7].m_nFrames = 4;  // fewer shadow frames than sprite frames
    EXPECT_FALSE(HeroSpritesUsable(sprites, shadows));
    shadows[7] = last;
    sprites[3].m_nHeight = 2;  // the shadow's one row does not cover two
    EXPECT_FALSE(HeroSpritesUsable(sprites, shadows));
}

}  // namespace
