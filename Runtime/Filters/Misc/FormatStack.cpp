/*
 * Turns rich-text changes into a stack of complete formats: an opening change pushes a full copy,
 * so a closing one only has to pop to bring back every earlier value.
 */
#include "Runtime/Filters/Misc/FormatStack.h"

namespace Tarne
{
void FormatStack::Init(int size, uint32_t style)
{
    m_Pushed.clear();
    m_Base = TextFormat();
    m_Base.style = style;
    m_Base.size = size;
}

void FormatStack::ApplyFormatChange(const TextFormatChange& change)
{
    if ((change.flags & kFormatClosing) != 0)
    {
        if (!m_Pushed.empty())
            m_Pushed.pop_back();
        return;
    }
    // A copy, not a reference: push_back may move the storage that Top points into.
    TextFormat next = Top();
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
    m_Pushed.push_back(next);
}
} // namespace Tarne
