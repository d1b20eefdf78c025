#pragma once
// Internal calls of SkinnedMeshRenderer that cross arrays and references; the plain properties are
// property-binder rows. The binder rows name the class's accessors, hence the class header.
#include "Runtime/Filters/Mesh/SkinnedMeshRenderer.h"
#include "Runtime/Scripting/ScriptingTypes.h"

namespace Tarne
{
ScriptingArrayPtr SkinnedMeshRenderer_CUSTOM_get_bones(ScriptingObjectPtr self);
void SkinnedMeshRenderer_CUSTOM_set_bones(ScriptingObjectPtr self, ScriptingArrayPtr value);
ScriptingObjectPtr SkinnedMeshRenderer_CUSTOM_get_rootBone(ScriptingObjectPtr self);
void SkinnedMeshRenderer_CUSTOM_set_rootBone(ScriptingObjectPtr self, ScriptingObjectPtr value);
void SkinnedMeshRenderer_CUSTOM_set_sharedMesh(ScriptingObjectPtr self, ScriptingObjectPtr value);
void SkinnedMeshRenderer_CUSTOM_BakeMesh(ScriptingObjectPtr self, ScriptingObjectPtr mesh);
} // namespace Tarne
