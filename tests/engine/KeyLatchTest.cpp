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

TEST(KeyLatch, PressAndReleaseBetweenLatchesIsNeverSeen) {
    ClearKeys();
    SetKeyRaw(KEY_ESC, 1);
    SetKeyRaw(KEY_ESC, 0);
    LatchKeys();
    EXPECT_FALSE(IsKeyState(KEY_ESC, KEY_PRESSED));
    EXPECT_EQ(g_aKeyLatch[KEY_ESC], KEY_UP);
}

TEST(KeyLatch, VirtualKeysMapToSlots) {
    const struct { uint32_t key; int slot; } cases[] = {
        {0x1B, KEY_ESC}, {'1', KEY_1}, {'9', KEY_9}, {'0', KEY_0}, {'I', KEY_I}, {'U', KEY_U},
        {'R', KEY_R},    {'W', KEY_W}, {'A', KEY_A}, {'S', KEY_S}, {'Z', KEY_Z}, {'X', KEY_X},
        {'C', KEY_C},    {'V', KEY_V}, {'B', -1},    {0x0D, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(KeySlotOfVirtualKey(c.key), c.slot) << c.key;
}
