#pragma once
// The start-up and shutdown of the object model as the engine runs them, for test executables
// that register doubles of their own beside the engine classes.

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/RegisterAllClasses.h"
#include "Runtime/Utilities/RuntimeInitialize.h"

namespace Tarne::TestSupport
{
// False when the class tables could not be built.
inline bool StartObjectModel(void (*registerDoubles)())
{
    ExecuteRuntimeInitializeCallbacks();
    RegisterAllClasses();
    registerDoubles();
    if (!ClassRegistry::InitializeClasses())
        return false;
    GetMessageHandler().InitializeMessageIdentifiers();
    GetManagerContext().InitializeClasses();
    ClassRegistry::CallInitializeCallbacks();
    ClassRegistry::CallPostInitializeCallbacks();
    GetMessageHandler().Initialize();
    return true;
}

inline void StopObjectModel()
{
    GetMessageHandler().CleanupMessageIdentifiers();
    ClassRegistry::CleanupClasses();
    ExecuteRuntimeCleanupCallbacks();
}
} // namespace Tarne::TestSupport
