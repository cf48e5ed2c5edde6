// Arbitrary text as a world's event file: each loaded event is run by both
// runners for a bounded number of steps on a hero standing on an empty map,
// with a press in every hover band of the box and between them, on the rows,
// the scroll arrows and the exit row of the shops. Nothing may read outside
// the text, the box or the tables, whatever the statements say. The map is
// built once and emptied after each input.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/OpenMaps.h"
#include "script/EventIndex.h"
#include "script/EventObject.h"
#include "script/Runners.h"
#include "script/Shops.h"
#include "ui/saves/Quests.h"
#include "world/heroes/Hero.h"
#include "world/items/Item.h"
#include "world/map/GameState.h"

namespace {

constexpr int kMap = 2;
// Nine runners in ten end within 150 steps; what the rest do past them (typing,
// refreshing a shop, presses in bands pressed before) reached no code that the
// first 150 steps had not.
constexpr int kStepsPerEvent = 150;

// The presses and steps are the harness's own bookkeeping: out of the
// coverage hooks, which cost more per step than a waiting runner's own work.
FUZZ_UNTRACED void Run(KtScript& runner) {
    for (int step = 0; step < kStepsPerEvent; ++step) {
        const int y = 100 + (step * 7) % 360;
        // Rows at x 100, the arrows of both runners at 340, 350, 372 and 380.
        static constexpr int kPressX[] = {100, 340, 350, 372, 380, 100};
        const int x = kPressX[step % 6];
        runner.OnMouseMove(x, y);
        if (step % 3 == 0) runner.OnLButtonDown(x, y);
        if (!runner.Run()) return;
        if (runner.m_nLineCount < 0 || runner.m_nLineCount > kBoxMaxLines || runner.m_nBoxLines > kBoxMaxLines)
            __builtin_trap();
    }
}

}  // namespace

extern "C" FUZZ_UNTRACED int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static OpenMaps maps(20, {kMap});
    ClearEventIndex();
    g_bSurfaceWorld = 1;
    // The input itself rather than a copy that ends in a terminator, so that a
    // read one byte past the text is caught too.
    g_pEventText = reinterpret_cast<const char*>(data);
    g_nEventTextSize = int32_t(size);
    ParseEventIndex(EventText(), 1, g_aEvents);
    ClearQuests();

    KtMap* map = g_apMaps[kMap];
    {
        KtHero hero(5 * 32 + 16, 5 * 32 + 16, 1, 1);
        hero.EnterMap(kMap);
        // Something to pay with, to sell and to repair.
        hero.AddItem(new KtStackItem(kMoneyRow, 0, 0, 5000));
        hero.AddItem(new KtStackItem(ItemRowOf(161), 0, 0, 3));
        auto* worn = new KtEquipItem(ItemRowOf(1), 0, 0, 15);
        delete hero.Equip(worn);
        hero.AddItem(new KtEquipItem(ItemRowOf(2), 0, 0, 15));
        hero.m_nCarryLimit = 500;
        for (int n = 0; n < kEventCount; ++n) {
            if (!LoadedEvent(n)) continue;
            KtEventScript numbered(n, &hero);
            Run(numbered);
            auto* object = new KtScriptedObject(8 * 32 + 16, 8 * 32 + 16, 1, 0, n, 0, 0);
            if (!map->AddObject(object, kListEventObjects)) continue;
            {
                KtNpcScript npc(n, n, &hero, object);
                Run(npc);
            }
            map->UpdateAll();
            map->DeleteObjects();
        }
    }
    maps.Empty();
    ClearEventIndex();
    return 0;
}
