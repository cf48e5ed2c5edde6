/*
 * Three arrays indexed by slot carry a key from event to game step. SetKeyRaw records the level
 * and remembers a press, LatchKeys folds both with the previous step's bit into the latch, and
 * IsKeyState reads that latch alone, so its answer changes only when LatchKeys or ClearKeys runs.
 */
#include "engine/KeyLatch.h"

#include <cstring>

uint8_t g_aKeyRaw[KEY_SLOT_COUNT];
uint8_t g_aKeyPressedSince[KEY_SLOT_COUNT];
uint8_t g_aKeyLatch[KEY_SLOT_COUNT];

void ClearKeys() {
    std::memset(g_aKeyRaw, 0, sizeof g_aKeyRaw);
    std::memset(g_aKeyPressedSince, 0, sizeof g_aKeyPressedSince);
    std::memset(g_aKeyLatch, 0, sizeof g_aKeyLatch);
}

// state must be 0 or 1: the latch takes it in whole and IsKeyState compares for equality.
void SetKeyRaw(int slot, int state) {
    if (slot < 0 || slot >= KEY_SLOT_COUNT) return;
    g_aKeyRaw[slot] = uint8_t(state);
    if (state) g_aKeyPressedSince[slot] = 1;
}

void LatchKeys() {
    for (int i = 0; i < KEY_SLOT_COUNT; ++i) {
        // A key that is up again still counts as down for this one step.
        const int down = g_aKeyRaw[i] | g_aKeyPressedSince[i];
        // The old bit 0 moves to bit 1. A tap within one step latches 1, then 2, then 0; a held
        // key 1, 3, 3.
        g_aKeyLatch[i] = uint8_t(down | ((g_aKeyLatch[i] & 1) << 1));
        g_aKeyPressedSince[i] = 0;
    }
}

int IsKeyState(int slot, int state) {
    return slot >= 0 && slot < KEY_SLOT_COUNT && g_aKeyLatch[slot] == state;
}

int KeySlotOfVirtualKey(uint32_t key) {
    if (key == 0x1B) return KEY_ESC;
    if (key >= '1' && key <= '9') return KEY_1 + int(key - '1');
    if (key == '0') return KEY_0;
    switch (key) {
    case 'I': return KEY_I;
    case 'U': return KEY_U;
    case 'R': return KEY_R;
    case 'W': return KEY_W;
    case 'A': return KEY_A;
    case 'S': return KEY_S;
    case 'Z': return KEY_Z;
    case 'X': return KEY_X;
    case 'C': return KEY_C;
    case 'V': return KEY_V;
    default: return -1;
    }
}
