/*
 * Keeps a kit capsule in step with a radius, a total height and a centre. The kit's height leaves
 * out the two caps, so radius and height are converted together under the world scale by two
 * static functions, which the character controller uses too. The direction enters only as a
 * rotation put in front of the transform's own, which the pose and the bounds share.
 */
#include "Runtime/Physics/CapsuleCollider.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Physics/PhysicsConversions.h"
#include "Runtime/Serialize/TransferFunctions/MathTypeTransfers.h"

#include <algorithm>
#include <cmath>

namespace Tarne
{
using namespace PhysicsKit;

namespace
{
Vector3f ScaleOf(const Transform* transform)
{
    return transform != nullptr ? transform->GetWorldScaleLossy() : Vector3f(1, 1, 1);
}

// The cross-section stays round under uneven scale, so the larger of the two side scales counts,
// whatever its sign.
float RadiusScale(const Vector3f& s) { return std::max(std::fabs(s.x), std::fabs(s.z)); }
} // namespace

Quaternionf CapsuleCollider::DirectionRotation(int direction)
{
    switch (direction)
    {
    case 0:
        // A quarter turn about z lays the y axis along -x; the capsule is symmetric, so the sign
        // does not matter.
        return Quaternionf(0, 0, 0.70710677f, 0.70710677f);
    case 2:
        // A quarter turn about x takes the y axis to z.
        return Quaternionf(0.70710677f, 0, 0, 0.70710677f);
    default:
        // Half a turn about x, with the cosine of 90 degrees in float as the last component. It
        // flips the y axis, which leaves the capsule's form unchanged. Values other than 0 and 2
        // end here as well.
        return Quaternionf(1, 0, 0, -4.371139e-8f);
    }
}

void CapsuleCollider::Reset()
{
    Super::Reset();
    m_Radius = 0.5f;
    m_Height = 1.0f;
    m_Direction = 1;
    m_Center = Vector3f(0, 0, 0);
}

void CapsuleCollider::ResetFromContext()
{
    Super::ResetFromContext();
    AABB bounds;
    if (GetGameObjectPtr() != nullptr && GetLocalRenderBounds(GetGameObject(), bounds))
    {
        // The radius goes before the height because SetHeight takes the new radius off the height.
        // Half extents of (1, 2, 0.5) give radius 1 and height 4.
        SetRadius(std::max(bounds.m_Extent.x, bounds.m_Extent.z));
        SetHeight(2.0f * bounds.m_Extent.y);
        SetCenter(bounds.m_Center);
        return;
    }
    SetRadius(0.5f);
    SetHeight(1.0f);
    SetCenter(Vector3f(0, 0, 0));
}

void CapsuleCollider::AwakeFromLoad(int awakeMode)
{
    if (m_Shape != nullptr)
    {
        SetRadius(m_Radius);
        SetHeight(m_Height);
        SetCenter(m_Center);
        TransformChanged(kColliderChanged);
    }
    Super::AwakeFromLoad(awakeMode);
}

float CapsuleCollider::KitRadius(float radius, const Vector3f& scale)
{
    // The lower limit keeps a zero scale or radius from giving the kit an empty shape.
    return std::max(1e-5f, radius * RadiusScale(scale));
}

float CapsuleCollider::KitHeight(float radius, float height, const Vector3f& s)
{
    // Both caps come off the scaled height. Radius 0.5 and height 2 under scale (1, 2, 3) give 4 -
    // 2 * 1.5 = 1. A capsule no taller than its two caps ends at the lower limit, practically a
    // sphere.
    return std::max(1e-5f, std::max(1e-5f, std::fabs(s.y * height)) - 2.0f * radius * RadiusScale(s));
}

float CapsuleCollider::GetKitRadius() const { return KitRadius(m_Radius, ScaleOf(GetTransformPtr())); }

float CapsuleCollider::GetKitHeight() const { return KitHeight(m_Radius, m_Height, ScaleOf(GetTransformPtr())); }

Quaternionf CapsuleCollider::GetWorldRotation() const
{
    Transform* transform = GetTransformPtr();
    const Quaternionf r = transform != nullptr ? transform->GetRotation() : Quaternionf::identity();
    // The product applies the direction turn first, in the collider's own frame, and the
    // transform's rotation after it.
    return r * DirectionRotation(m_Direction);
}

void CapsuleCollider::Create(Rigidbody* ignore)
{
    Cleanup();
    NxCapsuleShapeDesc desc;
    desc.radius = GetKitRadius();
    desc.height = GetKitHeight();
    FinalizeCreate(desc, true, ignore);
}

void CapsuleCollider::ScaleChanged()
{
    if (m_Shape == nullptr)
        return;
    // Both values are set because the side scales also enter the kit height.
    m_Shape->setRadius(GetKitRadius());
    m_Shape->setHeight(GetKitHeight());
}

bool CapsuleCollider::GetRelativePose(Transform& transform, Transform& bodyTransform, Matrix4x4f& out)
{
    return GetRelativePoseWithRotation(transform, bodyTransform, m_Center, GetWorldRotation(), out);
}

void CapsuleCollider::SetStaticPose()
{
    Transform* transform = GetTransformPtr();
    if (m_Shape == nullptr || transform == nullptr)
        return;
    m_Shape->getActor().setGlobalPose(PoseToNx(transform->TransformPoint(m_Center), GetWorldRotation()));
}

AABB CapsuleCollider::GetBounds()
{
    Transform* transform = GetTransformPtr();
    if (m_Shape == nullptr || transform == nullptr)
        return Super::GetBounds();
    const float r = m_Shape->getRadius(), h = m_Shape->getHeight();
    Matrix4x4f pose;
    pose.SetTR(transform->TransformPoint(m_Center), GetWorldRotation());
    // The ends of the inner segment, h / 2 either way along the turned y axis, are the cap
    // centres. The box around them grows by the radius on each side: upright with r 0.5 and h 1 it
    // reaches from -1 to 1 in y.
    const Vector3f a = pose.MultiplyPoint3(Vector3f(0, h * 0.5f, 0));
    const Vector3f b = pose.MultiplyPoint3(Vector3f(0, -h * 0.5f, 0));
    const Vector3f min(std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::min(a.z, b.z) - r);
    const Vector3f max(std::max(a.x, b.x) + r, std::max(a.y, b.y) + r, std::max(a.z, b.z) + r);
    return AABB((min + max) * 0.5f, (max - min) * 0.5f);
}

void CapsuleCollider::SetRadius(float radius)
{
    m_Radius = radius;
    if (m_Shape == nullptr)
    {
        CreateIfNeeded();
        return;
    }
    m_Shape->setRadius(GetKitRadius());
    UpdateBodyMass();
}

void CapsuleCollider::SetHeight(float height)
{
    m_Height = height;
    if (m_Shape == nullptr)
    {
        CreateIfNeeded();
        return;
    }
    m_Shape->setHeight(GetKitHeight());
    UpdateBodyMass();
}

void CapsuleCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    if (m_Shape != nullptr)
        TransformChanged(kColliderChanged | kPositionAndRotationChanged);
    else
        CreateIfNeeded();
}

