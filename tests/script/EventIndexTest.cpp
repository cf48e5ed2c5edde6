/*
 * Checks how event headers become table entries and how an event file becomes the current index. A
 * header gives event, map, object, quoted name, type word and day key, each behind a '#', and ends
 * at the '@' that opens the body. Most tests parse a short text into a table of their own through
 * Index. The last one loads real files from the working directory into the global index, so it has
 * to put the directory and globals back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/Shell.h"
#include "script/EventIndex.h"
#include "world/map/GameState.h"

namespace {

// Parses in the constructor and keeps just the table and the result, so a temporary string may be
// passed and the global index stays untouched.
struct Index {
    EventIndexRecord table[kEventCount];
    int result = -1;
    Index(std::string_view s, int surface = 1) {
        result = ParseEventIndex(KtEventText({reinterpret_cast<const uint8_t*>(s.data()), s.size()}), surface, table);
    }
    // Counts filled entries, not headers read: two headers with the same event number count once.
    int Loaded() const {
        int n = 0;
        for (const auto& e : table) n += e.IsLoaded();
        return n;
    }
};

}  // namespace

TEST(EventIndex, AHeaderGivesItsEntryInEitherWorld) {
    const std::string_view text = "notes before\r\n#5 #3 #12 #\"Old man\" #BASIC #0 @BOX RED 3\r\n@END\r\n";
    Index surface(text, 1);
    EXPECT_EQ(surface.result, 1);
    EXPECT_EQ(surface.Loaded(), 1);
    const EventIndexRecord& e = surface.table[5];
    EXPECT_EQ(e.nEvent, 5);
    // Files count maps from 1, the table from 0.
    EXPECT_EQ(e.nMap, 2);
    EXPECT_EQ(e.nObject, 12);
    EXPECT_STREQ(e.szName, "Old man");
    EXPECT_EQ(e.nType, EVENT_BASIC);
    EXPECT_EQ(e.nDayKey, 0);
    // The offset counts from the start of the whole text, notes included, and points just behind
    // the '@'.
    EXPECT_EQ(e.nBodyOffset, int32_t(text.find('@') + 1));

    Index under(text, 0);
    // Underworld maps follow the 26 surface maps, so map 3 becomes 3 - 1 + 26 = 28.
    EXPECT_EQ(under.table[5].nMap, 28);
}

TEST(EventIndex, TypeWordsFlowKeysAndRepeatedNumbers) {
    Index index("#1 #1 #2 #\"a\" #FLOW #101 @END\n"
                "#1 #2 #3 #\"b\" #BASIC #0 @END\n"
                "#7 #1 #4 #\"c\" #basic #0 @END\n"
                "#8 #1 #5 #\"d\" #BASIC #0 @END\n");
    EXPECT_EQ(index.result, 0);  // a lower-case type word fails the file
    // Event 1 was entered before the failure and stays; event 8 comes after it and is not reached.
    EXPECT_EQ(index.Loaded(), 1);
    EXPECT_EQ(index.table[1].nMap, 1);  // the later header replaced the earlier
    EXPECT_STREQ(index.table[1].szName, "b");
    EXPECT_FALSE(index.table[8].IsLoaded());

    Index flow("#2 #4 #9 #\"f\" #FLOW #101 @END\n");
    EXPECT_EQ(flow.table[2].nType, EVENT_FLOW);
    EXPECT_EQ(flow.table[2].nDayKey, 101);
}

TEST(EventIndex, MalformedHeadersEndTheScanWithSuccess) {
    // Ends inside the second header.
    Index truncated("#1 #1 #1 #\"a\" #BASIC #0 @END\n#2 #1 #1 #\"b\" #BAS");
    EXPECT_EQ(truncated.result, 1);
    EXPECT_EQ(truncated.Loaded(), 1);

    // Joined fields: "5#3" is the event number 5; map and object come from the
    // next two fields, and the name from the one after.
    Index joined("#5#3 #2 #4 #\"n\" #BASIC #0 @END\n");
    EXPECT_EQ(joined.result, 1);
    EXPECT_EQ(joined.table[5].nMap, 1);
    EXPECT_EQ(joined.table[5].nObject, 4);

    const std::string name29(29, 'n'), name30(30, 'n');
    // 29 bytes is the longest name accepted. One byte more ends the scan, so below event 1 stays
    // while 3 and also the well-formed 4 are missing.
    Index fits("#3 #1 #1 #\"" + name29 + "\" #BASIC #0 @END\n");
    EXPECT_EQ(fits.result, 1);
    EXPECT_EQ(std::string(fits.table[3].szName), name29);
    Index tooLong("#1 #1 #1 #\"a\" #BASIC #0 @END\n#3 #1 #1 #\"" + name30 + "\" #BASIC #0 @END\n#4 #1 #1 #\"c\" #BASIC #0 @END\n");
    EXPECT_EQ(tooLong.result, 1);
    EXPECT_EQ(tooLong.Loaded(), 1);
    EXPECT_STREQ(tooLong.table[3].szName, "");

    // A map number of 30 digits is too long to be read as a field, so the header gives no entry.
    Index longToken("#1 #" + std::string(30, '1') + " #1 #\"a\" #BASIC #0 @END\n");
    EXPECT_EQ(longToken.Loaded(), 0);
    Index noAt("#1 #1 #1 #\"a\" #BASIC #0 END\n");
    EXPECT_EQ(noAt.result, 1);
    EXPECT_EQ(noAt.Loaded(), 0);
}

TEST(EventIndex, NumbersOutsideTheirTablesAreNotEntered) {
    // Event numbers outside 0..199, maps outside the world, day keys outside
    // the calendar's 16 bits: the header is passed over, the next one counts.
    Index index("#200 #1 #1 #\"a\" #BASIC #0 @END\n"
                "#-1 #1 #1 #\"a\" #BASIC #0 @END\n"
                "#10 #0 #1 #\"a\" #BASIC #0 @END\n"
                "#11 #27 #1 #\"a\" #BASIC #0 @END\n"
                "#12 #1 #1 #\"a\" #BASIC #40000 @END\n"
                "#13 #1 #1 #\"a\" #BASIC #-5 @END\n"
                "#14 #26 #1 #\"last\" #BASIC #32767 @END\n");
    EXPECT_EQ(index.result, 1);
    EXPECT_EQ(index.Loaded(), 1);
    // 26 is the last surface map, index 25; the 27 above is already outside.
    EXPECT_EQ(index.table[14].nMap, 25);
    EXPECT_EQ(index.table[14].nDayKey, 32767);

    Index under("#1 #22 #1 #\"a\" #BASIC #0 @END\n#2 #23 #1 #\"b\" #BASIC #0 @END\n", 0);
    // The underworld has 22 maps: 22 - 1 + 26 = 47 is the last index, and 23 would give 48.
    EXPECT_EQ(under.table[1].nMap, 47);
    EXPECT_FALSE(under.table[2].IsLoaded());
}

TEST(EventIndex, LoadingMapsTheFileAndReplacesTheIndex) {
    const auto dir = std::filesystem::temp_directory_path() / "ombrel-event-index";
    std::filesystem::create_directories(dir);
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    // A file left by an interrupted run would spoil the missing-file check below.
    std::filesystem::remove("sam.evt");
    // Each stream is a temporary that closes at the end of its statement, so the contents are on
    // disk before loading starts.
    std::ofstream("under.evt") << "#4 #1 #1 #\"a\" #BASIC #0 @END\n#6 #2 #1 #\"b\" #FLOW #0 @END\n";
    std::ofstream("other.evt") << "#6 #3 #1 #\"c\" #BASIC #0 @END\n";
    std::ofstream("empty.evt");

    g_bMultiPlay = 0;
    g_szStartupError[0] = '\0';
    EXPECT_EQ(LoadWorldEvents(0), 1);
    EXPECT_EQ(g_bSurfaceWorld, 0);
    EXPECT_EQ(g_aEvents[4].nMap, 26);
    ASSERT_NE(g_pEventText, nullptr);
    EXPECT_EQ(std::string_view(g_pEventText + g_aEvents[6].nBodyOffset, 3), "END");
    char token[70];
    int32_t cursor = g_aEvents[6].nBodyOffset;
    EXPECT_EQ(EventText().ReadToken(cursor, token), 1);
    EXPECT_STREQ(token, "END");

    EXPECT_EQ(LoadEventIndex("other.evt"), 1);  // event 4 is no longer loaded
    EXPECT_FALSE(g_aEvents[4].IsLoaded());
    // LoadEventIndex is not told the world; it still uses the underworld set by
    // LoadWorldEvents(0), so map 3 becomes 28.
    EXPECT_EQ(g_aEvents[6].nMap, 28);

    // An empty file counts as a failure, and the earlier index and text are dropped all the same.
    EXPECT_EQ(LoadEventIndex("empty.evt"), 0);
    EXPECT_EQ(g_pEventText, nullptr);
    EXPECT_FALSE(g_aEvents[6].IsLoaded());

    // A missing file fails with its text and is not created.
    EXPECT_EQ(LoadWorldEvents(1), 0);
    EXPECT_STREQ(g_szStartupError, "Cannot load sam.evt");
    EXPECT_FALSE(std::filesystem::exists("sam.evt"));
    // g_bMultiPlay selects the file set: the same world now asks for multi2.evt instead of
    // under.evt.
    g_bMultiPlay = 1;
    EXPECT_EQ(LoadWorldEvents(0), 0);
    EXPECT_STREQ(g_szStartupError, "Cannot load multi2.evt");
    g_bMultiPlay = 0;

    ClearEventIndex();
    // Leave the directory before deleting it; later tests also rely on the old one.
    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);
}
