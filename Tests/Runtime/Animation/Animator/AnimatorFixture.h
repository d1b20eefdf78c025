#pragma once
// What the Animator tests share: the object model with the animation and animator classes, a
// four-node hierarchy ("Root" > "Arm" > "Hand", "Finger") whose avatar names the nodes by path hash
// (1001 to 1003), the sample controller, and dense clips whose curves drive transform channels.

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator/Animator.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Tests/Support/SampleVelkadoConstants.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tarne::TestSupport
{
struct DestroyObject
{
    void operator()(Object* object) const { Object::DestroyAndUnregister(object); }
};
template <class T>
using Scoped = std::unique_ptr<T, DestroyObject>;

struct Node
{
    explicit Node(const char* name, Node* parent = nullptr);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    GameObject* go = nullptr;
    Transform* transform = nullptr;
};

// Stands for a script on a game object: records "OnAnimatorMove", "OnAnimatorIK" (with its layer),
// "OnAnimatorMoveBuiltin" and transform changes, and runs react after each as a handler would.
class AnimatorMessageRecorder : public Component
{
public:
    static constexpr std::string_view kClassName = "AnimatorMessageRecorder";
    static constexpr int kClassID = 202;
    using Super = Component;

    AnimatorMessageRecorder(MemLabelId memLabel, ObjectCreationMode mode) : Component(memLabel, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    static void InitializeClass();

    struct Entry
    {
        std::string message;
        int argument = 0;
    };
    std::vector<Entry> entries;
    std::function<void(const Entry&)> react;
    size_t Count(const std::string& message) const;
};
// Adds a recorder to the node's game object (and tells its transform it now hears changes).
AnimatorMessageRecorder& AddRecorder(Node& node);

using AvatarEdit = std::function<void(velkado::animation::AvatarConstant&, velkado::TestSupport::ConstantBuilder&)>;
using ControllerEdit = std::function<void(velkado::animation::ControllerConstant&, velkado::TestSupport::ConstantBuilder&)>;

Scoped<Avatar> MakeAvatar(const AvatarEdit& edit = {});
Scoped<AnimatorController> MakeController(const std::vector<AnimationClip*>& clips, const ControllerEdit& edit = {});
// A clip of dense curves over frames at 30 per second; curve c is {path hash, value-name row} and
// its samples per frame.
Scoped<AnimationClip> MakeTransformClip(const char* name,
                                        std::initializer_list<std::pair<uint32_t, uint32_t>> curves,
                                        std::initializer_list<std::vector<float>> samples, int animationType = 2);

// The hierarchy with its avatar and controller, and the Animator on the root (not yet awake).
struct AnimatorScene
{
    AnimatorScene();
    ~AnimatorScene();
    Animator& AddAnimator(bool withController = true);

    Node root{"Root"};
    Node arm{"Arm", &root};
    Node hand{"Hand", &arm};
    Node finger{"Finger", &arm};
    Scoped<AnimationClip> walk, run, jump;
    Scoped<Avatar> avatar;
    Scoped<AnimatorController> controller;
    Animator* animator = nullptr;
};
} // namespace Tarne::TestSupport
