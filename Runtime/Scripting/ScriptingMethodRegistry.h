#pragma once
// Cache of method records by (class, name) and by runtime method. A (class, name) pair keeps the
// result of its first lookup: a cached miss answers every later lookup of the pair whatever its
// flags, and a hit that a later lookup's flags reject is searched again each time, never cached.
#include "Runtime/Scripting/IScriptingMethodFactory.h"
#include "Runtime/Scripting/ScriptingTypeRegistry.h"

#include <map>
#include <string>
#include <vector>

namespace Tarne
{
class ScriptingMethodRegistry
{
public:
    ScriptingMethodRegistry(IScriptingMethodFactory& factory, ScriptingTypeRegistry& types)
        : m_Factory(factory), m_Types(types)
    {
    }
    ~ScriptingMethodRegistry() { InvalidateCache(); }
    ScriptingMethodRegistry(const ScriptingMethodRegistry&) = delete;
    ScriptingMethodRegistry& operator=(const ScriptingMethodRegistry&) = delete;

    ScriptingMethod* GetMethod(const char* nameSpace, const char* className, const char* methodName, int flags);
    ScriptingMethod* GetMethod(ScriptingClassPtr klass, const char* methodName, int flags);
    ScriptingMethod* GetMethod(ScriptingMethodPtr method);
    void AllMethods(ScriptingClassPtr klass, std::vector<ScriptingMethod*>& out, int flags);
    void InvalidateCache();

private:
    ScriptingMethod* KeepUncached(ScriptingMethod* record);

    using MethodList = std::vector<ScriptingMethod*>; // null entries are cached misses
    IScriptingMethodFactory& m_Factory;
    ScriptingTypeRegistry& m_Types;
    std::map<ScriptingClassPtr, std::map<std::string, MethodList>> m_ByName;
    std::map<ScriptingMethodPtr, ScriptingMethod*> m_ByMethod;
    // Results of name lookups that the pair's first answer keeps out of the cache.
    std::map<ScriptingMethodPtr, ScriptingMethod*> m_Uncached;
};
} // namespace Tarne
