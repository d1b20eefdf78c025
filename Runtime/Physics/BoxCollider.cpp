/*
 * Keeps a kit box shape in step with a size and a centre given in the transform's frame. The size
 * reaches the shape as scaled half extents, the centre through its pose. The setters store the
 * value first, then update the shape or, if there is none, ask for one to be created.
 */
#include "Runtime/Physics/BoxCollider.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Physics/PhysicsConversions.h"
#include "Runtime/Serialize/TransferFunctions/MathTypeTransfers.h"

#include <cmath>

namespace Tarne
{
using namespace PhysicsKit;

void BoxCollider::Reset()
{
    Super::Reset();
    m_Size = Vector3f(1, 1, 1);
    m_Center = Vector3f(0, 0, 0);
}

void BoxCollider::ResetFromContext()
{
    Super::ResetFromContext();
    AABB bounds;
    if (GetGameObjectPtr() != nullptr && GetLocalRenderBounds(GetGameObject(), bounds))
    {
        // Bounds hold half extents, the collider full edge lengths.
        SetSize(bounds.m_Extent * 2.0f);
        SetCenter(bounds.m_Center);
        return;
    }
    SetSize(Vector3f(1, 1, 1));
    SetCenter(Vector3f(0, 0, 0));
}

void BoxCollider::AwakeFromLoad(int awakeMode)
{
    // With a shape already there, the loaded values have to be pushed into it; the setters do
    // that.
    if (m_Shape != nullptr)
    {
        SetSize(m_Size);
        SetCenter(m_Center);
    }
    Super::AwakeFromLoad(awakeMode);
}

Vector3f BoxCollider::GetKitHalfExtents() const
{
    Transform* transform = GetTransformPtr();
    const Vector3f scale = transform != nullptr ? transform->GetWorldScaleLossy() : Vector3f(1, 1, 1);
    // The absolute value keeps a mirrored scale from giving a negative extent: size 2 under scale
    // -3 becomes 3.
    return Vector3f(std::fabs(m_Size.x * scale.x * 0.5f), std::fabs(m_Size.y * scale.y * 0.5f),
                    std::fabs(m_Size.z * scale.z * 0.5f));
}

void BoxCollider::Create(Rigidbody* ignore)
{
    // The old shape goes first, so creating again replaces it.
    Cleanup();
    NxBoxShapeDesc desc;
    desc.dimensions = ToNx(GetKitHalfExtents());
    FinalizeCreate(desc, true, ignore);
}

void BoxCollider::ScaleChanged()
{
    if (m_Shape != nullptr)
        m_Shape->setDimensions(ToNx(GetKitHalfExtents()));
}

bool BoxCollider::GetRelativePose(Transform& transform, Transform& bodyTransform, Matrix4x4f& out)
{
    return GetRelativePoseWithCenter(transform, bodyTransform, m_Center, out);
}

void BoxCollider::SetSize(const Vector3f& size)
{
    m_Size = size;
    if (m_Shape == nullptr)
    {
        CreateIfNeeded();
        return;
    }
    m_Shape->setDimensions(ToNx(GetKitHalfExtents()));
    UpdateBodyMass();
}

void BoxCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    // The centre changes where the shape sits and not its dimensions, so it is handled like a move
    // of the transform.
    if (m_Shape != nullptr)
        TransformChanged(kColliderChanged | kPositionAndRotationChanged);
    else
        CreateIfNeeded();
}

NxCCDSkeleton* BoxCollider::CreateCCDSkeleton(float s)
{
    const Vector3f e = GetKitHalfExtents();
    const float a = s * e.x, b = s * e.y, c = s * e.z;
    // The index tells the corner: 4 stands for -x, 2 for +y and 1 for +z, so corner 6 is (-a, b,
    // -c). The triangles below come in pairs, one pair per face.
    const NxVec3 points[8] = {{a, -b, -c}, {a, -b, c}, {a, b, -c}, {a, b, c},
                              {-a, -b, -c}, {-a, -b, c}, {-a, b, -c}, {-a, b, c}};
    static constexpr uint32_t kTriangles[] = {0, 1, 3, 0, 3, 2, 3, 7, 6, 3, 6, 2, 1, 5, 7, 1, 7, 3,
                                              4, 6, 7, 4, 7, 5, 1, 0, 4, 5, 1, 4, 4, 0, 2, 4, 2, 6};
    return CreateSkeleton(points, 8, kTriangles, 12);
}

template <class TransferFunction>
void BoxCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Size, "m_Size", kMetaFlagPlainSetting | kMetaFlagVectorValue);
    transfer.Transfer(m_Center, "m_Center", kMetaFlagVectorValue);
}

TARNE_IMPLEMENT_TRANSFERS(BoxCollider)
} // namespace Tarne
