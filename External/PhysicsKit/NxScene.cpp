/*
 * Runs a Bullet world behind the kit's scene interface. Bullet objects carry a user index and a
 * user pointer, which lead from a hit or contact back to the owning actor and shape; the filters,
 * material callbacks and queries depend on that tagging. A call to simulate prepares the actors,
 * steps the world and compares the resulting contacts with the touching sets of the previous call.
 * The differences queue up as pending events until fetchResults delivers them to the user's
 * reports. Ray and overlap queries go straight to Bullet and then filter by shape type and group.
 */
#include "External/PhysicsKit/NxScene.h"

#include "External/PhysicsKit/BulletConversions.h"
#include "External/PhysicsKit/NxPhysicsSDK.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>

namespace PhysicsKit
{
using namespace Detail;

namespace
{
// Both pointers stay null for an object that carries neither of the kit's two tags; trigger is set
// only when the object stands for a single trigger shape.
struct ObjectOwner
{
    const NxActor* actor = nullptr;
    const NxShape* trigger = nullptr;
};

ObjectOwner OwnerOf(const btCollisionObject* object)
{
    // The user index tells what the user pointer points at, so it must be read before the cast: an
    // actor for a body, a shape for a trigger object.
    switch (object->getUserIndex())
    {
    case kActorBodyIndex:
        return {static_cast<const NxActor*>(object->getUserPointer()), nullptr};
    case kTriggerObjectIndex:
    {
        const auto* shape = static_cast<const NxShape*>(object->getUserPointer());
        return {&shape->getActor(), shape};
    }
    default:
        return {};
    }
}

// The shape of a hit or a contact: the trigger itself, or the compound child the index names.
NxShape* ShapeOf(const btCollisionObject* object, int childIndex)
{
    // A trigger object holds one shape, so the child index is ignored for it. For a body the index
    // picks one of the actor's solid shapes.
    switch (object->getUserIndex())
    {
    case kTriggerObjectIndex:
        return static_cast<NxShape*>(object->getUserPointer());
    case kActorBodyIndex:
        return static_cast<const NxActor*>(object->getUserPointer())->GetSolidShape(childIndex);
    default:
        return nullptr;
    }
}

// Pairs of whole objects: never within one actor, never an actor that has collision switched off. The layer test of the shapes runs per child pair below.
struct KitOverlapFilter : btOverlapFilterCallback
{
    // Bullet asks this before it adds a pair to its cache. A false answer keeps a new pair out but
    // does not remove one that is already cached.
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override
    {
        if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0 ||
            (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0)
            return false;
        const ObjectOwner a = OwnerOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
        const ObjectOwner b = OwnerOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
        // An object without an owning actor has no flags to consult, so the group and mask test
        // above decides alone.
        if (a.actor == nullptr || b.actor == nullptr)
            return true;
        if (a.actor == b.actor)
            return false;
        if (a.actor->readActorFlag(NX_AF_DISABLE_COLLISION) || b.actor->readActorFlag(NX_AF_DISABLE_COLLISION))
            return false;
        if (a.trigger != nullptr && b.trigger == nullptr && b.actor->getNbShapes() == 0)
            return false;
        return true;
    }
};

bool ChildShapesCollide(const btCollisionShape* a, const btCollisionShape* b)
{
    // A shape without a user pointer, such as the sphere probe of overlapSphereShapes, collides
    // with everything here; that query applies its own group filter afterwards.
    const auto* shapeA = static_cast<const NxShape*>(a->getUserPointer());
    const auto* shapeB = static_cast<const NxShape*>(b->getUserPointer());
    if (shapeA == nullptr || shapeB == nullptr)
        return true;
    return shapeA->getActor().getScene().ShapesCollide(*shapeA, *shapeB);
}

// Below this tangential speed at a contact (m/s) the pair holds by static friction.
constexpr float kHoldingSpeed = 0.02f;

const NxMaterialDesc& MaterialOf(const NxShape& shape)
{
    const NxScene& scene = shape.getActor().getScene();
    const NxMaterial* material = scene.getMaterialFromIndex(shape.getMaterial());
    // A shape may name an index whose material was released or never existed. Material 0 then
    // stands in; it is created with the scene and releaseMaterial refuses to remove it, so the
    // dereference always has a target.
    return (material != nullptr ? material : scene.getMaterialFromIndex(0))->GetDesc();
}

btVector3 VelocityAt(const btCollisionObject* object, const btVector3& point)
{
    // The offset is taken from the centre of mass, so spin contributes to the velocity. An object
    // that is not a rigid body counts as standing still.
    const btRigidBody* body = btRigidBody::upcast(object);
    return body != nullptr ? body->getVelocityInLocalPoint(point - body->getCenterOfMassPosition())
                           : btVector3(0, 0, 0);
}

// A material's coefficient for friction along a unit tangent of the contact plane (none: no known
// direction). An anisotropic material blends its two values by the tangent's squared share along
// its direction, which is given in the shape's frame.
float FrictionAlong(const NxMaterialDesc& material, const NxShape& shape, bool holding, const btVector3* tangent,
                    const btVector3& normal)
{
    // This is the value across the material's special direction, and also the only value for an
    // isotropic material or an unknown tangent.
    const float across = holding ? material.staticFriction : material.dynamicFriction;
    if (!(material.flags & NX_MF_ANISOTROPIC) || tangent == nullptr)
        return across;
    const float along = holding ? material.staticFrictionV : material.dynamicFrictionV;
    // The direction is turned into world space and flattened into the contact plane. If almost
    // nothing remains, it was zero or parallel to the normal and cannot pick a side, and
    // normalizing it would divide by nearly zero.
    btVector3 direction = ToBt(shape.getGlobalPose()).getBasis() * ToBt(material.dirOfAnisotropy);
    direction -= normal * normal.dot(direction);
    if (direction.length2() < 1e-12f)
        return across;
    // The share is the cosine between tangent and direction. With along 0.2, across 0.8 and 60
    // degrees between them, the share is 0.5 and the result is 0.2 * 0.25 + 0.8 * 0.75 = 0.65.
    // Squaring makes opposite directions equal.
    const float share = tangent->dot(direction.normalized());
    return along * share * share + across * (1 - share * share);
}

// The pair's friction and bounce for one contact point: static friction while the point does not
// slide, dynamic friction while it does, each combined by the materials' modes.
void ApplyMaterials(btManifoldPoint& point, const NxShape& shape0, const btCollisionObject* object0,
                    const NxShape& shape1, const btCollisionObject* object1)
{
    const NxMaterialDesc& a = MaterialOf(shape0);
    const NxMaterialDesc& b = MaterialOf(shape1);
    const btVector3& normal = point.m_normalWorldOnB;
    const btVector3 relative =
        VelocityAt(object0, point.getPositionWorldOnA()) - VelocityAt(object1, point.getPositionWorldOnB());
    // Removing the part along the normal leaves only sliding, so a body that drops straight onto a
    // surface does not count as slipping.
    const btVector3 slip = relative - normal * normal.dot(relative);
    const bool holding = slip.length() < kHoldingSpeed;
    // A held point pulls the way the friction of the last solve pushed back.
    btVector3 tangent = holding ? point.m_lateralFrictionDir1 * point.m_appliedImpulseLateral1 +
                                      point.m_lateralFrictionDir2 * point.m_appliedImpulseLateral2
                                : slip;
    // Projecting again keeps the tangent in the contact plane, which the blend in FrictionAlong
    // relies on. A point with no friction impulse yet yields a zero vector here, so it stays
    // undirected and takes the plain coefficient.
    tangent -= normal * normal.dot(tangent);
    const bool directed = tangent.length2() > 1e-12f;
    if (directed)
        tangent.normalize();
    const btVector3* along = directed ? &tangent : nullptr;
    float friction = NxCombineValues(FrictionAlong(a, shape0, holding, along, normal), a.frictionCombineMode,
                                     FrictionAlong(b, shape1, holding, along, normal), b.frictionCombineMode);
    // One material with the flag is enough to make the pair frictionless, whatever the combine
    // modes say.
    if ((a.flags | b.flags) & NX_MF_DISABLE_FRICTION)
        friction = 0;
    // Both inputs are clamped before combining and the result again when stored, so the solver
    // never receives a bounce above 1, which would add energy at each impact.
    const float restitution =
        NxCombineValues(std::clamp(a.restitution, 0.0f, 1.0f), a.restitutionCombineMode,
                        std::clamp(b.restitution, 0.0f, 1.0f), b.restitutionCombineMode);
    point.m_combinedFriction = std::max(0.0f, friction);
    point.m_combinedRestitution = std::clamp(restitution, 0.0f, 1.0f);
}

bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                      const btCollisionObjectWrapper* wrap1, int, int)
{
    // The wrappers carry the child shapes that actually touch, not the whole compounds. Without a
    // kit shape on both sides the values Bullet has already combined stay in place.
    const auto* shape0 = static_cast<const NxShape*>(wrap0->getCollisionShape()->getUserPointer());
    const auto* shape1 = static_cast<const NxShape*>(wrap1->getCollisionShape()->getUserPointer());
    if (shape0 == nullptr || shape1 == nullptr)
        return false;
    ApplyMaterials(point, *shape0, wrap0->getCollisionObject(), *shape1, wrap1->getCollisionObject());
    return true;
}

// Persistent points keep the friction chosen when they were added: before each step they choose
// again, since a held pair may start to slide and a sliding one come to rest.
void RefreshContactMaterials(btDynamicsWorld* world, btScalar)
{
    btDispatcher* dispatcher = world->getDispatcher();
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i)
    {
        btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* object0 = manifold->getBody0();
        const btCollisionObject* object1 = manifold->getBody1();
        // Pairs that involve a trigger object or an untagged object are skipped, as only contacts
        // between two actor bodies need friction and bounce.
        if (object0->getUserIndex() != kActorBodyIndex || object1->getUserIndex() != kActorBodyIndex)
            continue;
        for (int p = 0; p < manifold->getNumContacts(); ++p)
        {
            btManifoldPoint& point = manifold->getContactPoint(p);
            // A manifold belongs to whole bodies, so the child indices stored in each point are
            // needed to find the two shapes whose materials count.
            const NxShape* shape0 = ShapeOf(object0, point.m_index0);
            const NxShape* shape1 = ShapeOf(object1, point.m_index1);
            if (shape0 != nullptr && shape1 != nullptr)
                ApplyMaterials(point, *shape0, object0, *shape1, object1);
        }
    }
}

