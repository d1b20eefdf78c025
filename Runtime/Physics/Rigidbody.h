#pragma once
// A game object's dynamic kit actor: mass, damping, gravity, kinematic control, frozen axes,
// continuous collision and interpolation. The body owns no shape: the colliders of its game
// object and of descendants without a nearer body put their shapes on its actor. The actor lives
// in the main scene while the game object is active, else in the inactive scene.

#include "External/PhysicsKit/NxActor.h"
#include "Runtime/BaseClasses/Component.h"
#include "Runtime/Utilities/IntrusiveList.h"
#include "Runtime/Utilities/Quaternionf.h"
#include "Runtime/Utilities/Vector3f.h"

#include <memory>

namespace Tarne
{
struct InterpolationNode;

// The animator's root motion for one frame, sent with "OnAnimatorMoveBuiltin".
struct RootMotionRecord
{
    Vector3f deltaPosition;
    Quaternionf rotation;
    float gravityWeight = 0;
    bool consumed = false;
};

class Rigidbody : public Component
{
public:
    static constexpr std::string_view kClassName = "Rigidbody";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = Component;

    enum Interpolation : uint8_t
    {
        kNoInterpolation = 0,
        kInterpolate = 1,
        kExtrapolate = 2,
    };
    static constexpr float kMinimumMass = 1e-7f;
    static constexpr float kWakeCounter = 0.39999998f;

    Rigidbody(MemLabelId memLabel, ObjectCreationMode mode);
    ~Rigidbody() override;
    int GetClassIDVirtual() const override { return kClassID; }

    static void InitializeClass();
    static void CleanupClass() {}

    void AwakeFromLoad(int awakeMode) override;
    void CheckConsistency() override;
    void Reset() override;
    void SupportedMessagesChanged(uint32_t mask) override;
    void Deactivate(int deactivateMode) override;
    TARNE_DECLARE_TRANSFERS();

    void Create(bool active);
    void ReleaseActor(bool reattachColliders);
    PhysicsKit::NxActor* GetActor() const { return m_Actor; }
    bool IsInMainScene() const { return m_InMainScene; }
    bool GetKinematicTargetFlag() const { return m_KinematicTarget; }
    Interpolation GetInterpolation() const { return static_cast<Interpolation>(m_Interpolate); }
    void SetInterpolation(Interpolation mode);
    const InterpolationNode* GetInterpolationNode() const { return m_InterpolationNode.get(); }
    ListNode<Rigidbody>& GetDepthNode() { return m_DepthNode; }

    Vector3f GetVelocity() const;
    void SetVelocity(const Vector3f& velocity);
    Vector3f GetAngularVelocity() const;
    void SetAngularVelocity(const Vector3f& velocity);
    float GetMass() const;
    // NaN is refused; values at or below kMinimumMass take the minimum.
    void SetMass(float mass);
    float GetDrag() const { return m_Drag; }
    float GetAngularDrag() const { return m_AngularDrag; }
    bool GetUseGravity() const { return m_UseGravity; }
    void SetUseGravity(bool useGravity);
    bool GetIsKinematic() const;
    void SetIsKinematic(bool kinematic);
    int GetConstraints() const { return m_Constraints; }
    void SetFreezeRotation(bool freeze);
    int GetCollisionDetectionMode() const { return m_CollisionDetection; }
    void SetCollisionDetectionMode(int mode);
    void AddForce(const Vector3f& force, int mode);
    void AddRelativeForce(const Vector3f& force, int mode);
    void AddTorque(const Vector3f& torque, int mode);
    void AddRelativeTorque(const Vector3f& torque, int mode);
    void AddForceAtPosition(const Vector3f& force, const Vector3f& position, int mode);
    void AddExplosionForce(float force, const Vector3f& position, float radius, float upwardsModifier, int mode);
    void SetDetectCollisions(bool detect);
    Vector3f GetPosition() const;
    Quaternionf GetRotation() const;
    void MovePosition(const Vector3f& position);
    void MoveRotation(const Quaternionf& rotation);
    void SetPosition(const Vector3f& position);
    void SetRotation(const Quaternionf& rotation);
    void Sleep();
    bool IsSleeping() const;
    void WakeUp();
    void UpdateMassFromShapes();
    // The closest point of the body to point, and its squared distance.
    void ClosestPointToBody(const Vector3f& point, Vector3f& closest, float& squaredDistance) const;

    void OnTransformChanged(int flags);
    void OnAnimatorMoveBuiltin(RootMotionRecord& record);

private:
    void UpdateInterpolationRegistration();
    void UpdateDepthRegistration();
    void SyncPoseFromTransform();
    void SetSkip();

    ListNode<Rigidbody> m_DepthNode{this};
    PhysicsKit::NxActor* m_Actor = nullptr;
    float m_Mass = 1.0f;
    float m_Drag = 0.0f;
    float m_AngularDrag = 0.05f;
    bool m_InMainScene = false;
    bool m_MassFromShapes = true;
    bool m_UseGravity = true;
    bool m_IsKinematic = false;
    int m_Constraints = 0;
    int m_CollisionDetection = 0;
    int m_AppliedCollisionDetection = 0;
    uint8_t m_Interpolate = 0;
    bool m_KinematicTarget = false;
    std::unique_ptr<InterpolationNode> m_InterpolationNode;
};
} // namespace Tarne
