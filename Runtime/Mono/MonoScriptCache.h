#pragma once
// Everything the engine needs to call into one script class without name lookups at run time:
// the script kind, the well-known methods, one method per registered engine message, and the
// class's instance methods by name. Built once per script and shared by reference count with the
// behaviours that use the script; read-only after building.
#include "Runtime/Scripting/ScriptingMethod.h"
#include "Runtime/Scripting/ScriptingTypes.h"

#include <atomic>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace Tarne
{
class Object;

enum ScriptKind : int
{
    kScriptKindBehaviour = 0,
    kScriptKindScriptableObject = 1,
    kScriptKindUndetermined = -1,
    kScriptKindNotDerived = -2,
    kScriptKindClassNotFound = -3,
    kScriptKindAbstract = -4,
    kScriptKindGeneric = -6,
};

// Indexes of the well-known methods; message m is at kWellKnownMethodCount + m.
enum WellKnownScriptMethod : int
{
    kUpdateMethod = 0,
    kLateUpdateMethod,
    kFixedUpdateMethod,
    kAwakeMethod,
    kStartMethodNotCoroutine,
    kMainMethodNotCoroutine,
    kRenderObjectMethod,
    kEnableMethod,
    kDisableMethod,
    kDisableInternalMethod,
    kStartMethod,
    kMainMethod,
    kRenderImageMethod,
    kDrawGizmosMethod,
    kGUIMethod,
    kValidateMethod,
    kSerializeNetViewMethod,
    kNetworkInstantiateMethod,
    kDestroyMethod,
    kAudioFilterReadMethod,
    kWellKnownMethodCount
};

class MonoScriptCache
{
public:
    struct NameLess
    {
        bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
    };
    // Keys are private copies of the method names.
    using MethodMap = std::map<const char*, ScriptingMethod*, NameLess>;

    void Retain() { m_RefCount.fetch_add(1, std::memory_order_acq_rel); }
    // Frees the cache when the last reference goes.
    void Release();

    ScriptingClassPtr GetClass() const { return m_Class; }
    int GetScriptKind() const { return m_Kind; }
    ScriptingMethod* GetMethod(int index) const
    {
        return static_cast<size_t>(index) < m_Methods.size() ? m_Methods[static_cast<size_t>(index)] : nullptr;
    }
    size_t GetMethodCount() const { return m_Methods.size(); }
    // By name within the class and its bases only; null when absent.
    ScriptingMethod* FindMethodByName(const char* name) const;
    const MethodMap& GetMethodMap() const { return m_MethodMap; }
    int GetRefCount() const { return m_RefCount.load(); }

private:
    friend MonoScriptCache* BuildMonoScriptCache(ScriptingClassPtr klass, Object* script);
    MonoScriptCache() = default;
    ~MonoScriptCache();

    std::atomic<int> m_RefCount{1};
    ScriptingClassPtr m_Class = nullptr;
    std::vector<ScriptingMethod*> m_Methods;
    MethodMap m_MethodMap;
    int m_Kind = kScriptKindUndetermined;
};

// A new cache with reference count 1. The script is the context object of the build's reports.
MonoScriptCache* BuildMonoScriptCache(ScriptingClassPtr klass, Object* script);

// True when the method has exactly count parameters each of which takes its expected class;
// otherwise reports and answers false.
bool CheckMethodParameterTypes(ScriptingMethod* method, const ScriptingClassPtr* expected, int count, Object* script);

// The network view class installs a function that learns the name of every RPC method of a
// built cache; null means no reports.
using RPCNameCallback = void (*)(const char* methodName);
void SetRPCNameCallback(RPCNameCallback callback);
} // namespace Tarne