// These hooks are Bullet globals and serve all worlds in the process. They therefore hold no
// scene: ChildShapesCollide and CombineMaterials find it through the shapes they are given.
struct KitCallbacksInstaller
{
    KitCallbacksInstaller()
    {
        gCompoundChildShapePairCallback = &ChildShapesCollide;
        gCompoundCompoundChildShapePairCallback = &ChildShapesCollide;
        gContactAddedCallback = &CombineMaterials;
    }
};

// Bullet reports a hit's compound child as the triangle index of the local shape information.
struct KitRayCallback : btCollisionWorld::RayResultCallback
{
    // Closest shortens the ray at each accepted hit, All leaves it at full length so that farther
    // hits still arrive, and Any cuts it to zero after one match.
    enum class Kind
    {
        Closest,
        All,
        Any
    };
    KitRayCallback(const NxScene& scene, Kind kind, int shapesType, uint32_t groups, float length,
                   bool (*matches)(const NxScene&, const NxShape&, int, uint32_t))
        : scene(scene), kind(kind), shapesType(shapesType), groups(groups), length(length), matches(matches)
    {
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        // A hit without local shape information is treated as child 0.
        const int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : 0;
        NxShape* shape = ShapeOf(result.m_collisionObject, child);
        // Returning the current fraction unchanged lets the ray pass through a rejected shape;
        // returning the hit's own fraction would hide matching shapes behind it.
        if (shape == nullptr || !matches(scene, *shape, shapesType, groups))
            return m_closestHitFraction;
        // A candidate farther away than the best hit so far is refused, so the order in which
        // Bullet visits objects does not change which one wins.
        if (kind == Kind::Closest && result.m_hitFraction > best.distance / length && best.shape != nullptr)
            return m_closestHitFraction;
        NxRaycastHit hit;
        hit.shape = shape;
        // Bullet gives the hit as a fraction of the ray: 0.25 on a ray of length 40 is a distance
        // of 10. The impact point is left to the caller, which knows the ray's origin.
        hit.distance = result.m_hitFraction * length;
        // The normal may arrive in the object's own frame; only then is it rotated by the object's
        // orientation.
        hit.worldNormal = FromBt(
            (normalInWorldSpace ? result.m_hitNormalLocal
                                : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal)
                .normalized());
        m_collisionObject = result.m_collisionObject;
        switch (kind)
        {
        case Kind::Closest:
            best = hit;
            m_closestHitFraction = result.m_hitFraction;
            break;
        case Kind::All:
            hits.push_back(hit);
            break;
        case Kind::Any:
            best = hit;
            // With the fraction at 0 nothing farther along the ray can count as closer, so Bullet
            // can skip the remaining work.
            m_closestHitFraction = 0;
            break;
        }
        return m_closestHitFraction;
    }

