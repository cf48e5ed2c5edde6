// The in-game menu: hit areas, volumes, pages and Esc, the greyed entries of a
// network game, the save-file seam and the drawing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/Display.h"
#include "engine/Gos.h"
#include "engine/KeyLatch.h"
#include "engine/Proc.h"
#include "engine/Shell.h"
#include "engine/Sound.h"
#include "engine/SpriteDraw.h"
#include "platform/Audio.h"
#include "platform/Cp949.h"
#include "platform/DeviceContext.h"
#include "platform/Platform.h"
#include "ui/play/GameMenuWnd.h"
#include "ui/play/PlayProc.h"
#include "tests/support/DataSetScreenTest.h"
#include "tests/support/PlayedSounds.h"

namespace {

using Menu = KtGameMenuWnd;
using Flag = int32_t Menu::*;

struct OwnerProc : KtBoxProc {
    int Init() override { return 1; }
    int Frame() override { return 1; }
};

// What the registered save-file functions were asked and answer.
struct FakeFiles : KtGameMenuFiles {
    static inline bool saveResult = true, stageResult = true;
    static inline std::vector<int> saved, staged;
    static inline int multiSaves = 0;
    // A save hands back the line of what it wrote (and writes nothing here).
    bool SaveGame(int slot, SlotLine& line) override {
        saved.push_back(slot);
        std::snprintf(line, kSlotLineSize, "saved %d", slot);
        return saveResult;
    }
    bool StageLoad(int slot) override { return staged.push_back(slot), stageResult; }
    void SaveMultiHero() override { ++multiSaves; }
    static void Reset() {
        saveResult = stageResult = true;
        saved.clear();
        staged.clear();
        multiSaves = 0;
    }
};

class GameMenuTest : public DataSetScreenTest {
protected:
    void SetUp() override {
        DataSetScreenTest::SetUp();
        if (HasFatalFailure()) return;
        KtScreenBuffer::m_lpScreenBuffer = g_Display.CreateOffscreen(640, 480, true);
        std::copy(std::begin(g_aGosIcon1), std::end(g_aGosIcon1), savedIcons_);
        std::copy(std::begin(g_aGosMenuIcon), std::end(g_aGosMenuIcon), savedMenuIcons_);
        ASSERT_EQ(LoadGosFile("img\\icon1.gos", g_aGosIcon1, 32), 1);
        ASSERT_EQ(LoadGosFile("img\\menuicon.gos", g_aGosMenuIcon, 13), 1);
        ASSERT_EQ(OpenSound(), 1);
        for (int number : {25, 42}) {
            ASSERT_EQ(g_Sound.LoadSound(number), 1);
            buffers_[platform::RecordedAudio().back().id] = number;
        }
        // The save slots live in a folder of the test's own.
        dir_ = std::filesystem::temp_directory_path() / ("ombrel-menu-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
        ResetProcTable();
        g_pCurProc = &owner_;
        g_bMultiPlay = 0;
        ClearKeys();
        FakeFiles::Reset();
        g_GameMenuFiles.Give(nullptr);
        g_nMouseX = g_nMouseY = 0;
        menu_.Reset();
        platform::ClearRecordedAudio();
    }
    void TearDown() override {
        platform::RecordTextCalls(false);
        // Other tests expect the sets as they left them.
        std::copy(std::begin(savedIcons_), std::end(savedIcons_), g_aGosIcon1);
        std::copy(std::begin(savedMenuIcons_), std::end(savedMenuIcons_), g_aGosMenuIcon);
        g_GameMenuFiles.Give(nullptr);
        g_bMultiPlay = 0;
        ClearKeys();
        ResetProcTable();
        g_Sound.ReleaseAll();
        DataSetScreenTest::TearDown();
        std::filesystem::remove_all(dir_);
    }

    // The sounds played since the last call, by number.
    std::vector<int> Played() { return TakePlayedSounds(buffers_); }
    void Press(int x, int y) {
        menu_.OnMouseMove(x, y);
        EXPECT_EQ(menu_.OnLButtonDown(x, y), 1);
    }
    void Esc() {
        ClearKeys();
        g_aKeyLatch[KEY_ESC] = KEY_PRESSED;
        menu_.Update();
        ClearKeys();
    }
    static void WriteSlot(int slot) {
        std::vector<uint8_t> header(36, 0);
        const std::string magic = "VESKA_SINGLE";
        std::copy(magic.begin(), magic.end(), header.begin());
        header[21] = 14;
        header[28] = header[29] = header[30] = 1;
        std::ofstream(SingleSaveFileName(slot), std::ios::binary)
            .write(reinterpret_cast<const char*>(header.data()), std::streamsize(header.size()));
    }
    static std::string Utf8(const std::string& cp949) { return platform::Cp949ToUtf8(cp949); }
    // Pixels of the back buffer in [x0,x1) x [y0,y1) not of the frame's grey.
    static int Changed(int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += g_Display.m_lpBackBuffer->Row(y)[x] != 0x7BEF;
        return n;
    }

    std::filesystem::path dir_;
    std::map<uint32_t, int> buffers_;
    GosAnimation savedIcons_[32] = {}, savedMenuIcons_[13] = {};
    OwnerProc owner_;
    Menu menu_{&owner_};
    FakeFiles files_;
};

// Main page 100 x 48..; the save and load pages' buttons; the sound page; the quit page.
TEST_F(GameMenuTest, HitAreasByPage) {
    const struct {
        uint8_t page;
        int x, y;
        Flag flag;  // null: nothing hovered
    } cases[] = {
        {Menu::kMainPage, 217, 49, &Menu::m_bBackHover},      {Menu::kMainPage, 216, 60, nullptr},
        {Menu::kMainPage, 415, 105, &Menu::m_bBackHover},     {Menu::kMainPage, 416, 60, nullptr},
        {Menu::kMainPage, 300, 48, nullptr},                  {Menu::kMainPage, 300, 112, nullptr},
        {Menu::kMainPage, 300, 113, &Menu::m_bSaveHover},     {Menu::kMainPage, 300, 171, &Menu::m_bSaveHover},
        {Menu::kMainPage, 300, 172, nullptr},                 {Menu::kMainPage, 300, 193, &Menu::m_bLoadHover},
        {Menu::kMainPage, 300, 246, nullptr},                 {Menu::kMainPage, 300, 257, &Menu::m_bSoundHover},
        {Menu::kMainPage, 300, 325, &Menu::m_bSoundHover},    {Menu::kMainPage, 300, 352, nullptr},
        {Menu::kMainPage, 300, 411, &Menu::m_bQuitHover},     {Menu::kMainPage, 300, 412, nullptr},
        {Menu::kMainPage, 359, 463, &Menu::m_bBackHover},     {Menu::kMainPage, 358, 470, nullptr},
        {Menu::kMainPage, 385, 479, &Menu::m_bBackHover},     {Menu::kMainPage, 386, 470, nullptr},
        {Menu::kSavePage, 71, 389, &Menu::m_bSaveButtonHover}, {Menu::kSavePage, 70, 400, nullptr},
        {Menu::kSavePage, 169, 411, &Menu::m_bSaveButtonHover}, {Menu::kSavePage, 100, 412, nullptr},
        {Menu::kSavePage, 307, 389, &Menu::m_bExitHover},     {Menu::kSavePage, 405, 411, &Menu::m_bExitHover},
        {Menu::kSavePage, 306, 400, nullptr},                 {Menu::kSavePage, 350, 388, nullptr},
        {Menu::kLoadPage, 100, 400, &Menu::m_bLoadButtonHover}, {Menu::kLoadPage, 350, 400, &Menu::m_bExitHover},
        {Menu::kSoundPage, 307, 289, &Menu::m_bExitHover},    {Menu::kSoundPage, 405, 311, &Menu::m_bExitHover},
        {Menu::kSoundPage, 350, 288, nullptr},                {Menu::kSoundPage, 350, 312, nullptr},
        {Menu::kSoundPage, 247, 213, &Menu::m_bEffectsUpHover}, {Menu::kSoundPage, 281, 239, &Menu::m_bEffectsUpHover},
        {Menu::kSoundPage, 260, 240, nullptr},                {Menu::kSoundPage, 246, 220, nullptr},
        {Menu::kSoundPage, 260, 245, &Menu::m_bMusicUpHover}, {Menu::kSoundPage, 260, 272, nullptr},
        {Menu::kSoundPage, 337, 213, &Menu::m_bEffectsDownHover}, {Menu::kSoundPage, 336, 220, nullptr},
        {Menu::kSoundPage, 371, 271, &Menu::m_bMusicDownHover}, {Menu::kSoundPage, 372, 260, nullptr},
        {Menu::kQuitPage, 71, 289, &Menu::m_bExitHover},      {Menu::kQuitPage, 169, 311, &Menu::m_bExitHover},
        {Menu::kQuitPage, 100, 288, nullptr},                 {Menu::kQuitPage, 307, 300, &Menu::m_bCancelHover},
        {Menu::kQuitPage, 306, 300, nullptr},                 {Menu::kQuitPage, 406, 300, nullptr},
    };
    const Flag all[] = {&Menu::m_bSaveHover,       &Menu::m_bLoadHover,      &Menu::m_bSoundHover,
                        &Menu::m_bQuitHover,       &Menu::m_bBackHover,      &Menu::m_bSaveButtonHover,
                        &Menu::m_bExitHover,       &Menu::m_bLoadButtonHover, &Menu::m_bCancelHover,
                        &Menu::m_bEffectsUpHover,  &Menu::m_bMusicUpHover,   &Menu::m_bEffectsDownHover,
                        &Menu::m_bMusicDownHover};
    for (const auto& c : cases) {
        menu_.m_nPage = c.page;
        EXPECT_EQ(menu_.OnMouseMove(c.x, c.y), 1);
        for (Flag f : all) EXPECT_EQ(menu_.*f, f == c.flag ? 1 : 0) << int(c.page) << ": " << c.x << "," << c.y;
    }
}

TEST_F(GameMenuTest, VolumesAndLevels) {
    const struct {
        uint32_t volume;
        int level;
    } reads[] = {{65535, 30}, {0, 0}, {1092, 0}, {1093, 1}, {2184, 1}, {0x7FFF, 15}, {0x8000, 15}, {64444, 30}};
    for (const auto& r : reads) EXPECT_EQ(Menu::LevelOfVolume(r.volume), r.level) << r.volume;
    // Every level reads back as itself.
    for (int level = 0; level <= Menu::kMaxLevel; ++level)
        EXPECT_EQ(Menu::LevelOfVolume(Menu::VolumeOfLevel(level)), level);
    const struct {
        int level;
        uint32_t volume;
    } sets[] = {{15, 0x7FFF}, {1, 0x0888}, {30, 0xFFFF}, {0, 0}};
    for (const auto& s : sets) EXPECT_EQ(Menu::VolumeOfLevel(s.level), s.volume) << s.level;

    // The sound page reads the mixer; each press sets the device and clicks,
    // at either end too.
    platform::SetEffectsVolume(0xFFFF);
    platform::SetMusicVolume(0x0888);
    Press(300, 300);
    ASSERT_EQ(menu_.m_nPage, Menu::kSoundPage);
    EXPECT_EQ(menu_.m_nEffectsLevel, 30);
    EXPECT_EQ(menu_.m_nMusicLevel, 1);
    platform::ClearRecordedAudio();
    Press(260, 220);  // effects up at 30
    EXPECT_EQ(menu_.m_nEffectsLevel, 30);
    EXPECT_EQ(platform::EffectsVolume(), 0xFFFF);
    Press(350, 250);  // music down twice: 1, 0, 0
    Press(350, 250);
    EXPECT_EQ(menu_.m_nMusicLevel, 0);
    for (int i = 0; i < 15; ++i) Press(260, 250);
    EXPECT_EQ(menu_.m_nMusicLevel, 15);
    EXPECT_EQ(platform::MusicVolume(), 0x7FFF);
    int effects = 0, music = 0;
    for (const auto& call : platform::RecordedAudio()) {
        if (call.kind == platform::AudioCall::Kind::EffectsVolume) {
            ++effects;
            EXPECT_EQ(call.volume, 0xFFFF);
        }
        if (call.kind == platform::AudioCall::Kind::MusicVolume) ++music;
    }
    EXPECT_EQ(effects, 1);
    EXPECT_EQ(music, 17);
    EXPECT_EQ(Played(), std::vector<int>(18, 25));
    // The page itself holds no sound: a press beside the buttons changes nothing.
    Press(200, 200);
    EXPECT_EQ(Played(), std::vector<int>{});
}

TEST_F(GameMenuTest, PagesEscAndLeaving) {
    Press(300, 150);  // save
    EXPECT_EQ(menu_.m_nPage, Menu::kSavePage);
    Press(300, 100 + 32 * 4 + 5);
    EXPECT_EQ(menu_.m_nSelectedSlot, 4);
    Press(439, 379);
    EXPECT_EQ(menu_.m_nSelectedSlot, 8);
    EXPECT_EQ(Played(), (std::vector<int>{25, 25, 25}));
    Esc();  // back to the main page, the menu stays
    EXPECT_EQ(menu_.m_nPage, Menu::kMainPage);
    EXPECT_EQ(owner_.m_bRequestMenu, 0);
    Press(300, 215);  // load, then its Exit
    EXPECT_EQ(menu_.m_nPage, Menu::kLoadPage);
    Press(350, 400);
    EXPECT_EQ(menu_.m_nPage, Menu::kMainPage);
    Played();

    // Esc on the main page goes back to the game like its button.
    Esc();
    EXPECT_EQ(owner_.m_bRequestMenu, 1);
    EXPECT_EQ(Played(), std::vector<int>{25});
    owner_.m_bRequestMenu = 0;
    Press(300, 80);
    EXPECT_EQ(owner_.m_bRequestMenu, 1);
    owner_.m_bRequestMenu = 0;

    // Quit: Cancel closes the menu, Confirm leads to the title.
    Press(300, 380);
    EXPECT_EQ(menu_.m_nPage, Menu::kQuitPage);
    Press(350, 300);
    EXPECT_EQ(menu_.m_nPage, Menu::kMainPage);
    EXPECT_EQ(owner_.m_bRequestMenu, 1);
    Press(300, 380);
    Press(100, 300);
    EXPECT_EQ(owner_.GetNext(), KtPlayProc::kNextTitle);
    EXPECT_EQ(FakeFiles::multiSaves, 0);

    // Every press is taken, on a button or not, and so are the other buttons.
    menu_.Reset();
    EXPECT_EQ(menu_.OnLButtonDown(5, 5), 1);
    EXPECT_EQ(menu_.OnLButtonUp(5, 5), 1);
    EXPECT_EQ(menu_.OnRButtonDown(5, 5), 1);
    EXPECT_EQ(menu_.OnRButtonUp(5, 5), 1);
    EXPECT_EQ(menu_.m_nPage, Menu::kMainPage);
}

TEST_F(GameMenuTest, NetworkGameGreysSavingAndLoading) {
    g_bMultiPlay = 1;
    g_GameMenuFiles.Give(&files_);
    g_nMouseX = 300;
    g_nMouseY = 150;
    menu_.Reset();
    EXPECT_EQ(menu_.m_bSaveHover, 0);
    for (int y : {150, 215}) {
        Press(300, y);
        EXPECT_EQ(menu_.m_nPage, Menu::kMainPage);
    }
    menu_.m_bLoadHover = 1;
    menu_.Update();
    EXPECT_EQ(menu_.m_bLoadHover, 0);
    EXPECT_EQ(Played(), std::vector<int>{});

    // Greyed: the buttons at half over the frame, the sound button as it is.
    auto drawnAt = [&](int x, int y) {
        KtScreenBuffer::m_lpScreenBuffer->Fill(0);
        menu_.Draw();
        return g_Display.m_lpBackBuffer->Row(y)[x];
    };
    const uint16_t greyedSave = drawnAt(300, 140), sound = drawnAt(300, 280);
    g_bMultiPlay = 0;
    EXPECT_NE(drawnAt(300, 140), greyedSave);
    EXPECT_EQ(drawnAt(300, 280), sound);

    // Quitting the network game writes the hero file first.
    g_bMultiPlay = 1;
    Press(300, 380);
    Press(100, 300);
    EXPECT_EQ(owner_.GetNext(), KtPlayProc::kNextTitle);
    EXPECT_EQ(FakeFiles::multiSaves, 1);
}

TEST_F(GameMenuTest, SaveAndLoadThroughTheRegisteredFiles) {
    WriteSlot(2);
    // Nothing registered: the presses only click; an empty slot is refused.
    Press(300, 150);
    Press(100, 100 + 32 * 2 + 5);
    Played();
    Press(100, 400);
    EXPECT_EQ(Played(), std::vector<int>{25});
    Press(350, 400);
    Press(300, 215);
    Press(100, 100 + 32 * 2 + 5);
    Played();
    Press(100, 400);
    EXPECT_EQ(Played(), std::vector<int>{25});
    EXPECT_EQ(owner_.GetNext(), 0);
    Press(100, 100 + 5);
    Played();
    Press(100, 400);
    EXPECT_EQ(Played(), std::vector<int>{42});

    g_GameMenuFiles.Give(&files_);
    // A refused file: the error, the message, nothing posted.
    FakeFiles::stageResult = false;
    Press(100, 100 + 32 * 2 + 5);
    Played();
    Press(100, 400);
    EXPECT_EQ(FakeFiles::staged, std::vector<int>{2});
    EXPECT_EQ(Played(), std::vector<int>{42});
    EXPECT_EQ(menu_.m_nHint, Menu::kHintLoadRefused);
    EXPECT_EQ(owner_.GetNext(), 0);
    FakeFiles::stageResult = true;
    Press(100, 400);
    EXPECT_EQ(owner_.GetNext(), KtPlayProc::kNextLoad);
    EXPECT_EQ(g_nLoadSlot, 2);
    EXPECT_EQ(menu_.m_nHint, Menu::kHintChoose);
    EXPECT_EQ(Played(), std::vector<int>{25});

    // Saving: the selected slot; a failed write sounds the error and says so.
    owner_.SetNext(0);
    Press(350, 400);
    Press(300, 150);
    Press(100, 100 + 32 * 6 + 5);
    Played();
    FakeFiles::saveResult = false;
    Press(100, 400);
    EXPECT_EQ(FakeFiles::saved, std::vector<int>{6});
    EXPECT_EQ(Played(), (std::vector<int>{25, 42}));
    EXPECT_EQ(menu_.m_nHint, Menu::kHintSaveFailed);
    EXPECT_EQ(Utf8(menu_.m_aszSlotLines[6]), "비어있음");
    FakeFiles::saveResult = true;
    // The list shows the line of what was written, without reading the slots again.
    WriteSlot(0);
    Press(100, 400);
    EXPECT_EQ(Played(), std::vector<int>{25});
    EXPECT_EQ(menu_.m_nHint, Menu::kHintChoose);
    EXPECT_STREQ(menu_.m_aszSlotLines[6], "saved 6");
    EXPECT_TRUE(IsEmptySlotLine(menu_.m_aszSlotLines[0]));
}

TEST_F(GameMenuTest, DrawingOfThePages) {
    WriteSlot(0);
    KtScreenBuffer::m_lpScreenBuffer->Fill(0x7BEF);
    platform::Surface& back = *g_Display.m_lpBackBuffer;

    // Main page: the hovered button lit (added), the others plain, no text.
    platform::RecordTextCalls(true);
    menu_.OnMouseMove(300, 80);
    menu_.Draw();
    EXPECT_TRUE(platform::RecordedTextCalls().empty());
    const uint16_t lit = back.Row(80)[300];
    menu_.OnMouseMove(0, 0);
    menu_.Draw();
    EXPECT_NE(back.Row(80)[300], lit);
    EXPECT_NE(back.Row(80)[300], 0x7BEF);
    EXPECT_EQ(back.Row(20)[100], 0x7BEF);  // the dimmed frame around

    // Save page: the panel darkened, the frame pieces, the texts in their places.
    Press(300, 150);
    Press(100, 100 + 32 * 3 + 5);
    platform::RecordTextCalls(true);
    menu_.OnMouseMove(350, 400);
    menu_.Draw();
    EXPECT_NE(back.Row(200)[200], 0x7BEF);  // darkened
    EXPECT_GT(Changed(16, 32, 31, 42), 0);   // the top-left corner beside the panel
    EXPECT_EQ(Changed(0, 0, 16, 480), 0);    // nothing outside the view
    EXPECT_EQ(back.Row(388)[306], DisplayColourPair(0xFFFFFFFF) & 0xFFFF);  // Exit hovered
    EXPECT_EQ(back.Row(196)[40], DisplayColourPair(0xFFFFFFFF) & 0xFFFF);   // slot 3 selected
    const auto& texts = platform::RecordedTextCalls();
    ASSERT_EQ(texts.size(), 4u + kSaveSlotCount);
    const uint32_t caption = platform::Rgb(198, 213, 201), line = platform::Rgb(250, 200, 0);
    const struct {
        int x, y;
        const char* text;
        uint32_t colour;
    } expected[] = {{200, 76, "게임 저장", caption},
                    {100, 396, "저장", caption},
                    {336, 396, "나가기", caption},
                    {120, 420, "저장하려는 위치를 선택하세요", caption},
                    {64, 108, "101성년 서역마을 카쥬(1) 네얀(1) 토벤(1)", line},
                    {64, 140, "비어있음", line}};
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(texts[i].x, expected[i].x) << i;
        EXPECT_EQ(texts[i].y, expected[i].y) << i;
        EXPECT_EQ(Utf8(texts[i].cp949), expected[i].text);
        EXPECT_EQ(texts[i].colour, expected[i].colour) << i;
        EXPECT_EQ(texts[i].face, g_hFont);
    }
    EXPECT_EQ(texts.back().y, 108 + 32 * 8);

