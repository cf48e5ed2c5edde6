/*
 * Builds pairs of small two-map worlds and compares the digests taken from them, to show that list
 * order leaves a digest alone while a change to shared state alters it. A world is filled in its
 * constructor, changed through its raw pointers, then digested on demand, so a change must be made
 * before Digest is called. The second test ties a change to the digest field that has to react.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/world/level/WorldFakes.h"
#include "world/enemies/Enemy.h"
#include "world/level/Map.h"
#include "world/level/WorldDigest.h"

namespace {

// Two maps holding a hero, an enemy, an item and an event object; a change
// may be made to the world before the digest is taken.
struct SmallWorld {
    std::unique_ptr<KtMap> first = OpenMap(20, 20, 3), second = OpenMap(20, 20, 4);
    FakeHero* hero = new FakeHero(2, 3);
    KtEnemy* enemy = MakePlacedEnemy(5 * 32 + 16, 6 * 32 + 16, 0, 4);
    FakeItem* item = new FakeItem(7, 8, 1, 12);
    FakeEventObject* eventObject = new FakeEventObject(9, 9, 21);

    SmallWorld() {
        hero->SetOwner(7);
        first->AddHero(hero);
        second->AddObject(enemy, kListEnemies);
        second->AddObject(item, kListItems);
        first->AddObject(eventObject, kListEventObjects);
    }
    ~SmallWorld() {
        // One case moves the hero to the second map, so both hero lists are emptied before the
        // hero is deleted. The maps are destroyed after this body and would otherwise still list a
        // deleted hero.
        first->KtHeroList::ForgetAll();
        second->KtHeroList::ForgetAll();
        delete hero;
    }
    WorldDigest Digest() const {
        // The null entry between the two maps makes every digest here also cover a gap in the map
        // table.
        KtMap* const maps[] = {first.get(), nullptr, second.get()};
        return DigestMaps(maps);
    }
};

TEST(WorldDigest, EqualWorldsGiveEqualDigestsWhateverTheirListOrder) {
    SmallWorld a, b;
    EXPECT_EQ(a.Digest(), b.Digest());
    // A second item laid down before the first on one machine, after it on the other.
    a.second->AddObject(new FakeItem(1, 1, 0, 5), kListItems);
    // Taking the item out and adding it again last reverses the order: a lists (7, 8) before (1,
    // 1), b the other way round. b.item dangles from the delete on.
    b.second->m_Items.Take(7, 8);
    delete b.item;
    b.second->AddObject(new FakeItem(1, 1, 0, 5), kListItems);
    b.second->AddObject(new FakeItem(7, 8, 1, 12), kListItems);
    EXPECT_EQ(a.Digest(), b.Digest());
}

TEST(WorldDigest, EachThingTheMachinesShareChangesItsPart) {
    struct Case {
        const char* what;
        std::function<void(SmallWorld&)> change;
        // A pointer to member lets one loop compare a different digest field for each case.
        uint64_t WorldDigest::*part;
    };
    const Case cases[] = {
        {"hero of another player", [](SmallWorld& w) { w.hero->SetOwner(8); }, &WorldDigest::heroes},
        {"hero on another cell", [](SmallWorld& w) { w.hero->MoveTo(2, 4); }, &WorldDigest::heroes},
        {"hero with less life", [](SmallWorld& w) { w.hero->m_nLife -= 1; }, &WorldDigest::heroLives},
        {"hero dead", [](SmallWorld& w) { w.hero->m_bAlive = 0; }, &WorldDigest::heroes},
        {"hero on another map",
         [](SmallWorld& w) {
             w.first->KtHeroList::ForgetAll();
             w.second->AddHero(w.hero);
         },
         &WorldDigest::heroes},
        {"enemy moved", [](SmallWorld& w) { w.enemy->m_nX += 32; }, &WorldDigest::enemies},
        {"enemy hurt", [](SmallWorld& w) { w.enemy->m_nLife -= 1; }, &WorldDigest::enemies},
        {"enemy in another slot",
         [](SmallWorld& w) {
             // The old slot is cleared first, so the enemy is never listed in two slots at once.
             w.second->KtEnemyList::ClearAt(w.enemy->GetListIndex());
             w.second->KtEnemyList::SetAt(w.enemy, 5);
         },
         &WorldDigest::enemies},
        {"item of another row", [](SmallWorld& w) { w.item->m_nRow = 13; }, &WorldDigest::items},
        {"item taken", [](SmallWorld& w) { delete w.second->m_Items.Take(7, 8); }, &WorldDigest::items},
        {"event object of another number", [](SmallWorld& w) { w.eventObject->m_nNumber = 22; },
         &WorldDigest::eventObjects},
    };
    SmallWorld reference;
    const WorldDigest same = reference.Digest();
    for (const Case& c : cases) {
        // A fresh world per case keeps the changes from adding up.
        SmallWorld world;
        c.change(world);
        const WorldDigest changed = world.Digest();
        EXPECT_NE(changed.*c.part, same.*c.part) << c.what;
        EXPECT_NE(changed, same) << c.what;
    }
}

}  // namespace
