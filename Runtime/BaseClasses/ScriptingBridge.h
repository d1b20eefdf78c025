#pragma once
// What the object model needs of the scripting bridge: the pinning handles and cached native
// pointers of managed wrappers, and the execution order of script behaviours. The bridge
// implements this when the script runtime starts; without it objects simply have no wrappers.

#include <cstdint>

// The script runtime's object type, declared as the runtime declares it so that the engine's name
// for a managed object and the scripting layer's are one type.
struct _MonoObject;

namespace Tarne
{
class Object;

// A managed object, opaque to the engine core.
using ScriptingObjectPtr = _MonoObject*;

class ScriptingBridge
{
public:
    virtual ~ScriptingBridge() = default;

    // A pinned handle that keeps the wrapper alive while the native object lives.
    virtual uint32_t NewPinnedGCHandle(ScriptingObjectPtr managed) = 0;
    virtual void FreeGCHandle(uint32_t handle) = 0;
    // Makes the script side see the native object as destroyed.
    virtual void ClearCachedPtr(ScriptingObjectPtr managed) = 0;
    // The m_ExecutionOrder of a script behaviour's script; 0 when it has no script.
    virtual int GetScriptExecutionOrder(Object& scriptBehaviour) = 0;
};

// Null uninstalls.
void SetScriptingBridge(ScriptingBridge* bridge);
ScriptingBridge* GetScriptingBridge();
} // namespace Tarne
