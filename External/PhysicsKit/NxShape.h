#pragma once
// A collision shape of one actor: a box, a sphere, a capsule, a convex mesh or a triangle mesh at
// a local pose. A mesh shape shares its cooked mesh with every other shape made from it. Solid shapes of an
// actor are the children of its one compound; a trigger shape is its own collision object without
// contact response that follows the actor. The user data is the engine's collider.

#include "External/PhysicsKit/NxTypes.h"
#include "External/PhysicsKit/NxUserInterfaces.h"

#include <memory>
#include <vector>

class btCollisionShape;
class btCollisionObject;

namespace PhysicsKit
{
class NxActor;
class NxMaterial;
class NxConvexMesh;
class NxTriangleMesh;

enum NxShapeType
{
    NX_SHAPE_SPHERE = 1,
    NX_SHAPE_BOX = 2,
    NX_SHAPE_CAPSULE = 3,
    NX_SHAPE_CONVEX = 5,
    NX_SHAPE_MESH = 6,
};

// Mesh flags of convex and triangle-mesh shapes.
enum NxMeshShapeFlag : uint32_t
{
    NX_MESH_SMOOTH_SPHERE_COLLISIONS = 0x1,
};

enum NxShapeFlag : uint32_t
{
    // 0x1, 0x2, 0x4: NX_TRIGGER_ON_ENTER, _LEAVE, _STAY.
    NX_SF_DISABLE_RAYCASTING = 0x40,
    NX_SF_DYNAMIC_DYNAMIC_CCD = 0x2000,
};

// Which actors' shapes a scene query tests.
enum NxShapesType
{
    NX_STATIC_SHAPES = 1,
    NX_DYNAMIC_SHAPES = 2,
    NX_ALL_SHAPES = 3,
};

// A closed triangle mesh in the shape's frame that stands for the shape in continuous collision.
struct NxSimpleTriangleMesh
{
    uint32_t numVertices = 0;
    uint32_t numTriangles = 0;
    uint32_t pointStrideBytes = 12;
    uint32_t triangleStrideBytes = 12;
    const void* points = nullptr;
    const void* triangles = nullptr; // 32-bit indices
    uint32_t flags = 0;
};

class NxCCDSkeleton
{
public:
    std::vector<NxVec3> points;
    std::vector<uint32_t> indices;
    // The largest distance of a point from the shape's origin.
    float GetRadius() const;
};

struct NxShapeDesc
{
    explicit NxShapeDesc(NxShapeType shapeType) : type(shapeType) {}
    virtual ~NxShapeDesc() = default;
    // Finite pose, finite positive dimensions.
    virtual bool isValid() const { return localPose.IsFinite(); }

    NxShapeType type;
    NxMat34 localPose;
    uint32_t shapeFlags = 0;
    NxCollisionGroup group = 0;
    NxMaterialIndex materialIndex = 0;
    void* userData = nullptr;
    NxCCDSkeleton* ccdSkeleton = nullptr;
    float density = 1;
    float mass = -1;      // follows from the density when negative
    float skinWidth = -1; // the scene's default when negative
};

struct NxBoxShapeDesc : NxShapeDesc
{
    NxBoxShapeDesc() : NxShapeDesc(NX_SHAPE_BOX) {}
    bool isValid() const override;
    NxVec3 dimensions; // half extents
};

struct NxSphereShapeDesc : NxShapeDesc
{
    NxSphereShapeDesc() : NxShapeDesc(NX_SHAPE_SPHERE) {}
    bool isValid() const override;
    float radius = 1;
};

// Along the shape's own y axis; height is the length of the cylinder between the two caps.
struct NxCapsuleShapeDesc : NxShapeDesc
{
    NxCapsuleShapeDesc() : NxShapeDesc(NX_SHAPE_CAPSULE) {}
    bool isValid() const override;
    float radius = 1;
    float height = 1;
};

// meshData must be a mesh of the actor's SDK that has not been released.
struct NxConvexShapeDesc : NxShapeDesc
{
    NxConvexShapeDesc() : NxShapeDesc(NX_SHAPE_CONVEX) {}
    bool isValid() const override { return NxShapeDesc::isValid() && meshData != nullptr; }
    NxConvexMesh* meshData = nullptr;
    uint32_t meshFlags = 0;
};

struct NxTriangleMeshShapeDesc : NxShapeDesc
{
    NxTriangleMeshShapeDesc() : NxShapeDesc(NX_SHAPE_MESH) {}
    bool isValid() const override { return NxShapeDesc::isValid() && meshData != nullptr; }
    NxTriangleMesh* meshData = nullptr;
    uint32_t meshFlags = 0;
};

class NxShape
{
public:
    NxShape(NxActor& actor, const NxShapeDesc& desc);
    ~NxShape();
    NxShape(const NxShape&) = delete;
    NxShape& operator=(const NxShape&) = delete;

