#pragma once
// Rich-text markup: tags in angle brackets that switch bold and italic, set colour, size or
// material, or place a quad image. Parsing yields format changes in text order; the text itself
// keeps its tags, which the layout and the glyph request skip while they walk it.

#include "Runtime/Filters/Misc/UTF16String.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tarne
{
enum TextFormatFlags : int32_t
{
    kFormatBold = 0x0001,
    kFormatItalic = 0x0002,
    kFormatColor = 0x0004,
    kFormatSize = 0x0008,
    kFormatMaterial = 0x0010,
    kFormatImage = 0x0020,
    kFormatClosing = 0x8000,
};

struct TextFormatChange
{
    int32_t start = 0;  // code unit of the tag's "<"
    int32_t length = 0; // "<" through ">"; 0 for the closing record after a quad
    uint32_t color = 0xFFFFFFFF; // RGBA, red in the top byte
    int32_t size = 0;            // pixels; 0 = the font's size
    int32_t material = 0;
    float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f; // quad image rectangle, texture units
    int32_t flags = 0;
};

// Tag names in match order: 0-5 are tags, 6-9 quad attributes (which the tag matcher also tries).
constexpr int kRichTextNameCount = 10;

// Name index 0-9 or -1. On success position stands on the "=", the space after "quad" or the ">".
int MatchRichTextTag(const UTF16String& text, int& position, bool& closing);
// Name index or -1; on success position stands on the "=".
int MatchQuadAttribute(const UTF16String& text, int& position);
// The low bytes after an "=" up to ">" (or a space with stopAtSpace); empty without "=". A value
// in a matching pair of quotes loses them.
std::string ReadTagValue(const UTF16String& text, int& position, bool stopAtSpace);
// "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a colour name; white otherwise.
uint32_t ParseTagColor(const std::string& value);
void ParseQuadAttributes(const UTF16String& text, int& position, TextFormatChange& change);
// Every closing change closes the innermost open change of the same bits, and none stays open.
bool AreFormatChangesBalanced(const std::vector<TextFormatChange>& changes);
// Appends the changes of text; markup that is not properly nested gives none at all.
void ParseRichText(const UTF16String& text, std::vector<TextFormatChange>& changes);
} // namespace Tarne
