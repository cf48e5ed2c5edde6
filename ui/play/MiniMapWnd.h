#pragma once
// The clock and minimap window of the side panel (layer 9): its step is the
// game clock of the whole game, its drawing the day, the sun and the minimap
// background, and its presses move the view or order the selected heroes.
#include <array>
#include <cstdint>

#include "engine/Window.h"

class KtMiniMapWnd : public KtWindow {
public:
    static constexpr uint8_t kLayer = 9;
    static constexpr uint32_t kSendPeriodMask = 0x1FF;  // the host sends every 512 ticks
    static constexpr uint8_t kClockMessage = 0x3B;

    KtMiniMapWnd(int left, int top, int right, int bottom);

    void Reset() override { m_bDirty = 1; }
    int OnLButtonDown(int x, int y) override;
    int OnRButtonDown(int x, int y) override;
    // The game clock: one tick per step while it runs.
    int Update() override;
    void Draw() override;

    // The digits of the day and their x places, left to right; the thousands
    // digit only from day 1000 on.
    struct Digit {
        int value, x;
    };
    struct DayDigits {
        int count = 0;
        Digit digits[4] = {};
    };
    static DayDigits DigitsOf(uint32_t clock);
    // The sun's frame (animation 12) and its x; its y is 12.
    struct Sun {
        int frame, x;
    };
    static Sun SunOf(uint32_t clock);
    // The 8 bytes of the host's clock message.
    static std::array<uint8_t, 8> ClockMessage(uint32_t clock);

protected:
    // Sends the clock message to all players, guaranteed.
    virtual void SendClock(const std::array<uint8_t, 8>& message);

private:
    void AttachDayEvents() const;
};
