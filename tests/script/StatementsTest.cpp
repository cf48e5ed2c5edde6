// The statements that act on the hero and the game around the talk box: warps,
// endings, faces, restoring and changing the hero, taking things away, the
// conditions of IF, the sounds of choices and trades, and the events that
// could never end by themselves.
#include "engine/Proc.h"
#include "script/HeroCommands.h"
#include "script/Shops.h"
#include "tests/script/ScriptFixture.h"
#include "world/map/Effect.h"

namespace {

struct RecordingProc : KtProc {
    int Frame() override { return 1; }
    void Leave() override {}
    int Init() override { return 1; }
};

// The sparkle in a hero's effect slot: its animation, -1 when the slot holds none.
int SparkleAt(const KtHeroBase& hero, int slot) {
    const auto* sparkle = dynamic_cast<const KtUseSparkle*>(hero.Effects().EffectAt(slot));
    return sparkle ? sparkle->Animation() : -1;
}

class StatementTest : public ScriptTest {
protected:
    // Runs a numbered event whose body is the given statements.
    int Run(const std::string& body) {
        SetText(Event(1, 1, "BASIC", body));
        KtEventScript r(1, m_pHero.get());
        return StepsToEnd(r);
    }
};

}  // namespace

TEST_F(StatementTest, EventsThatCouldNeverEndAreEnded) {
    // A SELECT without choices waits for a click nothing can take.
    EXPECT_EQ(Run("BOX RED 3 @TALK \"q\" @SELECT 9 9 9 SELECT_END @END @"), 5);  // BOX, ready, TALK, 0 and 1 byte

    // A loop that never waits for the player ends at the bound, with a line.
    testing::internal::CaptureStderr();
    SetText(Event(1, 1, "BASIC", "*top @GIVE EXP 1 @GO_UP top @"));
    KtEventScript loop(1, m_pHero.get());
    EXPECT_EQ(StepsToEnd(loop, 100000), kMaxStatementsWithoutPlayer);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("event 1"), std::string::npos) << said;
    EXPECT_EQ(m_pHero->m_nExperience, kMaxStatementsWithoutPlayer / 2);

    // A loop that waits for a click each round goes on as long as he clicks;
    // typing a line does not count as his answer.
    SetText(Event(1, 1, "BASIC", "BOX RED 2 @*top @TALK \"a\" @WAIT @GO_UP top @"));
    KtEventScript clicked(1, m_pHero.get());
    for (int step = 0; step < 4 * kMaxStatementsWithoutPlayer; ++step) {
        ASSERT_EQ(clicked.Run(), 1) << step;
        clicked.OnLButtonDown(0, 0);
    }
    SetText(Event(1, 1, "BASIC", "BOX RED 2 @*top @TALK \"a\" @GO_UP top @"));
    KtEventScript typed(1, m_pHero.get());
    EXPECT_LT(StepsToEnd(typed, 100000), 3 * kMaxStatementsWithoutPlayer);
}

TEST_F(StatementTest, RestoringAndChangingTheHeroLeaveTheirMarkers) {
    m_pHero->m_nLife = 1;
    m_pHero->m_nMana = 1;
    // A marker still running is replaced by a new one.
    m_pHero->Effects().PutEffect(kCureMarkerSlot, std::make_unique<KtUseSparkle>(8));
    for (int i = 0; i < 3; ++i) m_pHero->Effects().EffectAt(kCureMarkerSlot)->Tick();
    EXPECT_EQ(Run("FULL_LIFE @END @"), 1);
    EXPECT_EQ(m_pHero->m_nLife, m_pHero->m_nMaxLife);
    EXPECT_EQ(SparkleAt(*m_pHero, kCureMarkerSlot), 8);
    EXPECT_EQ(m_pHero->Effects().EffectAt(kCureMarkerSlot)->GetCounter(), 0);
    EXPECT_EQ(SparkleAt(*m_pHero, kChangeMarkerSlot), -1);
    m_pHero->Effects().PutEffect(kCureMarkerSlot, nullptr);
    EXPECT_EQ(Run("FULL_MANA @END @"), 1);
    EXPECT_EQ(m_pHero->m_nMana, m_pHero->m_nMaxMana);
    EXPECT_EQ(SparkleAt(*m_pHero, kCureMarkerSlot), 8);

    for (const char* body : {"INCREASE BRAIN 1 @END @", "DECREASE LEVEL 1 @END @"}) {
        m_pHero->Effects().PutEffect(kChangeMarkerSlot, nullptr);
        EXPECT_EQ(Run(body), 1) << body;
        EXPECT_EQ(SparkleAt(*m_pHero, kChangeMarkerSlot), 4) << body;
    }
    // A word not in the list marks nothing and ends the event.
    m_pHero->Effects().PutEffect(kChangeMarkerSlot, nullptr);
    EXPECT_EQ(Run("INCREASE LUCK 1 @END @"), 0);
    EXPECT_EQ(SparkleAt(*m_pHero, kChangeMarkerSlot), -1);
}

