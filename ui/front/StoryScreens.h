#pragma once
// The story screens that scroll the story set's text rows over a picture: the
// prologue (screen 3), the first ending (15), the final ending (16), all timed
// in steps of 40 ms with a voice, and the credits (17), paced by the frames.
#include <cstdint>
#include <string_view>

#include "engine/BoxFrames.h"
#include "engine/Window.h"

// What a timed story screen shows and how long.
struct StoryScroll {
    int firstRow;        // story animation of the first row
    int rowCount;
    int scrollNumerator;  // the rows rise counter * numerator / denominator pixels
    int scrollDenominator;
    int steps;           // the screen moves on once the counter passes this
    const char* voice;   // in the folder wav
    int next;            // next-state code set at the end
    bool escapeSkips;
};

extern const StoryScroll kPrologueScroll;
extern const StoryScroll kFirstEndingScroll;
extern const StoryScroll kFinalEndingScroll;

// The window of a timed story screen: speaks the voice at step 0 and scrolls
// the rows, each line's halves at x 118 and 310.
class KtStoryWnd : public KtWindow {
public:
    KtStoryWnd(KtBoxProc* owner, const StoryScroll& scroll, uint8_t layer);

    void Reset() override { m_nCounter = 0; }
    int Update() override;
    void Draw() override;

    KtBoxProc* m_pOwner;
    const StoryScroll& m_Scroll;
};

class KtPrologueWnd : public KtStoryWnd {
public:
    explicit KtPrologueWnd(KtBoxProc* owner) : KtStoryWnd(owner, kPrologueScroll, 3) {}
};
class KtEnd1Wnd : public KtStoryWnd {
public:
    explicit KtEnd1Wnd(KtBoxProc* owner) : KtStoryWnd(owner, kFirstEndingScroll, 6) {}
};
class KtEnd2Wnd : public KtStoryWnd {
public:
    explicit KtEnd2Wnd(KtBoxProc* owner) : KtStoryWnd(owner, kFinalEndingScroll, 7) {}
};

// Screen 3: before a new single-player game; Esc skips it. Leads to the
// surface world's start (screen 6).
class KtPrologueProc : public KtTimedBoxProc {
public:
    enum : int { kSurfaceStartScreen = 6 };
    KtPrologueProc();
    int Init() override;

protected:
    int Move(int code) override;
    void Step() override;
};

// Screens 15 and 16: the endings over their mapped pictures; they cannot be
// skipped. The first leads to the underworld's start (screen 7), the final one
// ends the program and asks for the ending video.
class KtEndingProc : public KtTimedBoxProc {
protected:
    KtEndingProc(std::string_view picture, int track);
    int InitEnding();

    std::string_view m_Picture;
    int m_nTrack;  // 0: the music stops
};

class KtEnd1Proc : public KtEndingProc {
public:
    enum : int { kUnderStartScreen = 7 };
    KtEnd1Proc();
    int Init() override { return InitEnding(); }

protected:
    int Move(int code) override;
};

class KtEnd2Proc : public KtEndingProc {
public:
    KtEnd2Proc();
    int Init() override { return InitEnding(); }

protected:
    int Move(int code) override;
};

// Screen 17: the credits over the title's picture, repeating every 3700
// frames until Esc or a left press leads back to the title.
class KtCreditWnd : public KtWindow {
public:
    explicit KtCreditWnd(KtBoxProc* owner);

    void Reset() override { m_nCounter = 0; }
    int OnLButtonDown(int x, int y) override;
    int Update() override;
    void Draw() override;

    KtBoxProc* m_pOwner;
};

class KtCreditProc : public KtMenuBoxProc {
public:
    enum : int { kTitleScreen = 1 };
    KtCreditProc();
    int Init() override;

protected:
    int Move(int code) override;
};
