#pragma once
// The message window (layer 14): up to five message lines at the top left of
// the view, each shown for 300 steps, and the play screen's one input line.
// A finished line is either a cheat phrase, carried out in single play, or a
// chat line, shown and in a network game sent to all players. Received lines
// and the notices of the network game come in through AddLine.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Shell.h"
#include "engine/Window.h"
#include "ui/play/ChatLine.h"

class KtChatWnd : public KtWindow, public KtChatInput {
public:
    static constexpr uint8_t kLayer = 14;
    static constexpr int kLines = 5;
    static constexpr int kBufferBytes = 50;  // 49 bytes of text and the NUL
    static constexpr int32_t kLineSteps = 300;
    static constexpr uint8_t kChatMessage = 0x20;

    KtChatWnd(int left, int top, int right, int bottom);
    ~KtChatWnd() override;

    // Closes the line when open; else opens it on the map with no script and
    // no modal interaction running.
    void ToggleInput() override;
    int IsInputOpen() const override { return m_bInputOpen; }
    void OnInput(const platform::Message& msg) override;

    // Line timers, and a finished input line taken as a cheat or a chat line.
    int Update() override;
    void Draw() override;

    // A received line or a notice: the text up to its first NUL within the
    // view, cut to 49 bytes on a character boundary, as the newest line.
    void AddLine(std::string_view text) override;
    // The input buffer as the newest line, sent in a network game.
    void SubmitLine(int length);
    void SendChat(const char* text, int length);
    // The cheat console on the input buffer: 1 when a phrase was carried out.
    int TryCheatCommand();
    // The token from text + position into out (limit bytes, zeroed first);
    // 1 and the position past it, or 0 when there is none within the limit.
    static int NextToken(const char* text, int& position, char* out, int limit);
    void ClearInput();
    // No message lines: a game starts with none from the game before it.
    void ClearLines();

    const char* Line(int index) const { return m_aszLine[index]; }
    int32_t LineTimer(int index) const { return m_anLineTimer[index]; }
    // The chat message of a text: 0x20, the text, its NUL.
    static std::vector<uint8_t> ChatMessage(const char* text, int length);

protected:
    // Sends a message to all players, guaranteed.
    virtual void SendToAll(const std::vector<uint8_t>& message);

private:
    void ScrollUp();
    // Reads the next token as a decimal number (C library rules); false for
    // a missing token or a value beyond 32 bits.
    bool NextNumber(int& position, int32_t& value);
    void DrawInputLine() const;

    int32_t m_bInputOpen = 0;
    KtChatLine m_Line;
    char m_szInput[kBufferBytes] = {};
    char m_aszLine[kLines][kBufferBytes] = {};
    int32_t m_anLineTimer[kLines] = {};
    char m_szToken[kBufferBytes] = {};
};

// Closes the chat line's input when it owns the input (an event that starts does).
void CloseChatLine();
