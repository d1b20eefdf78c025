/*
 * Builds the game objects, avatars, controllers and clips that the Animator tests run on, and
 * starts the object model once for the whole test program. Avatars and controllers begin as sample
 * constants in a builder's arena, take an optional edit, and are written to bytes that the asset
 * then takes in, so tests can damage the data on the way. AnimatorScene joins these pieces, and
 * AnimatorMessageRecorder notes the messages its game object receives.
 */
#include "Tests/Runtime/Animation/Animator/AnimatorFixture.h"

#include "Runtime/Animation/Animator/RegisterAnimatorClasses.h"
#include "Runtime/Animation/RegisterAnimationClasses.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Camera/RegisterCameraClasses.h"
#include "Runtime/Filters/Mesh/RegisterMeshFilterClasses.h"
#include "Runtime/Mesh/RegisterMeshClasses.h"
#include "Runtime/Shaders/Assets/RegisterShaderClasses.h"
#include "Runtime/Textures/RegisterTextureClasses.h"
#include "Runtime/Velkado/ConstantSerialization.h"
#include "Runtime/Velkado/ValueArray.h"
#include "Tests/Support/GameObjectTeardown.h"
#include "Tests/Support/ObjectModelStartup.h"

#include <gtest/gtest.h>

namespace Tarne::TestSupport
{
namespace
{
using namespace velkado;

void RegisterTestClasses()
{
    RegisterAnimationClasses();
    RegisterAnimatorClasses();
    RegisterMeshClasses();
    RegisterCameraClasses();
    RegisterMeshFilterClasses();
    RegisterShaderClasses();
    RegisterTextureClasses();
    // The recorder is a class of the tests alone, so it is registered here by hand, together with
    // the function that hooks up its message callbacks.
    RegisterClassCallbacks<AnimatorMessageRecorder, &AnimatorMessageRecorder::InitializeClass>();
}

class AnimatorEnvironment : public ::testing::Environment
{
public:
    // StartObjectModel receives the registration function itself, not its result, so the classes
    // are registered as part of the start.
    void SetUp() override { ASSERT_TRUE(StartObjectModel(&RegisterTestClasses)); }
    void TearDown() override { StopObjectModel(); }
};
// Runs during static initialisation, because the environment must be known before the tests start.
// GoogleTest owns the object and deletes it.
const ::testing::Environment* const s_Environment = ::testing::AddGlobalTestEnvironment(new AnimatorEnvironment);
} // namespace

void AnimatorMessageRecorder::InitializeClass()
{
    const auto record = [](Object* receiver, int messageID, MessageData& data) {
        // The cast holds because the callback is registered for this class id only.
        auto* recorder = static_cast<AnimatorMessageRecorder*>(receiver);
        Entry entry;
        entry.message = GetMessageHandler().GetMessageName(messageID);
        // Other kinds of message leave the argument at the default that Entry gives it.
        if (data.type == kMessageInt)
            entry.argument = data.GetInt();
        // The entry is stored before react runs, so react already finds it in the list. React gets
        // the local copy, which stays valid if it triggers more messages and the vector grows.
        recorder->entries.push_back(entry);
        if (recorder->react)
            recorder->react(entry);
    };
    for (const MessageIdentifier* message : {&kOnAnimatorMove, &kOnAnimatorIK, &kOnAnimatorMoveBuiltin, &kOnTransformChanged})
        GetMessageHandler().RegisterMessageCallback(kClassID, *message, record, 0);
}

size_t AnimatorMessageRecorder::Count(const std::string& message) const
{
    size_t n = 0;
    for (const Entry& e : entries)
        n += e.message == message ? 1 : 0;
    return n;
}

AnimatorMessageRecorder& AddRecorder(Node& node)
{
    auto* recorder = CreateObject<AnimatorMessageRecorder>();
    recorder->Reset();
    node.go->AddComponentInternal(recorder);
    // Must follow the adding of the component, so that the game object takes the recorder's
    // messages into account. The recorder then belongs to the game object and dies with it.
    node.go->UpdateSupportedMessages();
    return *recorder;
}

Node::Node(const char* name, Node* parent)
{
    go = CreateObject<GameObject>();
    go->Reset();
    go->SetName(name);
    transform = CreateObject<Transform>();
    transform->Reset();
    go->AddComponentInternal(transform);
    if (parent != nullptr)
        transform->SetParent(parent->transform, 0);
    // Activation comes last, once the transform and its parent are in place.
    go->Activate();
}

Node::~Node()
{
    // Children are let go first, because each belongs to a Node of its own that may outlive this
    // one. Taking the last child each time works since every detach shortens the list.
    while (transform->GetChildrenCount() > 0)
        transform->GetChild(transform->GetChildrenCount() - 1)->SetParent(nullptr, 0);
    DestroyGameObjectAndComponents(go);
}

Scoped<Avatar> MakeAvatar(const AvatarEdit& edit)
{
    velkado::TestSupport::ConstantBuilder b;
    animation::AvatarConstant* constant = velkado::TestSupport::SampleAvatar(b);
    // The edit works on the constant in the arena, before it is written. The builder ends with
    // this function, so the asset has to be made from the bytes.
    if (edit)
        edit(*constant, b);
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(animation::WriteAvatarConstant(*constant, bytes, b.Arena()));
    Scoped<Avatar> avatar(CreateObject<Avatar>());
    avatar->SetName("Avatar");
    avatar->SetAvatarConstant(bytes);
    // These ids are the path hashes that the clips use for their curves. Root has no entry; clips
    // address it with id 0.
    avatar->SetNameTable({{1001, "Arm"}, {1002, "Hand"}, {1003, "Finger"}});
    return avatar;
}

Scoped<AnimatorController> MakeController(const std::vector<AnimationClip*>& clips, const ControllerEdit& edit)
{
    velkado::TestSupport::ConstantBuilder b;
    animation::ControllerConstant* constant = velkado::TestSupport::SampleController(b);
    if (edit)
        edit(*constant, b);
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(animation::WriteControllerConstant(*constant, bytes, b.Arena()));
    Scoped<AnimatorController> controller(CreateObject<AnimatorController>());
    controller->SetName("Controller");
    controller->SetControllerConstant(bytes);
    AnimatorController::Clips references;
    for (AnimationClip* clip : clips)
        references.push_back(clip);
    // The order of the clips counts: the controller's constant refers to them by position, so the
    // first one is clip 0 in the binding tables.
    controller->SetAnimationClips(references);
    return controller;
}

// Each curve is a pair of node hash and value row, and samples holds one list per curve in the
// same order. The first list sets the frame count, so the others must be as long.
Scoped<AnimationClip> MakeTransformClip(const char* name, std::initializer_list<std::pair<uint32_t, uint32_t>> curves,
                                        std::initializer_list<std::vector<float>> samples, int animationType)
{
    Scoped<AnimationClip> clip(CreateObject<AnimationClip>());
    clip->Reset();
    clip->SetName(name);
    clip->SetAnimationType(animationType);
    animation::ClipMuscleConstant& muscle = *clip->EditMuscleClip();
    // The arrays come from the clip's own allocator because the clip goes on pointing at them
    // after this function returns.
    memory::Allocator& allocator = clip->GetMuscleAllocator();
    auto* runtime = memory::AllocateObject<animation::Clip>(allocator);
    muscle.m_Clip = runtime;
    const uint32_t curveCount = uint32_t(curves.size());
    const uint32_t frames = samples.size() != 0 ? uint32_t(samples.begin()->size()) : 0;
    animation::DenseClip& dense = runtime->m_DenseClip;
    dense.m_FrameCount = int32_t(frames);
    dense.m_CurveCount = curveCount;
    dense.m_SampleRate = 30.0f;
    dense.m_SampleArray.count = frames * curveCount;
    dense.m_SampleArray.data = memory::AllocateArray<float>(allocator, frames * curveCount);
    uint32_t c = 0;
    for (const std::vector<float>& values : samples)
    {
        // Samples are interleaved by frame. Walk's lists {0, 1} and {1, 2} become 0, 1, 1, 2: both
        // curves at frame 0, then both at frame 1.
        for (uint32_t f = 0; f < frames; ++f)
            dense.m_SampleArray[f * curveCount + c] = values[f];
        ++c;
    }
    auto* binding = memory::AllocateObject<animation::ValueArrayConstant>(allocator);
    binding->m_ValueArray.count = curveCount;
    binding->m_ValueArray.data = memory::AllocateArray<animation::ValueConstant>(allocator, curveCount);
    c = 0;
    for (const auto& [id, row] : curves)
    {
        binding->m_ValueArray[c].m_ID = id;
        binding->m_ValueArray[c].m_TypeID = animation::ValueNameId(row);
        binding->m_ValueArray[c].m_Type = animation::kFloatType;
        // Ties this binding to column c of the samples, so the curves must be visited in the same
        // order as above.
        binding->m_ValueArray[c].m_Index = c;
        ++c;
    }
    runtime->m_Binding = binding;
    muscle.m_ValueArrayDelta.count = curveCount;
    muscle.m_ValueArrayDelta.data = memory::AllocateArray<animation::ValueDelta>(allocator, curveCount);
    // Two frames at 30 per second last 1/30 second. The test for more than one frame also keeps
    // the unsigned frames - 1 from wrapping when there are none.
    muscle.m_StopTime = frames > 1 ? float(frames - 1) / 30.0f : 0.0f;
    return clip;
}

AnimatorScene::AnimatorScene()
{
    // The binding tests expect exactly these ids and rows. In Run, 77 is no node and row 50 is no
    // transform value, and both are there to be skipped.
    walk = MakeTransformClip("Walk", {{1002, 92}, {1003, 98}}, {{0.0f, 1.0f}, {1.0f, 2.0f}});
    run = MakeTransformClip("Run", {{1001, 93}, {77, 92}, {1002, 50}}, {{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}});
    jump = MakeTransformClip("Jump", {{0, 94}}, {{0.0f, 3.0f}});
    avatar = MakeAvatar();
    controller = MakeController({walk.get(), run.get(), jump.get()});
}

AnimatorScene::~AnimatorScene()
{
    // The Animator goes with the root's game object, before the assets it links to.
    animator = nullptr;
}

Animator& AnimatorScene::AddAnimator(bool withController)
{
    // The Animator is linked and added but not woken, so a test can still change its settings. It
    // takes the scene's assets as they are now, so replace those before calling this.
    animator = CreateObject<Animator>();
    animator->Reset();
    animator->SetAvatar(avatar.get());
    if (withController)
        animator->SetController(controller.get());
    root.go->AddComponentInternal(animator);
    return *animator;
}
} // namespace Tarne::TestSupport
