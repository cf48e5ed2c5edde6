#pragma once
// The keyboard latch: the window procedure writes raw key states, each screen
// latches them once per step, so a step sees each press exactly once, even a
// press released again before the step came.
#include <cstdint>

enum KeySlot : int {
    KEY_ESC = 0,
    KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_7, KEY_8, KEY_9,
    KEY_0,
    KEY_I, KEY_U, KEY_R, KEY_W, KEY_A, KEY_S, KEY_Z, KEY_X, KEY_C, KEY_V,
    KEY_SLOT_COUNT
};

// Latched states: bit 0 down now, bit 1 down at the previous latch.
enum KeyState : uint8_t { KEY_UP = 0, KEY_PRESSED = 1, KEY_RELEASED = 2, KEY_HELD = 3 };

extern uint8_t g_aKeyRaw[KEY_SLOT_COUNT];
// 1 when the key went down since the last latch.
extern uint8_t g_aKeyPressedSince[KEY_SLOT_COUNT];
extern uint8_t g_aKeyLatch[KEY_SLOT_COUNT];

void ClearKeys();
void SetKeyRaw(int slot, int state);
void LatchKeys();
int IsKeyState(int slot, int state);
// The slot of a virtual key, or -1 for a key that is not latched.
int KeySlotOfVirtualKey(uint32_t virtualKey);
