#pragma once
// A humanoid built in code so that muscle values, goal positions and body centres can be worked
// out by hand: 24 bones under a root node, standing at rest with identity rotations. Right is +x,
// up +y, forward +z. Legs hang 0.45 + 0.45 from hips at height 1, arms reach sideways at 1.45.
// Every bone has axes whose x axis runs along the bone; spine, chest, neck and head look along
// the frame's -y (forward), eyes along their x (forward). Limits are ±1 rad unless a bone picks
// its own; masses are set per segment. The avatar skeleton is the human one below an extra root.

#include "Runtime/Velkado/AvatarConstant.h"
#include "Runtime/Velkado/HumanBody.h"
#include "Runtime/Velkado/XformMath.h"
#include "Tests/Support/SampleVelkadoConstants.h"

#include <cmath>
#include <vector>

namespace velkado::TestSupport
{
struct HumanoidNode
{
    int32_t parent;
    int32_t bone; // -1 for the root and for nodes that are no human bone
    math::float4 t;
    int32_t frameOf = -2; // a finger: the hand whose axes frame it shares (-2 for none)
    int32_t finger = -1;  // its entry in that hand's bone index table
};

// Node i of the human skeleton; the root is node 0.
inline const std::vector<HumanoidNode>& HumanoidLayout()
{
    using namespace human;
    static const std::vector<HumanoidNode> nodes = {
        {-1, -1, {0, 0, 0, 0}},
        {0, kHips, {0, 1, 0, 0}},
        {1, kLeftUpperLeg, {-0.1f, 0, 0, 0}},
        {1, kRightUpperLeg, {0.1f, 0, 0, 0}},
        {2, kLeftLowerLeg, {0, -0.45f, 0, 0}},
        {3, kRightLowerLeg, {0, -0.45f, 0, 0}},
        {4, kLeftFoot, {0, -0.45f, 0, 0}},
        {5, kRightFoot, {0, -0.45f, 0, 0}},
        {1, kSpine, {0, 0.1f, 0, 0}},
        {8, kChest, {0, 0.2f, 0, 0}},
        {9, kNeck, {0, 0.2f, 0, 0}},
        {10, kHead, {0, 0.1f, 0, 0}},
        {9, kLeftShoulder, {-0.05f, 0.15f, 0, 0}},
        {9, kRightShoulder, {0.05f, 0.15f, 0, 0}},
        {12, kLeftUpperArm, {-0.1f, 0, 0, 0}},
        {13, kRightUpperArm, {0.1f, 0, 0, 0}},
        {14, kLeftLowerArm, {-0.3f, 0, 0, 0}},
        {15, kRightLowerArm, {0.3f, 0, 0, 0}},
        {16, kLeftHand, {-0.25f, 0, 0, 0}},
        {17, kRightHand, {0.25f, 0, 0, 0}},
        {6, kLeftToes, {0, -0.05f, 0.1f, 0}},
        {7, kRightToes, {0, -0.05f, 0.1f, 0}},
        {11, kLeftEye, {-0.03f, 0.05f, 0.08f, 0}},
        {11, kRightEye, {0.03f, 0.05f, 0.08f, 0}},
        {11, kJaw, {0, -0.02f, 0.05f, 0}},
    };
    return nodes;
}

inline math::float4 AxisAngle(float x, float y, float z, float angle)
{
    const float s = std::sin(angle * 0.5f);
    return {x * s, y * s, z * s, std::cos(angle * 0.5f)};
}

// Post-rotations: x along the bone.
inline math::float4 BoneFrame(int32_t bone)
{
    using namespace human;
    const math::float4 down = AxisAngle(0, 0, 1, -1.5707963f);                       // x -> -y
    const math::float4 upLookingForward = human::QuatFromAxes({0, 1, 0, 0}, {0, 0, -1, 0}, {-1, 0, 0, 0});
    const math::float4 forward = AxisAngle(0, 1, 0, -1.5707963f);                    // x -> +z
    switch (bone)
    {
    case kLeftUpperLeg: case kRightUpperLeg: case kLeftLowerLeg: case kRightLowerLeg: return down;
    case kLeftFoot: case kRightFoot: case kLeftToes: case kRightToes: case kLeftEye: case kRightEye: case kJaw:
        return forward;
    case kLeftShoulder: case kLeftUpperArm: case kLeftLowerArm: case kLeftHand: return AxisAngle(0, 1, 0, 3.14159265f);
    case kRightShoulder: case kRightUpperArm: case kRightLowerArm: case kRightHand: return math::QuatIdentity();
    default: return upLookingForward;
    }
}

struct SampleHumanoid
{
    human::Human* human = nullptr;
    animation::AvatarConstant* avatar = nullptr;

