#pragma once
// The formats that rich-text changes drive while a text is walked; the last entry is current.

#include "Runtime/Filters/Misc/RichText.h"

#include <cstdint>
#include <vector>

namespace Tarne
{
struct TextFormat
{
    uint32_t style = 0;          // FontStyle bits
    uint32_t color = 0xFFFFFFFF; // RGBA
    int32_t size = 0;            // 0 = the font's size
    int32_t material = 0;
    float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;
};

class FormatStack
{
public:
    void Init(int size, uint32_t style);
    // A closing change pops, but never the base entry; any other pushes a changed copy of the top.
    void ApplyFormatChange(const TextFormatChange& change);
    const TextFormat& Top() const { return m_Pushed.empty() ? m_Base : m_Pushed.back(); }
    size_t Depth() const { return 1 + m_Pushed.size(); }

private:
    // The base apart: text without markup never allocates.
    TextFormat m_Base;
    std::vector<TextFormat> m_Pushed;
};
} // namespace Tarne
