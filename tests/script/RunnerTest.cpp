#include "engine/NetSession.h"
#include "world/level/MapState.h"
#include "world/level/PlacementFactory.h"
#include "tests/script/ScriptFixture.h"

namespace {

std::string Repeat(const std::string& statement, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += statement;
    return out;
}

TEST_F(ScriptTest, EachStatementTakesOneStepAndWaitingOnesTheirOwn) {
    SetText(Event(1, 1, "BASIC", Repeat("CLEAR_BUFFER @", 10) + "END @"));
    KtEventScript ten(1, m_pHero.get());
    EXPECT_EQ(StepsToEnd(ten), 10);

    // BOX: two steps; TALK of 10 bytes: the next statement 12 steps after it.
    SetText(Event(1, 1, "BASIC", "BOX RED 3 @TALK \"0123456789\" @END @"));
    KtEventScript talk(1, m_pHero.get());
    EXPECT_EQ(StepsToEnd(talk), 2 + 12);

    // A click while typing: the next statement two steps after the click.
    KtEventScript clicked(1, m_pHero.get());
    for (int i = 0; i < 6; ++i) ASSERT_EQ(clicked.Run(), 1);  // BOX, ready, TALK, 0, 1 and 2 bytes
    EXPECT_STREQ(clicked.m_aszLines[0], "01");
    clicked.OnLButtonDown(0, 0);
    clicked.OnLButtonDown(0, 0);  // a second click changes nothing
    EXPECT_EQ(clicked.Run(), 1);
    EXPECT_STREQ(clicked.m_aszLines[0], "0123456789");
    EXPECT_EQ(clicked.Run(), 0);  // END
}

TEST_F(ScriptTest, IfJoinsConditionsAndRunsThenNextStep) {
    const std::string body = "IF ITEM HAVE 151 AND MONEY GE 100 THEN GIVE EXP 50 @END @";
    SetText(Event(1, 1, "BASIC", body));
    GiveHero(151, 1);
    GiveHero(199, 100);  // money
    KtEventScript yes(1, m_pHero.get());
    EXPECT_EQ(yes.Run(), 1);
    EXPECT_EQ(m_pHero->m_nExperience, 0);
    EXPECT_EQ(yes.Run(), 1);  // GIVE
    EXPECT_EQ(m_pHero->m_nExperience, 50);
    EXPECT_EQ(yes.Run(), 0);  // END

    ASSERT_TRUE(m_pHero->PayMoney(1));
    KtEventScript no(1, m_pHero.get());
    EXPECT_EQ(no.Run(), 1);
    EXPECT_EQ(no.Run(), 0);  // END next step, no GIVE
    EXPECT_EQ(m_pHero->m_nExperience, 50);

    // Without the joining word MONEY joins and GE is no condition.
    SetText(Event(1, 1, "BASIC", "IF ITEM HAVE 151 MONEY GE 100 THEN GIVE EXP 50 @END @"));
    KtEventScript joined(1, m_pHero.get());
    EXPECT_EQ(joined.Run(), 0);

    // The level compares with the low 8 bits: 300 is 44.
    SetText(Event(1, 1, "BASIC", "IF LEVEL GE 300 THEN END @CLEAR_BUFFER @END @"));
    m_pHero->m_nLevel = 44;
    KtEventScript high(1, m_pHero.get());
    EXPECT_EQ(high.Run(), 1);
    EXPECT_EQ(high.Run(), 0);  // THEN END
    m_pHero->m_nLevel = 43;
    KtEventScript low(1, m_pHero.get());
    EXPECT_EQ(StepsToEnd(low), 2);  // IF, CLEAR_BUFFER, END
}

TEST_F(ScriptTest, JumpsFindLabelsAndBodiesRunOn) {
    // GO_DOWN past the event's own body, into the next event's text.
    SetText(Event(1, 1, "BASIC", "GO_DOWN far @END @") + Event(2, 2, "BASIC", "*far @GIVE EXP 7 @END @"));
    KtEventScript down(1, m_pHero.get());
    EXPECT_EQ(StepsToEnd(down), 2);
    EXPECT_EQ(m_pHero->m_nExperience, 7);
    // A missing label ends the event.
    SetText(Event(1, 1, "BASIC", "GO_DOWN nowhere @GIVE EXP 1 @END @"));
    KtEventScript missing(1, m_pHero.get());
    EXPECT_EQ(StepsToEnd(missing), 0);
    // GO_UP takes the nearer of two labels of that name, past another label.
    SetText(Event(1, 1, "BASIC",
                  "GO_DOWN go @*top @GIVE EXP 100 @END @*top @GIVE EXP 1 @*other @IF NUM HAVE 9 THEN END @*go @"
                  "GIVE NUM 9 @GO_UP top @"));
    m_pHero->m_nExperience = 0;
    KtEventScript up(1, m_pHero.get());
    StepsToEnd(up);
    EXPECT_EQ(m_pHero->m_nExperience, 1);
    // GO_UP from the start of the text: no earlier label, no read outside it.
    SetText("@GO_UP x @END @");
    g_aEvents[1] = {};
    g_aEvents[1].nEvent = 1;
    g_aEvents[1].nBodyOffset = 1;
    KtEventScript front(1, m_pHero.get());
    EXPECT_EQ(front.Run(), 0);
    // Without END an event runs on into the next one.
    SetText(Event(1, 1, "BASIC", "GIVE EXP 1 @") + Event(2, 2, "BASIC", "GIVE EXP 2 @END @"));
    m_pHero->m_nExperience = 0;
    KtEventScript on(1, m_pHero.get());
    StepsToEnd(on);
    EXPECT_EQ(m_pHero->m_nExperience, 3);
    // Lower-case and unknown keywords are comments.
    SetText(Event(1, 1, "BASIC", "end @FOO @GIVE EXP 4 @END @"));
    m_pHero->m_nExperience = 0;
    KtEventScript comment(1, m_pHero.get());
    EXPECT_EQ(StepsToEnd(comment), 3);
    EXPECT_EQ(m_pHero->m_nExperience, 4);
}

TEST_F(ScriptTest, BoxLinesKeepTheirColoursAndChoicesGoBelow) {
    SetText(Event(1, 1, "BASIC",
                  "BOX BLUE 3 @COLOR 1 0 0 @TALK \"a\" @COLOR 2 0 0 @TALK \"b\" @COLOR 3 0 0 @TALK \"c\" @"
                  "COLOR 4 0 0 @TALK \"d\" @END @"));
    KtEventScript box(1, m_pHero.get());
    StepsToEnd(box);
    EXPECT_EQ(box.m_nBoxColour, 12);
    EXPECT_EQ(box.m_nLineCount, 3);
    const char* texts[] = {"b", "c", "d"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(box.m_aszLines[i], texts[i]);
        EXPECT_EQ(box.m_aLineColours[i].r, i + 2);
    }
    // Another word keeps the colour (red at the start) and sets the lines.
    SetText(Event(1, 1, "BASIC", "BOX GREEN 3 @END @"));
    KtEventScript green(1, m_pHero.get());
    StepsToEnd(green);
    EXPECT_EQ(green.m_nBoxColour, 0);
    EXPECT_EQ(green.m_nBoxLines, 3);
    // Lines are clamped to the box's ten; writing before any box ends.
    SetText(Event(1, 1, "BASIC", "BOX RED 99 @END @"));
    KtEventScript clamped(1, m_pHero.get());
    StepsToEnd(clamped);
    EXPECT_EQ(clamped.m_nBoxLines, 10);
    for (const char* body : {"TALK \"x\" @END @", "SELECT 1 1 1 CASE \"a\" END SELECT_END @END @",
                             "BUY_ITEM \"t\" @END @"}) {
        SetText(Event(1, 1, "BASIC", body));
        KtEventScript early(1, m_pHero.get());
        EXPECT_EQ(early.Run(), 0) << body;
    }

    // Three choices below a question in a box of 4; a fourth CASE ends.
    const std::string select = "BOX RED 4 @TALK \"q\" @SELECT 9 9 9 CASE \"a\" GO_DOWN la CASE \"b\" GO_DOWN lb "
                               "CASE \"c\" END";
    SetText(Event(1, 1, "BASIC", select + " SELECT_END @END @*la @GIVE EXP 5 @END @*lb @GIVE EXP 6 @END @"));
    KtEventScript choice(1, m_pHero.get());
    while (choice.m_nMode != kModeChoice) ASSERT_EQ(choice.Run(), 1);
    EXPECT_EQ(choice.m_nLineCount, 4);
    EXPECT_STREQ(choice.m_aszLines[0], "q");
    EXPECT_EQ(choice.m_abSelectable[0], 0);
    EXPECT_EQ(choice.m_abSelectable[2], 1);
    // Hover bands of a box of 4: line 2 is 356 < y < 380, 56 < x < 424.
    choice.OnMouseMove(56, 370);
    EXPECT_EQ(choice.m_nHovered, -1);
    choice.OnMouseMove(100, 370);
    EXPECT_EQ(choice.m_nHovered, 2);
    EXPECT_EQ(choice.Run(), 1);  // waits
    choice.OnLButtonDown(100, 370);
    EXPECT_EQ(choice.m_nLineCount, 0);
    StepsToEnd(choice);
    EXPECT_EQ(m_pHero->m_nExperience, 6);
    SetText(Event(1, 1, "BASIC", select + " CASE \"d\" END SELECT_END @END @"));
    KtEventScript four(1, m_pHero.get());
    EXPECT_EQ(StepsToEnd(four), 5);  // BOX, ready, TALK, 2 bytes; the SELECT ends
}

TEST_F(ScriptTest, RewardsLossesAndQuests) {
    SetText(Event(1, 1, "BASIC",
                  "GIVE ITEM 5 3 @GIVE ITEM 151 3 @GIVE ITEM 151 500 @GIVE ITEM 255 1 @GIVE ITEM 5 0 @"
                  "GIVE MONEY 0 @GIVE MAGIC 1 2 @GIVE MAGIC 15 1 @END @"));
    KtEventScript give(1, m_pHero.get());
    EXPECT_EQ(StepsToEnd(give), 8);
    const auto items = ItemsOnMap();
    ASSERT_EQ(items.size(), 3u);
    std::vector<std::pair<int, int>> expected = {{ItemRowOf(5), 1}, {ItemRowOf(151), 3}, {ItemRowOf(151), 100}};
    std::sort(expected.begin(), expected.end());
    auto sorted = items;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, expected);
    EXPECT_EQ(m_pHero->learned, (std::vector<std::pair<int, int>>{{35, 2}}));

