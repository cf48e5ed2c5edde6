/*
 * Interprets the event scripts one small step at a time: each call of Run either advances a wait
 * or reads and carries out one statement, returning 1 to go on and 0 at the end. Handlers take
 * their operands from the shared cursor and answer with an outcome that tells Run to end, to read
 * on at once or to pass over to the next '@'. Statements that need time or an answer clear
 * m_bReady and set m_nMode; WaitStep or a mouse click later sets m_bReady again. The operands, the
 * keyword and the line being typed all pass through m_szToken, so the order of reads matters
 * throughout.
 */
#include "script/Script.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/Shell.h"
#include "engine/Sound.h"
#include "engine/SoundNumbers.h"
#include "platform/Platform.h"
#include "script/EventIndex.h"
#include "script/HeroCommands.h"
#include "script/Shops.h"
#include "script/TalkBox.h"
#include "ui/saves/Quests.h"
#include "world/characters/Characters.h"
#include "world/heroes/Hero.h"
#include "world/items/Item.h"
#include "world/items/ItemTables.h"
#include "world/level/Map.h"
#include "world/map/GameState.h"

namespace {

// Caps the stack of a given item; money is exempt.
constexpr int kMaxGiftCount = 100;

bool Is(const char* token, const char* word) { return std::strcmp(token, word) == 0; }

// Only handed out through ScriptKeywords. RunStatement and the runners compare words themselves,
// so an entry here does not make a word run.
constexpr const char* kKeywords[] = {
    "CLEAR_BUFFER", "GO_END1",   "GO_END2",   "PLAY",         "GO_BASIC_EVENT", "WARP",          "UNSEAL",
    "STONE",        "LOCATE_ITEM", "LOCATE_ENEMY", "NEW_OBJECT", "REMOVE_OBJECT", "CHANGE",       "ORDER",
    "REMOVE_ORDER", "CHANGE_GOS", "FULL_LIFE", "FULL_MANA",    "INCREASE",       "DECREASE",      "BOX",
    "FACE",         "COLOR",     "TALK",      "WAIT",         "GIVE",           "REMOVE",        "IF",
    "GO_DOWN",      "GO_UP",     "SELECT",    "BUY_ITEM",     "SELL_ITEM",      "BUY_WEAPON",    "SELL_WEAPON",
    "REPAIR_WEAPON", "LEARN_MAGIC", "CANCEL_MAGIC", "END",
};

struct ShopWord {
    const char* word;
    uint8_t mode;
};
constexpr ShopWord kShops[] = {
    {"BUY_ITEM", kModeBuyItem},       {"SELL_ITEM", kModeSellItem}, {"BUY_WEAPON", kModeBuyWeapon},
    {"SELL_WEAPON", kModeSellWeapon}, {"REPAIR_WEAPON", kModeRepair}, {"LEARN_MAGIC", kModeLearnMagic},
};

void ForEachHeroOfGift(KtHeroBase& hero, auto action) {
    // In multiplayer only the script's own hero is served; otherwise each of the three heroes that
    // exists is.
    if (g_bMultiPlay) {
        action(hero);
        return;
    }
    for (KtHeroBase* h : {g_pHero1, g_pHero2, g_pHero3})
        if (h) action(*h);
}

}  // namespace

std::span<const char* const> ScriptKeywords() { return kKeywords; }

KtScript::KtScript(int event, KtHeroBase* hero) : m_pHero(hero), m_nEvent(event), m_Text(EventText()) {
    const EventIndexRecord* entry = LoadedEvent(event);
    m_nCursor = entry ? entry->nBodyOffset : 0;
}

