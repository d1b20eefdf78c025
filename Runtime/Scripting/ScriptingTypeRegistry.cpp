/*
 * Answers class lookups from two maps, one keyed by namespace and name, the other by class
 * pointer. A miss asks the provider and stores what it returned, so a later request for the same
 * key does not reach the provider until InvalidateCache empties both maps.
 */
#include "Runtime/Scripting/ScriptingTypeRegistry.h"

#include <mono/metadata/reflection.h>

namespace Tarne
{
ScriptingClassPtr ScriptingTypeRegistry::GetType(const char* nameSpace, const char* name)
{
    std::pair<std::string, std::string> key(nameSpace != nullptr ? nameSpace : "", name != nullptr ? name : "");
    auto found = m_ByName.find(key);
    if (found != m_ByName.end())
        return found->second;
    ScriptingClassPtr klass = m_Provider.FindClass(key.first.c_str(), key.second.c_str());
    // ToHandle runs only on a class that was found; a failed lookup is stored as null.
    ScriptingClassPtr handle = klass != nullptr ? m_Provider.ToHandle(klass) : nullptr;
    // The key is moved only now, because FindClass read its strings just above.
    m_ByName.emplace(std::move(key), handle);
    return handle;
}

ScriptingClassPtr ScriptingTypeRegistry::GetType(ScriptingClassPtr klass)
{
    auto found = m_ByClass.find(klass);
    if (found != m_ByClass.end())
        return found->second;
    ScriptingClassPtr handle = m_Provider.ToHandle(klass);
    m_ByClass.emplace(klass, handle);
    return handle;
}

void ScriptingTypeRegistry::InvalidateCache()
{
    m_ByName.clear();
    m_ByClass.clear();
}

namespace Scripting
{
ScriptingClassPtr ClassFromSystemType(ScriptingTypeRegistry& registry, ScriptingObjectPtr systemType)
{
    if (systemType == nullptr)
        return nullptr;
    // The reflection object wraps a MonoType; its class then goes through the pointer cache.
    MonoType* type = mono_reflection_type_get_type(reinterpret_cast<MonoReflectionType*>(systemType));
    return registry.GetType(mono_class_from_mono_type(type));
}
} // namespace Scripting
} // namespace Tarne
