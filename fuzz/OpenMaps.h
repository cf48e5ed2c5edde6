#pragma once
// Maps open in g_apMaps for a fuzz target's whole run, of every number or of
// the numbers given. They are built once, since building 48 maps costs far
// more than reading an input, and emptied after each input so that none
// leaves anything behind.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <vector>

#include "world/level/Map.h"

// A harness function whose own walks over slots and rows stay out of the
// coverage instrumentation: it hooks the sanitizers' check of every pointer
// loaded, which over all the empty slots of 48 maps cost more than most inputs,
// and the fuzzer learns nothing from the harness's bookkeeping.
#define FUZZ_UNTRACED __attribute__((no_sanitize("coverage")))

// The bits of n pointers ORed, without the sanitizers' check of each load
// (the callers pass arrays inside an open map), so that the compiler reads
// them a vector at a time.
template <class T>
FUZZ_UNTRACED __attribute__((no_sanitize("address", "undefined"))) uintptr_t OrOfPointers(T* const* pointers, size_t n) {
    uintptr_t any = 0;
    for (size_t i = 0; i < n; ++i) any |= reinterpret_cast<uintptr_t>(pointers[i]);
    return any;
}

// Whether a map holds no object in any of its lists (then deleting its
// objects does nothing). Cheap enough to ask of every open map after every
// message.
FUZZ_UNTRACED inline bool HoldsNothing(const KtMap& map) {
    const auto heroes = map.KtHeroList::Slots();
    const auto enemies = map.KtEnemyList::Slots();
    const auto items = map.m_Items.Rows();
    const KtMapObject* const heads[] = {map.m_LowerDecorations.Head(), map.m_UpperDecorations.Head(),
                                        map.m_Effects.Head(),          map.m_Chests.Head(),
                                        map.m_PassagesAndGates.Head(), map.m_LinkPoints.Head(),
                                        map.m_EventObjects.Head(),     map.m_Eyes.Head()};
    return (OrOfPointers(heroes.data(), heroes.size()) | OrOfPointers(enemies.data(), enemies.size()) |
            OrOfPointers(items.data(), items.size()) | OrOfPointers(heads, std::size(heads))) == 0;
}

class OpenMaps {
public:
    explicit OpenMaps(int side) {
        for (int i = 0; i < kMapCount; ++i) Open(i, side);
    }
    OpenMaps(int side, std::initializer_list<int> numbers) {
        for (int i : numbers) Open(i, side);
    }

    // Deletes what an input placed and clears the cells it marked (an input
    // that changed nothing needs none of it).
    FUZZ_UNTRACED void Empty() {
        for (const auto& map : maps_) {
            if (!HoldsNothing(*map)) map->DeleteObjects();
            std::memset(map->m_aCellAttr, 0, size_t(map->m_nHeight) * kMapSide);
        }
    }

private:
    void Open(int i, int side) {
        maps_.push_back(std::make_unique<KtMap>(i));
        maps_.back()->m_nWidth = side;
        maps_.back()->m_nHeight = side;
        std::memset(maps_.back()->m_aCellAttr, 0, sizeof maps_.back()->m_aCellAttr);
        g_apMaps[i] = maps_.back().get();
    }

    std::vector<std::unique_ptr<KtMap>> maps_;
};
