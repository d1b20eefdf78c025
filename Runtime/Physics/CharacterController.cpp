/*
 * Moves a character by sweeping a kit capsule controller through the scene and then placing the
 * transform where the capsule ended. Move does the work; SimpleMove and the animator's root motion
 * build a displacement with gravity in it and pass it on. The controllers share one manager and
 * one hit report, so CreateControllerManager has to run before a controller can be created. Hits
 * gathered during the kit's move go out as messages only after it has returned, and such a message
 * may change or remove the controller.
 */
#include "Runtime/Physics/CharacterController.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/BaseClasses/ScriptingBridge.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/PhysicsConversions.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Serialize/TransferFunctions/MathTypeTransfers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Tarne
{
using namespace PhysicsKit;

namespace
{
// The controller library allocates from the general heap, not under an engine label.
class ControllerManagerAllocator : public NxUserAllocator
{
public:
    void* mallocDEBUG(size_t size, const char*, int) override { return std::malloc(size); }
    void* mallocDEBUG(size_t size, const char*, int, const char*, int) override { return std::malloc(size); }
    void* malloc(size_t size) override { return std::malloc(size); }
    void* malloc(size_t size, int) override { return std::malloc(size); }
    void* realloc(void* memory, size_t size) override { return std::realloc(memory, size); }
    void free(void* memory) override { std::free(memory); }
    void check() override {}
};

// Collects the touched shapes of one move for the component to send out afterwards.
class ControllerHitReport : public NxUserControllerHitReport
{
public:
    NxControllerAction onShapeHit(const NxControllerShapeHit& hit) override
    {
        auto* component = static_cast<CharacterController*>(hit.controller->userData);
        GameObject* go = component != nullptr ? component->GetGameObjectPtr() : nullptr;
        // Without a receiver for the message no record is made, so Move has nothing to send.
        if (go == nullptr || !go->WillHandleMessage(kOnControllerColliderHit))
            return NX_ACTION_NONE;
        hits.push_back({static_cast<Collider*>(hit.shape->userData),
                        Vector3f(float(hit.worldPos.x), float(hit.worldPos.y), float(hit.worldPos.z)),
                        FromNx(hit.worldNormal), FromNx(hit.dir), hit.length});
        return NX_ACTION_NONE;
    }
    // Contact with another controller leaves no record.
    NxControllerAction onControllerHit(const NxControllersHit&) override { return NX_ACTION_NONE; }

    std::vector<ControllerHitRecord> hits;
};

// The manager is created with a pointer to the allocator, so both live together for the whole run.
struct ControllerManagerHolder
{
    NxControllerManager* manager = nullptr;
    ControllerManagerAllocator allocator;
};

ControllerManagerHolder s_Holder;
// Shared by the controllers, so Move has to empty it before the next move fills it.
ControllerHitReport s_HitReport;

void HandleAnimatorMove(Object* receiver, int, MessageData& data)
{
    auto* controller = static_cast<CharacterController*>(receiver);
    // The message carries the record's address as an integer. A disabled controller leaves the
    // record unconsumed.
    if (auto* record = reinterpret_cast<RootMotionRecord*>(data.data); record != nullptr && controller->GetEnabled())
        controller->OnAnimatorMoveBuiltin(*record);
}

float DeltaTime()
{
    const TimeManager* time = GetTimeManager();
    return time != nullptr ? time->GetDeltaTime() : 0.0f;
}
} // namespace

void CharacterController::CreateControllerManager()
{
    // Calling this again keeps the existing manager and the controllers made from it.
    if (s_Holder.manager == nullptr)
        s_Holder.manager = NxCreateControllerManager(&s_Holder.allocator);
}

void CharacterController::ReleaseControllerManager()
{
    // The controllers are released first, while the manager they are handed back to still exists.
    std::vector<Object*> controllers;
    Object::FindAllDerivedObjects(kClassID, &controllers, false);
    for (Object* object : controllers)
        static_cast<CharacterController*>(object)->Cleanup();
    NxReleaseControllerManager(s_Holder.manager);
    s_Holder.manager = nullptr;
    s_HitReport.hits.clear();
}

CharacterController::~CharacterController() { Cleanup(); }

void CharacterController::InitializeClass()
{
    GetMessageHandler().RegisterMessageCallback(kClassID, kOnAnimatorMoveBuiltin, &HandleAnimatorMove,
                                                kMessageAnimatorMoveBuiltin);
}

void CharacterController::Reset()
{
    Super::Reset();
    m_MinMoveDistance = 0;
    m_SkinWidth = 0.08f;
    m_SlopeLimit = 45;
    m_StepOffset = 0.3f;
    m_Height = 2;
    m_Radius = 0.3f;
    m_Center = Vector3f(0, 0, 0);
}

void CharacterController::ResetFromContext()
{
    Super::ResetFromContext();
    AABB bounds;
    if (GetGameObjectPtr() != nullptr && GetLocalRenderBounds(GetGameObject(), bounds))
    {
        // The sizes count from the transform's origin and not from the middle of the bounds, since
        // no centre is set here. A centre y of 1 with a half extent of 1 gives a height of 4.
        SetRadius(std::max(bounds.m_Center.x + bounds.m_Extent.x, bounds.m_Center.z + bounds.m_Extent.z));
        SetHeight(2.0f * (bounds.m_Center.y + bounds.m_Extent.y));
        return;
    }
    SetRadius(0.5f);
    SetHeight(2.0f);
}

void CharacterController::AwakeFromLoad(int awakeMode)
{
    // Create replaces an existing controller, so loading over a live one picks up all the new
    // values.
    if (IsActive())
        Create(nullptr);
    Super::AwakeFromLoad(awakeMode);
}

float CharacterController::SlopeLimitCosine(float degrees)
{
    // The kit takes the limit as a cosine: 45 degrees gives about 0.707. Angles between 90 and 270
    // degrees have a negative cosine and become 0, the same as a limit of 90.
    const float cosine = std::cos(2.0f * 3.14159265358979323846f * (degrees / 360.0f));
    return cosine < 0 ? 0.0f : cosine;
}

Vector3f CharacterController::GetWorldScale() const
{
    Transform* transform = GetTransformPtr();
    return transform != nullptr ? transform->GetWorldScaleLossy() : Vector3f(1, 1, 1);
}

float CharacterController::GetKitRadius() const { return CapsuleCollider::KitRadius(m_Radius, GetWorldScale()); }

float CharacterController::GetKitHeight() const
{
    // The same conversion as for the capsule collider: the default radius 0.3 and height 2 at
    // scale 1 give a kit height of 1.4.
    return CapsuleCollider::KitHeight(m_Radius, m_Height, GetWorldScale());
}

void CharacterController::Create(Rigidbody*)
{
    Transform* transform = GetTransformPtr();
    NxScene* scene = GetPhysicsScene();
    // Returning here leaves an existing controller untouched.
    if (transform == nullptr || scene == nullptr || s_Holder.manager == nullptr)
        return;
    const Vector3f centre = transform->TransformPoint(m_Center);
    NxCapsuleControllerDesc desc;
    desc.position = {double(centre.x), double(centre.y), double(centre.z)};
    desc.upDirection = 1;
    desc.slopeLimit = SlopeLimitCosine(m_SlopeLimit);
    desc.skinWidth = m_SkinWidth;
    desc.stepOffset = m_StepOffset;
    desc.interactionFlag = NXIF_INTERACTION_USE_FILTER;
    desc.callback = &s_HitReport;
    // The hit report finds its way back to the component through this pointer.
    desc.userData = this;
    desc.radius = GetKitRadius();
    desc.height = GetKitHeight();
    desc.climbingMode = CLIMB_CONSTRAINED;
    // The old controller is released before the new one is made, so the two never stand in the
    // scene together and collide.
    if (m_Controller != nullptr)
        s_Holder.manager->releaseController(*m_Controller);
    m_Controller = nullptr;
    m_Shape = nullptr;
    m_Controller = s_Holder.manager->createController(scene, desc);
    if (m_Controller == nullptr || m_Controller->getActor() == nullptr)
        return;
    // The shape belongs to the controller's actor. The component only borrows it, so it is dropped
    // together with the controller.
    m_Shape = m_Controller->getActor()->getShapes()[0];
    m_Shape->userData = this;
    // The layer serves as the collision group, which is what the mask in Move selects by.
    m_Shape->setGroup(static_cast<NxCollisionGroup>(GetGameObject().GetLayer()));
    // The setting lives in the component and has to be applied to each new controller.
    m_Controller->setCollision(m_DetectCollisions);
}

void CharacterController::Cleanup()
{
    if (m_Controller == nullptr)
        return;
    // The members are cleared before the release, so nothing that runs during it finds a
    // controller half gone. Without a manager only the pointers are dropped.
    NxController* controller = m_Controller;
    m_Controller = nullptr;
    m_Shape = nullptr;
    if (s_Holder.manager != nullptr)
        s_Holder.manager->releaseController(*controller);
}

void CharacterController::ApplyKitSize()
{
    if (m_Controller == nullptr)
        return;
    // Both depend on the scale and the radius, so they are set together.
    m_Controller->setRadius(GetKitRadius());
    m_Controller->setHeight(GetKitHeight());
}

void CharacterController::ScaleChanged() { ApplyKitSize(); }

void CharacterController::TransformChanged(int flags)
{
    Collider::TransformChanged(flags);
    if (m_Controller == nullptr)
        return;
    if (flags & kScaleChanged)
        ApplyKitSize();
    if (flags & kPositionChanged)
    {
        const Vector3f centre = GetTransformPtr()->TransformPoint(m_Center);
        // A move from outside puts the capsule there directly, without a sweep, and ends any fall
        // in progress. Move keeps its own write to the transform from arriving here.
        m_Controller->setPosition({double(centre.x), double(centre.y), double(centre.z)});
        m_VerticalSpeed = 0;
    }
}

AABB CharacterController::GetBounds()
{
    Transform* transform = GetTransformPtr();
    if (m_Controller == nullptr || transform == nullptr)
        return Super::GetBounds();
    const Vector3f c = transform->TransformPoint(m_Center);
    const float r = m_Controller->getRadius(), h = m_Controller->getHeight();
    // The capsule stays upright whatever the transform's rotation. The kit height runs between the
    // cap centres, so half of it plus the radius reaches the top: 0.7 + 0.3 = 1.
    return AABB(c, Vector3f(r, h * 0.5f + r, r));
}

uint32_t CharacterController::Move(const Vector3f& displacement)
{
    if (m_Controller == nullptr)
        return 0;
    const NxExtendedVec3 before = m_Controller->getPosition();
    // Tells the controller that geometry it remembers from earlier moves may be out of date.
    m_Controller->reportSceneChanged();
    const PhysicsManager* manager = GetPhysicsManager();
    const uint32_t layer = GetGameObject().GetLayer();
    // The layer's row of the collision matrix is the mask of groups to collide with. Without a
    // manager, or with a layer beyond the matrix, it collides with all groups.
    const uint32_t groups =
        manager != nullptr && layer < manager->GetLayerCollisionMatrix().size() ? manager->GetLayerCollisionMatrix()[layer]
                                                                                : 0xFFFFFFFFu;
    uint32_t flags = 0;
    m_Controller->move(ToNx(displacement), groups, m_MinMoveDistance, flags, 1.0f);

    // The callbacks below run script code while this method still needs the object. The earlier
    // setting is restored instead of plain false, as a callback may itself call Move.
    const bool refusedBefore = GetDisableImmediateDestruction();
    SetDisableImmediateDestruction(true);
    std::vector<ControllerHitRecord> hits;
    // Swapping leaves the shared list empty, so a Move made inside a callback cannot add to the
    // list being walked or send these hits again.
    hits.swap(s_HitReport.hits);
    const int id = GetInstanceID();
    for (const ControllerHitRecord& hit : hits)
    {
        MessageData data;
        data.type = kMessageControllerColliderHit;
        // The record lives in the local list, so the address is good only while the message is
        // being sent.
        data.data = reinterpret_cast<intptr_t>(&hit);
        if (ScriptingBridge* bridge = GetScriptingBridge())
            data.scriptParameter = bridge->NewControllerColliderHit(*this, hit.collider, hit.point, hit.normal,
                                                                    hit.moveDirection, hit.moveLength);
        GetGameObject().SendMessage(kOnControllerColliderHit, data);
        // A callback may disable or destroy the controller: the rest of the move is dropped.
        if (Object::FindLoadedObject(id) != this || m_Controller == nullptr)
        {
            SetDisableImmediateDestruction(refusedBefore);
            return flags;
        }
    }
    SetDisableImmediateDestruction(refusedBefore);

    m_CollisionFlags = flags;
    // Landing ends the fall; otherwise gravity would keep adding up while standing. An upward
    // speed is kept.
    if ((flags & kCollidedBelow) && m_VerticalSpeed < 0)
        m_VerticalSpeed = 0;
    const NxExtendedVec3 after = m_Controller->getFilteredPosition();
    // A paused or frozen frame has no velocity, not an infinite one.
    const float dt = DeltaTime();
    if (dt > 1e-5f)
    {
        const float inverse = 1.0f / dt;
        // The velocity comes from the distance really covered, not from the displacement asked
        // for: a character stopped by a wall shows none towards it. Covering 0.1 in 0.02 seconds
        // gives 5.
        m_Velocity = Vector3f(float(after.x - before.x) * inverse, float(after.y - before.y) * inverse,
                              float(after.z - before.z) * inverse);
    }
    else
        m_Velocity = Vector3f(0, 0, 0);

    MessageHandler& handler = GetMessageHandler();
    // Writing the transform would otherwise come back through TransformChanged, which resets the
    // vertical speed and ends each fall after one step. The switch is set per class, so it is
    // turned on again right after the write.
    handler.SetMessageCallbackBit(kClassID, kOnTransformChanged.messageID, false);
    // The kit's position is that of the capsule's centre, so the transform is placed to bring
    // m_Center there.
    GetTransformPtr()->MoveSoPointReaches(Vector3f(float(after.x), float(after.y), float(after.z)), m_Center);
    handler.SetMessageCallbackBit(kClassID, kOnTransformChanged.messageID, true);
    return flags;
}

bool CharacterController::SimpleMove(const Vector3f& speed)
{
    const PhysicsManager* manager = GetPhysicsManager();
    const float dt = DeltaTime();
    // Gravity is added on the ground too, which presses the capsule down so that the move touches
    // the floor again. From rest at 0.02 seconds a step, the speed becomes -0.196 and the
    // displacement about -0.004.
    m_VerticalSpeed += (manager != nullptr ? manager->GetGravity().y : -9.81f) * dt;
    Vector3f velocity;
    if (IsGrounded())
    {
        // The y of the requested speed is ignored. The sideways speed is remembered because in the
        // air the last one from the ground carries on, and new input has no effect.
        m_SimpleMoveSpeed = Vector3f(speed.x, m_VerticalSpeed, speed.z);
        velocity = m_SimpleMoveSpeed;
    }
    else
        velocity = Vector3f(m_SimpleMoveSpeed.x, m_VerticalSpeed, m_SimpleMoveSpeed.z);
    return (Move(velocity * dt) & kCollidedBelow) != 0;
}

void CharacterController::OnAnimatorMoveBuiltin(RootMotionRecord& record)
{
    const PhysicsManager* manager = GetPhysicsManager();
    const float dt = DeltaTime();
    m_VerticalSpeed += (manager != nullptr ? manager->GetGravity().y : -9.81f) * dt;
    const float w = std::clamp(record.gravityWeight, 0.0f, 1.0f);
    Vector3f d = record.deltaPosition;
    // Weight 1 takes the height change from gravity alone, weight 0 from the animation alone. With
    // weight 0.25, a fall of -0.1 and an animated 0.2 give -0.025 + 0.15 = 0.125. The fall speed
    // builds up at any weight.
    d.y = w * (dt * m_VerticalSpeed) + (1 - w) * d.y;
    Move(d);
    if (Transform* transform = GetTransformPtr())
        transform->SetRotation(record.rotation);
    // Marks the motion as applied, for whoever sent the record.
    record.consumed = true;
}

void CharacterController::SetRadius(float radius)
{
    m_Radius = radius;
    ApplyKitSize();
}

void CharacterController::SetHeight(float height)
{
    m_Height = height;
    ApplyKitSize();
}

void CharacterController::SetCenter(const Vector3f& center)
{
    m_Center = center;
    if (m_Controller != nullptr)
        Create(nullptr);
}

void CharacterController::SetSlopeLimit(float degrees)
{
    m_SlopeLimit = degrees;
    if (m_Controller != nullptr)
        Create(nullptr);
}

void CharacterController::SetStepOffset(float offset)
{
    m_StepOffset = offset;
    if (m_Controller != nullptr)
        m_Controller->setStepOffset(offset);
}

void CharacterController::SetDetectCollisions(bool detect)
{
    m_DetectCollisions = detect;
    if (m_Controller != nullptr)
        m_Controller->setCollision(detect);
}

// The collision switch, the velocities and the collision flags are not stored; they belong to the
// running state.
template <class TransferFunction>
void CharacterController::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Height, "m_Height", kMetaFlagPlainSetting);
    transfer.Transfer(m_Radius, "m_Radius", kMetaFlagPlainSetting);
    transfer.Transfer(m_SlopeLimit, "m_SlopeLimit", kMetaFlagPlainSetting);
    transfer.Transfer(m_StepOffset, "m_StepOffset", kMetaFlagPlainSetting);
    transfer.Transfer(m_SkinWidth, "m_SkinWidth", kMetaFlagPlainSetting);
    transfer.Transfer(m_MinMoveDistance, "m_MinMoveDistance");
    transfer.Transfer(m_Center, "m_Center", kMetaFlagVectorValue);
}

TARNE_IMPLEMENT_TRANSFERS(CharacterController)
} // namespace Tarne