    GiveHero(199, 499);
    SetText(Event(1, 1, "BASIC", "REMOVE MONEY 0 @REMOVE MONEY 500 @END @"));
    KtEventScript pay(1, m_pHero.get());
    EXPECT_EQ(StepsToEnd(pay), 1);
    EXPECT_EQ(m_pHero->GetMoney(), 499);

    std::string ments;
    for (int i = 0; i < 8; ++i) ments += "MENT \"l" + std::to_string(i) + "\" ";
    SetText(Event(1, 1, "BASIC", "ORDER 7 \"t\" " + ments + "ORDER_END @ORDER 7 \"u\" ORDER_END @END @"));
    KtEventScript order(1, m_pHero.get());
    EXPECT_EQ(StepsToEnd(order), 2);
    ASSERT_TRUE(HasQuest(7));
    EXPECT_EQ(g_aQuests[0].nLineCount, 7);
    EXPECT_EQ(QuestText(g_aQuests[0].szTitle), "t");
}

// --- object events ---------------------------------------------------------------

TEST_F(ScriptTest, NpcEventsChangeTheirObject) {
    SetText(Event(7, 1, "BASIC", "PLAY a.wav @BOX RED 2 @END @") + Event(12, 1, "FLOW", "GO_BASIC_EVENT @") +
            Event(15, 1, "FLOW", "END @"));
    KtScriptedObject* object = AddObject(8, 8, 1, 3, 12, 7);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->GetFlowEvent(), 12);
    EXPECT_EQ(object->GetBasicEvent(), 7);

    // FLOW 12 with follow-up 7: the PLAY right behind 7's header is passed over.
    KtNpcScript flow(12, 7, m_pHero.get(), object);
    object->SetFlowDone(12, 1);
    EXPECT_EQ(flow.Run(), 1);  // GO_BASIC_EVENT
    EXPECT_EQ(flow.m_nEvent, 7);
    EXPECT_EQ(object->IsFlowDone(), 0);
    EXPECT_EQ(flow.Run(), 1);  // BOX
    EXPECT_EQ(flow.m_nBoxLines, 2);

    // CHANGE: 0 and a same-typed event change, another type nothing.
    SetText(Event(7, 1, "BASIC", "CHANGE 15 @CHANGE 0 @END @") + Event(15, 1, "FLOW", "END @"));
    KtNpcScript basic(7, 0, m_pHero.get(), object);
    EXPECT_EQ(basic.Run(), 1);
    EXPECT_EQ(object->GetBasicEvent(), 7);
    EXPECT_EQ(basic.Run(), 1);
    EXPECT_EQ(object->GetBasicEvent(), 0);

    // LOCATE_ENEMY: one pending command, a later statement overwrites it.
    SetText(Event(7, 1, "BASIC", "LOCATE_ITEM 3 1 1 5 @LOCATE_ENEMY 3 10 12 5 2 0 @CHANGE_GOS 71 @CHANGE_GOS 0 @END @"));
    KtNpcScript locate(7, 0, m_pHero.get(), object);
    EXPECT_EQ(StepsToEnd(locate), 4);
    const EventCommandFields& c = object->PendingCommand();
    EXPECT_EQ(c.nCommand, kCommandSpawnEnemy);
    EXPECT_EQ(c.nMap, 2);
    EXPECT_EQ(c.nX, 10);
    EXPECT_EQ(c.nY, 12);
    EXPECT_EQ(c.nValue, 4);
    EXPECT_EQ(c.nLevel, 2);
    EXPECT_EQ(object->GetPicture(), -1);  // 71 ignored, 0 hides
    EXPECT_EQ(m_pMap->CellAttribute(8, 8), kCellWalkable);
    const int before = m_pMap->KtEnemyList::CountOfKind(4);
    object->Update();
    EXPECT_EQ(m_pMap->KtEnemyList::CountOfKind(4), before + 1);
    EXPECT_EQ(object->PendingCommand().nCommand, kCommandNone);

    // REMOVE_OBJECT THIS ends at once; the object then ends any runner.
    SetText(Event(7, 1, "BASIC", "REMOVE_OBJECT THIS @GIVE EXP 9 @END @"));
    KtNpcScript remove(7, 0, m_pHero.get(), object);
    EXPECT_EQ(remove.Run(), 0);
    EXPECT_TRUE(object->IsVanishing());
    KtNpcScript after(7, 0, m_pHero.get(), object);
    EXPECT_EQ(after.Run(), 0);
    EXPECT_EQ(m_pHero->m_nExperience, 0);
}