// Leaves m_nStatementsWithoutPlayer alone, so events chained by a restart share one allowance and
// cannot run on forever by restarting.
void KtScript::Reset(int event) {
    m_nEvent = event;
    const EventIndexRecord* entry = LoadedEvent(event);
    m_nCursor = entry ? entry->nBodyOffset : 0;
    m_bReady = 1;
    m_nMode = kModeNotWaiting;
    m_bBoxShown = m_bFaceShown = 0;
    m_nBoxColour = m_nBoxLines = 0;
    ClearBuffer();
    m_TextColour = m_Highlight = ScriptColour{};
    std::fill(std::begin(m_abSelectable), std::end(m_abSelectable), 0);
    m_nHovered = -1;
}

void KtScript::ClearBuffer() {
    m_bTextShown = 0;
    m_nLineCount = m_nTypedCount = 0;
    // This also wipes the last token read, so callers must be done with m_szToken.
    std::memset(m_szToken, 0, sizeof m_szToken);
    std::memset(m_aszLines, 0, sizeof m_aszLines);
}

int KtScript::ReadNumber(int32_t& value) {
    if (!ReadToken()) return 0;
    value = TokenToInt(m_szToken);
    return 1;
}

int KtScript::ReadColour(ScriptColour& colour) {
    int32_t r, g, b;
    if (!ReadNumber(r) || !ReadNumber(g) || !ReadNumber(b)) return 0;
    // Each part keeps its low byte only: 256 becomes 0 and -1 becomes 255. The colour is written
    // only once all three numbers have been read.
    colour = {uint8_t(r), uint8_t(g), uint8_t(b)};
    return 1;
}

int KtScript::Run() {
    // While a wait lasts no text is read, and the cursor already stands where reading will resume.
    if (!m_bReady) {
        WaitStep();
        return 1;
    }
    // Stops a script that jumps in a circle, for example GO_UP to a label above itself with no
    // WAIT between, which would otherwise never end.
    if (++m_nStatementsWithoutPlayer > kMaxStatementsWithoutPlayer) {
        platform::OutputDebugString("\nKtScript::Run/event " + std::to_string(m_nEvent) + " read " +
                                    std::to_string(kMaxStatementsWithoutPlayer) +
                                    " statements without waiting for the player: ended");
        return 0;
    }
    if (!ReadToken()) return 0;
    char keyword[kScriptTextSize];
    // The handlers read operands into m_szToken, so they get the keyword as a copy that stays
    // intact.
    std::memcpy(keyword, m_szToken, sizeof keyword);
    const Outcome outcome = RunStatement(keyword);
    // A WAIT, a choice or a shop: nothing more is read before the player answers.
    if (!m_bReady && m_nMode != kModeBox && m_nMode != kModeTyping) m_nStatementsWithoutPlayer = 0;
    switch (outcome) {
    case kEnd: return 0;
    // After THEN the next word is itself a statement keyword, so the cursor stays and the next
    // call reads it without looking for an '@'.
    case kStay: return 1;
    case kPassOver: break;
    }
    // When no further '@' follows, this gives 0 and the script ends, even if the statement has
    // just begun a wait.
    return m_Text.SkipPast(m_nCursor, '@');
}

void KtScript::WaitStep() {
    switch (m_nMode) {
    case kModeBox:
        // A box holds the script for one call only and needs no click.
        m_bReady = 1;
        m_nMode = kModeNotWaiting;
        break;
    case kModeTyping: {
        const int length = int(strnlen(m_szToken, sizeof m_szToken));
        const int shown = std::min(m_nTypedCount, length);
        // Talk has already counted the line being typed, so it is the last one.
        char* line = m_aszLines[m_nLineCount - 1];
        std::memcpy(line, m_szToken, size_t(shown));
        line[shown] = '\0';
        // One more character shows per call, starting from none: a text of 3 takes four calls,
        // showing 0, 1, 2 and 3 characters, and the last makes the count 4 and ends the typing.
        if (++m_nTypedCount > length) {
            m_bReady = 1;
            m_nMode = kModeNotWaiting;
        }
        break;
    }
    default:
        // A shop refreshes on each call. A WAIT or a choice does nothing here and stays until
        // OnLButtonDown ends it.
        if (m_nMode >= kModeBuyItem) RefreshShop(*this);
        break;
    }
}

