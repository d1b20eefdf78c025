#pragma once
// A capsule collider along its direction axis (0 x, 1 y, 2 z). The kit's capsule lies along its own
// y axis: the collider turns it by a fixed rotation in its own frame. The height always scales with
// the y scale and the radius with the larger of the x and z scales.

#include "Runtime/Physics/Collider.h"
#include "Runtime/Utilities/Quaternionf.h"
#include "Runtime/Utilities/Vector3f.h"

namespace Tarne
{
class CapsuleCollider : public Collider
{
public:
    static constexpr std::string_view kClassName = "CapsuleCollider";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = Collider;

    CapsuleCollider(MemLabelId memLabel, ObjectCreationMode mode) : Collider(memLabel, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }

    void Reset() override;
    void ResetFromContext() override;
    void AwakeFromLoad(int awakeMode) override;
    TARNE_DECLARE_TRANSFERS();

    void Create(Rigidbody* ignore) override;
    void ScaleChanged() override;
    bool GetRelativePose(Transform& transform, Transform& bodyTransform, Matrix4x4f& out) override;
    void TransformChanged(int flags) override { PrimitiveTransformChanged(flags); }
    void SetStaticPose() override;
    PhysicsKit::NxCCDSkeleton* CreateCCDSkeleton(float scale) override;
    AABB GetBounds() override;

    void SetRadius(float radius);
    float GetRadius() const { return m_Radius; }
    void SetHeight(float height);
    float GetHeight() const { return m_Height; }
    void SetDirection(int direction) { m_Direction = direction; }
    int GetDirection() const { return m_Direction; }
    void SetCenter(const Vector3f& center);
    const Vector3f& GetCenter() const { return m_Center; }
    float GetKitRadius() const;
    float GetKitHeight() const;
    // The kit's capsule of an upright capsule (radius, height between the cap ends) under the
    // lossy world scale: the radius takes the larger of |x| and |z|, the height |y|.
    static float KitRadius(float radius, const Vector3f& scale);
    static float KitHeight(float radius, float height, const Vector3f& scale);
    // The fixed turn from the kit's y axis to the direction axis.
    static Quaternionf DirectionRotation(int direction);

private:
    Quaternionf GetWorldRotation() const;

    float m_Radius = 0.5f;
    float m_Height = 1.0f;
    int m_Direction = 1;
    Vector3f m_Center = Vector3f(0, 0, 0);
};
} // namespace Tarne
