#pragma once
// FFmpeg reads a video through an AVIOContext; this one reads a C++ stream, so
// that a file and bytes in memory take the same road into the decoder.
#include <istream>

struct AVIOContext;

namespace movrel {

// An AVIOContext reading from the stream, which must outlive it; null when
// FFmpeg has no memory for it.
AVIOContext* OpenStreamInput(std::istream& bytes);
void CloseStreamInput(AVIOContext*& input);

}  // namespace movrel
