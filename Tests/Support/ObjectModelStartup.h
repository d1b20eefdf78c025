#pragma once
// The start-up and shutdown of the object model as the engine runs them, for test executables
// that register doubles of their own beside the engine classes.

#include "Runtime/BaseClasses/RegisterAllClasses.h"
#include "Runtime/Utilities/RuntimeInitialize.h"

namespace Tarne::TestSupport
{
// False when the class tables could not be built.
inline bool StartObjectModel(void (*registerDoubles)())
{
    ExecuteRuntimeInitializeCallbacks();
    return InitializeEngineClasses(registerDoubles);
}

inline void StopObjectModel()
{
    CleanupEngineClasses();
    ExecuteRuntimeCleanupCallbacks();
}
} // namespace Tarne::TestSupport
