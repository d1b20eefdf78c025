/*
 * Moves an upright capsule through the Bullet world by convex sweeps instead of leaving it to the
 * solver. A move runs an up, a side and a down pass from the stored position, and runs them again
 * without the step offset if the first result is not an allowed step. The end position is then
 * stored and copied to a kinematic actor, which represents the controller to the rest of the
 * scene. Contacts are gathered during the passes and reported to the callback only after the new
 * position is set. The manager owns the controllers and tells whether a touched actor belongs to
 * one of them.
 */
#include "External/PhysicsKit/NxController.h"

#include "External/PhysicsKit/BulletConversions.h"
#include "External/PhysicsKit/NxActor.h"
#include "External/PhysicsKit/NxPhysicsSDK.h"
#include "External/PhysicsKit/NxScene.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace PhysicsKit
{
using namespace Detail;

namespace
{
// Side passes slide along at most this many surfaces; down passes slide off as many steep ones.
constexpr int kSlideIterations = 4;
// Compared directly with lengths, and as its square with most squared lengths.
constexpr float kTiny = 1e-6f;

struct SweepHit
{
    bool hit = false;
    // A share of the lengthened sweep, which is the motion plus the skin width, not of the motion
    // alone.
    float fraction = 1;
    float beyond = 0; // how much further than the skin width the surface stays after the move
    btVector3 normal{0, 1, 0};
    btVector3 point{0, 0, 0};
    NxShape* shape = nullptr;
};

// The closest shape of the active groups in the way, ignoring the controller's own capsule and
// triggers.
struct ControllerSweep : btCollisionWorld::ClosestConvexResultCallback
{
    ControllerSweep(const btVector3& from, const btVector3& to, const btCollisionObject* self, uint32_t groups)
        : ClosestConvexResultCallback(from, to), self(self), groups(groups)
    {
    }

    // Replaces Bullet's group and mask test. The index test keeps triggers out and also ensures
    // that the user pointer is an NxActor, which the cast in addSingleResult needs.
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != self && object->getUserIndex() == kActorBodyIndex;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override
    {
        const auto* actor = static_cast<const NxActor*>(result.m_hitCollisionObject->getUserPointer());
        const int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : 0;
        NxShape* hitShape = actor->GetSolidShape(child);
        // Returning the unchanged fraction drops this hit and lets the sweep go on looking. Group
        // 3 is hit with a mask of 8 and passed through with a mask of 7. Groups from 32 up have no
        // bit in the mask and are hit regardless, which also avoids an undefined shift.
        if (hitShape == nullptr || (hitShape->getGroup() < 32 && ((groups >> hitShape->getGroup()) & 1u) == 0))
            return m_closestHitFraction;
        // Bullet reports only hits that are no further than the closest so far, so the last shape
        // stored here belongs to the final hit.
        shape = hitShape;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    const btCollisionObject* self;
    uint32_t groups;
    NxShape* shape = nullptr;
};

btVector3 ToBtD(const NxExtendedVec3& p) { return btVector3(float(p.x), float(p.y), float(p.z)); }
} // namespace

// The passes are written for Y as the up axis, so no other direction is accepted. A slope limit of
// zero or less is valid and means that there is no limit.
bool NxCapsuleControllerDesc::isValid() const
{
    return std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z) && radius > 0 &&
           std::isfinite(radius) && height > 0 && std::isfinite(height) && std::isfinite(skinWidth) &&
           skinWidth >= 0 && std::isfinite(stepOffset) && stepOffset >= 0 && std::isfinite(slopeLimit) &&
           upDirection == 1;
}

NxController::NxController(NxControllerManager& manager, NxScene& scene, const NxCapsuleControllerDesc& desc)
    : userData(desc.userData), m_Manager(manager), m_Scene(scene), m_Position(desc.position),
      m_SlopeLimit(desc.slopeLimit), m_SkinWidth(desc.skinWidth), m_StepOffset(desc.stepOffset),
      m_Radius(desc.radius), m_Height(desc.height), m_Callback(desc.callback)
{
    // A kinematic body follows the poses it is given and is not pushed by contacts or gravity, so
    // the sweeps alone decide where the capsule goes.
    NxBodyDesc body;
    body.flags = NX_BF_KINEMATIC;
    NxCapsuleShapeDesc capsule;
    capsule.radius = m_Radius;
    capsule.height = m_Height;
    NxActorDesc actor;
    actor.body = &body;
    actor.globalPose.t = NxVec3(float(m_Position.x), float(m_Position.y), float(m_Position.z));
    actor.shapes.push_back(&capsule);
    m_Actor = m_Scene.createActor(actor);
    RebuildShapes();
}

// Uses the scene, so a controller has to be destroyed while its scene still exists.
NxController::~NxController()
{
    if (m_Actor != nullptr)
        m_Scene.releaseActor(*m_Actor);
}

void NxController::RebuildShapes()
{
    // The height is the distance between the centres of the two end spheres. A radius of 0.5 and a
    // height of 1 make a capsule 2 units tall, whose bottom is 1 below the position.
    m_SweepShape = std::make_unique<btCapsuleShape>(m_Radius, m_Height);
}

// Teleports without a sweep, so the caller answers for the place being free. A position that is
// not finite is refused and changes nothing.
bool NxController::setPosition(const NxExtendedVec3& position)
{
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z))
        return false;
    m_Position = position;
    if (m_Actor != nullptr)
        m_Actor->setGlobalPosition(NxVec3(float(position.x), float(position.y), float(position.z)));
    return true;
}

