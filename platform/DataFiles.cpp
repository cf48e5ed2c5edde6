/*
 * Gives the game its files by game path. The operations start with ResolveDataPath, which walks
 * the path name by name below the working directory; a refused path ends them with their failure
 * value. Reads either copy bytes into a vector or map the whole file through MappedFile, and they
 * take regular files alone. Writes go to a .tmp file beside the target, which takes the target's
 * place once its bytes are flushed; RemoveStaleTemporary clears one that was left behind.
 */
#include "platform/DataFiles.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <string>

namespace platform {
namespace fs = std::filesystem;

namespace {

// Folds A to Z alone; other bytes, such as those of Hangul names, must match exactly.
bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x += 32;
        if (y >= 'A' && y <= 'Z') y += 32;
        if (x != y) return false;
    }
    return true;
}

// The entry of dir named like name: the exact name first, else the first match
// ignoring ASCII case.
std::optional<fs::path> FindEntry(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    fs::path exact = dir / name;
    // symlink_status does not follow a link, so a link whose target is gone still counts as an
    // existing entry.
    if (fs::exists(fs::symlink_status(exact, ec))) return exact;
    for (const auto& entry : fs::directory_iterator(dir.empty() ? fs::path(".") : dir, ec)) {
        if (SameNameIgnoringCase(entry.path().filename().string(), name)) return dir / entry.path().filename();
    }
    return std::nullopt;
}

}  // namespace

// Each name is looked up inside the folder found for the one before it, and the disk's spelling is
// kept: "img\Title.bmp" gives "Img/title.BMP" when those are the entries there.
std::optional<fs::path> ResolveDataPath(std::string_view gamePath) {
    std::vector<std::string> names;
    std::string current;
    for (char c : gamePath) {
        if (c == '\\' || c == '/') {
            if (current.empty()) return std::nullopt;  // absolute, or an empty name
            names.push_back(std::move(current));
            current.clear();
        } else if (c == '\0' || c == ':') {
            return std::nullopt;  // drive letters and embedded NULs
        } else {
            current += c;
        }
    }
    // A trailing separator leaves the last name empty, so "img\" is refused, and so is an empty
    // path.
    if (current.empty()) return std::nullopt;
    names.push_back(std::move(current));

    fs::path path;
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == "." || names[i] == "..") return std::nullopt;
        auto found = FindEntry(path, names[i]);
        if (found) {
            path = *found;
        } else if (i + 1 == names.size()) {
            // The last name may be missing, which lets WriteDataFile create a new file; a missing
            // folder before it is refused below.
            path /= names[i];
        } else {
            return std::nullopt;
        }
    }
    return path;
}

std::optional<std::vector<uint8_t>> ReadDataFile(std::string_view gamePath) {
    auto path = ResolveDataPath(gamePath);
    if (!path) return std::nullopt;
    std::error_code ec;
    if (!fs::is_regular_file(*path, ec)) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes;
}

std::optional<std::vector<uint8_t>> ReadDataFileHead(std::string_view gamePath, size_t maxBytes) {
    auto path = ResolveDataPath(gamePath);
    if (!path) return std::nullopt;
    // O_NONBLOCK keeps the open from hanging on a FIFO without a writer; the fstat check then
    // turns away what is not a regular file.
    const int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    // Room for what the file holds now, not for the limit.
    std::vector<uint8_t> bytes(std::min(maxBytes, size_t(st.st_size)));
    size_t done = 0;
    while (done < bytes.size()) {
        // One read may return less than asked, hence the loop. End of file or an error ends it,
        // and the resize below keeps just the bytes that arrived.
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += size_t(n);
        else if (n < 0 && errno == EINTR)
            continue;
        else
            break;
    }
    ::close(fd);
    bytes.resize(done);
    return bytes;
}

namespace {

// Extends the whole name ("a.dat" becomes "a.dat.tmp"), so the temporary lies in the target's
// folder, where rename can replace the target in one step.
fs::path TemporaryOf(const fs::path& path) {
    fs::path temp = path;
    temp += ".tmp";
    return temp;
}

}  // namespace

void RemoveStaleTemporary(std::string_view gamePath) {
    if (auto temp = ResolveDataPath(std::string(gamePath) + ".tmp")) ::unlink(temp->c_str());
}

bool WriteDataFile(std::string_view gamePath, std::span<const uint8_t> bytes) {
    auto path = ResolveDataPath(gamePath);
    if (!path) return false;
    const fs::path temp = TemporaryOf(*path);
    // A file left there is no part of this write: never followed, never reused.
    ::unlink(temp.c_str());
    // O_EXCL makes the open fail if something has taken the name again since the unlink.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = true;
    for (size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += size_t(n);
        else if (n < 0 && errno == EINTR)
            continue;
        else
            ok = false;
    }
    // The bytes must be on the disk before the rename; otherwise a crash could leave the target's
    // name on incomplete contents.
    ok = ok && ::fsync(fd) == 0;
    // close stands first so that it runs even after a failed write.
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(temp.c_str(), path->c_str()) == 0) {
        // The rename itself reaches the disk with its folder.
        const fs::path folder = path->parent_path().empty() ? fs::path(".") : path->parent_path();
        // The new file is already in place here, so failing to open or flush the folder does not
        // change the result.
        if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
        return true;
    }
    ::unlink(temp.c_str());
    return false;
}

bool DeleteDataFile(std::string_view gamePath) {
    auto path = ResolveDataPath(gamePath);
    std::error_code ec;
    return path && fs::is_regular_file(*path, ec) && fs::remove(*path, ec);
}

bool DataFileExists(std::string_view gamePath) {
    auto path = ResolveDataPath(gamePath);
    std::error_code ec;
    return path && fs::is_regular_file(*path, ec);
}

// The source is left closed, so that its destructor does not unmap the view that now belongs to
// this object.
MappedFile::MappedFile(MappedFile&& o) noexcept : data_(o.data_), size_(o.size_) {
    o.data_ = nullptr;
    o.size_ = 0;
}

MappedFile& MappedFile::operator=(MappedFile&& o) noexcept {
    if (this != &o) {
        Close();
        data_ = o.data_;
        size_ = o.size_;
        o.data_ = nullptr;
        o.size_ = 0;
    }
    return *this;
}

MappedFile::~MappedFile() { Close(); }

bool MappedFile::Open(std::string_view gamePath) {
    // The old mapping goes first, so a failed Open leaves the object closed rather than on its
    // former file.
    Close();
    auto path = ResolveDataPath(gamePath);
    if (!path) return false;
    int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
        ::close(fd);
        return false;
    }
    // A mapping outlives its descriptor, so the file is closed at once whether or not mmap
    // succeeded.
    void* view = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (view == MAP_FAILED) return false;
    data_ = static_cast<const uint8_t*>(view);
    size_ = size_t(st.st_size);
    return true;
}

void MappedFile::Close() {
    // The null check and the resets below make a second Close do nothing.
    if (data_) ::munmap(const_cast<uint8_t*>(data_), size_);
    data_ = nullptr;
    size_ = 0;
}

}  // namespace platform
