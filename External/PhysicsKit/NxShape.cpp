/*
 * Turns a shape description into Bullet geometry and answers questions about that one shape: world
 * pose, bounds, ray hit, sphere overlap and volume. The constructor copies the dimensions or
 * shares the mesh, and RebuildGeometry makes the Bullet shape from those fields. A setter that
 * changes a dimension stores it, remakes the Bullet shape and then has the actor rebuild its
 * collision, in that order. The ray and sphere queries put the Bullet shape on temporary collision
 * objects at the current world pose, so they need no object of the actor.
 */
#include "External/PhysicsKit/NxShape.h"

#include "External/PhysicsKit/BulletConversions.h"
#include "External/PhysicsKit/NxActor.h"
#include "External/PhysicsKit/NxMeshes.h"
#include "External/PhysicsKit/NxPhysicsSDK.h"
#include "External/PhysicsKit/NxScene.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>

namespace PhysicsKit
{
using namespace Detail;

namespace
{
// Refuses zero, negatives, infinities and NaN.
bool PositiveFinite(float v) { return std::isfinite(v) && v > 0; }

// Bullet keeps a collision margin inside convex shapes; a thin shape gets a thinner one so that
// its surface stays where the dimensions say.
float MarginFor(float smallestHalfSize) { return std::min(0.04f, 0.2f * smallestHalfSize); }

// The base class keeps the nearest hit; only its constructors are needed here.
struct ClosestSingleRay : btCollisionWorld::ClosestRayResultCallback
{
    using ClosestRayResultCallback::ClosestRayResultCallback;
};
} // namespace

// The signed volumes add up only because Bullet gives all hull faces the same winding. A
// tetrahedron with three perpendicular unit edges at one corner gives 1/6.
float NxShape::ConvexVolume() const
{
    // The hull's faces fanned from its first point: the sum of the tetrahedra's volumes.
    if (m_ConvexMesh == nullptr)
        return 0;
    const auto& points = m_ConvexMesh->GetPoints();
    btConvexHullComputer hull;
    if (hull.compute(&points[0].x, static_cast<int>(sizeof(NxVec3)), static_cast<int>(points.size()), 0, 0) < 0)
        return 0;
    float volume = 0;
    const btVector3 origin = hull.vertices.size() > 0 ? hull.vertices[0] : btVector3(0, 0, 0);
    // Each face is itself fanned from the source vertex of its first edge. For a quad v0 v1 v2 v3
    // the inner loop takes v1-v2 and v2-v3, giving two triangles, and stops at v3-v0 because that
    // edge returns to v0.
    for (int f = 0; f < hull.faces.size(); ++f)
    {
        const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[f]];
        const btVector3& a = hull.vertices[first->getSourceVertex()];
        for (const btConvexHullComputer::Edge* e = first->getNextEdgeOfFace(); e->getTargetVertex() != first->getSourceVertex();
             e = e->getNextEdgeOfFace())
        {
            const btVector3& b = hull.vertices[e->getSourceVertex()];
            const btVector3& c = hull.vertices[e->getTargetVertex()];
            volume += (a - origin).dot((b - origin).cross(c - origin)) / 6.0f;
        }
    }
    // The sign depends on the winding direction, so only the magnitude counts.
    return std::fabs(volume);
}

// Measured from the frame's origin, not from the centre of the points: a lone point (3, 4, 0)
// gives 5. Without points the answer is 0.
float NxCCDSkeleton::GetRadius() const
{
    float r = 0;
    for (const NxVec3& p : points)
        r = std::max(r, p.Magnitude());
    return r;
}

bool NxBoxShapeDesc::isValid() const
{
    return NxShapeDesc::isValid() && PositiveFinite(dimensions.x) && PositiveFinite(dimensions.y) &&
           PositiveFinite(dimensions.z);
}

bool NxSphereShapeDesc::isValid() const { return NxShapeDesc::isValid() && PositiveFinite(radius); }

bool NxCapsuleShapeDesc::isValid() const
{
    return NxShapeDesc::isValid() && PositiveFinite(radius) && PositiveFinite(height);
}

