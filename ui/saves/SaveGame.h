#pragma once
// Saving and loading a single-player game as the menus ask for it, apart from
// any window: the in-game menu's save and load pages and the single-player
// menu's load page call these and show the texts at their own places.
#include <memory>
#include <string>

#include "ui/saves/SaveFile.h"
#include "ui/saves/SaveSlots.h"

class KtBoxProc;

// Saves the running single-player game into slot 0..8. The file is built in
// memory, written beside the slot and renamed over it, so a failure keeps the
// old save. On failure: the file and the reason to the debugger output, 0
// returned; the caller sounds 42 and shows SaveFailedText() in its hint line.
// On success the slot's line of what was written goes into line when given.
int SaveSingleGame(int slot, SlotLine* line = nullptr);
// Removes the temporary files that saves killed while writing left beside
// the single-player and multiplayer slots; the game does it when it starts.
void RemoveStaleSaveFiles();
// "저장하지 못했습니다" (CP949).
const std::string& SaveFailedText();

// Reads and checks the whole file of slot 0..8 into the staged load, then
// posts code 8 with the slot on owner (the screen switches to the load screen,
// which applies only what was staged). On refusal: the file and the reason to
// the debugger output, nothing posted, nothing else changed, 0 returned; the
// caller sounds 42 and shows CorruptSaveText() (at (121,456) in the in-game
// menu, (197,456) in the single-player menu).
int PostLoadGame(KtBoxProc& owner, int slot);
// The first half of PostLoadGame: the checked file kept for the load screen.
int StageLoadForScreen(int slot);
// "저장 파일이 손상되어 불러올 수 없습니다" (CP949).
const std::string& CorruptSaveText();

// Reads and checks the file of a slot (with the debugger output on
// refusal); null when refused.
std::unique_ptr<StagedSave> StageSingleLoad(int slot);
// The load screen takes the save staged for its slot (null when none was).
std::unique_ptr<StagedSave> TakeStagedLoad(int slot);
