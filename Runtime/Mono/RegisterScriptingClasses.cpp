#include "Runtime/Mono/RegisterScriptingClasses.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/TextAsset.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"

namespace Tarne
{
void RegisterScriptingClasses()
{
    RegisterClassCallbacks<TextAsset>();
    RegisterClassCallbacks<MonoScript>();
    RegisterClassCallbacks<MonoManager>();
    RegisterClassCallbacks<MonoBehaviour, &MonoBehaviour::InitializeClass, nullptr, &MonoBehaviour::CleanupClass>();
}
} // namespace Tarne
