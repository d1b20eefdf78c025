#pragma once
// Fonts for the text tests: static fonts from a glyph list, dynamic fonts over bytes of our
// TrueType writer or a packaged DejaVu file, each with its own Alpha8 texture. The glyph
// texture is written through its CPU image so that tests read its pixels.

#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Textures/Texture2D.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tarne::TestSupport
{
constexpr const char* kDejaVuSansPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDejaVuSansBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

std::vector<uint8_t> ReadFileBytes(const std::string& path);

// Owns a font and its texture; both are destroyed with it.
struct TestFont
{
    TestFont();
    ~TestFont();
    TestFont(const TestFont&) = delete;
    TestFont& operator=(const TestFont&) = delete;

    Font* font = nullptr;
    Texture2D* texture = nullptr;
};

// A dynamic font over bytes at a font size, awakened as a load awakes it.
void MakeDynamic(TestFont& f, std::vector<uint8_t> bytes, int fontSize, std::vector<std::string> names = {"Test"});
// A static font of fixed boxes: every character in chars gets vert (0, 0, w, -h) and advance w.
void MakeStatic(TestFont& f, const std::u16string& chars, float w, float h, float lineSpacing, int fontSize);
// The glyph texture's CPU pixel at (x, y), row 0 first.
uint8_t TexturePixel(const Texture2D& texture, int x, int y);
} // namespace Tarne::TestSupport