    void* userData = nullptr;

    NxActor& getActor() const { return m_Actor; }
    NxShapeType getType() const { return m_Type; }

    void setFlag(uint32_t flag, bool value);
    bool getFlag(uint32_t flag) const { return (m_Flags & flag) != 0; }
    uint32_t getFlags() const { return m_Flags; }
    bool IsTrigger() const { return (m_Flags & NX_TRIGGER_ENABLE_MASK) != 0; }

    void setGroup(NxCollisionGroup group) { m_Group = group; }
    NxCollisionGroup getGroup() const { return m_Group; }
    void setMaterial(NxMaterialIndex index) { m_Material = index; }
    NxMaterialIndex getMaterial() const { return m_Material; }

    void setLocalPose(const NxMat34& pose);
    NxMat34 getLocalPose() const { return m_LocalPose; }
    // Moves the shape within its actor so that it lands at this world pose.
    void setGlobalPose(const NxMat34& pose);
    NxMat34 getGlobalPose() const;
    void getWorldBounds(NxBounds3& bounds) const;

    // This shape alone; maxDistance at most NX_MAX_F32.
    bool raycast(const NxRay& ray, float maxDistance, uint32_t hintFlags, NxRaycastHit& hit, bool firstHit) const;
    bool checkOverlapSphere(const NxSphere& sphere) const;

    NxCCDSkeleton* getCCDSkeleton() const { return m_CCDSkeleton; }
    void setCCDSkeleton(NxCCDSkeleton* skeleton);

    // Box only.
    void setDimensions(const NxVec3& halfExtents);
    NxVec3 getDimensions() const { return m_Dimensions; }
    // Sphere and capsule.
    void setRadius(float radius);
    float getRadius() const { return m_Radius; }
    // Capsule only.
    void setHeight(float height);
    float getHeight() const { return m_Height; }

    // Mesh shapes: the mesh (null for other kinds) and the mesh flags.
    NxConvexMesh* getConvexMesh() const { return m_ConvexMesh.get(); }
    NxTriangleMesh* getTriangleMesh() const { return m_TriangleMesh.get(); }
    uint32_t getMeshFlags() const { return m_MeshFlags; }

    // Volume of the geometry, cubic metres; 0 for a triangle mesh, which encloses nothing.
    float GetVolume() const;
    btCollisionShape& GetBulletShape() const { return *m_Shape; }
    // The trigger's own collision object; null for a solid shape.
    btCollisionObject* GetTriggerObject() const { return m_TriggerObject.get(); }

private:
    friend class NxActor;
    void RebuildGeometry();
    void RefuseDimension() const;
    float ConvexVolume() const;

    NxActor& m_Actor;
    NxShapeType m_Type;
    uint32_t m_Flags = 0;
    NxCollisionGroup m_Group = 0;
    NxMaterialIndex m_Material = 0;
    NxMat34 m_LocalPose;
    NxVec3 m_Dimensions;
    float m_Radius = 0;
    float m_Height = 0;
    NxCCDSkeleton* m_CCDSkeleton = nullptr;
    std::shared_ptr<NxConvexMesh> m_ConvexMesh;
    std::shared_ptr<NxTriangleMesh> m_TriangleMesh;
    uint32_t m_MeshFlags = 0;
    std::unique_ptr<btCollisionShape> m_Shape;
    std::unique_ptr<btCollisionObject> m_TriggerObject; // present while the shape is a trigger
    int m_ChildIndex = -1;                              // index in the actor's compound while solid
};
} // namespace PhysicsKit
