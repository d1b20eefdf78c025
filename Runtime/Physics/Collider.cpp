/*
 * Builds, places and releases the kit shape behind a collider component. FinalizeCreate completes
 * a shape description and puts the shape on a rigidbody's actor or on a new actor made for it;
 * m_Shape stays null while there is no shape. The actor's userData is the switch the rest relies
 * on: null means the actor belongs to this collider, otherwise it is the Rigidbody, and release,
 * pose, mass and report group follow from that. Setters store their value before they touch a live
 * shape, so a later creation picks it up. Loading and enabling go through Cleanup and
 * CreateIfNeeded, while layer and transform changes arrive as messages.
 */
#include "Runtime/Physics/Collider.h"

#include "External/PhysicsKit/NxPhysicsSDK.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsConversions.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Utilities/Logging.h"

#include <cmath>

namespace Tarne
{
using namespace PhysicsKit;

namespace
{
constexpr const char* kIllegalParameters =
    "This collider has some illegal parameters. Choose 'Reset' in the component popup menu to fix it.";
constexpr const char* kCouldNotCreateActor =
    "Could not create actor. Maybe you are using too many colliders or rigidbodies in your scene?";
constexpr const char* kInvalidParameter = "Invalid parameter because it was infinity or nan.";

// Bit 0 wins over bit 1 and other bits are ignored: mask 3 gives group 2, mask 2 gives 1, mask 4
// gives 0.
uint16_t ReportGroup(uint32_t mask) { return (mask & 0x1) ? 2 : ((mask & 0x2) ? 1 : 0); }

// A body the game object lists but that is not attached to it (a graph still being joined) takes
// no shapes: its transform is unknown.
Rigidbody* BodyOf(GameObject& go, Rigidbody* ignore)
{
    auto* body = static_cast<Rigidbody*>(go.QueryComponentDerivedFrom(Rigidbody::kClassID));
    if (body == nullptr || body == ignore || body->GetGameObjectPtr() != &go)
        return nullptr;
    return go.IsActiveInHierarchy() ? body : nullptr;
}

// An unset reference, or a material with a negative kit index, falls back to index 0.
NxMaterialIndex MaterialIndexOf(PPtr<PhysicMaterial> reference)
{
    const PhysicMaterial* material = reference.Deref();
    return material != nullptr && material->GetKitMaterialIndex() >= 0
               ? static_cast<NxMaterialIndex>(material->GetKitMaterialIndex())
               : 0;
}

bool PoseIsFinite(const Matrix4x4f& m)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            if (!std::isfinite(m.Get(r, c)))
                return false;
    return std::isfinite(m.Get(3, 3));
}
} // namespace

// Virtual dispatch in a destructor stops at this class, so this runs Collider::Cleanup and not an
// override; a derived class with more to release must do it in its own destructor.
Collider::~Collider() { Cleanup(); }

void Collider::InitializeClass()
{
    MessageHandler& handler = GetMessageHandler();
    handler.RegisterMessageCallback(
        kClassID, kOnLayersChanged,
        [](Object* receiver, int, MessageData&) {
            auto* collider = static_cast<Collider*>(receiver);
            // Without a shape nothing is lost, because FinalizeCreate reads the layer again.
            if (collider->m_Shape != nullptr)
                collider->m_Shape->setGroup(static_cast<NxCollisionGroup>(collider->GetGameObject().GetLayer()));
        },
        0);
    handler.RegisterMessageCallback(
        kClassID, kForceRecreateCollider,
        [](Object* receiver, int, MessageData&) {
            auto* collider = static_cast<Collider*>(receiver);
            // Unlike Recreate, this calls Create even when there is no shape yet.
            if (collider->IsActive() && collider->m_Enabled)
                collider->Create(nullptr);
        },
        0);
    handler.RegisterMessageCallback(
        kClassID, kOnTransformChanged,
        [](Object* receiver, int, MessageData& data) { static_cast<Collider*>(receiver)->TransformChanged(data.GetInt()); },
        kMessageInt);
}

Transform* Collider::GetTransformPtr() const
{
    GameObject* go = GetGameObjectPtr();
    return go != nullptr ? go->QueryTransform() : nullptr;
}

// Null has two meanings here: no shape at all, or a shape on the collider's own actor.
Rigidbody* Collider::GetAttachedRigidbody() const
{
    return m_Shape != nullptr ? static_cast<Rigidbody*>(m_Shape->getActor().userData) : nullptr;
}