TEST_F(StatementTest, IncreaseAndDecreaseByTheirWords) {
    struct Case {
        const char* body;
        int32_t KtHeroBase::*field;  // null: the base attribute
        int attribute, before, after;
    };
    const Case cases[] = {
        {"INCREASE HEALTH 5", nullptr, kHealth, 20, 25},
        {"DECREASE STRENGTH 30", nullptr, kStrength, 25, 10},  // below 0: 10
        {"INCREASE MAGIC 300", nullptr, kMagic, 20, 200},       // above 200: 200
        {"DECREASE DEXTERITY 5", nullptr, kDexterity, 20, 15},
        {"DECREASE BRAIN 30", nullptr, kBrain, 15, 5},  // below 0: 5
        {"INCREASE LEVEL 3", &KtHeroBase::m_nLevel, 0, 1, 4},
        {"DECREASE LEVEL 9", &KtHeroBase::m_nLevel, 0, 4, 1},
    };
    for (const Case& c : cases) {
        int32_t& value = c.field ? m_pHero.get()->*c.field : m_pHero->m_aBase[c.attribute];
        value = c.before;
        EXPECT_EQ(Run(std::string(c.body) + " @END @"), 1) << c.body;
        EXPECT_EQ(value, c.after) << c.body;
    }
}

TEST_F(StatementTest, WarpsEndingsFacesAndLessons) {
    // WARP ends the event whether or not the map is one of the world.
    EXPECT_EQ(Run("WARP 40 1 1 @GIVE EXP 1 @END @"), 0);
    EXPECT_NE(m_pHero->m_nAction, kHeroWarp);
    EXPECT_EQ(Run("WARP 3 10 12 @GIVE EXP 1 @END @"), 0);
    EXPECT_EQ(m_pHero->m_nAction, kHeroWarp);
    EXPECT_EQ(m_pHero->m_nTravelMap, kMap);
    EXPECT_EQ(m_pHero->m_nStepTargetX, 10);
    EXPECT_EQ(m_pHero->m_nStepTargetY, 12);
    EXPECT_EQ(m_pHero->m_nExperience, 0);

    // The endings are asked of the current screen by numbered events only.
    RecordingProc screen;
    g_pCurProc = &screen;
    EXPECT_EQ(Run("GO_END1 @GIVE EXP 1 @END @"), 0);
    EXPECT_EQ(screen.m_bRequestEnd1, 1);
    EXPECT_EQ(Run("GO_END2 @END @"), 0);
    EXPECT_EQ(screen.m_bRequestEnd2, 1);
    screen.m_bRequestEnd1 = screen.m_bRequestEnd2 = 0;
    KtScriptedObject* object = AddObject(8, 8, 1, 3, 0, 0);
    SetText(Event(1, 1, "BASIC", "GO_END1 @GO_END2 @GIVE EXP 1 @END @"));
    KtNpcScript npc(1, 0, m_pHero.get(), object);
    EXPECT_EQ(StepsToEnd(npc), 3);
    EXPECT_EQ(screen.m_bRequestEnd1 + screen.m_bRequestEnd2, 0);
    EXPECT_EQ(m_pHero->m_nExperience, 1);
    g_pCurProc = nullptr;

    // FACE NO hides the face; FACE HERO shows the face of the hero's kind and
    // his name in the colour given.
    const std::string name = m_pHero->GetName();
    for (const auto& [kind, face] : {std::pair{1, 0}, {3, 1}, {2, 2}}) {
        m_pHero->m_nKind = kind;
        SetText(Event(1, 1, "BASIC", "FACE 7 \"x\" 1 1 1 @FACE NO @FACE HERO 255 255 0 @END @"));
        KtEventScript r(1, m_pHero.get());
        ASSERT_EQ(r.Run(), 1);
        ASSERT_EQ(r.Run(), 1);
        EXPECT_EQ(r.m_bFaceShown, 0);
        EXPECT_STREQ(r.m_szFaceName, "");
        ASSERT_EQ(r.Run(), 1);
        EXPECT_EQ(r.m_bFaceShown, 1);
        EXPECT_EQ(r.m_nFace, face) << kind;
        EXPECT_EQ(r.m_szFaceName, name);
        EXPECT_EQ(r.m_NameColour.r, 255);
        EXPECT_EQ(r.m_NameColour.b, 0);
    }

    // CANCEL_MAGIC orders the hero to stop learning.
    EXPECT_EQ(Run("CANCEL_MAGIC @END @"), 1);
    EXPECT_EQ(m_pHero->m_nOrder, kOrderCancelLearning);
}

