#pragma once
// A box collider: size and centre in the transform's frame, scaled by its lossy scale.

#include "Runtime/Physics/Collider.h"
#include "Runtime/Utilities/Vector3f.h"

namespace Tarne
{
class BoxCollider : public Collider
{
public:
    static constexpr std::string_view kClassName = "BoxCollider";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = Collider;

    BoxCollider(MemLabelId memLabel, ObjectCreationMode mode) : Collider(memLabel, mode) {}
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

    void SetSize(const Vector3f& size);
    const Vector3f& GetSize() const { return m_Size; }
    void SetCenter(const Vector3f& center);
    const Vector3f& GetCenter() const { return m_Center; }
    // Half extents as the kit gets them; not clamped, so a zero box is refused by the kit.
    Vector3f GetKitHalfExtents() const;

private:
    Vector3f m_Center = Vector3f(0, 0, 0);
    Vector3f m_Size = Vector3f(1, 1, 1);
};
} // namespace Tarne