    const NxScene& scene;
    Kind kind;
    int shapesType;
    uint32_t groups;
    float length;
    bool (*matches)(const NxScene&, const NxShape&, int, uint32_t);
    NxRaycastHit best;
    std::vector<NxRaycastHit> hits;
};

bool RaycastMatches(const NxScene& scene, const NxShape& shape, int shapesType, uint32_t groups);
} // namespace

float NxCombineValues(float a, int modeA, float b, int modeB)
{
    // When the two modes differ, the one with the larger enum value wins, so the order of the
    // arguments does not matter. A result outside the known range falls back to the average: 0.2
    // and 0.6 then give 0.4.
    int mode = std::max(modeA, modeB);
    if (mode < NX_CM_AVERAGE || mode > NX_CM_MAX)
        mode = NX_CM_AVERAGE;
    switch (mode)
    {
    case NX_CM_MIN:
        return std::min(a, b);
    case NX_CM_MULTIPLY:
        return a * b;
    case NX_CM_MAX:
        return std::max(a, b);
    default:
        return (a + b) * 0.5f;
    }
}

bool NxMaterialDesc::isValid() const
{
    return std::isfinite(dynamicFriction) && dynamicFriction >= 0 && std::isfinite(staticFriction) &&
           staticFriction >= 0 && std::isfinite(restitution) && restitution >= 0 && restitution <= 1 &&
           dirOfAnisotropy.IsFinite();
}

NxScene::NxScene(NxPhysicsSDK& sdk, const NxSceneDesc& desc)
    : m_SDK(sdk), m_Gravity(desc.gravity), m_MaxTimestep(desc.maxTimestep), m_MaxIter(desc.maxIter),
      m_TimeStepMethod(desc.timeStepMethod), m_ContactReport(desc.userContactReport),
      m_TriggerReport(desc.userTriggerReport), m_Notify(desc.userNotify)
{
    // A function-local static runs its constructor once, when the first scene is made; later
    // scenes find the hooks already installed.
    static KitCallbacksInstaller installCallbacks;
    // All bits set means that all 32 groups collide with one another until setGroupCollisionFlag
    // clears a pair.
    std::fill(std::begin(m_GroupCollision), std::end(m_GroupCollision), 0xFFFFFFFFu);
    m_Configuration = std::make_unique<btDefaultCollisionConfiguration>();
    m_Dispatcher = std::make_unique<btCollisionDispatcher>(m_Configuration.get());
    m_Broadphase = std::make_unique<btDbvtBroadphase>();
    m_Solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    m_World = std::make_unique<btDiscreteDynamicsWorld>(m_Dispatcher.get(), m_Broadphase.get(), m_Solver.get(),
                                                        m_Configuration.get());
    m_Filter = std::make_unique<KitOverlapFilter>();
    m_World->getPairCache()->setOverlapFilterCallback(m_Filter.get());
    m_World->setGravity(ToBt(m_Gravity));
    // The last argument asks for the call before each internal step rather than after it, so the
    // solver sees the refreshed friction in the same step.
    m_World->setInternalTickCallback(&RefreshContactMaterials, this, true);
    NxMaterialDesc defaultMaterial;
    defaultMaterial.dynamicFriction = defaultMaterial.staticFriction = 0.5f;
    // The default material must be the first entry, because index 0 is the fallback in MaterialOf
    // and createMaterial hands out indices from 1.
    m_Materials.push_back(std::make_unique<NxMaterial>(*this, 0, defaultMaterial));
}

