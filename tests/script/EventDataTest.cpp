// The data set's event files, of single play and of network games: every event object the maps place has its event
// in its world's file, on its map and object, and every body is written in
// the statements' bounds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/DataFiles.h"
#include "script/EventIndex.h"
#include "engine/Shell.h"
#include "world/GameState.h"
#include "world/MapFile.h"
#include "world/MapInfo.h"

TEST(EventData, EveryPlacedPersonHasItsEventAndEveryBodyIsBounded) {
    const char* data = std::getenv("OMBREL_DATA");
    ASSERT_NE(data, nullptr);
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(data);
    // Single play's files, then a network game's.
    for (int network : {0, 1}) {
        for (int surface : {1, 0}) {
            g_bMultiPlay = network;
            ASSERT_EQ(LoadWorldEvents(surface), 1) << network;
            const KtEventText text = EventText();
            int people = 0;
            const int first = surface ? 0 : kFirstUnderworldMap, last = surface ? kFirstUnderworldMap : kMapCount;
            for (int m = first; m < last; ++m) {
                const auto bytes = platform::ReadDataFile(std::string("map\\") + g_aMapInfo[m].szMapFile);
                ASSERT_TRUE(bytes);
                auto map = std::make_unique<MapFileData>();
                ASSERT_EQ(ParseMapFile(*bytes, *map), 1);
                for (const Placement& p : map->placements) {
                    if (p.kind != kPlaceEventObject || p.a == 0) continue;
                    ++people;
                    const EventIndexRecord& e = g_aEvents[p.c];
                    ASSERT_TRUE(e.IsLoaded()) << "map " << m << " event " << int(p.c);
                    EXPECT_EQ(e.nMap, m);
                    EXPECT_EQ(e.nObject, p.a);
                    EXPECT_EQ(e.nType, EVENT_BASIC);
                    EXPECT_NE(e.szName[0], '\0');
                }
            }
            EXPECT_GE(people, 8);

            // Every statement's keyword and every quoted text fit the runners'
            // 70-byte buffers, and no body reaches into a '#'.
            for (const EventIndexRecord& e : g_aEvents) {
                if (!e.IsLoaded()) continue;
                int32_t end = e.nBodyOffset;
                if (!text.SkipPast(end, '#')) end = text.Size();
                int32_t c = e.nBodyOffset - 1;  // the header's '@' opens the first statement
                while (text.SkipPast(c, '@') && c < end) {
                    char token[70];
                    int32_t at = c;
                    ASSERT_EQ(text.ReadToken(at, token), 1) << "event " << e.nEvent;
                    EXPECT_LT(at, end) << "event " << e.nEvent;
                    if (std::strcmp(token, "TALK") == 0 || std::strcmp(token, "ORDER") == 0) {
                        char quoted[70];
                        EXPECT_EQ(text.ReadQuoted(at, quoted), 1) << "event " << e.nEvent;
                    }
                }
            }
        }
    }
    // The endings are reached through the guardians' numbered events; a
    // network game's files have no story.
    EXPECT_FALSE(g_aEvents[35].IsLoaded());
    g_bMultiPlay = 1;
    ASSERT_EQ(LoadWorldEvents(1), 1);
    EXPECT_FALSE(g_aEvents[34].IsLoaded());
    g_bMultiPlay = 0;
    ASSERT_EQ(LoadWorldEvents(1), 1);
    EXPECT_TRUE(g_aEvents[34].IsLoaded());
    ASSERT_EQ(LoadWorldEvents(0), 1);
    EXPECT_TRUE(g_aEvents[35].IsLoaded());
    ClearEventIndex();
    std::filesystem::current_path(old);
}
