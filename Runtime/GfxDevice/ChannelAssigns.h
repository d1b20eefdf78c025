#pragma once
// Which vertex channel feeds which input of a shader pass. A program records its assignments once
// when it binds its attributes; the batched draw queue compares passes by the record's address, and
// the batching routines copy it whole.

#include "Runtime/GfxDevice/VertexBufferData.h"

#include <array>
#include <cstdint>

namespace Tarne
{
// Vertex channels of a mesh, as in VertexBufferData.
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

// Program inputs. 4 is unused; 5 to 12 are texture coordinates 0 to 7, 13 to 28 generic
// attributes 0 to 15 (which no device feeds yet).
enum VertexComponent : int8_t
{
    kVertexCompNone = -1,
    kVertexCompVertex = 1,
    kVertexCompColor = 2,
    kVertexCompNormal = 3,
    kVertexCompTexCoord0 = 5,
    kVertexCompTexCoord1 = 6,
    kVertexCompTexCoord7 = 12,
    kVertexCompAttrib0 = 13,
    kVertexCompCount = 29,
};
static_assert(kVertexCompCount <= 32, "the target map has a bit per input");

// The channel named "VERTEX", "NORMAL", "COLOR", "TEXCOORD", "TEXCOORD1" or "TANGENT", compared
// without regard to ASCII case; kShaderChannelNone for any other text and for null.
ShaderChannel GetSourceChannel(const char* name);

class ChannelAssigns
{
public:
    // Records that `source` feeds `target`; a later assignment to the same input replaces it.
    void Bind(ShaderChannel source, VertexComponent target);
    // Frees the input; its channel stays in the source map (another input may still read it).
    void Unbind(VertexComponent target);
    void Clear() { *this = ChannelAssigns(); }

    uint32_t GetTargetMap() const { return m_TargetMap; }      // bit k: input k is fed
    uint32_t GetSourceMap() const { return m_SourceMap; }      // bit c: channel c feeds some input
    bool IsDirectlyWired() const { return m_DirectlyWired; } // every source feeds its usual input
    // kShaderChannelNone for an input outside the enumeration.
    ShaderChannel GetSourceForTarget(VertexComponent target) const
    {
        return target >= 0 && target < kVertexCompCount ? static_cast<ShaderChannel>(m_Channels[target])
                                                        : kShaderChannelNone;
    }

    friend bool operator==(const ChannelAssigns&, const ChannelAssigns&) = default;

private:
    void Recalculate();

    static constexpr std::array<int8_t, kVertexCompCount> kUnassigned = [] {
        std::array<int8_t, kVertexCompCount> channels{};
        channels.fill(kShaderChannelNone);
        return channels;
    }();

    uint32_t m_TargetMap = 0;
    uint32_t m_SourceMap = 0;
    std::array<int8_t, kVertexCompCount> m_Channels = kUnassigned;
    bool m_DirectlyWired = true;
};
} // namespace Tarne
