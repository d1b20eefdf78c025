/*
 * Keeps the single table that maps each slot to a manager and a class id. The table holds plain
 * pointers and owns nothing. A manager's destructor clears its own entries, so no slot keeps
 * pointing at a destroyed manager.
 */
#include "Runtime/BaseClasses/ManagerContext.h"

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/GameManager.h"

namespace Tarne
{
const char* const ManagerContext::kSlotClassNames[kManagerCount] = {
    "PlayerSettings", "InputManager",     "TagManager",     "AudioManager",     "ScriptMapper",
    "MonoManager",    "RenderManager",    "TimeManager",    "AnimationManager", "DelayedCallManager",
    "PhysicsManager", "BuildSettings",    "QualitySettings", "ResourceManager", "NetworkManager",
    "MasterServerInterface", "NavMeshLayers", "SceneSettings", "RenderSettings", "HaloManager",
    "LightmapSettings", "NavMeshSettings",
};

ManagerContext& GetManagerContext()
{
    static ManagerContext context;
    return context;
}

void ManagerContext::InitializeClasses()
{
    for (int slot = 0; slot < kManagerCount; ++slot)
        m_ClassIDs[static_cast<size_t>(slot)] = ClassRegistry::StringToClassID(kSlotClassNames[slot]);
}

void ManagerContext::SetManager(int slot, Object* manager)
{
    // A negative slot becomes a huge unsigned value, so -1 fails the same test as 22 and the call
    // does nothing.
    if (static_cast<unsigned>(slot) < kManagerCount)
        m_Managers[static_cast<size_t>(slot)] = manager;
}

void ManagerContext::ForgetManager(const Object* manager)
{
    // The loop goes on after a match because SetManager may have stored one manager in several
    // slots.
    for (Object*& slot : m_Managers)
        if (slot == manager)
            slot = nullptr;
}

GameManager::~GameManager() { GetManagerContext().ForgetManager(this); }
} // namespace Tarne
