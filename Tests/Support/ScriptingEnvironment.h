#pragma once
// The object model as the player brings it up for scripts: the core's and the scripting bridge's
// classes registered, the message table built, the component rules installed, the default tags and
// layers in place and a delayed-call manager in its slot. Managers are produced through the class
// registry like the loader produces them; the time manager's class is registered for the tests that
// run frames.

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/ComponentRules.h"
#include "Runtime/Misc/EngineStartup.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/RegisterScriptingClasses.h"
#include "Tests/Support/ObjectModelStartup.h"

#include <memory>

namespace Tarne::TestSupport
{
// Script behaviours read the time manager's clock, so it is always registered.
inline void RegisterScriptingAndTimeClasses()
{
    RegisterScriptingClasses();
    RegisterClassCallbacks<TimeManager>();
}

inline void RegisterScriptingAndPlayerClasses()
{
    RegisterScriptingClasses();
    RegisterPlayerClasses();
}

// Once per process; later calls do nothing. The managed test host registers the player's managers
// (time, input, settings, resources) and more beside the scripting classes.
inline void InitializeScriptingObjectModel(void (*registerClasses)() = &RegisterScriptingAndTimeClasses)
{
    static const bool initialized = [registerClasses] {
        if (!StartObjectModel(registerClasses))
            return false;
        InstallComponentRules();
        TagManager::RegisterDefaultTagsAndLayers();
        GetManagerContext().SetManager(ManagerContext::kDelayedCallManager, CreateObject<DelayedCallManager>());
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
