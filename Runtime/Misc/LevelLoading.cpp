/*
 * Fills the manager-context slots, completes level loads on the main thread and empties the world
 * between levels. At startup PreloadGlobalManagers fills a few slots, then
 * PlayerLoadGlobalManagers visits every global slot and checks the result. The three Complete
 * functions take a queue of loaded objects, register their instance IDs and awake them, and all
 * but the additive one rebuild the slots in between. The manager context is the shared state:
 * DestroyLevelManagers, PhysicsManager and the load steps all find their managers through it.
 */
#include "Runtime/Misc/LevelLoading.h"

#include "Runtime/BaseClasses/AwakeFromLoadQueue.h"
#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Misc/ComponentRules.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Misc/EngineServices.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Misc/UnloadUnusedAssets.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace Tarne
{
namespace
{
// Tested as a bit mask, so hide flags 5 (4 + 1) match it and 3 (2 + 1) do not.
constexpr int kDontSaveHideFlag = 4;

// A null object answers false, so callers can pass the result of a failed Deref directly. Objects
// of a derived class are accepted as well.
bool IsOfSlotClass(const Object* object, int slot)
{
    const int classID = GetManagerContext().GetClassID(slot);
    return object != nullptr && classID != -1 && object->IsDerivedFromClassID(classID);
}

bool IsSceneObject(const Object& object)
{
    return !object.IsPersistent() && (object.GetHideFlags() & kDontSaveHideFlag) == 0;
}

// Visits every slot but destroys only managers derived from LevelGameManager, so the global ones
// outlive a level. The slots are not written here; CompleteFirstLevelLoad rebuilds them shortly
// afterwards.
void DestroyLevelManagers()
{
    ManagerContext& context = GetManagerContext();
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
    {
        Object* manager = context.GetManager(slot);
        if (manager != nullptr && manager->IsDerivedFromClassID(LevelGameManager::kClassID))
            DestroyObjectChecked(manager, false);
    }
}

// The cast is unchecked and relies on slots being filled by class. The result can be null, which
// both callers test.
GameManager* PhysicsManager()
{
    return static_cast<GameManager*>(GetManagerContext().GetManager(ManagerContext::kPhysicsManager));
}

// The common end of a full load and of the first load. Calls waiting for kAfterLoadingLevel run
// after physics has been awoken again and before the quality settings are applied.
void ReapplyQualityAndLevelCalls()
{
    if (GameManager* physics = PhysicsManager())
        physics->AwakeFromLoad(0);
    if (DelayedCallManager* calls = GetDelayedCallManager())
        calls->Update(DelayedCallManager::kAfterLoadingLevel);
    if (QualitySettings* quality = GetQualitySettings())
        quality->ApplySettings();
}

void FinishLevelFile(const std::string& path, AwakeFromLoadQueue& queue)
{
    PersistentManager& persistent = GetPersistentManager();
    // A stream held in memory stays loaded. Any other is unloaded before the queued objects awake,
    // so they awake with the file's stream already gone.
    if (!persistent.IsMemoryStreamLoaded(path))
        persistent.UnloadStream(path);
    PersistentManager::AwakeQueuedObjects(queue);
}
} // namespace

// No stored data was read for this object, so Reset has to give it its state before AwakeFromLoad
// runs. A class that cannot be produced gives null, which callers put into the slot as it is.
Object* CreateFreshManager(int classID)
{
    Object* manager = Object::Produce(classID, 0, kMemManager, CreateNormal);
    if (manager == nullptr)
        return nullptr;
    manager->Reset();
    manager->AwakeFromLoad(0);
    manager->SetName(ClassRegistry::ClassIDToString(classID).c_str());
    return manager;
}

// Stops at the first failure and leaves the slots filled so far in place. PlayerLoadGlobalManagers
// visits the same slots again later.
std::string PreloadGlobalManagers(const std::string& path)
{
    static constexpr int kPreloadedSlots[] = {ManagerContext::kPlayerSettings, ManagerContext::kInputManager,
                                              ManagerContext::kBuildSettings, ManagerContext::kRenderManager,
                                              ManagerContext::kQualitySettings};
    ManagerContext& context = GetManagerContext();
    PersistentManager& persistent = GetPersistentManager();
    for (int slot : kPreloadedSlots)
    {
        // A manager class this program does not contain has no slot to fill.
        if (context.GetClassID(slot) == -1)
            continue;
        // File IDs start at 1 and slots at 0, so slot 0 is read from file ID 1 and slot 4 from
        // file ID 5.
        const int id = persistent.GetInstanceIDFromPathAndFileID(path, slot + 1);
        Object* manager = PPtr<Object>::FromInstanceID(id).Deref();
        // Only an object of the slot's class goes in: the slot's typed getters trust it.
        if (!IsOfSlotClass(manager, slot))
            return Format("Could not preload global game manager #%i", slot);
        context.SetManager(slot, manager);
    }
    return std::string();
}

// Works in two passes. The first gets each global manager into memory, from the file or freshly
// made; the second clears the slots and assigns them again from the objects in memory, which
// exposes missing and duplicate managers.
std::string PlayerLoadGlobalManagers(const std::string& path)
{
    ManagerContext& context = GetManagerContext();
    PersistentManager& persistent = GetPersistentManager();
    for (int slot = 0; slot < ManagerContext::kGlobalManagerCount; ++slot)
    {
        const int slotClassID = context.GetClassID(slot);
        if (slotClassID == -1)
        {
            context.SetManager(slot, nullptr);
            continue;
        }
        // The stored class is looked up before the object is loaded. If that file ID holds
        // something other than a global manager, a fresh manager takes the slot; if it holds a
        // global manager of another slot's class, the load fails below.
        const int storedClassID = persistent.GetClassIDFromPathAndFileID(path, slot + 1);
        if (ClassRegistry::IsDerivedFrom(storedClassID, GlobalGameManager::kClassID))
        {
            Object* manager =
                PPtr<Object>::FromInstanceID(persistent.GetInstanceIDFromPathAndFileID(path, slot + 1)).Deref();
            if (!IsOfSlotClass(manager, slot))
                return Format("Could not load global game manager #%i\n", slot);
            context.SetManager(slot, manager);
        }
        else
        {
            context.SetManager(slot, CreateFreshManager(slotClassID));
        }
    }

    // Every slot from what is loaded: exactly one object of the slot's class.
    std::vector<Object*> managers;
    Object::FindAllDerivedObjects(GameManager::kClassID, &managers, false);
    std::string error;
    // Level slots are covered too, but without exactly one match they just stay null. For a global
    // slot, no match or two matches add to the error, and the loop goes on so that one message
    // names every bad slot.
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
    {
        context.SetManager(slot, nullptr);
        if (context.GetClassID(slot) == -1)
            continue;
        Object* found = nullptr;
        int count = 0;
        for (Object* manager : managers)
            if (IsOfSlotClass(manager, slot))
            {
                found = manager;
                ++count;
            }
        if (count == 1)
            context.SetManager(slot, found);
        else if (slot < ManagerContext::kGlobalManagerCount)
            error += (count == 0 ? " Missing " : " Too many instances of ") +
                     ClassRegistry::ClassIDToString(context.GetClassID(slot));
    }
    if (!error.empty())
        return Format("PlayerLoadGlobalManagers: %s\n", error.c_str());
    persistent.ReserveLowInstanceIDs();
    return std::string();
}

void ResetManagerContextFromLoadedObjects(AwakeFromLoadQueue& queue)
{
    queue.PersistentManagerAwakeFromLoad(AwakeFromLoadQueue::kManagersBucket, PersistentManager::kAwakeLoadedThreaded);
    // The managers are awake now. Emptying their bucket keeps FinishLevelFile, which awakes the
    // rest of the queue, from awaking them again.
    queue.ClearQueue(AwakeFromLoadQueue::kManagersBucket);

    std::vector<Object*> managers;
    Object::FindAllDerivedObjects(GameManager::kClassID, &managers, false);
    // Grouped by exact class ID, unlike IsOfSlotClass, which also accepts derived classes.
    std::map<int, std::vector<Object*>> byClass;
    for (Object* manager : managers)
        byClass[manager->GetClassID()].push_back(manager);

    ManagerContext& context = GetManagerContext();
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
    {
        context.SetManager(slot, nullptr);
        const int classID = context.GetClassID(slot);
        if (classID == -1)
            continue;
        const auto found = byClass.find(classID);
        if (found == byClass.end() || found->second.empty())
        {
            context.SetManager(slot, CreateFreshManager(classID));
            continue;
        }
        std::vector<Object*>& candidates = found->second;
        if (candidates.size() > 1)
            ErrorAtLine("Multiple managers are loaded of type: " + ClassRegistry::ClassIDToString(classID), __LINE__);
        // Duplicates are logged but do not stop the load. The lowest address wins, whatever order
        // the objects were listed in; std::less is used because it gives a total order even for
        // pointers to unrelated objects.
        context.SetManager(slot, *std::min_element(candidates.begin(), candidates.end(), std::less<Object*>()));
    }
}

// The slots are rebuilt before FinishLevelFile awakes the other objects, so one that asks for a
// manager while awaking gets the new level's.
void CompleteLevelLoad(const std::string& path, AwakeFromLoadQueue& queue)
{
    GetEngineServices().shell->ResetPlatformInput();
    queue.RegisterObjectInstanceIDs();
    ResetManagerContextFromLoadedObjects(queue);
    FinishLevelFile(path, queue);
    CleanupAfterLevelLoad();
}

// Keeps the running level's managers, input and assets: no slot is rebuilt and no clean-up
// follows. Only the lightmap settings are merged, once the queue has been awoken.
void CompleteAdditiveLevelLoad(const std::string& path, AwakeFromLoadQueue& queue)
{
    queue.RegisterObjectInstanceIDs();
    FinishLevelFile(path, queue);
    GetEngineServices().rendering->MergeLoadedLightmapSettings(queue);
}

void CompleteFirstLevelLoad(AwakeFromLoadQueue& queue)
{
    GetEngineServices().shell->ResetPlatformInput();
    // PlayerLoadFirstLevel has already filled empty slots with fresh managers. The level ones go
    // before the level's own are registered, or both would turn up as duplicates in the rebuild.
    DestroyLevelManagers();
    queue.RegisterObjectInstanceIDs();
    ResetManagerContextFromLoadedObjects(queue);
    FinishLevelFile(kMainDataFile, queue);
    ReapplyQualityAndLevelCalls();
}

void DestroyWorld()
{
    GetEngineServices().rendering->ApplyPendingChanges();
    std::vector<Object*> gameObjects;
    Object::FindAllDerivedObjects(GameObject::kClassID, &gameObjects, false);
    // IDs are kept instead of pointers because destroying one object can take others with it;
    // looking up the ID of an object that is gone gives null.
    std::vector<int> ids;
    for (Object* object : gameObjects)
        if (IsSceneObject(*object))
            ids.push_back(object->GetInstanceID());

    // Roots first, so that each hierarchy goes in one piece; then whatever is left.
    for (int id : ids)
    {
        auto* go = dynamic_pptr_cast<GameObject>(Object::FindLoadedObject(id));
        if (go == nullptr)
            continue;
        auto* transform = static_cast<Transform*>(go->QueryComponentByClassID(Transform::kClassID));
        // An object without a transform counts as a root. With root A and child B, A is destroyed
        // here and B is passed over; the loop below then destroys B only if it is still loaded.
        if (transform == nullptr || transform->GetParent() == nullptr)
            DestroyObjectChecked(go, false);
    }
    for (int id : ids)
        if (Object* left = Object::FindLoadedObject(id))
            DestroyObjectChecked(left, false);

    DestroyLevelManagers();
    if (GameManager* physics = PhysicsManager())
        physics->AfterWorldDestroyed();
}

void CleanupAfterLevelLoad()
{
    const EngineServices& services = GetEngineServices();
    UnloadUnusedAssets(true);
    services.gui->ReleaseAllTextGenerators();
    services.textures->ReleaseAllRenderTextures();
    GetPlayerGfxDevice().InvalidateState();
    services.scripting->CollectManagedHeap();
    // Begin and end run back to back here, while PlayerLoop does other work between them. In both
    // places the end comes before UpdatePendingRenderers.
    services.particles->BeginUpdateAll();
    services.particles->EndUpdateAll();
    services.particles->UpdateLegacyParticles();
    services.rendering->UpdatePendingRenderers();
    ReapplyQualityAndLevelCalls();
}
} // namespace Tarne
