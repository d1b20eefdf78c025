/*
 * Implements the ScriptingBridge interface on top of the Mono runtime, so engine code can ask
 * about scripts and managed objects without calling Mono itself. One static object without state
 * of its own answers the calls. Questions about a script go to the script and its cache, a
 * System.Type is first resolved to a class, and some questions are put to managed helper methods.
 * InstallMonoScriptingBridge() makes the object current along with the object mapping and the heap
 * walk; UninstallMonoScriptingBridge() takes all three away again.
 */
#include "Runtime/Mono/MonoScriptingBridge.h"

#include "Runtime/Mono/CollisionConversion.h"

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Misc/UnloadUnusedAssets.h"
#include "Runtime/Mono/ManagedHeapLiveness.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Scripting/ScriptingExceptionLog.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Runtime/Scripting/ScriptingUtility.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>
#include <mono/metadata/reflection.h>

namespace Tarne
{
namespace
{
constexpr int kMonoBehaviourClassID = 114;
// Type attribute bit of an interface (metadata format, ECMA-335 II.23.1.15).
constexpr uint32_t kTypeAttributeInterface = 0x20;

ScriptingObjectPtr SystemTypeOf(ScriptingClassPtr klass)
{
    return reinterpret_cast<ScriptingObjectPtr>(mono_type_get_object(mono_domain_get(), mono_class_get_type(klass)));
}

ScriptingClassPtr ClassOfSystemType(ScriptingObjectPtr systemType)
{
    ScriptingManager* manager = GetScriptingManagerPtr();
    return manager != nullptr ? Scripting::ClassFromSystemType(manager->GetTypeRegistry(), systemType) : nullptr;
}

// A static helper of the engine assembly called with the System.Type of a class; null when the
// helper is missing or throws (the exception is logged).
ScriptingObjectPtr CallTypeHelper(CommonScriptingClass helper, ScriptingClassPtr klass)
{
    ScriptingMethod* method = Scripting::GetCommonMethod(helper);
    if (method == nullptr || klass == nullptr || !Scripting::CheckCurrentThreadAttached())
        return nullptr;
    // Managed references go into the argument array as the object pointers themselves. The null
    // passed before the array below is the absent instance of a static method.
    void* arguments[] = {SystemTypeOf(klass)};
    MonoObject* thrown = nullptr;
    // Because a slot for the exception is passed, the runtime hands it back instead of letting it
    // unwind through native frames. The result means nothing when thrown is set.
    MonoObject* result = mono_runtime_invoke(method->method, nullptr, arguments, &thrown);
    if (thrown != nullptr)
    {
        Scripting::LogException(reinterpret_cast<MonoException*>(thrown), 0, std::string());
        return nullptr;
    }
    return result;
}

MonoScript* ScriptOfClass(ScriptingClassPtr klass)
{
    MonoManager* manager = GetMonoManagerPtr();
    return manager != nullptr && klass != nullptr ? manager->FindRuntimeScript(klass) : nullptr;
}

class MonoScriptingBridge final : public ScriptingBridge
{
public:
    uint32_t NewPinnedGCHandle(ScriptingObjectPtr managed) override { return Scripting::NewGCHandle(managed); }
    void FreeGCHandle(uint32_t handle) override
    {
        // Handle 0 stands for no handle, so freeing it does nothing.
        if (handle != 0)
            Scripting::FreeGCHandle(handle);
    }
    void ClearCachedPtr(ScriptingObjectPtr managed) override { Scripting::SetCachedPtrOfManaged(managed, nullptr); }
    int GetScriptExecutionOrder(Object& behaviour) override { return Scripting::ScriptExecutionOrderOf(behaviour); }

    ScriptingObjectPtr GetScriptingObject(Object& object) override
    {
        return Scripting::GetOrCreateManagedObject(&object);
    }

