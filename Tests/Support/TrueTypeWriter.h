#pragma once
// A TrueType writer of our own for font tests: box glyphs (one rectangle each, or none), any
// names or none, bold and italic style bits, and collections of several faces.

#include <cstdint>
#include <string>
#include <vector>

namespace Tarne::TestSupport
{
struct TrueTypeGlyph
{
    uint32_t character = 0; // at most 0xFFFF
    // The box in font units; an empty box (xMin == xMax) draws nothing.
    int16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    uint16_t advance = 0;
};

struct TrueTypeFace
{
    bool writeNames = true; // false: a name table without records, so no family name
    std::string family = "Tarne Box";
    std::string style = "Regular";
    bool bold = false;
    bool italic = false;
    uint16_t unitsPerEm = 1000;
    int16_t ascender = 800;
    int16_t descender = -200;
    std::vector<TrueTypeGlyph> glyphs;
};

// A face whose glyphs are boxes for 'A'-'Z', 'a'-'z', '0'-'9' and a blank space.
TrueTypeFace MakeBoxFace(const std::string& family, const std::string& style = "Regular");
std::vector<uint8_t> WriteTrueTypeFont(const TrueTypeFace& face);
std::vector<uint8_t> WriteTrueTypeCollection(const std::vector<TrueTypeFace>& faces);
// Writes bytes to path; false when the file cannot be written.
bool WriteFontFile(const std::string& path, const std::vector<uint8_t>& bytes);
} // namespace Tarne::TestSupport
