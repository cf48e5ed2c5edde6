/*
 * Scrolls rows of story pictures upwards over a still background. The windows hold just a counter:
 * Update advances it and Draw derives each row's height on the screen from it, so resetting the
 * counter restarts the scroll. At the end, or on a permitted skip, the window sets a next-state
 * code and its screen's Move acts on it. The prologue and the endings follow a step clock and end
 * by themselves, while the credits start over until the player leaves.
 */
#include "ui/front/StoryScreens.h"

#include "engine/CdAudio.h"
#include "engine/Dib.h"
#include "engine/Display.h"
#include "engine/Gos.h"
#include "engine/KeyLatch.h"
#include "engine/Shell.h"
#include "engine/Sound.h"
#include "engine/SpriteDraw.h"
#include "platform/DeviceContext.h"
#include "platform/Platform.h"

// Steps and speed belong together. Here the rows have risen 1025 * 28 / 50 = 574 pixels at the
// last step, which brings the eleventh row from y 672 up to 98; at 40 ms a step that takes 41
// seconds. A change to one number needs the voice's length and the last row's position checked
// again.
const StoryScroll kPrologueScroll{0, 11, 28, 50, 1025, "prologue.wav", KtPrologueProc::kSurfaceStartScreen, true};
const StoryScroll kFirstEndingScroll{11, 12, 31, 50, 965, "end1.wav", KtEnd1Proc::kUnderStartScreen, false};
// The final ending's code only needs to be non-zero: its Frame ends the program.
const StoryScroll kFinalEndingScroll{23, 13, 3, 5, 1050, "end2.wav", KtEnd1Proc::kUnderStartScreen, false};

namespace {

constexpr int kStoryBottom = 352;  // rows enter at the bottom of the story area
constexpr int kRowPitch = 32;
constexpr int kCreditRows = 11;
constexpr int kCreditFirstRow = 36;
constexpr int kCreditSteps = 3700;

// Copies the composed picture to the back buffer; the back buffer locked, or null.
uint16_t* BeginStoryDraw() {
    // A null result means nothing was locked, so the caller returns without unlocking. After any
    // other result it has to call UnlockBackBuffer.
    Surface* back = g_Display.m_lpBackBuffer;
    if (!back || !KtScreenBuffer::m_lpScreenBuffer) return nullptr;
    back->CopyFrom(0, 0, *KtScreenBuffer::m_lpScreenBuffer, {0, 0, 640, 480});
    return g_Display.LockBackBuffer();
}

void DrawStoryFrame(uint16_t* buffer, int row, int frameIndex, int x, int y) {
    const GosAnimation& animation = g_aGosStory[row];
    // Rows may have fewer frames than asked for: a row with one frame shows its left half only. A
    // frame count of 0xFF is treated as no frames at all.
    if (frameIndex >= animation.m_nFrames || animation.m_nFrames == 0xFF) return;
    if (const GosFrame* frame = GosFrameAt(animation, uint32_t(frameIndex)))
        StoryDrawRle(x, y, frame->m_pRows, buffer, animation.m_nWidth, animation.m_nHeight, 0);
}

// Called by the prologue and the credits. The endings do not call it, so they leave these flags
// and the keys as they find them.
void ClearFrontEndFlags() {
    g_bDialogMode = 0;
    g_bMultiPlay = 0;
    g_bHotBarOn = 0;
    g_bInputCaptured = 0;
    g_bModalBusy = 0;
    ClearKeys();
    g_bHost = 0;
    g_bSnapshotReceived = 0;
}

bool HaveScreenBuffer(const char* initName) {
    if (KtScreenBuffer::m_lpScreenBuffer) return true;
    platform::OutputDebugString(std::string("\n") + initName +
                                "/Not allocated memory of KtScreenBuffer::m_lpScreenBuffer");
    return false;
}

}  // namespace

// The scroll is held by reference and must outlive the window, as the global constants above do.
KtStoryWnd::KtStoryWnd(KtBoxProc* owner, const StoryScroll& scroll, uint8_t layer)
    : m_pOwner(owner), m_Scroll(scroll) {
    m_nLeft = 0;
    m_nTop = 0;
    m_nRight = 640;
    m_nBottom = 480;
    m_nLayer = layer;
}

int KtStoryWnd::Update() {
    // Tested before the counter is raised, so the voice starts once per Reset.
    if (m_nCounter == 0) g_Sound.PlayVoice(m_Scroll.voice);
    ++m_nCounter;
    // The prologue's 1025 steps are shown in full; step 1026 stops the voice and moves on.
    if (m_nCounter > m_Scroll.steps || (m_Scroll.escapeSkips && IsKeyState(KEY_ESC, KEY_PRESSED))) {
        g_Sound.StopVoice();
        m_pOwner->SetNext(m_Scroll.next);
    }
    return 1;
}

void KtStoryWnd::Draw() {
    uint16_t* buffer = BeginStoryDraw();
    if (!buffer) return;
    // Multiplying first keeps the slow speeds in whole numbers: counter 10 gives 280 / 50 = 5
    // pixels, whereas 28 / 50 alone would be 0.
    const int rise = m_nCounter * m_Scroll.scrollNumerator / m_Scroll.scrollDenominator;
    for (int i = 0; i < m_Scroll.rowCount; ++i) {
        const int y = kStoryBottom + kRowPitch * i - rise;
        DrawStoryFrame(buffer, m_Scroll.firstRow + i, 0, 118, y);
        DrawStoryFrame(buffer, m_Scroll.firstRow + i, 1, 310, y);
    }
    g_Display.UnlockBackBuffer();
}

