// The sprite-set reader: any bytes either fail or give frames that the
// blitters can walk at every clip position, forward and mirrored.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Gos.h"
#include "engine/RleBlit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GosAnimation table[8] = {};
    GosFrameStore store;
    if (!ParseGosFile({data, size}, table, 8, store)) return 0;
    static std::vector<uint16_t> buffer(640 * 480);
    for (const GosAnimation& a : table) {
        if (!a.m_pFrames || a.m_nFrames == 0xFF) continue;
        for (int f = 0; f < a.m_nFrames; ++f) {
            const uint8_t* rows = a.m_pFrames[f].m_pRows;
            for (int mirrored = 0; mirrored < 2; ++mirrored) {
                DrawRlePlain(16, 16, 464, 464, 10, 460, rows, &buffer[16 * 640 + 16], a.m_nWidth, a.m_nHeight, mirrored);
                DrawRleAdd_565(0, 0, 640, 480, 630 - mirrored * 700, -3, rows, buffer.data(), a.m_nWidth,
                               a.m_nHeight, mirrored);
            }
            HitTestRle(rows, a.m_nWidth, a.m_nHeight, a.m_nWidth - 1, a.m_nHeight - 1);
        }
    }
    return 0;
}
