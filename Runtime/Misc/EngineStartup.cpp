/*
 * Brings the engine up in two stages and takes it down again. InitializeEngine registers the
 * classes and sets up what needs no graphics; InitializeEngineGraphics follows it, adding the job
 * scheduler, post-initialise callbacks and built-in resources. CleanupEngine destroys the objects
 * first, while class tables and services still exist, then dismantles those. A file-local flag
 * records whether the graphics stage completed, which decides whether there is a scheduler to
 * destroy.
 */
#include "Runtime/Misc/EngineStartup.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/RegisterAllClasses.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/AssetBundleLoading.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/ComponentRules.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Misc/EngineServices.h"
#include "Runtime/Misc/EngineUserAuthorizationHost.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/PreloadData.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Misc/WebStreamData.h"
#include "Runtime/Misc/Screenshots.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/EngineVersion.h"
#include "Runtime/Utilities/JobScheduler.h"
#include "Runtime/Utilities/Logging.h"

#include <vector>

namespace Tarne
{
namespace
{
bool s_GraphicsInitialized = false;
// Read only by RegisterRuntimeClasses, so it has to be set before InitializeEngine. CleanupEngine
// leaves it alone, so it also serves a restart.
void (*s_AdditionalClassRegistration)() = nullptr;
constexpr int kDontSaveHideFlag = 4;

bool IsDontSave(const Object& object)
{
    return (object.GetHideFlags() & kDontSaveHideFlag) != 0;
}

// The ids are collected before the first act, because act may destroy objects. Each id is then
// looked up again: one destroyed as a side effect of an earlier act comes back null and is
// skipped.
template <class Select, class Act>
void ForEachLoadedObject(int classID, Select&& select, Act&& act)
{
    std::vector<int> ids;
    Object::FindAllDerivedObjectIDs(classID, &ids, false);
    for (int id : ids)
        if (Object* object = Object::FindLoadedObject(id); object != nullptr && select(*object))
            act(object);
}
} // namespace

void SetAdditionalClassRegistration(void (*registerClasses)())
{
    s_AdditionalClassRegistration = registerClasses;
}

void RegisterRuntimeClasses()
{
    RegisterAllClasses();
    RegisterPlayerClasses();
    if (s_AdditionalClassRegistration != nullptr)
        s_AdditionalClassRegistration();
}

void RegisterPlayerClasses()
{
    RegisterClassCallbacks<TimeManager>();
    // The callbacks are passed in the order initialise, post-initialise, cleanup; nullptr leaves a
    // stage without one.
    RegisterClassCallbacks<InputManager, &InputManager::InitializeClass, nullptr, &InputManager::CleanupClass>();
    RegisterClassCallbacks<BuildSettings>();
    RegisterClassCallbacks<PlayerSettings, &PlayerSettings::InitializeClass, &PlayerSettings::PostInitializeClass,
                           &PlayerSettings::CleanupClass>();
    RegisterClassCallbacks<QualitySettings, &QualitySettings::InitializeClass, nullptr,
                           &QualitySettings::CleanupClass>();
    RegisterClassCallbacks<ResourceManager>();
    RegisterClassCallbacks<PreloadData>();
    // Downloaded bundles read their AssetBundle object from their own files.
    RegisterClassCallbacks<AssetBundle>();
}

bool InitializeEngine()
{
    RegisterRuntimeClasses();
    // On failure only the class registration has run; no service has been created yet.
    if (!ClassRegistry::InitializeClasses())
        return false;
    GetMessageHandler().InitializeMessageIdentifiers();
    GetManagerContext().InitializeClasses();
    InstallEngineUserAuthorizationHost();
    // Levels of a scene stream load as soon as their part of the download is in.
    WebStreamData::SetLevelsCompletedHook(&PublishStreamedScenes);
    const EngineServices& services = GetEngineServices();
    services.textures->CreateTempRenderTexturePool();
    services.textures->CreateScreenManager();
    services.gui->InitGUIManager();
    // Runs last so that the class callbacks find the render texture pool, screen manager and GUI
    // manager already created.
    ClassRegistry::CallInitializeCallbacks();
    return true;
}

bool InitializeEngineGraphics()
{
    // A repeated call does nothing until CleanupEngine clears the flag.
    if (s_GraphicsInitialized)
        return true;
    ConsolePrintf("Initialize engine version: %s\n", kEngineVersion);
    JobScheduler::Create();
    const EngineServices& services = GetEngineServices();
    services.shaders->CreateBuiltinPropertySheets();
    ClassRegistry::CallPostInitializeCallbacks();
    GetMessageHandler().Initialize();
    InitializeBuiltinResources();
    services.shaders->LoadBuiltinShaders();
    s_GraphicsInitialized = true;
    return true;
}

// Works in passes from the most dependent objects to the least: game objects, other non-manager
// objects, the managers, then whatever is left. Within the first two groups, objects with the
// don't-save flag go in a second pass.
void CleanupAllObjects()
{
    const EngineServices& services = GetEngineServices();
    // The scene first, through the destruction rules, then every other game object.
    ForEachLoadedObject(
        GameObject::kClassID, [](Object& o) { return !o.IsPersistent() && !IsDontSave(o); },
        [](Object* o) { DestroyObjectChecked(o, true); });
    ForEachLoadedObject(
        GameObject::kClassID, [](Object& o) { return !o.IsPersistent(); },
        [](Object* o) { DestroyObjectChecked(o, true); });

    Object::LockObjectTable();
    services.gui->ReleaseAllTextGenerators();
    services.textures->ReleaseAllTempRenderTextures();
    services.shaders->ReleasePendingGrabTextures();
    // Managers are spared here because the loop below must also detach them from their files and
    // clear their slots.
    auto notManager = [](Object& o) { return !o.IsDerivedFromClassID(GameManager::kClassID); };
    ForEachLoadedObject(
        Object::kClassID, [&](Object& o) { return notManager(o) && !IsDontSave(o); }, &Object::DeleteObject);
    ForEachLoadedObject(Object::kClassID, notManager, &Object::DeleteObject);
    Object::UnlockObjectTable();

    // The managers, last slot first. Detaching one from its file takes the persistent manager's
    // lock, which ranks before the object table's.
    ManagerContext& context = GetManagerContext();
    for (int slot = ManagerContext::kManagerCount - 1; slot >= 0; --slot)
    {
        Object* manager = context.GetManager(slot);
        if (manager == nullptr)
            continue;
        if (PersistentManager* persistent = GetPersistentManagerPtr())
            persistent->MakeObjectUnpersistent(manager->GetInstanceID(), 0);
        // The slot is emptied before the deletion, so the context never holds a pointer to a
        // deleted manager.
        context.SetManager(slot, nullptr);
        Object::LockObjectTable();
        Object::DeleteObject(manager);
        // Unlocked on every round, so the next manager's MakeObjectUnpersistent runs without the
        // object table's lock held.
        Object::UnlockObjectTable();
    }

    Object::LockObjectTable();
    // Picks up everything still loaded, such as a manager that sits in no context slot.
    ForEachLoadedObject(Object::kClassID, [](Object&) { return true; }, &Object::DeleteObject);
    WaitForScreenshotStore();
    Object::UnlockObjectTable();
}

void CleanupEngine()
{
    const EngineServices& services = GetEngineServices();
    // Rendering is finished before the objects it may still be using are destroyed. Without a
    // device there is nothing to wait for.
    if (IsGfxDevice())
        GetGfxDevice().FinishRendering();
    services.gui->ReleaseAllTextGenerators();
    CleanupAllObjects();

    GetMessageHandler().CleanupMessageIdentifiers();
    // Comes after CleanupAllObjects, whose passes select objects by class id.
    ClassRegistry::CleanupClasses();
    services.shaders->CleanupShaderSystem();
    services.textures->DestroyTempRenderTexturePool();
    services.gui->CleanupGUIManager();
    // The scheduler is created only by the graphics start, so an engine that ran without graphics
    // has none to destroy.
    if (s_GraphicsInitialized)
        JobScheduler::Destroy();
    services.gui->CleanupCursor();
    services.textures->DestroyScreenManager();
    CleanupBuiltinResources();
    s_GraphicsInitialized = false;
}
} // namespace Tarne