// desc.type selects the static_cast, so it must match the real class of desc. The skeleton pointer
// is kept as it is, not copied or owned. Only the geometry is built here; the actor is not asked
// to rebuild.
NxShape::NxShape(NxActor& actor, const NxShapeDesc& desc)
    : userData(desc.userData), m_Actor(actor), m_Type(desc.type), m_Flags(desc.shapeFlags), m_Group(desc.group),
      m_Material(desc.materialIndex), m_LocalPose(desc.localPose), m_CCDSkeleton(desc.ccdSkeleton)
{
    switch (desc.type)
    {
    case NX_SHAPE_BOX:
        m_Dimensions = static_cast<const NxBoxShapeDesc&>(desc).dimensions;
        break;
    case NX_SHAPE_SPHERE:
        m_Radius = static_cast<const NxSphereShapeDesc&>(desc).radius;
        break;
    case NX_SHAPE_CAPSULE:
        m_Radius = static_cast<const NxCapsuleShapeDesc&>(desc).radius;
        m_Height = static_cast<const NxCapsuleShapeDesc&>(desc).height;
        break;
    case NX_SHAPE_CONVEX:
    {
        const auto& convex = static_cast<const NxConvexShapeDesc&>(desc);
        // The shared pointer keeps the mesh alive for as long as this shape holds it.
        m_ConvexMesh = actor.getScene().getPhysicsSDK().ShareConvexMesh(convex.meshData);
        m_MeshFlags = convex.meshFlags;
        break;
    }
    case NX_SHAPE_MESH:
    {
        const auto& mesh = static_cast<const NxTriangleMeshShapeDesc&>(desc);
        m_TriangleMesh = actor.getScene().getPhysicsSDK().ShareTriangleMesh(mesh.meshData);
        m_MeshFlags = mesh.meshFlags;
        break;
    }
    }
    RebuildGeometry();
}

// Defined here because the header only forward-declares the Bullet types that the unique pointers
// delete. Members die in reverse order, so the Bullet shape goes before the triangle mesh it
// refers to.
NxShape::~NxShape() = default;

// Replacing m_Shape destroys the previous Bullet shape, so a setter must follow with the actor's
// RebuildCollision before the world is used again.
void NxShape::RebuildGeometry()
{
    switch (m_Type)
    {
    case NX_SHAPE_BOX:
    {
        auto box = std::make_unique<btBoxShape>(ToBt(m_Dimensions));
        // The thinnest axis decides: a half size of 0.05 gives a margin of 0.01, and from 0.2
        // upwards it stays at 0.04.
        box->setMargin(MarginFor(std::min({m_Dimensions.x, m_Dimensions.y, m_Dimensions.z})));
        m_Shape = std::move(box);
        break;
    }
    case NX_SHAPE_SPHERE:
        m_Shape = std::make_unique<btSphereShape>(m_Radius);
        break;
    case NX_SHAPE_CAPSULE:
        m_Shape = std::make_unique<btCapsuleShape>(m_Radius, m_Height);
        break;
    // A missing mesh becomes an empty shape, so m_Shape is never null after this method and
    // GetBulletShape can dereference it.
    case NX_SHAPE_CONVEX:
        if (m_ConvexMesh == nullptr)
            m_Shape = std::make_unique<btEmptyShape>();
        else
        {
            const auto& points = m_ConvexMesh->GetPoints();
            // Bullet copies these points, unlike the triangle mesh below, which is only referred
            // to.
            auto hull = std::make_unique<btConvexHullShape>(&points[0].x, static_cast<int>(points.size()),
                                                            static_cast<int>(sizeof(NxVec3)));
            hull->setMargin(0.01f);
            m_Shape = std::move(hull);
        }
        break;
    case NX_SHAPE_MESH:
        // Each shape wraps the mesh's one tree, so that its user pointer names this shape.
        if (m_TriangleMesh == nullptr)
            m_Shape = std::make_unique<btEmptyShape>();
        else
            m_Shape = std::make_unique<btScaledBvhTriangleMeshShape>(&m_TriangleMesh->GetBulletShape(),
                                                                     btVector3(1, 1, 1));
        break;
    }
    // Must be set again on each rebuild, since the Bullet object is new.
    m_Shape->setUserPointer(this);
}

void NxShape::setFlag(uint32_t flag, bool value)
{
    const bool wasTrigger = IsTrigger();
    m_Flags = value ? (m_Flags | flag) : (m_Flags & ~flag);
    // Only a change between solid and trigger alters the collision objects. Adding a second
    // trigger bit to a trigger just updates m_Flags.
    if (wasTrigger != IsTrigger())
        m_Actor.RebuildCollision();
}

void NxShape::setLocalPose(const NxMat34& pose)
{
    m_LocalPose = pose;
    m_Actor.RebuildCollision();
}

void NxShape::setGlobalPose(const NxMat34& pose)
{
    // Solves actor * local = pose for local. With an unrotated actor at x = 10 and a wanted x =
    // 12, local x becomes 2.
    const btTransform local = ToBt(m_Actor.getGlobalPose()).inverse() * ToBt(pose);
    setLocalPose(FromBt(local));
}

NxMat34 NxShape::getGlobalPose() const
{
    return FromBt(ToBt(m_Actor.getGlobalPose()) * ToBt(m_LocalPose));
}

void NxShape::getWorldBounds(NxBounds3& bounds) const
{
    btVector3 min, max;
    m_Shape->getAabb(ToBt(getGlobalPose()), min, max);
    bounds.min = FromBt(min);
    bounds.max = FromBt(max);
}

