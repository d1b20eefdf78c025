#pragma once
// A collider whose kit shape is made from a mesh: a triangle mesh, or its convex hull when convex
// is set. An unscaled collider shares the cooked mesh the Mesh keeps; a scaled one, or one whose
// mesh changed since its shared form was cooked, cooks a private copy with the scale baked in,
// owns it as long as its shape lives, and keeps it across Recreate.

#include "External/PhysicsKit/NxShape.h"
#include "Runtime/BaseClasses/UserList.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Physics/Collider.h"

namespace Tarne
{
class MeshCollider : public Collider
{
public:
    static constexpr std::string_view kClassName = "MeshCollider";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = Collider;

    MeshCollider(MemLabelId memLabel, ObjectCreationMode mode) : Collider(memLabel, mode), m_MeshUser(this) {}
    ~MeshCollider() override;
    int GetClassIDVirtual() const override { return kClassID; }

    static void InitializeClass();
    static void CleanupClass() {}

    // Defaults, and the mesh of the game object's mesh filter when none is set.
    void Reset() override;
    void AwakeFromLoad(int awakeMode) override;
    TARNE_DECLARE_TRANSFERS();

    void Create(Rigidbody* ignore) override;
    void ScaleChanged() override { Create(nullptr); }
    void Cleanup() override;
    void Recreate() override;
    bool GetRelativePose(Transform& transform, Transform& bodyTransform, Matrix4x4f& out) override;
    void TransformChanged(int flags) override;
    void SetStaticPose() override { SetStaticPoseWithCenter(Vector3f(0, 0, 0)); }

    PPtr<Mesh> GetSharedMesh() const { return m_Mesh; }
    void SetSharedMesh(PPtr<Mesh> mesh);
    bool GetConvex() const { return m_Convex; }
    void SetConvex(bool convex) { m_Convex = convex; }
    bool GetSmoothSphereCollisions() const { return m_SmoothSphereCollisions; }
    void SetSmoothSphereCollisions(bool smooth) { m_SmoothSphereCollisions = smooth; }
    // Whether the shape uses the mesh's shared cooked mesh (not owned).
    bool UsesSharedKitMesh() const { return m_SharedKitMesh; }
    // The kit mesh of the shape: a NxTriangleMesh or NxConvexMesh; null without a shape.
    void* GetKitMesh() const;

private:
    void CreateShapeFromKitMesh(void* kitMesh, Rigidbody* ignore);

    bool m_SmoothSphereCollisions = false;
    bool m_Convex = false;
    bool m_SharedKitMesh = false;
    PPtr<Mesh> m_Mesh;
    int32_t m_BuiltMeshID = 0; // instance id of the mesh the current shape was built from
    UserListNode m_MeshUser;   // in the mesh's users, to hear of its deletion
};
} // namespace Tarne
