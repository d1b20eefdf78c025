/*
 * Connects a script's mesh property to the native MeshFilter: reading returns the filter's
 * instantiated mesh, writing replaces its shared mesh pointer.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/MeshFilterBindings.h"

#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"

namespace Tarne
{
ScriptingObjectPtr MeshFilter_CUSTOM_get_mesh(ScriptingObjectPtr self)
{
    MeshFilter* filter = Scripting::ToNativeObjectOrThrow<MeshFilter>(self);
    if (filter == nullptr)
        return nullptr;
    Mesh* mesh = filter->GetInstantiatedMesh();
    return mesh != nullptr ? Scripting::ObjectToScriptingObject(mesh) : nullptr;
}

void MeshFilter_CUSTOM_set_mesh(ScriptingObjectPtr self, ScriptingObjectPtr value)
{
    // The value uses the plain lookup, not the OrThrow form applied to self, and its result is
    // passed on untested.
    if (MeshFilter* filter = Scripting::ToNativeObjectOrThrow<MeshFilter>(self))
        filter->SetSharedMeshPointer(Scripting::ToNativeObject<Mesh>(value));
}
} // namespace Tarne
