#pragma once

// The one-time start-up loader: 1 on success, 0 with g_szStartupError filled
// for most failures.
int InitGame();
// Stops and releases the devices that InitGame opened (the orderly shut-down).
void ShutdownDevices();
// Ends the screens, and a dialog open on one, while the globals they leave
// (the network session's lists, the cursor) still live: at the end of the
// program, before the platform shuts down.
void ReleaseScreens();
