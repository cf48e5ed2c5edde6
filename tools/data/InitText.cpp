#include <string>

#include "tools/data/Writers.h"

namespace data {

// The display setting of the project's data set: a window, so the game does
// not take over the desktop.
void WriteInitText() {
    const std::string text =
        "// Ombrel display setting\r\n"
        "// FULL_SCREEN ON covers the screen; FULL_SCREEN OFF plays in a 640x480 window.\r\n"
        "FULL_SCREEN OFF\r\n"
        "END\r\n";
    WriteFile("init.txt", std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace data
