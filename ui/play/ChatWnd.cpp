// KtChatWnd: the message lines, the input line's life and the chat message.
#include "ui/play/ChatWnd.h"

#include <algorithm>
#include <cstring>

#include "engine/Display.h"
#include "engine/NetSession.h"
#include "platform/DeviceContext.h"
#include "platform/Reports.h"
#include "script/EventManager.h"
#include "ui/lobby/Cp949Text.h"
#include "ui/play/PlayWnd.h"

namespace {

constexpr uint32_t kLineColour = platform::Rgb(230, 230, 230);
constexpr int kLineX = 30, kFirstLineY = 50, kLineSpacing = 20;
// One byte less than the buffer, so a full line still ends in a zero.
constexpr size_t kMaxText = KtChatWnd::kBufferBytes - 1;

// An event that starts closes the line.
bool MayOpen() {
    // Besides map mode and no running event, g_bModalBusy must be clear: closing the line resets
    // it to 0, which would release a hold set by someone else.
    if (!g_pPlayWnd || g_pPlayWnd->m_nMode != KtPlayWnd::kModeMap) return false;
    if (g_pEventManager && g_pEventManager->IsRunning()) return false;
    return !g_bModalBusy;
}

}  // namespace

// Does nothing when the line is already closed. Going through ToggleInput releases the input flags
// too; the typed text is dropped.
void CloseChatLine() {
    if (g_pChatWnd && g_pChatWnd->IsInputOpen()) g_pChatWnd->ToggleInput();
}

KtChatWnd::KtChatWnd(int left, int top, int right, int bottom) {
    m_nLeft = left;
    m_nTop = top;
    m_nRight = right;
    m_nBottom = bottom;
    m_nLayer = kLayer;
    // Empty lines: nothing shows until a line comes in.
    std::fill(std::begin(m_anLineTimer), std::end(m_anLineTimer), kLineSteps);
}

// The global is cleared only if it still points here, so destroying an old window does not
// unregister a newer one.
KtChatWnd::~KtChatWnd() {
    if (g_pChatWnd == this) g_pChatWnd = nullptr;
}

// Closing undoes what opening set, so a flag added to one half needs its counterpart in the other.
// MayOpen is asked only for opening; an open line can be closed in any state.
void KtChatWnd::ToggleInput() {
    if (m_bInputOpen) {
        m_bInputOpen = 0;
        m_Line.Clear();
        g_Display.m_SkipEditArea.Set(0);
        platform::SetHangulInput(false);
        g_bModalBusy = 0;
        g_bInputCaptured = 0;
        return;
    }
    if (!MayOpen()) return;
    // The mouse reaches no window and the game's cursor is not drawn meanwhile.
    g_bModalBusy = 1;
    g_bInputCaptured = 1;
    g_Display.m_SkipEditArea.Set(1);
    ClearInput();
    m_bInputOpen = 1;
    m_Line.Clear();
    platform::SetTextInputArea(KtChatLine::kArea);
    platform::SetHangulInput(true);
}

void KtChatWnd::OnInput(const platform::Message& msg) {
    if (m_bInputOpen) m_Line.OnInput(msg);
}

int KtChatWnd::Update() {
    // A line's text is wiped on the step its timer reaches 0; timers already at 0 are left alone.
    for (int i = 0; i < kLines; ++i)
        if (m_anLineTimer[i] > 0 && --m_anLineTimer[i] == 0) std::memset(m_aszLine[i], 0, kBufferBytes);
    if (m_bInputOpen && m_Line.IsFinished()) {
        // This refers to m_Line's own string, so it must be copied before ToggleInput clears the
        // line. ToggleInput also has to come last because SubmitLine does nothing once
        // m_bInputOpen is 0.
        const std::string& text = m_Line.Text();
        const size_t length = std::min(text.size(), kMaxText);
        ClearInput();
        std::memcpy(m_szInput, text.data(), length);
        if (!TryCheatCommand()) SubmitLine(int(length));
        ToggleInput();
    }
    return 1;
}

