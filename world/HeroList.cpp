#include "world/HeroList.h"

int KtHeroList::Add(KtHeroBase* hero) {
    for (int i = 0; i < kSlots; ++i) {
        if (m_apHeroes[i]) continue;
        m_apHeroes[i] = hero;
        hero->SetListIndex(i);
        return i;
    }
    return -1;
}

int KtHeroList::SetAt(KtHeroBase* hero, int slot) {
    if (slot < 0 || slot >= kSlots) return 0;
    m_apHeroes[slot] = hero;
    hero->SetListIndex(slot);
    return 1;
}

void KtHeroList::ClearAt(int slot) {
    if (slot >= 0 && slot < kSlots) m_apHeroes[slot] = nullptr;
}

KtHeroBase* KtHeroList::GetAt(int slot) const { return slot >= 0 && slot < kSlots ? m_apHeroes[slot] : nullptr; }

void KtHeroList::DeleteAll() {
    for (auto& hero : m_apHeroes) {
        delete hero;
        hero = nullptr;
    }
}

void KtHeroList::ForgetAll() {
    for (auto& hero : m_apHeroes) hero = nullptr;
}

int KtHeroList::UpdateAll() {
    int any = 0;
    for (auto& hero : m_apHeroes) {
        if (!hero) continue;
        any = 1;
        if (!hero->Update()) {
            delete hero;
            hero = nullptr;
        }
    }
    return any;
}

int KtHeroList::Count() const {
    int n = 0;
    for (auto* hero : m_apHeroes) n += hero != nullptr;
    return n;
}