TEST_F(ScriptTest, ObjectsTypeTheirEventsAndKeepOnePendingChange) {
    SetText(Event(12, 1, "FLOW", "END @") + Event(13, 1, "FLOW", "END @") + Event(7, 1, "BASIC", "END @"));
    KtScriptedObject twoFlows(100, 100, 1, 0, 12, 13, 0);
    EXPECT_EQ(twoFlows.GetFlowEvent(), 13);
    EXPECT_EQ(twoFlows.GetBasicEvent(), 0);
    KtScriptedObject mixed(100, 100, 1, 0, 12, 7, 0);
    int flow, basic;
    mixed.SetFlowDone(7, 1);  // a BASIC event: nothing
    mixed.GetEvents(flow, basic);
    EXPECT_EQ(flow, 12);
    mixed.SetFlowDone(12, 1);
    mixed.GetEvents(flow, basic);
    EXPECT_EQ(flow, 0);
    EXPECT_EQ(basic, 7);
    EXPECT_STREQ(mixed.GetEventName(), "e7");
    // An emptied index keeps old types: they no longer count.
    ClearEventIndex();
    KtScriptedObject stale(100, 100, 1, 0, 12, 0, 0);
    EXPECT_EQ(stale.GetBasicEvent(), 12);

    g_bMultiPlay = 1;
    KtScriptedObject o(100, 100, 1, 0, 0, 0, 0);
    o.SetPicture(70);
    o.SetPicture(-2);
    EXPECT_EQ(o.PendingChange(), kChangeNone);
    EXPECT_EQ(o.GetPicture(), 0);
    o.SetBasicEvent(5);
    o.SetPicture(-1);
    EXPECT_EQ(o.PendingChange(), kChangePicture);
    g_bMultiPlay = 0;
    uint8_t record[8];
    o.SetFlowDoneQuiet(1);
    o.MakeRecord(record);
    EXPECT_EQ(record[3], 0x80 | 127);
    EXPECT_EQ(record[4], 5);
    std::unique_ptr<KtEventObject> back(KtScriptedObjectMaker().MakeFromRecord(record));
    auto* restored = static_cast<KtScriptedObject*>(back.get());
    EXPECT_EQ(restored->GetPicture(), -1);
    EXPECT_EQ(restored->IsFlowDone(), 1);
    EXPECT_EQ(restored->GetBasicEvent(), 5);
}