// Tells which body the collider should hang on now, whereas GetAttachedRigidbody tells which one
// it hangs on. An ignored body is stepped over rather than ending the search: with bodies on
// parent and grandparent and the parent's ignored, the grandparent's is returned.
Rigidbody* Collider::FindAttachedRigidbody(Rigidbody* ignore) const
{
    GameObject* go = GetGameObjectPtr();
    if (go == nullptr)
        return nullptr;
    if (Rigidbody* body = BodyOf(*go, ignore))
        return body;
    Transform* transform = go->QueryTransform();
    for (Transform* parent = transform != nullptr ? transform->GetParent() : nullptr; parent != nullptr;
         parent = parent->GetParent())
        if (GameObject* parentObject = parent->GetGameObjectPtr())
            if (Rigidbody* body = BodyOf(*parentObject, ignore))
                return body;
    return nullptr;
}

// Called with the geometry already filled in by the derived class. m_Shape is overwritten without
// a release, so an earlier shape has to be gone by now. On each early return m_Shape is not set,
// which lets CreateIfNeeded try again later.
void Collider::FinalizeCreate(NxShapeDesc& desc, bool applyMaterial, Rigidbody* ignore)
{
    const PhysicsManager* manager = GetPhysicsManager();
    NxScene* scene = GetPhysicsScene();
    if (scene == nullptr || GetGameObjectPtr() == nullptr)
        return;
    if (m_IsTrigger)
    {
        desc.shapeFlags |= NX_TRIGGER_ENABLE_MASK;
        if (manager != nullptr && !manager->GetRaycastsHitTriggers())
            desc.shapeFlags |= NX_SF_DISABLE_RAYCASTING;
    }
    Rigidbody* body = FindAttachedRigidbody(ignore);
    desc.userData = this;
    if (applyMaterial)
        desc.materialIndex = MaterialIndexOf(m_Material);
    desc.group = static_cast<NxCollisionGroup>(GetGameObject().GetLayer());
    // Checked before any actor is touched, so a refused description leaves body and scene as they
    // were.
    if (!desc.isValid())
    {
        ErrorAtLine(kIllegalParameters, __LINE__, GetInstanceID());
        return;
    }
    if (body != nullptr)
    {
        // Mode 0 gets no skeleton; any other mode asks the derived class for one, which may be
        // null, and mode 2 also turns on the dynamic against dynamic flag.
        if (body->GetCollisionDetectionMode() != 0)
        {
            if (body->GetCollisionDetectionMode() == 2)
                desc.shapeFlags |= NX_SF_DYNAMIC_DYNAMIC_CCD;
            desc.ccdSkeleton = CreateCCDSkeleton(0.5f);
        }
        // The body has to make its actor before GetActor is asked, since the collider may be set
        // up before its body.
        body->Create(true);
        NxActor* actor = body->GetActor();
        if (actor == nullptr)
        {
            ErrorAtLine(kCouldNotCreateActor, __LINE__, GetInstanceID());
            return;
        }
        Transform* transform = GetTransformPtr();
        Transform* bodyTransform = body->GetGameObject().QueryTransform();
        Matrix4x4f pose;
        if (transform == nullptr || bodyTransform == nullptr || !GetRelativePose(*transform, *bodyTransform, pose))
            return;
        desc.localPose = MatrixToNx(pose);
        m_Shape = actor->createShape(desc);
        // Density 0 with the present mass as total keeps the mass and only recomputes its
        // distribution: a 5 kg body still weighs 5 kg after gaining a shape. Triggers must not
        // shift it.
        if (m_Shape != nullptr && !m_IsTrigger)
            actor->updateMassFromShapes(0, actor->getMass());
        return;
    }
    // The description has no body part, so the kit makes a static actor. Its userData stays null,
    // which is how Cleanup later knows to release the whole actor.
    NxActorDesc actorDesc;
    actorDesc.shapes.push_back(&desc);
    NxActor* actor = scene->createActor(actorDesc);
    if (actor == nullptr)
    {
        ErrorAtLine(kCouldNotCreateActor, __LINE__, GetInstanceID());
        return;
    }
    m_Shape = actor->getShapes()[0];
    SetStaticPose();
    // A new actor has no report group yet, so the object's current message mask is applied by
    // hand.
    SupportedMessagesChanged(GetGameObject().GetSupportedMessages());
}

void Collider::CreateIfNeeded()
{
    if (m_Shape == nullptr && IsActive() && m_Enabled)
        Create(nullptr);
}

