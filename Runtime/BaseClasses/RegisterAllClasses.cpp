/*
 * Starts up and shuts down the engine's class system. Registration only records classes;
 * InitializeEngineClasses then has the registry built from those records, sets up message
 * identifiers and manager slots, runs the class callbacks and initializes the message handler
 * last. CleanupEngineClasses drops the message identifiers before the registry.
 */
#include "Runtime/BaseClasses/RegisterAllClasses.h"

#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/BaseClasses/Transform.h"

namespace Tarne
{
void RegisterAllClasses()
{
    RegisterMaximumClassID(kMaximumClassID);
    // Object and GlobalGameManager are registered by their derived classes' register functions.
    RegisterClassCallbacks<GameObject, &GameObject::InitializeClass, nullptr, &GameObject::CleanupClass>();
    RegisterClassCallbacks<Component>();
    RegisterClassCallbacks<LevelGameManager>();
    RegisterClassCallbacks<Transform>();
    RegisterClassCallbacks<Behaviour, &Behaviour::InitializeClass, nullptr, &Behaviour::CleanupClass>();
    RegisterClassCallbacks<GameManager>();
    RegisterClassCallbacks<EditorExtension>();
    RegisterClassCallbacks<TagManager>();
    RegisterClassCallbacks<DelayedCallManager>();
    RegisterClassCallbacks<NamedObject>();
}

bool InitializeEngineClasses(void (*registerMore)())
{
    RegisterAllClasses();
    // Further classes must be recorded before InitializeClasses builds the registry; null adds
    // none.
    if (registerMore != nullptr)
        registerMore();
    // On failure no later step runs, so no class callback has been called when this returns false.
    if (!ClassRegistry::InitializeClasses())
        return false;
    GetMessageHandler().InitializeMessageIdentifiers();
    GetManagerContext().InitializeClasses();
    ClassRegistry::CallInitializeCallbacks();
    // A second pass over the classes, so these callbacks can count on the initialize callbacks
    // having run.
    ClassRegistry::CallPostInitializeCallbacks();
    GetMessageHandler().Initialize();
    return true;
}

void CleanupEngineClasses()
{
    GetMessageHandler().CleanupMessageIdentifiers();
    ClassRegistry::CleanupClasses();
}
} // namespace Tarne