KtScript::Outcome KtScript::RunStatement(const char* k) {
    bool handled = false;
    // The runner's own words are tried first, so a derived class can also take over a shared
    // keyword.
    const Outcome own = RunOwnStatement(k, handled);
    if (handled) return own;
    if (Is(k, "END")) return kEnd;
    if (Is(k, "CLEAR_BUFFER")) {
        ClearBuffer();
        return kPassOver;
    }
    if (Is(k, "PLAY")) {
        if (!ReadToken()) return kEnd;
        g_Sound.PlayVoice(m_szToken);
        return kPassOver;
    }
    if (Is(k, "WARP")) return Warp();
    if (Is(k, "BOX")) return Box();
    if (Is(k, "FACE")) return Face();
    if (Is(k, "COLOR")) return ReadColour(m_TextColour) ? kPassOver : kEnd;
    if (Is(k, "TALK")) return Talk();
    if (Is(k, "WAIT")) {
        // Not ready in the mode that waits for nothing else: only a click sets m_bReady again.
        m_bReady = 0;
        m_nMode = kModeNotWaiting;
        return kPassOver;
    }
    if (Is(k, "SELECT")) return Select();
    if (Is(k, "GIVE")) return Give();
    if (Is(k, "REMOVE")) return Remove();
    if (Is(k, "ORDER")) return Order();
    if (Is(k, "REMOVE_ORDER")) {
        int32_t number;
        if (!ReadNumber(number)) return kEnd;
        RemoveQuest(number);
        return kPassOver;
    }
    if (Is(k, "FULL_LIFE")) {
        if (m_pHero) FillHeroLife(*m_pHero);
        return kPassOver;
    }
    if (Is(k, "FULL_MANA")) {
        if (m_pHero) FillHeroMana(*m_pHero);
        return kPassOver;
    }
    if (Is(k, "INCREASE")) return ChangeAttribute(1);
    if (Is(k, "DECREASE")) return ChangeAttribute(-1);
    if (Is(k, "CANCEL_MAGIC")) {
        if (m_pHero) m_pHero->CancelLearning();
        return kPassOver;
    }
    if (Is(k, "IF")) return If();
    if (Is(k, "GO_DOWN")) return GoDown();
    if (Is(k, "GO_UP")) return GoUp();
    for (const ShopWord& shop : kShops)
        if (Is(k, shop.word)) return Shop(shop.mode);
    return kPassOver;  // not a statement: a comment up to the next '@'
}

// --- talk box -----------------------------------------------------------------

KtScript::Outcome KtScript::Box() {
    int32_t lines;
    if (!ReadToken()) return kEnd;
    const bool red = Is(m_szToken, "RED"), blue = Is(m_szToken, "BLUE");
    if (!ReadNumber(lines)) return kEnd;
    // A word other than RED or BLUE keeps the colour of the box before.
    if (red) m_nBoxColour = 0;
    if (blue) m_nBoxColour = 12;
    // At least one line, so that after any BOX the checks for m_nBoxLines < 1 in Talk, Select and
    // Shop pass; BOX RED 0 gives one line.
    m_nBoxLines = std::clamp(lines, 1, kBoxMaxLines);
    m_bBoxShown = 1;
    m_bReady = 0;
    m_nMode = kModeBox;
    return kPassOver;
}

