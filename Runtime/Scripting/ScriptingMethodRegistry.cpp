/*
 * Caches method records by class and name and by runtime method, so repeated lookups avoid walking
 * Mono's metadata. A lookup by name tries the cache, then the factory, then the parent class, and
 * remembers the outcome even when it is a miss. Records belong to the registry, and callers may
 * use them until InvalidateCache. The maps are changed without any locking here.
 */
#include "Runtime/Scripting/ScriptingMethodRegistry.h"

#include "Runtime/Scripting/ScriptingThreadAttachment.h"

#include <mono/metadata/loader.h>

#include <set>

namespace Tarne
{
namespace
{
int ParameterCount(const ScriptingMethod& record)
{
    return static_cast<int>(mono_signature_get_param_count(mono_method_signature(record.method)));
}

// The first walk of a class sets its methods up under the runtime's lock.
MonoMethod* NextMethod(ScriptingClassPtr klass, void** iterator)
{
    Scripting::RuntimeCallScope running;
    return mono_class_get_methods(klass, iterator);
}
} // namespace

ScriptingMethod* ScriptingMethodRegistry::GetMethod(const char* nameSpace, const char* className,
                                                    const char* methodName, int flags)
{
    ScriptingClassPtr klass = m_Types.GetType(nameSpace, className);
    return klass != nullptr ? GetMethod(klass, methodName, flags) : nullptr;
}

ScriptingMethod* ScriptingMethodRegistry::GetMethod(ScriptingClassPtr klass, const char* methodName, int flags)
{
    if (klass == nullptr || methodName == nullptr)
        return nullptr;
    std::map<std::string, MethodList>& names = m_ByName[klass];
    auto cached = names.find(methodName);
    if (cached != names.end())
    {
        // A null record is a remembered miss and ends the lookup at once. A record that fails the
        // flags does not: the search goes on to the factory.
        for (ScriptingMethod* record : cached->second)
            if (record == nullptr || MethodPassesFlags(*record, ParameterCount(*record), flags))
                return record;
    }

    ScriptingMethod* result = m_Factory.FindMethod(klass, methodName, flags);
    // Tells a record freshly made for this class from one returned by the parent lookup, which the
    // registry already holds and which must not go through KeepUncached.
    const bool madeHere = result != nullptr;
    if (result == nullptr && !(flags & kScriptingMethodThisClassOnly))
    {
        if (ScriptingClassPtr parent = mono_class_get_parent(klass))
            result = GetMethod(parent, methodName, flags);
    }
    // The recursion may have grown m_ByName; look the list up again rather than keep a reference.
    std::map<std::string, MethodList>& namesAfter = m_ByName[klass];
    // The first result for a name is the one cached. If an instance overload was stored first, a
    // later search for a static one fails the flag test above, and its record goes to
    // KeepUncached.
    if (namesAfter.find(methodName) == namesAfter.end())
        namesAfter.emplace(methodName, MethodList{result});
    else if (madeHere)
        result = KeepUncached(result);
    return result;
}

ScriptingMethod* ScriptingMethodRegistry::KeepUncached(ScriptingMethod* record)
{
    // The pair's list is not extended, but the record must not leak either: one record per runtime
    // method is kept until the next invalidation, so repeated searches do not grow memory.
    auto [slot, inserted] = m_Uncached.emplace(record->method, record);
    // A record for this runtime method is already kept, so the new one is released and callers get
    // the same pointer as before.
    if (!inserted)
        m_Factory.Release(record);
    return slot->second;
}

// This map is separate from the by-name cache, so one runtime method can have a record in each.
// Compare their method fields, not the record pointers.
ScriptingMethod* ScriptingMethodRegistry::GetMethod(ScriptingMethodPtr method)
{
    auto found = m_ByMethod.find(method);
    if (found != m_ByMethod.end())
        return found->second;
    ScriptingMethod* record = m_Factory.Produce(method);
    m_ByMethod.emplace(method, record);
    return record;
}

// Appends to out without clearing it, derived class first and then its bases. An override and the
// base method it replaces are both listed.
void ScriptingMethodRegistry::AllMethods(ScriptingClassPtr klass, std::vector<ScriptingMethod*>& out, int flags)
{
    for (ScriptingClassPtr current = klass; current != nullptr; current = mono_class_get_parent(current))
    {
        void* iterator = nullptr;
        while (MonoMethod* method = NextMethod(current, &iterator))
        {
            ScriptingMethod* record = GetMethod(method);
            if (MethodPassesFlags(*record, ParameterCount(*record), flags))
                out.push_back(record);
        }
        if (flags & kScriptingMethodThisClassOnly)
            break;
    }
}

void ScriptingMethodRegistry::InvalidateCache()
{
    // A subclass caches the record its parent lookup returned, so one pointer can sit in several
    // lists; the set makes this pass release it once.
    std::set<ScriptingMethod*> distinct;
    for (auto& [klass, names] : m_ByName)
        for (auto& [name, list] : names)
            for (ScriptingMethod* record : list)
                if (record != nullptr)
                    distinct.insert(record);
    for (ScriptingMethod* record : distinct)
        m_Factory.Release(record);
    m_ByName.clear();
    for (auto& [method, record] : m_ByMethod)
        m_Factory.Release(record);
    m_ByMethod.clear();
    for (auto& [method, record] : m_Uncached)
        m_Factory.Release(record);
    // From here on, record pointers handed out earlier dangle, including those stored in
    // invocations, and must be looked up again.
    m_Uncached.clear();
}
} // namespace Tarne
