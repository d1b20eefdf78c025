#include "Runtime/ExportGenerated/iPhonePlayer/NetworkStateBindings.h"

#include "Runtime/Animation/Legacy/Animation.h"
#include "Runtime/Animation/Legacy/AnimationManager.h"
#include "Runtime/Animation/Legacy/AnimationState.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Networking/BitStreamPacker.h"
#include "Runtime/Networking/NetworkView.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingExceptionLog.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingHandle.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Utilities/Logging.h"

#include <mono/metadata/object.h>

#include <vector>

namespace Tarne
{
namespace
{
constexpr float kSmallDelta = 0.00001f;
constexpr float kRotationDelta = 0.0001f;
constexpr float kAnimationDelta = 0.01f;

// The values come by reference: a reading packer writes them back.
template <class T>
T& InOut(const T* value)
{
    return *const_cast<T*>(value);
}

BitStreamPacker* Packer(ScriptingObjectPtr self)
{
    BitStreamPacker* packer = Scripting::GetHandlePointer<BitStreamPacker>(self);
    if (packer == nullptr)
        Scripting::RaiseNullReferenceExceptionWithMessage("%s", "");
    return packer;
}

void SerializeRigidbody(Component& observed, BitStreamPacker& packer, NetworkView&, const NetworkMessageInfo&)
{
    auto& body = static_cast<Rigidbody&>(observed);
    Vector3f position = body.GetPosition(), velocity = body.GetVelocity(), angular = body.GetAngularVelocity();
    Quaternionf rotation = body.GetRotation();
    packer.Serialize(position, kSmallDelta);
    packer.Serialize(rotation, kRotationDelta);
    packer.Serialize(velocity, kSmallDelta);
    packer.Serialize(angular, kSmallDelta);
    if (!packer.IsReading() || !packer.HasReadOK())
        return;
    body.SetPosition(position);
    body.SetRotation(rotation);
    body.SetVelocity(velocity);
    body.SetAngularVelocity(angular);
}

void SerializeAnimation(Component& observed, BitStreamPacker& packer, NetworkView&, const NetworkMessageInfo&)
{
    auto& animation = static_cast<Animation&>(observed);
    struct Values
    {
        bool enabled;
        float weight, time;
    };
    std::vector<Values> values;
    for (int i = 0; i < animation.GetStateCount(); ++i)
    {
        AnimationState& state = *animation.GetStateAtIndex(i);
        Values v{state.IsEnabled(), state.GetWeight(), static_cast<float>(state.GetTime())};
        packer.Serialize(v.enabled);
        packer.Serialize(v.weight, kAnimationDelta);
        packer.Serialize(v.time, kAnimationDelta);
        values.push_back(v);
    }
    if (!packer.IsReading() || !packer.HasReadOK())
        return;
    for (int i = 0; i < animation.GetStateCount() && static_cast<size_t>(i) < values.size(); ++i)
    {
        AnimationState& state = *animation.GetStateAtIndex(i);
        state.SetEnabled(values[static_cast<size_t>(i)].enabled, GetAnimationManagerTime());
        state.SetWeight(values[static_cast<size_t>(i)].weight);
        state.SetTime(values[static_cast<size_t>(i)].time);
    }
}

void SerializeScript(Component& observed, BitStreamPacker& packer, NetworkView&, const NetworkMessageInfo& info)
{
    auto& script = static_cast<MonoBehaviour&>(observed);
    ScriptingMethod* method = script.GetMethod(kSerializeNetViewMethod);
    if (script.GetGameObjectPtr() == nullptr || !script.GetGameObject().IsActiveInHierarchy() ||
        script.GetInstance() == nullptr || method == nullptr)
        return;
    if (!Scripting::IsCurrentThreadAttached())
    {
        LogMessageEntry("Thread is not attached to scripting runtime", 0, "", 0, kLogModeError, script.GetInstanceID(), 0);
        return;
    }
    ScriptingObjectPtr stream = Scripting::NewObject(Scripting::GetCommonClass(kCommonBitStream));
    if (stream == nullptr)
        return;
    Scripting::SetHandlePointer(stream, &packer);
    NetworkMessageInfo copy = info;
    void* arguments[] = {stream, &copy};
    MonoObject* exception = nullptr;
    mono_runtime_invoke(method->method, script.GetInstance(), arguments, &exception);
    // A script that kept the stream must not reach the packer after this call.
    Scripting::SetHandlePointer(stream, nullptr);
    if (exception != nullptr)
        Scripting::LogException(reinterpret_cast<MonoException*>(exception), script.GetInstanceID(), "");
}
} // namespace

void BitStream_CUSTOM_Serializeb(ScriptingObjectPtr self, const int* value)
{
    if (BitStreamPacker* packer = Packer(self))
    {
        bool bit = *value != 0;
        packer->Serialize(bit);
        InOut(value) = bit ? 1 : 0;
    }
}

void BitStream_CUSTOM_Serializec(ScriptingObjectPtr self, const uint16_t* value)
{
    if (BitStreamPacker* packer = Packer(self))
    {
        char low = static_cast<char>(*value & 0xFF);
        packer->Serialize(low);
        InOut(value) = static_cast<uint8_t>(low);
    }
}

void BitStream_CUSTOM_Serializei(ScriptingObjectPtr self, const int* value)
{
    if (BitStreamPacker* packer = Packer(self))
        packer->Serialize(InOut(value));
}

void BitStream_CUSTOM_Serializef(ScriptingObjectPtr self, const float* value, float maxDelta)
{
    if (BitStreamPacker* packer = Packer(self))
        packer->Serialize(InOut(value), maxDelta);
}

void BitStream_CUSTOM_INTERNAL_CALL_Serializeq(ScriptingObjectPtr self, const Quaternionf* value, float maxDelta)
{
    if (BitStreamPacker* packer = Packer(self))
        packer->Serialize(InOut(value), maxDelta);
}

void BitStream_CUSTOM_INTERNAL_CALL_Serializev(ScriptingObjectPtr self, const Vector3f* value, float maxDelta)
{
    if (BitStreamPacker* packer = Packer(self))
        packer->Serialize(InOut(value), maxDelta);
}

MonoBoolean BitStream_CUSTOM_get_isWriting(ScriptingObjectPtr self)
{
    BitStreamPacker* packer = Packer(self);
    return packer != nullptr && packer->IsWriting();
}

void InstallNetworkStateSerializers()
{
    SetStateSerializer(Rigidbody::kClassID, &SerializeRigidbody);
    SetStateSerializer(Animation::kClassID, &SerializeAnimation);
    SetStateSerializer(MonoBehaviour::kClassID, &SerializeScript);
}
} // namespace Tarne
