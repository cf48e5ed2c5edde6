// The event script files of the two worlds, "sam.evt" and "under.evt", and of
// network games, "multi1.evt" and "multi2.evt": written
// here in UTF-8 and stored in CP949. Every town person placed by Maps.cpp has
// a BASIC event (a greeting, a choice, a one-time gift or a healer); in single
// play some of them tell the story instead (a ferryman, a gate keeper, a
// fortune teller, a scholar who gives magic, a swordsman, a monk who lifts a
// curse), the surface world adds FLOW events attached on the first day and a
// cursed statue in the guardian's cave, and each world has a numbered event
// that a spawned guardian starts when it dies, which leads to that world's
// ending. Between them the scripts use every statement of the language.
//
// An event is  #number #map #object #"name" #BASIC|FLOW #day @statements;
// map numbers count from 1 within the world. Bodies hold no '#', and texts
// no '@', '*', '#' or '"'. A BASIC body opens with a comment word, so that
// its first statement also runs when a FLOW event passes on to it.
#include <algorithm>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Cp949.h"
#include "tools/data/WorldLayout.h"
#include "tools/data/Writers.h"

namespace data {
namespace {

struct Person {
    const char* name;
    const char* first;   // the opening line
    const char* second;  // the answer, the thanks or the parting line
};

struct Town {
    int mapIndex;
    Person people[kTownPeople];
};

const Town kSurfaceTowns[] = {
    {14,
     {{"우물지기 할멈", "서역마을 우물은 아직 맑다네.", "북쪽 동굴에는 함부로 들어가지 말게."},
      {"대장간 소년", "카쥬 아저씨, 어디 가세요?", "동쪽 강을 건너면 비선마을이 나와요."},
      {"떠돌이 악사", "옴브렐의 노래를 아는가?", "언젠가 그 노래를 다시 부를 날이 오겠지."},
      {"약초꾼 아가씨", "다친 데는 없으세요?", "몸이 한결 가벼워졌을 거예요."}}},
    {15,
     {{"비선마을 촌장", "먼 길을 왔구먼. 쉬었다 가게.", "계곡의 마물들이 날로 사나워지고 있네."},
      {"나룻배 사공", "강물이 요즘 붉게 흐른다오.", "북괴성마을로 가려면 강을 따라 올라가시오."},
      {"어린 목동", "양들이 밤마다 울어요.", "이 피리를 불면 마음이 편해져요."},
      {"절의 스님", "부처님의 자비가 함께하기를.", "마음이 맑아야 몸도 맑아지는 법이지요."}}},
    {16,
     {{"성문 파수꾼", "북괴성마을에 온 것을 환영하오.", "밤에는 성문을 닫으니 서두르시오."},
      {"늙은 병사", "나도 젊었을 적엔 북괴성굴에 들어갔었지.", "그 굴 끝에는 빛나는 무언가가 있었다네."},
      {"주막 주인", "따뜻한 국밥 한 그릇 어떻소?", "배가 든든해야 싸움도 하는 법이오."},
      {"점쟁이", "당신들 얼굴에 긴 여행이 보이는구려.", "별들이 다시 제자리를 찾고 있소."}}},
    {17,
     {{"상인 조합장", "동방마을은 장사꾼의 마을이오.", "좋은 물건은 좋은 값을 받는 법이지요."},
      {"비단 장수", "이 비단 좀 보세요, 곱지요?", "땅 아래에도 사람이 산다는 소문이 있어요."},
      {"글 선생", "옴브렐이라는 말은 옛 책에도 나온다네.", "빛의 우산이라는 뜻이지."},
      {"떠돌이 무사", "칼을 쥔 손이 떨리는군.", "두려움을 아는 자가 오래 사는 법이다."}}},
};

const Town kUnderTowns[] = {
    {33,
     {{"붉은 눈의 노인", "땅 위에서 온 이들이로구나.", "여기서는 해 대신 용암이 길을 비춘다네."},
      {"광부", "이 아래로 더 내려가면 천귀성이오.", "수정 조약돌을 모으면 길을 잃지 않소."},
      {"지하 상인", "땅 위의 물건이라면 값을 후하게 쳐 주지.", "거래는 언제든 환영이오."},
      {"길 잃은 아이", "엄마를 찾고 있어요.", "고마워요, 이제 집에 갈 수 있어요."}}},
    {34,
     {{"곰바위 족장", "곰바위 마을은 손님을 반긴다.", "천귀성의 사신을 쓰러뜨려 다오."},
      {"대장장이", "땅 위의 쇠는 물러 빠졌군.", "화룡철로 벼린 칼은 부러지지 않지."},
      {"무녀", "조각들이 서로를 부르고 있어요.", "마지막 조각은 천귀성에 있어요."},
      {"파수꾼", "마을 밖은 마물 천지요.", "조심해서 다녀오시오."}}},
};

// The talk box's faces (WorldLayout.h): the heroes', the townspeople's, the
// start's shopkeepers'. Within a town no two people share a face.
constexpr int kFirstPersonFace = kHeroTalkFaces;
int PersonFace(int mapIndex, int role) { return kFirstPersonFace + (mapIndex * kTownPeople + role) % kPeopleTalkFaces; }

// Where the guardians wait: deep in the castle caves, across the cave from
// where the party comes in from the west.
constexpr int kGuardianX = 19, kGuardianY = 17;
// Where the ferryman lands a hero: the road of the castle town (map index 16).
constexpr int kLandingX = 10, kLandingY = 15;
// The gate keeper's golden key, dropped on the road of the east town (map
// index 17) on the way to the cave.
constexpr int kGateKey = 239, kKeyX = 11, kKeyY = 11;

// The people of single play's towns who tell the story instead of greeting.
struct StoryPerson {
    int mapIndex, role;
};
constexpr StoryPerson kStoryPeople[] = {{15, 1}, {15, 3}, {16, 0}, {16, 3}, {17, 2}, {17, 3}, {34, 0}};
bool TellsStory(int mapIndex, int role) {
    for (const StoryPerson& p : kStoryPeople)
        if (p.mapIndex == mapIndex && p.role == role) return true;
    return false;
}

class EventWriter {
public:
    explicit EventWriter(bool surface) : surface_(surface) {}

