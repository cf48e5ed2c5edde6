/*
 * Checks how raw key changes become one state per step: SetKeyRaw records a change, and LatchKeys
 * turns what has happened since the last latch into pressed, held, released or up. The key state
 * is global, so the latch tests begin with ClearKeys.
 */
#include <gtest/gtest.h>

#include "engine/KeyLatch.h"

TEST(KeyLatch, PressHoldRelease) {
    ClearKeys();
    SetKeyRaw(KEY_A, 1);
    const int expected[] = {KEY_PRESSED, KEY_HELD, KEY_HELD};
    for (int state : expected) {
        LatchKeys();
        EXPECT_EQ(g_aKeyLatch[KEY_A], state);
    }
    SetKeyRaw(KEY_A, 0);
    LatchKeys();
    EXPECT_EQ(g_aKeyLatch[KEY_A], KEY_RELEASED);
    LatchKeys();
    EXPECT_EQ(g_aKeyLatch[KEY_A], KEY_UP);
}

// A quick tap between two steps counts once, then reads as released; a tap
// while the key was held reads as still held.
TEST(KeyLatch, PressAndReleaseBetweenLatchesCountsOnce) {
    ClearKeys();
    SetKeyRaw(KEY_ESC, 1);
    // The raw level is up again before the first latch, so the press has to be remembered apart
    // from the level.
    SetKeyRaw(KEY_ESC, 0);
    const int expected[] = {KEY_PRESSED, KEY_RELEASED, KEY_UP};
    for (int state : expected) {
        LatchKeys();
        EXPECT_EQ(g_aKeyLatch[KEY_ESC], state);
    }
    SetKeyRaw(KEY_I, 1);
    LatchKeys();
    SetKeyRaw(KEY_I, 0);
    SetKeyRaw(KEY_I, 1);
    // The key ends up raised, but the press in between makes this latch read held instead of
    // released.
    SetKeyRaw(KEY_I, 0);
    LatchKeys();
    EXPECT_EQ(g_aKeyLatch[KEY_I], KEY_HELD);
    ClearKeys();
    LatchKeys();
    EXPECT_EQ(g_aKeyLatch[KEY_I], KEY_UP) << "clearing forgets a tap";
}

TEST(KeyLatch, VirtualKeysMapToSlots) {
    // Letters and digits arrive as their uppercase character codes; -1 means the key has no slot
    // and must not be used as an index.
    const struct { uint32_t key; int slot; } cases[] = {
        {0x1B, KEY_ESC}, {'1', KEY_1}, {'9', KEY_9}, {'0', KEY_0}, {'I', KEY_I}, {'U', KEY_U},
        {'R', KEY_R},    {'W', KEY_W}, {'A', KEY_A}, {'S', KEY_S}, {'Z', KEY_Z}, {'X', KEY_X},
        {'C', KEY_C},    {'V', KEY_V}, {'B', -1},    {0x0D, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(KeySlotOfVirtualKey(c.key), c.slot) << c.key;
}
