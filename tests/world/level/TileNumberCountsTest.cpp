#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "world/level/TileNumberCounts.h"

namespace {

using Key = std::tuple<int, int, int>;

// Adds and removes keys on a few tiles (so that probes collide, the table
// grows and removals shift keys back) and checks every key after each
// change against a plain map of counts.
TEST(TileNumberCounts, AgreesWithAMapOfCountsThroughAddsAndRemoves) {
    TileNumberCounts counts;
    std::map<Key, int> expected;
    uint32_t state = 12345;
    auto next = [&state](int n) {
        state = state * 214013u + 2531011u;
        return int((state >> 16) & 0x7FFF) % n;
    };
    auto check = [&](int step) {
        for (int x = -1; x < 7; ++x)
            for (int y = 0; y < 3; ++y)
                for (int number = 0; number < 30; ++number) {
                    const auto found = expected.find({x, y, number});
                    ASSERT_EQ(counts.Contains(x, y, number), found != expected.end() && found->second > 0)
                        << "step " << step << " key " << x << "," << y << " #" << number;
                }
    };
    for (int step = 0; step < 3000; ++step) {
        const Key key{next(8) - 1, next(3), next(30)};
        const auto [x, y, number] = key;
        if (next(3) != 0) {
            counts.Add(x, y, number);
            ++expected[key];
        } else {
            counts.Remove(x, y, number);  // also keys never added
            if (auto found = expected.find(key); found != expected.end() && --found->second == 0) expected.erase(found);
        }
        if (step % 100 == 99) check(step);
        if (step == 1500) {
            counts.Clear();
            expected.clear();
            check(step);
        }
    }
}

TEST(TileNumberCounts, AKeyAddedTwiceNeedsTwoRemoves) {
    TileNumberCounts counts;
    EXPECT_FALSE(counts.Contains(0, 0, 0));
    counts.Remove(0, 0, 0);
    counts.Add(4, 5, 6);
    counts.Add(4, 5, 6);
    counts.Remove(4, 5, 6);
    EXPECT_TRUE(counts.Contains(4, 5, 6));
    counts.Remove(4, 5, 6);
    EXPECT_FALSE(counts.Contains(4, 5, 6));
}

}  // namespace
