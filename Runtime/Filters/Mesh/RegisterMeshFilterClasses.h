#pragma once

namespace Tarne
{
// MeshFilter and MeshRenderer; after the mesh and camera classes.
void RegisterMeshFilterClasses();
} // namespace Tarne