    // A person's map number within the world.
    int MapNumber(int mapIndex) const { return surface_ ? mapIndex + 1 : mapIndex - 25; }

    void Header(int number, int mapIndex, int object, const char* name, const char* type, int day) {
        Line('#' + std::to_string(number) + " #" + std::to_string(MapNumber(mapIndex)) + " #" +
             std::to_string(object) + " #\"" + name + "\" #" + type + " #" + std::to_string(day));
    }
    void Line(const std::string& text) { text_ += text + "\r\n"; }
    void Face(int face, const char* name) {
        Line("@FACE " + std::to_string(face) + " \"" + name + "\" 250 200 0");
    }
    void Talk(const char* text) { Line(std::string("@TALK \"") + text + "\""); }
    // Choices in yellow under the mouse, each going down to its label.
    struct Choice {
        const char* text;
        const char* label;
    };
    void Select(std::initializer_list<Choice> choices) {
        std::string line = "@SELECT 255 255 0";
        for (const Choice& c : choices) line += std::string(" CASE \"") + c.text + "\" GO_DOWN " + c.label;
        Line(line + " SELECT_END");
    }
    // A line and a click, then the end of the event.
    void Last(const char* text) {
        Talk(text);
        Line("@WAIT");
        Line("@END");
    }
    // A town person's event header and box, as their greeting opens it.
    void Opening(int mapIndex, int role, const Person& p, int lines) {
        const int number = TownPersonEvent(mapIndex, role);
        Header(number, mapIndex, TownPersonObject(mapIndex, role), p.name, "BASIC", 0);
        Line("@-- " + std::to_string(number));
        Line("@BOX BLUE " + std::to_string(lines));
        Face(PersonFace(mapIndex, role), p.name);
        Talk(p.first);
    }

