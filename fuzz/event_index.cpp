// The event index reader on arbitrary text, in both worlds: every entered
// event lies in the table, on a map of its world, with its body inside the text.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "script/EventIndex.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const KtEventText text({data, size});
    for (int surface : {1, 0}) {
        EventIndexRecord table[kEventCount];
        ParseEventIndex(text, surface, table);
        for (int n = 0; n < kEventCount; ++n) {
            const EventIndexRecord& e = table[n];
            if (std::memchr(e.szName, 0, kEventNameSize) == nullptr) __builtin_trap();
            if (!e.IsLoaded()) continue;
            if (e.nEvent != n || e.nBodyOffset < 1 || size_t(e.nBodyOffset) > size || e.nDayKey < 0) __builtin_trap();
            if (surface ? e.nMap > 25 : (e.nMap < 26 || e.nMap > 47)) __builtin_trap();
        }
    }
    return 0;
}
