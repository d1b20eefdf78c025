#pragma once
// PNG files of every colour type, depth and interlace, and baseline JPEG files, straight from
// libpng and libjpeg-turbo: fixtures for the decoders' tests, fuzz seeds and benchmarks, and the
// sample project's JPEG. Not part of the player.

#include <cstdint>
#include <vector>

namespace Tarne
{
struct PngFileDescription
{
    int width = 0;
    int height = 0;
    int colorType = 0; // PNG colour type: 0 gray, 2 RGB, 3 palette, 4 gray + alpha, 6 RGBA
    int bitDepth = 8;
    bool interlaced = false;
    // Packed rows as the file holds them, top row first, 16-bit samples big-endian.
    std::vector<uint8_t> rows;
    std::vector<uint8_t> paletteRGB; // three bytes an entry
    std::vector<uint8_t> transparency; // the tRNS chunk's bytes as written; empty: none
    double gamma = 0.0;                  // a gAMA chunk when positive
};

// Empty when libpng refuses the description.
std::vector<uint8_t> WritePngBytes(const PngFileDescription& description);
// components 1 (gray) or 3 (RGB, red first); rows top first, tightly packed. Empty on failure.
std::vector<uint8_t> WriteJpegBytes(int width, int height, int components, const uint8_t* pixels, int quality);
} // namespace Tarne
