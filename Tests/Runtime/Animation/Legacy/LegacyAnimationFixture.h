#pragma once
// What the legacy animation tests share: the object model with the animation, renderer, mesh and
// material classes; game objects in a hierarchy; clips built from keys; an animation manager in
// its slot; and the events a clip fires, recorded.

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Legacy/Animation.h"
#include "Runtime/Animation/Legacy/AnimationManager.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/Transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace Tarne::TestSupport
{
struct DestroyObject
{
    void operator()(Object* object) const { Object::DestroyAndUnregister(object); }
};
using ScopedClip = std::unique_ptr<AnimationClip, DestroyObject>;

// A keyed float curve; keys {time, value} with flat tangents.
AnimationCurve FlatCurve(std::initializer_list<std::pair<float, float>> keys);
// Linear keys (tangents from neighbours), for exact values between keys.
AnimationCurve LinearCurve(std::initializer_list<std::pair<float, float>> keys);
ScopedClip MakeClip(const char* name, int wrapMode = 0);
// A clip of `length` seconds whose only curve keys the float attribute "m_Dummy" of a missing
// component: it has a range and no binding.
ScopedClip MakeTimedClip(const char* name, float length, int wrapMode = 0);

// A game object with a transform, optionally below a parent; destroyed with its children.
struct Node
{
    explicit Node(const char* name, Node* parent = nullptr);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    template <class T>
    T& Add()
    {
        T* component = CreateObject<T>();
        component->Reset();
        go->AddComponentInternal(component);
        component->AwakeFromLoad(0);
        return *component;
    }

    GameObject* go = nullptr;
    Transform* transform = nullptr;
};

// The manager in its slot while the holder lives.
struct ScopedAnimationManager
{
    ScopedAnimationManager();
    ~ScopedAnimationManager();
    AnimationManager* manager = nullptr;
};

// Records each fired event as "function@time"; a handler may act on the state.
struct EventRecorder
{
    EventRecorder();
    ~EventRecorder();
    std::vector<std::string> fired;
    std::function<void(AnimationEvent&, AnimationState&)> handler;
};

void AddEvent(AnimationClip& clip, float time, const char* function = "Ping");
} // namespace Tarne::TestSupport