void NxController::setCollision(bool enabled)
{
    m_Collision = enabled;
    if (m_Actor == nullptr)
        return;
    if (enabled)
        m_Actor->clearActorFlag(NX_AF_DISABLE_COLLISION);
    else
        m_Actor->raiseActorFlag(NX_AF_DISABLE_COLLISION);
}

bool NxController::setRadius(float radius)
{
    if (!(radius > 0) || !std::isfinite(radius))
        return false;
    // The size is held in the actor's shape and in the sweep shape, and both have to change
    // together. The position stays at the centre, so growing the capsule also lowers its bottom.
    m_Radius = radius;
    if (m_Actor != nullptr && m_Actor->getNbShapes() > 0)
        m_Actor->getShapes()[0]->setRadius(radius);
    RebuildShapes();
    return true;
}

bool NxController::setHeight(float height)
{
    if (!(height > 0) || !std::isfinite(height))
        return false;
    m_Height = height;
    if (m_Actor != nullptr && m_Actor->getNbShapes() > 0)
        m_Actor->getShapes()[0]->setHeight(height);
    RebuildShapes();
    return true;
}

// Works on a copy of the position and leaves the controller unchanged. The result is false when
// the step offset was used in a way that is not allowed. Flags and touches are filled in that case
// as well, so the caller has to clear them before another try.
bool NxController::RunPasses(const btVector3& displacement, float step, uint32_t groups, btVector3& end,
                             uint32_t& flags, std::vector<Touch>& touches) const
{
    const btCollisionObject* self = m_Actor != nullptr ? &m_Actor->GetBody() : nullptr;
    const btVector3 up(0, 1, 0);
    const auto touch = [&](const SweepHit& hit) {
        if (hit.shape == nullptr)
            return;
        // Each shape is recorded once, with its first contact, so the callback hears of it once
        // per move even if several passes meet it.
        for (const Touch& t : touches)
            if (t.shape == hit.shape)
                return;
        touches.push_back({hit.shape, m_Manager.FindControllerOfActor(&hit.shape->getActor()), FromBt(hit.point),
                           FromBt(hit.normal)});
    };
    // Moves from p towards p + motion, stopping the skin width short of what is in the way. The
    // sweep reaches the skin width beyond the motion: a capsule resting the skin width above a
    // surface touches it even when the motion is shorter than that gap.
    const auto sweep = [&](btVector3& p, const btVector3& motion) {
        SweepHit result;
        const float length = motion.length();
        if (length < kTiny)
            return result;
        const btVector3 direction = motion / length;
        const float reach = length + m_SkinWidth;
        const btVector3 target = p + direction * reach;
        ControllerSweep callback(p, target, self, groups);
        m_Scene.GetBulletWorld().convexSweepTest(m_SweepShape.get(), btTransform(btQuaternion::getIdentity(), p),
                                                 btTransform(btQuaternion::getIdentity(), target), callback, 0);
        if (!callback.hasHit() || callback.shape == nullptr)
        {
            p += motion;
            return result;
        }
        result.hit = true;
        result.fraction = callback.m_closestHitFraction;
        // A capsule that starts in contact can yield no usable normal, so the reverse of the
        // motion stands in. The normal is then turned against the motion, as the slope tests and
        // the slide need.
        result.normal = callback.m_hitNormalWorld.fuzzyZero() ? -direction : callback.m_hitNormalWorld.normalized();
        if (result.normal.dot(motion) > 0)
            result.normal = -result.normal;
        result.point = callback.m_hitPointWorld;
        result.shape = callback.shape;
        // With a motion of 1 and a skin width of 0.1 the sweep is 1.1 long, and a hit at half of
        // it moves the capsule 0.45. If the surface is already closer than the skin width the gap
        // is negative, and the clamp keeps the capsule in place instead of pushing it back.
        const float gap = result.fraction * reach - m_SkinWidth;
        const float moved = std::clamp(gap, 0.0f, length);
        result.beyond = std::max(0.0f, gap - moved);
        p += direction * moved;
        return result;
    };
    const bool walkableLimit = m_SlopeLimit > 0;
    // The limit is the cosine of the steepest walkable angle: 0.7 allows slopes of up to about 45
    // degrees.
    const auto walkable = [&](const btVector3& normal) { return !walkableLimit || normal.dot(up) >= m_SlopeLimit; };

    // The rounded bottom meets the edge of a step with a tilted normal; the surface beyond the
    // edge, probed by a short ray just past the contact, tells an edge from a steep slope.
    const auto walkableEdge = [&](const SweepHit& hit, float& surfaceY) {
        btVector3 inward = -hit.normal;
        inward.setY(0);
        if (hit.shape == nullptr || inward.length2() < kTiny)
            return false;
        inward.normalize();
        // Starting 0.05 above the contact and reaching 0.1 down, the ray finds a surface within
        // 0.05 of the contact's height. The 0.02 inward puts it past the edge and over the top of
        // the step.
        const btVector3 origin = hit.point + up * 0.05f + inward * 0.02f;
        NxRaycastHit probe;
        if (!hit.shape->raycast({FromBt(origin), NxVec3(0, -1, 0)}, 0.1f, 0, probe, false) ||
            !walkable(ToBt(probe.worldNormal)))
            return false;
        surfaceY = probe.worldImpact.y;
        return true;
    };

    const btVector3 start = ToBtD(m_Position);
    btVector3 p = start;
    const btVector3 side(displacement.x(), 0, displacement.z());
    const float rise = std::max(0.0f, displacement.y());
    const float fall = std::max(0.0f, -displacement.y());
    // Without sideways motion there is nothing to step onto, so a standing or falling capsule is
    // not lifted.
    const float stepUp = side.length2() > kTiny * kTiny ? step : 0.0f;

    // Up: the step first, then the upward part of the motion.
    if (stepUp + rise > 0)
    {
        const SweepHit hit = sweep(p, up * (stepUp + rise));
        if (hit.hit)
        {
            touch(hit);
            // A ceiling met only by the step's lift is not reported as an upward collision,
            // because the caller did not ask to go up.
            if (rise > 0)
                flags |= NXCC_COLLISION_UP;
        }
    }
    // The part of the lift that was really made, which the down pass takes back. With a step of
    // 0.5 and a rise of 0.3, a climb of 0.6 counts as 0.5, while a climb stopped at 0.2 counts as
    // 0.2.
    const float stepUsed = std::min(stepUp, p.y() - start.y());

    // Side: slide along what is hit as along a vertical wall.
    btVector3 remaining = side;
    for (int i = 0; i < kSlideIterations && remaining.length2() > kTiny * kTiny; ++i)
    {
        const btVector3 target = p + remaining;
        SweepHit hit = sweep(p, remaining);
        if (!hit.hit)
            break;
        touch(hit);
        // Sideways the capsule only slides, never climbs: the up and down passes do the climbing,
        // and only they know the step offset.
        btVector3 normal = hit.normal;
        if (!walkable(normal))
            flags |= NXCC_COLLISION_SIDES;
        normal.setY(0);
        if (normal.length2() < kTiny)
            break;
        normal.normalize();
        // What is left of the motion loses its part into the wall: (1,0,1) against a wall with
        // normal (-1,0,0) goes on as (0,0,1). In a corner the result can point back against the
        // wanted direction, and the loop ends there.
        remaining = target - p;
        remaining -= normal * remaining.dot(normal);
        if (remaining.dot(side) <= 0)
            break;
    }

    // Down: the step back, then the downward part of the motion, sliding off steep surfaces.
    bool steep = false;
    // Minus infinity lets a capsule that met no ground pass the height test at the end.
    float groundY = -std::numeric_limits<float>::infinity(); // the contact that carries the capsule
    btVector3 down = -up * (stepUsed + fall);
    for (int i = 0; i < kSlideIterations && down.length2() > kTiny * kTiny; ++i)
    {
        const btVector3 target = p + down;
        const SweepHit hit = sweep(p, down);
        if (!hit.hit)
            break;
        touch(hit);
        float edgeY = 0;
        const bool flat = walkable(hit.normal);
        if (flat || walkableEdge(hit, edgeY))
        {
            flags |= NXCC_COLLISION_DOWN;
            // Where the rounded bottom rests: sweeps stop the skin width short of it.
            groundY =
                flat ? p.y() - m_Height * 0.5f - hit.normal.y() * m_Radius - m_SkinWidth - hit.beyond : edgeY;
            steep = false;
            break;
        }
        steep = true;
        // Removes the part of the motion that goes into the slope. A drop of (0,-1,0) on a normal
        // of (0.8,0.6,0) becomes (0.48,-0.64,0), which still descends while it drifts away from
        // the slope.
        down = target - p;
        down -= hit.normal * down.dot(hit.normal);
        if (down.dot(up) >= 0)
            break;
    }
    end = p;
    if (stepUp <= 0)
        return true;
    // A step may lift the capsule onto walkable ground whose contact is no higher than the
    // offset above its bottom, nothing else.
    const float climbed = p.y() - start.y() - rise;
    const float bottom = start.y() - m_Height * 0.5f - m_Radius;
    return !(climbed > kTiny && steep) && climbed <= step + 1e-4f && groundY - bottom <= step + 1e-4f;
}