    const skeleton::Skeleton& Skeleton() const { return *human->m_Skeleton; }
    int32_t Node(int32_t bone) const { return human->m_HumanBoneIndex[uint32_t(bone)]; }
    skeleton::Axes& AxesOf(int32_t bone) const
    {
        return human->m_Skeleton->m_AxesArray[uint32_t(human->m_Skeleton->m_Node[uint32_t(Node(bone))].m_AxesId)];
    }
    // Drops a bone: its node stays in the skeleton but is no longer the bone.
    void Remove(int32_t bone) const { human->m_HumanBoneIndex[uint32_t(bone)] = -1; }
};

// withHands adds four fingers of three phalanges to each hand and a prop below the right hand, for
// 50 nodes in all.
inline SampleHumanoid BuildSampleHumanoid(ConstantBuilder& b, bool withHands = false)
{
    std::vector<HumanoidNode> layout = HumanoidLayout();
    if (withHands)
    {
        for (int32_t hand : {human::kLeftHand, human::kRightHand})
        {
            const float side = hand == human::kLeftHand ? -1.0f : 1.0f;
            const int32_t handNode = hand == human::kLeftHand ? 18 : 19;
            for (int32_t f = 0; f < 4; ++f)
                for (int32_t j = 0; j < 3; ++j)
                {
                    const int32_t parent = j == 0 ? handNode : int32_t(layout.size()) - 1;
                    const math::float4 t = j == 0 ? math::float4{side * 0.04f, 0, 0.02f * float(f) - 0.03f, 0}
                                                  : math::float4{side * 0.03f, 0, 0, 0};
                    layout.push_back({parent, -1, t, hand, 3 * f + j});
                }
        }
        layout.push_back({19, -1, {0.05f, -0.05f, 0, 0}});
    }
    const uint32_t count = uint32_t(layout.size());
    SampleHumanoid result;
    human::Human* human = b.New<human::Human>();

    auto* skeleton = b.New<skeleton::Skeleton>();
    std::vector<skeleton::Node> nodes;
    std::vector<uint32_t> ids;
    std::vector<skeleton::Axes> axes;
    for (uint32_t i = 0; i < count; ++i)
    {
        const HumanoidNode& n = layout[i];
        const int32_t frameBone = n.bone >= 0 ? n.bone : n.frameOf;
        nodes.push_back({n.parent, frameBone < 0 ? -1 : int32_t(axes.size())});
        ids.push_back(2000 + i);
        if (frameBone < 0)
            continue;
        skeleton::Axes a;
        a.m_PostQ = BoneFrame(frameBone);
        a.m_PreQ = a.m_PostQ; // zero muscles give the rest pose
        a.m_LimitMin = {-1, -1, -1, 0};
        a.m_LimitMax = {1, 1, 1, 0};
        a.m_Type = 1;
        a.m_Length = 0.1f;
        axes.push_back(a);
        if (n.bone >= 0)
            human->m_HumanBoneIndex[uint32_t(n.bone)] = int32_t(i);
        else
            (n.frameOf == human::kLeftHand ? human->m_LeftHandBoneIndex : human->m_RightHandBoneIndex)[uint32_t(n.finger)] = int32_t(i);
    }
    b.Fill(skeleton->m_Node, nodes);
    b.Fill(skeleton->m_ID, ids);
    b.Fill(skeleton->m_AxesArray, axes);
    human->m_Skeleton = skeleton;
    human->m_HasLeftHand = human->m_HasRightHand = withHands;

    auto* pose = b.New<skeleton::SkeletonPose>();
    math::xform* xforms = memory::AllocateArray<math::xform>(b.Arena(), count, 16);
    for (uint32_t i = 0; i < count; ++i)
        xforms[i].t = layout[i].t;
    pose->m_X = xforms;
    pose->m_Count = count;
    human->m_SkeletonPose = pose;

    // Masses: hips 0.3, upper legs 0.1, lower legs 0.05, spine, chest 0.1, head 0.1, upper arms 0.05.
    const float masses[human::kHumanBoneTableCount] = {0.3f, 0.1f, 0.1f, 0.05f, 0.05f, 0, 0, 0.1f, 0.1f, 0, 0.1f,
                                                       0,    0,    0.05f, 0.05f, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (uint32_t k = 0; k < human::kHumanBoneTableCount; ++k)
        human->m_HumanBoneMass[k] = masses[k];

    // The avatar: an extra root above the human nodes, each human node k at avatar node k + 1.
    auto* avatarSkeleton = b.New<skeleton::Skeleton>();
    std::vector<skeleton::Node> avatarNodes{{-1, -1}};
    std::vector<uint32_t> avatarIds{1999};
    std::vector<int32_t> map;
    for (uint32_t i = 0; i < count; ++i)
    {
        avatarNodes.push_back({layout[i].parent + 1, -1});
        avatarIds.push_back(2000 + i);
        map.push_back(int32_t(i + 1));
    }
    b.Fill(avatarSkeleton->m_Node, avatarNodes);
    b.Fill(avatarSkeleton->m_ID, avatarIds);
    auto* avatarPose = b.New<skeleton::SkeletonPose>();
    math::xform* avatarX = memory::AllocateArray<math::xform>(b.Arena(), count + 1, 16);
    for (uint32_t i = 0; i < count; ++i)
        avatarX[i + 1] = xforms[i];
    avatarPose->m_X = avatarX;
    avatarPose->m_Count = count + 1;

    auto* avatar = b.New<animation::AvatarConstant>();
    avatar->m_AvatarSkeleton = avatarSkeleton;
    avatar->m_AvatarSkeletonPose = avatarPose;
    avatar->m_Human = human;
    b.Fill(avatar->m_HumanSkeletonIndexArray, map);
    result.human = human;
    result.avatar = avatar;
    return result;
}

// A pose of the human skeleton, owned by the allocator's user.
struct ScopedPose
{
    memory::Allocator& allocator;
    skeleton::SkeletonPose* pose;
    ScopedPose(memory::Allocator& a, const skeleton::Skeleton& s) : allocator(a), pose(skeleton::SkeletonPoseCreate(s, a)) {}
    ~ScopedPose() { skeleton::SkeletonPoseDestroy(pose, allocator); }
    ScopedPose(const ScopedPose&) = delete;
    ScopedPose& operator=(const ScopedPose&) = delete;
    skeleton::SkeletonPose& operator*() const { return *pose; }
    math::xform& operator[](uint32_t i) const { return (*pose)[i]; }
};
} // namespace velkado::TestSupport
