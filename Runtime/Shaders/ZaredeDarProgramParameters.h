#pragma once
// The shader system's holder of one compiled program variant's bindings: its uniform lists and the
// vertex inputs it reads. A program keeps one parameter record; the OpenGL ES 2.0 GLSL program asks
// for one per fog variant (none, linear, exponential, exponential squared) and fills them as it links
// each variant.

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Shaders/GpuProgramParameters.h"

#include <array>

namespace Tarne
{
class ZaredeDarProgramParameters
{
public:
    static constexpr int kFogVariantCount = 4;

    // From now on GetParams(v) answers a record of its own for each fog variant v. Records filled
    // before are kept: variant 0's is the one record used so far.
    void PrepareFogVariantParameters() { m_HasFogVariants = true; }
    bool HasFogVariantParameters() const { return m_HasFogVariants; }

    // The record of fog variant `variant` (0 to 3); every variant shares record 0 until
    // PrepareFogVariantParameters, and variants outside 0 to 3 read record 0.
    GpuProgramParameters& GetParams(int variant) { return m_Params[RecordIndex(variant)]; }
    const GpuProgramParameters& GetParams(int variant) const { return m_Params[RecordIndex(variant)]; }

    ChannelAssigns& GetChannels() { return m_Channels; }
    const ChannelAssigns& GetChannels() const { return m_Channels; }

private:
    int RecordIndex(int variant) const
    {
        return m_HasFogVariants && variant > 0 && variant < kFogVariantCount ? variant : 0;
    }

    std::array<GpuProgramParameters, kFogVariantCount> m_Params;
    ChannelAssigns m_Channels;
    bool m_HasFogVariants = false;
};
} // namespace Tarne
