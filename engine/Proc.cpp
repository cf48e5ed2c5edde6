/*
 * Keeps the table of screens and the current one, together with the requests, next code and step
 * clock that screens use. Screens are registered first; SwitchProc then makes one current and runs
 * its Init, which for a box screen ends in InsertBox. SwitchProc does not call Leave on the screen
 * it replaces.
 */
#include "engine/Proc.h"

#include <string>

#include "platform/Platform.h"
#include "platform/Reports.h"

KtProc* g_apProc[kProcCount];
KtProc* g_pCurProc = nullptr;
int32_t g_nCurProcId = 0;
int32_t g_nLoadSlot = 0;

// Each request clears the other two, so the latest one wins.
void KtProc::RequestEnd1() {
    m_bRequestEnd1 = 1;
    m_bRequestEnd2 = 0;
    m_bRequestMenu = 0;
}

void KtProc::RequestEnd2() {
    m_bRequestEnd1 = 0;
    m_bRequestEnd2 = 1;
    m_bRequestMenu = 0;
}

void KtProc::RequestMenuToggle() {
    m_bRequestEnd1 = 0;
    m_bRequestEnd2 = 0;
    m_bRequestMenu = 1;
}

KtBoxProc::~KtBoxProc() { delete m_pBox; }

void KtBoxProc::Leave() {
    if (m_pBox) g_WindowStack.Remove(m_pBox->m_nLayer);
}

void KtBoxProc::SetNextAndSlot(int code, int slot) {
    m_nNext = code;
    g_nLoadSlot = slot;
}

int KtBoxProc::InsertBox(const char* initName) {
    if (!m_pBox) {
        platform::OutputDebugString(std::string("\n") + initName + "/m_pBox == NULL");
        return 0;
    }
    m_pBox->Reset();
    m_nNext = 0;
    g_WindowStack.Insert(m_pBox);
    return 1;
}

int KtStepClock::Take(uint32_t now) {
    const uint32_t elapsed = now - m_nLast + m_nRemainder;
    // Below 40 ms m_nLast stays put and time adds up. From m_nLast = 1000, now = 1095 gives 2
    // steps and remainder 15; now = 1120 then gives 25 + 15 = 40, one more step.
    const int steps = Due(now);
    if (steps == 0) return 0;
    // The remainder comes from the time before the last step moves on, so no
    // part of a step is lost.
    m_nRemainder = elapsed % 40;
    m_nLast = now;
    return steps;
}

void ResetProcTable() {
    for (auto& p : g_apProc) p = nullptr;
    g_pCurProc = nullptr;
}

void RegisterProc(int id, KtProc* proc) {
    if (id >= 1 && id < kProcCount) g_apProc[id] = proc;
}

int SwitchProc(int id) {
    if (id < 0 || id >= kProcCount || !g_apProc[id]) return 0;
    // Id and pointer are set before Init, so Init sees its own screen as current, and they stay
    // set when Init returns 0.
    g_nCurProcId = id;
    g_pCurProc = g_apProc[id];
    platform::ReportFact(platform::Fact::Screen, id);
    return g_pCurProc->Init();
}
