#pragma once
// Where a run reports digests of its world for a soak of network games to
// compare: the file named by OMBREL_DIGEST, appended a line at a time.
// Without the variable nothing is written and nothing else changes.
#include <string_view>

namespace platform {

bool DigestLogWanted();
// Appends the line and a line feed and flushes it, so that a reader sees
// whole lines while the game runs (and the last one when it is killed).
void AppendDigestLine(std::string_view line);

}  // namespace platform
