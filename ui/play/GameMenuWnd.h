#pragma once
// The in-game menu (the play screen's box, layer 15): a full-screen window over
// the dimmed game frame with five pages: the main buttons, saving and loading
// in the nine single-player slots, the two volume levels and the quit
// confirmation. It takes every mouse press while it is open.
#include <cstdint>

#include "engine/Proc.h"
#include "engine/Seam.h"
#include "engine/Window.h"
#include "ui/saves/SaveSlots.h"

// The save files behind the save and load pages and the quit of a network
// game: given once at start-up (app/GameSeams.cpp). Without them the buttons
// do nothing beyond their click.
class KtGameMenuFiles {
public:
    virtual ~KtGameMenuFiles() = default;
    // Writes the running single-player game into slot 0-8 and gives the
    // slot's line of what it wrote. The old file stays when the write fails;
    // then false, the file and the reason on the debugger output. The menu
    // sounds the refusal and says it in the hint line.
    virtual bool SaveGame(int slot, SlotLine& line) = 0;
    // Reads slot 0-8 whole and checks it into the staged game that the load
    // screen (8) applies, touching nothing of the running game; false when the
    // file is refused (file and reason on the debugger output). The menu posts
    // the load only after true.
    virtual bool StageLoad(int slot) = 0;
    // Writes this machine's hero into the multiplayer file of g_nMultiSlot,
    // before a network game is left.
    virtual void SaveMultiHero() = 0;
};
inline KtSeam<KtGameMenuFiles> g_GameMenuFiles;

class KtGameMenuWnd : public KtWindow {
public:
    static constexpr uint8_t kLayer = 15;
    enum Page : uint8_t { kMainPage = 0, kSavePage = 1, kLoadPage = 2, kSoundPage = 3, kQuitPage = 4 };
    // What the hint line of the save and load pages says.
    enum Hint : uint8_t { kHintChoose = 0, kHintSaveFailed = 1, kHintLoadRefused = 2 };
    static constexpr int kMaxLevel = 30;

    explicit KtGameMenuWnd(KtBoxProc* owner);

    void Reset() override;
    int OnLButtonDown(int x, int y) override;
    // Nothing passes to the windows beneath.
    int OnLButtonUp(int, int) override { return 1; }
    int OnRButtonDown(int, int) override { return 1; }
    int OnRButtonUp(int, int) override { return 1; }
    int OnMouseMove(int x, int y) override;
    int Update() override;
    void Draw() override;

    // Writes the multiplayer hero file when a network game is quit.
    void SaveMultiHero();

    // A master volume (0-65535) as a level 0-30 and back. The level is read
    // to the nearest, so that the volume an odd level sets reads back as that
    // level and not one lower.
    static int LevelOfVolume(uint32_t volume) { return int((volume * kMaxLevel + 65535 / 2) / 65535); }
    static uint32_t VolumeOfLevel(int level) { return uint32_t(level) * 65535 / kMaxLevel; }

    KtBoxProc* m_pOwner;
    uint8_t m_nPage = kMainPage;
    int32_t m_bSaveHover = 0;  // the main page's buttons
    int32_t m_bLoadHover = 0;
    int32_t m_bSoundHover = 0;
    int32_t m_bQuitHover = 0;
    int32_t m_bBackHover = 0;
    int32_t m_bSaveButtonHover = 0;
    int32_t m_bExitHover = 0;  // Exit of the save, load and sound pages; Confirm of the quit page
    int32_t m_nSelectedSlot = 0;
    SlotLine m_aszSlotLines[kSaveSlotCount] = {};
    int32_t m_bLoadButtonHover = 0;
    int32_t m_bCancelHover = 0;
    int32_t m_bEffectsUpHover = 0;
    int32_t m_bMusicUpHover = 0;
    int32_t m_bEffectsDownHover = 0;
    int32_t m_bMusicDownHover = 0;
    uint32_t m_nEffectsVolume = 0;
    uint32_t m_nMusicVolume = 0;
    int32_t m_nEffectsLevel = 0;
    int32_t m_nMusicLevel = 0;
    uint8_t m_nHint = kHintChoose;

private:
    void ClearHovers();
    void ClearGreyed();
    void ShowPage(uint8_t page, int x, int y);
    void BuildSlotList();
    void ReadVolumes();
    void BackToGame();
    void PressMain(int x, int y);
    void PressSlotPage(int x, int y);
    void PressSound(int x, int y);
    void PressQuit(int x, int y);
    void Save();
    void Load();

    void DrawMainPage(uint16_t* buffer) const;
    void DrawPageFrame(uint16_t* buffer) const;
    void DrawOutlines(uint16_t* buffer) const;
    void DrawVolumeButtons(uint16_t* buffer) const;
    void DrawTexts() const;
};
