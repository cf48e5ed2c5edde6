// The data set as a game that can be finished: every place a script sends an
// enemy, an item, an object or a hero is a walkable cell of its map that a
// hero coming in can walk to; every link point and gate arrives on a walkable
// cell; every event a script or a map starts is in its file; every map the
// events need is reachable from the world's start through links and gates;
// and the scripts between them use every word of the language.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Shell.h"
#include "platform/DataFiles.h"
#include "script/EventIndex.h"
#include "tests/support/DataSet.h"
#include "tests/support/MapReach.h"
#include "ui/front/GameStart.h"
#include "ui/front/NetworkStart.h"
#include "world/level/Map.h"
#include "world/map/GameState.h"
#include "world/map/MapInfo.h"

namespace {

// One statement of a script as the data tests see it: its keyword, the word
// that picks its form (GIVE and REMOVE words, the first operand of FACE), the
// condition and comparison words of an IF, and its number operands.
struct Statement {
    int event = 0;
    std::string keyword;
    std::string form;
    std::vector<std::string> conditions;
    int joins = 0;  // conditions joined to the first one
    std::vector<std::string> operands;
};

// Reads the statements of each loaded event of the current index, with the
// ones written inside IF (after THEN) and SELECT (after a choice's text).
class StatementReader {
public:
    explicit StatementReader(KtEventText text) : m_Text(text) {}

    std::vector<Statement> ReadAll() {
        for (const EventIndexRecord& e : g_aEvents) {
            if (!e.IsLoaded()) continue;
            int32_t end = e.nBodyOffset;
            if (!m_Text.SkipPast(end, '#')) end = m_Text.Size();
            int32_t c = e.nBodyOffset - 1;  // the header's '@' opens the first statement
            while (m_Text.SkipPast(c, '@') && c < end) {
                int32_t at = c;
                std::string keyword;
                if (Token(at, keyword)) Read(e.nEvent, keyword, at);
            }
        }
        return std::move(m_Out);
    }

private:
    bool Token(int32_t& at, std::string& out) const {
        char token[70];
        if (m_Text.ReadToken(at, token) != 1) return false;
        out = token;
        return true;
    }
    std::string Next(int32_t& at) const {
        std::string token;
        EXPECT_TRUE(Token(at, token)) << "a missing operand at " << at;
        return token;
    }
    void Quoted(int32_t& at) const {
        char text[70];
        EXPECT_EQ(m_Text.ReadQuoted(at, text), 1) << "a missing text at " << at;
    }
    void Operands(Statement& s, int32_t& at, int count) const {
        for (int i = 0; i < count; ++i) s.operands.push_back(Next(at));
    }

    void Read(int event, const std::string& keyword, int32_t& at) {
        Statement s;
        s.event = event;
        s.keyword = keyword;
        if (keyword == "IF") {
            for (;;) {
                const std::string condition = Next(at);
                s.conditions.push_back(condition);
                if (condition == "ORDER_SPACE") s.conditions.push_back(Next(at));
                else if (condition != "LEARN_MAGIC") {
                    s.conditions.push_back(Next(at));
                    Next(at);
                }
                const std::string word = Next(at);
                if (word == "THEN" || word.empty()) break;
                ++s.joins;
            }
            m_Out.push_back(s);
            Read(event, Next(at), at);
            return;
        }
        if (keyword == "SELECT") {
            Operands(s, at, 3);
            m_Out.push_back(s);
            for (std::string word = Next(at); !word.empty() && word != "SELECT_END";) {
                EXPECT_EQ(word, "CASE") << "event " << event;
                Quoted(at);
                word = Next(at);
                if (word == "CASE" || word == "SELECT_END") continue;
                Read(event, word, at);
                word = Next(at);
                while (!word.empty() && word != "CASE" && word != "SELECT_END") word = Next(at);
            }
            return;
        }
        if (keyword == "GIVE" || keyword == "REMOVE") {
            s.form = Next(at);
            Operands(s, at, keyword == "GIVE" && (s.form == "ITEM" || s.form == "MAGIC") ? 2 : 1);
        } else if (keyword == "FACE") {
            s.form = Next(at);
            if (s.form == "HERO") {
                Operands(s, at, 3);
            } else if (s.form != "NO") {
                Quoted(at);
                Operands(s, at, 3);
                s.form = "number";
            }
        } else if (keyword == "LOCATE_ENEMY" || keyword == "NEW_OBJECT") {
            Operands(s, at, 6);
        } else if (keyword == "LOCATE_ITEM") {
            Operands(s, at, 4);
        } else if (keyword == "WARP") {
            Operands(s, at, 3);
        } else if (keyword == "CHANGE") {
            Operands(s, at, 1);
        }
        m_Out.push_back(s);
    }