    // The statements of a town person's greeting, by the person's place in
    // the town.
    void Greeting(int role, int mapIndex, const Person& p) {
        const int number = TownPersonEvent(mapIndex, role);
        Opening(mapIndex, role, p, 4);
        switch (role) {
        case 0:  // a greeting and a hint
            Talk(p.second);
            Line("@WAIT");
            Line("@END");
            break;
        case 1:  // a choice
            Select({{"이야기를 더 듣는다", "MORE"}, {"작별한다", "BYE"}});
            Line("*MORE");
            Talk(p.second);
            Line("@WAIT");
            Line("@END");
            Line("*BYE");
            Talk("그럼 잘 가게.");
            Line("@WAIT");
            Line("@END");
            break;
        case 2: {  // a gift, once: the number set remembers it
            const std::string mark = std::to_string(100 + number);
            Line("@IF NUM HAVE " + mark + " THEN GO_DOWN AGAIN");
            Talk("이것을 가져가요. 먼 길에 쓸모가 있을 거예요.");
            Line("@WAIT");
            Line("@GIVE ITEM 161 2");
            Line("@GIVE NUM " + mark);
            Line("@END");
            Line("*AGAIN");
            Talk(p.second);
            Line("@WAIT");
            Line("@END");
            break;
        }
        default:  // a healer, for 20 coins
            Select({{"치료를 받는다 (20 냥)", "HEAL"}, {"괜찮다", "BYE"}});
            Line("*HEAL");
            Line("@IF MONEY LE 19 THEN GO_DOWN POOR");
            Line("@REMOVE MONEY 20");
            Line("@FULL_LIFE");
            Line("@FULL_MANA");
            Talk(p.second);
            Line("@WAIT");
            Line("@END");
            Line("*POOR");
            Talk("돈이 모자라는군요. 다음에 오세요.");
            Line("@WAIT");
            Line("@END");
            Line("*BYE");
            Talk("몸조심하세요.");
            Line("@WAIT");
            Line("@END");
            break;
        }
        Line("");
    }

    // The shops beside the start: a shopkeeper and a smith who ask what the
    // party wants, and a teacher who opens his lessons at once. The goods,
    // the cheapest pieces and the first lesson are within the 100 coins the
    // well keeper gives.
    void StartShops() {
        const char* const kNames[kStartShops] = {"잡화상", "대장장이 노인", "도사"};
        const char* const kColours = " 130 130 130 255 90 90 255 255 255 255 255 0 ";
        for (int i = 0; i < kStartShops; ++i) {
            Header(kShopEvents[i], 14, kShopObjects[i], kNames[i], "BASIC", 0);
            Line("@-- " + std::to_string(kShopEvents[i]));
            Line("@BOX BLUE 6");
            Face(kShopkeeperTalkFaces + i, kNames[i]);
            switch (i) {
            case 0:
                Talk("어서 오시오. 무엇을 도와 드릴까?");
                Select({{"물건을 산다", "BUY"}, {"물건을 판다", "SELL"}, {"그냥 간다", "BYE"}});
                Line("*BUY");
                Line(std::string("@BUY_ITEM \"잡화상의 물건\"") + kColours +
                     "LIST 161 LIST 163 LIST 162 LIST 164 LIST 165 LIST 157 BUY_ITEM_END");
                Line("@END");
                Line("*SELL");
                Line("@SELL_ITEM \"팔 물건\" 255 255 255 255 255 0");
                Line("@END");
                break;
            case 1:
                Talk("쇠는 달궈졌을 때 두드려야 하는 법이지.");
                Select({{"장비를 산다", "BUY"}, {"장비를 판다", "SELL"}, {"장비를 고친다", "FIX"}, {"그냥 간다", "BYE"}});
                Line("*BUY");
                Line(std::string("@BUY_WEAPON \"대장간의 장비\"") + kColours +
                     "LIST 71 LIST 101 LIST 41 LIST 61 LIST 81 LIST 1 LIST 2 BUY_WEAPON_END");
                Line("@END");
                Line("*SELL");
                Line("@SELL_WEAPON \"팔 장비\" 255 255 255 255 255 0");
                Line("@END");
                Line("*FIX");
                Line(std::string("@REPAIR_WEAPON \"고칠 장비\"") + kColours);
                Line("@END");
                break;
            default:  // a hero still learning may give the lesson up
                Line("@IF LEARN_MAGIC THEN GO_DOWN BUSY");
                Talk("배움에는 끝이 없다네.");
                Line(std::string("@LEARN_MAGIC \"도사의 가르침\"") + kColours +
                     "LIST 13 LIST 3 LIST 2 LIST 1 LEARN_MAGIC_END");
                Line("@END");
                Line("*BUSY");
                Talk("아직 지난 가르침을 익히는 중이로군.");
                Select({{"배움을 그만둔다", "QUIT"}, {"계속 익힌다", "KEEP"}});
                Line("*QUIT");
                Line("@CANCEL_MAGIC");
                Last("언제든 다시 오게.");
                Line("*KEEP");
                Last("그래, 꾸준함이 으뜸이지.");
                break;
            }
            if (i < 2) {
                Line("*BYE");
                Talk("또 오시게.");
                Line("@WAIT");
                Line("@END");
            }
            Line("");
        }
    }

