#pragma once
// An upright capsule moved by scripts (Move with a displacement, SimpleMove with a speed) through
// the kit's capsule controller: it slides along what it hits, climbs steps up to the step offset
// and walks slopes up to the slope limit, keeps the flags and velocity of its last move and sends
// "OnControllerColliderHit" for every shape the move touched. Its capsule is the controller's own
// kinematic actor shape; it never hangs on a rigidbody. Main thread only.

#include "External/PhysicsKit/NxController.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Utilities/Vector3f.h"

#include <vector>

namespace Tarne
{
struct RootMotionRecord;

// One shape a move touched, as the hit report keeps it.
struct ControllerHitRecord
{
    Collider* collider; // the touched shape's collider
    Vector3f point;
    Vector3f normal;
    Vector3f moveDirection;
    float moveLength;
};

class CharacterController : public Collider
{
public:
    static constexpr std::string_view kClassName = "CharacterController";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = Collider;

    enum CollisionFlags : uint32_t
    {
        kCollidedSides = 0x1,
        kCollidedAbove = 0x2,
        kCollidedBelow = 0x4,
    };

    CharacterController(MemLabelId memLabel, ObjectCreationMode mode) : Collider(memLabel, mode) {}
    ~CharacterController() override;
    int GetClassIDVirtual() const override { return kClassID; }

    static void InitializeClass();
    static void CleanupClass() {}
    // The controller manager lives from the kit's scenes to its shutdown.
    static void CreateControllerManager();
    static void ReleaseControllerManager();

    void Reset() override;
    void ResetFromContext() override;
    void AwakeFromLoad(int awakeMode) override;
    TARNE_DECLARE_TRANSFERS();

    void Create(Rigidbody* ignore) override;
    void ScaleChanged() override;
    void Cleanup() override;
    void Recreate() override { Create(nullptr); }
    bool GetRelativePose(Transform&, Transform&, Matrix4x4f&) override { return false; }
    void TransformChanged(int flags) override;
    void SetStaticPose() override {}
    AABB GetBounds() override;

    uint32_t Move(const Vector3f& displacement);
    // Speed in metres per second; gravity accumulates; no steering in the air.
    bool SimpleMove(const Vector3f& speed);
    bool IsGrounded() const { return (m_CollisionFlags & kCollidedBelow) != 0; }
    int GetCollisionFlags() const { return static_cast<int>(m_CollisionFlags); }
    const Vector3f& GetVelocity() const { return m_Velocity; }
    float GetVerticalSpeed() const { return m_VerticalSpeed; }
    void OnAnimatorMoveBuiltin(RootMotionRecord& record);

    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    float GetHeight() const { return m_Height; }
    void SetHeight(float height);
    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);
    float GetSlopeLimit() const { return m_SlopeLimit; }
    void SetSlopeLimit(float degrees);
    float GetStepOffset() const { return m_StepOffset; }
    void SetStepOffset(float offset);
    float GetSkinWidth() const { return m_SkinWidth; }
    void SetSkinWidth(float width) { m_SkinWidth = width; }
    float GetMinMoveDistance() const { return m_MinMoveDistance; }
    void SetMinMoveDistance(float distance) { m_MinMoveDistance = distance; }
    bool GetDetectCollisions() const { return m_DetectCollisions; }
    void SetDetectCollisions(bool detect);

    PhysicsKit::NxController* GetKitController() const { return m_Controller; }
    float GetKitRadius() const;
    float GetKitHeight() const;
    // The cosine the kit gets for a slope limit in degrees, single precision; never negative.
    static float SlopeLimitCosine(float degrees);

private:
    void ApplyKitSize();
    Vector3f GetWorldScale() const;

    PhysicsKit::NxController* m_Controller = nullptr;
    float m_MinMoveDistance = 0;
    float m_SkinWidth = 0.08f;
    float m_SlopeLimit = 45;
    float m_StepOffset = 0.3f;
    float m_Height = 2;
    float m_Radius = 0.3f;
    Vector3f m_Center = Vector3f(0, 0, 0);
    bool m_DetectCollisions = true;
    float m_VerticalSpeed = 0;
    Vector3f m_Velocity = Vector3f(0, 0, 0);
    Vector3f m_SimpleMoveSpeed = Vector3f(0, 0, 0);
    uint32_t m_CollisionFlags = 0;
};
} // namespace Tarne
