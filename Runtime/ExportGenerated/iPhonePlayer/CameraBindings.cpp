/*
 * Lets managed scripts read and drive native cameras, and lets a native camera cull call back into
 * the scripts. An instance call first resolves its managed wrapper through Self, then works on the
 * Camera it gets, or gives a neutral result when there is none. The point conversions share that
 * path through ConvertPoint. Two static queries go the other way and turn native cameras into
 * managed objects. InstallTerrainCullCallback has to run before a cull can reach CullTerrains.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/CameraBindings.h"

#include "Runtime/BaseClasses/GameObjectQueries.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Runtime/Scripting/ScriptingUtility.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include <cmath>
#include <vector>

namespace Tarne
{
namespace
{
// Callers that use the camera still test the result for null, so a failed lookup ends in a default
// value or a skipped write, not in a member call on null.
Camera* Self(ScriptingObjectPtr self)
{
    return Scripting::ToNativeObjectOrThrow<Camera>(self);
}

// The converter runs before this returns, so the lambdas may capture the script's position pointer
// by reference. Without a camera the converter is not run and the position is not read; the result
// is the zero vector.
template <class Convert>
Vector3f ConvertPoint(ScriptingObjectPtr self, Convert convert)
{
    Camera* camera = Self(self);
    return camera != nullptr ? convert(*camera) : Vector3f(0.0f, 0.0f, 0.0f);
}

void CullTerrains(uint32_t cullingMask)
{
    // The method is looked up on each cull instead of once at installation, so the hook may be in
    // place before the scripts offer the method.
    ScriptingMethod* method = Scripting::GetCommonMethod(kCommonCullAllTerrains);
    if (method == nullptr)
        return;
    ScriptingInvocation invocation(method);
    // The mask crosses as a signed int with the same bits: 0xFFFFFFFF arrives in the script as -1.
    invocation.Arguments().AddInt(int32_t(cullingMask));
    invocation.Invoke();
}
} // namespace

int Camera_CUSTOM_get_cullingMask(ScriptingObjectPtr self)
{
    Camera* camera = Self(self);
    return camera != nullptr ? static_cast<int>(camera->GetCullingMask()) : 0;
}

void Camera_CUSTOM_set_cullingMask(ScriptingObjectPtr self, int mask)
{
    // A script's -1 becomes 0xFFFFFFFF here, which sets all 32 bits; the getter's cast turns it
    // back into -1.
    if (Camera* camera = Self(self))
        camera->SetCullingMask(static_cast<uint32_t>(mask));
}

int Camera_CUSTOM_get_eventMask(ScriptingObjectPtr self)
{
    Camera* camera = Self(self);
    return camera != nullptr ? static_cast<int>(camera->GetEventMask()) : 0;
}

void Camera_CUSTOM_set_eventMask(ScriptingObjectPtr self, int mask)
{
    if (Camera* camera = Self(self))
        camera->SetEventMask(static_cast<uint32_t>(mask));
}

int Camera_CUSTOM_get_clearFlags(ScriptingObjectPtr self)
{
    Camera* camera = Self(self);
    return camera != nullptr ? static_cast<int>(camera->GetClearFlags()) : 0;
}

void Camera_CUSTOM_INTERNAL_get_pixelRect(ScriptingObjectPtr self, Rectf* value)
{
    // Without a camera the caller's rectangle is left as it was, so it is not a usable result
    // then.
    if (Camera* camera = Self(self))
        *value = camera->GetCameraRect(true);
}

// Width and height come from the same GetCameraRect(true) call as pixelRect, so the three
// properties agree with each other.
float Camera_CUSTOM_get_pixelWidth(ScriptingObjectPtr self)
{
    Camera* camera = Self(self);
    return camera != nullptr ? camera->GetCameraRect(true).width : 0.0f;
}

float Camera_CUSTOM_get_pixelHeight(ScriptingObjectPtr self)
{
    Camera* camera = Self(self);
    return camera != nullptr ? camera->GetCameraRect(true).height : 0.0f;
}

// The wrapper is resolved only for the check that the lookup makes; the camera itself is dropped
// and the answer is null either way.
ScriptingObjectPtr Camera_CUSTOM_get_targetTexture(ScriptingObjectPtr self)
{
    // No render texture resolves until render textures are engine objects.
    Self(self);
    return nullptr;
}

Vector3f Camera_CUSTOM_INTERNAL_CALL_WorldToScreenPoint(ScriptingObjectPtr self, const Vector3f* position)
{
    return ConvertPoint(self, [&](const Camera& camera) { return camera.WorldToScreenPoint(*position); });
}

Vector3f Camera_CUSTOM_INTERNAL_CALL_WorldToViewportPoint(ScriptingObjectPtr self, const Vector3f* position)
{
    return ConvertPoint(self, [&](const Camera& camera) { return camera.WorldToViewportPoint(*position); });
}

Vector3f Camera_CUSTOM_INTERNAL_CALL_ViewportToWorldPoint(ScriptingObjectPtr self, const Vector3f* position)
{
    return ConvertPoint(self, [&](const Camera& camera) { return camera.ViewportToWorldPoint(*position); });
}

Vector3f Camera_CUSTOM_INTERNAL_CALL_ScreenToWorldPoint(ScriptingObjectPtr self, const Vector3f* position)
{
    return ConvertPoint(self, [&](const Camera& camera) { return camera.ScreenToWorldPoint(*position); });
}

Vector3f Camera_CUSTOM_INTERNAL_CALL_ScreenToViewportPoint(ScriptingObjectPtr self, const Vector3f* position)
{
    return ConvertPoint(self, [&](const Camera& camera) { return camera.ScreenToViewportPoint(*position); });
}

Ray Camera_CUSTOM_INTERNAL_CALL_ScreenPointToRay(ScriptingObjectPtr self, const Vector3f* position)
{
    Camera* camera = Self(self);
    // The fallback ray starts at the origin and points along +z, so even a failed call returns a
    // direction of length one.
    if (camera == nullptr)
        return Ray{Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 1.0f)};
    // Only x and y of the position take part; z has no effect on the ray.
    return camera->ScreenPointToRay(position->x, position->y);
}

ScriptingObjectPtr Camera_CUSTOM_get_main()
{
    return Scripting::GetOrCreateManagedObject(FindMainCamera());
}

// Onscreen cameras come first, then offscreen ones: with two onscreen and one offscreen, the
// offscreen camera is at index 2. Without a render manager the result is an empty array; null is
// returned only when the managed Camera class is not found.
ScriptingArrayPtr Camera_CUSTOM_get_allCameras()
{
    // Ids are copied out first, so the manager's lists are not being walked while managed objects
    // are created below.
    std::vector<int> ids;
    if (const RenderManager* manager = GetRenderManagerPtr())
    {
        ids.assign(manager->GetOnscreenCameras().begin(), manager->GetOnscreenCameras().end());
        ids.insert(ids.end(), manager->GetOffscreenCameras().begin(), manager->GetOffscreenCameras().end());
    }
    ScriptingClassPtr klass = Scripting::GetCommonClass(kCommonCamera);
    if (klass == nullptr)
        return nullptr;
    // The length is fixed by the id count, so an id that no longer resolves to a camera still
    // takes up its slot. Elements are stored with mono_array_setref because they are object
    // references the collector must know about.
    MonoArray* array = mono_array_new(mono_domain_get(), klass, ids.size());
    for (size_t i = 0; i < ids.size(); ++i)
        mono_array_setref(array, i,
                          Scripting::GetOrCreateManagedObject(dynamic_pptr_cast<Camera>(Object::FindLoadedObject(ids[i]))));
    return array;
}

void Camera_CUSTOM_set_layerCullDistances(ScriptingObjectPtr self, ScriptingArrayPtr distances)
{
    Camera* camera = Self(self);
    if (camera == nullptr)
        return;
    if (distances == nullptr)
    {
        Scripting::RaiseNullReferenceExceptionWithMessage("(null)");
        return;
    }
    // The setter below gets a bare pointer without a count, so this test is what keeps it from
    // reading past the end of a shorter array.
    if (Scripting::GetArrayLength(distances) != kCullingLayerCount)
    {
        Scripting::RaiseTarneException(" Array needs to contain exactly 32 floats for layerCullDistances.");
        return;
    }
    camera->SetLayerCullDistances(reinterpret_cast<const float*>(mono_array_addr_with_size(distances, sizeof(float), 0)));
}

void InstallTerrainCullCallback()
{
    Camera::SetTerrainCullHook(&CullTerrains);
}
} // namespace Tarne
