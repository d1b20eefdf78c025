#pragma once
// The common base of the shape components. A collider's kit shape hangs on the actor of the
// nearest active rigidbody up the hierarchy, or on a static actor of its own; the base fills the
// shape description every collider shares (trigger flags, material, layer, user data, continuous
// collision) and keeps the shape in step with transform, layer and enable changes.

#include "External/PhysicsKit/NxActor.h"
#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Utilities/AABB.h"
#include "Runtime/Utilities/Matrix4x4f.h"
#include "Runtime/Utilities/Ray.h"

namespace Tarne
{
class PhysicMaterial;
class Rigidbody;
class Transform;
struct RaycastHit;

class Collider : public Component
{
public:
    static constexpr std::string_view kClassName = "Collider";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = Component;

    // A collider's own change of center or size, passed to TransformChanged.
    static constexpr int kColliderChanged = static_cast<int>(0x80000000u);

    Collider(MemLabelId memLabel, ObjectCreationMode mode) : Component(memLabel, mode) {}
    ~Collider() override;
    int GetClassIDVirtual() const override { return kClassID; }

    static void InitializeClass();
    static void CleanupClass() {}

    void AwakeFromLoad(int awakeMode) override;
    void SupportedMessagesChanged(uint32_t mask) override;
    void Deactivate(int deactivateMode) override;
    TARNE_DECLARE_TRANSFERS();

    virtual void SetEnabled(bool enabled);
    bool GetEnabled() const { return m_Enabled; }
    virtual AABB GetBounds();
    virtual void Create(Rigidbody* ignore) = 0;
    virtual void ScaleChanged() = 0;
    virtual void Cleanup();
    virtual void Recreate();
    virtual bool GetRelativePose(Transform& transform, Transform& bodyTransform, Matrix4x4f& out) = 0;
    virtual void TransformChanged(int flags);
    virtual void SetStaticPose() = 0;
    virtual PhysicsKit::NxCCDSkeleton* CreateCCDSkeleton(float /*scale*/) { return nullptr; }

    Rigidbody* GetAttachedRigidbody() const;
    Rigidbody* FindAttachedRigidbody(Rigidbody* ignore) const;
    // The primitives' size and centre setters call it too, so that a shape the kit refused (a
    // box sized zero while its widgets were hidden) comes back with the first valid value.
    void CreateIfNeeded();
    void SetMaterial(PPtr<PhysicMaterial> material);
    PPtr<PhysicMaterial> GetMaterial() const { return m_Material; }
    void SetIsTrigger(bool trigger);
    bool GetIsTrigger() const { return m_IsTrigger; }
    void UpdateBodyMass();
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit);
    PhysicsKit::NxShape* GetShape() const { return m_Shape; }

protected:
    void FinalizeCreate(PhysicsKit::NxShapeDesc& desc, bool applyMaterial, Rigidbody* ignore);
    bool GetRelativePoseWithCenter(Transform& transform, Transform& bodyTransform, const Vector3f& center,
                                   Matrix4x4f& out);
    // The shared relative pose with a given world rotation (the capsule's turned one).
    bool GetRelativePoseWithRotation(Transform& transform, Transform& bodyTransform, const Vector3f& center,
                                     const Quaternionf& rotation, Matrix4x4f& out);
    void SetStaticPoseWithCenter(const Vector3f& center);
    // The transform-change step of the primitive colliders: re-attach, then the shape's pose,
    // the body's mass and the scaled dimensions.
    void PrimitiveTransformChanged(int flags);
    // A closed mesh of vertexCount points (x, y, z) and triangleCount index triples, made by the SDK.
    static PhysicsKit::NxCCDSkeleton* CreateSkeleton(const PhysicsKit::NxVec3* points, uint32_t vertexCount,
                                                     const uint32_t* triangles, uint32_t triangleCount);
    Transform* GetTransformPtr() const;

    PhysicsKit::NxShape* m_Shape = nullptr;

private:
    PPtr<PhysicMaterial> m_Material;
    bool m_IsTrigger = false;
    bool m_Enabled = true;
};

// The local bounds of what the game object draws (its renderer, else its mesh); false and zero
// bounds when it draws nothing.
bool GetLocalRenderBounds(GameObject& gameObject, AABB& out);
} // namespace Tarne
