/*
 * Builds and updates the kit sphere for a collider from a local radius, a centre and the
 * transform's scale. The setters change a live shape in place or call CreateIfNeeded when there is
 * none. GetKitRadius is the one place where the scale enters, so creation, resizing and the
 * skeleton agree on the size.
 */
#include "Runtime/Physics/SphereCollider.h"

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

void SphereCollider::Reset()
{
    Super::Reset();
    m_Radius = 0.5f;
    m_Center = Vector3f(0, 0, 0);
}

void SphereCollider::ResetFromContext()
{
    Super::ResetFromContext();
    AABB bounds;
    if (GetGameObjectPtr() != nullptr && GetLocalRenderBounds(GetGameObject(), bounds))
    {
        // The largest half-size makes the sphere reach the farthest face of the render bounds,
        // though not their corners.
        SetRadius(std::max({bounds.m_Extent.x, bounds.m_Extent.y, bounds.m_Extent.z}));
        SetCenter(bounds.m_Center);
        return;
    }
    SetRadius(0.5f);
    SetCenter(Vector3f(0, 0, 0));
}

void SphereCollider::AwakeFromLoad(int awakeMode)
{
    // Only a live shape needs the loaded values pushed; without one the setters would try to
    // create it before the base class has awoken.
    if (m_Shape != nullptr)
    {
        SetRadius(m_Radius);
        SetCenter(m_Center);
    }
    Super::AwakeFromLoad(awakeMode);
}

float SphereCollider::GetKitRadius() const
{
    Transform* transform = GetTransformPtr();
    const Vector3f s = transform != nullptr ? transform->GetWorldScaleLossy() : Vector3f(1, 1, 1);
    // A sphere cannot be stretched, so the largest axis decides: radius 0.5 with scale (1,-3,2)
    // gives 1.5. The lower limit keeps a zero scale from giving a zero radius.
    return std::max(1e-5f, std::fabs(m_Radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)})));
}

void SphereCollider::Create(Rigidbody* ignore)
{
    Cleanup();
    NxSphereShapeDesc desc;
    desc.radius = GetKitRadius();
    FinalizeCreate(desc, true, ignore);
}

void SphereCollider::ScaleChanged()
{
    if (m_Shape != nullptr)
        m_Shape->setRadius(GetKitRadius());
}

bool SphereCollider::GetRelativePose(Transform& transform, Transform& bodyTransform, Matrix4x4f& out)
{
    return GetRelativePoseWithCenter(transform, bodyTransform, m_Center, out);
}

AABB SphereCollider::GetBounds()
{
    Transform* transform = GetTransformPtr();
    if (m_Shape == nullptr || transform == nullptr)
        return Super::GetBounds();
    // The shape's radius already includes the scale.
    const float r = m_Shape->getRadius();
    return AABB(transform->TransformPoint(m_Center), Vector3f(r, r, r));
}

void SphereCollider::SetRadius(float radius)
{
    m_Radius = radius;
    if (m_Shape == nullptr)
    {
        CreateIfNeeded();
        return;
    }
    m_Shape->setRadius(GetKitRadius());
    // A new radius changes the volume that the body's mass properties may derive from.
    UpdateBodyMass();
}

void SphereCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    if (m_Shape != nullptr)
        TransformChanged(kColliderChanged | kPositionAndRotationChanged);
    else
        CreateIfNeeded();
}

NxCCDSkeleton* SphereCollider::CreateCCDSkeleton(float s)
{
    const float a = s * GetKitRadius();
    // An octahedron: six points at distance a on the axes, joined by eight triangles.
    const NxVec3 points[6] = {{0, -a, 0}, {-a, 0, 0}, {0, 0, -a}, {a, 0, 0}, {0, 0, a}, {0, a, 0}};
    static constexpr uint32_t kTriangles[] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1, 5, 2, 1, 5, 3, 2, 5, 4, 3, 5, 1, 4};
    return CreateSkeleton(points, 6, kTriangles, 8);
}

template <class TransferFunction>
void SphereCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Radius, "m_Radius", kMetaFlagPlainSetting);
    transfer.Transfer(m_Center, "m_Center", kMetaFlagVectorValue);
}

TARNE_IMPLEMENT_TRANSFERS(SphereCollider)
} // namespace Tarne