TEST_F(ScriptTest, VanishingFreesTheCellAfter32Steps) {
    auto object = std::make_unique<KtScriptedObject>(4 * 32 + 16, 4 * 32 + 16, 3, 0, 0, 0, 0);
    object->SetMap(kMap);
    EXPECT_EQ(object->Update(), 1);
    EXPECT_EQ(m_pMap->CellAttribute(4, 4), kCellWall);
    object->Vanish();
    int steps = 1;
    while (object->Update()) ++steps;
    EXPECT_EQ(steps, kVanishSteps);
    EXPECT_EQ(m_pMap->CellAttribute(4, 4), kCellWalkable);
}

TEST_F(ScriptTest, CommandsOutsideTheWorldDoNothing) {
    KtScriptedObject* object = AddObject(4, 4, 3, 0, 0, 0);
    const int objects = m_pMap->CountEventObjects();
    // Map 30 is an underworld map; tile 40 lies outside a 30-cell map.
    for (EventCommandFields c : {EventCommandFields{kCommandNewObject, 30, 1, 1, 9, 1, 0},
                                 EventCommandFields{kCommandNewObject, kMap, 40, 1, 9, 1, 0},
                                 EventCommandFields{kCommandNewObject, kMap, 1, 1, 9, 72, 0},
                                 EventCommandFields{kCommandNewObject, kMap, 1, 1, 0, 1, 0},
                                 EventCommandFields{kCommandDropItem, kMap, 1, 1, 255, 0, 0}})
        object->RunCommand(c);
    EXPECT_EQ(m_pMap->CountEventObjects(), objects);
    EXPECT_EQ(m_pMap->CountItems(), 0);
    object->RunCommand({kCommandNewObject, kMap, 1, 1, 200, 1, 0});  // numbers above 127 work alone
    EXPECT_EQ(m_pMap->CountEventObjects(), objects + 1);
}