    KtEventText m_Text;
    std::vector<Statement> m_Out;
};

// A world's script file as a game plays it: single play's or a network
// game's, with the map the party starts on.
struct World {
    const char* file;
    int network, surface, startMap;
};
constexpr World kWorlds[] = {
    {"sam.evt", 0, 1, kStartMap},
    {"under.evt", 0, 0, kUnderStartMap},
    {"multi1.evt", 1, 1, kNetSurfaceStartMap},
    {"multi2.evt", 1, 0, kNetUnderStartMap},
};

class StoryData : public ::testing::Test {
protected:
    void SetUp() override {
        m_Old = std::filesystem::current_path();
        std::filesystem::current_path(DataSetDir());
        g_bNewGame = 1;
    }
    void TearDown() override {
        ClearEventIndex();
        g_bMultiPlay = 0;
        g_bSurfaceWorld = 1;
        std::filesystem::current_path(m_Old);
    }

    // Loads the world's events and maps, its maps with their cells and
    // objects as a new game places them (monsters move, so not them).
    void Load(const World& w) {
        g_bMultiPlay = w.network;
        g_bHost = w.network;
        ASSERT_EQ(LoadWorldEvents(w.surface), 1) << w.file;
        m_First = w.surface ? 0 : kFirstUnderworldMap;
        m_Last = w.surface ? kFirstUnderworldMap - 1 : kMapCount - 1;
        m_Maps.clear();
        m_Files.clear();
        for (int i = m_First; i <= m_Last; ++i) {
            auto map = std::make_unique<KtMap>(i);
            ASSERT_EQ(map->LoadHeader(), 1) << i;
            ASSERT_EQ(map->Reset(), 1) << i;
            ASSERT_EQ(map->PlaceObjects(), 1) << i;
            ASSERT_TRUE(ReadMapFile(i));
            m_Maps[i] = std::move(map);
        }
        g_bHost = 0;
    }
    bool ReadMapFile(int index) {
        platform::MappedFile file;
        if (!file.Open(std::string("map\\") + g_aMapInfo[index].szMapFile)) return false;
        m_Files[index] = MapFileData{};
        return ParseMapFile(file.Bytes(), m_Files[index]) == 1;
    }
    // A script's map operand: CURMAP, the map of the event's object, or a map
    // number of the world counted from 1.
    int MapOperand(const Statement& s, const std::string& word) const {
        if (word == "CURMAP") return g_aEvents[s.event].nMap;
        const int n = TokenToInt(word.c_str());
        return g_bSurfaceWorld ? n - 1 : n + 25;
    }
    bool InWorld(int map) const { return map >= m_First && map <= m_Last; }
    // Whether a hero who comes in through the map's first link point can walk
    // to the cell (every arrival of a map reaches the others, WorldData).
    bool ReachableFromArrival(int map, int x, int y) {
        for (const Placement& p : m_Files[map].placements) {
            if (p.kind != kPlaceLinkPoint) continue;
            int ax = p.x, ay = p.y;
            m_Maps[map]->FindFreeCell(ax, ay);
            return Reachable(*m_Maps[map], ax, ay)[y * 128 + x];
        }
        return false;
    }