void NxController::move(const NxVec3& displacement, uint32_t activeGroups, float minDistance,
                        uint32_t& collisionFlags, float /*sharpness*/)
{
    collisionFlags = 0;
    // A move that is too short is dropped whole: the position stays, the flags are zero and the
    // callback is not called.
    if (!displacement.IsFinite() || displacement.Magnitude() < minDistance || m_Actor == nullptr)
        return;
    const btVector3 motion = ToBt(displacement);
    std::vector<Touch> touches;
    btVector3 end;
    uint32_t flags = 0;
    if (!RunPasses(motion, m_StepOffset, activeGroups, end, flags, touches))
    {
        // The refused try left its contacts and flags behind. The second one starts from the same
        // position with no step, and RunPasses accepts any result in that case.
        touches.clear();
        flags = 0;
        RunPasses(motion, 0, activeGroups, end, flags, touches);
    }
    // Position and flags are written before the callbacks run, so a callback that asks the
    // controller for its position sees where the move ended.
    setPosition({end.x(), end.y(), end.z()});
    collisionFlags = flags;
    if (m_Callback == nullptr)
        return;
    const float length = displacement.Magnitude();
    // A zero displacement gets here when the minimum distance is zero, and the test avoids a
    // division by it. Each hit carries the direction and length of the whole requested move, not
    // of the pass that made the contact.
    const NxVec3 direction = length > 0 ? displacement * (1.0f / length) : NxVec3();
    for (const Touch& t : touches)
    {
        if (t.controller != nullptr)
        {
            NxControllersHit hit;
            hit.controller = this;
            hit.other = t.controller;
            m_Callback->onControllerHit(hit);
            continue;
        }
        NxControllerShapeHit hit;
        hit.controller = this;
        hit.shape = t.shape;
        hit.worldPos = {t.point.x, t.point.y, t.point.z};
        hit.worldNormal = t.normal;
        hit.dir = direction;
        hit.length = length;
        m_Callback->onShapeHit(hit);
    }
}

