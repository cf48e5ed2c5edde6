#include "app/InitGame.h"

#include <memory>
#include <string>
#include <vector>

#include "app/GameSeams.h"
#include "engine/CdAudio.h"
#include "engine/Cursor.h"
#include "engine/Dib.h"
#include "engine/Display.h"
#include "engine/Gos.h"
#include "engine/NetSession.h"
#include "engine/Proc.h"
#include "engine/Shell.h"
#include "engine/Sound.h"
#include "platform/DeviceContext.h"
#include "world/enemies/EnemySprites.h"
#include "world/heroes/HeroKinds.h"
#include "world/level/Map.h"
#include "ui/play/ChatWnd.h"
#include "ui/front/GameOver.h"
#include "ui/front/GameStart.h"
#include "ui/lobby/LobbyDialogs.h"
#include "ui/lobby/MultiHeroes.h"
#include "ui/front/NetworkStart.h"
#include "ui/front/SingleMenu.h"
#include "ui/front/StoryScreens.h"
#include "ui/play/PlayProc.h"
#include "ui/saves/SaveGame.h"
#include "ui/front/Title.h"
#include "net/NetGame.h"

namespace {

// Each step of start-up fails with its own text, or with none.
int Fail(const char* text) {
    if (text) SetStartupError(text);
    return 0;
}

// The screens live until ReleaseScreens.
std::vector<std::unique_ptr<KtProc>> g_Screens;

void RegisterScreen(int id, std::unique_ptr<KtProc> screen) {
    RegisterProc(id, screen.get());
    g_Screens.push_back(std::move(screen));
}

// The message window lives until the process ends, like the screens.
std::unique_ptr<KtChatWnd> g_ChatWnd;

// Loads one sprite set from the folder img; on failure the text names the file.
int LoadSpriteSet(const std::string& fileName, GosAnimation* table, int capacity) {
    if (!LoadGosFile("img\\" + fileName, table, capacity)) return Fail(("Cannot load " + fileName).c_str());
    DrawLoadingProgress();
    return 1;
}

}  // namespace