TEST_F(ScriptTest, SpawnRecordsTellWhatWasMade) {
    KtScriptedObject* object = AddObject(4, 4, 3, 0, 0, 0);
    g_bMultiPlay = 1;
    g_NetSession.ResetBuffer();
    auto payload = [] {
        const uint8_t* end = g_NetSession.SendBuffer() + g_NetSession.SendLength();
        return std::vector<uint8_t>(end - 10, end);
    };
    // The level as the enemy was made (clamped to 99) and its own slot.
    m_pMap->AddObject(MakeLevelledEnemy(20 * 32 + 16, 20 * 32 + 16, 4, 5, 0, 0, 0), kListEnemies);
    EXPECT_EQ(object->RunCommand({kCommandSpawnEnemy, kMap, 10, 12, 4, 150, 2}), 1);
    KtEnemy* made = m_pMap->KtEnemyList::GetAt(1);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->m_nLevel, 99);
    const std::vector<uint8_t> record = payload();
    EXPECT_EQ(record[4], 99);
    EXPECT_EQ(record[5], 2);
    EXPECT_EQ(record[6], made->m_nDexterity);
    EXPECT_EQ(record[9], 1);
    // Nothing made, nothing sent: a full list, a kind outside the table.
    while (m_pMap->AddObject(MakeLevelledEnemy(20 * 32 + 16, 20 * 32 + 16, 4, 5, 0, 0, 0), kListEnemies)) {
    }
    g_NetSession.ResetBuffer();
    EXPECT_EQ(object->RunCommand({kCommandSpawnEnemy, kMap, 10, 12, 4, 5, 0}), 0);
    EXPECT_EQ(object->RunCommand({kCommandSpawnEnemy, kMap, 10, 12, 47, 5, 0}), 0);
    EXPECT_EQ(g_NetSession.SendLength(), 0);
    g_bMultiPlay = 0;
}

TEST_F(ScriptTest, RestoredObjectsBlockTheirCellOnlyWithAPicture) {
    KtScriptedObjectMaker maker;  // as the game wires it
    g_EventObjectMaker.Give(&maker);
    // Pictures 5, 100 (none the set holds) and 127 (none).
    std::vector<uint8_t> block = {kMap, 3, 1, 3, 3, 5, 0, 0, 0, 0, 2, 4, 4, 100, 0, 0, 0, 0, 3, 6, 6, 127, 0, 0, 0, 0};
    EXPECT_EQ(ReadEventObjectBlock(*m_pMap, block), int(block.size()));
    EXPECT_EQ(m_pMap->CellAttribute(3, 3), kCellWall);
    EXPECT_EQ(m_pMap->CellAttribute(4, 4), kCellWalkable);
    EXPECT_EQ(m_pMap->CellAttribute(6, 6), kCellWalkable);
    auto* blank = dynamic_cast<KtScriptedObject*>(m_pMap->FindEventObject(2));
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->GetPicture(), -1);
    blank->Update();
    EXPECT_EQ(m_pMap->CellAttribute(4, 4), kCellWalkable);
    g_EventObjectMaker.Give(nullptr);
}

