/*
 * Sums face normals through the index list and scales each sum to unit length. The sums build up
 * in the output itself, so it has to be zeroed first.
 */
#include "Runtime/Mesh/TriangleNormals.h"

#include <cmath>

namespace Tarne
{
void AccumulateTriangleNormals(StrideIterator<Vector3f> positions, uint32_t vertexCount, const uint32_t* triangles,
                               uint32_t triangleCount, StrideIterator<Vector3f> normals)
{
    for (uint32_t v = 0; v < vertexCount; ++v)
        normals[v] = Vector3f(0.0f, 0.0f, 0.0f);
    for (uint32_t t = 0; t < triangleCount; ++t)
    {
        const uint32_t i0 = triangles[3 * t], i1 = triangles[3 * t + 1], i2 = triangles[3 * t + 2];
        const Vector3f p0 = positions[i0];
        const Vector3f a = positions[i1] - p0;
        const Vector3f b = positions[i2] - p0;
        const Vector3f n = Cross(a, b);
        normals[i0] = normals[i0] + n;
        normals[i1] = normals[i1] + n;
        normals[i2] = normals[i2] + n;
    }
    for (uint32_t v = 0; v < vertexCount; ++v)
    {
        const Vector3f n = normals[v];
        const float squared = SqrMagnitude(n);
        // A zero sum, left by no triangle or by faces that cancel out, would divide by zero here.
        if (squared != 0.0f)
            normals[v] = n * (1.0f / std::sqrt(squared));
    }
}
} // namespace Tarne
