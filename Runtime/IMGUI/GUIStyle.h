#pragma once
// The native records behind the managed GUIStyle and RectOffset: plain data in the member order
// the immediate-mode GUI keeps them. Drawing and layout come with the GUI subsystem; these
// records are what script fields of styles and offsets are serialized through.

#include "Runtime/Utilities/ColorRGBAf.h"
#include "Runtime/Utilities/Vector2f.h"

#include <cstdint>
#include <string>

namespace Tarne
{
// 16 bytes: left, right, top, bottom, in pixels.
struct RectOffset
{
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;
};

struct GUIStyleState
{
    int32_t background = 0; // instance id of a Texture2D; 0 for none
    ColorRGBAf textColor = ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f);
};

class GUIStyle
{
public:
    static constexpr int kStateCount = 8;
    enum State
    {
        kNormal,
        kHover,
        kActive,
        kFocused,
        kOnNormal,
        kOnHover,
        kOnActive,
        kOnFocused,
    };

    // Member-wise copies (the defaulted assignment) carry every member, the unserialized clip
    // offset included.
    std::string m_Name;
    GUIStyleState m_States[kStateCount];
    RectOffset m_Border;
    RectOffset m_Margin;
    RectOffset m_Padding;
    RectOffset m_Overflow;
    int32_t m_Font = 0; // instance id of a Font; 0 for the default font
    int32_t m_Alignment = 0;
    bool m_WordWrap = false;
    bool m_RichText = true;
    int32_t m_TextClipping = 0;
    int32_t m_ImagePosition = 0;
    Vector2f m_ContentOffset = Vector2f(0.0f, 0.0f);
    // Set while drawing; never stored.
    Vector2f m_ClipOffset = Vector2f(0.0f, 0.0f);
    float m_FixedWidth = 0.0f;
    float m_FixedHeight = 0.0f;
    int32_t m_FontSize = 0;
    int32_t m_FontStyle = 0;
    bool m_StretchWidth = true;
    bool m_StretchHeight = false;
};
} // namespace Tarne
