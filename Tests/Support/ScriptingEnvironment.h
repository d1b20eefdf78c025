#pragma once
// The object model as the player brings it up for scripts: the core's and the scripting bridge's
// classes registered, the message table built, the default tags and layers in place. Managers are
// produced through the class registry like the loader produces them.

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/RegisterAllClasses.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/RegisterScriptingClasses.h"

#include <memory>

namespace Tarne::TestSupport
{
// Once per process; later calls do nothing.
inline void InitializeScriptingObjectModel()
{
    static const bool initialized = [] {
        RegisterAllClasses();
        RegisterScriptingClasses();
        if (!ClassRegistry::InitializeClasses())
            return false;
        GetMessageHandler().InitializeMessageIdentifiers();
        GetManagerContext().InitializeClasses();
        ClassRegistry::CallInitializeCallbacks();
        ClassRegistry::CallPostInitializeCallbacks();
        GetMessageHandler().Initialize();
        TagManager::RegisterDefaultTagsAndLayers();
        return true;
    }();
    (void)initialized;
}

struct DestroyObject
{
    void operator()(Object* object) const { Object::DestroyAndUnregister(object); }
};
using MonoManagerPtr = std::unique_ptr<MonoManager, DestroyObject>;

// A fresh manager in slot 5 (the previous one must be gone).
inline MonoManagerPtr NewMonoManager()
{
    InitializeScriptingObjectModel();
    return MonoManagerPtr(CreateObject<MonoManager>());
}
} // namespace Tarne::TestSupport
