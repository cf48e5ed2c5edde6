/*
 * Carries out the menus' save and load requests for single-player slots. A save builds the file
 * image and writes it in one call. A load takes two steps: PostLoadGame checks the file, parks the
 * result in g_Staged and asks for the screen change, and the load screen then collects it with
 * TakeStagedLoad. Failures end in Report, and the caller sees just 0 or null.
 */
#include "ui/saves/SaveGame.h"

#include "engine/Proc.h"
#include "platform/Cp949.h"
#include "platform/DataFiles.h"
#include "platform/Platform.h"
#include "ui/saves/MultiSave.h"
#include "ui/saves/SaveSlots.h"

namespace {

constexpr int kLoadGameCode = 8;

struct Staged {
    int slot = -1;
    std::unique_ptr<StagedSave> save;
};
// At most one load is parked here; staging another replaces it, and slot -1 means none.
Staged g_Staged;

void Report(const char* where, int slot, const std::string& reason) {
    platform::OutputDebugString(std::string("\n") + where + "/" + SingleSaveFileName(slot) + ": " + reason);
}

bool ValidSlot(int slot) { return slot >= 0 && slot < kSaveSlotCount; }

}  // namespace

int SaveSingleGame(int slot, SlotLine* line) {
    std::string reason;
    if (!ValidSlot(slot)) {
        reason = "no such slot";
    } else {
        const std::vector<uint8_t> file = BuildSingleSave();
        if (file.empty())
            reason = "the game has no heroes or maps to save";
        else if (!platform::WriteDataFile(SingleSaveFileName(slot), file))
            reason = "the file could not be written; the old save is kept";
        else {
            // The line is made from the header bytes just written, so the file need not be read
            // back.
            if (line) FormatSlotLine(std::span<const uint8_t>(file).first(kSingleSaveHeaderSize), *line);
            return 1;
        }
    }
    Report("SaveSingleGame", slot, reason);
    return 0;
}

void RemoveStaleSaveFiles() {
    for (int slot = 0; slot < kSaveSlotCount; ++slot) {
        platform::RemoveStaleTemporary(SingleSaveFileName(slot));
        platform::RemoveStaleTemporary(MultiSaveFileName(slot));
    }
}

const std::string& SaveFailedText() {
    // Converted on the first call and kept, so the returned reference stays valid for later draws.
    static const std::string text = platform::Utf8ToCp949("저장하지 못했습니다");
    return text;
}

const std::string& CorruptSaveText() {
    static const std::string text = platform::Utf8ToCp949("저장 파일이 손상되어 불러올 수 없습니다");
    return text;
}

// Byte 20, right after the magic, is the world byte. It is peeked at because the map sizes must be
// known before parsing; a file too short to have it is taken as surface and then refused by the
// header check.
std::unique_ptr<StagedSave> StageSingleLoad(int slot) {
    std::string reason;
    auto save = std::make_unique<StagedSave>();
    const auto file = ValidSlot(slot) ? platform::ReadDataFile(SingleSaveFileName(slot)) : std::nullopt;
    if (!file) {
        reason = "missing";
    } else {
        // The maps of the saved world are measured from their files: the
        // running game's maps stay as they are until the load screen.
        const bool surface = file->size() <= 20 || (*file)[20] == 0;
        std::vector<MapBounds> bounds;
        // Bounds left empty make ParseSingleSave refuse the file, so the reason is still set
        // there.
        if (!ReadWorldMapBounds(surface, bounds)) bounds.clear();
        if (ParseSingleSave(*file, bounds, *save, reason)) return save;
    }
    Report("KtLoadGameProc", slot, reason);
    return nullptr;
}

// A refused file returns before g_Staged is touched, so a load staged earlier stays.
int StageLoadForScreen(int slot) {
    auto save = StageSingleLoad(slot);
    if (!save) return 0;
    g_Staged = {slot, std::move(save)};
    return 1;
}

int PostLoadGame(KtBoxProc& owner, int slot) {
    if (!StageLoadForScreen(slot)) return 0;
    owner.SetNextAndSlot(kLoadGameCode, slot);
    return 1;
}

// Empties the staging whichever slot is asked for: a save staged for another slot is dropped, and
// a second call gets null.
std::unique_ptr<StagedSave> TakeStagedLoad(int slot) {
    Staged staged = std::move(g_Staged);
    g_Staged = {};
    return staged.slot == slot ? std::move(staged.save) : nullptr;
}
