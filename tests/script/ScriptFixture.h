#pragma once
// Runners over scripts held in byte buffers: the text stands in for the mapped
// script file, with its index read from it; one surface map (index 2) with a
// hero on it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Shell.h"
#include "tests/support/DataSet.h"
#include "tests/support/PlayedSounds.h"
#include "script/EventIndex.h"
#include "script/EventManager.h"
#include "script/EventObject.h"
#include "script/Runners.h"
#include "tests/world/level/WorldFakes.h"
#include "ui/saves/Quests.h"
#include "world/map/GameState.h"
#include "world/heroes/Hero.h"
#include "world/items/Item.h"
#include "world/items/ItemTables.h"
#include "world/level/Map.h"

// A hero that records the magic it learns (the magic part of the hero is a
// seam on the base).
struct ScriptHero : KtHero {
    ScriptHero(int x, int y) : KtHero(x * 32 + 16, y * 32 + 16, 1, 1) {}
    void LearnMagic(int row, int levels) override { learned.push_back({row, levels}); }
    std::vector<std::pair<int, int>> learned;
};

class ScriptTest : public testing::Test {
protected:
    static constexpr int kMap = 2;

    void SetUp() override {
        g_bSurfaceWorld = 1;
        g_bMultiPlay = 0;
        g_bModalBusy = 0;
        ClearQuests();
        m_pSavedMap = g_apMaps[kMap];
        m_pMap = OpenMap(30, 30, kMap);
        g_apMaps[kMap] = m_pMap.get();
        m_pHero = std::make_unique<ScriptHero>(5, 5);
        m_pHero->EnterMap(kMap);
        m_pHero->m_nLevel = 1;
        g_pHero1 = m_pHero.get();
    }
    void TearDown() override {
        g_pHero1 = nullptr;
        m_pHero.reset();
        g_apMaps[kMap] = m_pSavedMap;
        ClearEventIndex();
        g_bModalBusy = 0;
    }

    // The script text and its index (surface world).
    void SetText(std::string text) {
        ClearEventIndex();
        m_Text = std::move(text);
        g_pEventText = m_Text.data();
        g_nEventTextSize = int32_t(m_Text.size());
        ParseEventIndex(EventText(), 1, g_aEvents);
    }
    // Steps until the runner ends; the number of steps that returned 1.
    static int StepsToEnd(KtScript& runner, int limit = 500) {
        int steps = 0;
        while (steps < limit && runner.Run()) ++steps;
        return steps;
    }
    // An event object on the map, owned by the map.
    KtScriptedObject* AddObject(int x, int y, int number, int picture, int a, int b) {
        auto* object = new KtScriptedObject(x * 32 + 16, y * 32 + 16, number, picture, a, b, 0);
        return m_pMap->AddObject(object, kListEventObjects) ? object : nullptr;
    }
    void GiveHero(int number, int count) {
        const int row = ItemRowOf(number);
        KtItem* item = IsEquipNumber(number) ? static_cast<KtItem*>(new KtEquipItem(row, 0, 0, 0))
                                             : new KtStackItem(row, 0, 0, count);
        ASSERT_TRUE(m_pHero->AddItem(item));
    }
    // Items lying on the map: (row, count) of each.
    std::vector<std::pair<int, int>> ItemsOnMap() const {
        std::vector<std::pair<int, int>> out;
        for (int y = 0; y < KtItemRows::kRows; ++y)
            for (KtItem* i = m_pMap->m_Items.RowHead(y); i; i = static_cast<KtItem*>(i->m_pListNext))
                out.push_back({i->GetRow(), i->GetCategory() == kKindStackItem
                                                ? static_cast<KtStackItem*>(i)->GetCount()
                                                : 1});
        return out;
    }

    std::string m_Text;
    KtMap* m_pSavedMap = nullptr;
    std::unique_ptr<KtMap> m_pMap;
    std::unique_ptr<ScriptHero> m_pHero;
};

// One event header of the surface world's map 3 (index 2).
inline std::string Event(int number, int object, const char* type, const std::string& body, int day = 0) {
    return '#' + std::to_string(number) + " #3 #" + std::to_string(object) + " #\"e" + std::to_string(number) +
           "\" #" + type + " #" + std::to_string(day) + " @" + body;
}
