/*
 * Converts whole strings through iconv, one routine serving both directions. Cp949Text keeps its
 * results in a static table, so the references it hands out outlive the call.
 */
#include "platform/Cp949.h"

#include <iconv.h>

#include <cerrno>
#include <functional>
#include <unordered_map>

namespace platform {
namespace {

std::string Convert(const char* to, const char* from, std::string_view in) {
    iconv_t cd = iconv_open(to, from);
    // When iconv has no converter for the pair, the input comes back unchanged.
    if (cd == iconv_t(-1)) return std::string(in);
    std::string out(in.size() * 4 + 8, '\0');
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    while (srcLeft > 0) {
        // iconv moves src and dst past what it has converted even when it fails, so the
        // replacement below stands for the offending byte and the next round resumes one byte
        // later.
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != size_t(-1)) break;
        if (errno == E2BIG || dstLeft == 0) break;
        // EILSEQ or EINVAL: replace one byte and go on.
        *dst++ = '?';
        --dstLeft;
        ++src;
        --srcLeft;
    }
    iconv_close(cd);
    out.resize(out.size() - dstLeft);
    return out;
}

}  // namespace

std::string Cp949ToUtf8(std::string_view cp949) { return Convert("UTF-8", "CP949", cp949); }
std::string Utf8ToCp949(std::string_view utf8) { return Convert("CP949", "UTF-8", utf8); }

const std::string& Cp949Text(std::string_view utf8) {
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    // The transparent hash and equal_to let find take the string_view itself; a std::string key is
    // built on a miss alone.
    static std::unordered_map<std::string, std::string, Hash, std::equal_to<>> texts;
    auto it = texts.find(utf8);
    if (it == texts.end()) it = texts.emplace(std::string(utf8), Utf8ToCp949(utf8)).first;
    return it->second;
}

}  // namespace platform