NxControllerManager::~NxControllerManager() { purgeControllers(); }

NxController* NxControllerManager::createController(NxScene* scene, const NxCapsuleControllerDesc& desc)
{
    // Errors are reported through the scene's SDK, so a null scene gives a null result without a
    // report.
    if (scene == nullptr || !desc.isValid())
    {
        if (scene != nullptr)
            scene->getPhysicsSDK().ReportError(NXE_INVALID_PARAMETER, "Controller description is invalid");
        return nullptr;
    }
    m_Controllers.push_back(std::make_unique<NxController>(*this, *scene, desc));
    return m_Controllers.back().get();
}

// Erasing destroys the controller and with it its actor, so the reference is dead after the call.
// A controller of another manager is not found and stays as it is.
void NxControllerManager::releaseController(NxController& controller)
{
    std::erase_if(m_Controllers, [&](const auto& c) { return c.get() == &controller; });
}

void NxControllerManager::purgeControllers() { m_Controllers.clear(); }

// Null for the actor of an ordinary shape, which makes move report a shape hit instead of a
// controller hit.
NxController* NxControllerManager::FindControllerOfActor(const NxActor* actor) const
{
    for (const auto& controller : m_Controllers)
        if (controller->getActor() == actor)
            return controller.get();
    return nullptr;
}

NxControllerManager* NxCreateControllerManager(NxUserAllocator* allocator) { return new NxControllerManager(allocator); }

// Destroys the remaining controllers too, and they release their actors, so this has to come
// before the scenes they live in are destroyed.
void NxReleaseControllerManager(NxControllerManager* manager) { delete manager; }
} // namespace PhysicsKit
