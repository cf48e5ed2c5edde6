// KtChatWnd's cheat console: the tokenizer and the phrases, each with the
// numbers it reads, their bounds and its effect through the play window.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "engine/Shell.h"
#include "platform/Cp949.h"
#include "ui/play/ChatWnd.h"
#include "ui/play/PlayWnd.h"
#include "world/items/ItemTables.h"
#include "world/map/GameState.h"

namespace {

// A larger money request is cut to this amount, whereas a day count above kMaxDays is refused
// outright.
constexpr int32_t kMaxMoneyGift = 10000;
constexpr int32_t kMaxDays = 100;
constexpr uint32_t kTicksBeforeDay = 50;

// Adds in 64 bits, where two 32-bit values cannot overflow, then clamps: 2147483647 + 1 stays
// 2147483647 instead of turning negative.
int32_t SaturatedAdd(int32_t a, int32_t b) {
    const int64_t sum = int64_t(a) + b;
    return int32_t(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The clock jumps to 50 ticks before the start of the day n days ahead.
void JumpDays(int32_t n) {
    // Whole days are counted first, so the time within the current day is dropped: in day 5 with n
    // = 1 the clock becomes 6 * kTicksPerDay - 50. The phrase's bound of n >= 1 keeps day above 0
    // for the unsigned subtraction.
    const uint64_t day = uint64_t(g_nGameClock / kTicksPerDay) + uint64_t(n);
    const uint64_t clock = day * kTicksPerDay - kTicksBeforeDay;
    // Capped while still 64 bits wide, so a late clock stops at the 32-bit maximum rather than
    // wrapping round to an early day.
    g_nGameClock = uint32_t(std::min<uint64_t>(clock, std::numeric_limits<uint32_t>::max()));
}

// The count in numbers says how many values are read after the phrase; those not read reach apply
// as 0.
struct CheatPhrase {
    const char* utf8;
    int numbers;
    // False: a number out of the phrase's bounds, nothing done.
    bool (*apply)(int32_t n, int32_t m);
};

// The comma operator runs the effect and then yields true. Where a bound is tested first, && skips
// the effect and yields false.
const CheatPhrase kPhrases[] = {
    {"고요한강물의빛", 1, [](int32_t n, int32_t) { return KtPlayWnd::AddPartyStat(n, 0), true; }},
    {"단단한바위의뜻", 1, [](int32_t n, int32_t) { return KtPlayWnd::AddPartyStat(n, 1), true; }},
    {"붉은노을의숨", 1, [](int32_t n, int32_t) { return KtPlayWnd::AddPartyStat(n, 2), true; }},
    {"빠른바람의날개", 1, [](int32_t n, int32_t) { return KtPlayWnd::AddPartyStat(n, 3), true; }},
    {"맑은샘물의기운", 1, [](int32_t n, int32_t) { return KtPlayWnd::AddPartyStat(n, 4), true; }},
    {"부르면곧나타나리", 1, [](int32_t n, int32_t) { return KtPlayWnd::GivePartyItem(n, 1), true; }},
    {"찾으면꼭만나리라", 2, [](int32_t n, int32_t m) { return KtPlayWnd::GivePartyItem(n, m), true; }},
    {"별빛아래서지혜를모은다", 2,
     [](int32_t n, int32_t m) { return m > 0 && (KtPlayWnd::GivePartyMagic(SaturatedAdd(n, kMagicRowOffset), m), true); }},
    {"짙은안개여물러가거라", 0, [](int32_t, int32_t) { return KtPlayWnd::SetMapExplored(0), true; }},
    {"옛이야기하늘의뜻", 1, [](int32_t n, int32_t) { return KtPlayWnd::AddPartyLevel(n), true; }},
    {"나그네는짐을내려놓네", 1,
     [](int32_t n, int32_t) {
         // 25000 gives 10000; 0 or a negative number gives nothing and returns false.
         return n > 0 && (KtPlayWnd::GivePartyItem(kItemMoneyNumber, std::min(n, kMaxMoneyGift)), true);
     }},
    {"달님의손길로비추어라", 0, [](int32_t, int32_t) { return KtPlayWnd::SetMapExplored(1), true; }},
    {"하얀달의공전법칙", 1, [](int32_t n, int32_t) { return n >= 1 && n <= kMaxDays && (JumpDays(n), true); }},
    {"WHEREDOESTHEOLDROADLEAD?", 0, [](int32_t, int32_t) { return g_bAltPortrait = 1, true; }},
    {"오래된노래하늘검이잠에서깨어나다", 0, [](int32_t, int32_t) { return KtPlayWnd::GivePartyItem(33, 1), true; }},
    {"오래된노래황금활이잠에서깨어나다", 0, [](int32_t, int32_t) { return KtPlayWnd::GivePartyItem(56, 1), true; }},
    {"오래된노래강철갑옷이잠에서깨어나다", 0, [](int32_t, int32_t) { return KtPlayWnd::GivePartyItem(91, 1), true; }},
    {"오래된노래검은방패가잠에서깨어나다", 0, [](int32_t, int32_t) { return KtPlayWnd::GivePartyItem(69, 1), true; }},
    {"오래된노래가벼운신이잠에서깨어나다", 0, [](int32_t, int32_t) { return KtPlayWnd::GivePartyItem(110, 1), true; }},
};
constexpr int kPhraseCount = int(std::size(kPhrases));

// The phrases as typed: CP949, converted once.
const std::string& PhraseText(int index) {
    // Built on the first call and in the order of kPhrases, so one index fits both tables.
    static const auto texts = [] {
        std::array<std::string, kPhraseCount> out;
        for (int i = 0; i < kPhraseCount; ++i) out[size_t(i)] = platform::Utf8ToCp949(kPhrases[i].utf8);
        return out;
    }();
    return texts[size_t(index)];
}

// Compares the whole token byte for byte, so Latin letters must match in case. The result points
// into the static table and outlives the token.
const CheatPhrase* FindPhrase(const char* token) {
    for (int i = 0; i < kPhraseCount; ++i)
        if (PhraseText(i) == token) return &kPhrases[i];
    return nullptr;
}

// A sign, then digits up to the first other character; none reads as 0.
bool ParseDecimal(const char* text, int32_t& value) {
    // "12ab" reads as 12, "-" and "ab" as 0.
    size_t i = 0;
    const bool negative = text[i] == '-';
    if (text[i] == '-' || text[i] == '+') ++i;
    int64_t v = 0;
    for (; text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10 + (text[i] - '0');
        // Lets 2147483648 through because its negative is a valid value; the range test after the
        // sign refuses it when positive. Testing at each digit keeps v far from 64-bit overflow.
        if (v > int64_t(std::numeric_limits<int32_t>::max()) + 1) return false;
    }
    if (negative) v = -v;
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
    value = int32_t(v);
    return true;
}

}  // namespace

// Reading "ab 12" from position 0 gives "ab" and position 2; the next call skips the blank and
// gives "12" and position 5. On failure position is unchanged, though out has been overwritten.
int KtChatWnd::NextToken(const char* text, int& position, char* out, int limit) {
    std::memset(out, 0, size_t(limit));
    int at = position;
    for (;; ++at) {
        // The limit counts from the start of text, not from position, so a scan stays inside a
        // buffer of limit bytes.
        if (at >= limit) return 0;
        if (text[at] != ' ') break;
    }
    int length = 0;
    for (;; ++at) {
        if (at >= limit) return 0;
        const char c = text[at];
        if (c == ' ' || c == '\r' || c == '\n' || c == '\0') break;
        // The last byte of out keeps its zero from the memset and ends the token.
        if (length + 1 >= limit) return 0;
        out[length++] = c;
    }
    // The text or line ended straight after the blanks.
    if (length == 0) return 0;
    position = at;
    return 1;
}

// Overwrites m_szToken, so the phrase held there must have been looked up before the first number
// is read.
bool KtChatWnd::NextNumber(int& position, int32_t& value) {
    return NextToken(m_szInput, position, m_szToken, kBufferBytes) && ParseDecimal(m_szToken, value);
}

// A missing or unreadable number returns 0 before apply runs, so nothing is half done. Text after
// the last wanted number is ignored.
int KtChatWnd::TryCheatCommand() {
    int position = 0;
    if (!NextToken(m_szInput, position, m_szToken, kBufferBytes) || g_bMultiPlay) return 0;
    const CheatPhrase* phrase = FindPhrase(m_szToken);
    if (!phrase) return 0;
    int32_t n = 0, m = 0;
    if (phrase->numbers >= 1 && !NextNumber(position, n)) return 0;
    if (phrase->numbers >= 2 && !NextNumber(position, m)) return 0;
    return phrase->apply(n, m) ? 1 : 0;
}
