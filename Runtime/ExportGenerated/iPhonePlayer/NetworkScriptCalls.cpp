/*
 * Carries a remote call between managed scripts and the network bit stream, in both directions.
 * Sending goes from SendScriptRPC through PackRPCArguments to CheckArguments, which writes the
 * values after the header, and ends at the network manager. An arriving call enters through the
 * bridge and goes from InvokeScriptRPC to UnpackAndInvokeRPC, which reads the values back and
 * invokes the method. This code writes no type tags, so the declared parameter order is the
 * contract between both ends, and the two type switches must change together. Both directions find
 * their methods with VisitRPCMethods. InstallNetworkScriptCalls has to run before the networking
 * layer can reach the bridge.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/NetworkScriptCalls.h"

#include "Runtime/ExportGenerated/iPhonePlayer/NetworkStateBindings.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkView.h"
#include "Runtime/Networking/RPCPayload.h"
#include "Runtime/Networking/ScriptRPC.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingExceptionLog.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Utilities/Logging.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/debug-helpers.h>
#include <mono/metadata/object.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Tarne
{
using namespace PeerKit;

// The attribute lets the compiler check the variable arguments against the format string. Its
// numbers count parameters from 1: the format is the fourth here and the third in NetworkError.
void NetworkLog(int debugLevel, int level, int instanceID, const char* format, ...) __attribute__((format(printf, 4, 5)));
void NetworkError(int debugLevel, int instanceID, const char* format, ...) __attribute__((format(printf, 3, 4)));

namespace
{
constexpr size_t kArenaBlockBytes = 1024;
constexpr size_t kArenaAlignment = 16;

// Answers 0 when there is no manager, so errors can be reported even before networking exists.
int LogLevel()
{
    NetworkManager* manager = GetNetworkManager();
    return manager != nullptr ? manager->GetDebugLevel() : 0;
}

ScriptingClassPtr Common(CommonScriptingClass index) { return Scripting::GetCommonClass(index); }

std::string TypeName(MonoType* type)
{
    // Mono allocates this name for the caller: it is copied into the string first and then
    // released with mono_free, the counterpart of Mono's allocator.
    char* name = mono_type_get_name(type);
    std::string text = name != nullptr ? name : "";
    mono_free(name);
    return text;
}

std::string ClassName(ScriptingClassPtr klass) { return klass != nullptr ? TypeName(mono_class_get_type(klass)) : ""; }

bool IsByteArrayClass(MonoClass* klass)
{
    // The rank test keeps out byte[,], which has the same element class but rank 2. Comparing
    // class pointers is enough, because Mono has one class object for System.Byte.
    return klass != nullptr && mono_class_get_rank(klass) == 1 && mono_class_get_element_class(klass) == mono_get_byte_class();
}

// The parameters of a method, in order.
std::vector<MonoType*> Parameters(ScriptingMethod* method)
{
    std::vector<MonoType*> types;
    MonoMethodSignature* signature = mono_method_signature(method->method);
    // The iterator must start as null; Mono advances it on each call and returns null after the
    // last parameter. The implicit "this" of an instance method is not part of the list.
    void* iterator = nullptr;
    while (MonoType* type = mono_signature_get_params(signature, &iterator))
        types.push_back(type);
    return types;
}

// Checks the arguments against one method; writes them when write is true.
bool CheckArguments(ScriptingMethod* method, const char* methodName, ScriptingArrayPtr arguments, BitStream& stream,
                    bool write, NetworkView& view)
{
    // One switch does both the checking and the writing, so the two cannot drift apart. When a
    // later argument fails, the earlier ones are already in the stream; a caller that gets false
    // has to drop the stream.
    const int level = LogLevel();
    const int context = view.GetInstanceID();
    const std::vector<MonoType*> parameters = Parameters(method);
    const int n = arguments != nullptr ? static_cast<int>(mono_array_length(arguments)) : 0;
    const int p = static_cast<int>(parameters.size());
    // One argument fewer than declared is let through here, because the last parameter may be a
    // NetworkMessageInfo that the receiver fills in. With p = 3, n = 2 passes and is decided at i
    // = 2 below, while n = 1 or n = 4 fails at once.
    if (n != p && n + 1 != p)
    {
        NetworkError(level, context, "Sending RPC '%s' failed because the number of supplied parameters doesn't match the rpc declaration. Expected %d but got %d parameters.", methodName, p, n);
        return false;
    }
    for (int i = 0; i < p; ++i)
    {
        MonoType* parameter = parameters[static_cast<size_t>(i)];
        MonoClass* parameterClass = mono_class_from_mono_type(parameter);
        // Reached only when one argument is missing, and then only for the last parameter, so
        // returning true here skips nothing.
        if (i == n)
        {
            if (parameterClass == Common(kCommonNetworkMessageInfo))
                return true;
            NetworkError(level, context, "Sending RPC '%s' failed because the number of supplied parameters doesn't match the RPC declaration. Expected %d but got %d parameters.", methodName, p, n);
            return false;
        }
        // The array holds object references, so value types arrive boxed and each element can be
        // null.
        MonoObject* argument = mono_array_get(arguments, MonoObject*, i);
        if (argument == nullptr)
        {
            NetworkError(level, context, "Sending RPC failed because '%s' parameter %d was null", methodName, i);
            return false;
        }
        MonoClass* argumentClass = mono_object_get_class(argument);
        const std::string argumentName = ClassName(argumentClass);
        const int kind = mono_type_get_type(parameter);
        // The element kind alone tells an int from a float, but all structs share
        // MONO_TYPE_VALUETYPE, so those need the same class too. There is no conversion: an int
        // passed for a float parameter is refused.
        if (mono_type_get_type(mono_class_get_type(argumentClass)) != kind ||
            (kind == MONO_TYPE_VALUETYPE && argumentClass != parameterClass))
        {
            NetworkError(level, context, "Sending RPC failed because '%s' parameter %d didn't match the RPC declaration. Expected '%s' but got '%s'", methodName, i, TypeName(parameter).c_str(), argumentName.c_str());
            return false;
        }
        void* value = kind == MONO_TYPE_STRING || kind == MONO_TYPE_SZARRAY ? nullptr : mono_object_unbox(argument);
        bool supported = true;
        switch (kind)
        {
        case MONO_TYPE_BOOLEAN:
            if (write)
                stream.Write(*static_cast<MonoBoolean*>(value) != 0);
            break;
        case MONO_TYPE_I4:
            if (write)
                stream.Write<int32_t>(*static_cast<int32_t*>(value));
            break;
        case MONO_TYPE_R4:
            if (write)
                stream.Write<float>(*static_cast<float*>(value));
            break;
        case MONO_TYPE_STRING:
            if (write)
                WriteRPCString(stream, reinterpret_cast<MonoString*>(argument), context);
            break;
        case MONO_TYPE_SZARRAY:
            // The receiver rebuilds a byte array whatever was sent: only byte arrays travel.
            supported = IsByteArrayClass(argumentClass) && IsByteArrayClass(parameterClass);
            if (supported && write)
            {
                MonoArray* array = reinterpret_cast<MonoArray*>(argument);
                const uint32_t count = static_cast<uint32_t>(mono_array_length(array));
                WriteRPCByteArray(stream, reinterpret_cast<const uint8_t*>(mono_array_addr_with_size(array, 1, 0)), count);
            }
            break;
        case MONO_TYPE_VALUETYPE:
            if (parameterClass == Common(kCommonNetworkPlayer))
            {
                // Only the first four bytes of the struct travel, as its index; UnpackAndInvokeRPC
                // reads the same int32.
                if (write)
                    stream.Write<int32_t>(*static_cast<int32_t*>(value));
            }
            else if (parameterClass == Common(kCommonNetworkViewID))
            {
                if (write)
                    NetworkViewID::Pack(*static_cast<NetworkViewID*>(value), stream);
            }
            else if (parameterClass == Common(kCommonVector3) || parameterClass == Common(kCommonQuaternion))
            {
                if (write)
                {
                    // The struct is taken as consecutive floats in memory order, three for a
                    // Vector3 and four for a Quaternion. The reader uses the same counts; a
                    // difference would shift every argument that follows.
                    const float* floats = static_cast<float*>(value);
                    const int count = parameterClass == Common(kCommonVector3) ? 3 : 4;
                    for (int f = 0; f < count; ++f)
                        stream.Write<float>(floats[f]);
                }
            }
            else
                supported = false;
            break;
        default: supported = false; break;
        }
        if (!supported)
        {
            NetworkError(level, context, "Sending RPC failed because '%s' parameter %d (%s) is not supported.", methodName, i, argumentName.c_str());
            return false;
        }
    }
    return true;
}

void InvokeFromBridge(NetworkView& view, const char* name, BitStream& arguments, const SystemAddress& sender,
                      const NetworkViewID& viewID, uint64_t timeStamp)
{
    // A view without a game object has no scripts to search, so the call is dropped without a
    // message.
    if (view.GetGameObjectPtr() != nullptr)
        InvokeScriptRPC(view.GetGameObject(), name, arguments, sender, viewID, timeStamp, view);
}

// "OnNetworkInstantiate" on each script of the game object, with the sender and time stamp.
void CallNetworkInstantiate(GameObject& go, const SystemAddress& sender, uint64_t timeStamp)
{
    // The count is read again on every pass, since the invoked script code can change the
    // component list.
    for (int i = 0; i < go.GetComponentCount(); ++i)
    {
        if (go.GetComponentClassIDAtIndex(i) != MonoBehaviour::kClassID)
            continue;
        auto& script = *static_cast<MonoBehaviour*>(go.GetComponentAtIndex(i));
        // A script without a managed instance is reported and passed over; the remaining scripts
        // still get their call.
        if (script.GetInstance() == nullptr)
        {
            NetworkError(LogLevel(), go.GetInstanceID(), "Network instantiated object, %s, has a missing script component attached", go.GetName());
            continue;
        }
        if (ScriptingMethod* method = script.GetMethod(kNetworkInstantiateMethod))
        {
            // The stream carries no arguments, so the method can declare a NetworkMessageInfo,
            // which is filled from sender and timeStamp, but no parameter that has to be read.
            BitStream empty;
            UnpackAndInvokeRPC(method, script, empty, sender, NetworkViewID(), timeStamp);
        }
    }
}

// The initialisers follow the member order of ScriptRPCBridge. The networking layer is given the
// address of this object, which has static storage and so outlives the installation.
const ScriptRPCBridge kBridge = {&InvokeFromBridge, &CallNetworkInstantiate};
} // namespace

ScratchArena::~ScratchArena()
{
    // Blocks come from aligned_alloc, so free is the matching release. No destructors run for the
    // values inside; only plain data belongs in the arena.
    for (Block& block : m_Blocks)
        std::free(block.data);
}

void* ScratchArena::Allocate(size_t size, size_t alignment)
{
    // An alignment of 0 becomes 1, which keeps the division below defined.
    alignment = std::max<size_t>(alignment, 1);
    if (!m_Blocks.empty())
    {
        Block& last = m_Blocks.back();
        // Rounds the used size up to the alignment: with 1 byte used, a 4-byte value aligned to 4
        // goes to (1 + 3) / 4 * 4 = 4, leaving 8 used. The offset is aligned, not the address, so
        // the result holds for alignments that divide the block's 16. Only the last block is
        // tried; space left in earlier ones stays unused.
        const size_t at = (last.used + alignment - 1) / alignment * alignment;
        if (at + size <= last.size)
        {
            last.used = at + size;
            return last.data + at;
        }
    }
    // aligned_alloc expects a size that is a multiple of the alignment, so a large request is
    // rounded up: 1030 bytes become 1040. Smaller requests get the 1024-byte minimum.
    const size_t blockSize = std::max(kArenaBlockBytes, (size + kArenaAlignment - 1) / kArenaAlignment * kArenaAlignment);
    auto* data = static_cast<uint8_t*>(std::aligned_alloc(kArenaAlignment, blockSize));
    if (data == nullptr)
        return nullptr;
    std::memset(data, 0, blockSize);
    // The value takes the start of the new block, so used begins at size. Growing the vector moves
    // only the Block records, not their data, and pointers handed out earlier stay valid.
    m_Blocks.push_back({data, blockSize, size});
    return data;
}

void WriteRPCString(BitStream& stream, ScriptingStringPtr text, int contextInstanceID)
{
    const std::string utf8 = MonoStringToStdString(text);
    // The qualified name with a std::string picks the overload that works on UTF-8 text. A false
    // answer is only logged: packing goes on and the call is not refused.
    if (!Tarne::WriteRPCString(stream, utf8))
        NetworkError(LogLevel(), contextInstanceID, "Strings sent via RPC calls may not be larger than 4096 UTF8 characters");
}

ScriptingStringPtr ReadRPCString(BitStream& stream)
{
    std::string utf8;
    // Null stands for a failed read. UnpackAndInvokeRPC calls the std::string overload itself
    // because it needs that failure as a separate flag.
    if (!Tarne::ReadRPCString(stream, utf8))
        return nullptr;
    return MonoStringNewLength(utf8.data(), utf8.size());
}

int FindRPCMethod(Component& component, const char* name, NetworkView& view, ScriptingMethod*& method)
{
    // Cleared first, so the caller sees a method only together with kRPCMethodFound.
    method = nullptr;
    const int level = LogLevel();
    auto* script = dynamic_cast<MonoBehaviour*>(&component);
    if (script == nullptr || script->IsDestroying())
    {
        NetworkError(level, view.GetInstanceID(), "RPC call failed because the observed object is not a script.");
        return kRPCMethodError;
    }
    MonoScriptCache* cache = script->GetScriptCache();
    ScriptingMethod* found = cache != nullptr ? cache->FindMethodByName(name) : nullptr;
    if (found != nullptr)
    {
        // A method of the right name without the attribute is an error, not a miss: it ends the
        // walk in VisitRPCMethods even if a later script has a proper RPC method.
        if (Scripting::MethodHasAttribute(found, Common(kCommonRPC)))
        {
            method = found;
            return kRPCMethodFound;
        }
        NetworkError(level, view.GetInstanceID(), "RPC call failed because the function '%s' in '%s' does not have the RPC attribute. You need to add the RPC attribute in front of the function declaration", name, script->GetScriptClassName().c_str());
        return kRPCMethodError;
    }
    // A loaded script that lacks the method is normal, since another script may have it. Nothing
    // is logged here; the callers report the miss once after the whole walk. Without an instance
    // the answer is an error instead.
    if (script->GetInstance() != nullptr)
        return kRPCMethodNotHere;
    NetworkError(level, view.GetInstanceID(), "RPC call failed because the script couldn't be loaded. The function was '%s'.", name);
    return kRPCMethodError;
}

namespace
{
// Walks the scripts of the game object that have the RPC method, in component order, until visit
// answers true. Error on a failed look-up, found when any script had the method, else not here.
template <class Visit>
int VisitRPCMethods(GameObject& go, const char* name, NetworkView& view, Visit visit)
{
    int result = kRPCMethodNotHere;
    for (int i = 0; i < go.GetComponentCount(); ++i)
    {
        if (go.GetComponentClassIDAtIndex(i) != MonoBehaviour::kClassID)
            continue;
        Component* component = go.GetComponentAtIndex(i);
        ScriptingMethod* method = nullptr;
        const int lookup = FindRPCMethod(*component, name, view, method);
        if (lookup == kRPCMethodNotHere)
            continue;
        // An error replaces an earlier found, so the result can be an error although visit has
        // already run for a previous script.
        if (lookup == kRPCMethodError)
            return kRPCMethodError;
        result = kRPCMethodFound;
        // The visitor's true means stop, not success: PackRPCArguments stops on a refusal,
        // InvokeScriptRPC on the first invocation that worked.
        if (visit(method, *static_cast<MonoBehaviour*>(component)))
            break;
    }
    return result;
}
} // namespace

bool PackRPCArguments(GameObject& go, const char* name, BitStream& stream, ScriptingArrayPtr arguments, NetworkView& view)
{
    // Written for the first script only, checked against every one.
    bool written = false, refused = false;
    const int lookup = VisitRPCMethods(go, name, view, [&](ScriptingMethod* method, MonoBehaviour&) {
        // The flag is read for the write argument before the next line sets it. If two scripts
        // declare the method, the first check writes the values and the second only compares them
        // with its own signature; a mismatch there refuses the whole call. Hit(int) and Hit(int,
        // NetworkMessageInfo) both accept a single int.
        refused = !CheckArguments(method, name, arguments, stream, !written, view);
        written = true;
        return refused;
    });
    // Only the miss is reported here, because FindRPCMethod and CheckArguments have already logged
    // their own errors.
    if (lookup == kRPCMethodNotHere)
        NetworkError(LogLevel(), view.GetInstanceID(), "RPC call failed because the function '%s' does not exist in the any script attached to'%s'", name, go.GetName());
    return lookup == kRPCMethodFound && !refused;
}

void InvokeScriptRPC(GameObject& go, const char* name, BitStream& stream, const SystemAddress& sender,
                     const NetworkViewID& viewID, uint64_t timeStamp, NetworkView& view)
{
    // A script whose invocation fails leaves the arguments to the next one.
    const uint32_t start = stream.GetReadOffset();
    const int lookup = VisitRPCMethods(go, name, view, [&](ScriptingMethod* method, MonoBehaviour& script) {
        // A failed attempt may have consumed part of the arguments, so each script starts reading
        // from the same offset.
        stream.SetReadOffset(start);
        // True ends the walk, so one arriving call runs on at most one script successfully. A
        // method that throws counts as failed, and the next script with that method is tried.
        return UnpackAndInvokeRPC(method, script, stream, sender, viewID, timeStamp);
    });
    if (lookup == kRPCMethodNotHere)
        NetworkError(LogLevel(), view.GetInstanceID(), "RPC call failed because the function '%s' does not exist in any script attached to'%s'", name, go.GetName());
}

bool UnpackAndInvokeRPC(ScriptingMethod* method, MonoBehaviour& script, BitStream& stream, const SystemAddress& sender,
                        const NetworkViewID& viewID, uint64_t timeStamp)
{
    ScratchArena arena;
    const std::vector<MonoType*> parameters = Parameters(method);
    // mono_runtime_invoke takes one entry per parameter: a pointer to the data for a value type,
    // the object itself for a string or array. The arena therefore has to live until the
    // invocation returns.
    std::vector<void*> values(parameters.size(), nullptr);
    bool ok = true;
    for (size_t i = 0; ok && i < parameters.size(); ++i)
    {
        MonoType* parameter = parameters[i];
        MonoClass* parameterClass = mono_class_from_mono_type(parameter);
        switch (mono_type_get_type(parameter))
        {
        case MONO_TYPE_BOOLEAN:
        {
            auto* v = static_cast<MonoBoolean*>(arena.Allocate(sizeof(MonoBoolean), alignof(MonoBoolean)));
            // The stream reads into a C++ bool, which is then converted to the MonoBoolean the
            // managed method expects.
            bool b = false;
            ok = v != nullptr && stream.Read(b);
            if (ok)
                *v = b;
            values[i] = v;
            break;
        }
        case MONO_TYPE_I4:
        case MONO_TYPE_R4:
        {
            // An int32 and a float are both four bytes, so they share one allocation and differ
            // only in the read.
            void* v = arena.Allocate(4, 4);
            ok = v != nullptr &&
                 (mono_type_get_type(parameter) == MONO_TYPE_I4 ? stream.Read(*static_cast<int32_t*>(v))
                                                                 : stream.Read(*static_cast<float*>(v)));
            values[i] = v;
            break;
        }
        case MONO_TYPE_STRING:
        {
            std::string utf8;
            ok = Tarne::ReadRPCString(stream, utf8);
            values[i] = ok ? MonoStringNewLength(utf8.data(), utf8.size()) : nullptr;
            break;
        }
        case MONO_TYPE_SZARRAY:
        {
            std::vector<uint8_t> bytes;
            ok = ReadRPCByteArray(stream, bytes);
            if (ok)
            {
                MonoArray* array = mono_array_new(mono_domain_get(), mono_get_byte_class(), bytes.size());
                // An empty vector may have a null data pointer, which memcpy must not be given
                // even for zero bytes. The parameter still receives an array of length 0, not
                // null.
                if (!bytes.empty())
                    std::memcpy(mono_array_addr_with_size(array, 1, 0), bytes.data(), bytes.size());
                values[i] = array;
            }
            break;
        }
        case MONO_TYPE_VALUETYPE:
            if (parameterClass == Common(kCommonNetworkPlayer))
            {
                auto* v = static_cast<int32_t*>(arena.Allocate(4, 4));
                ok = v != nullptr && stream.Read(*v);
                values[i] = v;
            }
            else if (parameterClass == Common(kCommonNetworkViewID))
            {
                auto* v = static_cast<NetworkViewID*>(arena.Allocate(sizeof(NetworkViewID), alignof(NetworkViewID)));
                ok = v != nullptr && NetworkViewID::Unpack(stream, *v);
                values[i] = v;
            }
            else if (parameterClass == Common(kCommonVector3) || parameterClass == Common(kCommonQuaternion))
            {
                const int count = parameterClass == Common(kCommonVector3) ? 3 : 4;
                // Four floats are reserved for either type; a Vector3 fills the first three.
                auto* v = static_cast<float*>(arena.Allocate(sizeof(float) * 4, alignof(float)));
                ok = v != nullptr;
                for (int f = 0; ok && f < count; ++f)
                    ok = stream.Read(v[f]);
                values[i] = v;
            }
            else if (parameterClass == Common(kCommonNetworkMessageInfo))
            {
                // Nothing is read from the stream for this parameter, which is why the sender may
                // leave it out. The native struct is handed over as the managed value, so both
                // layouts must match.
                auto* v = static_cast<NetworkMessageInfo*>(arena.Allocate(sizeof(NetworkMessageInfo), alignof(NetworkMessageInfo)));
                ok = v != nullptr;
                if (ok)
                {
                    NetworkManager* manager = GetNetworkManager();
                    // Converts thousandths to whole units: a timeStamp of 2500 becomes 2.5.
                    v->timeStamp = static_cast<double>(timeStamp) / 1000.0;
                    // The sender's address is turned into a player index; without a manager it is
                    // -1.
                    v->sender = manager != nullptr ? manager->FindPlayerIndex(sender) : -1;
                    v->viewID = viewID;
                }
                values[i] = v;
            }
            else
                ok = false;
            break;
        default: ok = false; break;
        }
    }
    // The first failed read, failed allocation or unsupported type ended the loop, so the method
    // is never invoked with a partly filled argument list.
    if (!ok)
    {
        NetworkError(LogLevel(), script.GetInstanceID(), "Failed to invoke arriving RPC method because the parameters didn't match the function declaration. '%s' of '%s'.", Scripting::GetMethodName(method), script.GetScriptClassName().c_str());
        return false;
    }
    if (!Scripting::IsCurrentThreadAttached())
    {
        NetworkError(LogLevel(), script.GetInstanceID(), "Thread is not attached to scripting runtime");
        return false;
    }
    // With this out argument Mono hands back a managed exception instead of letting it pass
    // through native code. It is logged against the script, and false lets InvokeScriptRPC go on.
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(method->method, script.GetInstance(), values.data(), &exception);
    if (exception != nullptr)
    {
        Scripting::LogException(reinterpret_cast<MonoException*>(exception), script.GetInstanceID(), "");
        return false;
    }
    // Calling an iterator method only creates its enumerator; the body runs when the coroutine is
    // started here. A void method yields a null result and skips this.
    if (result != nullptr && Scripting::GetReturnClass(method) == Common(kCommonIEnumerator))
        script.TryCreateAndRunCoroutine(method, result);
    return true;
}

void SendScriptRPC(NetworkView& view, const char* name, int mode, ScriptingArrayPtr arguments)
{
    NetworkManager* manager = GetNetworkManager();
    // A manager may exist without a connection, so both cases are tested before anything is
    // packed.
    if (manager == nullptr || manager->GetPeerType() == kDisconnected)
    {
        NetworkError(LogLevel(), view.GetInstanceID(), "Can't send RPC function since no connection was started.");
        return;
    }
    if (!manager->SendsGroup(view.GetGroup()))
    {
        NetworkLog(manager->GetDebugLevel(), 1, view.GetInstanceID(), "RPC %s is ignored since the group of its network view is disabled.", name);
        return;
    }
    BitStream stream;
    // The header keeps the low three bits of mode, while SendRPC below receives the full value.
    WriteRPCHeader(stream, RPCHeader{view.GetViewID(), mode & 7, false, -1});
    // Marks where the header ends, in bits, so that the local run can skip to the arguments.
    const uint32_t argumentsStart = stream.GetNumberOfBitsUsed();
    // If packing fails, the call is neither run locally nor sent, and the half-written stream is
    // dropped with the function.
    if (view.GetGameObjectPtr() == nullptr || !PackRPCArguments(view.GetGameObject(), name, stream, arguments, view))
        return;
    // The mask ignores bit 4 of mode, so a mode of 6 runs locally just as 2 does.
    if ((mode & 3) == kRPCAll)
    {
        // The local run reads from a copy, which leaves the read offset of the stream to be sent
        // where it was. Going through the packed form gives local scripts the same unpacking as an
        // arriving call.
        BitStream local = stream;
        local.SetReadOffset(argumentsStart);
        InvokeScriptRPC(view.GetGameObject(), name, local, manager->GetOwnAddress(), view.GetViewID(),
                        manager->GetKitTime(), view);
    }
    manager->SendRPC(name, mode, stream, view.GetViewID(), view.GetGroup());
}

void InstallNetworkScriptCalls()
{
    // These calls only register hooks: the first handles RPC names, the second supplies the two
    // bridge functions, and the last adds the state serializers.
    SetRPCNameCallback(&RegisterScriptRPC);
    SetScriptRPCBridge(&kBridge);
    InstallNetworkStateSerializers();
}
} // namespace Tarne