KtScript::Outcome KtScript::Face() {
    // Emptied first, so neither NO nor a failed read leaves the name of the previous speaker.
    m_szFaceName[0] = '\0';
    if (!ReadToken()) return kEnd;
    if (Is(m_szToken, "NO")) {
        m_bFaceShown = 0;
        return kPassOver;
    }
    if (Is(m_szToken, "HERO")) {
        if (!ReadColour(m_NameColour)) return kEnd;
        m_bFaceShown = 1;
        const int kind = m_pHero ? m_pHero->m_nKind : 0;
        // Kind 1 gives face 0, kind 3 face 1 and any other kind, or no hero, face 2.
        m_nFace = kind == 1 ? 0 : kind == 3 ? 1 : 2;
        if (m_pHero) std::strncpy(m_szFaceName, m_pHero->GetName(), kScriptTextSize - 1);
        return kPassOver;
    }
    const int face = TokenToInt(m_szToken);
    if (!m_Text.ReadQuoted(m_nCursor, m_szFaceName) || !ReadColour(m_NameColour)) return kEnd;
    m_bFaceShown = 1;
    m_nFace = face;
    return kPassOver;
}

void KtScript::MakeRoomForLine() {
    // Scrolls until one line is free. It is a loop because a later BOX may have fewer lines than
    // are filled: with 4 lines in a box of 2, three are dropped and one stays.
    while (m_nLineCount >= m_nBoxLines && m_nLineCount > 0) {
        for (int i = 0; i + 1 < m_nLineCount; ++i) {
            std::memcpy(m_aszLines[i], m_aszLines[i + 1], kScriptTextSize);
            m_aLineColours[i] = m_aLineColours[i + 1];
        }
        --m_nLineCount;
    }
}

KtScript::Outcome KtScript::Talk() {
    // Lines go into a box: without one there is nowhere to write.
    if (!m_Text.ReadQuoted(m_nCursor, m_szToken) || m_nBoxLines < 1) return kEnd;
    MakeRoomForLine();
    // The line starts empty while its text waits in m_szToken, from which WaitStep copies it. No
    // token may be read until the typing is over, which the cleared m_bReady ensures.
    m_aszLines[m_nLineCount][0] = '\0';
    m_aLineColours[m_nLineCount] = m_TextColour;
    m_bTextShown = 1;
    ++m_nLineCount;
    m_nTypedCount = 0;
    m_bReady = 0;
    m_nMode = kModeTyping;
    return kPassOver;
}

KtScript::Outcome KtScript::Select() {
    if (m_nBoxLines < 1 || !ReadColour(m_Highlight)) return kEnd;
    std::fill(std::begin(m_abSelectable), std::end(m_abSelectable), 0);
    m_nHovered = -1;
    int choices = 0;
    for (;;) {
        if (!ReadToken()) return kEnd;
        // Without a choice nothing could ever be clicked.
        if (Is(m_szToken, "SELECT_END")) {
            if (choices == 0) return kEnd;
            break;
        }
        // Whatever stands between the cases, including the statements that belong to them, is
        // skipped here. The loop only collects the choices up to SELECT_END.
        if (!Is(m_szToken, "CASE")) continue;
        // Choices go below the lines already in the box and do not scroll them away, so a box
        // without room for all of them ends the script.
        if (!m_Text.ReadQuoted(m_nCursor, m_szToken) || m_nLineCount >= m_nBoxLines) return kEnd;
        const int line = m_nLineCount++;
        ++choices;
        m_abSelectable[line] = 1;
        // The cursor just behind the quoted text: a click on this line resumes there, and the next
        // word is read as a statement.
        m_anCaseCursors[line] = m_nCursor;
        std::memcpy(m_aszLines[line], m_szToken, kScriptTextSize);
        m_aLineColours[line] = m_TextColour;
    }
    m_bReady = 0;
    m_nTypedCount = 0;
    m_bTextShown = 1;
    m_nMode = kModeChoice;
    return kPassOver;
}

KtScript::Outcome KtScript::Shop(int mode) {
    // A shop writes its rows into the box.
    if (m_nBoxLines < 1) return kEnd;
    return OpenShop(*this, mode) ? kPassOver : kEnd;
}

// --- rewards and losses -------------------------------------------------------