    ScriptingObjectPtr NewControllerColliderHit(Object& controller, Object* collider, const Vector3f& point,
                                                const Vector3f& normal, const Vector3f& moveDirection,
                                                float moveLength) override
    {
        return ConvertControllerHit(controller, collider, point, normal, moveDirection, moveLength);
    }

    int GetScriptCheckCode(MonoScript& script) override
    {
        ScriptingClassPtr klass = script.GetClass();
        // An interface also has the abstract bit, so its cache kind is kScriptKindAbstract and the
        // switch would answer -4. Testing for it first gives interfaces their own code, -5. The
        // class can be read here because the cache keeps it for the abstract kind too.
        if (klass != nullptr && (mono_class_get_flags(klass) & kTypeAttributeInterface))
            return -5;
        switch (script.GetScriptKind())
        {
        case kScriptKindBehaviour:
            return 0;
        case kScriptKindUndetermined:
        case kScriptKindClassNotFound:
            return -1;
        case kScriptKindAbstract:
            return -4;
        case kScriptKindGeneric:
            return -6;
        // Takes in kScriptKindNotDerived and also kScriptKindScriptableObject: a scriptable object
        // has a class that was found and accepted, but only behaviours answer 0.
        default:
            return -2;
        }
    }

    bool IsEditorScript(MonoScript& script) override
    {
        // Asks the managed helper about the class and does not read the flag stored in the script.
        return Scripting::IsTrueBoolean(CallTypeHelper(kCommonCheckIsEditorScript, script.GetClass()));
    }

    // Comes from the stored name, so it also works for a script whose class was not found, where
    // GetScriptClass() answers null.
    std::string GetScriptName(MonoScript& script) override { return script.GetScriptClassName(); }
    ScriptingClassPtr GetScriptClass(MonoScript& script) override { return script.GetClass(); }

    std::string GetScriptClassName(ScriptingClassPtr klass) override
    {
        return klass != nullptr ? Scripting::GetClassName(klass) : std::string();
    }

    std::string GetScriptClassFullName(ScriptingClassPtr klass) override
    {
        if (klass == nullptr)
            return std::string();
        const std::string nameSpace = Scripting::GetClassNamespace(klass);
        return nameSpace.empty() ? Scripting::GetClassName(klass) : nameSpace + "." + Scripting::GetClassName(klass);
    }

    bool IsSubclassOf(ScriptingClassPtr klass, ScriptingClassPtr base) override
    {
        return klass != nullptr && base != nullptr && Scripting::IsSubclassOf(klass, base);
    }

    std::vector<RequiredScriptType> GetRequiredComponentTypes(ScriptingClassPtr klass) override
    {
        std::vector<RequiredScriptType> required;
        auto* types = reinterpret_cast<MonoArray*>(CallTypeHelper(kCommonGetRequiredComponents, klass));
        for (int i = 0; i < Scripting::GetArrayLength(types); ++i)
        {
            ScriptingClassPtr type = ClassOfSystemType(mono_array_get(types, MonoObject*, i));
            // A type that does not resolve keeps its place as an empty entry, so the result has
            // one entry for each element of the managed array.
            if (type == nullptr)
                required.push_back({nullptr, std::string(), std::string()});
            else
                required.push_back({type, Scripting::GetClassNamespace(type), Scripting::GetClassName(type)});
        }
        return required;
    }

    MonoScript* FindScriptForClass(ScriptingClassPtr klass) override { return ScriptOfClass(klass); }

    MonoScript* FindScriptByClassName(const std::string& name) override
    {
        MonoManager* manager = GetMonoManagerPtr();
        return manager != nullptr ? manager->FindRuntimeScript(name.c_str()) : nullptr;
    }

    ScriptingClassPtr GetScriptClassOfComponent(Object& component) override
    {
        // A class ID cannot tell one script class from another, so behaviours are asked for their
        // own managed class; other components are mapped by ID.
        if (component.IsDerivedFromClassID(kMonoBehaviourClassID))
            return Scripting::GetScriptClassOfBehaviour(component);
        return Scripting::ClassForClassID(component.GetClassID());
    }

