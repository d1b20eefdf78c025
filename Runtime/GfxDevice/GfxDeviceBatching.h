#pragma once
// Limits and process-wide resources of the device's static and dynamic batching and skinning
// jobs (the GfxDevice members are defined in GfxDeviceBatching.cpp).

#include <cstdint>

namespace Tarne
{
// Capacity of the static batch's index scratch, in 16-bit indices. Callers keep a batch's index
// total, strip joins included (at most 3 per strip mesh), within it; StaticBatchMesh refuses a
// mesh that would not fit.
constexpr uint32_t kStaticBatchIndexLimit = 0xC000;
uint32_t GetStaticBatchIndexLimit();

// Highest vertex count one dynamic batch can address with 16-bit indices.
constexpr uint32_t kDynamicBatchVertexLimit = 0x10000;

// Frees the static batch's index scratch and the skin job records; the device's destructor calls
// it. No batch or skinning group may be open.
void ReleaseBatchingResources();
} // namespace Tarne
