#pragma once
// The native form of a control's content: text, tooltip and image.

#include "Runtime/Filters/Misc/UTF16String.h"

#include <cstdint>

namespace Tarne
{
struct GUIContent
{
    UTF16String m_Text;
    UTF16String m_Tooltip;
    int32_t m_Image = 0; // instance id of a texture; 0 for none
};
} // namespace Tarne