// Tests the geometry alone; the shape's flags and group are not consulted.
bool NxShape::raycast(const NxRay& ray, float maxDistance, uint32_t /*hintFlags*/, NxRaycastHit& hit,
                      bool /*firstHit*/) const
{
    const float length = std::min(maxDistance, kMaxRayLength);
    // Written as a negation so that a NaN length is refused too.
    if (!(length > 0))
        return false;
    const btVector3 from = ToBt(ray.orig);
    const btVector3 to = from + ToBt(ray.dir) * length;
    ClosestSingleRay result(from, to);
    btCollisionObject probe;
    probe.setCollisionShape(m_Shape.get());
    const btTransform pose = ToBt(getGlobalPose());
    probe.setWorldTransform(pose);
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), &probe, m_Shape.get(), pose,
                                    result);
    if (!result.hasHit())
        return false;
    hit.shape = const_cast<NxShape*>(this);
    hit.worldImpact = FromBt(result.m_hitPointWorld);
    hit.worldNormal = FromBt(result.m_hitNormalWorld.normalized());
    // The fraction runs along the cut length: 0.25 of 40 gives 10. This is a true distance only if
    // ray.dir has unit length.
    hit.distance = result.m_closestHitFraction * length;
    hit.faceID = 0;
    hit.u = hit.v = 0;
    return true;
}

// Goes through the world's dispatcher, so unlike raycast it uses state outside this shape.
bool NxShape::checkOverlapSphere(const NxSphere& sphere) const
{
    btSphereShape probeShape(std::max(sphere.radius, 0.0f));
    btCollisionObject probe;
    probe.setCollisionShape(&probeShape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(sphere.center)));
    btCollisionObject self;
    self.setCollisionShape(m_Shape.get());
    self.setWorldTransform(ToBt(getGlobalPose()));
    struct Result : btCollisionWorld::ContactResultCallback
    {
        bool overlap = false;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override
        {
            // Bullet can also report points that are still apart, with a positive distance; exact
            // touching counts as overlap.
            if (cp.getDistance() <= 0)
                overlap = true;
            return 0;
        }
    } result;
    m_Actor.getScene().GetBulletWorld().contactPairTest(&probe, &self, result);
    return result.overlap;
}

// The caller keeps ownership, so the skeleton must outlive its use here; null removes it.
void NxShape::setCCDSkeleton(NxCCDSkeleton* skeleton)
{
    m_CCDSkeleton = skeleton;
    m_Actor.RebuildCollision();
}

// Another kind of shape ignores the call silently, while a bad value is reported. Either way the
// old geometry stays.
void NxShape::setDimensions(const NxVec3& halfExtents)
{
    if (m_Type != NX_SHAPE_BOX)
        return;
    if (!PositiveFinite(halfExtents.x) || !PositiveFinite(halfExtents.y) || !PositiveFinite(halfExtents.z))
        return RefuseDimension();
    m_Dimensions = halfExtents;
    RebuildGeometry();
    m_Actor.RebuildCollision();
}

void NxShape::setRadius(float radius)
{
    if (m_Type != NX_SHAPE_SPHERE && m_Type != NX_SHAPE_CAPSULE)
        return;
    if (!PositiveFinite(radius))
        return RefuseDimension();
    m_Radius = radius;
    RebuildGeometry();
    m_Actor.RebuildCollision();
}

void NxShape::setHeight(float height)
{
    if (m_Type != NX_SHAPE_CAPSULE)
        return;
    // Zero is refused as well, so a capsule cannot shrink to a plain sphere.
    if (!PositiveFinite(height))
        return RefuseDimension();
    m_Height = height;
    RebuildGeometry();
    m_Actor.RebuildCollision();
}

void NxShape::RefuseDimension() const
{
    m_Actor.getScene().getPhysicsSDK().ReportError(NXE_INVALID_PARAMETER,
                                                    "Shape dimensions must be finite and positive");
}

float NxShape::GetVolume() const
{
    constexpr float kPi = 3.14159265f;
    switch (m_Type)
    {
    case NX_SHAPE_BOX:
        // The dimensions are half extents, hence the factor 8: (0.5, 1, 2) gives 8.
        return 8 * m_Dimensions.x * m_Dimensions.y * m_Dimensions.z;
    case NX_SHAPE_SPHERE:
        return 4.0f / 3.0f * kPi * m_Radius * m_Radius * m_Radius;
    case NX_SHAPE_CAPSULE:
        // Cylinder plus two half-sphere caps; height excludes the caps, so radius 1 and height 2
        // give about 10.47.
        return kPi * m_Radius * m_Radius * m_Height + 4.0f / 3.0f * kPi * m_Radius * m_Radius * m_Radius;
    case NX_SHAPE_CONVEX:
        return ConvexVolume();
    case NX_SHAPE_MESH:
        return 0;
    }
    return 0;
}
} // namespace PhysicsKit
