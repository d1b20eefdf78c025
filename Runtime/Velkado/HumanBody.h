#pragma once
// The human rig's bones as skeleton nodes: muscle values to bone rotations, body segment centres,
// the body's orientation and centre of mass, and a bone's axes frame. Bones are human bone numbers
// (0 hips ... 23 jaw); a bone the avatar lacks has node -1 and is left out everywhere.

#include "Runtime/Velkado/AvatarConstant.h"
#include "Runtime/Velkado/HumanPose.h"
#include "Runtime/Velkado/MathTypes.h"
#include "Runtime/Velkado/Skeleton.h"

#include <cstdint>

namespace velkado::human
{
enum HumanBone : int32_t
{
    kHips = 0,
    kLeftUpperLeg = 1,
    kRightUpperLeg = 2,
    kLeftLowerLeg = 3,
    kRightLowerLeg = 4,
    kLeftFoot = 5,
    kRightFoot = 6,
    kSpine = 7,
    kChest = 8,
    kNeck = 9,
    kHead = 10,
    kLeftShoulder = 11,
    kRightShoulder = 12,
    kLeftUpperArm = 13,
    kRightUpperArm = 14,
    kLeftLowerArm = 15,
    kRightLowerArm = 16,
    kLeftHand = 17,
    kRightHand = 18,
    kLeftToes = 19,
    kRightToes = 20,
    kLeftEye = 21,
    kRightEye = 22,
    kJaw = 23,
};

// Per bone the body DoF feeding its x, y and z muscle, -1 where it has none.
extern const int32_t HumanDoFTable[kHumanBoneTableCount][3];

// The node of a bone, -1 when absent.
int32_t HumanBoneNode(const Human& human, int32_t bone);
// The bone exists and its node carries an axes record.
bool HumanBoneHasAxes(const Human& human, int32_t bone);

// The rotation whose x, y and z axes are the three given unit directions.
math::float4 QuatFromAxes(const math::float4& x, const math::float4& y, const math::float4& z);

// Local rotations of bones 1 to 23 and, when the hands are present, the fingers; the hips stay.
void HumanSetBoneRotations(const Human& human, const HumanPose& pose, skeleton::SkeletonPose& local);
// global is a model-space pose of the human skeleton. False, with result untouched, when a bone the
// centre is measured from is absent.
bool BodySegmentCentre(math::float4& result, const Human& human, const skeleton::SkeletonPose& global,
                       int32_t segment);
// From the hip and shoulder lines; the hips' rotation when a leg or arm root is absent.
void ComputeBodyOrientation(math::float4& result, const Human& human, const skeleton::SkeletonPose& global);
// Centre of mass of the segments that can be measured (the hips position when they weigh nothing),
// body orientation, unit scale.
math::xform HumanComputeBodyX(const Human& human, const skeleton::SkeletonPose& global);
// q ⊗ post-rotation of the node's axes (q itself without axes), and back.
math::float4 HumanAxesFrame(const Human& human, int32_t node, const math::float4& q);
math::float4 HumanAxesFrameInverse(const Human& human, int32_t node, const math::float4& q);
} // namespace velkado::human