TEST_F(StatementTest, RemoveFormsAndNumbersForTheWholeParty) {
    ScriptHero second(6, 5), third(7, 5);
    g_pHero2 = &second;
    g_pHero3 = &third;
    // Run by the second hero, NUM_TO_ALL still reaches all three.
    SetText(Event(1, 1, "BASIC", "GIVE NUM_TO_ALL 5 @GIVE NUM 6 @END @"));
    KtEventScript give(1, &second);
    EXPECT_EQ(StepsToEnd(give), 2);
    for (KtHeroBase* hero : {static_cast<KtHeroBase*>(m_pHero.get()), static_cast<KtHeroBase*>(&second),
                             static_cast<KtHeroBase*>(&third)})
        EXPECT_TRUE(hero->KtNumSet::Contains(5));
    EXPECT_TRUE(second.KtNumSet::Contains(6));
    EXPECT_FALSE(third.KtNumSet::Contains(6));
    SetText(Event(1, 1, "BASIC", "REMOVE NUM_TO_ALL 5 @REMOVE NUM 6 @END @"));
    KtEventScript take(1, &second);
    EXPECT_EQ(StepsToEnd(take), 2);
    for (KtHeroBase* hero : {static_cast<KtHeroBase*>(m_pHero.get()), static_cast<KtHeroBase*>(&second),
                             static_cast<KtHeroBase*>(&third)})
        EXPECT_FALSE(hero->KtNumSet::Contains(5));
    EXPECT_FALSE(second.KtNumSet::Contains(6));

    // In a network game only the hero's own set changes.
    g_bMultiPlay = 1;
    SetText(Event(1, 1, "BASIC", "GIVE NUM_TO_ALL 8 @END @"));
    KtEventScript own(1, &second);
    StepsToEnd(own);
    g_bMultiPlay = 0;
    EXPECT_TRUE(second.KtNumSet::Contains(8));
    EXPECT_FALSE(m_pHero->KtNumSet::Contains(8));
    EXPECT_FALSE(third.KtNumSet::Contains(8));
    g_pHero2 = g_pHero3 = nullptr;

    // REMOVE ITEM takes a piece the hero has and ends when he has none.
    GiveHero(151, 2);
    GiveHero(199, 300);
    EXPECT_EQ(Run("REMOVE ITEM 151 @REMOVE MONEY 100 @END @"), 2);
    ASSERT_TRUE(m_pHero->FindStack(ItemRowOf(151)));
    EXPECT_EQ(m_pHero->FindStack(ItemRowOf(151))->GetCount(), 1);
    EXPECT_EQ(m_pHero->GetMoney(), 200);
    EXPECT_EQ(Run("REMOVE ITEM 152 @GIVE EXP 1 @END @"), 0);
    EXPECT_EQ(Run("REMOVE LUCK 1 @GIVE EXP 1 @END @"), 0);
    EXPECT_EQ(m_pHero->m_nExperience, 0);
}