void KtChatWnd::Draw() {
    if (Surface* back = g_Display.m_lpBackBuffer) {
        platform::DeviceContext dc(*back);
        dc.SelectFont(g_hFont);
        dc.SetTextColour(kLineColour);
        for (int i = 0; i < kLines; ++i)
            if (m_anLineTimer[i] != 0) dc.TextOut(kLineX, kFirstLineY + kLineSpacing * i, m_aszLine[i]);
    }
    if (m_bInputOpen) DrawInputLine();
}

// The presents leave the line's strip of the screen alone while it is open.
void KtChatWnd::DrawInputLine() const {
    if (g_Display.m_lpPrimary && g_Display.m_SkipEditArea) m_Line.Draw(*g_Display.m_lpPrimary, platform::ComposingText());
}

// Runs from the top down so that each line is copied before it is overwritten. Timers move with
// their text, so a line keeps its remaining time. The last line stays doubled until the caller
// fills it.
void KtChatWnd::ScrollUp() {
    for (int i = 1; i < kLines; ++i) {
        std::memcpy(m_aszLine[i - 1], m_aszLine[i], kBufferBytes);
        m_anLineTimer[i - 1] = m_anLineTimer[i];
    }
}

void KtChatWnd::ClearLines() {
    std::memset(m_aszLine, 0, sizeof m_aszLine);
    std::fill(std::begin(m_anLineTimer), std::end(m_anLineTimer), 0);
}

// Text after the first zero byte is ignored, and Cp949Fit limits the rest to kMaxText. The view
// must not point into m_aszLine, because ScrollUp moves those lines before the text is copied.
void KtChatWnd::AddLine(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    const std::string_view fits = Cp949Fit(text, kMaxText);
    ScrollUp();
    std::memset(m_aszLine[kLines - 1], 0, kBufferBytes);
    std::memcpy(m_aszLine[kLines - 1], fits.data(), fits.size());
    m_anLineTimer[kLines - 1] = kLineSteps;
    platform::ReportLine(platform::ReportedLine::Message, fits);
}

// Moves m_szInput into the newest line and, in multiplayer, sends it. The whole buffer is copied,
// zeros included, so nothing of the previous line remains; length matters only for sending.
void KtChatWnd::SubmitLine(int length) {
    if (!m_bInputOpen) return;
    ScrollUp();
    std::memcpy(m_aszLine[kLines - 1], m_szInput, kBufferBytes);
    m_anLineTimer[kLines - 1] = kLineSteps;
    platform::ReportLine(platform::ReportedLine::Message, m_aszLine[kLines - 1]);
    if (g_bMultiPlay) SendChat(m_aszLine[kLines - 1], length);
    ClearInput();
}

// Builds the type byte, the text and a closing zero: "hi" with length 2 gives 4 bytes. A negative
// length counts as 0 and yields 2 bytes. At least the clamped length must be readable at text.
std::vector<uint8_t> KtChatWnd::ChatMessage(const char* text, int length) {
    const size_t n = size_t(std::clamp(length, 0, int(kMaxText)));
    std::vector<uint8_t> message(n + 2, 0);
    message[0] = kChatMessage;
    std::memcpy(message.data() + 1, text, n);
    return message;
}

void KtChatWnd::SendChat(const char* text, int length) { SendToAll(ChatMessage(text, length)); }

// Guaranteed delivery asks the session to resend lost packets. The size sent includes the type
// byte and the closing zero.
void KtChatWnd::SendToAll(const std::vector<uint8_t>& message) {
    g_NetSession.Send(DPID(g_nLocalPlayerId), DPID_ALLPLAYERS, DPSEND_GUARANTEED, message.data(),
                      uint32_t(message.size()));
}

void KtChatWnd::ClearInput() { std::memset(m_szInput, 0, kBufferBytes); }