    // A failed save says so in the hint line.
    menu_.m_nHint = Menu::kHintSaveFailed;
    platform::RecordTextCalls(true);
    menu_.Draw();
    EXPECT_EQ(Utf8(platform::RecordedTextCalls()[3].cp949), "저장하지 못했습니다");
    menu_.m_nPage = Menu::kLoadPage;
    menu_.m_nHint = Menu::kHintLoadRefused;
    platform::RecordTextCalls(true);
    menu_.Draw();
    EXPECT_EQ(platform::RecordedTextCalls()[3].x, 121);
    EXPECT_EQ(Utf8(platform::RecordedTextCalls()[3].cp949), "저장 파일이 손상되어 불러올 수 없습니다");

    // Sound page: the labels, Exit and the two levels; the buttons (frames 3,
    // 5, 9 and 11 of the data set's twelve) in their places.
    EXPECT_EQ(g_aGosIcon1[22].m_nFrames, 12);
    Press(350, 400);
    platform::SetEffectsVolume(0xFFFF);
    platform::SetMusicVolume(0x7FFF);
    Press(300, 300);
    platform::RecordTextCalls(true);
    menu_.Draw();
    const auto& sound = platform::RecordedTextCalls();
    ASSERT_EQ(sound.size(), 5u);
    EXPECT_EQ(Utf8(sound[0].cp949), "효과음 조절");
    EXPECT_EQ(Utf8(sound[1].cp949), "배경음악 조절");
    EXPECT_EQ(sound[2].colour, platform::Rgb(178, 183, 171));
    EXPECT_EQ(sound[3].cp949, "30");
    EXPECT_EQ(sound[3].x, 306);
    EXPECT_EQ(sound[3].y, 228);
    EXPECT_EQ(sound[4].cp949, "15");
    EXPECT_EQ(sound[4].colour, platform::Rgb(198, 213, 80));
    const uint16_t up = back.Row(228)[262], down = back.Row(230)[352];
    menu_.OnMouseMove(260, 220);
    menu_.Draw();
    EXPECT_NE(back.Row(228)[262], up);  // hovered: frame 5
    EXPECT_NE(up, 0x7BEF);
    EXPECT_NE(down, 0x7BEF);

    // Quit page.
    menu_.m_nPage = Menu::kQuitPage;
    platform::RecordTextCalls(true);
    menu_.Draw();
    ASSERT_EQ(platform::RecordedTextCalls().size(), 3u);
    EXPECT_EQ(Utf8(platform::RecordedTextCalls()[0].cp949), "게임을 중단하고 초기 메뉴화면으로 나갑니다");
    EXPECT_EQ(platform::RecordedTextCalls()[2].x, 344);
}

}  // namespace
