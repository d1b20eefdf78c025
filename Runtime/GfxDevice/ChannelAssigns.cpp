/*
 * Matches vertex channel names to channels and keeps, for each program input, the channel that
 * feeds it. Bind and Unbind edit the m_Channels array, and Recalculate then rebuilds both bit maps
 * and the wired flag from it, so an edit that skipped Recalculate would leave them stale.
 */
#include "Runtime/GfxDevice/ChannelAssigns.h"

namespace Tarne
{
namespace
{
// The input each channel feeds when a program takes its channels the usual way.
constexpr VertexComponent kUsualTarget[kShaderChannelCount] = {kVertexCompVertex, kVertexCompNormal,
    kVertexCompColor, kVertexCompTexCoord0, kVertexCompTexCoord1, static_cast<VertexComponent>(7)};

// The order must follow ShaderChannel, since GetSourceChannel casts the matching index to it.
constexpr const char* kShaderChannelNames[kShaderChannelCount] = {
    "VERTEX", "NORMAL", "COLOR", "TEXCOORD", "TEXCOORD1", "TANGENT",
};

bool EqualsUpperCase(const char* text, const char* upper)
{
    for (; *text != '\0' && *upper != '\0'; ++text, ++upper)
    {
        const char c = (*text >= 'a' && *text <= 'z') ? static_cast<char>(*text - 'a' + 'A') : *text;
        if (c != *upper)
            return false;
    }
    // Equal only when both texts end together: "texcoord" against "TEXCOORD1" stops with a
    // terminator facing '1'.
    return *text == *upper;
}
} // namespace

ShaderChannel GetSourceChannel(const char* name)
{
    if (name == nullptr)
        return kShaderChannelNone;
    for (int c = 0; c < kShaderChannelCount; ++c)
        if (EqualsUpperCase(name, kShaderChannelNames[c]))
            return static_cast<ShaderChannel>(c);
    return kShaderChannelNone;
}

void ChannelAssigns::Bind(ShaderChannel source, VertexComponent target)
{
    if (source < 0 || source >= kShaderChannelCount || target < 0 || target >= kVertexCompCount)
        return;
    m_Channels[target] = source;
    Recalculate();
}

void ChannelAssigns::Unbind(VertexComponent target)
{
    if (target < 0 || target >= kVertexCompCount)
        return;
    const uint32_t sources = m_SourceMap;
    m_Channels[target] = kShaderChannelNone;
    Recalculate();
    m_SourceMap |= sources;
}

void ChannelAssigns::Recalculate()
{
    m_TargetMap = 0;
    m_SourceMap = 0;
    m_DirectlyWired = true;
    for (int target = 0; target < kVertexCompCount; ++target)
    {
        const int source = m_Channels[target];
        if (source < 0)
            continue;
        m_TargetMap |= 1u << target;
        m_SourceMap |= 1u << source;
        // Normal (1) feeding input 3 adds 2 to the source map and 8 to the target map and stays
        // wired; colour (2) feeding input 5 clears the flag.
        if (kUsualTarget[source] != target)
            m_DirectlyWired = false;
    }
}
} // namespace Tarne