void KtScript::GiveItem(int number, int count) {
    // A number outside the table, or a count below 1, gives nothing, and the script goes on.
    if (!m_pHero || number < 0 || number >= kItemNumberCount || count < 1) return;
    const int row = ItemRowOf(number);
    // Equipment comes as a single piece whatever the count. Other goods come as one stack, so a
    // count of 250 gives 100, but 250 of money stays 250.
    KtItem* item = IsEquipNumber(number)
                       ? static_cast<KtItem*>(new KtEquipItem(row, 0, 0, 0))
                       : new KtStackItem(row, 0, 0, row == kMoneyRow ? count : std::min(count, kMaxGiftCount));
    DropAtHero(*m_pHero, item);
}

KtScript::Outcome KtScript::Give() {
    if (!ReadToken()) return kEnd;
    int32_t n, m;
    if (Is(m_szToken, "ITEM")) {
        if (!ReadNumber(n) || !ReadNumber(m)) return kEnd;
        GiveItem(n, m);
    } else if (Is(m_szToken, "MONEY")) {
        if (!ReadNumber(n)) return kEnd;
        if (n > 0 && m_pHero) {
            auto* money = new KtStackItem(kMoneyRow, 0, 0, n);
            // Must precede the drop, which deletes the money when there is no room for it.
            OnMoneyGift(*money);
            DropAtHero(*m_pHero, money);
        }
    } else if (Is(m_szToken, "EXP")) {
        if (!ReadNumber(n)) return kEnd;
        if (m_pHero) m_pHero->GainExperience(n);
    } else if (Is(m_szToken, "MAGIC")) {
        if (!ReadNumber(n) || !ReadNumber(m)) return kEnd;
        // Scripts number the magics from 1 to kMagicCount; the offset turns that into the row
        // LearnMagic takes.
        if (m_pHero && n >= 1 && n <= kMagicCount) m_pHero->LearnMagic(n + kMagicRowOffset, m);
    } else if (Is(m_szToken, "NUM")) {
        if (!ReadNumber(n)) return kEnd;
        if (m_pHero) m_pHero->KtNumSet::Add(n);
    } else if (Is(m_szToken, "NUM_TO_ALL")) {
        if (!ReadNumber(n)) return kEnd;
        if (m_pHero) ForEachHeroOfGift(*m_pHero, [n](KtHeroBase& h) { h.KtNumSet::Add(n); });
    } else {
        return kEnd;
    }
    return kPassOver;
}

KtScript::Outcome KtScript::Remove() {
    if (!ReadToken()) return kEnd;
    int32_t n;
    const bool item = Is(m_szToken, "ITEM"), money = Is(m_szToken, "MONEY");
    const bool num = Is(m_szToken, "NUM"), all = Is(m_szToken, "NUM_TO_ALL");
    if (!item && !money && !num && !all) return kEnd;
    // The number is read before the hero is checked, so a malformed statement ends the script with
    // or without a hero.
    if (!ReadNumber(n)) return kEnd;
    if (!m_pHero) return kPassOver;
    if (item) {
        // A hero without the item ends the script, as does one who cannot pay below. A REMOVE can
        // therefore stand before a GIVE as its price: the gift is reached only after the loss.
        if (n < 0 || n >= kItemNumberCount || !m_pHero->RemoveItem(n)) return kEnd;
        m_pHero->RecalcStats();
    } else if (money) {
        if (n > 0 && !m_pHero->PayMoney(n)) return kEnd;
    } else if (num) {
        m_pHero->KtNumSet::Remove(n);
    } else {
        ForEachHeroOfGift(*m_pHero, [n](KtHeroBase& h) { h.KtNumSet::Remove(n); });
    }
    return kPassOver;
}

