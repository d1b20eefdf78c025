/*
 * Turns a mesh into a kit collision shape and tracks who owns the cooked data behind it. Create is
 * the full path: it drops the old shape, takes the mesh's shared cooked form or cooks a private
 * one, and passes it to CreateShapeFromKitMesh. Recreate is the short path that puts a new shape
 * on the present kit mesh. m_SharedKitMesh describes the current kit mesh, and Cleanup reads it to
 * decide whether that mesh must be released.
 */
#include "Runtime/Physics/MeshCollider.h"

#include "External/PhysicsKit/NxPhysicsSDK.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Physics/PhysicsConversions.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"

namespace Tarne
{
using namespace PhysicsKit;

namespace
{
constexpr int kScaleBits = kUniformScaleTransform | kNonUniformScaleTransform;
} // namespace

MeshCollider::~MeshCollider() { Cleanup(); }

void MeshCollider::InitializeClass()
{
    // The shape may rest on cooked data that the mesh keeps, so news of the mesh's deletion drops
    // the shape.
    GetMessageHandler().RegisterMessageCallback(
        kClassID, kOnDidModifyMeshDelete,
        [](Object* receiver, int, MessageData&) { static_cast<MeshCollider*>(receiver)->Cleanup(); }, 0);
}

void MeshCollider::Reset()
{
    Super::Reset();
    m_SmoothSphereCollisions = false;
    m_Convex = false;
    GameObject* go = GetGameObjectPtr();
    if (go == nullptr || m_Mesh.GetInstanceID() != 0)
        return;
    auto* filter = static_cast<MeshFilter*>(go->QueryComponentDerivedFrom(MeshFilter::kClassID));
    if (filter == nullptr)
        return;
    const PPtr<Mesh> before = m_Mesh;
    m_Mesh = filter->GetSharedMeshRef();
    if (m_Mesh != before && IsActive())
        Create(nullptr);
}

void MeshCollider::SetSharedMesh(PPtr<Mesh> mesh)
{
    m_Mesh = mesh;
    if (IsActive() && GetEnabled())
        Create(nullptr);
}

void* MeshCollider::GetKitMesh() const
{
    if (m_Shape == nullptr)
        return nullptr;
    return m_Shape->getType() == NX_SHAPE_CONVEX ? static_cast<void*>(m_Shape->getConvexMesh())
                                                 : static_cast<void*>(m_Shape->getTriangleMesh());
}

void MeshCollider::Create(Rigidbody* ignore)
{
    // Must run before m_SharedKitMesh is set below: Cleanup reads the flag to tell whether the old
    // kit mesh is its own to release.
    Cleanup();
    Mesh* mesh = m_Mesh.Deref();
    if (mesh == nullptr)
    {
        m_BuiltMeshID = 0;
        return;
    }
    // AwakeFromLoad compares this ID with m_Mesh to notice that another mesh was assigned.
    m_BuiltMeshID = mesh->GetInstanceID();
    if (mesh->GetVertexCount() == 0 || mesh->GetPrimitiveCount() == 0)
        return;
    Transform* transform = GetTransformPtr();
    Matrix4x4f scale;
    const int type = transform != nullptr ? transform->GetWorldScaleOnlyMatrix(scale) : 0;
    CollisionMeshData& data = mesh->GetCollisionMeshData();
    void* kitMesh;
    if ((type & kScaleBits) != 0 || data.IsDirty())
    {
        m_SharedKitMesh = false;
        // Dirty data without scale bits still needs a private cook, here with the identity so the
        // vertices keep their size.
        if ((type & kScaleBits) == 0)
            scale.SetIdentity();
        kitMesh = CollisionMeshData::CookAndCreate(*mesh, m_Convex, scale, type);
    }
    else
    {
        m_SharedKitMesh = true;
        kitMesh = m_Convex ? data.GetConvexMesh(*mesh) : data.GetTriangleMesh(*mesh);
    }
    if (kitMesh == nullptr)
        return;
    // Linked even if no shape results below; the next Cleanup unlinks it either way.
    mesh->GetObjectUsers().AddUser(m_MeshUser);
    CreateShapeFromKitMesh(kitMesh, ignore);
    // A private mesh that found no shape has no one else to release it.
    if (m_Shape == nullptr && !m_SharedKitMesh)
    {
        MeshCooker& cooker = GetMeshCooker();
        m_Convex ? cooker.ReleaseConvexMesh(kitMesh) : cooker.ReleaseTriangleMesh(kitMesh);
    }
}

void MeshCollider::CreateShapeFromKitMesh(void* kitMesh, Rigidbody* ignore)
{
    if (kitMesh == nullptr)
        return;
    const uint32_t meshFlags = m_SmoothSphereCollisions ? uint32_t(NX_MESH_SMOOTH_SPHERE_COLLISIONS) : 0u;
    if (m_Convex)
    {
        NxConvexShapeDesc desc;
        desc.meshData = static_cast<NxConvexMesh*>(kitMesh);
        desc.meshFlags = meshFlags;
        FinalizeCreate(desc, true, ignore);
    }
    else
    {
        NxTriangleMeshShapeDesc desc;
        desc.meshData = static_cast<NxTriangleMesh*>(kitMesh);
        desc.meshFlags = meshFlags;
        FinalizeCreate(desc, true, ignore);
    }
}

void MeshCollider::Cleanup()
{
    // Comes before the shape test because Create can link the user and still end without a shape.
    m_MeshUser.Clear();
    if (m_Shape == nullptr)
        return;
    // The type and kit mesh are read while the shape exists. The release waits until
    // Collider::Cleanup has dropped the shape that uses the mesh.
    const bool convex = m_Shape->getType() == NX_SHAPE_CONVEX;
    void* kitMesh = GetKitMesh();
    Collider::Cleanup();
    if (!m_SharedKitMesh && kitMesh != nullptr)
    {
        MeshCooker& cooker = GetMeshCooker();
        convex ? cooker.ReleaseConvexMesh(kitMesh) : cooker.ReleaseTriangleMesh(kitMesh);
    }
}

void MeshCollider::Recreate()
{
    if (m_Shape == nullptr)
        return;
    void* kitMesh = GetKitMesh();
    // The base version drops just the shape. This class's own Cleanup would also release a private
    // kit mesh, which the next line needs, and unlink m_MeshUser.
    Collider::Cleanup();
    CreateShapeFromKitMesh(kitMesh, nullptr);
}

bool MeshCollider::GetRelativePose(Transform& transform, Transform& bodyTransform, Matrix4x4f& out)
{
    return GetRelativePoseWithCenter(transform, bodyTransform, Vector3f(0, 0, 0), out);
}

void MeshCollider::TransformChanged(int flags)
{
    // An earlier Create may have found no mesh or an empty one, so an active collider tries again
    // here.
    if (m_Shape == nullptr)
    {
        if (IsActive())
            Create(nullptr);
        return;
    }
    PrimitiveTransformChanged(flags);
}

void MeshCollider::AwakeFromLoad(int awakeMode)
{
    // SetConvex and loading change only the field, while the shape's type tells which form was
    // built. Each test asks m_Shape again, since a rebuild in the one before may have replaced or
    // lost it.
    if (m_Shape != nullptr && m_Convex != (m_Shape->getType() == NX_SHAPE_CONVEX))
        Create(nullptr);
    if (m_Shape != nullptr && ((m_Shape->getMeshFlags() & NX_MESH_SMOOTH_SPHERE_COLLISIONS) != 0) != m_SmoothSphereCollisions)
        Create(nullptr);
    if (m_Shape != nullptr && m_Mesh.GetInstanceID() != m_BuiltMeshID && IsActive())
        Create(nullptr);
    Super::AwakeFromLoad(awakeMode);
}

template <class TransferFunction>
void MeshCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_SmoothSphereCollisions, "m_SmoothSphereCollisions");
    transfer.Transfer(m_Convex, "m_Convex");
    transfer.Align();
    transfer.Transfer(m_Mesh, "m_Mesh");
}

TARNE_IMPLEMENT_TRANSFERS(MeshCollider)
} // namespace Tarne
