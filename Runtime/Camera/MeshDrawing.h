#pragma once
// Drawing one sub-mesh of a mesh through its vertex buffer, for the mesh renderers and text
// meshes. An index past the last sub-mesh draws the last one; a mesh without sub-meshes draws
// nothing.

#include <cstdint>

namespace Tarne
{
class ChannelAssigns;
class Mesh;
class VBO;

// The sub-mesh an index names after clamping to the last one; -1 when the mesh has none.
int ClampSubMeshIndex(const Mesh& mesh, int subMeshIndex);

void DrawVBOSubset(VBO& vbo, const Mesh& mesh, const ChannelAssigns& channels, int subMeshIndex);
// Through the mesh's shared buffer for the channels the assignment reads; nothing without one.
void DrawMeshSubset(const ChannelAssigns& channels, Mesh& mesh, int subMeshIndex);
} // namespace Tarne