    // The veteran beside the shops: experience on the first talk only (the
    // number set remembers it), a word of advice after.
    void Veteran() {
        const char* const kName = "늙은 무사";
        const std::string mark = std::to_string(100 + kVeteranEvent);
        Header(kVeteranEvent, 14, kVeteranObject, kName, "BASIC", 0);
        Line("@-- " + std::to_string(kVeteranEvent));
        Line("@BOX BLUE 4");
        Face(kFirstPersonFace + 1, kName);
        Line("@IF NUM HAVE " + mark + " THEN GO_DOWN AGAIN");
        Talk("젊은이, 내가 싸움의 요령을 가르쳐 주지.");
        Line("@WAIT");
        Line("@GIVE EXP " + std::to_string(kVeteranExperience));
        Line("@GIVE NUM " + mark);
        Line("@END");
        Line("*AGAIN");
        Talk("요령은 몸으로 익히는 것이라네.");
        Line("@WAIT");
        Line("@END");
        Line("");
    }

    // The cursed statue in the guardian's cave: its gaze costs the hero a
    // point of dexterity once, and turns the cave's monsters to stone a while.
    void Statue() {
        const std::string mark = std::to_string(100 + kStatueEvent);
        Header(kStatueEvent, kStatueMap, kStatueObject, "저주받은 석상", "BASIC", 0);
        Line("@-- " + std::to_string(kStatueEvent));
        Line("@BOX RED 3");
        Line("@FACE NO");
        Line("@COLOR 200 200 255");
        Line("@IF NUM HAVE " + mark + " THEN GO_DOWN SPENT");
        Talk("석상의 눈이 붉게 번뜩이고 몸이 굳어 온다.");
        Line("@WAIT");
        Line("@DECREASE DEXTERITY 1");
        Line("@GIVE NUM " + mark);
        Line("@STONE CURMAP 400");
        Last("석상의 눈빛에 굴 안의 마물들도 돌이 되었다.");
        Line("*SPENT");
        Last("석상은 이제 아무 말이 없다.");
        Line("");
    }

    // The ferryman of the river town rows one hero at a time up to the castle
    // town, for 30 coins.
    void Ferryman(const Person& p) {
        Opening(15, 1, p, 4);
        Line("@IF MONEY EQ 0 THEN GO_DOWN BROKE");
        Select({{"북괴성마을로 건너간다 (30 냥)", "FERRY"}, {"작별한다", "BYE"}});
        Line("*FERRY");
        Line("@IF MONEY GE 30 THEN GO_DOWN ROW");
        Last("뱃삯이 모자라는구려.");
        Line("*ROW");
        Line("@REMOVE MONEY 30");
        Talk("배가 작아 한 번에 한 사람씩이오. 자, 타시오.");
        Line("@WAIT");
        Line("@WARP 17 " + std::to_string(kLandingX) + " " + std::to_string(kLandingY));
        Line("*BROKE");
        Last("빈손으로는 배를 탈 수 없소.");
        Line("*BYE");
        Last(p.second);
        Line("");
    }