KtScript::Outcome KtScript::Order() {
    // Tested before anything is read, so with a full quest list the script ends here; ORDER_SPACE
    // lets a script ask beforehand.
    if (!HasFreeQuestSlot()) return kEnd;
    int32_t number;
    if (!ReadNumber(number)) return kEnd;
    // A quest already held is not added twice. Its title and lines are passed over on the way to
    // the next '@'.
    if (HasQuest(number)) return kPassOver;
    char title[kScriptTextSize];
    if (!m_Text.ReadQuoted(m_nCursor, title)) return kEnd;
    const int slot = AddQuest(number, title);
    for (int line = 0;;) {
        if (!ReadToken()) return kEnd;
        if (Is(m_szToken, "ORDER_END")) return kPassOver;
        if (!Is(m_szToken, "MENT")) continue;
        if (!m_Text.ReadQuoted(m_nCursor, m_szToken)) return kEnd;
        // Once a line is refused the rest are not read, and the script goes on behind the next
        // '@'.
        if (!SetQuestLine(slot, line++, m_szToken)) return kPassOver;
    }
}

KtScript::Outcome KtScript::ChangeAttribute(int sign) {
    if (!ReadToken()) return kEnd;
    const int attribute = HeroAttributeOfWord(m_szToken);
    if (attribute == kNoAttributeWord) return kEnd;
    int32_t n;
    if (!ReadNumber(n)) return kEnd;
    // One path serves both keywords: DECREASE STRENGTH 3 arrives here as sign -1 and adds -3.
    if (m_pHero) ChangeHeroAttribute(*m_pHero, attribute, sign * n);
    return kPassOver;
}

KtScript::Outcome KtScript::Warp() {
    int32_t map, x, y;
    if (!ReadNumber(map) || !ReadNumber(x) || !ReadNumber(y)) return kEnd;
    if (auto* hero = dynamic_cast<KtHero*>(m_pHero)) hero->Warp(map, x, y);
    // Ends the script whether or not a hero was moved, so statements after a WARP are not reached.
    return kEnd;
}

// --- conditions and jumps ---------------------------------------------------

int KtScript::Compare(int32_t value, bool lowByte) {
    // Gives 1 or 0 for the comparison and -1 when the operator or number is missing or unknown,
    // which makes If end the script.
    if (!ReadToken()) return -1;
    const bool eq = Is(m_szToken, "EQ"), le = Is(m_szToken, "LE"), ge = Is(m_szToken, "GE");
    if (!eq && !le && !ge) return -1;
    int32_t n;
    if (!ReadNumber(n)) return -1;
    // Only the script's number is cut to a byte, not the value: LEVEL GE 300 compares with 300 &
    // 0xFF = 44.
    if (lowByte) n &= 0xFF;
    return eq ? value == n : le ? value <= n : value >= n;
}

int KtScript::Condition() {
    if (!ReadToken()) return -1;
    const char* word = m_szToken;
    if (Is(word, "LEARN_MAGIC")) return m_pHero && m_pHero->m_nAction == kHeroLearning;
    if (Is(word, "ORDER_SPACE")) {
        if (!ReadToken()) return -1;
        const bool have = Is(m_szToken, "HAVE");
        if (!have && !Is(m_szToken, "NOTHAVE")) return -1;
        return (HasFreeQuestSlot() != 0) == have;
    }
    // word points into m_szToken, which the next ReadToken overwrites, so these tests must all be
    // made before it.
    const bool order = Is(word, "ORDER"), item = Is(word, "ITEM"), num = Is(word, "NUM");
    if (order || item || num) {
        if (!ReadToken()) return -1;
        const bool have = Is(m_szToken, "HAVE");
        if (!have && !Is(m_szToken, "NOTHAVE")) return -1;
        int32_t n;
        if (!ReadNumber(n)) return -1;
        // A missing hero or an item number out of range counts as not held, so NOTHAVE is then
        // true.
        bool held = false;
        if (order) held = HasQuest(n);
        else if (item) held = m_pHero && n >= 0 && n < kItemNumberCount && m_pHero->HasItem(n);
        else held = m_pHero && m_pHero->KtNumSet::Contains(n);
        return held == have;
    }
    if (Is(word, "MONEY")) return Compare(m_pHero ? m_pHero->GetMoney() : 0, false);
    if (Is(word, "LEVEL")) return Compare(m_pHero ? m_pHero->m_nLevel : 0, true);
    if (Is(word, "SKILL")) return Compare(m_pHero ? m_pHero->m_nSkill : 0, true);
    const int attribute = HeroAttributeOfWord(word);
    if (attribute >= 0 && attribute < kAttributeCount)
        return Compare(m_pHero ? m_pHero->m_aEffective[attribute] : 0, true);
    return -1;
}