    // The links and gates of the loaded world: map -> (kind, id, x, y,
    // destination map, destination id).
    struct Link {
        int kind, id, x, y, destMap, destId;
    };
    std::map<int, std::vector<Link>> Links() const {
        std::map<int, std::vector<Link>> links;
        for (const auto& [index, file] : m_Files) {
            if (!InWorld(index)) continue;
            for (const Placement& p : file.placements)
                if (p.kind == kPlaceLinkPoint || p.kind == kPlacePowerGate)
                    links[index].push_back({p.kind, p.a, p.x, p.y, DestinationMapIndex(p.c, g_bSurfaceWorld != 0),
                                            p.c % 10});
        }
        return links;
    }

    std::filesystem::path m_Old;
    int m_First = 0, m_Last = 0;
    std::map<int, std::unique_ptr<KtMap>> m_Maps;
    std::map<int, MapFileData> m_Files;
};

}  // namespace

TEST_F(StoryData, ScriptedPlacesLinksAndEventsAreWhereTheGameCanReachThem) {
    for (const World& w : kWorlds) {
        SCOPED_TRACE(w.file);
        Load(w);
        const auto statements = StatementReader(EventText()).ReadAll();
        ASSERT_FALSE(statements.empty());
        std::set<int> needed;  // the maps the events act on
        auto placed = [&](int map, int object) {
            for (const Placement& p : m_Files[map].placements)
                if (p.kind == kPlaceEventObject && p.a == object) return true;
            return false;
        };
        for (const EventIndexRecord& e : g_aEvents)
            if (e.IsLoaded()) needed.insert(e.nMap);

        // The targets of spawns, dropped items, new objects and warps.
        std::set<std::pair<int, int>> created;  // (map, object) of NEW_OBJECT
        for (const Statement& s : statements) {
            int map = -1, x = 0, y = 0, event = 0;
            if (s.keyword == "LOCATE_ENEMY" || s.keyword == "LOCATE_ITEM" || s.keyword == "NEW_OBJECT" ||
                s.keyword == "WARP") {
                map = s.keyword == "WARP" ? TokenToInt(s.operands[0].c_str()) + (g_bSurfaceWorld ? -1 : 25)
                                          : MapOperand(s, s.operands[0]);
                x = TokenToInt(s.operands[1].c_str());
                y = TokenToInt(s.operands[2].c_str());
            }
            if (s.keyword == "LOCATE_ENEMY") event = TokenToInt(s.operands[5].c_str());
            if (s.keyword == "NEW_OBJECT") {
                event = TokenToInt(s.operands[5].c_str());
                created.insert({map, TokenToInt(s.operands[3].c_str())});
            }
            if (s.keyword == "CHANGE") event = TokenToInt(s.operands[0].c_str());
            const std::string what = "event " + std::to_string(s.event) + " " + s.keyword;
            if (map != -1) {
                ASSERT_TRUE(InWorld(map)) << what << " to map " << map;
                needed.insert(map);
                EXPECT_TRUE(m_Maps[map]->IsWalkable(x, y)) << what << " to map " << map << " cell " << x << "," << y;
                EXPECT_TRUE(ReachableFromArrival(map, x, y)) << what << " to map " << map << " cell " << x << "," << y;
            }
            // Drop codes 34 to 40 start their events when the enemy dies.
            const bool starts = s.keyword == "LOCATE_ENEMY" ? event >= 34 && event <= 40 : event != 0;
            if (starts) {
                EXPECT_NE(LoadedEvent(event), nullptr) << what << " starts event " << event;
            }
        }

        // The events that maps place, and the objects that carry events.
        for (int m = m_First; m <= m_Last; ++m)
            for (const Placement& p : m_Files[m].placements) {
                if (p.kind != kPlaceEventObject || p.a == 0) continue;
                EXPECT_NE(LoadedEvent(p.c), nullptr) << "map " << m << " object " << int(p.a);
            }
        for (const EventIndexRecord& e : g_aEvents) {
            if (!e.IsLoaded() || e.nObject == 0) continue;
            EXPECT_TRUE(placed(e.nMap, e.nObject) || created.count({e.nMap, e.nObject}))
                << "event " << e.nEvent << " on map " << int(e.nMap) << " object " << int(e.nObject);
        }

        // Every link point and gate arrives on a walkable cell beside its
        // destination point, and the maps the events need are reachable.
        const auto links = Links();
        std::set<int> reached{w.startMap};
        std::deque<int> open{w.startMap};
        while (!open.empty()) {
            const int from = open.front();
            open.pop_front();
            auto found = links.find(from);
            if (found == links.end()) continue;
            for (const Link& link : found->second) {
                ASSERT_TRUE(InWorld(link.destMap)) << "map " << from << " point " << link.id;
                const Link* arrival = nullptr;
                for (const Link& there : links.at(link.destMap))
                    if (there.kind == link.kind && there.id == link.destId) arrival = &there;
                ASSERT_NE(arrival, nullptr) << "map " << from << " point " << link.id << " to " << link.destMap;
                int x = arrival->x, y = arrival->y;
                m_Maps[link.destMap]->FindFreeCell(x, y);
                EXPECT_TRUE(m_Maps[link.destMap]->IsWalkable(x, y))
                    << "map " << from << " point " << link.id << " arrives at " << link.destMap << " " << x << "," << y;
                if (reached.insert(link.destMap).second) open.push_back(link.destMap);
            }
        }
        for (int map : needed) EXPECT_TRUE(reached.count(map)) << "map " << map << " unreachable from the start";
    }
}

