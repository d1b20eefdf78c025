// Placeholder bodies until the batching and skinning code arrives; they batch nothing.
#include "Runtime/GfxDevice/GfxDevice.h"

namespace Tarne
{
void GfxDevice::BeginSkinning(int)
{
}

bool GfxDevice::SkinMesh(const SkinMeshInfo&, VBO*)
{
    return false;
}

void GfxDevice::EndSkinning()
{
}

void GfxDevice::BeginStaticBatching(const ChannelAssigns&, GfxPrimitiveType)
{
}

int GfxDevice::StaticBatchMesh(uint32_t, uint32_t, const IndexBufferData&, uint32_t, uint32_t)
{
    return 0;
}

void GfxDevice::EndStaticBatching(VBO&, const Matrix4x4f&, uint32_t)
{
}

bool GfxDevice::BeginDynamicBatching(const ChannelAssigns&, uint32_t, uint32_t, uint32_t, GfxPrimitiveType)
{
    return false;
}

int GfxDevice::DynamicBatchMesh(const Matrix4x4f&, const VertexBufferData&, uint32_t, uint32_t,
                                const IndexBufferData&, uint32_t, uint32_t)
{
    return 0;
}

void GfxDevice::EndDynamicBatching(uint32_t)
{
}
} // namespace Tarne
