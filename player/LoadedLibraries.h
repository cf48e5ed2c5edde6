#pragma once

namespace movrel {

// Keeps every shared library loaded now to the end of the program. The GL
// driver that the renderer loads is otherwise unloaded when SDL closes the
// display, and LeakSanitizer then counts what the driver keeps to the end as
// leaked, from a module it can no longer name; loaded, that memory stays
// reachable from the driver's own data.
void KeepLoadedLibraries();

}  // namespace movrel
