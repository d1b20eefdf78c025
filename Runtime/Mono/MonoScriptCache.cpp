/*
 * Turns a managed class into a table of methods the engine may call. BuildMonoScriptCache() first
 * sorts the class into a script kind and stops early for a class that cannot be a script. For the
 * rest it collects the instance methods by name, then fills one slot for each well-known method
 * and each registered message. Signatures are checked during the build and a refused method leaves
 * its slot null, so a null slot means there is nothing to call.
 */
#include "Runtime/Mono/MonoScriptCache.h"

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectMapping.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

#include <mono/metadata/metadata.h>

#include <cstdlib>

namespace Tarne
{
namespace
{
RPCNameCallback s_RPCNameCallback = nullptr;

// Type attribute bit of an abstract class (metadata format, ECMA-335 II.23.1.15).
constexpr uint32_t kTypeAttributeAbstract = 0x80;

// Errors of script builds carry this mode.
constexpr int kScriptErrorMode = 0x804;

// The order must match WellKnownScriptMethod, as the enum value is the index here. Start stands at
// 4 and 10, Main at 5 and 11: the first slot of each takes only the plain form, the second takes
// the plain form or a coroutine.
const char* const kWellKnownNames[kWellKnownMethodCount] = {
    "Update",        "LateUpdate",        "FixedUpdate", "Awake",           "Start",
    "Main",          "OnRenderObject",    "OnEnable",    "OnDisable",       "OnDisableINTERNAL",
    "Start",         "Main",              "OnRenderImage", "OnDrawGizmos",  "OnGUI",
    "OnValidate",    "OnSerializeNetworkView", "OnNetworkInstantiate", "OnDestroy", "OnAudioFilterRead",
};

void ReportScriptError(const std::string& message, Object* script)
{
    LogMessageEntry(message.c_str(), 0, __FILE__, __LINE__, kScriptErrorMode,
                    script != nullptr ? script->GetInstanceID() : 0, 0);
}

// The metadata name of a generic class ends in a backtick and its parameter count; the type code
// catches instantiations. A plain class that derives from a generic one matches neither test.
bool IsGenericClass(ScriptingClassPtr klass)
{
    return std::strchr(mono_class_get_name(klass), '`') != nullptr ||
           mono_type_get_type(mono_class_get_type(klass)) == MONO_TYPE_GENERICINST;
}

ScriptingClassPtr Common(CommonScriptingClass index) { return Scripting::GetCommonClass(index); }

bool ReturnsEnumerator(ScriptingMethod* method)
{
    ScriptingClassPtr returned = Scripting::GetReturnClass(method);
    return returned != nullptr && std::strcmp(mono_class_get_name(returned), "IEnumerator") == 0 &&
           std::strcmp(mono_class_get_namespace(returned), "System.Collections") == 0;
}

bool CheckParameters(ScriptingMethod* method, std::initializer_list<ScriptingClassPtr> expected, Object* script)
{
    return CheckMethodParameterTypes(method, expected.begin(), static_cast<int>(expected.size()), script);
}

// The rules of a well-known entry; null when the method is left out.
ScriptingMethod* AcceptWellKnown(int index, ScriptingMethod* method, Object* script)
{
    if (method == nullptr)
        return nullptr;
    const char* name = kWellKnownNames[index];
    switch (index)
    {
    case kRenderImageMethod:
        return CheckParameters(method, {Common(kCommonRenderTexture), Common(kCommonRenderTexture)}, script) ? method
                                                                                                             : nullptr;
    case kSerializeNetViewMethod:
        // With one parameter only the bit stream is expected. Any other count goes to the
        // two-parameter check, so a method with none or three is reported as needing exactly 2.
        if (Scripting::GetParameterCount(method) == 1)
            return CheckParameters(method, {Common(kCommonBitStream)}, script) ? method : nullptr;
        return CheckParameters(method, {Common(kCommonBitStream), Common(kCommonNetworkMessageInfo)}, script) ? method
                                                                                                              : nullptr;
    case kNetworkInstantiateMethod:
        return CheckParameters(method, {Common(kCommonNetworkMessageInfo)}, script) ? method : nullptr;
    case kAudioFilterReadMethod:
        return CheckParameters(method, {Common(kCommonSingleArray), Common(kCommonInt32)}, script) ? method : nullptr;
    default:
        break;
    }
    if (Scripting::GetParameterCount(method) != 0)
    {
        ReportScriptError(std::string("Script error: ") + name + "() can not take parameters.", script);
        return nullptr;
    }
    if (!ReturnsEnumerator(method))
        return method;
    // A Start() that returns IEnumerator is refused for slot 4 without a report, because slot 10
    // accepts it just below. A void Start() has already returned above and fills both. So slot 4
    // null with slot 10 set marks a coroutine.
    if (index == kStartMethodNotCoroutine || index == kMainMethodNotCoroutine)
        return nullptr;
    if (index == kStartMethod || index == kMainMethod)
        return method;
    ReportScriptError(std::string("Script error: ") + name + "() can not be a coroutine.", script);
    return nullptr;
}

// An enum has the type code of a value type and not that of its underlying int, so it does not
// pass as MONO_TYPE_I4.
bool IsTypeCode(ScriptingClassPtr klass, int typeCode)
{
    return mono_type_get_type(mono_class_get_type(klass)) == typeCode;
}

// Whether a message's method may stay; reports when it may not.
bool AcceptMessageMethod(const MessageRecord& message, ScriptingMethod* method, Object* script)
{
    const int parameters = Scripting::GetParameterCount(method);
    if (parameters == 0)
        return true;
    const std::string head = std::string("Script error: ") + message.messageName + "\n";
    const char* tail = "The message will be ignored.";
    if (parameters >= 2)
    {
        ReportScriptError(head + "The message must have 0 or 1 parameters.\n" + tail, script);
        return false;
    }
    const int kind = message.parameterClassID;
    if (kind == kMessageNoData)
    {
        ReportScriptError(head + "The message may not have any parameters.\n" + tail, script);
        return false;
    }
    ScriptingClassPtr parameter = Scripting::GetFirstParameterClass(method);
    std::string typeText;
    bool checkPrimitives = false;
    if (message.scriptParameterName != nullptr)
    {
        typeText = message.scriptParameterName;
        MonoManager* manager = GetMonoManagerPtr();
        ScriptingImagePtr engine = manager != nullptr ? manager->GetImage(0) : nullptr;
        if (engine != nullptr && parameter == mono_class_from_name(engine, "TarneEngine", message.scriptParameterName))
            return true;
    }
    if (kind == -1)
        checkPrimitives = true;
    else if (parameter == Common(kCommonSystemObject))
        return true;
    else if (kind == kMessageCollision && parameter == Common(kCommonCollision))
        return true;
    else if (kind == kMessageCollision)
    {
        typeText = "Collision";
        checkPrimitives = true;
    }
    if (!checkPrimitives)
    {
        const int parameterClassID = Scripting::ClassIDForManagedClass(parameter);
        // Kinds below kMessageInt are engine class IDs. The message's class must derive from the
        // parameter's class, so a handler may declare a base class of what it receives.
        if (parameterClassID != -1 && kind < kMessageInt && ClassRegistry::IsDerivedFrom(kind, parameterClassID))
            return true;
        typeText = kind < kMessageInt ? ClassRegistry::ClassIDToString(kind) : std::string();
        if (kind == kMessageControllerColliderHit)
            return true;
        if (IsTypeCode(parameter, MONO_TYPE_BOOLEAN) && kind == kMessageBool)
            return true;
    }
    if ((IsTypeCode(parameter, MONO_TYPE_R4) && kind == kMessageFloat) ||
        (IsTypeCode(parameter, MONO_TYPE_I4) && kind == kMessageInt))
        return true;
    ReportScriptError(head + "This message parameter has to be of type: " + typeText + "\n" + tail, script);
    return false;
}
} // namespace

void SetRPCNameCallback(RPCNameCallback callback) { s_RPCNameCallback = callback; }

bool CheckMethodParameterTypes(ScriptingMethod* method, const ScriptingClassPtr* expected, int count, Object* script)
{
    const std::string head = Format("Script error: %s.\n", Scripting::GetMethodName(method));
    if (Scripting::GetParameterCount(method) != count)
    {
        ReportScriptError(Format("%sThe function must have exactly %i parameters.\n%s", head.c_str(), count,
                                 "The function will be ignored."),
                          script);
        return false;
    }
    for (int i = 0; i < count; ++i)
    {
        ScriptingClassPtr parameter = Scripting::GetParameterClass(method, i);
        // The test runs from the expected class to the declared one: a parameter may be a base of
        // what is passed, but not a more derived class. An expected class that is null fits only a
        // System.Object parameter.
        if (parameter == Common(kCommonSystemObject) ||
            (expected[i] != nullptr && parameter != nullptr && Scripting::IsSubclassOf(expected[i], parameter)))
            continue;
        std::string names;
        for (int k = 0; k < count; ++k)
        {
            if (k != 0)
                names += " and ";
            names += expected[k] != nullptr ? mono_class_get_name(expected[k]) : "";
        }
        ReportScriptError(head + "The function parameters have to be of type: " + names + ".\n" +
                              "The function will be ignored.",
                          script);
        return false;
    }
    return true;
}

// The keys came from strdup() and belong to the map, so they go back through free(). The map's own
// teardown afterwards does not compare keys, so the freed names are not read again.
MonoScriptCache::~MonoScriptCache()
{
    for (auto& [name, method] : m_MethodMap)
        std::free(const_cast<char*>(name));
}

// fetch_sub() returns the count before the decrement, so 1 means this was the last reference. The
// acquire and release order makes other threads' earlier use of the cache happen before the
// delete. A caller without another reference must not touch the cache afterwards.
void MonoScriptCache::Release()
{
    if (m_RefCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

ScriptingMethod* MonoScriptCache::FindMethodByName(const char* name) const
{
    auto found = m_MethodMap.find(name);
    return found != m_MethodMap.end() ? found->second : nullptr;
}

MonoScriptCache* BuildMonoScriptCache(ScriptingClassPtr klass, Object* script)
{
    MonoScriptCache* cache = new MonoScriptCache();
    // Set before the kind is decided, so GetClass() answers even for a class that is refused
    // below.
    cache->m_Class = klass;
    if (klass == nullptr)
    {
        cache->m_Kind = kScriptKindClassNotFound;
        return cache;
    }
    // Interfaces and C# static classes carry this bit too and end up here. As this test comes
    // before the generic one, an abstract generic class counts as abstract.
    if (mono_class_get_flags(klass) & kTypeAttributeAbstract)
    {
        cache->m_Kind = kScriptKindAbstract;
        return cache;
    }
    if (IsGenericClass(klass))
    {
        cache->m_Kind = kScriptKindGeneric;
        return cache;
    }
    ScriptingClassPtr behaviourClass = Common(kCommonMonoBehaviour);
    ScriptingClassPtr scriptableClass = Common(kCommonScriptableObject);
    if (behaviourClass != nullptr && Scripting::IsSubclassOf(klass, behaviourClass))
        cache->m_Kind = kScriptKindBehaviour;
    else if (scriptableClass != nullptr && Scripting::IsSubclassOf(klass, scriptableClass))
        cache->m_Kind = kScriptKindScriptableObject;
    else
    {
        cache->m_Kind = kScriptKindNotDerived;
        return cache;
    }

    ScriptingManager* manager = GetScriptingManagerPtr();
    // The kind is already decided, but m_Methods stays empty, and GetMethod() then answers null
    // for every index.
    if (manager == nullptr)
        return cache;
    std::vector<ScriptingMethod*> methods;
    manager->GetMethodRegistry().AllMethods(klass, methods, kScriptingMethodInstance);
    for (ScriptingMethod* method : methods)
    {
        const char* name = Scripting::GetMethodName(method);
        // One entry per name: among methods that share a name, the first one AllMethods() lists
        // wins. The name is copied only on insertion, so a duplicate allocates nothing.
        if (cache->m_MethodMap.find(name) == cache->m_MethodMap.end())
            cache->m_MethodMap.emplace(strdup(name), method);
    }

    const MessageHandler& messages = GetMessageHandler();
    const int messageCount = messages.GetMessageCount();
    // Message slots start at 20, the value of kWellKnownMethodCount, so message 3 is at 23. A
    // message that is skipped or refused keeps its null slot, which holds the later ones in place.
    // A message registered after the build has no slot in this cache.
    cache->m_Methods.assign(static_cast<size_t>(kWellKnownMethodCount + messageCount), nullptr);
    for (int index = 0; index < kWellKnownMethodCount; ++index)
        cache->m_Methods[static_cast<size_t>(index)] =
            AcceptWellKnown(index, cache->FindMethodByName(kWellKnownNames[index]), script);
    for (int m = 0; m < messageCount; ++m)
    {
        const MessageRecord message = messages.GetMessage(m);
        if (!(message.options & MessageIdentifier::kSendToScripts) || message.messageName == nullptr)
            continue;
        ScriptingMethod* method = cache->FindMethodByName(message.messageName);
        if (method != nullptr && AcceptMessageMethod(message, method, script))
            cache->m_Methods[static_cast<size_t>(kWellKnownMethodCount + m)] = method;
    }

    ScriptingClassPtr rpc = Common(kCommonRPC);
    // The callback hears only of builds made while it is installed. The name it gets is the map's
    // own key and is freed with the cache, so a receiver that keeps it needs a copy.
    if (s_RPCNameCallback != nullptr && rpc != nullptr)
        for (const auto& [name, method] : cache->m_MethodMap)
            if (Scripting::MethodHasAttribute(method, rpc))
                s_RPCNameCallback(name);
    return cache;
}
} // namespace Tarne
