#pragma once
// Which vertex channel of a mesh feeds which vertex input of a shader pass. Programs fill one when
// their attributes are bound; the vertex buffers read it to enable and point the inputs; the batched
// draw queue compares two of them to decide whether draws share a batch.

#include "Runtime/GfxDevice/VertexBufferData.h"

#include <cstdint>

namespace Tarne
{
// The mesh's vertex channels, in the order of VertexBufferData's channel records.
enum ShaderChannel : int8_t
{
    kShaderChannelNone = -1,
    kShaderChannelVertex = 0,
    kShaderChannelNormal = 1,
    kShaderChannelColor = 2,
    kShaderChannelTexCoord0 = 3,
    kShaderChannelTexCoord1 = 4,
    kShaderChannelTangent = 5,
};
static_assert(kShaderChannelTangent + 1 == kShaderChannelCount);

// Vertex inputs of a program. 4 is the generic texture coordinate of the shader language and is never
// fed; 5 + n is texture unit n's coordinates; 13 to 28 are generic attributes.
enum VertexComponent : int8_t
{
    kVertexCompNone = -1,
    kVertexCompVertex = 1,
    kVertexCompColor = 2,
    kVertexCompNormal = 3,
    kVertexCompTexCoord = 4,
    kVertexCompTexCoord0 = 5,
    kVertexCompTexCoord1 = 6,
    kVertexCompTexCoord2 = 7,
    kVertexCompTexCoord7 = 12,
    kVertexCompAttrib0 = 13,
    kVertexCompAttrib15 = 28,
    kVertexCompCount = 29,
};

// The channel named "VERTEX", "NORMAL", "COLOR", "TEXCOORD", "TEXCOORD1" or "TANGENT", compared
// without regard to ASCII case; kShaderChannelNone for any other text and for null.
ShaderChannel ShaderChannelFromName(const char* name);

class ChannelAssigns
{
public:
    ChannelAssigns();

    // Records that `source` feeds `target`, replacing what fed it before (the earlier source's bit stays
    // in the source mask). Values outside the two enumerations are ignored.
    void Bind(ShaderChannel source, VertexComponent target);

    // Bit t for every assigned VertexComponent t.
    uint32_t GetTargetMap() const { return m_TargetMap; }
    // Bit c for every ShaderChannel c that feeds some input.
    uint32_t GetSourceMap() const { return m_SourceMap; }
    ShaderChannel GetSourceForTarget(VertexComponent target) const;
    // True while every assignment is a channel's usual input: Vertex -> 1, Color -> 2, Normal -> 3,
    // TexCoord0 -> 5, TexCoord1 -> 6, Tangent -> 7. True when nothing is assigned.
    bool IsDirectlyWired() const { return m_DirectlyWired; }
    bool IsEmpty() const { return m_TargetMap == 0; }

    friend bool operator==(const ChannelAssigns&, const ChannelAssigns&) = default;

private:
    uint32_t m_TargetMap = 0;
    uint32_t m_SourceMap = 0;
    ShaderChannel m_Channels[kVertexCompCount]; // per target; kShaderChannelNone when unassigned
    bool m_DirectlyWired = true;
};
} // namespace Tarne