NxScene::~NxScene()
{
    // Pending events hold raw pointers to actors and shapes, so they go before the actors.
    // Clearing the actors in the destructor body means the Bullet world, a member, still exists
    // while they are torn down.
    m_PendingContacts.clear();
    m_PendingTriggers.clear();
    m_Actors.clear();
}

void NxScene::setGravity(const NxVec3& gravity)
{
    // A gravity with NaN or infinite parts is ignored and the old value stays, since it would
    // spread into the velocity of each body it acts on.
    if (!gravity.IsFinite())
        return;
    m_Gravity = gravity;
    m_World->setGravity(ToBt(gravity));
}

void NxScene::setTiming(float maxTimestep, uint32_t maxIter, int method)
{
    // Zero or negative values mean no change, so a caller can switch the method alone by passing 0
    // for both limits.
    if (maxTimestep > 0)
        m_MaxTimestep = maxTimestep;
    if (maxIter > 0)
        m_MaxIter = maxIter;
    m_TimeStepMethod = method;
}

NxActor* NxScene::createActor(const NxActorDesc& desc)
{
    if (!desc.isValid())
    {
        m_SDK.ReportError(NXE_INVALID_PARAMETER, "Actor description is invalid");
        return nullptr;
    }
    // The sequence number only grows and is not reused after a release. FindEvents orders the two
    // actors of a pair by it, so an older actor always comes first.
    m_Actors.push_back(std::make_unique<NxActor>(*this, desc, m_NextActorSequence++));
    return m_Actors.back().get();
}

void NxScene::releaseActor(NxActor& actor)
{
    auto it = std::find_if(m_Actors.begin(), m_Actors.end(), [&](const auto& a) { return a.get() == &actor; });
    if (it == m_Actors.end())
        return;
    // The records that hold this actor's raw pointer must go before the actor itself is destroyed.
    // As the touching pair is forgotten too, no end-touch event follows for a released actor.
    std::erase_if(m_TouchingActors, [&](const auto& key) { return key.first == &actor || key.second == &actor; });
    std::erase_if(m_PendingContacts, [&](const auto& entry) {
        return entry.first.actors[0] == &actor || entry.first.actors[1] == &actor;
    });
    m_Actors.erase(it);
}

uint32_t NxScene::getNbStaticShapes() const
{
    uint32_t count = 0;
    for (const auto& actor : m_Actors)
        if (!actor->isDynamic())
            count += actor->getNbShapes();
    return count;
}

NxMaterial* NxScene::createMaterial(const NxMaterialDesc& desc)
{
    // The search starts behind the default material and takes the first free slot. With slots 0 to
    // 3 in use and 2 released, the next material gets index 2; with no gap the list grows by one.
    size_t index = 1;
    while (index < m_Materials.size() && m_Materials[index] != nullptr)
        ++index;
    // Indices above 0xFFFF are refused before the cast to NxMaterialIndex below.
    if (index > 0xFFFF)
    {
        m_SDK.ReportError(NXE_OUT_OF_MEMORY, "Too many materials");
        return nullptr;
    }
    if (index == m_Materials.size())
        m_Materials.emplace_back();
    m_Materials[index] = std::make_unique<NxMaterial>(*this, static_cast<NxMaterialIndex>(index), desc);
    return m_Materials[index].get();
}

void NxScene::releaseMaterial(NxMaterial& material)
{
    const NxMaterialIndex index = material.getMaterialIndex();
    // The slot is emptied rather than erased, so the other materials keep the indices that shapes
    // refer to. The address comparison ensures that only the material actually listed there is
    // removed.
    if (index != 0 && index < m_Materials.size() && m_Materials[index].get() == &material)
        m_Materials[index].reset();
}

NxMaterial* NxScene::getMaterialFromIndex(NxMaterialIndex index) const
{
    return index < m_Materials.size() ? m_Materials[index].get() : nullptr;
}

uint32_t NxScene::getNbMaterials() const
{
    return static_cast<uint32_t>(std::count_if(m_Materials.begin(), m_Materials.end(), [](const auto& m) { return m != nullptr; }));
}

void NxScene::setActorGroupPairFlags(NxActorGroup group1, NxActorGroup group2, uint32_t flags)
{
    // The smaller group goes first in the key, so (3, 1) and (1, 3) share one entry; the getter
    // sorts the same way. Pairs never set read as 0, which reports no contact events.
    m_PairFlags[{std::min(group1, group2), std::max(group1, group2)}] = flags;
}

uint32_t NxScene::getActorGroupPairFlags(NxActorGroup group1, NxActorGroup group2) const
{
    auto it = m_PairFlags.find({std::min(group1, group2), std::max(group1, group2)});
    return it != m_PairFlags.end() ? it->second : 0;
}

void NxScene::setGroupCollisionFlag(NxCollisionGroup group1, NxCollisionGroup group2, bool enable)
{
    if (group1 >= 32 || group2 >= 32)
        return;
    // The table is kept symmetric: for groups 2 and 5, bit 5 changes in row 2 and bit 2 in row 5.
    // The getter can then read a single row for either order.
    const uint32_t bit1 = 1u << group1, bit2 = 1u << group2;
    m_GroupCollision[group1] = enable ? (m_GroupCollision[group1] | bit2) : (m_GroupCollision[group1] & ~bit2);
    m_GroupCollision[group2] = enable ? (m_GroupCollision[group2] | bit1) : (m_GroupCollision[group2] & ~bit1);
}

