#pragma once
// CPU transform of a range of mesh vertices into the vertex layout of the dynamic buffer, for
// dynamic batching: the channels of a mask interleaved in channel order, each with its
// GetDefaultChannelByteSize (position 12, normal 12, colour 4, texture coordinates 8 and 8,
// tangent 16). Positions are transformed as points; normals and tangents as directions by the 3x3
// part divided by the length of its first column, which keeps them unit under uniform scale
// (tangent w copied); colours and texture coordinates are copied bit for bit. A
// channel of the mask that the mesh lacks is written as zeros.

#include "Runtime/GfxDevice/VertexBufferData.h"
#include "Runtime/Utilities/VertexTransformKernels.h"

#include <cstdint>

namespace Tarne
{
struct Matrix4x4f;

// Bytes of one destination vertex holding the channels of channelMask (bits above 5 ignored).
uint32_t GetDynamicVertexStride(uint32_t channelMask);

// Checks that vertices [firstVertex, firstVertex + count) of every channel in channelMask lie in
// the source's data and have a format this transform reads (float positions, normals, tangents
// and texture coordinates; 4-byte colours). On failure returns false with the reason in error.
bool CanTransformVertices(const VertexBufferData& source, uint32_t channelMask, uint32_t firstVertex,
    uint32_t count, const char*& error);

// Writes count * GetDynamicVertexStride(channelMask) bytes at destination. The range must have
// passed CanTransformVertices.
void TransformVerticesStrided(const Matrix4x4f& matrix, const VertexBufferData& source, uint32_t channelMask,
    uint32_t firstVertex, uint32_t count, void* destination);
} // namespace Tarne
