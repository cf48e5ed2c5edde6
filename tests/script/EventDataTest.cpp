// The data set's event files, of single play and of network games: every event object the maps place has its event
// in its world's file, on its map and object, and every body is written in
// the statements' bounds; the pictures scripts give people are people; the
// smith's boy, whose first-day event rewards or changes him, is in the first
// view of a new game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/DataFiles.h"
#include "script/EventIndex.h"
#include "engine/Shell.h"
#include "world/map/GameState.h"
#include "world/map/MapFile.h"
#include "world/map/MapInfo.h"
#include "tests/support/DataSet.h"

TEST(EventData, EveryPlacedPersonHasItsEventAndEveryBodyIsBounded) {
    const char* data = DataSetDir();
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

namespace {

// The pictures the data set's sprite set draws as people.
bool IsPersonPicture(int picture) {
    return (picture >= 10 && picture <= 24) || (picture >= 26 && picture <= 39) || (picture >= 50 && picture <= 59);
}

}  // namespace

TEST(EventData, ScriptsGivePeoplePicturesOfPeople) {
    const char* data = DataSetDir();
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(data);
    int pictures = 0;
    for (int surface : {1, 0}) {
        ASSERT_EQ(LoadWorldEvents(surface), 1);
        const KtEventText text = EventText();
        int32_t c = 0;
        while (text.SkipPast(c, '@')) {
            char token[70];
            int32_t at = c;
            if (text.ReadToken(at, token) != 1) continue;
            // Scripts count pictures from 1: CHANGE_GOS picture; NEW_OBJECT
            // map x y object picture event.
            const int skip = std::strcmp(token, "CHANGE_GOS") == 0 ? 0 : std::strcmp(token, "NEW_OBJECT") == 0 ? 4 : -1;
            if (skip < 0) continue;
            for (int i = 0; i <= skip; ++i) ASSERT_EQ(text.ReadToken(at, token), 1);
            ++pictures;
            EXPECT_TRUE(IsPersonPicture(TokenToInt(token) - 1)) << (surface ? "sam.evt" : "under.evt") << " at " << c;
        }
    }
    EXPECT_GE(pictures, 2);
    ClearEventIndex();
    std::filesystem::current_path(old);
}

TEST(EventData, TheSmithsBoyStandsInTheFirstView) {
    const char* data = DataSetDir();
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(data);
    ASSERT_EQ(LoadWorldEvents(1), 1);
    const EventIndexRecord& boy = g_aEvents[3];  // his first-day event
    ASSERT_TRUE(boy.IsLoaded());
    EXPECT_EQ(boy.nType, EVENT_FLOW);
    const auto bytes = platform::ReadDataFile(std::string("map\\") + g_aMapInfo[boy.nMap].szMapFile);
    ASSERT_TRUE(bytes);
    auto map = std::make_unique<MapFileData>();
    ASSERT_EQ(ParseMapFile(*bytes, *map), 1);
    int found = 0;
    for (const Placement& p : map->placements) {
        if (p.kind != kPlaceEventObject || p.a != boy.nObject) continue;
        ++found;
        // A new game's view on map 14 shows tiles (39, 26) to (52, 39).
        EXPECT_EQ(boy.nMap, 14);
        EXPECT_TRUE(p.x >= 39 && p.x <= 52 && p.y >= 26 && p.y <= 39) << int(p.x) << ", " << int(p.y);
    }
    EXPECT_EQ(found, 1);
    ClearEventIndex();
    std::filesystem::current_path(old);
}
