// Sprite blitting speed in pixels per second, beside memcpy of the same bytes.
// Run by hand: build/bin/ombrel_bench
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "engine/RleBlit.h"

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

std::vector<uint16_t>& Target() {
    static std::vector<uint16_t> buffer(640 * 480, 0x4208);
    return buffer;
}

void Memcpy(benchmark::State& state, const Frame* frame) {
    std::vector<uint16_t>& dst = Target();
    std::vector<uint16_t> src(size_t(frame->size) * frame->size, 0x1234);
    const size_t run = size_t(frame->opaque / frame->size);
    for (auto _ : state) {
        for (int y = 0; y < frame->size; ++y)
            std::memcpy(&dst[size_t(y + 100) * 640 + 100], &src[size_t(y) * frame->size], run * 2);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * frame->opaque);
}

// x 100 draws unclipped; x -(size / 2) is clipped at the left edge (half drawn).
void Blit(benchmark::State& state, RleDispatcher draw, const Frame* frame, int x, int mirrored) {
    std::vector<uint16_t>& dst = Target();
    for (auto _ : state) {
        draw(0, 0, 640, 480, x, 100, frame->rows.data(), dst.data(), frame->size, frame->size, mirrored);
        benchmark::ClobberMemory();
    }
    const int drawn = x < 0 ? frame->opaque / 2 : frame->opaque;
    state.SetItemsProcessed(state.iterations() * drawn);
}

void ScaledBlit(benchmark::State& state, const Frame* frame) {
    std::vector<uint16_t>& dst = Target();
    for (auto _ : state) {
        DrawRleAddScaled_565(0, 0, 640, 480, 100, 100, frame->rows.data(), dst.data(), frame->size, frame->size, 0, 6);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * frame->opaque);
}

void SolidBlit(benchmark::State& state, const Frame* frame) {
    std::vector<uint16_t>& dst = Target();
    for (auto _ : state) {
        DrawRleSolid(0, 0, 640, 480, 100, 100, frame->rows.data(), dst.data(), frame->size, frame->size, 0, 0xF800F800);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * frame->opaque);
}

void Register() {
    const struct {
        const char* name;
        const Frame* frame;
    } frames[] = {{"large", &kLarge}, {"small", &kSmall}};
    const struct {
        const char* name;
        RleDispatcher draw;
    } effects[] = {
        {"gray", DrawRleGray_565},       {"blend50", DrawRleBlend50_565}, {"blend75", DrawRleBlend75_565},
        {"blend25", DrawRleBlend25_565}, {"add", DrawRleAdd_565},         {"addhalf", DrawRleAddHalf_565},
        {"addquarter", DrawRleAddQuarter_565}, {"shadow", DrawRleShadow_565}, {"add555", DrawRleAdd_555},
    };
    for (const auto& f : frames) {
        const std::string n = f.name;
        benchmark::RegisterBenchmark(("memcpy/" + n).c_str(), Memcpy, f.frame);
        benchmark::RegisterBenchmark(("plain/" + n).c_str(), Blit, DrawRlePlain, f.frame, 100, 0);
        benchmark::RegisterBenchmark(("plain_mirrored/" + n).c_str(), Blit, DrawRlePlain, f.frame, 100 + f.frame->size, 1);
        benchmark::RegisterBenchmark(("plain_clipped/" + n).c_str(), Blit, DrawRlePlain, f.frame, -f.frame->size / 2, 0);
        for (const auto& e : effects)
            benchmark::RegisterBenchmark((std::string(e.name) + "/" + n).c_str(), Blit, e.draw, f.frame, 100, 0);
        benchmark::RegisterBenchmark(("addscaled/" + n).c_str(), ScaledBlit, f.frame);
        benchmark::RegisterBenchmark(("solid/" + n).c_str(), SolidBlit, f.frame);
    }
}

const int kRegistered = (Register(), 0);

}  // namespace
