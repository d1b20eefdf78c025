/*
 * Supplies the parts of the null device that need real objects: cached state objects, a dynamic
 * vertex buffer that refuses all chunks, and presenting through the shell. State requests go
 * through one template that looks the description up in a map and creates the object on first use.
 */
#include "Runtime/GfxDevice/NullGfxDevice.h"

#include "Runtime/GfxDevice/GfxDeviceShell.h"

namespace Tarne
{
namespace
{
// Refuses every chunk: nothing is written and nothing drawn.
class NullDynamicVBO final : public DynamicVBO
{
public:
    bool GetChunk(uint32_t, uint32_t, uint32_t, DynamicVBODrawMode, void** outVertices, void** outIndices) override
    {
        // Clears the caller's pointers as well, so a caller that ignores the false result holds
        // null and no stale address.
        if (outVertices != nullptr)
            *outVertices = nullptr;
        if (outIndices != nullptr)
            *outIndices = nullptr;
        return false;
    }
    void ReleaseChunk(uint32_t, uint32_t) override {}
    void DrawChunk(const ChannelAssigns&) override {}
};

template <class Desc, class Object>
Object* FindOrAdd(std::map<Desc, std::unique_ptr<Object>>& cache, const Desc& desc)
{
    // operator[] inserts a null entry for a new description, which the test below then fills.
    // Equal descriptions therefore share one object.
    std::unique_ptr<Object>& entry = cache[desc];
    if (entry == nullptr)
    {
        entry = std::make_unique<Object>();
        entry->sourceState = desc;
    }
    return entry.get();
}
} // namespace

NullGfxDevice::NullGfxDevice()
{
    m_Identity.SetIdentity();
    // Makes the device report the ES 2.0 kind, for which "!!GLES" texts count as supported.
    m_Renderer = kGfxRendererOpenGLES20;
}

NullGfxDevice::~NullGfxDevice() = default;

DeviceBlendState* NullGfxDevice::CreateBlendState(const GfxBlendState& state)
{
    return FindOrAdd(m_BlendStates, state);
}

DeviceDepthState* NullGfxDevice::CreateDepthState(const GfxDepthState& state)
{
    return FindOrAdd(m_DepthStates, state);
}

DeviceStencilState* NullGfxDevice::CreateStencilState(const GfxStencilState& state)
{
    return FindOrAdd(m_StencilStates, state);
}

DeviceRasterState* NullGfxDevice::CreateRasterState(const GfxRasterState& state)
{
    return FindOrAdd(m_RasterStates, state);
}

DynamicVBO& NullGfxDevice::GetDynamicVBO()
{
    if (m_DynamicVBO == nullptr)
        m_DynamicVBO = std::make_unique<NullDynamicVBO>();
    return *m_DynamicVBO;
}

void NullGfxDevice::PresentFrame()
{
    GetGfxDeviceShell().presentFrame();
}
} // namespace Tarne
