/*
 * Keeps a reference to a mesh and copies its instance ID into the MeshRenderer on the same game
 * object. Loading and a newly added component both go through AssignMeshToRenderer, which writes
 * only on a difference, while SetSharedMesh stores the reference and forwards the ID at once. A
 * missing renderer is no error: the reference stays in m_Mesh until one is added.
 */
#include "Runtime/Filters/Mesh/MeshFilter.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/BaseClasses/TransferOverrides.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Serialize/TransferFunctions/TransferNameConversions.h"

namespace Tarne
{
namespace
{
constexpr uint32_t kMeshReferenceMetaFlags = 0x800;

MeshRenderer* FindRenderer(const MeshFilter& filter)
{
    GameObject* gameObject = filter.GetGameObjectPtr();
    if (gameObject == nullptr)
        return nullptr;
    return static_cast<MeshRenderer*>(gameObject->QueryComponentByClassID(MeshRenderer::kClassID));
}

void OnDidAddComponent(Object* receiver, int, MessageData&)
{
    // The message does not say here which component was added, so the comparison in
    // AssignMeshToRenderer filters out unrelated ones.
    static_cast<MeshFilter*>(receiver)->AssignMeshToRenderer();
}
} // namespace

void MeshFilter::InitializeClass()
{
    if (TransferNameConversions* conversions = TransferNameConversions::Get())
        conversions->AddRenamedField("MeshFilter", "m_LodMesh", "m_Mesh");
    GetMessageHandler().RegisterMessageCallback(kClassID, kOnDidAddComponent, &OnDidAddComponent,
        kOnDidAddComponent.parameterClassID);
}

void MeshFilter::AwakeFromLoad(int awakeMode)
{
    Super::AwakeFromLoad(awakeMode);
    AssignMeshToRenderer();
}

void MeshFilter::SetSharedMesh(int meshInstanceID)
{
    m_Mesh.SetInstanceID(meshInstanceID);
    if (MeshRenderer* renderer = FindRenderer(*this))
        renderer->SetSharedMesh(meshInstanceID);
}

void MeshFilter::SetSharedMeshPointer(Mesh* mesh)
{
    // Null becomes instance ID 0, which clears the reference.
    SetSharedMesh(mesh != nullptr ? mesh->GetInstanceID() : 0);
}

Mesh* MeshFilter::GetInstantiatedMesh()
{
    Mesh* instance = Mesh::GetInstantiatedMesh(m_Mesh.Deref(), *this);
    const int id = instance != nullptr ? instance->GetInstanceID() : 0;
    // The IDs differ when the call returned another mesh than the one held. Going through
    // SetSharedMesh keeps the filter and the renderer on the same instance.
    if (id != m_Mesh.GetInstanceID())
        SetSharedMesh(id);
    return instance;
}

void MeshFilter::AssignMeshToRenderer()
{
    MeshRenderer* renderer = FindRenderer(*this);
    if (renderer != nullptr && renderer->GetSharedMeshRef() != m_Mesh)
        renderer->SetSharedMesh(m_Mesh.GetInstanceID());
}

template <class TransferFunction>
void MeshFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Mesh, "m_Mesh", kMeshReferenceMetaFlags);
}

TARNE_IMPLEMENT_TRANSFERS(MeshFilter)
} // namespace Tarne
