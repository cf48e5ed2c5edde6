#pragma once
// The message window's input line over the bottom of the view: up to 49 CP949
// bytes, never half a character; Backspace takes the last character away and
// Enter finishes the line. It draws itself straight into the screen surface,
// whose strip the presents leave alone while the line is open.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Platform.h"
#include "ui/lobby/Widgets.h"

class KtChatLine {
public:
    static constexpr platform::Rect kArea{48, 422, 432, 442};
    static constexpr size_t kMaxBytes = 49;

    KtChatLine() { m_Edit.SetLimit(kMaxBytes); }

    void Clear();
    // Keys and typed text; nothing is taken once the line is finished.
    void OnInput(const platform::Message& msg);
    bool IsFinished() const { return m_bFinished; }
    const std::string& Text() const { return m_Edit.Text(); }
    // Border, text, the character being composed and the caret.
    void Draw(platform::Surface& screen, std::string_view composing) const;

private:
    KtEdit m_Edit{0, kArea};
    bool m_bFinished = false;
};