TEST_F(ScriptTest, ReceivedCommandRecordsAreChecked) {
    struct Case {
        int command;
        std::vector<uint8_t> payload;
        int objects, items;
    };
    const Case cases[] = {
        {kCommandNewObject, {kMap, 1, 1, 9, 1, 0}, 1, 0},
        {kCommandNewObject, {48, 1, 1, 9, 1, 0}, 0, 0},
        {kCommandNewObject, {kMap, 1, 1, 130, 1, 0}, 0, 0},
        {kCommandNewObject, {kMap, 1, 1, 9, 80, 0}, 0, 0},
        {kCommandDropItem, {kMap, 2, 2, 151}, 0, 1},
        {kCommandDropItem, {kMap, 2, 2, 255}, 0, 0},
        {kCommandSpawnEnemy, {kMap, 2, 2, 47, 1, 0, 1, 1, 1, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        auto map = OpenMap(30, 30, kMap);
        g_apMaps[kMap] = map.get();
        platform::ByteReader in(c.payload);
        EXPECT_EQ(ApplyEventCommandRecord(c.command, in), 1);
        EXPECT_EQ(map->CountEventObjects(), c.objects) << c.command;
        EXPECT_EQ(map->CountItems(), c.items) << c.command;
        g_apMaps[kMap] = m_pMap.get();
    }
    std::vector<uint8_t> shortPayload = {kMap, 1};
    platform::ByteReader in(shortPayload);
    EXPECT_EQ(ApplyEventCommandRecord(kCommandNewObject, in), 0);
}

}  // namespace

namespace {

TEST_F(ScriptTest, EventManagerStartsFlowBeforeBasicAndTakesThePresses) {
    SetText(Event(7, 1, "BASIC", "WAIT @END @") + Event(12, 1, "FLOW", "GIVE EXP 3 @GO_BASIC_EVENT @"));
    KtEventManager manager;
    KtScriptedObject* object = AddObject(8, 8, 1, 3, 12, 7);
    ASSERT_EQ(manager.StartObjectEvent(m_pHero.get(), object), 1);
    EXPECT_EQ(manager.CurrentEvent(), 12);
    EXPECT_EQ(g_bModalBusy, 1);
    EXPECT_EQ(object->IsFlowDone(), 1);
    EXPECT_EQ(manager.StartObjectEvent(m_pHero.get(), object), 0);
    // A right click during an event goes to the runner alone: nobody moves.
    EXPECT_EQ(manager.OnRButtonDown(200, 200), 1);
    EXPECT_EQ(manager.OnMouseMove(200, 200), 0);
    manager.Update();  // GIVE
    manager.Update();  // GO_BASIC_EVENT, passing over WAIT
    EXPECT_EQ(object->IsFlowDone(), 0);
    manager.Update();  // END
    EXPECT_EQ(manager.IsRunning(), 0);
    EXPECT_EQ(g_bModalBusy, 0);
    EXPECT_EQ(m_pHero->m_nExperience, 3);
    EXPECT_EQ(manager.OnRButtonDown(200, 200), 0);

    // A FLOW number outside the index runs the BASIC event alone.
    KtScriptedObject* far = AddObject(9, 9, 2, 3, 0, 7);
    far->SetFlowEventQuiet(250);
    ASSERT_EQ(manager.StartObjectEvent(m_pHero.get(), far), 1);
    EXPECT_EQ(manager.CurrentEvent(), 7);
    // A numbered event ends the object's event; unloaded numbers start nothing.
    EXPECT_EQ(manager.StartEvent(150), 0);
    EXPECT_EQ(manager.StartEvent(12), 1);
    EXPECT_EQ(manager.CurrentEvent(), 12);
    manager.Clear();
    EXPECT_EQ(manager.IsRunning(), 0);
}

TEST_F(ScriptTest, DayEventsGoToTheirObjects) {
    SetText(Event(20, 4, "FLOW", "END @", 101) + Event(21, 4, "BASIC", "END @", 101) + Event(22, 4, "BASIC", "END @", 102));
    KtEventManager manager;
    KtScriptedObject* object = AddObject(3, 3, 4, 0, 0, 0);
    object->SetBasicEventQuiet(5);
    manager.AttachDayEvents(101);
    EXPECT_EQ(object->GetFlowEvent(), 20);
    EXPECT_EQ(object->GetBasicEvent(), 21);
}

}  // namespace
