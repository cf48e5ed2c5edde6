#pragma once
#include <string>

#include "platform/Surface.h"

namespace platform {

// Writes the surface as an 8-bit RGB PNG, widening each channel by bit replication.
bool WritePng(const std::string& path, const Surface& surface);

}  // namespace platform
