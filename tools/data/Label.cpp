/*
 * Draws one UTF-8 string onto a surface in the game font, converting it to code page 949 first.
 */
#include "platform/Cp949.h"
#include "platform/DeviceContext.h"
#include "tools/data/Writers.h"

namespace data {

void Label(platform::Surface& s, int x, int y, const std::string& utf8, uint32_t colour) {
    platform::DeviceContext dc(s);
    dc.SelectFont(platform::FontFace::Game);
    dc.SetTextColour(colour);
    dc.TextOut(x, y, platform::Utf8ToCp949(utf8));
}

}  // namespace data
