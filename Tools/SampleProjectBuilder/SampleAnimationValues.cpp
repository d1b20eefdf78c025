/*
 * Turns JSON descriptions into animation components and assets: legacy animations, clips, avatars,
 * animator controllers and animators. Clip curves are set first; a compile step then samples them
 * through small closures into a dense muscle clip stored in the clip itself. Avatars and
 * controllers are instead laid out in a temporary arena, written to bytes and handed to the asset
 * in that form. Names are tied together by CRC32 hashes, so skeleton nodes, curve bindings and
 * parameters agree only when their strings are spelled alike. Controllers read compiled clips for
 * leaf durations, so clips are compiled before them. Bad input ends in an exception.
 */
#include "Tools/SampleProjectBuilder/SampleAnimationValues.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator/Animator.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/Legacy/Animation.h"
#include "Runtime/Utilities/CRC32.h"
#include "Runtime/Velkado/ConstantSerialization.h"
#include "Runtime/Velkado/HumanBody.h"
#include "Runtime/Velkado/HumanPoseOps.h"
#include "Runtime/Velkado/MuscleClipEvaluation.h"
#include "Runtime/Velkado/ValueArray.h"
#include "Runtime/Velkado/XformMath.h"
#include "Tools/MeshGenerator/MeshGenerator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tarne::SampleValues
{
using nlohmann::json;

// Takes the first three elements of a JSON array. A shorter array throws from at(), and elements
// past the third are ignored. Whole numbers are accepted too, as get<float> converts them.
Vector3f ReadVector(const json& values)
{
    return Vector3f(values.at(0).get<float>(), values.at(1).get<float>(), values.at(2).get<float>());
}

// "sampleRate", "wrapMode", "compressed" (rotation curves packed), "curves" (each {"path",
// "classID" (4, Transform, when missing), "property" such as "m_LocalRotation.x", "keys":
// [[time, value, inSlope, outSlope], ...], "preWrapMode", "postWrapMode"}, merged as
// AnimationClip::SetCurve merges them) and "events" ({"time", "functionName", "data",
// "floatParameter", "intParameter"}). A clip for Animators: "muscle" compiles its transform
// curves into a generic muscle clip; "human" makes its curves the Animator's (class 95) muscle
// curves, such as "RootT.z" or "LeftUpperLeg.z" (HumanCurveSlot), compiled into a human clip.
// An Animation: "clips" (references), "defaultClip", "wrapMode", "playAutomatically",
// "animatePhysics", "cullingType" and "userBounds" (centre and extent; culling type 3 unless
// another is given).
void ApplyAnimationValues(Animation& animation, const json& values, const ResolveDescribedObject& resolve)
{
    // The list is built in full before it is handed over, so a bad reference throws while the
    // component still has its former clips.
    Animation::Clips clips;
    for (const json& reference : values.value("clips", json::array()))
    {
        auto* clip = dynamic_pptr_cast<AnimationClip>(resolve(reference));
        if (clip == nullptr)
            throw std::runtime_error("clip reference to a non-clip: " + reference.dump());
        clips.emplace_back(clip);
    }
    animation.SetClips(clips);
    if (values.contains("defaultClip"))
    {
        // The default clip is resolved separately from the list, and nothing here requires it to
        // be one of "clips".
        auto* clip = dynamic_pptr_cast<AnimationClip>(resolve(values.at("defaultClip")));
        if (clip == nullptr)
            throw std::runtime_error("default clip reference to a non-clip: " + values.at("defaultClip").dump());
        animation.SetClip(clip);
    }
    animation.SetWrapMode(values.value("wrapMode", 0));
    animation.SetPlayAutomatically(values.value("playAutomatically", true));
    animation.SetAnimatePhysics(values.value("animatePhysics", false));
    if (values.contains("userBounds"))
    {
        // Six numbers: the centre's x, y, z, then the extent's. [0, 1, 0, 2, 3, 2] is a box around
        // (0, 1, 0) reaching 2, 3 and 2 to either side.
        const std::vector<float> box = values.at("userBounds").get<std::vector<float>>();
        if (box.size() != 6)
            throw std::runtime_error("userBounds takes a centre and an extent");
        animation.SetLocalAABB(AABB(Vector3f(box[0], box[1], box[2]), Vector3f(box[3], box[4], box[5])));
    }
    // The fallback is read from the component after the bounds have been stored, so whatever type
    // it holds by then stays when the description names none. Moving this above the bounds would
    // change which type wins.
    animation.SetCullingType(values.value("cullingType", animation.GetCullingType()));
}

// The key shared by skeleton node ids, curve bindings, avatar name tables and controller
// parameters. It hashes the bytes of the string as given, so a different case or an extra slash
// gives another id and the two sides no longer meet.
static uint32_t PathHash(const std::string& path) { return ComputeCRC32(path.data(), path.size()); }

// One curve of a dense muscle clip: its binding (value id and value type id) and its sampler.
struct MuscleChannel
{
    // For a generic clip these are the hash of the node's path and the value name of one
    // component; for a human clip, the hash of the attribute name and 0.
    uint32_t id, typeID;
    // The closures made below hold references to curves inside the clip, so the clip's curve lists
    // must stay unchanged for as long as a channel is in use.
    std::function<float(float)> sample;
};

// The channels sampled at the clip's sample rate into a dense muscle clip with one value delta
// per curve; a looping clip loops.
static velkado::animation::ClipMuscleConstant& CompileDenseMuscleClip(AnimationClip& clip,
                                                                    const std::vector<MuscleChannel>& channels)
{
    using namespace velkado;
    const auto [start, stop] = clip.GetRange();
    // A clip without a positive rate is sampled at 30 frames a second, which also keeps the
    // division by rate below defined.
    const float rate = clip.GetSampleRate() > 0.0f ? clip.GetSampleRate() : 30.0f;
    // Rounds the length to the nearest whole number of frames and adds one for the frame at the
    // start. One second at 30 gives floor(30.5) + 1 = 31 frames; an empty or reversed range gives
    // a single frame.
    const uint32_t frames = uint32_t(std::floor(std::max(0.0f, stop - start) * rate + 0.5f)) + 1;
    const uint32_t curves = uint32_t(channels.size());
    animation::ClipMuscleConstant& muscle = *clip.EditMuscleClip();
    // What is hung on the muscle clip has to live as long as the clip does, so it comes from the
    // clip's own allocator and not from a local arena such as the avatar and controller functions
    // use.
    memory::Allocator& allocator = clip.GetMuscleAllocator();
    auto* runtime = memory::AllocateObject<animation::Clip>(allocator);
    muscle.m_Clip = runtime;
    runtime->m_DenseClip.m_FrameCount = int32_t(frames);
    runtime->m_DenseClip.m_CurveCount = curves;
    runtime->m_DenseClip.m_SampleRate = rate;
    runtime->m_DenseClip.m_BeginTime = start;
    // One flat block with a row per frame and a column per curve. With 3 curves, curve 1 of frame
    // 2 is at 2 * 3 + 1 = 7.
    runtime->m_DenseClip.m_SampleArray.count = frames * curves;
    runtime->m_DenseClip.m_SampleArray.data = memory::AllocateArray<float>(allocator, frames * curves);
    auto* binding = memory::AllocateObject<animation::ValueArrayConstant>(allocator);
    binding->m_ValueArray.count = curves;
    binding->m_ValueArray.data = memory::AllocateArray<animation::ValueConstant>(allocator, curves);
    muscle.m_ValueArrayDelta.count = curves;
    muscle.m_ValueArrayDelta.data = memory::AllocateArray<animation::ValueDelta>(allocator, curves);
    for (uint32_t c = 0; c < curves; ++c)
    {
        // The last member is the curve's own column, so the binding order is the channel order.
        // Callers may therefore use a channel's index as its curve index.
        binding->m_ValueArray[c] = {channels[c].id, channels[c].typeID, animation::kFloatType, c};
        for (uint32_t f = 0; f < frames; ++f)
            runtime->m_DenseClip.m_SampleArray[f * curves + c] = channels[c].sample(start + float(f) / rate);
        // Start and stop values are taken from the curve itself, not from the dense samples. A
        // stop time that falls between two frames, such as 1.01 s at 30 frames a second, still
        // gives its exact value here, while the last dense frame lies at 1.0 s.
        muscle.m_ValueArrayDelta[c] = {channels[c].sample(start), channels[c].sample(stop)};
    }
    runtime->m_Binding = binding;
    muscle.m_StartTime = start;
    muscle.m_StopTime = stop;
    muscle.m_LoopBlend = clip.GetWrapMode() == 2;
    return muscle;
}

// The clip's transform curves into a dense generic muscle clip: per curve its node's path hash
// and the value name of its channel.
void CompileGenericMuscleClip(AnimationClip& clip)
{
    using velkado::animation::ValueNameId;
    // Channels are added as positions, then rotations, then scales, one for each component. A node
    // with one curve of each kind yields 3 + 4 + 3 = 10 channels, which become columns in that
    // order.
    std::vector<MuscleChannel> channels;
    // The loop variable must be a reference: the closure captures c by reference, and a copy local
    // to the loop would be gone before the sampling in CompileDenseMuscleClip.
    for (const auto& c : clip.GetPositionCurves())
        for (uint32_t axis = 0; axis < 3; ++axis)
            channels.push_back({PathHash(c.path), ValueNameId(92 + axis),
                                [&c, axis](float t) { return c.curve.EvaluateClamp(t)[int(axis)]; }});
    // The ids run on from the position's 92 to 94: 95 to 98 stand for x, y, z and w, and 99 to 101
    // for the scale's axes. The lane order in the closure has to match these ids.
    for (const auto& c : clip.GetRotationCurves())
        for (uint32_t lane = 0; lane < 4; ++lane)
            channels.push_back({PathHash(c.path), ValueNameId(95 + lane), [&c, lane](float t) {
                                    const Quaternionf q = c.curve.EvaluateClamp(t);
                                    const float lanes[4] = {q.x, q.y, q.z, q.w};
                                    return lanes[lane];
                                }});
    for (const auto& c : clip.GetScaleCurves())
        for (uint32_t axis = 0; axis < 3; ++axis)
            channels.push_back({PathHash(c.path), ValueNameId(99 + axis),
                                [&c, axis](float t) { return c.curve.EvaluateClamp(t)[int(axis)]; }});
    CompileDenseMuscleClip(clip, channels);
}

// Human bones in the order of velkado::human::HumanBone, as muscle curves name them, and the
// generated figure's bone each one maps onto.
static constexpr const char* kHumanBoneNames[velkado::human::kHumanBoneTableCount] = {
    "Hips",          "LeftUpperLeg",  "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg", "LeftFoot",
    "RightFoot",     "Spine",         "Chest",         "Neck",         "Head",          "LeftShoulder",
    "RightShoulder", "LeftUpperArm",  "RightUpperArm", "LeftLowerArm", "RightLowerArm", "LeftHand",
    "RightHand",     "LeftToes",      "RightToes",     "LeftEye",      "RightEye",      "Jaw"};
// Runs parallel to kHumanBoneNames: the same index means the same human bone, so entry 1 maps
// LeftUpperLeg onto UpperLeg.L. The two tables must be changed together. A name the figure lacks
// makes nodeOf throw when the avatar is built.
static constexpr const char* kHeroBodyBoneOf[velkado::human::kHumanBoneTableCount] = {
    "Hips",       "UpperLeg.L", "UpperLeg.R", "LowerLeg.L", "LowerLeg.R", "Foot.L", "Foot.R",  "Spine",
    "Chest",      "Neck",       "Head",       "Shoulder.L", "Shoulder.R", "UpperArm.L", "UpperArm.R",
    "LowerArm.L", "LowerArm.R", "Hand.L",     "Hand.R",     "Toes.L",     "Toes.R",  "Eye.L",   "Eye.R",
    "Jaw"};

// The muscle-clip slot a human curve feeds: "RootT.x" to "RootT.z", "RootQ.x" to "RootQ.w", or
// a bone's muscle "<HumanBone>.<x|y|z>" (the axes of that bone's joint frame); -1 for none.
static int32_t HumanCurveSlot(const std::string& name)
{
    using namespace velkado::animation;
    // The position in this table is the offset from kRootSlot, so "RootT.z" is slot kRootSlot + 2
    // and "RootQ.w" is kRootSlot + 6. HumanPoseFromSlots reads the root back by the same offsets.
    static const char* const kRoot[7] = {"RootT.x", "RootT.y", "RootT.z", "RootQ.x", "RootQ.y", "RootQ.z", "RootQ.w"};
    for (uint32_t i = 0; i < 7; ++i)
        if (name == kRoot[i])
            return int32_t(kRootSlot + i);
    const size_t dot = name.rfind('.');
    // Exactly one character from x to z must follow the last dot. "Head.xy" fails on the length
    // and "Head.w" on the range, and both give -1.
    if (dot == std::string::npos || dot + 2 != name.size() || name[dot + 1] < 'x' || name[dot + 1] > 'z')
        return -1;
    const std::string bone = name.substr(0, dot);
    for (uint32_t b = 0; b < velkado::human::kHumanBoneTableCount; ++b)
        if (bone == kHumanBoneNames[b])
        {
            // The table holds a negative entry for an axis on which the bone has no muscle. It is
            // passed on as -1, as adding it to kBodyDoFSlot would name a slot that belongs to
            // something else.
            const int32_t dof = velkado::human::HumanDoFTable[b][name[dot + 1] - 'x'];
            return dof < 0 ? -1 : int32_t(kBodyDoFSlot) + dof;
        }
    return -1;
}

// A human clip's pose at one time from the values of its slots (root, body muscles).
static velkado::human::HumanPose HumanPoseFromSlots(const velkado::animation::ClipMuscleConstant& muscle,
                                                    const std::vector<MuscleChannel>& channels, float time)
{
    using namespace velkado::animation;
    // Reads a slot through the index array, which gives the channel or a negative number when no
    // curve feeds the slot; then the caller's stand-by value is used. The index array must be
    // filled before this runs.
    auto slot = [&](uint32_t s, float missing) {
        const int32_t c = muscle.m_IndexArray[s];
        return c < 0 ? missing : channels[uint32_t(c)].sample(time);
    };
    velkado::human::HumanPose pose;
    pose.m_RootX.t = {slot(kRootSlot, 0.0f), slot(kRootSlot + 1, 0.0f), slot(kRootSlot + 2, 0.0f), 0.0f};
    // Only w falls back to 1, so a clip without RootQ curves gets the identity rotation and not a
    // zero quaternion that could not be normalised. Normalising is needed because the four
    // components are separate curves, and their values between keys need not have length 1.
    pose.m_RootX.q = velkado::math::Normalize4(
        {slot(kRootSlot + 3, 0.0f), slot(kRootSlot + 4, 0.0f), slot(kRootSlot + 5, 0.0f), slot(kRootSlot + 6, 1.0f)});
    // A muscle without a curve rests at 0, which is the avatar's rest pose.
    for (uint32_t i = 0; i < velkado::human::kBodyDoFCount; ++i)
        pose.m_DoFArray[i] = slot(kBodyDoFSlot + i, 0.0f);
    return pose;
}

// The clip's muscle curves (float curves of the Animator, named as HumanCurveSlot reads them)
// into a dense human clip: its start root, and the loop delta from its stop pose to its start
// pose.
void CompileHumanMuscleClip(AnimationClip& clip)
{
    using namespace velkado;
    std::vector<MuscleChannel> channels;
    // Runs parallel to channels: slots[c] is the muscle slot fed by channel c, and so by column c
    // of the dense clip.
    std::vector<int32_t> slots;
    for (const FloatCurve& c : clip.GetFloatCurves())
    {
        // A curve of another class gets -1 just as an unknown name does, so a transform curve in a
        // human clip is refused and not silently dropped.
        const int32_t slot = c.classID == Animator::kClassID ? HumanCurveSlot(c.attribute) : -1;
        if (slot < 0)
            throw std::runtime_error("not a muscle curve of a human clip: " + c.attribute);
        channels.push_back({PathHash(c.attribute), 0, [&c](float t) { return c.curve.EvaluateClamp(t); }});
        slots.push_back(slot);
    }
    animation::ClipMuscleConstant& muscle = CompileDenseMuscleClip(clip, channels);
    for (size_t c = 0; c < slots.size(); ++c)
    {
        // A slot counts as free while its entry is negative, so a second curve for the same muscle
        // is caught here. The check relies on the muscle clip coming in with its slots unclaimed.
        if (muscle.m_IndexArray[uint32_t(slots[c])] >= 0)
            throw std::runtime_error("a human clip's muscle curve twice: " + clip.GetFloatCurves()[c].attribute);
        muscle.m_IndexArray[uint32_t(slots[c])] = int32_t(c);
    }
    // Both poses need the index array filled above. They are sampled from the curves, so they hold
    // the exact start and stop times and not the nearest dense frames.
    const human::HumanPose start = HumanPoseFromSlots(muscle, channels, muscle.m_StartTime);
    const human::HumanPose stop = HumanPoseFromSlots(muscle, channels, muscle.m_StopTime);
    muscle.m_StartX = start.m_RootX;
    human::HumanPoseSub(muscle.m_DeltaPose, start, stop);
    // Set last, so a clip that threw on an unknown or repeated curve is not marked as human.
    clip.SetAnimationType(AnimationClip::kHumanAnimationType);
}

// A humanoid avatar over the generated figure ("humanoid": "HeroBody"): its skeleton is the
// root and the figure's bones (paths from the bone names), its default pose the bind pose. The
// human rig has the same nodes; each human bone maps onto the figure's bone of that name, with
// a joint frame from the rest pose (x along the bone towards its child, z across it and the
// figure's forward +z), limits of ±1 rad on every axis, a share of the body's mass and the
// default twist shares. The human scale is the height of the resting centre of mass.
static void ApplyHumanoidAvatarValues(Avatar& avatar, const json& values)
{
    using namespace velkado;
    using math::float4;
    if (values.at("humanoid").get<std::string>() != "HeroBody")
        throw std::runtime_error("unknown humanoid figure " + values.at("humanoid").dump());
    const std::vector<GeneratedBone> bones = GenerateHeroBody().bones;
    // Node 0 is the added root, which no figure bone stands for, so bone b is node b + 1
    // throughout this function. The conversions by + 1 and - 1 below all come from that shift.
    const uint32_t count = uint32_t(bones.size()) + 1;
    std::vector<std::string> paths(count);
    // Builds a path from the parent's finished path, so a parent has to come before its children
    // in the bone list. A bone "B" under a top bone "A" gets "A/B"; the root's path stays empty.
    for (size_t b = 0; b < bones.size(); ++b)
        paths[b + 1] = bones[b].parent < 0 ? bones[b].name : paths[size_t(bones[b].parent) + 1] + "/" + bones[b].name;
    memory::ChainedAllocator arena(1 << 16);
    // Called twice, because the avatar's and the human's skeleton need separate copies: the human
    // one later gets axes ids on its nodes, and the avatar's keeps -1 there.
    auto makeSkeleton = [&](uint32_t axes) {
        auto* skeleton = memory::AllocateObject<skeleton::Skeleton>(arena);
        skeleton->m_Node.count = skeleton->m_ID.count = count;
        skeleton->m_Node.data = memory::AllocateArray<skeleton::Node>(arena, count);
        skeleton->m_ID.data = memory::AllocateArray<uint32_t>(arena, count);
        skeleton->m_Node[0] = {-1, -1};
        skeleton->m_ID[0] = 0;
        for (uint32_t i = 1; i < count; ++i)
        {
            // The shift by one also handles top bones: a parent of -1 becomes 0, the added root.
            skeleton->m_Node[i] = {bones[i - 1].parent + 1, -1};
            skeleton->m_ID[i] = PathHash(paths[i]);
        }
        if (axes == 0)
            return skeleton;
        skeleton->m_AxesArray.count = axes;
        skeleton->m_AxesArray.data = memory::AllocateArray<skeleton::Axes>(arena, axes);
        // Constructs the elements in place, so that members not assigned later hold the defaults
        // of the Axes constructor.
        for (uint32_t a = 0; a < axes; ++a)
            new (&skeleton->m_AxesArray[a]) skeleton::Axes();
        return skeleton;
    };
    auto makePose = [&]() {
        skeleton::SkeletonPose* pose = skeleton::SkeletonPoseCreate(count, arena);
        for (uint32_t i = 1; i < count; ++i)
        {
            const GeneratedBone& bone = bones[i - 1];
            // Bone positions are in the figure's space and the pose wants them relative to the
            // parent. Since no node is rotated in the rest pose, a plain difference is enough: a
            // parent at height 1.0 and a child at 1.4 give a local y of 0.4.
            const Vector3f local = bone.parent < 0 ? bone.position : bone.position - bones[size_t(bone.parent)].position;
            (*pose)[i].t = {local.x, local.y, local.z, 0.0f};
        }
        return pose;
    };
    // Returns a node index, not a bone index, so the result is never 0. A missing bone throws,
    // which means the figure must have a bone for each entry of kHeroBodyBoneOf.
    auto nodeOf = [&](const char* name) {
        for (size_t b = 0; b < bones.size(); ++b)
            if (bones[b].name == name)
                return int32_t(b) + 1;
        throw std::runtime_error(std::string("the figure has no bone ") + name);
    };

    auto* constant = memory::AllocateObject<animation::AvatarConstant>(arena);
    constant->m_AvatarSkeleton = makeSkeleton(0);
    constant->m_AvatarSkeletonPose = makePose();
    auto* human = memory::AllocateObject<human::Human>(arena);
    constant->m_Human = human;
    human->m_Skeleton = makeSkeleton(human::kHumanBoneTableCount);
    human->m_SkeletonPose = makePose();

    // The child a bone's axis points to; the bones at the ends of the figure point along their
    // tube (the head up, a hand outwards, toes, eyes and jaw forwards).
    using namespace velkado::human;
    // Indexed by human bone. An entry of -1 means there is no child to point at, and the direction
    // then comes from kEndAxis.
    static const int32_t kAxisChild[kHumanBoneTableCount] = {
        kSpine, kLeftLowerLeg, kRightLowerLeg, kLeftFoot, kRightFoot, kLeftToes, kRightToes, kChest,
        kNeck,  kHead,         -1,             kLeftUpperArm, kRightUpperArm, kLeftLowerArm, kRightLowerArm,
        kLeftHand, kRightHand, -1, -1, -1, -1, -1, -1, -1};
    // The head, hands, toes, eyes and jaw have entries here, matching the -1 entries above. A bone
    // with -1 there must have a non-zero vector here, because its length is divided by below and
    // also becomes the axes' length.
    static const float kEndAxis[kHumanBoneTableCount][3] = {
        {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {0, 0.25f, 0}, {}, {}, {}, {}, {}, {},
        {-0.15f, 0, 0}, {0.15f, 0, 0}, {0, 0, 0.07f}, {0, 0, 0.07f}, {0, 0, 0.02f}, {0, 0, 0.02f}, {0, 0, 0.05f}};
    // Shares of the body's mass (they sum to about 1).
    static const float kMass[kHumanBoneTableCount] = {0.145f, 0.12f,  0.12f,  0.05f,  0.05f,  0.0145f,
                                                      0.0145f, 0.145f, 0.145f, 0.01f,  0.07f,  0.005f,
                                                      0.005f, 0.027f, 0.027f, 0.016f, 0.016f, 0.006f,
                                                      0.006f, 0.002f, 0.002f, 0.0f,   0.0f,   0.0f};
    // A loop of its own, because the next one looks up the node of a bone's child, and the child
    // may have the higher index: the hips, entry 0, point at the spine, entry 7.
    for (uint32_t b = 0; b < kHumanBoneTableCount; ++b)
    {
        const int32_t node = nodeOf(kHeroBodyBoneOf[b]);
        human->m_HumanBoneIndex[b] = node;
        human->m_HumanBoneMass[b] = kMass[b];
    }
    for (uint32_t b = 0; b < kHumanBoneTableCount; ++b)
    {
        const int32_t node = human->m_HumanBoneIndex[b];
        const Vector3f at = bones[size_t(node) - 1].position;
        const Vector3f axis = kAxisChild[b] >= 0 ? bones[size_t(human->m_HumanBoneIndex[size_t(kAxisChild[b])]) - 1].position - at
                                                 : Vector3f(kEndAxis[b][0], kEndAxis[b][1], kEndAxis[b][2]);
        // The child must not sit at the bone's own position, or the normalisation in the next line
        // divides by zero.
        const float length = Magnitude(axis);
        const float4 x{axis.x / length, axis.y / length, axis.z / length, 0.0f};
        const float4 forward{0.0f, 0.0f, 1.0f, 0.0f};
        // For the head, x is (0, 1, 0) and the cross product with forward gives (1, 0, 0). Toes,
        // eyes and jaw point forward themselves, so theirs vanishes; up is used in its place and
        // gives (-1, 0, 0).
        float4 across = math::Cross3(x, forward);
        if (math::Length3(across) < 1e-3f)
            across = math::Cross3(x, float4{0.0f, 1.0f, 0.0f, 0.0f});
        const float4 z = math::Normalize3(across);
        // The second axis, z cross x, completes a right-handed frame. It needs no normalising,
        // since z and x are perpendicular and of length 1. For the head it comes out as the
        // figure's forward.
        const float4 frame = QuatFromAxes(x, math::Cross3(z, x), z);
        skeleton::Axes& axes = human->m_Skeleton->m_AxesArray[b];
        // Pre and post rotations alike: the rest pose, whose local rotations are the identity,
        // is every muscle at 0.
        axes.m_PreQ = axes.m_PostQ = frame;
        axes.m_LimitMin = {-1.0f, -1.0f, -1.0f, 0.0f};
        axes.m_LimitMax = {1.0f, 1.0f, 1.0f, 0.0f};
        axes.m_Length = length;
        axes.m_Type = 1;
        // Axes are stored by human bone while nodes follow the figure's bone order, so the node
        // has to name its axes. Nodes that no human bone maps onto keep -1.
        human->m_Skeleton->m_Node[uint32_t(node)].m_AxesId = int32_t(b);
    }
    human->m_ArmTwist = human->m_ForeArmTwist = human->m_UpperLegTwist = human->m_LegTwist = 0.5f;
    // The body's centre is computed from a pose in global space, and from the human whose bone
    // indices, masses and axes the loops above filled, so this has to follow them.
    skeleton::SkeletonPose* global = skeleton::SkeletonPoseCreate(count, arena);
    skeleton::SkeletonPoseComputeGlobal(*human->m_Skeleton, *human->m_SkeletonPose, *global);
    human->m_Scale = HumanComputeBodyX(*human, *global).t.y;

    // Both skeletons have the same nodes in the same order, so this map is the identity. The rig
    // node list below leaves out the root and is one shorter: entry 0 holds node 1.
    constant->m_HumanSkeletonIndexArray.count = count;
    constant->m_HumanSkeletonIndexArray.data = memory::AllocateArray<int32_t>(arena, count);
    constant->m_HumanRigNodeIndexArray.count = count - 1;
    constant->m_HumanRigNodeIndexArray.data = memory::AllocateArray<int32_t>(arena, count - 1);
    Avatar::NameTable names;
    for (uint32_t i = 0; i < count; ++i)
    {
        constant->m_HumanSkeletonIndexArray[i] = int32_t(i);
        if (i == 0)
            continue;
        constant->m_HumanRigNodeIndexArray[i - 1] = int32_t(i);
        // Maps a path's hash back to the bone's bare name, the last part of the path.
        names[PathHash(paths[i])] = bones[i - 1].name;
    }
    constant->m_RootMotionBoneIndex = -1;
    std::vector<uint8_t> bytes;
    // Nothing is given to the avatar unless writing succeeded, and the name table follows only
    // once the constant has been accepted.
    if (!animation::WriteAvatarConstant(*constant, bytes, arena) || !avatar.SetAvatarConstant(bytes))
        throw std::runtime_error("humanoid avatar constant refused: " + values.dump());
    avatar.SetNameTable(names);
}

// A generic avatar: "nodes" (transform paths below the animator, "" the root first, parents
// before children), their "pose" ({"path", "position", "rotation" as x, y, z, w}) and the
// "rootMotionNode" (-1 none).
void ApplyAvatarValues(Avatar& avatar, const json& values)
{
    using namespace velkado;
    // A description with "humanoid" is handled wholly by that function; "nodes", "pose" and
    // "rootMotionNode" are not read then.
    if (values.contains("humanoid"))
    {
        ApplyHumanoidAvatarValues(avatar, values);
        return;
    }
    memory::ChainedAllocator arena(1 << 16);
    const std::vector<std::string> paths = values.at("nodes").get<std::vector<std::string>>();
    // Top nodes look for a parent with an empty path, so the root has to be present, and it has to
    // be first to be found among the earlier nodes.
    if (paths.empty() || !paths[0].empty())
        throw std::runtime_error("an avatar's first node is the root \"\"");
    auto* skeleton = memory::AllocateObject<skeleton::Skeleton>(arena);
    skeleton->m_Node.count = skeleton->m_ID.count = uint32_t(paths.size());
    skeleton->m_Node.data = memory::AllocateArray<skeleton::Node>(arena, paths.size());
    skeleton->m_ID.data = memory::AllocateArray<uint32_t>(arena, paths.size());
    Avatar::NameTable names;
    for (size_t i = 0; i < paths.size(); ++i)
    {
        // The parent's path is what stands before the last slash: "Hips/Spine" has the parent
        // "Hips", and "Hips", with no slash, has the root.
        const size_t slash = paths[i].rfind('/');
        const std::string parent = slash == std::string::npos ? std::string() : paths[i].substr(0, slash);
        int32_t parentIndex = -1;
        // Only earlier nodes are searched, so a parent's index is always below its child's. The
        // root skips the search and keeps -1. If a path occurs twice, the later of the earlier
        // nodes is taken.
        for (size_t j = 0; i > 0 && j < i; ++j)
            if (paths[j] == parent)
                parentIndex = int32_t(j);
        if (i > 0 && parentIndex < 0)
            throw std::runtime_error("avatar node before its parent: " + paths[i]);
        skeleton->m_Node[uint32_t(i)] = {parentIndex, -1};
        // The root's id is written as 0 directly, the same as in the humanoid skeletons.
        skeleton->m_ID[uint32_t(i)] = i == 0 ? 0 : PathHash(paths[i]);
        if (i > 0)
            names[PathHash(paths[i])] = slash == std::string::npos ? paths[i] : paths[i].substr(slash + 1);
    }
    auto* constant = memory::AllocateObject<animation::AvatarConstant>(arena);
    constant->m_AvatarSkeleton = skeleton;
    constant->m_AvatarSkeletonPose = skeleton::SkeletonPoseCreate(uint32_t(paths.size()), arena);
    // Nodes without an entry keep the transform that SkeletonPoseCreate gave them. An entry
    // replaces both parts, so one that names just a position resets the rotation to the identity.
    for (const json& entry : values.value("pose", json::array()))
    {
        const auto found = std::find(paths.begin(), paths.end(), entry.at("path").get<std::string>());
        if (found == paths.end())
            throw std::runtime_error("avatar pose of an unknown node: " + entry.dump());
        math::xform& x = (*constant->m_AvatarSkeletonPose)[uint32_t(found - paths.begin())];
        const Vector3f t = ReadVector(entry.value("position", json::array({0, 0, 0})));
        x.t = {t.x, t.y, t.z, 0.0f};
        // Four numbers in the order x, y, z, w, used as given without normalising. Fewer than four
        // throw from at().
        const std::vector<float> q = entry.value("rotation", std::vector<float>{0, 0, 0, 1});
        x.q = {q.at(0), q.at(1), q.at(2), q.at(3)};
    }
    // A generic avatar still gets a human, with a skeleton and a pose into which no nodes are put,
    // so these pointers are set for the writer.
    constant->m_Human = memory::AllocateObject<human::Human>(arena);
    constant->m_Human->m_Skeleton = memory::AllocateObject<skeleton::Skeleton>(arena);
    constant->m_Human->m_SkeletonPose = memory::AllocateObject<skeleton::SkeletonPose>(arena);
    constant->m_RootMotionBoneIndex = values.value("rootMotionNode", -1);
    std::vector<uint8_t> bytes;
    if (!animation::WriteAvatarConstant(*constant, bytes, arena) || !avatar.SetAvatarConstant(bytes))
        throw std::runtime_error("avatar constant refused: " + values.dump());
    avatar.SetNameTable(names);
}

// "parameters" ({"name", "default"}: floats), "clips" (references) and one layer of "states": a
// state plays a clip ({"clip": index into clips}) or a one-dimensional blend tree ({"blend":
// {"parameter", "children": [{"clip", "threshold"}, ...]}}, thresholds ascending), has a
// "speed", and with "next" (a state index) goes there at its "exitTime" over "duration". The
// controller's clip list is laid out in binding order: state by state, leaf by leaf.
void ApplyAnimatorControllerValues(AnimatorController& controller, const json& values,
                                   const ResolveDescribedObject& resolve)
{
    using namespace velkado;
    using namespace velkado::animation;
    // Holds the whole constant until it has been written to bytes at the end; the blocks point at
    // one another, so none may be released earlier.
    memory::ChainedAllocator arena(1 << 16);
    // Sizes an array and constructs its elements, so entries not assigned later have their
    // defaults. A count of 0 leaves an empty array.
    auto fill = [&](auto& array, uint32_t count) {
        using Element = std::remove_reference_t<decltype(array[0])>;
        array.count = count;
        array.data = memory::AllocateArray<Element>(arena, count);
        for (uint32_t i = 0; i < count; ++i)
            new (&array[i]) Element();
    };
    // The clips as the description lists them, which "clip" indices refer to. The controller's own
    // list, built further down, has one entry per leaf and can hold a clip several times or not at
    // all.
    std::vector<AnimationClip*> palette;
    for (const json& reference : values.value("clips", json::array()))
    {
        auto* clip = dynamic_pptr_cast<AnimationClip>(resolve(reference));
        if (clip == nullptr)
            throw std::runtime_error("controller clip reference to a non-clip: " + reference.dump());
        palette.push_back(clip);
    }
    auto* parameters = memory::AllocateObject<ValueArrayConstant>(arena);
    const json parameterList = values.value("parameters", json::array());
    fill(parameters->m_ValueArray, uint32_t(parameterList.size()));
    auto* defaults = memory::AllocateObject<ValueArray>(arena);
    // Parameters are all floats, so a parameter's index is also its place among the float values:
    // the third one has slot 2 in both arrays.
    defaults->m_FloatCount = uint32_t(parameterList.size());
    defaults->m_FloatValues = memory::AllocateArray<float>(arena, parameterList.size());
    for (uint32_t i = 0; i < parameterList.size(); ++i)
    {
        const std::string name = parameterList[i].at("name").get<std::string>();
        parameters->m_ValueArray[i] = {PathHash(name), 0, kFloatType, i};
        defaults->m_FloatValues.Get()[i] = parameterList[i].value("default", 0.0f);
    }
    // Besides making the leaf it appends the clip to the bound list, so the order of the calls is
    // the binding order. The id is the leaf's number within its own state and starts again at 0
    // for the next.
    auto leafOf = [&](const json& description, uint32_t id, AnimatorController::Clips& bound) {
        const uint32_t clipIndex = description.at("clip").get<uint32_t>();
        // This also stops a negative index: -1 read as an unsigned number becomes 4294967295, far
        // beyond the list.
        if (clipIndex >= palette.size())
            throw std::runtime_error("state clip index out of the clip list: " + description.dump());
        auto* leaf = memory::AllocateObject<BlendTreeNodeConstant>(arena);
        leaf->m_ClipID = int32_t(id);
        const AnimationClip* clip = palette[clipIndex];
        // The length comes from the compiled muscle clip, and a clip not yet compiled counts as
        // one second. The lower bound of 0.001 keeps a clip with a single key from having a
        // duration of 0.
        leaf->m_Duration = clip->GetMuscleClip() != nullptr
                               ? std::max(1e-3f, clip->GetMuscleClip()->m_StopTime - clip->GetMuscleClip()->m_StartTime)
                               : 1.0f;
        bound.emplace_back(palette[clipIndex]);
        return leaf;
    };
    AnimatorController::Clips clips;
    const json stateList = values.at("states");
    auto* machine = memory::AllocateObject<StateMachineConstant>(arena);
    fill(machine->m_StateConstantArray, uint32_t(stateList.size()));
    fill(machine->m_AnyStateTransitionConstantArray, 0);
    machine->m_MotionSetCount = 1;
    // The number of clips bound by the states handled so far, which is also the length of the clip
    // list at the start of each state.
    uint32_t boundLeaves = 0;
    for (uint32_t s = 0; s < stateList.size(); ++s)
    {
        const json& description = stateList[s];
        auto* state = memory::AllocateObject<StateConstant>(arena);
        state->m_Speed = description.value("speed", 1.0f);
        auto* tree = memory::AllocateObject<BlendTreeConstant>(arena);
        if (description.contains("blend"))
        {
            const json& blend = description.at("blend");
            const json children = blend.at("children");
            if (children.empty())
                throw std::runtime_error("a blend tree without children: " + description.dump());
            const std::string parameter = blend.at("parameter").get<std::string>();
            // Node 0 is the blend itself and the children follow it as nodes 1 to n, hence the + 1
            // here and the c + 1 below.
            fill(tree->m_NodeArray, uint32_t(children.size()) + 1);
            auto* node = memory::AllocateObject<BlendTreeNodeConstant>(arena);
            node->m_BlendType = kBlend1d;
            // The name is hashed as in the parameter list, so it has to be spelled exactly as
            // there.
            node->m_BlendEventID = PathHash(parameter);
            fill(node->m_ChildIndices, uint32_t(children.size()));
            auto* data = memory::AllocateObject<Blend1dDataConstant>(arena);
            fill(data->m_ChildThresholdArray, uint32_t(children.size()));
            for (uint32_t c = 0; c < children.size(); ++c)
            {
                node->m_ChildIndices[c] = c + 1;
                data->m_ChildThresholdArray[c] = children[c].at("threshold").get<float>();
                // Equal neighbours pass and only a step down is refused: 0, 0.5, 0.5 is accepted,
                // while 0.5, 0.2 throws.
                if (c > 0 && data->m_ChildThresholdArray[c] < data->m_ChildThresholdArray[c - 1])
                    throw std::runtime_error("blend thresholds go up: " + description.dump());
                // The child sits at node c + 1 but its clip id is c, because ids count leaves and
                // the blend node is not one.
                tree->m_NodeArray[c + 1] = leafOf(children[c], c, clips);
            }
            node->m_Blend1dData = data;
            tree->m_NodeArray[0] = node;
            auto* events = memory::AllocateObject<ValueArrayConstant>(arena);
            fill(events->m_ValueArray, 1);
            events->m_ValueArray[0] = {PathHash(parameter), 0, kFloatType, 0};
            tree->m_BlendEventArrayConstant = events;
        }
        else
        {
            fill(tree->m_NodeArray, 1);
            tree->m_NodeArray[0] = leafOf(description, 0, clips);
        }
        // A lone node is itself the leaf; in a blend tree node 0 is not counted. A blend with one
        // child has two nodes and so still comes out as one leaf.
        const uint32_t leaves = tree->m_NodeArray.count == 1 ? 1 : tree->m_NodeArray.count - 1;
        fill(state->m_BlendTreeConstantArray, 1);
        state->m_BlendTreeConstantArray[0] = tree;
        fill(state->m_BlendTreeConstantIndexArray, 1);
        state->m_BlendTreeConstantIndexArray[0] = 0;
        fill(state->m_LeafInfoArray, 1);
        fill(state->m_LeafInfoArray[0].m_IDArray, leaves);
        for (uint32_t l = 0; l < leaves; ++l)
            state->m_LeafInfoArray[0].m_IDArray[l] = l;
        // The state's clips follow those of the states before it in the layer's clip slots.
        state->m_LeafInfoArray[0].m_IndexOffset = boundLeaves;
        // With a single clip, a blend of three and another single clip, the offsets are 0, 1 and 4
        // and the clip list ends up with five entries. The count must grow by exactly as many
        // clips as leafOf appended.
        boundLeaves += leaves;
        if (description.contains("next"))
        {
            // The exit time is the transition's single condition, so the state is left by time
            // alone and no parameter plays a part.
            auto* condition = memory::AllocateObject<ConditionConstant>(arena);
            *condition = {kConditionExitTime, 0, 0.0f, description.value("exitTime", 1.0f)};
            auto* transition = memory::AllocateObject<TransitionConstant>(arena);
            fill(transition->m_ConditionConstantArray, 1);
            transition->m_ConditionConstantArray[0] = condition;
            // Kept as an index and not a pointer, so a state may lead to one further down the list
            // that has not been built yet, or back to itself.
            transition->m_DestinationState = description.at("next").get<uint32_t>();
            transition->m_TransitionDuration = description.value("duration", 0.1f);
            fill(state->m_TransitionConstantArray, 1);
            state->m_TransitionConstantArray[0] = transition;
        }
        else
            fill(state->m_TransitionConstantArray, 0);
        machine->m_StateConstantArray[s] = state;
    }
    auto* constant = memory::AllocateObject<ControllerConstant>(arena);
    fill(constant->m_StateMachineArray, 1);
    constant->m_StateMachineArray[0] = machine;
    fill(constant->m_LayerArray, 1);
    auto* layer = memory::AllocateObject<LayerConstant>(arena);
    // The layer gets a mask into which no entries are put.
    layer->m_SkeletonMask = memory::AllocateObject<skeleton::SkeletonMask>(arena);
    constant->m_LayerArray[0] = layer;
    constant->m_Values = parameters;
    constant->m_DefaultValues = defaults;
    std::vector<uint8_t> bytes;
    if (!WriteControllerConstant(*constant, bytes, arena) || !controller.SetControllerConstant(bytes))
        throw std::runtime_error("controller constant refused: " + values.dump());
    // The index offsets and leaf ids in the constant count into this very list, so the two must
    // come from the same run and stay in the same order.
    controller.SetAnimationClips(clips);
}

// "avatar", "controller" (references), "cullingMode", "applyRootMotion", "animatePhysics".
void ApplyAnimatorValues(Animator& animator, const json& values, const ResolveDescribedObject& resolve)
{
    // Both keys are required: at() throws when one is missing, and the check below also catches a
    // reference that resolves to an object of another type.
    auto* avatar = dynamic_pptr_cast<Avatar>(resolve(values.at("avatar")));
    auto* controller = dynamic_pptr_cast<AnimatorController>(resolve(values.at("controller")));
    if (avatar == nullptr || controller == nullptr)
        throw std::runtime_error("an animator needs an avatar and a controller: " + values.dump());
    animator.SetAvatar(avatar);
    animator.SetController(controller);
    animator.SetCullingMode(values.value("cullingMode", int(Animator::kBasedOnRenderers)));
    animator.SetApplyRootMotion(values.value("applyRootMotion", true));
    animator.SetAnimatePhysics(values.value("animatePhysics", false));
}

// Sets curves and events but compiles nothing. CompileGenericMuscleClip and CompileHumanMuscleClip
// read the curves, sample rate and wrap mode set here, so they have to run afterwards.
void ApplyClipValues(AnimationClip& clip, const json& values)
{
    clip.SetSampleRate(values.value("sampleRate", clip.GetSampleRate()));
    clip.SetWrapMode(values.value("wrapMode", clip.GetWrapMode()));
    // Unlike the rate and the wrap mode, which keep the clip's present values when missing, this
    // falls back to false.
    clip.SetCompressed(values.value("compressed", false));
    for (const json& description : values.value("curves", json::array()))
    {
        // A fresh curve for each description, so keys do not carry over. One description covers
        // one component, such as "m_LocalPosition.x", and SetCurve merges the components of a
        // property.
        AnimationCurve curve;
        for (const json& key : description.at("keys"))
        {
            const std::vector<float> f = key.get<std::vector<float>>();
            // The size is checked before the four values are read, so a key given as only [time,
            // value] is refused and its slopes are not guessed.
            if (f.size() != 4)
                throw std::runtime_error("a clip key is [time, value, inSlope, outSlope]: " + key.dump());
            curve.AddKey(Keyframe(f[0], f[1], f[2], f[3]));
        }
        curve.SetPreInfinity(description.value("preWrapMode", 8));
        curve.SetPostInfinity(description.value("postWrapMode", 8));
        // A human clip's curves are the Animator's muscle curves unless they say otherwise.
        const int classID = description.value("classID", values.value("human", false) ? Animator::kClassID : 4);
        clip.SetCurve(description.value("path", ""), classID, PPtr<Object>(),
                      description.at("property").get<std::string>(), &curve);
    }
    // An event must have a time and a function name, as at() throws without them; the remaining
    // members fall back to empty text or 0.
    for (const json& description : values.value("events", json::array()))
    {
        AnimationEvent event;
        event.time = description.at("time").get<float>();
        event.functionName = description.at("functionName").get<std::string>();
        event.data = description.value("data", "");
        event.floatParameter = description.value("floatParameter", 0.0f);
        event.intParameter = description.value("intParameter", 0);
        clip.AddEvent(event);
    }
}
} // namespace Tarne::SampleValues