    // The monk heals for 20 coins, and for nothing lifts the statue's curse.
    void Monk(const Person& p) {
        Opening(15, 3, p, 4);
        Line("@IF NUM HAVE " + std::to_string(100 + kStatueEvent) + " THEN GO_DOWN CURSE");
        Select({{"치료를 받는다 (20 냥)", "HEAL"}, {"괜찮다", "BYE"}});
        Line("*HEAL");
        Line("@IF MONEY LE 19 THEN GO_DOWN POOR");
        Line("@REMOVE MONEY 20");
        Line("@FULL_LIFE");
        Line("@FULL_MANA");
        Last(p.second);
        Line("*POOR");
        Last("시주가 모자라는군요. 다음에 오세요.");
        Line("*CURSE");
        Talk("석상의 저주가 씌었군요. 풀어 드리지요.");
        Line("@WAIT");
        Line("@REMOVE NUM " + std::to_string(100 + kStatueEvent));
        Line("@INCREASE DEXTERITY 1");
        Last("이제 몸이 가벼울 겁니다.");
        Line("*BYE");
        Last("부처님의 자비가 함께하기를.");
        Line("");
    }

    // The gate keeper lost his golden key on the east town's road: he asks
    // for it once, drops it there, and takes it back for a reward.
    void GateKeeper(const Person& p) {
        const int number = TownPersonEvent(16, 0);
        const std::string mark = std::to_string(100 + number);
        Opening(16, 0, p, 4);
        Line("@IF NUM HAVE " + mark + " THEN GO_DOWN DONE");
        Line("@IF ITEM HAVE " + std::to_string(kGateKey) + " THEN GO_DOWN KEY");
        Line("@IF ORDER HAVE 4 THEN GO_DOWN WAITING");
        Line("@IF ORDER NOTHAVE 4 AND ORDER_SPACE HAVE THEN GO_DOWN ASK");
        Last(p.second);
        Line("*ASK");
        Talk("성문 금열쇠를 동방마을 길에 떨어뜨렸소. 찾아 주시오.");
        Line("@WAIT");
        Line("@LOCATE_ITEM 18 " + std::to_string(kKeyX) + " " + std::to_string(kKeyY) + " " + std::to_string(kGateKey));
        Line("@ORDER 4 \"잃어버린 금열쇠\" MENT \"동방마을 길에서 파수꾼의 금열쇠를 찾자.\" ORDER_END");
        Line("@END");
        Line("*WAITING");
        Line("@IF ITEM NOTHAVE " + std::to_string(kGateKey) + " THEN TALK \"열쇠는 동방마을 길에 있을 거요.\"");
        Line("@WAIT");
        Line("@END");
        Line("*KEY");
        Line("@REMOVE ITEM " + std::to_string(kGateKey));
        Line("@REMOVE_ORDER 4");
        Line("@GIVE NUM " + mark);
        Line("@GIVE MONEY 200");
        Last("바로 그 열쇠요! 이건 수고비요.");
        Line("*DONE");
        Last(p.second);
        Line("");
    }

    // The fortune teller reads the hero's stars for 10 coins, again and again.
    void FortuneTeller(const Person& p) {
        Opening(16, 3, p, 6);
        Line("*AGAIN");
        Select({{"점을 본다 (10 냥)", "READ"}, {"그만둔다", "BYE"}});
        Line("*READ");
        Line("@IF MONEY LE 9 THEN GO_DOWN POOR");
        Line("@REMOVE MONEY 10");
        Line("@IF LEVEL LE 4 THEN TALK \"아직 어린 별이오. 더 단련하시오.\"");
        Line("@IF LEVEL GE 5 THEN TALK \"별들이 다시 제자리를 찾고 있소.\"");
        Line("@IF HEALTH LE 20 AND STRENGTH LE 20 THEN TALK \"몸을 더 돌보시오.\"");
        Line("@IF MAGIC GE 20 THEN TALK \"마력이 강한 별이 함께하오.\"");
        Line("@GO_UP AGAIN");
        Line("*POOR");
        Last("복채가 모자라는구려.");
        Line("*BYE");
        Last(p.second);
        Line("");
    }

    // The scholar gives a learned hero the first magic, once.
    void Scholar(const Person& p) {
        const std::string mark = std::to_string(100 + TownPersonEvent(17, 2));
        Opening(17, 2, p, 4);
        Line("@IF NUM HAVE " + mark + " THEN GO_DOWN TAUGHT");
        Line("@IF NUM NOTHAVE " + mark + " AND BRAIN GE 10 THEN GO_DOWN TEACH");
        Last("글을 더 읽고 오게. 머리가 아직 굳었어.");
        Line("*TEACH");
        Talk("자네에게 빛의 주문 하나를 일러 주지.");
        Line("@WAIT");
        Line("@GIVE MAGIC 1 1");
        Line("@GIVE NUM " + mark);
        Line("@END");
        Line("*TAUGHT");
        Last(p.second);
        Line("");
    }

