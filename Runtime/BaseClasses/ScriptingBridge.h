#pragma once
// What the object model needs of the scripting bridge: the pinning handles and cached native
// pointers of managed wrappers, and the execution order of script behaviours. The bridge
// implements this when the script runtime starts; without it objects simply have no wrappers.

#include "Runtime/Utilities/Vector3f.h"

#include <cstdint>
#include <string>
#include <vector>

// The script runtime's object and class types, declared as the runtime declares them so that the
// engine's names for them and the scripting layer's are one type each.
struct _MonoObject;
struct _MonoClass;

namespace Tarne
{
class Object;
// A script asset; only the bridge looks inside.
class MonoScript;

// A managed object, opaque to the engine core.
using ScriptingObjectPtr = _MonoObject*;
// A managed class, opaque to the engine core.
using ScriptingClassPtr = _MonoClass*;

// One require-component attribute of a script class.
struct RequiredScriptType
{
    ScriptingClassPtr klass; // may be null: such entries are skipped
    std::string nameSpace;
    std::string name;
};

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

    // Script behaviours and their scripts, as the component rules and object descriptions ask for
    // them. Without a script runtime there are no scripts: the defaults answer so.

    // The wrapper of a native object, made when it has none; null without a runtime.
    virtual ScriptingObjectPtr GetScriptingObject(Object&) { return nullptr; }
    // 0 for a usable script behaviour; -1 not compiled, -3 file and class names differ, -4 abstract,
    // -5 interface, -6 generic, other values: not derived from the script behaviour base.
    virtual int GetScriptCheckCode(MonoScript&) { return -1; }
    virtual bool IsEditorScript(MonoScript&) { return false; }
    virtual std::string GetScriptName(MonoScript&) { return std::string(); }
    virtual ScriptingClassPtr GetScriptClass(MonoScript&) { return nullptr; }
    virtual std::string GetScriptClassName(ScriptingClassPtr) { return std::string(); }
    // Namespace and name, joined by a dot when there is a namespace.
    virtual std::string GetScriptClassFullName(ScriptingClassPtr) { return std::string(); }
    virtual bool IsSubclassOf(ScriptingClassPtr, ScriptingClassPtr) { return false; }
    // The require-component attributes of a script class, in declaration order.
    virtual std::vector<RequiredScriptType> GetRequiredComponentTypes(ScriptingClassPtr) { return {}; }
    virtual MonoScript* FindScriptForClass(ScriptingClassPtr) { return nullptr; }
    virtual MonoScript* FindScriptByClassName(const std::string&) { return nullptr; }
    // The script-side class of a component: its script's class for a script behaviour, the class
    // bound to its class id for an engine component; null when there is none.
    virtual ScriptingClassPtr GetScriptClassOfComponent(Object&) { return nullptr; }
    virtual MonoScript* GetScript(Object& /*scriptBehaviour*/) { return nullptr; }
    // May destroy the behaviour (a script that cannot be bound).
    virtual void SetScript(Object& /*scriptBehaviour*/, MonoScript*) {}
    virtual bool HasWillDestroyRun(Object& /*scriptBehaviour*/) { return false; }
    // A script behaviour about to be unloaded as unused: a ScriptableObject hears OnDisable.
    // Answers whether its script instance still lives (a script call may destroy it).
    virtual bool WillUnloadScriptBehaviour(Object& /*scriptBehaviour*/) { return true; }
    // A managed System.Type: the engine class name it stands for, or empty for a script type.
    virtual std::string GetEngineTypeName(ScriptingObjectPtr /*systemType*/) { return std::string(); }
    // The script of a script type; the script cache is asked first unless skipScriptCache is set.
    virtual MonoScript* FindScriptForType(ScriptingObjectPtr /*systemType*/, bool /*skipScriptCache*/) { return nullptr; }
    // A managed ControllerColliderHit for the collision message of a character controller's move.
    virtual ScriptingObjectPtr NewControllerColliderHit(Object& /*controller*/, Object* /*collider*/,
                                                        const Vector3f& /*point*/, const Vector3f& /*normal*/,
                                                        const Vector3f& /*moveDirection*/, float /*moveLength*/)
    {
        return nullptr;
    }
    // Whether the runtime makes a managed string of the text (up to its first zero byte); text
    // assets keep only the low bytes of text it refuses.
    virtual bool AcceptsAsManagedString(const std::string& text) const;
    // The UTF-16 code units of a managed string, in place (valid while the string lives and is
    // held from the stack); null with length 0 for null.
    virtual const uint16_t* ManagedStringUnits(ScriptingObjectPtr /*string*/, int* length) const
    {
        *length = 0;
        return nullptr;
    }
    // A new managed string of the code units, kept as they are; the empty managed string when the
    // runtime refuses them, null without a runtime.
    virtual ScriptingObjectPtr NewManagedStringUTF16(const uint16_t* /*units*/, int /*length*/) const { return nullptr; }
};

// Null uninstalls.
void SetScriptingBridge(ScriptingBridge* bridge);
ScriptingBridge* GetScriptingBridge();
} // namespace Tarne
