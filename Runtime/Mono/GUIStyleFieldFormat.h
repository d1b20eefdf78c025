/*
 * Moves a GUIStyle, its states and its offsets field by field through whatever transfer function
 * is given, so one description serves reading, writing and remapping. Each SerializeTraits
 * specialization states the stored kind, size and type name and forwards to the free function for
 * its type. The style's function hands its states and offsets back to the transfer as nested
 * nodes. The calls run in stored order, so moving one changes the data format.
 */
#pragma once
// How native styles and offsets are stored when they are script fields or array elements. The
// stored order of a style differs from its memory order: font size and font style follow the
// font. Every node is opened with meta flags 0; the type tree adds the enclosing field's.

#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Mono/ScriptPPtr.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/TransferFunctions/MathTypeTransfers.h"

namespace Tarne
{
template <class TransferFunction>
void TransferRectOffset(RectOffset& offset, TransferFunction& transfer)
{
    transfer.TransferWithTypeString(offset.left, "m_Left", "int");
    transfer.TransferWithTypeString(offset.right, "m_Right", "int");
    transfer.TransferWithTypeString(offset.top, "m_Top", "int");
    transfer.TransferWithTypeString(offset.bottom, "m_Bottom", "int");
}

template <class TransferFunction>
void TransferGUIStyleState(GUIStyleState& state, TransferFunction& transfer)
{
    // The wrapper is a local copy in the stored form of a reference. The ID is copied back only
    // when the transfer can change it, so writing leaves the state untouched.
    ScriptPPtr background{state.background};
    transfer.TransferWithTypeString(background, "m_Background", "PPtr<Texture2D>");
    if (TransferFunction::IsReading() || TransferFunction::IsRemapping())
        state.background = background.instanceID;
    transfer.Transfer(state.textColor, "m_TextColor");
}

template <>
struct SerializeTraits<RectOffset>
{
    static constexpr SerializeKind kKind = SerializeKind::Class;
    // Four ints of 4 bytes each, with no padding.
    static constexpr int kMinimumStoredSize = 16;
    static constexpr bool kMightContainPPtr = false;
    // Holds only while the stored order left, right, top, bottom is also the order in memory.
    static constexpr bool kIsMemoryBlittable = true;
    static std::string_view GetTypeString() { return "RectOffset"; }
    template <class TransferFunction>
    static void Transfer(RectOffset& offset, TransferFunction& transfer)
    {
        TransferRectOffset(offset, transfer);
    }
};

template <>
struct SerializeTraits<GUIStyleState>
{
    static constexpr SerializeKind kKind = SerializeKind::Class;
    // 8 bytes for the reference and 16 for the colour.
    static constexpr int kMinimumStoredSize = 24;
    static constexpr bool kMightContainPPtr = true;
    // The stored reference takes 8 bytes and is not the bare instance ID kept in memory.
    static constexpr bool kIsMemoryBlittable = false;
    static std::string_view GetTypeString() { return "GUIStyleState"; }
    template <class TransferFunction>
    static void Transfer(GUIStyleState& state, TransferFunction& transfer)
    {
        TransferGUIStyleState(state, transfer);
    }
};

template <class TransferFunction>
void TransferGUIStyle(GUIStyle& style, TransferFunction& transfer)
{
    // Indexed like m_States, so both must keep the same order. A missing name would leave a null
    // pointer in the table.
    static const char* const kStateNames[GUIStyle::kStateCount] = {
        "m_Normal", "m_Hover", "m_Active", "m_Focused", "m_OnNormal", "m_OnHover", "m_OnActive", "m_OnFocused"};
    transfer.Transfer(style.m_Name, "m_Name");
    // The name has any length: 5 characters after a 4-byte length end at 9, and the states start
    // at 12.
    transfer.Align();
    for (int i = 0; i < GUIStyle::kStateCount; ++i)
        transfer.Transfer(style.m_States[i], kStateNames[i]);
    transfer.Transfer(style.m_Border, "m_Border");
    transfer.Transfer(style.m_Margin, "m_Margin");
    transfer.Transfer(style.m_Padding, "m_Padding");
    transfer.Transfer(style.m_Overflow, "m_Overflow");
    ScriptPPtr font{style.m_Font};
    transfer.TransferWithTypeString(font, "m_Font", "PPtr<Font>");
    if (TransferFunction::IsReading() || TransferFunction::IsRemapping())
        style.m_Font = font.instanceID;
    transfer.TransferWithTypeString(style.m_FontSize, "m_FontSize", "int");
    transfer.TransferWithTypeString(style.m_FontStyle, "m_FontStyle", "int");
    transfer.TransferWithTypeString(style.m_Alignment, "m_Alignment", "int");
    transfer.Transfer(style.m_WordWrap, "m_WordWrap");
    transfer.Transfer(style.m_RichText, "m_RichText");
    // The two flags take 2 bytes; padding brings the next int back to a multiple of 4.
    transfer.Align();
    transfer.TransferWithTypeString(style.m_TextClipping, "m_TextClipping", "int");
    transfer.TransferWithTypeString(style.m_ImagePosition, "m_ImagePosition", "int");
    transfer.Transfer(style.m_ContentOffset, "m_ContentOffset");
    transfer.Transfer(style.m_FixedWidth, "m_FixedWidth");
    transfer.Transfer(style.m_FixedHeight, "m_FixedHeight");
    transfer.Transfer(style.m_StretchWidth, "m_StretchWidth");
    transfer.Transfer(style.m_StretchHeight, "m_StretchHeight");
    transfer.Align();
}

// The minimum adds up as 4 for the name's length, 8 * 24 = 192 for the states, 4 * 16 = 64 for the
// offsets, 8 for the font, 12 for three ints, 4 for two padded flags, 8 for two ints, 8 for the
// content offset, 8 for the fixed sizes and 4 for the last padded flags: 312. A field added to
// TransferGUIStyle changes this sum.
template <>
struct SerializeTraits<GUIStyle>
{
    static constexpr SerializeKind kKind = SerializeKind::Class;
    // A style with an empty name.
    static constexpr int kMinimumStoredSize = 312;
    static constexpr bool kMightContainPPtr = true;
    static constexpr bool kIsMemoryBlittable = false;
    static std::string_view GetTypeString() { return "GUIStyle"; }
    template <class TransferFunction>
    static void Transfer(GUIStyle& style, TransferFunction& transfer)
    {
        TransferGUIStyle(style, transfer);
    }
};
} // namespace Tarne