bool NxScene::getGroupCollisionFlag(NxCollisionGroup group1, NxCollisionGroup group2) const
{
    // Groups from 32 up have no bit in the table and collide with everything; the check also keeps
    // the index and the shift in range.
    if (group1 >= 32 || group2 >= 32)
        return true;
    return (m_GroupCollision[group1] >> group2) & 1u;
}

bool NxScene::ShapesCollide(const NxShape& a, const NxShape& b) const
{
    return getGroupCollisionFlag(a.getGroup(), b.getGroup());
}

// A floor of 0.001 keeps the touch distance positive even if the parameter is set to zero or
// below.
float NxScene::GetSkinWidth() const { return std::max(0.001f, m_SDK.getParameter(NX_SKIN_WIDTH)); }

void NxScene::ForgetShape(const NxShape& shape)
{
    // Once the shape is gone from the touching set, the next comparison finds nothing to leave, so
    // no leave event is queued for it.
    std::erase_if(m_TouchingTriggers, [&](const ShapePairKey& key) { return key.a == &shape || key.b == &shape; });
    std::erase_if(m_PendingTriggers,
                  [&](const auto& entry) { return entry.first.a == &shape || entry.first.b == &shape; });
    // Pending contacts are kept, because the actors' pair and its forces still count. Only the
    // shape pointer is cleared, and a flag tells the receiver which side was deleted.
    for (auto& [pair, events] : m_PendingContacts)
        for (NxContactShapePair& shapes : pair.stream)
        {
            if (shapes.shapes[0] == &shape)
            {
                shapes.shapes[0] = nullptr;
                shapes.flags |= NX_CONTACT_SHAPE0_DELETED;
            }
            if (shapes.shapes[1] == &shape)
            {
                shapes.shapes[1] = nullptr;
                shapes.flags |= NX_CONTACT_SHAPE1_DELETED;
            }
        }
}

void NxScene::simulate(float elapsedTime)
{
    // The negated comparison also catches NaN. A refused call changes nothing, so pending events
    // stay queued as they are.
    if (!(elapsedTime > 0) || !std::isfinite(elapsedTime))
        return;
    const float sleepLinear = m_SDK.getParameter(NX_DEFAULT_SLEEP_LIN_VEL_SQUARED);
    const float sleepAngular = m_SDK.getParameter(NX_DEFAULT_SLEEP_ANG_VEL_SQUARED);
    // Sleep limits and kinematic targets are handed to the actors first, so that the step below
    // works with the current values.
    for (const auto& actor : m_Actors)
    {
        actor->ApplySleepThresholds(sleepLinear, sleepAngular);
        actor->ApplyKinematicTarget();
    }
    // The parameter is negative by convention while Bullet wants a positive speed: -2 becomes 2. A
    // positive parameter ends up as 0.
    m_World->getSolverInfo().m_restitutionVelocityThreshold = std::max(0.0f, -m_SDK.getParameter(NX_BOUNCE_THRESHOLD));
    float stepLength = elapsedTime;
    // With zero substeps allowed, Bullet advances once by the whole elapsed time.
    if (m_TimeStepMethod == NX_TIMESTEP_VARIABLE)
        m_World->stepSimulation(elapsedTime, 0);
    else
    {
        // Bullet saves up elapsed time and runs whole steps of m_MaxTimestep, at most m_MaxIter of
        // them, and drops the rest. With 0.02 and 8, a call of 0.5 s would need 25 steps but
        // advances only 0.16 s.
        m_World->stepSimulation(elapsedTime, static_cast<int>(m_MaxIter), m_MaxTimestep);
        // The impulses left in the manifolds come from the last substep, so its length, not the
        // whole elapsed time, turns them into forces.
        stepLength = m_MaxTimestep;
    }
    const float maxAngular = m_SDK.getParameter(NX_MAX_ANGULAR_VELOCITY);
    for (const auto& actor : m_Actors)
    {
        // The limit applies after the whole call, not between substeps. Trigger objects are
        // separate from the body and have to be moved after it; their new places count in the next
        // collision pass.
        actor->ClampAngularVelocity(maxAngular);
        if (actor->isDynamic())
            actor->SyncTriggerObjects();
    }
    // This runs even when the elapsed time was too short for a fixed substep; the manifolds are
    // then still those of an earlier step.
    FindEvents(stepLength);
}

