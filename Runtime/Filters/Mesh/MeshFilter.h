#pragma once
// Holds the mesh a game object shows and pushes it into the game object's MeshRenderer: on load,
// when a component is added, and whenever the mesh is set.

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Mesh/Mesh.h"

namespace Tarne
{
class MeshFilter : public Component
{
public:
    static constexpr std::string_view kClassName = "MeshFilter";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = Component;

    MeshFilter(MemLabelId memLabel, ObjectCreationMode mode) : Component(memLabel, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    void AwakeFromLoad(int awakeMode) override;
    TARNE_DECLARE_TRANSFERS();

    // Older data names the field "m_LodMesh"; "OnDidAddComponent" reaches a renderer added later.
    static void InitializeClass();
    static void CleanupClass() {}

    void SetSharedMesh(int meshInstanceID);
    void SetSharedMeshPointer(Mesh* mesh);
    PPtr<Mesh> GetSharedMeshRef() const { return m_Mesh; }
    Mesh* GetSharedMesh() const { return m_Mesh.Deref(); }
    // The filter's own copy of its mesh, made on first use and then shown.
    Mesh* GetInstantiatedMesh();
    void AssignMeshToRenderer();

private:
    PPtr<Mesh> m_Mesh;
};
} // namespace Tarne
