// Under AddressSanitizer (with or without UndefinedBehaviorSanitizer), the
// sanitizers write their reports to the standard error the test program
// started with: a test that captures standard error to read the game's
// messages cannot swallow a report.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OMBREL_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define OMBREL_SANITIZED 1
#endif

#ifdef OMBREL_SANITIZED
#include <sanitizer/common_interface_defs.h>
#include <unistd.h>

#include <cstdint>

namespace {

const bool g_reportsToFirstStandardError = [] {
    __sanitizer_set_report_fd(reinterpret_cast<void*>(intptr_t(::dup(2))));
    return true;
}();

}  // namespace
#endif
