/*
 * Draws one sub-mesh of a mesh: the index is clamped into range, then the sub-mesh's index and
 * vertex ranges go to the vertex buffer.
 */
#include "Runtime/Camera/MeshDrawing.h"

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Mesh/Mesh.h"

namespace Tarne
{
int ClampSubMeshIndex(const Mesh& mesh, int subMeshIndex)
{
    const uint32_t count = mesh.GetSubMeshCount();
    if (count == 0)
        return -1;
    // Unsigned, so a negative index clamps to the last sub-mesh as a large one does.
    const uint32_t index = static_cast<uint32_t>(subMeshIndex);
    // With 3 sub-meshes, index 7 gives 2.
    return static_cast<int>(index < count ? index : count - 1);
}

// The buffer must hold this mesh's data, since the ranges come from the mesh.
void DrawVBOSubset(VBO& vbo, const Mesh& mesh, const ChannelAssigns& channels, int subMeshIndex)
{
    const int index = ClampSubMeshIndex(mesh, subMeshIndex);
    if (index < 0)
        return;
    const SubMesh& subMesh = mesh.GetSubMesh(static_cast<uint32_t>(index));
    vbo.DrawVBO(channels, subMesh.firstByte, subMesh.indexCount, static_cast<GfxPrimitiveType>(subMesh.topology),
        subMesh.firstVertex, subMesh.vertexCount);
}

void DrawMeshSubset(const ChannelAssigns& channels, Mesh& mesh, int subMeshIndex)
{
    // Without a shared buffer for these channels, nothing is drawn.
    if (VBO* vbo = mesh.GetSharedVBO(channels.GetSourceMap()))
        DrawVBOSubset(*vbo, mesh, channels, subMeshIndex);
}
} // namespace Tarne
