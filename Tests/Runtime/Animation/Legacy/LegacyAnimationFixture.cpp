/*
 * Supplies the set-up the legacy animation tests share: it starts the object model once for the
 * whole test program, builds curves and clips, and ties engine objects to C++ scopes. Nodes,
 * clips, the manager and the recorder all depend on that running object model or on global slots,
 * so tests create them locally or in a fixture, never as statics. Fired events reach the current
 * recorder through a global callback and a static pointer.
 */
#include "Tests/Runtime/Animation/Legacy/LegacyAnimationFixture.h"

#include "Runtime/Animation/RegisterAnimationClasses.h"
#include "Runtime/Animation/Legacy/RegisterLegacyAnimationClasses.h"
#include "Runtime/Camera/RegisterCameraClasses.h"
#include "Runtime/Filters/Mesh/RegisterMeshFilterClasses.h"
#include "Runtime/Mesh/RegisterMeshClasses.h"
#include "Runtime/Shaders/Assets/RegisterShaderClasses.h"
#include "Runtime/Textures/RegisterTextureClasses.h"
#include "Tests/Support/GameObjectTeardown.h"
#include "Tests/Support/ObjectModelStartup.h"

#include <cstdio>

namespace Tarne::TestSupport
{
namespace
{
// Holds one recorder at a time. A second would replace the first, and destroying either clears the
// slot for both.
EventRecorder* s_Recorder = nullptr;

// Returns false when nobody is recording. The event is listed before the handler runs, so a
// handler already finds its own event in the list.
bool RecordEvent(AnimationEvent& event, AnimationState* state, Component&)
{
    if (s_Recorder == nullptr)
        return false;
    char line[64];
    std::snprintf(line, sizeof(line), "%s@%g", event.functionName.c_str(), double(event.time));
    s_Recorder->fired.push_back(line);
    if (s_Recorder->handler && state != nullptr)
        s_Recorder->handler(event, *state);
    return true;
}

void RegisterTestClasses()
{
    RegisterAnimationClasses();
    RegisterLegacyAnimationClasses();
    RegisterMeshClasses();
    RegisterCameraClasses();
    RegisterMeshFilterClasses();
    RegisterShaderClasses();
    RegisterTextureClasses();
}

class LegacyAnimationEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { ASSERT_TRUE(StartObjectModel(&RegisterTestClasses)); }
    void TearDown() override { StopObjectModel(); }
};
// Initialising this variable registers the environment before main runs the tests. Googletest
// takes ownership of the object and deletes it, so nothing here may.
const ::testing::Environment* const s_Environment =
    ::testing::AddGlobalTestEnvironment(new LegacyAnimationEnvironment);

AnimationCurve CurveOf(std::initializer_list<std::pair<float, float>> keys, bool linear)
{
    std::vector<Keyframe> frames;
    for (const auto& [time, value] : keys)
        frames.emplace_back(time, value);
    if (linear)
        for (size_t i = 0; i < frames.size(); ++i)
        {
            // The neighbours, or the key itself at either end. The slope between them is used only
            // for the first key's in side and the last key's out side; a lone key gets 0.
            const size_t a = i > 0 ? i - 1 : i, b = i + 1 < frames.size() ? i + 1 : i;
            const float slope = frames[b].time != frames[a].time
                                    ? (frames[b].value - frames[a].value) / (frames[b].time - frames[a].time)
                                    : 0.0f;
            // Each segment's own slope on both sides keeps it a straight line.
            frames[i].inSlope = i > 0 ? (frames[i].value - frames[i - 1].value) / (frames[i].time - frames[i - 1].time)
                                      : slope;
            // Neighbouring keys must differ in time, since the difference is the divisor. Keys {0,
            // -1.5} and {1, 1} give 2.5 on every side, a straight line.
            frames[i].outSlope = i + 1 < frames.size()
                                     ? (frames[i + 1].value - frames[i].value) / (frames[i + 1].time - frames[i].time)
                                     : slope;
        }
    AnimationCurve curve;
    curve.Assign(frames.data(), frames.data() + frames.size());
    return curve;
}
} // namespace

AnimationCurve FlatCurve(std::initializer_list<std::pair<float, float>> keys) { return CurveOf(keys, false); }
AnimationCurve LinearCurve(std::initializer_list<std::pair<float, float>> keys) { return CurveOf(keys, true); }

ScopedClip MakeClip(const char* name, int wrapMode)
{
    ScopedClip clip(CreateObject<AnimationClip>());
    clip->Reset();
    clip->SetName(name);
    clip->SetWrapMode(wrapMode);
    clip->AwakeFromLoad(0);
    return clip;
}

ScopedClip MakeTimedClip(const char* name, float length, int wrapMode)
{
    ScopedClip clip = MakeClip(name, wrapMode);
    // The two keys set the clip's range, from 0 to length. With a length of 0 both fall at time 0,
    // which flat keys allow because no slope is computed.
    const AnimationCurve curve = FlatCurve({{0.0f, 0.0f}, {length, 0.0f}});
    clip->SetCurve("", 8, PPtr<Object>(), "m_Dummy", &curve);
    return clip;
}

void AddEvent(AnimationClip& clip, float time, const char* function)
{
    AnimationEvent event;
    event.time = time;
    event.functionName = function;
    clip.AddEvent(event);
}

Node::Node(const char* name, Node* parent)
{
    // The transform is attached before the parent is set, and the object is activated last, once
    // it has its place in the hierarchy.
    go = CreateObject<GameObject>();
    go->Reset();
    go->SetName(name);
    transform = CreateObject<Transform>();
    transform->Reset();
    go->AddComponentInternal(transform);
    if (parent != nullptr)
        transform->SetParent(parent->transform, 0);
    go->Activate();
}

// Children are detached, not destroyed: each lives on as a root until its own Node goes. The loop
// ends because every detached child lowers the count.
Node::~Node()
{
    // Children first: a parent's teardown would leave them pointing at it.
    while (transform->GetChildrenCount() > 0)
        transform->GetChild(transform->GetChildrenCount() - 1)->SetParent(nullptr, 0);
    DestroyGameObjectAndComponents(go);
}

ScopedAnimationManager::ScopedAnimationManager()
{
    manager = CreateObject<AnimationManager>();
    GetManagerContext().SetManager(ManagerContext::kAnimationManager, manager);
}

ScopedAnimationManager::~ScopedAnimationManager()
{
    // The slot is emptied first, so that it never points at a destroyed manager.
    GetManagerContext().SetManager(ManagerContext::kAnimationManager, nullptr);
    Object::DestroyAndUnregister(manager);
}

EventRecorder::EventRecorder()
{
    s_Recorder = this;
    SetFireEventFunction(&RecordEvent);
}

EventRecorder::~EventRecorder()
{
    // The callback is removed before the pointer it reads is cleared. Events fired later no longer
    // reach RecordEvent.
    SetFireEventFunction(nullptr);
    s_Recorder = nullptr;
}
} // namespace Tarne::TestSupport