    // The swordsman drills a hero who has fought, for 50 coins.
    void Swordsman(const Person& p) {
        Opening(17, 3, p, 4);
        Line("@IF LEVEL EQ 1 THEN GO_DOWN GREEN");
        Line("@IF SKILL LE 200 AND DEXTERITY GE 5 THEN GO_DOWN DRILL");
        Last(p.second);
        Line("*DRILL");
        Select({{"검술을 배운다 (50 냥)", "PAY"}, {"사양한다", "BYE"}});
        Line("*PAY");
        Line("@IF MONEY GE 50 THEN GO_DOWN TRAIN");
        Last("돈이 모자라는군.");
        Line("*TRAIN");
        Line("@REMOVE MONEY 50");
        Line("@INCREASE STRENGTH 1");
        Line("@INCREASE DEXTERITY 1");
        Last("팔에 힘이 붙었을 게다.");
        Line("*GREEN");
        Last("풋내기로군. 한 번이라도 싸워 보고 오게.");
        Line("*BYE");
        Last(p.second);
        Line("");
    }

    // A town's people, but for those who tell the story in single play.
    void Greetings(const Town& town, bool story) {
        for (int i = 0; i < kTownPeople; ++i)
            if (!story || !TellsStory(town.mapIndex, i)) Greeting(i, town.mapIndex, town.people[i]);
    }

