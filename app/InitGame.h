#pragma once

// The one-time start-up loader: 1 on success, 0 with g_szStartupError filled
// for most failures.
int InitGame();
// Stops and releases the devices that InitGame opened (the orderly shut-down).
void ShutdownDevices();
