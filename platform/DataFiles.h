#pragma once
// The game's data paths ("img\title-01.bmp", "MULTISAV.001") resolved in one
// place: backslashes are separators, each name matches case-insensitively inside
// the working directory, and absolute paths, "." and ".." are refused.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

// The file's path when every name along it exists; for a file that does not
// exist yet, its parent folders must exist and the last name is kept as given.
std::optional<std::filesystem::path> ResolveDataPath(std::string_view gamePath);

std::optional<std::vector<uint8_t>> ReadDataFile(std::string_view gamePath);
// The first maxBytes of a file (fewer when it is shorter); nothing more of it is read.
std::optional<std::vector<uint8_t>> ReadDataFileHead(std::string_view gamePath, size_t maxBytes);
// Writes a temporary file beside the target, flushes it to the disk and renames
// it over the target: a failure at any point leaves the old file as it was.
bool WriteDataFile(std::string_view gamePath, std::span<const uint8_t> bytes);
// Removes the temporary file that a write killed midway left beside the file
// (a folder in its place is left alone).
void RemoveStaleTemporary(std::string_view gamePath);
bool DeleteDataFile(std::string_view gamePath);
bool DataFileExists(std::string_view gamePath);

// A read-only mapping of a whole file; it stays valid while the object lives.
class MappedFile {
public:
    MappedFile() = default;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    MappedFile(MappedFile&& o) noexcept;
    MappedFile& operator=(MappedFile&& o) noexcept;
    ~MappedFile();

    // False for a missing, empty or unmappable file.
    bool Open(std::string_view gamePath);
    void Close();
    bool IsOpen() const { return data_ != nullptr; }
    std::span<const uint8_t> Bytes() const { return {data_, size_}; }

private:
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
};

}  // namespace platform
