#pragma once
// Maps open in g_apMaps for a fuzz target's whole run, of every number or of
// the numbers given. They are built once, since building 48 maps costs far
// more than reading an input, and emptied after each input so that none
// leaves anything behind.
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

#include "world/level/Map.h"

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
    void Empty() {
        for (const auto& map : maps_) {
            map->DeleteObjects();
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
