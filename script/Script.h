#pragma once
// The script runners: one statement of an event's body per game step, read
// straight from the mapped script text through a cursor. KtScript holds the
// state both runners share (the talk box, the choices, the shop lists) and the
// statements both know; KtEventScript and KtNpcScript add their own.
#include <cstdint>
#include <span>

#include "script/EventText.h"

class KtHeroBase;
class KtItem;

// What a runner waits for while its ready flag is 0.
enum ScriptMode : uint8_t {
    kModeNotWaiting = 0,  // also WAIT: a click
    kModeBox = 1,
    kModeTyping = 2,
    kModeChoice = 3,
    kModeBuyItem = 4,
    kModeSellItem = 5,
    kModeBuyWeapon = 6,
    kModeSellWeapon = 7,
    kModeRepair = 8,
    kModeLearnMagic = 9,
};

constexpr int kBoxMaxLines = 10;
constexpr int kScriptTextSize = 70;
constexpr int kShopEntries = 200;
// Statements a runner reads in a row while the player has nothing to answer
// (no WAIT, choice or shop): an event that reads more is stuck in a loop and
// ends, since while it runs the player can do nothing else.
constexpr int kMaxStatementsWithoutPlayer = 1000;

struct ScriptColour {
    uint8_t r = 255, g = 255, b = 255;
};

// The lists of the six shops; the shop statements fill and use them.
struct ScriptShopState {
    // Empties the list. Once emptied, every entry from nListCount on stays
    // clear (anList -1, enabled, not worn, no item), so that a list rebuilt at
    // every step clears only the entries it used rather than all of them.
    void Empty() {
        ClearEntries(bEmptied ? nListCount : kShopEntries);
        bEmptied = true;
    }

    int32_t nTitleLine = 0;
    int32_t anList[kShopEntries] = {};
    int32_t abEnabled[kShopEntries] = {};
    int32_t nScroll = 0;
    int32_t nListCount = 0;
    int32_t nVisibleRows = 0;
    ScriptColour colourA, colourB, colourC;
    int32_t abWorn[kShopEntries] = {};
    int32_t nFreeWeight = 0;
    KtItem* apItems[kShopEntries] = {};  // not owned
    int32_t anLearningTimes[kShopEntries] = {};

private:
    void ClearEntries(int count);

    bool bEmptied = false;
};

class KtScript;

class KtScript {
public:
    // The cursor starts at the event's body offset (0 when it is not loaded).
    KtScript(int event, KtHeroBase* hero);
    KtScript(const KtScript&) = delete;
    KtScript& operator=(const KtScript&) = delete;
    virtual ~KtScript() = default;

    // One step: 1 while the event goes on, 0 when it is over.
    virtual int Run();
    virtual void Draw();
    virtual int OnLButtonDown(int x, int y);
    virtual int OnLButtonUp(int x, int y) { return 0; }
    virtual int OnRButtonDown(int x, int y) { return 0; }
    virtual int OnRButtonUp(int x, int y) { return 0; }
    virtual int OnMouseMove(int x, int y);
    // The scroll arrows of a shop's title row: a talk lights them when hovered
    // and pressed (and stands them a little further left); a monster's event
    // draws them plain.
    virtual bool LightsShopArrows() const { return false; }
    virtual void PressShopArrow(bool up) {}
    // The frames of the two arrows this frame; a press shows for one frame.
    virtual void TakeShopArrowFrames(int& up, int& down) {}

    // The box lines emptied, as CLEAR_BUFFER and a taken choice do.
    void ClearBuffer();
    // The screen band in which line i of the box can be hovered.
    int LineBandTop(int line) const { return 420 - 32 * (m_nBoxLines - line); }
    const KtEventText& Text() const { return m_Text; }
    int ReadToken() { return m_Text.ReadToken(m_nCursor, m_szToken); }
    int ReadNumber(int32_t& value);
    int ReadColour(ScriptColour& colour);

    KtHeroBase* m_pHero;  // not owned
    int32_t m_nEvent;
    int32_t m_bReady = 1;
    int32_t m_nCursor = 0;
    uint8_t m_nMode = kModeNotWaiting;
    int32_t m_bBoxShown = 0;
    int32_t m_nBoxColour = 0;  // 0 red, 12 blue
    int32_t m_nBoxLines = 0;
    int32_t m_bFaceShown = 0;
    int32_t m_nFace = 0;
    char m_szFaceName[kScriptTextSize] = {};
    ScriptColour m_NameColour;
    ScriptColour m_TextColour;
    ScriptColour m_aLineColours[kBoxMaxLines];
    int32_t m_bTextShown = 0;
    int32_t m_nLineCount = 0;
    int32_t m_nTypedCount = 0;
    char m_szLabel[kScriptTextSize] = {};
    char m_szToken[kScriptTextSize] = {};
    char m_aszLines[kBoxMaxLines][kScriptTextSize] = {};
    ScriptColour m_Highlight;
    int32_t m_abSelectable[kBoxMaxLines] = {};
    int32_t m_anCaseCursors[kBoxMaxLines] = {};
    int32_t m_nHovered = -1;
    ScriptShopState m_Shop;
    // Statements read since the player last had something to answer.
    int32_t m_nStatementsWithoutPlayer = 0;

protected:
    // What a statement asks of the loop.
    enum Outcome { kEnd, kPassOver, kStay };

    // The runner's own statements; kPassOver with handled 0 for a keyword it
    // does not know.
    virtual Outcome RunOwnStatement(const char* keyword, bool& handled) {
        handled = false;
        return kPassOver;
    }
    // A new money stack about to be laid at the hero.
    virtual void OnMoneyGift(KtItem& money) {}
    // Starts the runner over on another event.
    void Reset(int event);

private:
    Outcome RunStatement(const char* keyword);
    void WaitStep();
    Outcome Box();
    Outcome Face();
    Outcome Talk();
    Outcome Select();
    Outcome Give();
    Outcome Remove();
    Outcome Order();
    Outcome ChangeAttribute(int sign);
    Outcome If();
    Outcome GoDown();
    Outcome GoUp();
    Outcome Warp();
    Outcome Shop(int mode);
    // -1 malformed, else 0 or 1.
    int Condition();
    int Compare(int32_t value, bool lowByte);
    // Scrolls the lines up until one more fits in the box.
    void MakeRoomForLine();
    void GiveItem(int number, int count);

    KtEventText m_Text;
};

// The keyword tokens of statements: what a runner reads as a statement.
std::span<const char* const> ScriptKeywords();
