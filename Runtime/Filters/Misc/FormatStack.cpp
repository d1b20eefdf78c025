#include "Runtime/Filters/Misc/FormatStack.h"

namespace Tarne
{
void FormatStack::Init(int size, uint32_t style)
{
    m_Formats.clear();
    TextFormat base;
    base.style = style;
    base.size = size;
    m_Formats.push_back(base);
}

void FormatStack::ApplyFormatChange(const TextFormatChange& change)
{
    if ((change.flags & kFormatClosing) != 0)
    {
        if (m_Formats.size() > 1)
            m_Formats.pop_back();
        return;
    }
    TextFormat next = m_Formats.back();
    if (change.flags & kFormatBold)
        next.style |= 1;
    if (change.flags & kFormatItalic)
        next.style |= 2;
    if (change.flags & kFormatColor)
        next.color = change.color;
    if (change.flags & kFormatSize)
        next.size = change.size;
    if (change.flags & kFormatMaterial)
        next.material = change.material;
    m_Formats.push_back(next);
}
} // namespace Tarne
