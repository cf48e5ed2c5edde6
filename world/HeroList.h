#pragma once
// The 20 hero slots of a map, as far as the map itself needs them: membership,
// the per-step update and the party-order slots that the map overrides.
#include "world/Characters.h"

class KtHeroList {
public:
    static constexpr int kSlots = 20;

    KtHeroList() = default;
    KtHeroList(const KtHeroList&) = delete;
    KtHeroList& operator=(const KtHeroList&) = delete;
    // Deletes no hero: the map empties the slots first.
    virtual ~KtHeroList() = default;

    virtual void OrderParty(int order, int x, int y, int value) {}
    virtual void OrderPartyEx(int order, int x, int y, int a, int b, int c) {}

    // The first empty slot takes the hero; -1 when all 20 are used.
    int Add(KtHeroBase* hero);
    int SetAt(KtHeroBase* hero, int slot);
    void ClearAt(int slot);
    KtHeroBase* GetAt(int slot) const;
    KtHeroBase* const* GetSlots() const { return m_apHeroes; }
    void DeleteAll();
    void ForgetAll();
    // Steps each hero, deleting those that answer 0; 1 when any slot was used.
    int UpdateAll();
    int Count() const;

protected:
    KtHeroBase* m_apHeroes[kSlots] = {};
};
