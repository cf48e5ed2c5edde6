#include "ui/saves/MultiSave.h"

#include <algorithm>
#include <bitset>
#include <cstdio>
#include <cstring>

#include "engine/LittleEndian.h"
#include "platform/ByteReader.h"
#include "platform/DataFiles.h"
#include "world/characters/Characters.h"
#include "world/characters/HeroRecordIo.h"

int32_t g_nMultiSlot = 0;
int32_t g_bMultiSlotNew = 0;

namespace {

constexpr char kMultiMagic[] = "VESKA_MULTI";
constexpr size_t kMagicSize = 20;
constexpr int32_t kMaxAttribute = 200;  // the cap of a raised attribute

// Worn, bag and carried records of one inventory block: the worn places and
// the bag are fixed; the carried list is bounded well above what a hero can lift.
constexpr size_t kMaxWornRecords = 8;
constexpr size_t kMaxCarriedRecords = 1024;
constexpr size_t kMaxInventoryRecords = kMaxWornRecords + KtInventory::kBagSlots + kMaxCarriedRecords;
constexpr size_t kMinFileSize = kMultiSaveHeaderSize + kHeroShortRecordSize + kMagicCount + kInventoryRecordSize;
constexpr size_t kMaxFileSize =
    kMultiSaveHeaderSize + kHeroShortRecordSize + kMagicCount + kInventoryRecordSize * (kMaxInventoryRecords + 1);

bool ReadHeader(platform::ByteReader& in, MultiSaveHeaderRecord& out) {
    MultiSaveHeaderRecord h;
    const auto magic = in.Bytes(kMagicSize);
    const auto name = in.Bytes(kMultiSaveNameSize);
    h.nKind = in.I32();
    h.nLevel = in.U8();
    in.Skip(3);
    for (int32_t& v : h.aBase) v = in.I32();
    if (!in.ok()) return false;
    // Compared up to the magic's NUL: "VESKA_MULTIX" is not a hero file.
    if (std::memcmp(magic.data(), kMultiMagic, sizeof kMultiMagic) != 0) return false;
    if (h.nKind < 1 || h.nKind > kHeroKinds || h.nLevel < 1 || h.nLevel > kMaxLevel) return false;
    if (std::any_of(h.aBase.begin(), h.aBase.end(), [](int32_t v) { return v < 0 || v > kMaxAttribute; }))
        return false;
    // A name that fills all 20 bytes has no NUL: it ends there.
    std::memcpy(h.szName, name.data(), strnlen(reinterpret_cast<const char*>(name.data()), kMultiSaveNameSize));
    out = h;
    return true;
}

bool InventoryBounded(const InventoryBlock& block) {
    size_t worn = 0, carried = 0;
    std::bitset<KtInventory::kBagSlots> slots;
    for (const InventorySaveRecord& r : block.records) {
        if (r.nKind == 1) {
            if (r.nSlot < 0 || r.nSlot >= KtInventory::kBagSlots || slots.test(size_t(r.nSlot))) return false;
            slots.set(size_t(r.nSlot));
        } else if (r.bWorn) {
            if (++worn > kMaxWornRecords) return false;
        } else if (++carried > kMaxCarriedRecords) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string MultiSaveFileName(int slot) {
    char name[24];
    std::snprintf(name, sizeof name, "MULTISAV.%03d", slot + 1);
    return name;
}

void PutMultiSaveHeader(std::vector<uint8_t>& out, const MultiSaveHeaderRecord& h) {
    uint8_t fixed[kMagicSize + kMultiSaveNameSize] = {};
    std::memcpy(fixed, kMultiMagic, sizeof kMultiMagic - 1);
    std::memcpy(fixed + kMagicSize, h.szName, strnlen(h.szName, kMultiSaveNameSize));
    out.insert(out.end(), std::begin(fixed), std::end(fixed));
    PutI32(out, h.nKind);
    out.insert(out.end(), {h.nLevel, 0, 0, 0});
    for (int32_t v : h.aBase) PutI32(out, v);
}

std::vector<uint8_t> MakeMultiSave(KtHeroBase& hero) {
    const HeroShortRecord record = MakeHeroShortRecord(hero);  // ends the effects before the header reads
    MultiSaveHeaderRecord header;
    std::memcpy(header.szName, hero.GetName(), strnlen(hero.GetName(), kMultiSaveNameSize));
    header.nKind = hero.m_nKind;
    header.nLevel = uint8_t(hero.m_nLevel);
    std::copy(std::begin(hero.m_aBase), std::end(hero.m_aBase), header.aBase.begin());
    std::vector<uint8_t> out;
    PutMultiSaveHeader(out, header);
    PutHeroShortRecord(out, record);
    hero.KtInventory::Save(out);
    return out;
}

std::optional<MultiSaveFile> ReadMultiSave(std::span<const uint8_t> bytes) {
    if (bytes.size() < kMinFileSize || bytes.size() > kMaxFileSize) return std::nullopt;
    platform::ByteReader in(bytes);
    MultiSaveFile file;
    if (!ReadHeader(in, file.header)) return std::nullopt;
    if (!ReadHeroShortRecord(in, file.record)) return std::nullopt;
    const HeroShortRecord& r = file.record;
    if (r.nLevel != file.header.nLevel || r.aBase != file.header.aBase) return std::nullopt;
    if (r.nLife < 1 || r.nMana < 0 || r.nPoints < 0 || r.nExperience < 0) return std::nullopt;
    if (!KtInventory::ReadBlock(in, file.inventory) || !InventoryBounded(file.inventory)) return std::nullopt;
    return file;
}

std::optional<MultiSaveFile> LoadMultiSave(int slot) {
    if (slot < 0 || slot >= kMultiSlotCount) return std::nullopt;
    // One byte past the largest hero file tells a file too long, unread beyond it.
    const auto bytes = platform::ReadDataFileHead(MultiSaveFileName(slot), kMaxFileSize + 1);
    if (!bytes) return std::nullopt;
    return ReadMultiSave(*bytes);
}

bool SaveMultiHero(int slot, KtHeroBase& hero) {
    if (slot < 0 || slot >= kMultiSlotCount) return false;
    const std::vector<uint8_t> bytes = MakeMultiSave(hero);
    return platform::WriteDataFile(MultiSaveFileName(slot), bytes);
}

namespace {

// The chosen slot while it is empty (as the hero list shows it), else the
// first empty one; -1 when none is.
int EmptySlotFor(int chosen) {
    if (!LoadMultiSave(chosen)) return chosen;
    for (int slot = 0; slot < kMultiSlotCount; ++slot)
        if (!LoadMultiSave(slot)) return slot;
    return -1;
}

}  // namespace

bool SaveOwnMultiHero(KtHeroBase& hero) {
    if (g_bMultiSlotNew) {
        const int slot = EmptySlotFor(g_nMultiSlot);
        if (slot < 0) return false;
        g_nMultiSlot = slot;
        g_bMultiSlotNew = 0;
    }
    return SaveMultiHero(g_nMultiSlot, hero);
}
