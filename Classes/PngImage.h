#pragma once
// RGBA8 images to and from PNG files through libpng: the launch images.
// Files are outside input: the size is bounded and a broken file is refused with the reason.

#include <cstdint>
#include <string>
#include <vector>

namespace Tarne
{
struct RGBAImage
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // rows top to bottom, 4 bytes a pixel
};

// Images above this many pixels a side are refused.
constexpr int kMaxPngSide = 8192;

bool ReadPngFile(const std::string& path, RGBAImage& image, std::string& error);
bool WritePngFile(const std::string& path, const RGBAImage& image, std::string& error);
} // namespace Tarne
