/*
 * Translates channel names and records which mesh channel feeds each vertex input. Bind updates
 * the per-input table, both masks and the direct-wiring flag together, so they must not be changed
 * separately.
 */
#include "Runtime/Shaders/ChannelAssigns.h"

#include <algorithm>
#include <iterator>

namespace Tarne
{
namespace
{
constexpr const char* kShaderChannelNames[kShaderChannelCount] = {
    "VERTEX", "NORMAL", "COLOR", "TEXCOORD", "TEXCOORD1", "TANGENT",
};

// Indexed by ShaderChannel, like the names above, so both must follow that enumeration's order;
// the tangent, 5, goes to texture coordinate 2.
constexpr VertexComponent kUsualInput[kShaderChannelCount] = {
    kVertexCompVertex, kVertexCompNormal, kVertexCompColor, kVertexCompTexCoord0, kVertexCompTexCoord1,
    kVertexCompTexCoord2,
};

bool EqualsUpperCase(const char* text, const char* upper)
{
    for (; *text != '\0' && *upper != '\0'; ++text, ++upper)
    {
        const char c = (*text >= 'a' && *text <= 'z') ? static_cast<char>(*text - 'a' + 'A') : *text;
        if (c != *upper)
            return false;
    }
    // Both texts must end together: "TEXCOORD" against "TEXCOORD1" compares the terminator with
    // '1' and fails.
    return *text == *upper;
}
} // namespace

ShaderChannel ShaderChannelFromName(const char* name)
{
    if (name == nullptr)
        return kShaderChannelNone;
    for (int c = 0; c < kShaderChannelCount; ++c)
        if (EqualsUpperCase(name, kShaderChannelNames[c]))
            return static_cast<ShaderChannel>(c);
    return kShaderChannelNone;
}

ChannelAssigns::ChannelAssigns()
{
    std::fill(std::begin(m_Channels), std::end(m_Channels), kShaderChannelNone);
}

void ChannelAssigns::Bind(ShaderChannel source, VertexComponent target)
{
    if (source < 0 || source >= kShaderChannelCount || target < 0 || target >= kVertexCompCount)
        return;
    m_Channels[target] = source;
    m_TargetMap |= 1u << target;
    m_SourceMap |= 1u << source;
    // Once false this stays false, even if the input is later rebound to its usual channel.
    // Equality compares it too, so binding history can make two objects differ.
    m_DirectlyWired = m_DirectlyWired && kUsualInput[source] == target;
}

ShaderChannel ChannelAssigns::GetSourceForTarget(VertexComponent target) const
{
    return target >= 0 && target < kVertexCompCount ? m_Channels[target] : kShaderChannelNone;
}
} // namespace Tarne