void NxScene::FindEvents(float stepLength)
{
    const float skin = GetSkinWidth();
    // Contacts are gathered per actor pair, since several manifolds and points can belong to the
    // same two actors. Triggers are tracked per shape pair instead.
    std::map<std::pair<const NxActor*, const NxActor*>, NxContactPair> contacts;
    std::set<ShapePairKey> triggers;
    const int manifolds = m_Dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i)
    {
        const btPersistentManifold* manifold = m_Dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* object0 = manifold->getBody0();
        const btCollisionObject* object1 = manifold->getBody1();
        const ObjectOwner owner0 = OwnerOf(object0);
        const ObjectOwner owner1 = OwnerOf(object1);
        if (owner0.actor == nullptr || owner1.actor == nullptr)
            continue;
        for (int p = 0; p < manifold->getNumContacts(); ++p)
        {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // Bullet keeps points that have drifted slightly apart. A positive distance is a gap,
            // and only gaps up to the skin width still count as touching.
            if (point.getDistance() > skin)
                continue;
            NxShape* shape0 = ShapeOf(object0, point.m_index0);
            NxShape* shape1 = ShapeOf(object1, point.m_index1);
            if (shape0 == nullptr || shape1 == nullptr)
                continue;
            if (owner0.trigger != nullptr || owner1.trigger != nullptr)
            {
                // The first part of the key is the trigger shape and the second the shape inside
                // it. Later code reads the trigger flags from the first, so the order matters.
                if (owner0.trigger != nullptr)
                    triggers.insert({shape0, shape1});
                else
                    triggers.insert({shape1, shape0});
                continue;
            }
            // Bullet may list two bodies in either order. Sorting by sequence gives the pair the
            // same key in each call, without which a lasting contact could look like an end and a
            // new start.
            const bool swap = owner0.actor->GetSequence() > owner1.actor->GetSequence();
            const NxActor* first = swap ? owner1.actor : owner0.actor;
            const NxActor* second = swap ? owner0.actor : owner1.actor;
            NxContactPair& pair = contacts[{first, second}];
            pair.actors[0] = const_cast<NxActor*>(first);
            pair.actors[1] = const_cast<NxActor*>(second);
            // Bullet's normal points from body 1 to body 0; the kit's from actor 1 to actor 0.
            const float sign = swap ? -1.0f : 1.0f;
            const btVector3 normal = point.m_normalWorldOnB * sign;
            // Impulse divided by step length gives force: 0.5 over a step of 0.02 s adds 25 along
            // the normal. The values add up over all points of the pair.
            pair.sumNormalForce = pair.sumNormalForce + FromBt(normal * (point.m_appliedImpulse / stepLength));
            // The sign turns friction around together with the normal, so both sums act on actor 0
            // whichever body Bullet listed first.
            const btVector3 friction = (point.m_lateralFrictionDir1 * point.m_appliedImpulseLateral1 +
                                        point.m_lateralFrictionDir2 * point.m_appliedImpulseLateral2) *
                                       (sign / stepLength);
            pair.sumFrictionForce = pair.sumFrictionForce + FromBt(friction);
            NxShape* firstShape = swap ? shape1 : shape0;
            NxShape* secondShape = swap ? shape0 : shape1;
            // Points between the same two shapes share one stream entry, found by a linear search;
            // each point then adds a patch of its own with a single contact.
            auto it = std::find_if(pair.stream.begin(), pair.stream.end(), [&](const NxContactShapePair& s) {
                return s.shapes[0] == firstShape && s.shapes[1] == secondShape;
            });
            if (it == pair.stream.end())
            {
                pair.stream.emplace_back();
                it = pair.stream.end() - 1;
                it->shapes[0] = firstShape;
                it->shapes[1] = secondShape;
            }
            NxContactPatch patch;
            patch.normal = FromBt(normal);
            // The reported position lies midway between the surface points of the two bodies,
            // which differ when they overlap or stand slightly apart.
            patch.points.push_back({FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f),
                                    point.getDistance()});
            it->patches.push_back(std::move(patch));
        }
    }

    for (auto& [key, pair] : contacts)
    {
        const uint32_t wanted = getActorGroupPairFlags(key.first->getGroup(), key.second->getGroup());
        const bool awake = (key.first->isDynamic() && !key.first->isSleeping()) ||
                           (key.second->isDynamic() && !key.second->isSleeping());
        // A pair at rest sends no repeated touch events: one of its actors must be dynamic and
        // awake. The start event does not depend on this.
        uint32_t events = awake ? uint32_t(NX_NOTIFY_ON_TOUCH) : 0u;
        if (!m_TouchingActors.contains(key))
            events |= NX_NOTIFY_ON_START_TOUCH;
        // Only events the two actor groups asked for survive, and a pair with none is not queued
        // at all.
        events &= wanted;
        // Only the value is moved out. The keys of the map stay intact and are still needed for
        // the end-touch search and the new touching set.
        if (events != 0)
            m_PendingContacts.emplace_back(std::move(pair), events);
    }
    // Pairs known from the previous call but absent now have separated. Their event carries the
    // two actors but no contact stream or forces, as no contact is left to describe.
    for (const auto& key : m_TouchingActors)
    {
        if (contacts.contains(key))
            continue;
        const uint32_t wanted = getActorGroupPairFlags(key.first->getGroup(), key.second->getGroup());
        if ((wanted & NX_NOTIFY_ON_END_TOUCH) == 0)
            continue;
        NxContactPair pair;
        pair.actors[0] = const_cast<NxActor*>(key.first);
        pair.actors[1] = const_cast<NxActor*>(key.second);
        m_PendingContacts.emplace_back(std::move(pair), NX_NOTIFY_ON_END_TOUCH);
    }
    // All touching pairs are remembered, whether or not their groups wanted events. Switching on
    // notification during a contact therefore does not produce a late start event.
    m_TouchingActors.clear();
    for (const auto& entry : contacts)
        m_TouchingActors.insert(entry.first);

    for (const ShapePairKey& key : triggers)
    {
        // A pair already in the old set stays, a new one enters. The event is queued only if the
        // trigger shape has that flag.
        const bool stays = m_TouchingTriggers.contains(key);
        const NxTriggerFlag status = stays ? NX_TRIGGER_ON_STAY : NX_TRIGGER_ON_ENTER;
        if (key.a->getFlag(status))
            m_PendingTriggers.emplace_back(key, status);
    }
    // This has to run before the set is replaced below, because leaving means being in the old set
    // and not in the new one.
    for (const ShapePairKey& key : m_TouchingTriggers)
        if (!triggers.contains(key) && key.a->getFlag(NX_TRIGGER_ON_LEAVE))
            m_PendingTriggers.emplace_back(key, NX_TRIGGER_ON_LEAVE);
    m_TouchingTriggers = std::move(triggers);
}