// Computes inverse body pose times collider pose. The centre goes through the collider's full
// transform, scale included, but the body's scale is left out because the actor has none. For an
// unrotated body at (10, 0, 0) and an unscaled, unrotated collider at (12, 0, 0) with centre (0,
// 1, 0), the world point (12, 1, 0) becomes (2, 1, 0). A pose with infinity or nan returns false,
// and the caller must not use it.
bool Collider::GetRelativePoseWithRotation(Transform& transform, Transform& bodyTransform, const Vector3f& center,
                                          const Quaternionf& rotation, Matrix4x4f& out)
{
    Matrix4x4f world;
    world.SetTR(transform.TransformPoint(center), rotation);
    out = bodyTransform.GetWorldToLocalMatrixNoScale();
    out *= world;
    if (!PoseIsFinite(out))
    {
        ErrorAtLine(kInvalidParameter, __LINE__, GetInstanceID());
        return false;
    }
    return true;
}

bool Collider::GetRelativePoseWithCenter(Transform& transform, Transform& bodyTransform, const Vector3f& center,
                                         Matrix4x4f& out)
{
    // Collider and body share a transform and there is no offset, so the product would be the
    // identity anyway; this skips the rounding.
    if (&transform == &bodyTransform && center == Vector3f(0, 0, 0))
    {
        out.SetIdentity();
        return true;
    }
    return GetRelativePoseWithRotation(transform, bodyTransform, center, transform.GetRotation(), out);
}

void Collider::SetStaticPoseWithCenter(const Vector3f& center)
{
    Transform* transform = GetTransformPtr();
    if (m_Shape == nullptr || transform == nullptr)
        return;
    m_Shape->getActor().setGlobalPose(PoseToNx(transform->TransformPoint(center), transform->GetRotation()));
}

void Collider::Cleanup()
{
    if (m_Shape == nullptr)
        return;
    // Skeleton and actor are read first because the shape is no longer valid once released.
    NxCCDSkeleton* skeleton = m_Shape->getCCDSkeleton();
    NxActor& actor = m_Shape->getActor();
    NxShape* shape = m_Shape;
    m_Shape = nullptr;
    // A body's actor may carry other colliders' shapes, so only this one is removed; an own actor
    // goes together with its shape.
    if (actor.userData != nullptr)
        actor.releaseShape(*shape);
    else
        actor.getScene().releaseActor(actor);
    // The skeleton goes last, after the shape that refers to it.
    if (skeleton != nullptr && GetPhysicsSDK() != nullptr)
        GetPhysicsSDK()->releaseCCDSkeleton(*skeleton);
}

void Collider::Recreate()
{
    if (m_Shape == nullptr)
        return;
    Cleanup();
    Create(nullptr);
}

void Collider::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    // Must be set before CreateIfNeeded, which reads it; when disabling, only the Cleanup has an
    // effect.
    m_Enabled = enabled;
    Cleanup();
    CreateIfNeeded();
}

void Collider::Deactivate(int deactivateMode)
{
    Super::Deactivate(deactivateMode);
    Cleanup();
}

void Collider::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    if (!IsActive() || !m_Enabled)
    {
        Cleanup();
        return;
    }
    // Loading may have changed the fields behind a live shape, so they are pushed through the
    // setters again.
    if (m_Shape != nullptr)
    {
        SetMaterial(m_Material);
        SetIsTrigger(m_IsTrigger);
    }
    CreateIfNeeded();
}

void Collider::SetMaterial(PPtr<PhysicMaterial> material)
{
    m_Material = material;
    if (m_Shape != nullptr)
        m_Shape->setMaterial(MaterialIndexOf(material));
}

void Collider::SetIsTrigger(bool trigger)
{
    m_IsTrigger = trigger;
    if (m_Shape == nullptr)
        return;
    const PhysicsManager* manager = GetPhysicsManager();
    m_Shape->setFlag(NX_TRIGGER_ENABLE_MASK, trigger);
    // Written in both directions, so a collider that stops being a trigger can be hit by rays
    // again.
    m_Shape->setFlag(NX_SF_DISABLE_RAYCASTING, trigger && manager != nullptr && !manager->GetRaycastsHitTriggers());
    UpdateBodyMass();
}

void Collider::UpdateBodyMass()
{
    if (Rigidbody* body = GetAttachedRigidbody())
        body->UpdateMassFromShapes();
}

void Collider::TransformChanged(int flags)
{
    if (m_Shape == nullptr || (flags & kParentChanged) == 0)
        return;
    // Moving to another parent under the same body, or between parents without one, compares equal
    // and keeps the shape.
    if (GetAttachedRigidbody() != FindAttachedRigidbody(nullptr))
        Recreate();
}