    MonoScript* GetScript(Object& behaviour) override
    {
        // A MonoBehaviour hands out the script bound to it. For another object the managed class
        // is looked up among the manager's scripts, which can give null.
        if (auto* bound = dynamic_pptr_cast<MonoBehaviour>(&behaviour))
            return bound->GetScript();
        return ScriptOfClass(Scripting::GetScriptClassOfBehaviour(behaviour));
    }

    void SetScript(Object& behaviour, MonoScript* script) override
    {
        if (auto* bound = dynamic_pptr_cast<MonoBehaviour>(&behaviour))
            bound->SetScript(PPtr<MonoScript>(script));
    }

    bool WillUnloadScriptBehaviour(Object& behaviour) override
    {
        auto* bound = dynamic_pptr_cast<MonoBehaviour>(&behaviour);
        return bound == nullptr || bound->WillUnloadScriptableObject();
    }

    bool HasWillDestroyRun(Object& behaviour) override
    {
        auto* bound = dynamic_pptr_cast<MonoBehaviour>(&behaviour);
        return bound != nullptr && bound->IsDestroying();
    }

    std::string GetEngineTypeName(ScriptingObjectPtr systemType) override
    {
        const int classID = Scripting::ClassIDForScriptingClass(ClassOfSystemType(systemType));
        return classID != -1 ? ClassRegistry::ClassIDToString(classID) : std::string();
    }

    MonoScript* FindScriptForType(ScriptingObjectPtr systemType, bool skipScriptCache) override
    {
        ScriptingClassPtr klass = ClassOfSystemType(systemType);
        if (klass == nullptr)
            return nullptr;
        // With skipScriptCache set the lookup is left out and each call creates another script,
        // even when one for the class exists. Otherwise a new one is made only when none is found.
        if (!skipScriptCache)
            if (MonoScript* script = ScriptOfClass(klass))
                return script;
        return CreateRuntimeMonoScript(klass);
    }

    // Without a runtime on this thread the strict UTF-8 check answers the same question.
    bool AcceptsAsManagedString(const std::string& text) const override
    {
        if (Scripting::IsCurrentThreadAttached())
            return mono_string_new_wrapper(text.c_str()) != nullptr;
        return ScriptingBridge::AcceptsAsManagedString(text);
    }

    const uint16_t* ManagedStringUnits(ScriptingObjectPtr string, int* length) const override
    {
        // The units are the string's own storage and not a copy, so the pointer is good only while
        // the managed string is alive. The length counts UTF-16 units: a character outside the
        // basic plane counts as 2. The length is written for a null string too, so its pointer
        // must not be null.
        auto* managed = reinterpret_cast<MonoString*>(string);
        *length = managed != nullptr ? mono_string_length(managed) : 0;
        return managed != nullptr ? reinterpret_cast<const uint16_t*>(mono_string_chars(managed)) : nullptr;
    }

    ScriptingObjectPtr NewManagedStringUTF16(const uint16_t* units, int length) const override
    {
        return reinterpret_cast<ScriptingObjectPtr>(MonoStringNewUTF16(units, length));
    }
};

// Lives as long as the program, so the installed pointer stays valid and uninstalling frees
// nothing.
MonoScriptingBridge s_Bridge;
} // namespace

void InstallMonoScriptingBridge()
{
    SetScriptingBridge(&s_Bridge);
    Scripting::InstallObjectMapping();
    SetManagedHeapWalk(&GetMonoHeapWalk());
}

void UninstallMonoScriptingBridge()
{
    // The reverse of the install order: the heap walk and the object mapping go while the bridge
    // is still set.
    SetManagedHeapWalk(nullptr);
    Scripting::UninstallObjectMapping();
    SetScriptingBridge(nullptr);
}
} // namespace Tarne
