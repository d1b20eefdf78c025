#pragma once
// What the atlas packer and the font baker share: an RGBA page, shelf packing with repeated-edge
// gutters, the PNG and the files they write, and the errors that stop them.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tarne
{
// A refusal: the tools print it and exit with status 1.
struct UiToolError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

struct UiImage
{
    int width = 0, height = 0;
    std::vector<uint8_t> rgba; // top row first

    UiImage() = default;
    UiImage(int w, int h) : width(w), height(h), rgba(size_t(w) * size_t(h) * 4, 0) {}
    uint8_t* At(int x, int y) { return &rgba[(size_t(y) * width + x) * 4]; }
    const uint8_t* At(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
};

struct UiPlacement
{
    int x = 0, y = 0; // of the image's top-left pixel on the page, gutters outside it
};

constexpr int kUiGutter = 2;
constexpr int kUiMaxPage = 1024;

// Shelf-packs the images (tallest first, ties in input order) on the smallest square power-of-two
// page from 64 up to 1024 that holds them with their gutters; throws when none does.
std::vector<UiPlacement> PackShelves(const std::vector<const UiImage*>& images, int& pageSize);

// The page with every image at its place and its edge pixels repeated into the gutters.
UiImage ComposePage(const std::vector<const UiImage*>& images, const std::vector<UiPlacement>& places, int pageSize);

std::vector<uint8_t> EncodePng(const UiImage& image);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
void WriteText(const std::string& path, const std::string& text);
std::string ReadTextFile(const std::string& path);
// The text's lines without their line ends.
std::vector<std::string> SplitLines(const std::string& text);
// A JSON string literal.
std::string JsonString(const std::string& text);
} // namespace Tarne
