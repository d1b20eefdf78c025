/*
 * Gives the managed navigation tests a baked floor, a way to step navigation, and two readings of
 * an agent's native state. Loading bakes a NavMesh, wraps it in a settings object and installs
 * that object in the manager context; unloading undoes this. The two static pointers carry the
 * scene from load to unload. RegisterNavigationTestSupport has to run before managed code calls
 * the fixture, since it binds the functions by name.
 */
#include "Tests/ManagedApi/NavigationTestSupport.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/NavMesh/NavMeshAgent.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Tools/NavMeshBaker/NavMeshBaker.h"

#include <mono/metadata/loader.h>

namespace Tarne::TestSupport
{
namespace
{
NavMesh* s_Floor = nullptr;
NavMeshSettings* s_Settings = nullptr;

void NavMeshFixture_UnloadFloor()
{
    // The navigation manager and the manager context let go of the two objects before they are
    // destroyed, so neither keeps a pointer to a dead one. The settings go before the mesh they
    // name.
    if (NavMeshManager* manager = GetNavMeshManager())
        manager->SetNavMesh(nullptr, nullptr);
    GetManagerContext().SetManager(ManagerContext::kNavMeshSettings, nullptr);
    if (s_Settings != nullptr)
        Object::DestroyAndUnregister(s_Settings);
    if (s_Floor != nullptr)
        Object::DestroyAndUnregister(s_Floor);
    // Cleared pointers make a second unload, or an unload before the first load, skip the
    // destruction.
    s_Settings = nullptr;
    s_Floor = nullptr;
}

void NavMeshFixture_LoadFloor()
{
    // Loading twice replaces the floor, so the earlier mesh and settings are not leaked.
    NavMeshFixture_UnloadFloor();
    NavMeshBaking::BakeDescription floor;
    floor.walkable.push_back({Vector3f(0, -0.5f, 0), Vector3f(10, 0, 10)});
    floor.agentRadius = 0.4f;
    floor.agentHeight = 1.8f;
    floor.agentClimb = 0.4f;
    floor.cellSize = 0.5f;
    // Eight cells of 0.5 make a tile 4 units wide.
    floor.cellsPerTile = 8;
    s_Floor = CreateObject<NavMesh>();
    // The baked data goes in before the awake call, so the mesh wakes with its contents.
    s_Floor->SetMeshData(NavMeshBaking::BakeNavMesh(floor));
    s_Floor->AwakeFromLoad(0);
    s_Settings = CreateObject<NavMeshSettings>();
    s_Settings->SetNavMesh(s_Floor);
    GetManagerContext().SetManager(ManagerContext::kNavMeshSettings, s_Settings);
    // Not 0: a playing world ignores settings awoken that way.
    s_Settings->AwakeFromLoad(2);
}

int NavMeshFixture_StateFlags(ScriptingObjectPtr agent)
{
    const NavMeshAgent* native = Scripting::ToNativeObject<NavMeshAgent>(agent);
    // -1 means no native agent, which a test can tell from an agent whose flags are 0.
    return native != nullptr ? native->GetStateFlags() : -1;
}

MonoBoolean NavMeshFixture_IsPlaced(ScriptingObjectPtr agent)
{
    const NavMeshAgent* native = Scripting::ToNativeObject<NavMeshAgent>(agent);
    return native != nullptr && native->IsPlaced() ? 1 : 0;
}

// The navigation step of that many frames of a fixed length.
void NavMeshFixture_Step(int frames, float seconds)
{
    // Without a manager, or with a count of zero or less, nothing runs. Three frames of 0.02
    // advance navigation by 0.06 seconds in three updates.
    if (NavMeshManager* manager = GetNavMeshManager())
        for (int i = 0; i < frames; ++i)
            manager->Update(seconds);
}
} // namespace

void RegisterNavigationTestSupport()
{
    // Mono finds these by the full managed name, so a renamed class or method on the managed side
    // needs the same change here.
    mono_add_internal_call("TarneEngine.TestSupport.NavMeshFixture::Step",
                           reinterpret_cast<const void*>(&NavMeshFixture_Step));
    mono_add_internal_call("TarneEngine.TestSupport.NavMeshFixture::LoadFloor",
                           reinterpret_cast<const void*>(&NavMeshFixture_LoadFloor));
    mono_add_internal_call("TarneEngine.TestSupport.NavMeshFixture::UnloadFloor",
                           reinterpret_cast<const void*>(&NavMeshFixture_UnloadFloor));
    mono_add_internal_call("TarneEngine.TestSupport.NavMeshFixture::StateFlags",
                           reinterpret_cast<const void*>(&NavMeshFixture_StateFlags));
    mono_add_internal_call("TarneEngine.TestSupport.NavMeshFixture::IsPlaced",
                           reinterpret_cast<const void*>(&NavMeshFixture_IsPlaced));
}
} // namespace Tarne::TestSupport