    void Write(const char* path) const {
        const std::string cp949 = platform::Utf8ToCp949(text_);
        // The converter writes '?' for what CP949 cannot hold.
        if (std::count(cp949.begin(), cp949.end(), '?') != std::count(text_.begin(), text_.end(), '?')) throw std::logic_error(std::string(path) + ": text outside CP949");
        WriteFile(path, std::vector<uint8_t>(cp949.begin(), cp949.end()));
    }

private:
    bool surface_;
    std::string text_;
};

void WriteSurface() {
    EventWriter w(true);
    w.Line("니라의 옴브렐 - 땅 위의 세계의 이벤트");
    w.Line("");
    // The well keeper's welcome on the first day: a gift and the first quest,
    // then her greeting.
    const Person& keeper = kSurfaceTowns[0].people[0];
    w.Header(1, 14, TownPersonObject(14, 0), keeper.name, "FLOW", 101);
    w.Line("@BOX BLUE 4");
    w.Face(PersonFace(14, 0), keeper.name);
    w.Talk("자네들이 옴브렐을 찾아 떠난다는 이들인가?");
    w.Talk("이 할멈이 줄 것은 이것뿐이라네.");
    w.Line("@WAIT");
    w.Line("@GIVE MONEY 100");
    w.Line("@GIVE ITEM 161 3");
    w.Line("@IF ORDER_SPACE HAVE THEN ORDER 1 \"부서진 옴브렐\" MENT \"하늘의 옴브렐이 부서졌다.\" "
           "MENT \"동쪽으로 두 마을을 지나 북괴성마을에서\" MENT \"조각의 소문을 듣자.\" ORDER_END");
    w.Line("@CHANGE 0");
    w.Line("@GO_BASIC_EVENT");
    w.Line("");
    // The old soldier of the castle town, two towns east of the start, sends
    // the party after the guardian of the castle cave two crossings further
    // east, whose death starts event 34; the cave's passages wake with it.
    const Person& soldier = kSurfaceTowns[2].people[1];
    w.Header(2, 16, TownPersonObject(16, 1), soldier.name, "FLOW", 101);
    w.Line("@BOX BLUE 4");
    w.Face(PersonFace(16, 1), soldier.name);
    w.Talk("북괴성굴 깊은 곳에 조각을 지키는 마왕이 있다네.");
    w.Talk("동쪽으로 두 번 길을 건너면 그 굴이라네.");
    w.Line("@IF ORDER_SPACE NOTHAVE THEN GO_DOWN FULL");
    w.Select({{"맡겠다", "ACCEPT"}, {"아직은 아니다", "LATER"}});
    w.Line("*ACCEPT");
    w.Line("@FACE HERO 255 255 0");
    w.Talk("저희가 그 마왕을 쓰러뜨리겠습니다.");
    w.Line("@WAIT");
    w.Line("@LOCATE_ENEMY 19 " + std::to_string(kGuardianX) + " " + std::to_string(kGuardianY) + " 15 5 34");
    w.Line("@UNSEAL 19");
    w.Line("@REMOVE_ORDER 1");
    w.Line("@ORDER 2 \"북괴성굴의 마왕\" MENT \"북괴성마을에서 동쪽으로 두 번 건너면\" "
           "MENT \"북괴성굴이다. 굴 깊은 곳의 마왕을 쓰러뜨리자.\" ORDER_END");
    w.Line("@CHANGE 0");
    w.Line("@END");
    w.Line("*LATER");
    w.Last("마음이 서면 다시 찾아오게.");
    w.Line("*FULL");
    w.Last("일지가 가득 찼군. 하나를 끝내고 다시 오게.");
    w.Line("");
    // The smith's boy on the first day: a voice, a choice between a reward
    // and a new coat (his picture: person 56, red, for person 26, green),
    // then he runs off and a pedlar takes his place, whose own event is 4.
    // Scripts count pictures from 1.
    const Person& boy = kSurfaceTowns[0].people[1];
    w.Header(3, 14, TownPersonObject(14, 1), boy.name, "FLOW", 101);
    w.Line("@PLAY prologue.wav");
    w.Line("@BOX BLUE 4");
    w.Face(PersonFace(14, 1), boy.name);
    w.Talk("아저씨, 제 부탁 하나 들어주실래요?");
    w.Select({{"상을 받는다", "REWARD"}, {"새 옷을 입혀 준다", "COAT"}});
    w.Line("*REWARD");
    w.Line("@GIVE ITEM 161 1");
    w.Line("@GIVE EXP 30");
    w.Line("@GO_DOWN LEAVE");
    w.Line("*COAT");
    w.Line("@CHANGE_GOS 57");
    w.Line("@CHANGE 0");
    w.Line("@GO_BASIC_EVENT");
    w.Line("*LEAVE");
    w.Line("@NEW_OBJECT CURMAP 12 12 120 53 4");
    w.Talk("고마워요! 그럼 전 가 볼게요.");
    w.Line("@WAIT");
    w.Line("@REMOVE_OBJECT THIS");
    w.Line("");
    w.Header(4, 14, 120, "떠돌이 행상", "BASIC", 0);
    w.Line("@-- 4");
    w.Line("@BOX BLUE 3");
    w.Face(kFirstPersonFace, "떠돌이 행상");
    w.Talk("대장간 아이가 자리를 맡겨 두고 갔다오.");
    w.Line("@WAIT");
    w.Line("@END");
    w.Line("");
    // The guardian's death: the first shard lights the way below, and the
    // first ending leads the party into the underworld.
    w.Header(34, 18, 0, "북괴성굴의 마왕", "BASIC", 0);
    w.Line("@BOX RED 3");
    w.Line("@FACE NO");
    w.Line("@COLOR 255 120 80");
    w.Talk("마왕이 쓰러지며 첫 번째 조각이 빛난다.");
    w.Line("@WAIT");
    w.Line("@CLEAR_BUFFER");
    w.Talk("조각의 빛이 땅 아래의 세계를 비춘다.");
    w.Talk("곰바위 마을의 족장이 마지막 조각을 안다.");
    w.Line("@WAIT");
    w.Line("@IF ORDER HAVE 2 THEN REMOVE_ORDER 2");
    w.Line("@IF ORDER_SPACE HAVE THEN ORDER 5 \"곰바위 마을의 족장\" MENT \"땅 아래 곰바위 마을의 족장을 찾자.\" "
           "MENT \"처음 닿은 곳 곁의 길이 그 마을로 이어진다.\" ORDER_END");
    w.Line("@GO_END1");
    w.Line("");
    w.Statue();
    w.Ferryman(kSurfaceTowns[1].people[1]);
    w.Monk(kSurfaceTowns[1].people[3]);
    w.GateKeeper(kSurfaceTowns[2].people[0]);
    w.FortuneTeller(kSurfaceTowns[2].people[3]);
    w.Scholar(kSurfaceTowns[3].people[2]);
    w.Swordsman(kSurfaceTowns[3].people[3]);
    for (const Town& town : kSurfaceTowns) w.Greetings(town, true);
    w.StartShops();
    w.Veteran();
    w.Write("sam.evt");
}

void WriteUnderworld() {
    EventWriter w(false);
    w.Line("니라의 옴브렐 - 땅 아래의 세계의 이벤트");
    w.Line("");
    // The chief of the bear-rock town knows the first shard's light (the
    // quest the first ending gave) and sends the whole party after the reaper
    // of the castle next east, whose death starts event 35 and the final
    // ending; the castle's passages wake with it.
    const Person& chief = kUnderTowns[1].people[0];
    w.Opening(34, 0, chief, 5);
    w.Line("@IF NUM HAVE 300 THEN GO_DOWN SENT");
    w.Line("@IF ORDER HAVE 5 THEN TALK \"그 빛... 첫 번째 조각을 되찾았구나.\"");
    w.Talk("동쪽 천귀성의 사신이 마지막 조각을 쥐고 있다.");
    w.Select({{"사신을 쓰러뜨리겠다", "ACCEPT"}, {"준비가 더 필요하다", "LATER"}});
    w.Line("*ACCEPT");
    w.Line("@FACE HERO 255 255 0");
    w.Talk("동쪽 천귀성으로 가서 사신을 쓰러뜨리겠습니다.");
    w.Line("@WAIT");
    w.Line("@LOCATE_ENEMY 10 " + std::to_string(kGuardianX) + " " + std::to_string(kGuardianY) + " 16 10 35");
    w.Line("@UNSEAL 10");
    w.Line("@GIVE NUM_TO_ALL 300");
    w.Line("@IF ORDER HAVE 5 THEN REMOVE_ORDER 5");
    w.Line("@IF ORDER_SPACE HAVE THEN ORDER 3 \"천귀성의 사신\" MENT \"곰바위 마을 동쪽 천귀성의 사신에게서\" "
           "MENT \"마지막 조각을 되찾자.\" ORDER_END");
    w.Line("@END");
    w.Line("*LATER");
    w.Last("서두르지 마라. 조각은 도망가지 않는다.");
    w.Line("*SENT");
    w.Last(chief.second);
    w.Line("");
    w.Header(35, 35, 0, "천귀성의 사신", "BASIC", 0);
    w.Line("@BOX RED 3");
    w.Line("@FACE NO");
    w.Line("@COLOR 255 240 170");
    w.Talk("사신이 사라지고 마지막 조각이 떠오른다.");
    w.Line("@WAIT");
    w.Line("@CLEAR_BUFFER");
    w.Talk("조각들이 모여 옴브렐이 다시 펼쳐진다.");
    w.Line("@WAIT");
    w.Line("@IF ORDER HAVE 3 THEN REMOVE_ORDER 3");
    w.Line("@REMOVE NUM_TO_ALL 300");
    w.Line("@GO_END2");
    w.Line("");
    for (const Town& town : kUnderTowns) w.Greetings(town, true);
    w.Write("under.evt");
}

// A network game's world: the same town people and shops, without the story
// of single play (no first-day gifts, guardians or endings).
void WriteNetworkWorld(bool surface) {
    EventWriter w(surface);
    w.Line(surface ? "니라의 옴브렐 - 함께하는 땅 위의 세계" : "니라의 옴브렐 - 함께하는 땅 아래의 세계");
    w.Line("");
    for (const Town& town : surface ? std::span<const Town>(kSurfaceTowns) : std::span<const Town>(kUnderTowns))
        w.Greetings(town, false);
    if (surface) {
        w.StartShops();
        w.Veteran();
        w.Statue();
    }
    w.Write(surface ? "multi1.evt" : "multi2.evt");
}

}  // namespace

void WriteEvents() {
    WriteSurface();
    WriteUnderworld();
    WriteNetworkWorld(true);
    WriteNetworkWorld(false);
}

}  // namespace data
