#pragma once
// Smooth vertex normals from triangles: each triangle adds its unnormalised face normal (so larger
// triangles weigh more) to its three vertices, then every normal is normalised; a normal no
// triangle touched stays zero.

#include "Runtime/Mesh/VertexData.h"
#include "Runtime/Utilities/Vector3f.h"

#include <cstdint>

namespace Tarne
{
// Every triangle index must be below vertexCount.
void AccumulateTriangleNormals(StrideIterator<Vector3f> positions, uint32_t vertexCount, const uint32_t* triangles,
                               uint32_t triangleCount, StrideIterator<Vector3f> normals);
} // namespace Tarne
