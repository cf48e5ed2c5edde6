#include "world/map/Quantise.h"

namespace {

// Lowest slope (inclusive) of each step to the right, from the steepest
// downward one; the index counts down from the last as the slope falls.
constexpr int kBounds16[] = {151, 68, 21, -19, -66, -149, -256};  // indexes 7..1
constexpr int kBounds32[] = {331, 188, 123, 83, 54, 31, 11, -9, -29, -52, -81, -121, -186, -329, -1014};  // 15..1

// The index of a slope to the right, or -1 when it is too steep for the table.
template <int N>
int StepOfSlope(long long s, const int (&bounds)[N], long long steepest) {
    if (s > steepest || s < bounds[N - 1]) return -1;
    for (int i = 0; i < N; ++i)
        if (s >= bounds[i]) return N - i;
    return -1;
}

template <int N>
int Quantise(long long dx, long long dy, const int (&bounds)[N], long long steepest, int half) {
    if (dx != 0) {
        const int step = StepOfSlope(dy * 100 / dx, bounds, steepest);
        if (step >= 0) return dx > 0 ? step : step + half;
    }
    return dy < 0 ? 0 : half;
}

}  // namespace

int Code8Of16(int index) {
    static constexpr int kCodes[16] = {0, 1, 1, 1, 2, 3, 3, 3, 4, 5, 5, 5, 6, 7, 7, 7};
    return index >= 0 && index < 16 ? kCodes[index] : 0;
}

int Code8Of32(int index) {
    static constexpr int kCodes[32] = {0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 3, 4,
                                       4, 4, 5, 5, 5, 5, 5, 6, 6, 6, 7, 7, 7, 7, 7, 0};
    return index >= 0 && index < 32 ? kCodes[index] : 0;
}

int QuantiseVector16(int dx, int dy, int& code8) {
    const int index = Quantise(dx, dy, kBounds16, 256, 8);
    code8 = Code8Of16(index);
    return index;
}

int QuantiseDirection16(int fromX, int fromY, int toX, int toY, int& code8) {
    return QuantiseVector16(toX - fromX, toY - fromY, code8);
}

int QuantiseDirection32(int fromX, int fromY, int toX, int toY, int& code8) {
    const int index = Quantise((long long)toX - fromX, (long long)toY - fromY, kBounds32, 1014, 16);
    code8 = Code8Of32(index);
    return index;
}

uint32_t IntSqrt(uint64_t n) {
    // Digit by digit, two bits at a time: exact without floating point.
    uint64_t root = 0, bit = uint64_t(1) << 62;
    while (bit > n) bit >>= 2;
    while (bit) {
        if (n >= root + bit) {
            n -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
        bit >>= 2;
    }
    return uint32_t(root);
}
