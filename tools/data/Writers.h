#pragma once
// The writers of the project's own data set. Each writes the files of one
// format into the data folder (the current directory while make_data runs).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Surface.h"

namespace data {

// Writes bytes to a path relative to the data folder, creating its folders.
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

// Little-endian byte building.
void PutU8(std::vector<uint8_t>& out, uint32_t v);
void PutU16(std::vector<uint8_t>& out, uint32_t v);
void PutU32(std::vector<uint8_t>& out, uint32_t v);

// A 24-bit bottom-up BMP of the picture.
std::vector<uint8_t> EncodeBmp24(const platform::Surface& picture);
// A 256-colour PCX: indexes row by row, top row first, and 256 RGB triples.
std::vector<uint8_t> EncodePcx(int width, int height, const std::vector<uint8_t>& indexes,
                               const std::vector<uint8_t>& paletteRgb);

// Simple drawing on an RGB565 picture for the generated images.
void FillGradient(platform::Surface& s, const platform::Rect& r, uint32_t top, uint32_t bottom);
void FillRect(platform::Surface& s, const platform::Rect& r, uint32_t colour);
void FrameRect(platform::Surface& s, const platform::Rect& r, uint32_t colour);
void Label(platform::Surface& s, int x, int y, const std::string& utf8, uint32_t colour);

void WriteInitText();
void WritePictures();
void WriteSprites();
void WriteEnemySprites();
void WriteSounds();
void WriteTileSets();
void WriteMaps();
void WriteEvents();
void WriteStoryPictures();
void WriteWorldPictures();

}  // namespace data
