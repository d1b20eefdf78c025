#pragma once
// The fixed table of game managers by slot: slots 0-16 hold the global managers, 17-21 those of
// the loaded scene. Main thread only.

#include <array>
#include <cstddef>

namespace Tarne
{
class Object;

class ManagerContext
{
public:
    enum Slot : int
    {
        kPlayerSettings = 0,
        kInputManager,
        kTagManager,
        kAudioManager,
        kScriptMapper,
        kMonoManager,
        kRenderManager,
        kTimeManager,
        kAnimationManager,
        kDelayedCallManager,
        kPhysicsManager,
        kBuildSettings,
        kQualitySettings,
        kResourceManager,
        kNetworkManager,
        kMasterServerInterface,
        kNavMeshLayers,
        kGlobalManagerCount, // slots below are per scene
        kSceneSettings = kGlobalManagerCount,
        kRenderSettings,
        kHaloManager,
        kLightmapSettings,
        kNavMeshSettings,
        kManagerCount
    };
    static_assert(kManagerCount == 22);

    // Class names of the slots, in slot order.
    static const char* const kSlotClassNames[kManagerCount];

    // After the class registry is built: every slot's class id, -1 when not registered.
    void InitializeClasses();

    Object* GetManager(int slot) const { return m_Managers[static_cast<size_t>(slot)]; }
    // Bounds-checked; null for an empty slot or a slot outside the table.
    Object* FindManager(int slot) const
    {
        return static_cast<unsigned>(slot) < kManagerCount ? m_Managers[static_cast<size_t>(slot)] : nullptr;
    }
    Object* GetManagerChecked(int slot) const { return FindManager(slot); }
    void SetManager(int slot, Object* manager);
    int GetClassID(int slot) const { return m_ClassIDs[static_cast<size_t>(slot)]; }
    // Empties every slot holding this manager.
    void ForgetManager(const Object* manager);

private:
    std::array<Object*, kManagerCount> m_Managers{};
    std::array<int, kManagerCount> m_ClassIDs{};
};

ManagerContext& GetManagerContext();
} // namespace Tarne