bool NxScene::fetchResults(int /*status*/, bool /*block*/)
{
    // The reports may release shapes and actors, which edits the pending lists: take them first.
    auto triggers = std::move(m_PendingTriggers);
    // Events gather over several simulate calls if nobody fetches them, and are handed out here in
    // the order they were found, with triggers ahead of contacts.
    auto contacts = std::move(m_PendingContacts);
    m_PendingTriggers.clear();
    m_PendingContacts.clear();
    if (m_TriggerReport != nullptr)
        for (const auto& [key, status] : triggers)
            m_TriggerReport->onTrigger(const_cast<NxShape&>(*key.a), const_cast<NxShape&>(*key.b), status);
    if (m_ContactReport != nullptr)
        for (auto& [pair, events] : contacts)
            m_ContactReport->onContactNotify(pair, events);
    return true;
}

namespace
{
bool RaycastMatches(const NxScene&, const NxShape& shape, int shapesType, uint32_t groups)
{
    if (shape.getFlag(NX_SF_DISABLE_RAYCASTING))
        return false;
    const bool dynamic = shape.getActor().isDynamic();
    // The owning actor decides the type: a shape counts as dynamic when its actor is, and the mask
    // must contain that type's bit.
    if ((shapesType & (dynamic ? NX_DYNAMIC_SHAPES : NX_STATIC_SHAPES)) == 0)
        return false;
    // Each group has one bit: a mask of 5 admits groups 0 and 2. Groups from 32 up have no bit and
    // always pass, which also avoids a shift beyond the width of the mask.
    return shape.getGroup() >= 32 || ((groups >> shape.getGroup()) & 1u) != 0;
}

// The cap keeps the end point within a usable range when a caller passes a huge number to mean no
// limit. A NaN comes back as NaN and fails the length test in the queries.
float RayLength(float maxDistance) { return std::min(maxDistance, kMaxRayLength); }
} // namespace

bool NxScene::ShapeMatches(const NxShape& shape, int shapesType, uint32_t groups, bool raycast) const
{
    // The ray version also honours the shape's flag that disables raycasting; overlap queries
    // ignore that flag.
    if (raycast)
        return RaycastMatches(*this, shape, shapesType, groups);
    const bool dynamic = shape.getActor().isDynamic();
    if ((shapesType & (dynamic ? NX_DYNAMIC_SHAPES : NX_STATIC_SHAPES)) == 0)
        return false;
    return shape.getGroup() >= 32 || ((groups >> shape.getGroup()) & 1u) != 0;
}

NxShape* NxScene::raycastClosestShape(const NxRay& ray, int shapesType, NxRaycastHit& hit, uint32_t groups,
                                      float maxDistance, uint32_t /*hintFlags*/) const
{
    const float length = RayLength(maxDistance);
    if (!(length > 0) || !ray.orig.IsFinite() || !ray.dir.IsFinite())
        return nullptr;
    // The direction is used as given. Distances therefore match world units only when it has unit
    // length, though the impact point is right either way.
    const btVector3 from = ToBt(ray.orig), to = from + ToBt(ray.dir) * length;
    KitRayCallback callback(*this, KitRayCallback::Kind::Closest, shapesType, groups, length, &RaycastMatches);
    m_World->rayTest(from, to, callback);
    if (callback.best.shape == nullptr)
        return nullptr;
    // The caller's hit is written only on success, so after a null return it still holds its
    // former content.
    hit = callback.best;
    hit.worldImpact = ray.orig + ray.dir * hit.distance;
    return hit.shape;
}

uint32_t NxScene::raycastAllShapes(const NxRay& ray, NxUserRaycastReport& report, int shapesType, uint32_t groups,
                                   float maxDistance, uint32_t /*hintFlags*/) const
{
    const float length = RayLength(maxDistance);
    if (!(length > 0) || !ray.orig.IsFinite() || !ray.dir.IsFinite())
        return 0;
    const btVector3 from = ToBt(ray.orig), to = from + ToBt(ray.dir) * length;
    KitRayCallback callback(*this, KitRayCallback::Kind::All, shapesType, groups, length, &RaycastMatches);
    m_World->rayTest(from, to, callback);
    uint32_t count = 0;
    // Hits come in the order Bullet found them, not sorted by distance, and several hits on one
    // shape are not merged. The report is called only after the ray test has finished.
    for (NxRaycastHit& hit : callback.hits)
    {
        hit.worldImpact = ray.orig + ray.dir * hit.distance;
        ++count;
        // The report can stop the loop by returning false; the hit it stopped on is included in
        // the count.
        if (!report.onHit(hit))
            break;
    }
    return count;
}

bool NxScene::raycastAnyShape(const NxRay& ray, int shapesType, uint32_t groups, float maxDistance) const
{
    const float length = RayLength(maxDistance);
    if (!(length > 0) || !ray.orig.IsFinite() || !ray.dir.IsFinite())
        return false;
    const btVector3 from = ToBt(ray.orig), to = from + ToBt(ray.dir) * length;
    KitRayCallback callback(*this, KitRayCallback::Kind::Any, shapesType, groups, length, &RaycastMatches);
    m_World->rayTest(from, to, callback);
    // Whichever shape was stored is irrelevant here; a non-null one proves that something matched.
    return callback.best.shape != nullptr;
}

