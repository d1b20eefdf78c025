#pragma once
// One mesh built from several: the vertices of every valid source are concatenated into the
// target (transformed when asked) and its triangles go into one merged sub-mesh or one sub-mesh
// per source. A source is valid when its mesh is there, has vertices and names one of its
// sub-meshes. Indices are 16-bit: a combination of more than 65,535 vertices is refused before the
// target changes. Main thread only.

#include "Runtime/Utilities/Matrix4x4f.h"
#include "Runtime/Utilities/Vector4f.h"

#include <cstdint>
#include <vector>

namespace Tarne
{
class Mesh;

struct CombineInstance
{
    Mesh* mesh = nullptr; // may be null
    int32_t subMeshIndex = 0;
    Matrix4x4f transform = IdentityTransform();
    // Scale x, scale y, offset x, offset y of the second UV set.
    Vector4f lightmapTilingOffset = Vector4f(1.0f, 1.0f, 0.0f, 0.0f);
    int32_t vertexOffset = 0; // only with explicit offsets

    static Matrix4x4f IdentityTransform()
    {
        Matrix4x4f m;
        return m.SetIdentity();
    }
};
using CombineInstances = std::vector<CombineInstance>;

// Largest vertex count of a combined mesh: every vertex must be reachable by a 16-bit index.
constexpr uint32_t kMaxCombinedVertices = 65535;

// False, with the target unchanged, when the target or a source cannot be read or the result would
// not fit 16-bit indices; the reasons are logged.
bool CombineMeshes(const CombineInstances& instances, Mesh& target, bool mergeSubMeshes, bool useMatrices);
void CombineMeshVertices(const CombineInstances& instances, Mesh& target, bool useMatrices);
void CombineMeshIndices(const CombineInstances& instances, Mesh& target, bool mergeSubMeshes,
                        bool explicitOffsets = false);
} // namespace Tarne