// Every statement keyword, IF word, GIVE and REMOVE word and FACE form of the
// language is used by the scripts of single play, and some IF joins two
// conditions.
TEST_F(StoryData, TheScriptsUseTheWholeLanguage) {
    std::set<std::string> keywords, conditions, gives, removes, faces;
    int joined = 0;
    for (const World& w : kWorlds) {
        if (w.network) continue;
        g_bSurfaceWorld = w.surface;
        ASSERT_EQ(LoadWorldEvents(w.surface), 1);
        for (const Statement& s : StatementReader(EventText()).ReadAll()) {
            keywords.insert(s.keyword);
            conditions.insert(s.conditions.begin(), s.conditions.end());
            joined += s.joins;
            if (s.keyword == "GIVE") gives.insert(s.form);
            if (s.keyword == "REMOVE") removes.insert(s.form);
            if (s.keyword == "FACE") faces.insert(s.form);
        }
    }
    const auto expectAll = [](const std::set<std::string>& used, std::initializer_list<const char*> words,
                              const char* what) {
        for (const char* word : words) EXPECT_TRUE(used.count(word)) << what << " " << word << " is never used";
    };
    expectAll(keywords,
              {"CLEAR_BUFFER", "GO_END1", "GO_END2", "PLAY", "GO_BASIC_EVENT", "WARP", "UNSEAL", "STONE",
               "LOCATE_ITEM", "LOCATE_ENEMY", "NEW_OBJECT", "REMOVE_OBJECT", "CHANGE", "ORDER", "REMOVE_ORDER",
               "CHANGE_GOS", "FULL_LIFE", "FULL_MANA", "INCREASE", "DECREASE", "BOX", "FACE", "COLOR", "TALK", "WAIT",
               "GIVE", "REMOVE", "IF", "GO_DOWN", "GO_UP", "SELECT", "BUY_ITEM", "SELL_ITEM", "BUY_WEAPON",
               "SELL_WEAPON", "REPAIR_WEAPON", "LEARN_MAGIC", "CANCEL_MAGIC", "END"},
              "statement");
    expectAll(conditions,
              {"LEARN_MAGIC", "ORDER", "ORDER_SPACE", "ITEM", "NUM", "MONEY", "LEVEL", "HEALTH", "STRENGTH", "MAGIC",
               "DEXTERITY", "BRAIN", "SKILL", "HAVE", "NOTHAVE", "EQ", "LE", "GE"},
              "IF word");
    expectAll(gives, {"ITEM", "MONEY", "EXP", "MAGIC", "NUM", "NUM_TO_ALL"}, "GIVE");
    expectAll(removes, {"ITEM", "MONEY", "NUM", "NUM_TO_ALL"}, "REMOVE");
    expectAll(faces, {"HERO", "NO", "number"}, "FACE");
    EXPECT_GT(joined, 0) << "no IF joins two conditions";
}