NxCCDSkeleton* CapsuleCollider::CreateCCDSkeleton(float s)
{
    const float a = s * GetKitRadius(), x = s * GetKitHeight();
    // One tip at the bottom, a ring of four points, a second ring and the other tip. The triangles
    // follow that order: four at the lower tip, eight between the rings, four at the upper tip.
    const NxVec3 points[10] = {{0, -a - x, 0}, {-a, -x, 0}, {0, -x, -a}, {a, -x, 0}, {0, -x, a},
                               {-a, x, 0},     {0, x, -a},  {a, x, 0},   {0, x, a},  {0, a + x, 0}};
    static constexpr uint32_t kTriangles[] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1, 1, 5, 6, 1, 6, 2, 2, 6, 7, 2, 7, 3,
                                              3, 7, 8, 3, 8, 4, 4, 8, 5, 4, 5, 1, 9, 6, 5, 9, 7, 6, 9, 8, 7, 9, 5, 8};
    return CreateSkeleton(points, 10, kTriangles, 16);
}

template <class TransferFunction>
void CapsuleCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(1);
    transfer.Transfer(m_Radius, "m_Radius", kMetaFlagPlainSetting);
    transfer.Transfer(m_Height, "m_Height", kMetaFlagPlainSetting);
    transfer.Transfer(m_Direction, "m_Direction");
    transfer.Transfer(m_Center, "m_Center", kMetaFlagVectorValue);
}

TARNE_IMPLEMENT_TRANSFERS(CapsuleCollider)
} // namespace Tarne