void Collider::PrimitiveTransformChanged(int flags)
{
    Collider::TransformChanged(flags);
    // Tested again because the re-attach above may have released the shape and failed to make a
    // new one.
    if (m_Shape == nullptr)
        return;
    if (Rigidbody* body = GetAttachedRigidbody())
    {
        Transform* transform = GetTransformPtr();
        Transform* bodyTransform = body->GetGameObject().QueryTransform();
        Matrix4x4f pose;
        if (transform != nullptr && bodyTransform != nullptr && GetRelativePose(*transform, *bodyTransform, pose))
            m_Shape->setLocalPose(MatrixToNx(pose));
        // A collider on the body's own object keeps its relative pose when that object moves, so
        // the mass needs an update only after a change of scale, centre or size. On a child object
        // any change may have shifted the shape.
        if (body->GetGameObjectPtr() != GetGameObjectPtr() || (flags & kScaleChanged) || (flags & kColliderChanged))
            UpdateBodyMass();
    }
    else
        SetStaticPose();
    if (flags & kScaleChanged)
        ScaleChanged();
}

void Collider::SupportedMessagesChanged(uint32_t mask)
{
    if (m_Shape != nullptr && m_Shape->getActor().userData == nullptr)
        m_Shape->getActor().setGroup(ReportGroup(mask));
}

AABB Collider::GetBounds()
{
    if (m_Shape != nullptr)
    {
        NxBounds3 bounds;
        m_Shape->getWorldBounds(bounds);
        const Vector3f min = FromNx(bounds.min), max = FromNx(bounds.max);
        // Centre and half size: min 1 and max 5 on an axis give centre 3 and extent 2.
        return AABB((min + max) * 0.5f, (max - min) * 0.5f);
    }
    Transform* transform = GetTransformPtr();
    return AABB(transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0), Vector3f(0, 0, 0));
}

bool Collider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit)
{
    if (m_Shape == nullptr)
        return false;
    NxRaycastHit kitHit;
    // The kit gets its largest finite float in place of infinity. On a miss, hit is left
    // untouched.
    const float distance = std::isinf(maxDistance) ? NX_MAX_F32 : maxDistance;
    if (!m_Shape->raycast({ToNx(ray.origin), ToNx(ray.direction)}, distance, 0xFFFFFFFF, kitHit, false))
        return false;
    hit = {FromNx(kitHit.worldImpact), FromNx(kitHit.worldNormal), kitHit.faceID, kitHit.distance, kitHit.u,
           kitHit.v, this};
    return true;
}

NxCCDSkeleton* Collider::CreateSkeleton(const NxVec3* points, uint32_t vertexCount, const uint32_t* triangles,
                                        uint32_t triangleCount)
{
    NxPhysicsSDK* sdk = GetPhysicsSDK();
    if (sdk == nullptr)
        return nullptr;
    // The description only points at the caller's arrays, so they must stay alive until
    // createCCDSkeleton returns.
    NxSimpleTriangleMesh mesh;
    mesh.numVertices = vertexCount;
    mesh.numTriangles = triangleCount;
    mesh.points = points;
    mesh.triangles = triangles;
    return sdk->createCCDSkeleton(mesh);
}

bool GetLocalRenderBounds(GameObject& gameObject, AABB& out)
{
    auto* renderer = static_cast<Renderer*>(gameObject.QueryComponentDerivedFrom(Renderer::kClassID));
    if (renderer != nullptr && renderer->IsActive() && renderer->GetVisible())
    {
        // Has to come before GetTransformInfo, or the matrix and bounds read below could be out of
        // date.
        renderer->RefreshTransformInfo();
        Transform* transform = gameObject.QueryTransform();
        const TransformInfo& info = renderer->GetTransformInfo();
        Matrix4x4f toLocal;
        if (transform != nullptr)
            toLocal = transform->GetWorldToLocalMatrix();
        else
            toLocal.SetIdentity();
        // Goes from renderer space to world and then into the object's local space; without a
        // transform the bounds stay in world space.
        toLocal *= info.worldMatrix;
        AABB::TransformAABB(info.localAABB, toLocal, out);
        return true;
    }
    out = AABB::zero;
    return false;
}

template <class TransferFunction>
void Collider::Transfer(TransferFunction& transfer)
{
    // The order of these calls is the stored layout, base fields first. The closing Align pads
    // after the two bools, so a derived class's fields start aligned.
    Super::Transfer(transfer);
    transfer.Transfer(m_Material, "m_Material", kMetaFlagPlainSetting);
    transfer.Transfer(m_IsTrigger, "m_IsTrigger", kMetaFlagPlainSetting);
    transfer.Transfer(m_Enabled, "m_Enabled", 0x101);
    transfer.Align();
}

TARNE_IMPLEMENT_TRANSFERS(Collider)
} // namespace Tarne
