// The message window on arbitrary bytes: a received line through AddLine, the
// same bytes typed and finished as an input line (the cheat console's parser),
// and the tokenizer over a raw 50-byte buffer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/Platform.h"
#include "ui/play/ChatWnd.h"
#include "ui/play/PlayWnd.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static KtPlayWnd play(16, 16, 464, 464, 0);
    static KtChatWnd chat(0, 0, 0, 0);
    g_pChatWnd = &chat;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    chat.AddLine(bytes);

    chat.ToggleInput();
    chat.OnInput({platform::Msg::Text, 0, 0, std::string(bytes)});
    chat.OnInput({platform::Msg::KeyDown, platform::vk::kReturn, 0, {}});
    chat.Update();

    char buffer[KtChatWnd::kBufferBytes] = {};
    std::memcpy(buffer, data, std::min(size, sizeof buffer - 1));
    char token[KtChatWnd::kBufferBytes];
    int position = 0;
    while (KtChatWnd::NextToken(buffer, position, token, KtChatWnd::kBufferBytes)) {
    }
    return 0;
}
