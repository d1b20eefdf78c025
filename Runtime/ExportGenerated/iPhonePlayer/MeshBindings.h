/*
 * Declares the entry points through which managed Mesh code reaches the native mesh, with the
 * managed object as first argument. Booleans travel as MonoBoolean, where any nonzero value counts
 * as true. Array setters take null and empty arrays alike, and array getters answer with length 0
 * when there is nothing to return.
 */
#pragma once
// Internal calls of Mesh: geometry copied between managed arrays and the mesh's channels.
// The property rows bind Mesh accessors directly (PropertyBinders.h), hence the class header.
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Scripting/ScriptingTypes.h"

#include <mono/utils/mono-publib.h>

namespace Tarne
{
// Call once for a new managed object, before any of the calls below.
void Mesh_CUSTOM_Internal_Create(ScriptingObjectPtr self);
void Mesh_CUSTOM_Clear(ScriptingObjectPtr self, MonoBoolean keepVertexLayout);
MonoBoolean Mesh_CUSTOM_get_isReadable(ScriptingObjectPtr self);
// Returns a fresh copy on each call: changing its elements does not change the mesh until the
// array is assigned back. Scripts that loop over vertices should fetch it once.
ScriptingArrayPtr Mesh_CUSTOM_get_vertices(ScriptingObjectPtr self);
void Mesh_CUSTOM_set_vertices(ScriptingObjectPtr self, ScriptingArrayPtr value);
ScriptingArrayPtr Mesh_CUSTOM_get_normals(ScriptingObjectPtr self);
void Mesh_CUSTOM_set_normals(ScriptingObjectPtr self, ScriptingArrayPtr value);
ScriptingArrayPtr Mesh_CUSTOM_get_tangents(ScriptingObjectPtr self);
void Mesh_CUSTOM_set_tangents(ScriptingObjectPtr self, ScriptingArrayPtr value);
ScriptingArrayPtr Mesh_CUSTOM_get_uv(ScriptingObjectPtr self);
void Mesh_CUSTOM_set_uv(ScriptingObjectPtr self, ScriptingArrayPtr value);
ScriptingArrayPtr Mesh_CUSTOM_get_uv2(ScriptingObjectPtr self);
void Mesh_CUSTOM_set_uv2(ScriptingObjectPtr self, ScriptingArrayPtr value);
ScriptingArrayPtr Mesh_CUSTOM_get_colors32(ScriptingObjectPtr self);
void Mesh_CUSTOM_set_colors32(ScriptingObjectPtr self, ScriptingArrayPtr value);
void Mesh_CUSTOM_RecalculateBounds(ScriptingObjectPtr self);
void Mesh_CUSTOM_RecalculateNormals(ScriptingObjectPtr self);
void Mesh_CUSTOM_Optimize(ScriptingObjectPtr self);
ScriptingArrayPtr Mesh_CUSTOM_get_triangles(ScriptingObjectPtr self);
// Collapses the mesh to a single sub-mesh; use SetTriangles to replace one list among several.
void Mesh_CUSTOM_set_triangles(ScriptingObjectPtr self, ScriptingArrayPtr value);
ScriptingArrayPtr Mesh_CUSTOM_GetTriangles(ScriptingObjectPtr self, int subMesh);
void Mesh_CUSTOM_SetTriangles(ScriptingObjectPtr self, ScriptingArrayPtr triangles, int subMesh);
int Mesh_CUSTOM_get_vertexCount(ScriptingObjectPtr self);
int Mesh_CUSTOM_get_subMeshCount(ScriptingObjectPtr self);
// A negative value is logged and leaves the count unchanged.
void Mesh_CUSTOM_set_subMeshCount(ScriptingObjectPtr self, int value);
void Mesh_CUSTOM_MarkDynamic(ScriptingObjectPtr self);
ScriptingArrayPtr Mesh_CUSTOM_get_colors(ScriptingObjectPtr self);
void Mesh_CUSTOM_set_colors(ScriptingObjectPtr self, ScriptingArrayPtr value);
ScriptingArrayPtr Mesh_CUSTOM_GetIndices(ScriptingObjectPtr self, int subMesh);
void Mesh_CUSTOM_SetIndices(ScriptingObjectPtr self, ScriptingArrayPtr indices, int topology, int subMesh);
// Answers 0 both for an unresolved receiver and, after logging, for an index out of range.
int Mesh_CUSTOM_GetTopology(ScriptingObjectPtr self, int subMesh);
ScriptingArrayPtr Mesh_CUSTOM_GetTriangleStrip(ScriptingObjectPtr self, int subMesh);
// The strip is expanded to a triangle list before it is stored, so a later GetTriangleStrip
// computes a strip anew and need not return the same sequence.
void Mesh_CUSTOM_SetTriangleStrip(ScriptingObjectPtr self, ScriptingArrayPtr triangles, int subMesh);
ScriptingArrayPtr Mesh_CUSTOM_get_boneWeights(ScriptingObjectPtr self);
void Mesh_CUSTOM_set_boneWeights(ScriptingObjectPtr self, ScriptingArrayPtr value);
ScriptingArrayPtr Mesh_CUSTOM_get_bindposes(ScriptingObjectPtr self);
void Mesh_CUSTOM_set_bindposes(ScriptingObjectPtr self, ScriptingArrayPtr value);
// The entries in combine must have the 72-byte layout asserted in the source file.
void Mesh_CUSTOM_CombineMeshes(ScriptingObjectPtr self, ScriptingArrayPtr combine, MonoBoolean mergeSubMeshes,
    MonoBoolean useMatrices);
} // namespace Tarne
