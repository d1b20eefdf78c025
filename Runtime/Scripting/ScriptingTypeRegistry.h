#pragma once
// Cache in front of the runtime's class lookup by name. Misses are cached too (as null) and stay
// misses until the next assembly reload invalidates the cache.
#include "Runtime/Scripting/IScriptingTypeProvider.h"

#include <map>
#include <string>
#include <utility>

namespace Tarne
{
class ScriptingTypeRegistry
{
public:
    explicit ScriptingTypeRegistry(IScriptingTypeProvider& provider) : m_Provider(provider) {}

    ScriptingClassPtr GetType(const char* nameSpace, const char* name);
    ScriptingClassPtr GetType(ScriptingClassPtr klass);
    void InvalidateCache();

private:
    IScriptingTypeProvider& m_Provider;
    std::map<std::pair<std::string, std::string>, ScriptingClassPtr> m_ByName;
    std::map<ScriptingClassPtr, ScriptingClassPtr> m_ByClass;
};

namespace Scripting
{
// The class a managed System.Type stands for, as a registry handle; null for a null object.
ScriptingClassPtr ClassFromSystemType(ScriptingTypeRegistry& registry, ScriptingObjectPtr systemType);
} // namespace Scripting
} // namespace Tarne