KtScript::Outcome KtScript::If() {
    for (;;) {
        const int holds = Condition();
        if (holds < 0) return kEnd;
        // A false condition passes over to the next '@', which also skips the statement behind
        // THEN, as no '@' stands between them. Conditions are joined as AND: the first false one
        // decides and the rest are not read.
        if (!holds) return kPassOver;
        if (!ReadToken()) return kEnd;
        if (Is(m_szToken, "THEN")) return kStay;
        // Any other word joins the next condition, whatever it says.
    }
}

KtScript::Outcome KtScript::GoDown() {
    if (!m_Text.ReadToken(m_nCursor, m_szLabel)) return kEnd;
    for (;;) {
        // Searches only forward from the operand, so a label above is not found and the script
        // ends. After a match Run goes on behind the next '@' after the label.
        if (!m_Text.SkipPast(m_nCursor, '*') || !ReadToken()) return kEnd;
        if (Is(m_szToken, m_szLabel)) return kPassOver;
    }
}

KtScript::Outcome KtScript::GoUp() {
    if (!m_Text.ReadToken(m_nCursor, m_szLabel)) return kEnd;
    for (;;) {
        if (!m_Text.SkipBackTo(m_nCursor, '*')) return kEnd;
        const int32_t afterStar = m_nCursor;
        if (!ReadToken()) return kEnd;
        if (Is(m_szToken, m_szLabel)) return kPassOver;
        // With a '*' at offset 40, afterStar is 41 and the search resumes at 39, so the same star
        // is not found again. A star at offset 0 gives -1, which SkipBackTo refuses, and the
        // script ends.
        m_nCursor = afterStar - 2;  // the byte before that '*'
    }
}

// --- mouse and drawing ---------------------------------------------------------

void KtScript::Draw() {
    DrawTalkBox(*this);
}

int KtScript::OnMouseMove(int x, int y) {
    m_nHovered = -1;
    // Relies on the choice and shop modes being numbered from kModeChoice upwards. Only x from 57
    // to 423 lies inside the box.
    if (m_nMode < kModeChoice || x <= 56 || x >= 424) return 0;
    for (int i = 0; i < m_nLineCount && i < kBoxMaxLines; ++i) {
        const int top = LineBandTop(i);
        // Both edges are excluded, so a line answers to the 23 rows below its top.
        if (y > top && y < top + 24) {
            m_nHovered = i;
            break;
        }
    }
    return 0;
}

int KtScript::OnLButtonDown(int x, int y) {
    switch (m_nMode) {
    case kModeNotWaiting: m_bReady = 1; break;
    case kModeBox: break;
    // Jumps to the full length: the next WaitStep shows the whole text and ends the typing.
    case kModeTyping: m_nTypedCount = int(strnlen(m_szToken, sizeof m_szToken)); break;
    case kModeChoice:
        // Lines of plain talk above the choices can be hovered but not chosen.
        if (m_nHovered < 0 || m_nHovered >= kBoxMaxLines || !m_abSelectable[m_nHovered]) break;
        m_nCursor = m_anCaseCursors[m_nHovered];
        m_bReady = 1;
        std::fill(std::begin(m_abSelectable), std::end(m_abSelectable), 0);
        m_nHovered = -1;
        // Empties the box, so the text of the chosen case starts on its first line.
        ClearBuffer();
        m_nMode = kModeNotWaiting;
        g_Sound.Play(kSoundClick, 0, 0);
        break;
    default:
        ClickShop(*this, x, y);
        break;
    }
    return 1;
}
