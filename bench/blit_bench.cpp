// Sprite blitting speed in pixels per second, beside memcpy of the same bytes:
// every effect forward and mirrored, on frames of long runs and on the frame
// with the most opaque pixels of a sprite set of the data set.
// Run by hand: build/bin/ombrel_bench (the data set is read from OMBREL_DATA,
// else from the folder the build wrote it to).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/Gos.h"
#include "engine/RleBlit.h"
#include "tests/support/DataSet.h"

namespace {

// A square frame whose rows are one opaque run each, inset by a few pixels.
struct Frame {
    int size, opaque;
    std::vector<uint8_t> rows;
    Frame(int size, int inset) : size(size), opaque(0) {
        for (int y = 0; y < size; ++y) {
            const int count = size - 2 * inset;
            rows.push_back(uint8_t(inset));
            rows.push_back(uint8_t(count));
            for (int x = 0; x < count; ++x) {
                const uint16_t p = uint16_t(x * 0x0841 + y * 0x1003);
                rows.push_back(uint8_t(p));
                rows.push_back(uint8_t(p >> 8));
            }
            rows.push_back(0xFF);
            opaque += count;
        }
    }
};

const Frame kLarge(128, 4);  // 128x128, 120 opaque pixels a row
const Frame kSmall(16, 2);

// Opaque pixels of height encoded rows.
int OpaquePixels(const uint8_t* rows, int height) {
    int n = 0;
    for (int y = 0; y < height; ++y)
        for (uint8_t skip = *rows++; skip != 0xFF; skip = *rows++) {
            n += *rows;
            rows += 1 + 2 * size_t(*rows);
        }
    return n;
}

// A frame to draw: its rows, size and opaque pixel count.
struct Sprite {
    const uint8_t* rows;
    int width, height, opaque;
};

const Sprite& LargeSprite() {
    static const Sprite sprite{kLarge.rows.data(), kLarge.size, kLarge.size, kLarge.opaque};
    return sprite;
}

const Sprite& SmallSprite() {
    static const Sprite sprite{kSmall.rows.data(), kSmall.size, kSmall.size, kSmall.opaque};
    return sprite;
}

// The frame with the most opaque pixels of the data set's magic effects, read
// at the first run (not while benchmarks register); opaque 0 when unreadable.
const Sprite& DataSetSprite() {
    static const Sprite sprite = [] {
        Sprite best{};
        std::error_code error;
        const auto old = std::filesystem::current_path();
        std::filesystem::current_path(DataSetDir(), error);
        if (error) return best;
        const GosSetEntry* set = nullptr;
        for (const GosSetEntry& entry : GosMainSets())
            if (std::string_view(entry.name) == "mgc-eff") set = &entry;
        const bool loaded = set && LoadGosFile("img\\mgc-eff.gos", set->table, set->capacity) != 0;
        std::filesystem::current_path(old);
        if (!loaded) return best;
        for (int i = 0; i < set->capacity; ++i) {
            const GosAnimation& a = set->table[i];
            if (a.m_nFrames == 0xFF) break;
            for (int f = 0; f < a.m_nFrames; ++f) {
                const int opaque = OpaquePixels(a.m_pFrames[f].m_pRows, a.m_nHeight);
                if (opaque > best.opaque) best = {a.m_pFrames[f].m_pRows, a.m_nWidth, a.m_nHeight, opaque};
            }
        }
        return best;
    }();
    return sprite;
}

std::vector<uint16_t>& Target() {
    static std::vector<uint16_t> buffer(640 * 480, 0x4208);
    return buffer;
}

// False, the benchmark skipped, when the sprite could not be read.
bool Readable(benchmark::State& state, const Sprite& sprite) {
    if (!sprite.opaque) state.SkipWithError("no data set: build it or set OMBREL_DATA");
    return sprite.opaque != 0;
}

// The bytes an unclipped forward draw at (100, 100) copies: one memcpy per
// opaque run, from the encoded pixels to where the run lands.
void Memcpy(benchmark::State& state, const Sprite& (*source)()) {
    const Sprite& sprite = source();
    if (!Readable(state, sprite)) return;
    struct Run {
        const uint8_t* pixels;
        size_t at, bytes;
    };
    std::vector<Run> runs;
    const uint8_t* rows = sprite.rows;
    for (int y = 0; y < sprite.height; ++y, ++rows)
        for (int column = 0; *rows != 0xFF; rows += 2 + 2 * size_t(rows[1])) {
            column += rows[0];
            runs.push_back({rows + 2, size_t(y + 100) * 640 + 100 + size_t(column), 2 * size_t(rows[1])});
            column += rows[1];
        }
    std::vector<uint16_t>& dst = Target();
    for (auto _ : state) {
        for (const Run& run : runs) std::memcpy(&dst[run.at], run.pixels, run.bytes);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * sprite.opaque);
}

// x -(size / 2) is clipped at the left edge (half drawn).
void ClippedBlit(benchmark::State& state, const Frame* frame) {
    std::vector<uint16_t>& dst = Target();
    for (auto _ : state) {
        DrawRlePlain(0, 0, 640, 480, -frame->size / 2, 100, frame->rows.data(), dst.data(), frame->size, frame->size, 0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * frame->opaque / 2);
}

// The effects that take an extra argument, as dispatchers.
void AddScaled6(OMBREL_RLE_ARGS) {
    DrawRleAddScaled_565(left, top, right, bottom, x, y, rows, dst, width, height, mirrored, 6);
}
void SolidRed(OMBREL_RLE_ARGS) {
    DrawRleSolid(left, top, right, bottom, x, y, rows, dst, width, height, mirrored, 0xF800F800);
}

// One unclipped draw at column 100, forward or mirrored (then x is the frame's right end).
void Effect(benchmark::State& state, RleDispatcher draw, const Sprite& (*source)(), int mirrored) {
    const Sprite& sprite = source();
    if (!Readable(state, sprite)) return;
    std::vector<uint16_t>& dst = Target();
    const int x = mirrored ? 100 + sprite.width - 1 : 100;
    for (auto _ : state) {
        draw(0, 0, 640, 480, x, 100, sprite.rows, dst.data(), sprite.width, sprite.height, mirrored);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * sprite.opaque);
}

void Register() {
    for (const auto& [name, frame] : {std::pair{"large", &kLarge}, std::pair{"small", &kSmall}})
        benchmark::RegisterBenchmark((std::string("plain_clipped/") + name).c_str(), ClippedBlit, frame);
    const std::pair<const char*, const Sprite& (*)()> sprites[] = {
        {"large", LargeSprite}, {"small", SmallSprite}, {"mgc-eff", DataSetSprite}};
    for (const auto& [spriteName, sprite] : sprites)
        benchmark::RegisterBenchmark((std::string("memcpy/") + spriteName).c_str(), Memcpy, sprite);
    const std::pair<const char*, RleDispatcher> effects[] = {
        {"plain", DrawRlePlain},         {"solid", SolidRed},
        {"gray", DrawRleGray_565},       {"blend50", DrawRleBlend50_565},
        {"blend75", DrawRleBlend75_565}, {"blend25", DrawRleBlend25_565},
        {"add", DrawRleAdd_565},         {"addhalf", DrawRleAddHalf_565},
        {"addquarter", DrawRleAddQuarter_565}, {"addscaled", AddScaled6},
        {"shadow", DrawRleShadow_565},   {"add555", DrawRleAdd_555},
    };
    for (const auto& [spriteName, sprite] : sprites)
        for (const auto& [effectName, draw] : effects)
            for (int mirrored : {0, 1})
                benchmark::RegisterBenchmark(
                    (std::string(effectName) + (mirrored ? "_mirrored/" : "/") + spriteName).c_str(), Effect, draw,
                    sprite, mirrored);
}

const int kRegistered = (Register(), 0);

}  // namespace