int InitGame() {
    if (!OpenDisplay()) return Fail("Failed in initializing DirectDraw");
    OpenSound();

    if (!g_NetSession.Create(&kOmbrelApplication)) return Fail("Failed in initializing DirectPlay");

    if (!g_CdAudio.Open()) return Fail("There is no CD-ROM Device");
    g_CdAudio.Play(2, kCdRepeat);

    const int32_t probe = g_Display.ProbePixel(0xFFFFFF);
    if (probe == -1) return Fail(nullptr);
    g_bRgb555 = (probe & 0x8000) ? 0 : 1;
    g_Display.SetRgb555(g_bRgb555);

    BuildFogMasks(g_aFogPictureA, g_aFogPictureB);
    RegisterGameSeams();

    g_lpViewBuffer = g_Display.CreateOffscreen(800, 600, true);
    KtScreenBuffer::m_lpScreenBuffer = g_Display.CreateOffscreen(640, 480, true);
    g_Cursor.m_lpSave = g_Display.CreateOffscreen(32, 32, true);
    g_Cursor.m_nWidth = 32;
    g_Cursor.m_nHeight = 32;

    {
        KtDib title;
        if (!title.LoadBmp("img\\title-01.bmp")) return Fail("Cannot load title-01.bmp");
        if (!KtScreenBuffer::m_lpScreenBuffer) return Fail(nullptr);
        platform::DeviceContext dc(*KtScreenBuffer::m_lpScreenBuffer);
        title.Draw(&dc, 0, 0);
    }
    g_Display.m_lpBackBuffer->CopyFrom(0, 0, *KtScreenBuffer::m_lpScreenBuffer, {0, 0, 640, 480});
    g_Display.KtDirectDraw::Present();

    g_nLoadingStep = 0;
    DrawLoadingProgress();

    for (auto& page : g_apTilePages) {
        page = g_Display.CreateOffscreen(640, 160, true);
        if (!page) return Fail("Failed in Creating Offscreen for Tile");
        page->SetColourKey(true);
    }
    g_nLoadedTileSet = -1;
    DrawLoadingProgress();

    for (auto& map : g_apMaps) map = nullptr;
    DrawLoadingProgress();
    for (int n = 0; n < kMapCount; ++n) g_apMaps[n] = new KtMap(n);

    g_ChatWnd = std::make_unique<KtChatWnd>(0, 0, 0, 0);
    g_pChatWnd = g_ChatWnd.get();
    DrawLoadingProgress();

    ResetProcTable();
    // In the order of construction; the game start, play and network screens
    // join them where they are built.
    RegisterScreen(1, std::make_unique<KtTitle>());
    RegisterScreen(2, std::make_unique<KtSingleMenuProc>());
    RegisterScreen(3, std::make_unique<KtPrologueProc>());
    RegisterScreen(KtHeroSelectProc::kId, std::make_unique<KtHeroSelectProc>());
    RegisterScreen(KtNewHeroDlgProc::kId, std::make_unique<KtNewHeroDlgProc>());
    RegisterScreen(14, std::make_unique<KtQuitGameProc>());
    RegisterScreen(KtConnectDlgProc::kId, std::make_unique<KtConnectDlgProc>());
    RegisterScreen(KtSessionDlgProc::kId, std::make_unique<KtSessionDlgProc>());
    RegisterScreen(KtNewSessionDlgProc::kId, std::make_unique<KtNewSessionDlgProc>());
    RegisterScreen(15, std::make_unique<KtEnd1Proc>());
    RegisterScreen(16, std::make_unique<KtEnd2Proc>());
    RegisterScreen(17, std::make_unique<KtCreditProc>());
    RegisterScreen(18, std::make_unique<KtGameOverProc>());
    RegisterScreen(KtPlayProc::kId, std::make_unique<KtPlayProc>());
    RegisterScreen(KtSurfaceStartProc::kId, std::make_unique<KtSurfaceStartProc>());
    RegisterScreen(KtUnderStartProc::kId, std::make_unique<KtUnderStartProc>());
    RegisterScreen(KtLoadGameProc::kId, std::make_unique<KtLoadGameProc>());
    DrawLoadingProgress();

    // Each set once per pixel layout: RGB555 files carry a 0 after the name.
    for (const GosSetEntry& set : GosMainSets())
        if (!LoadSpriteSet(std::string(set.name) + (g_bRgb555 ? "0.gos" : ".gos"), set.table, set.capacity))
            return 0;

    if (!LoadEnemySpriteSets()) return Fail("Cannot load Enemy GOS Files");
    // Saves killed while writing left their temporary files beside the slots.
    RemoveStaleSaveFiles();

    // Shadows are drawn only by the Shadow effect, which ignores pixel values:
    // one file serves both layouts.
    for (const GosSetEntry& set : GosShadowSets())
        if (!LoadSpriteSet(std::string(set.name) + ".gos", set.table, set.capacity)) return 0;
    // A hero set short of its 110 animations, or a shadow that does not cover
    // its frame, would be read past by the walkers: refused like a missing file.
    for (int kind = 1; kind <= kHeroKinds; ++kind) {
        const HeroKindTraits& traits = HeroKindOf(kind);
        if (!HeroSpritesUsable(traits.sprites, traits.shadows))
            return Fail(("Cannot load " + std::string(GosMainSets()[size_t(kind - 1)].name) +
                         (g_bRgb555 ? "0.gos" : ".gos"))
                            .c_str());
    }

    for (int number = 0; number < kSoundCount; ++number) {
        if (!g_Sound.LoadSound(number)) return Fail("Failed in Loading WAV files");
        if (number % 15 == 0) DrawLoadingProgress();
    }

    // Every seam is filled by now: the screens and the message window have
    // filled theirs.
    if (const auto missing = UnfilledSeams(); !missing.empty())
        return Fail(("Missing game part: " + std::string(missing.front())).c_str());

    DrawLoadingProgress();
    return SwitchProc(1);
}

void ReleaseScreens() {
    ResetProcTable();
    g_Screens.clear();
}

void ShutdownDevices() {
    g_CdAudio.Stop();
    g_CdAudio.Close();
    g_Sound.ReleaseAll();
}