KtPrologueProc::KtPrologueProc() { m_pBox = new KtPrologueWnd(this); }

int KtPrologueProc::Init() {
    ShowMouseCursor(0);
    g_Sound.ResetAmbient();
    g_CdAudio.Play(4, kCdRepeat);
    ClearFrontEndFlags();
    if (!HaveScreenBuffer("KtTitle::Init")) return 0;
    KtDib picture;
    // Unlike the endings, the prologue fails when its picture cannot be loaded.
    if (!picture.LoadBmp("img\\prologue.bmp")) {
        platform::OutputDebugString("\nKtTitle::Init/Can not load PCX");
        return 0;
    }
    platform::DeviceContext dc(*KtScreenBuffer::m_lpScreenBuffer);
    picture.Draw(&dc, 0, 0);
    // Resets the window and the next-state code, and inserts the window.
    if (!InsertBox("KtTitle::Init")) return 0;
    // The step clock starts now, or the first Frame would run every step since
    // the program started.
    m_Clock.Start(platform::GetTickCount());
    return 1;
}

void KtPrologueProc::Step() {
    // Latched before the base step so that the window's Esc test sees current keys. The endings
    // ignore Esc and need no such override.
    LatchKeys();
    KtTimedBoxProc::Step();
}

int KtPrologueProc::Move(int code) {
    Leave();
    return SwitchProc(code);
}

// The picture name is a view and is not copied; the constructors below pass string literals, which
// last as long as the program.
KtEndingProc::KtEndingProc(std::string_view picture, int track) : m_Picture(picture), m_nTrack(track) {}

int KtEndingProc::InitEnding() {
    ShowMouseCursor(0);
    g_Sound.ResetAmbient();
    if (m_nTrack)
        g_CdAudio.Play(m_nTrack, kCdRepeat);
    else
        g_CdAudio.Stop();
    if (!HaveScreenBuffer("KtTitle::Init")) return 0;
    // A picture that cannot be shown leaves the screen buffer as it was.
    KtDib picture;
    if (picture.MapBmp(m_Picture)) {
        platform::DeviceContext dc(*KtScreenBuffer::m_lpScreenBuffer);
        picture.Draw(&dc, 0, 0);
    }
    if (!InsertBox("KtEnd1Proc::Init")) return 0;
    // Started after the picture is loaded, so loading time does not count as steps.
    m_Clock.Start(platform::GetTickCount());
    return 1;
}

KtEnd1Proc::KtEnd1Proc() : KtEndingProc("img\\end1.bmp", 5) { m_pBox = new KtEnd1Wnd(this); }

int KtEnd1Proc::Move(int code) {
    Leave();
    return SwitchProc(code);
}

KtEnd2Proc::KtEnd2Proc() : KtEndingProc("img\\end2.bmp", 0) { m_pBox = new KtEnd2Wnd(this); }

// The code is ignored: there is no screen to switch to, and 0 ends the program with the video flag
// set.
int KtEnd2Proc::Move(int) {
    Leave();
    g_bPlayEndingVideo = 1;
    return 0;
}

KtCreditWnd::KtCreditWnd(KtBoxProc* owner) : m_pOwner(owner) {
    m_nLeft = 0;
    m_nTop = 0;
    m_nRight = 640;
    m_nBottom = 480;
    m_nLayer = 4;
}

int KtCreditWnd::OnLButtonDown(int, int) {
    m_pOwner->SetNext(KtCreditProc::kTitleScreen);
    return 1;
}

int KtCreditWnd::Update() {
    ++m_nCounter;
    // At 3700 the blocks have risen 1850 pixels; the next frame starts again from 0. Esc is not
    // looked at on that one frame.
    if (m_nCounter > kCreditSteps)
        m_nCounter = 0;
    else if (IsKeyState(KEY_ESC, KEY_PRESSED))
        m_pOwner->SetNext(KtCreditProc::kTitleScreen);
    return 1;
}

void KtCreditWnd::Draw() {
    uint16_t* buffer = BeginStoryDraw();
    if (!buffer) return;
    // Each block follows the blocks above it by their heights.
    int above = 0;
    for (int i = 0; i < kCreditRows; ++i) {
        // If the first two blocks were 20 and 40 pixels high, the third would start at 352 + 64 +
        // 60 = 476, so the pitch acts as a gap of 32 between blocks. Halving the counter moves
        // them one pixel every two frames.
        DrawStoryFrame(buffer, kCreditFirstRow + i, 0, 194, kStoryBottom + kRowPitch * i + above - m_nCounter / 2);
        above += g_aGosStory[kCreditFirstRow + i].m_nHeight;
    }
    g_Display.UnlockBackBuffer();
}

KtCreditProc::KtCreditProc() {
    m_pBox = new KtCreditWnd(this);
    // The window's Esc test depends on latched keys; the prologue latches them in its own Step
    // instead.
    m_bLatchKeys = true;
}

int KtCreditProc::Init() {
    ShowMouseCursor(0);
    g_Sound.ResetAmbient();
    g_CdAudio.Play(6, kCdRepeat);
    ClearFrontEndFlags();
    // The title's picture is still in the screen buffer.
    return InsertBox("KtTitle::Init");
}

int KtCreditProc::Move(int code) {
    Leave();
    return SwitchProc(code);
}
