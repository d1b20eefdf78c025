#pragma once
// One script call a clip asks for when playback passes its time. Kept by value, sorted by time,
// in the clip's event vector.

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/PPtr.h"

#include <cstdint>
#include <string>

namespace Tarne
{
class AnimationState;
class Component;

struct AnimationEvent
{
    float time = 0.0f;
    std::string functionName;
    std::string data; // the string parameter
    PPtr<Object> objectReferenceParameter;
    float floatParameter = 0.0f;
    int32_t intParameter = 0; // also enum parameters
    int32_t messageOptions = 0; // kept, never read by dispatch
    // The firing state while the event is dispatched, null otherwise; not stored.
    AnimationState* stateSender = nullptr;

    static constexpr std::string_view kTypeName = "AnimationEvent";
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(time, "time");
        transfer.Transfer(functionName, "functionName");
        transfer.Transfer(data, "data");
        transfer.Transfer(objectReferenceParameter, "objectReferenceParameter");
        transfer.Transfer(floatParameter, "floatParameter");
        transfer.TransferWithTypeString(intParameter, "intParameter", "int");
        transfer.TransferWithTypeString(messageOptions, "messageOptions", "int");
    }
};

// Calls the event's function on every script of the animation component's game object; false,
// calling nothing, when that game object is not active in the hierarchy (or no script layer is
// installed). The script layer installs the dispatch at start-up; the player and the tests do.
bool FireEvent(AnimationEvent& event, AnimationState* state, Component& animation);
using FireEventFunction = bool (*)(AnimationEvent& event, AnimationState* state, Component& animation);
void SetFireEventFunction(FireEventFunction function);
} // namespace Tarne
