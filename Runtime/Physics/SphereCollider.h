/*
 * Declares a collider whose local radius and centre are saved settings, while the size given to
 * the kit is worked out from them on demand. The centre is passed to base class helpers for the
 * pose, so this class adds only what is special to a sphere.
 */
#pragma once
// A sphere collider: radius scaled by the largest axis of the lossy scale, at least 1e-5.

#include "Runtime/Physics/Collider.h"
#include "Runtime/Utilities/Vector3f.h"

namespace Tarne
{
class SphereCollider : public Collider
{
public:
    static constexpr std::string_view kClassName = "SphereCollider";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = Collider;

    SphereCollider(MemLabelId memLabel, ObjectCreationMode mode) : Collider(memLabel, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }

    void Reset() override;
    void ResetFromContext() override;
    void AwakeFromLoad(int awakeMode) override;
    TARNE_DECLARE_TRANSFERS();

    void Create(Rigidbody* ignore) override;
    void ScaleChanged() override;
    bool GetRelativePose(Transform& transform, Transform& bodyTransform, Matrix4x4f& out) override;
    void TransformChanged(int flags) override { PrimitiveTransformChanged(flags); }
    void SetStaticPose() override { SetStaticPoseWithCenter(m_Center); }
    PhysicsKit::NxCCDSkeleton* CreateCCDSkeleton(float scale) override;
    AABB GetBounds() override;

    void SetRadius(float radius);
    // The local, unscaled radius; GetKitRadius gives the one with the scale applied. Use that one
    // for sizes in world space.
    float GetRadius() const { return m_Radius; }
    void SetCenter(const Vector3f& center);
    const Vector3f& GetCenter() const { return m_Center; }
    float GetKitRadius() const;

private:
    float m_Radius = 0.5f;
    Vector3f m_Center = Vector3f(0, 0, 0);
};
} // namespace Tarne
