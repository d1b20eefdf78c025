/*
 * Moves a skinned renderer's bones, root bone and mesh between managed objects and the native
 * renderer. Each call first resolves its receiver and does nothing more when that gives null. Bone
 * lists are positional in both directions: an empty slot crosses as a null element or an ID of 0
 * and is not dropped, so the later bones keep their indices.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/SkinnedMeshRendererBindings.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Runtime/Scripting/ScriptingUtility.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include <vector>

namespace Tarne
{
ScriptingArrayPtr SkinnedMeshRenderer_CUSTOM_get_bones(ScriptingObjectPtr self)
{
    SkinnedMeshRenderer* renderer = Scripting::ToNativeObjectOrThrow<SkinnedMeshRenderer>(self);
    if (renderer == nullptr)
        return nullptr;
    const SkinnedMeshRenderer::BoneArray& bones = renderer->GetBones();
    MonoArray* array = mono_array_new(mono_domain_get(), Scripting::ClassForClassID(Transform::kClassID), bones.size());
    if (array == nullptr)
        return nullptr;
    // A new managed array starts out as nulls, so skipping a bone that does not resolve leaves
    // null in its slot: three bones with the second gone give transform, null, transform.
    for (size_t i = 0; i < bones.size(); ++i)
        if (Transform* bone = bones[i].Deref())
            mono_array_setref(array, i, Scripting::GetOrCreateManagedObject(bone));
    return array;
}

void SkinnedMeshRenderer_CUSTOM_set_bones(ScriptingObjectPtr self, ScriptingArrayPtr value)
{
    SkinnedMeshRenderer* renderer = Scripting::ToNativeObjectOrThrow<SkinnedMeshRenderer>(self);
    if (renderer == nullptr)
        return;
    std::vector<int> ids;
    // A null array counts as an empty one and sets an empty bone list.
    const size_t count = value != nullptr ? size_t(Scripting::GetArrayLength(value)) : 0;
    ids.reserve(count);
    for (size_t i = 0; i < count; ++i)
    {
        // A null element must not raise, it becomes 0: a transform with ID 12 followed by null
        // gives 12, 0.
        Transform* bone = Scripting::ToNativeObject<Transform>(mono_array_get(value, MonoObject*, i));
        ids.push_back(bone != nullptr ? bone->GetInstanceID() : 0);
    }
    renderer->SetBones(ids);
}

ScriptingObjectPtr SkinnedMeshRenderer_CUSTOM_get_rootBone(ScriptingObjectPtr self)
{
    SkinnedMeshRenderer* renderer = Scripting::ToNativeObjectOrThrow<SkinnedMeshRenderer>(self);
    Transform* root = renderer != nullptr ? renderer->GetRootBone().Deref() : nullptr;
    return root != nullptr ? Scripting::GetOrCreateManagedObject(root) : nullptr;
}

void SkinnedMeshRenderer_CUSTOM_set_rootBone(ScriptingObjectPtr self, ScriptingObjectPtr value)
{
    if (SkinnedMeshRenderer* renderer = Scripting::ToNativeObjectOrThrow<SkinnedMeshRenderer>(self))
        renderer->SetRootBone(PPtr<Transform>(Scripting::ToNativeObject<Transform>(value)));
}

void SkinnedMeshRenderer_CUSTOM_set_sharedMesh(ScriptingObjectPtr self, ScriptingObjectPtr value)
{
    if (SkinnedMeshRenderer* renderer = Scripting::ToNativeObjectOrThrow<SkinnedMeshRenderer>(self))
        renderer->SetMesh(Scripting::ToNativeObject<Mesh>(value));
}

void SkinnedMeshRenderer_CUSTOM_BakeMesh(ScriptingObjectPtr self, ScriptingObjectPtr mesh)
{
    SkinnedMeshRenderer* renderer = Scripting::ToNativeObjectOrThrow<SkinnedMeshRenderer>(self);
    if (renderer == nullptr)
        return;
    // Unlike set_sharedMesh, which passes a null mesh on, baking needs a target to write into, so
    // a null mesh raises.
    if (Mesh* target = Scripting::ToNativeObjectOrThrow<Mesh>(mesh))
        renderer->BakeMesh(*target);
}
} // namespace Tarne
