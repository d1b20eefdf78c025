/*
 * Ties a stored class name to a live managed class. Loading or creation at run time fills in the
 * class name, namespace and assembly name; Rebuild() then asks the MonoManager for the class and
 * swaps in a new method cache. The cache is not part of the stored data, so it has to be built
 * after a load. After SetNames() it still describes the old class until the next Rebuild().
 */
#include "Runtime/Mono/MonoScript.h"

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptRuntime.h"
#include "Runtime/Scripting/ScriptingThreadAttachment.h"
#include "Runtime/Scripting/ScriptingUtility.h"

#include <mono/metadata/assembly.h>

namespace Tarne
{
namespace
{
constexpr int kAwakeWithoutCache = 2;
constexpr int kAwakeFromScript = 4;
constexpr int kSerializedVersion = 4;
// The stored names and numbers of a script.
constexpr uint32_t kScriptFieldMetaFlags = 0x10;
} // namespace

template <class TransferFunction>
void MonoScript::Transfer(TransferFunction& transfer)
{
    // Calls NamedObject and steps over TextAsset, the direct base, which is what keeps the text
    // fields out of the data.
    NamedObject::Transfer(transfer);
    transfer.SetVersion(kSerializedVersion);
    transfer.Transfer(m_ExecutionOrder, "m_ExecutionOrder", kScriptFieldMetaFlags);
    transfer.Transfer(m_PropertiesHash, "m_PropertiesHash", kScriptFieldMetaFlags);
    transfer.Transfer(m_ClassName, "m_ClassName", kScriptFieldMetaFlags);
    transfer.Transfer(m_Namespace, "m_Namespace", kScriptFieldMetaFlags);
    transfer.Transfer(m_AssemblyName, "m_AssemblyName", kScriptFieldMetaFlags);
    transfer.Transfer(m_IsEditorScript, "m_IsEditorScript", kMetaFlagInternalField);
}
TARNE_IMPLEMENT_TRANSFERS(MonoScript)

MonoScript::~MonoScript()
{
    if (m_Cache != nullptr)
        m_Cache->Release();
}

void MonoScript::AwakeFromLoad(int awakeMode)
{
    TextAsset::AwakeFromLoad(awakeMode);
    if (!(awakeMode & kAwakeWithoutCache))
        Rebuild();
}

void MonoScript::AwakeFromLoadThreaded()
{
    // The runtime aborts when a thread it does not know looks classes up.
    const bool attach = IsScriptRuntimeStarted() && !Scripting::IsCurrentThreadAttached();
    const bool attached = attach && Scripting::AttachCurrentThread(mono_get_root_domain()) != 0;
    // Without a started runtime, or on a thread already attached, attach is false and the build
    // runs directly. A failed attach skips the build and leaves m_Cache as it was.
    if (!attach || attached)
        Rebuild();
    // Undoes only this call's own attach, so a thread that arrived attached stays attached.
    if (attached)
        Scripting::DetachCurrentThread();
}

void MonoScript::Init(ScriptingClassPtr klass)
{
    m_ClassName = mono_class_get_name(klass);
    m_Namespace = mono_class_get_namespace(klass);
    m_PropertiesHash = 0;
    m_IsEditorScript = false;
    // The assembly's own name record: filled by the runtime and owned by it.
    MonoAssembly* assembly = mono_image_get_assembly(mono_class_get_image(klass));
    MonoAssemblyName* name = assembly != nullptr ? mono_assembly_get_name(assembly) : nullptr;
    if (name == nullptr)
        return;
    if (char* display = mono_stringify_assembly_name(name))
    {
        m_AssemblyName = display;
        mono_free(display);
    }
}

void MonoScript::SetNames(const std::string& className, const std::string& nameSpace, const std::string& assemblyName)
{
    m_ClassName = className;
    m_Namespace = nameSpace;
    m_AssemblyName = assemblyName;
}

void MonoScript::Rebuild()
{
    MonoManager* manager = GetMonoManagerPtr();
    ScriptingClassPtr klass =
        manager != nullptr
            ? manager->GetClassFromAssembly(m_ClassName.c_str(), m_Namespace.c_str(), m_AssemblyName.c_str())
            : nullptr;
    RebuildFromClass(klass);
}

void MonoScript::RebuildFromClass(ScriptingClassPtr klass)
{
    if (m_Cache != nullptr)
        m_Cache->Release();
    // The new cache arrives with count 1, which becomes this member's reference, so no Retain() is
    // needed. A behaviour with its own reference to the old cache keeps that one alive until it
    // releases it.
    m_Cache = BuildMonoScriptCache(klass, this);
}

std::string MonoScript::GetScriptFullClassName() const
{
    return m_Namespace.empty() ? m_ClassName : m_Namespace + "." + m_ClassName;
}

MonoScript* CreateRuntimeMonoScript(ScriptingClassPtr klass)
{
    MonoScript* script = CreateObject<MonoScript>();
    if (script == nullptr)
        return nullptr;
    script->Reset();
    // The names go in before the registration, and the awake call comes last because its Rebuild()
    // looks the class up by those names.
    script->Init(klass);
    if (MonoManager* manager = GetMonoManagerPtr())
        manager->RegisterRuntimeScript(*script);
    script->AwakeFromLoad(kAwakeFromScript);
    return script;
}
} // namespace Tarne
