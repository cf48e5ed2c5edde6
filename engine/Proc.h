#pragma once
// Screens and the screen registry. Every state of the program is a screen; the
// shell calls the current one's Frame whenever no window message waits.
#include <cstdint>

#include "engine/Window.h"

class KtProc {
public:
    KtProc() = default;
    KtProc(const KtProc&) = delete;
    KtProc& operator=(const KtProc&) = delete;
    virtual ~KtProc() = default;

    // One pass of the main loop for this screen; 0 ends the program.
    virtual int Frame() = 0;
    // Called by the screen itself before it switches away.
    virtual void Leave() = 0;
    // Called by SwitchProc when the screen becomes current.
    virtual int Init() = 0;

    void RequestEnd1();
    void RequestEnd2();
    void RequestMenuToggle();

    int32_t m_bRequestEnd1 = 0;
    int32_t m_bRequestEnd2 = 0;
    int32_t m_bRequestMenu = 0;
};

// A screen that draws and takes input through one full-screen window.
class KtBoxProc : public KtProc {
public:
    ~KtBoxProc() override;
    void Leave() override;

    void SetNext(int code) { m_nNext = code; }
    void SetNextAndSlot(int code, int slot);
    int GetNext() const { return m_nNext; }

    // Ends a box screen's Init: the window's Reset, next code 0, the window into
    // the stack. Without a window, writes "<name>/m_pBox == NULL" and fails.
    int InsertBox(const char* initName);

    int32_t m_nNext = 0;  // 0 stay; anything else is a request Frame acts on
    KtWindow* m_pBox = nullptr;
};

// Paces a screen in whole steps of 40 ms of real time, carrying the remainder.
class KtStepClock {
public:
    void Start(uint32_t now) {
        m_nLast = now;
        m_nRemainder = 0;
    }
    // While inactive the clock only follows the time (minimised time is not counted).
    void Pause(uint32_t now) { m_nLast = now; }
    // The number of whole steps due now, without taking them.
    int Due(uint32_t now) const { return int((now - m_nLast + m_nRemainder) / 40); }
    // The number of whole steps due now; when there are any the clock moves to
    // now and keeps what is left of the last step.
    int Take(uint32_t now);

    uint32_t m_nLast = 0;
    uint32_t m_nRemainder = 0;
};

constexpr int kProcCount = 19;

extern KtProc* g_apProc[kProcCount];
extern KtProc* g_pCurProc;
extern int32_t g_nCurProcId;
extern int32_t g_nLoadSlot;

void ResetProcTable();
void RegisterProc(int id, KtProc* proc);
int SwitchProc(int id);