TEST_F(StatementTest, ConditionsOfIf) {
    // The hero as the conditions see him.
    GiveHero(151, 1);
    GiveHero(199, 150);
    m_pHero->m_nLevel = 7;
    m_pHero->m_nSkill = 20;
    const int32_t effective[kAttributeCount] = {21, 30, 40, 50, 60};
    std::copy(std::begin(effective), std::end(effective), m_pHero->m_aEffective);
    m_pHero->KtNumSet::Add(4);
    AddQuest(7, "t");

    enum Outcome { kFalse = 1, kTrue = 2, kEnds = 0 };  // steps before the event ends
    const struct {
        const char* condition;
        Outcome outcome;
    } cases[] = {
        {"LEARN_MAGIC", kFalse},
        {"ORDER NOTHAVE 7", kFalse},     {"ORDER NOTHAVE 8", kTrue},     {"ORDER HAVE 7", kTrue},
        {"ORDER_SPACE HAVE", kTrue},     {"ORDER_SPACE NOTHAVE", kFalse},
        {"ITEM NOTHAVE 151", kFalse},    {"ITEM NOTHAVE 152", kTrue},
        {"NUM NOTHAVE 4", kFalse},       {"NUM NOTHAVE 5", kTrue},
        {"MONEY EQ 150", kTrue},         {"MONEY EQ 406", kFalse},       // money counts whole
        {"MONEY GE 150", kTrue},         {"MONEY GE 151", kFalse},
        {"LEVEL EQ 263", kTrue},         {"LEVEL GE 8", kFalse},         // the low 8 bits: 263 is 7
        {"HEALTH EQ 21", kTrue},         {"STRENGTH GE 31", kFalse},     {"MAGIC GE 40", kTrue},
        {"DEXTERITY EQ 49", kFalse},     {"BRAIN GE 316", kTrue},        // 316 is 60
        {"SKILL EQ 20", kTrue},          {"SKILL GE 21", kFalse},
        {"MONEY NE 1", kEnds},           {"LUCK EQ 1", kEnds},           {"ORDER_SPACE SOME", kEnds},
        {"ITEM OWNS 151", kEnds},
    };
    for (const auto& c : cases) {
        m_pHero->m_nExperience = 0;
        const int steps = Run(std::string("IF ") + c.condition + " THEN GIVE EXP 1 @END @");
        EXPECT_EQ(steps, c.outcome) << c.condition;
        EXPECT_EQ(m_pHero->m_nExperience, c.outcome == kTrue) << c.condition;
    }
    // LEARN_MAGIC holds while the hero learns.
    m_pHero->m_nAction = kHeroLearning;
    EXPECT_EQ(Run("IF LEARN_MAGIC THEN END @GIVE EXP 1 @END @"), 1);
}

TEST_F(StatementTest, SoundsOfChoicesTradesAndRefusals) {
    PlayedSounds sounds({25, 27, 28, 42});

    // A choice sounds when taken; a press beside the choices does nothing.
    SetText(Event(1, 1, "BASIC", "BOX RED 3 @SELECT 9 9 9 CASE \"a\" END SELECT_END @END @"));
    KtEventScript choice(1, m_pHero.get());
    while (choice.m_nMode != kModeChoice) ASSERT_EQ(choice.Run(), 1);
    sounds.Played();
    choice.OnMouseMove(10, choice.LineBandTop(0) + 12);
    choice.OnLButtonDown(10, choice.LineBandTop(0) + 12);
    EXPECT_EQ(sounds.Played(), std::vector<int>{});
    choice.OnMouseMove(100, choice.LineBandTop(0) + 12);
    choice.OnLButtonDown(100, choice.LineBandTop(0) + 12);
    EXPECT_EQ(sounds.Played(), std::vector<int>{25});

    // FULL_LIFE and FULL_MANA sound the cure.
    EXPECT_EQ(Run("FULL_LIFE @FULL_MANA @END @"), 2);
    EXPECT_EQ(sounds.Played(), (std::vector<int>{28, 28}));

    // A shop: a row that refuses is silent, a trade and the exit sound 25; the
    // object runner's arrows sound 42 at the end of the list.
    const std::string shop = "BOX RED 4 @BUY_ITEM \"s\" 1 1 1 2 2 2 3 3 3 9 9 9 LIST 151 BUY_ITEM_END @END @";
    SetText(Event(1, 1, "BASIC", shop));
    KtScriptedObject* object = AddObject(8, 8, 1, 3, 0, 0);
    KtNpcScript buy(1, 0, m_pHero.get(), object);
    while (buy.m_nMode != kModeBuyItem) ASSERT_EQ(buy.Run(), 1);
    auto click = [&](int line, int x = 100) {
        buy.OnMouseMove(x, buy.LineBandTop(line) + 12);
        buy.OnLButtonDown(x, buy.LineBandTop(line) + 12);
    };
    sounds.Played();
    click(1);  // no money
    EXPECT_EQ(sounds.Played(), std::vector<int>{});
    click(0, 350);  // up, at the top
    click(0, 380);  // down, the only entry shown
    EXPECT_EQ(sounds.Played(), (std::vector<int>{42, 42}));
    GiveHero(199, StackRow(ItemRowOf(151)).nPrice);
    buy.Run();
    click(1);
    EXPECT_EQ(sounds.Played(), std::vector<int>{25});
    EXPECT_TRUE(m_pHero->HasItem(151));
    click(3);
    EXPECT_EQ(sounds.Played(), std::vector<int>{25});
    EXPECT_EQ(buy.m_nMode, kModeNotWaiting);

    // The object runner's money gift sounds as money lands.
    SetText(Event(1, 1, "BASIC", "GIVE MONEY 10 @END @"));
    KtNpcScript gift(1, 0, m_pHero.get(), object);
    EXPECT_EQ(StepsToEnd(gift), 1);
    EXPECT_EQ(sounds.Played(), std::vector<int>{27});
}