uint32_t NxScene::overlapSphereShapes(const NxSphere& sphere, int shapesType, uint32_t maxShapes, NxShape** shapes,
                                      NxUserEntityReport<NxShape*>* report, uint32_t groups) const
{
    if (!sphere.center.IsFinite() || !std::isfinite(sphere.radius) || sphere.radius < 0)
        return 0;
    // A radius of zero is allowed and asks about a point; the tiny minimum gives Bullet a sphere
    // with some extent to test.
    btSphereShape probeShape(std::max(sphere.radius, 1e-6f));
    btCollisionObject probe;
    probe.setCollisionShape(&probeShape);
    // The probe carries its own tag, so code that looks at the user index does not take it for an
    // actor's body or a trigger.
    probe.setUserIndex(kQueryObjectIndex);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(sphere.center)));
    struct Collector : btCollisionWorld::ContactResultCallback
    {
        const btCollisionObject* probe = nullptr;
        std::vector<NxShape*> found;
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                                 const btCollisionObjectWrapper* wrap1, int, int) override
        {
            // Bullet may also report near misses. A positive distance means the sphere and the
            // shape are still apart, so such points are dropped.
            if (point.getDistance() > 0)
                return 0;
            // The probe can arrive on either side of the pair, so the other side is found by
            // comparing addresses.
            const btCollisionObjectWrapper* other = wrap0->getCollisionObject() == probe ? wrap1 : wrap0;
            auto* shape = static_cast<NxShape*>(other->getCollisionShape()->getUserPointer());
            // One shape can yield several contact points but is listed once.
            if (shape != nullptr && std::find(found.begin(), found.end(), shape) == found.end())
                found.push_back(shape);
            return 0;
        }
    } collector;
    collector.probe = &probe;
    m_World->contactTest(&probe, collector);
    std::vector<NxShape*> matching;
    for (NxShape* shape : collector.found)
        if (ShapeMatches(*shape, shapesType, groups, false))
            matching.push_back(shape);
    // The array receives at most maxShapes entries and may be null. The report and the return
    // value cover all matches, so a result above maxShapes tells the caller that the array was too
    // small.
    for (uint32_t i = 0; i < matching.size() && i < maxShapes && shapes != nullptr; ++i)
        shapes[i] = matching[i];
    if (report != nullptr && !matching.empty())
        report->onEvent(static_cast<uint32_t>(matching.size()), matching.data());
    return static_cast<uint32_t>(matching.size());
}

uint32_t NxScene::overlapAABBShapes(const NxBounds3& worldBounds, int shapesType, uint32_t maxShapes, NxShape** shapes,
                                    NxUserEntityReport<NxShape*>* report, uint32_t groups) const
{
    if (!worldBounds.min.IsFinite() || !worldBounds.max.IsFinite())
        return 0;
    const btVector3 min = ToBt(worldBounds.min), max = ToBt(worldBounds.max);
    struct Collector : btBroadphaseAabbCallback
    {
        std::vector<const btCollisionObject*> objects;
        bool process(const btBroadphaseProxy* proxy) override
        {
            // Objects are only collected during the tree walk; sorting them into shapes waits
            // until the walk has ended.
            objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return true;
        }
    } collector;
    m_Broadphase->aabbTest(min, max, collector);
    // The broadphase box encloses a whole object and may be larger than it, so each shape's own
    // bounds are tested again. Boxes that merely touch count as overlapping, since the comparisons
    // include equality.
    const auto overlaps = [&](const NxShape& shape) {
        NxBounds3 bounds;
        shape.getWorldBounds(bounds);
        return bounds.min.x <= worldBounds.max.x && bounds.max.x >= worldBounds.min.x &&
               bounds.min.y <= worldBounds.max.y && bounds.max.y >= worldBounds.min.y &&
               bounds.min.z <= worldBounds.max.z && bounds.max.z >= worldBounds.min.z;
    };
    std::vector<NxShape*> found;
    for (const btCollisionObject* object : collector.objects)
    {
        switch (object->getUserIndex())
        {
        case kActorBodyIndex:
        {
            const auto* actor = static_cast<const NxActor*>(object->getUserPointer());
            for (uint32_t i = 0; i < actor->getNbShapes(); ++i)
            {
                NxShape* shape = actor->getShapes()[i];
                // An actor's list also contains its trigger shapes. They have collision objects of
                // their own and are handled in the case below, so skipping them here prevents
                // listing them twice or finding them through the wrong box.
                if (shape->GetTriggerObject() == nullptr && ShapeMatches(*shape, shapesType, groups, false) &&
                    overlaps(*shape))
                    found.push_back(shape);
            }
            break;
        }
        case kTriggerObjectIndex:
        {
            auto* shape = static_cast<NxShape*>(object->getUserPointer());
            if (ShapeMatches(*shape, shapesType, groups, false) && overlaps(*shape))
                found.push_back(shape);
            break;
        }
        default:
            break;
        }
    }
    // As in the sphere query, only the array is limited by maxShapes; the report and the returned
    // count include all shapes found.
    for (uint32_t i = 0; i < found.size() && i < maxShapes && shapes != nullptr; ++i)
        shapes[i] = found[i];
    if (report != nullptr && !found.empty())
        report->onEvent(static_cast<uint32_t>(found.size()), found.data());
    return static_cast<uint32_t>(found.size());
}
} // namespace PhysicsKit
