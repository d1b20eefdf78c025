#pragma once
// Where a new particle is born on or in the emitter and which way it starts: spheres and
// hemispheres (volume or surface), cones (base disc, rim, volume, side), a box and a mesh
// (vertices, edges or triangles). The mesh is sampled from a cache built when the mesh is
// attached or changes, never while emitting.

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/UserList.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/ParticleSystem/ParticleRandom.h"
#include "Runtime/ParticleSystem/ParticleSystemModule.h"
#include "Runtime/ParticleSystem/ParticleSystemTypes.h"
#include "Runtime/Utilities/MinMaxAABB.h"

#include <memory>
#include <vector>

namespace Tarne
{
class Mesh;
class ParticleSystem;

class ShapeModule : public ParticleSystemModule
{
public:
    static constexpr std::string_view kTypeName = "ShapeModule";

    enum Kind
    {
        kSphere = 0,
        kSphereShell = 1,
        kHemisphere = 2,
        kHemisphereShell = 3,
        kCone = 4,
        kBox = 5,
        kMesh = 6,
        kConeShell = 7,
        kConeVolume = 8,
        kConeVolumeShell = 9,
    };
    enum Placement
    {
        kVertices = 0,
        kEdges = 1,
        kTriangles = 2,
    };

    struct CachedVertex
    {
        Vector3f position;
        Vector3f normal;
        ColorRGBA32 color;
    };
    struct CachedTriangle
    {
        float area;
        uint16_t index[3];
    };

    ShapeModule();

    void StartParticles(const ParticleSystemSettings& settings, const ParticleSystemRunState& state,
                        ParticleArrays& particles, const Matrix4x4f& emissionMatrix, int fromIndex, float time);
    // The box the particles can reach (p, q: travel distances), overwriting boundsOut.
    void GetBounds(MinMaxAABB& boundsOut, const Vector3f& scale, float p, float q) const;
    void AttachToSystem(ParticleSystem* system, const ParticleSystemSettings& settings);
    void BuildMeshCache();
    void OnMeshDeleted();
    void CheckConsistency();
    void ResetSeed(const ParticleSystemSettings& settings);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    int type = kCone;
    float radius = 1.0f;
    float angle = 25.0f;
    float length = 5.0f;
    float boxX = 1.0f, boxY = 1.0f, boxZ = 1.0f;
    int placementMode = kVertices;
    PPtr<Mesh> mesh;
    bool randomDirection = false;

    ParticleRandom random;
    const std::vector<CachedVertex>& GetCachedVertices() const { return m_Vertices; }
    const std::vector<CachedTriangle>& GetCachedTriangles() const { return m_Triangles; }
    float GetTotalArea() const { return m_TotalArea; }

private:
    float Draw() { return random.NextFloat(); }
    void Place(const ParticleSystemRunState& state, ParticleArrays& particles, const Matrix4x4f& matrix, int i,
               Vector3f offset, Vector3f direction, bool randomize);
    bool SampleMesh(Vector3f& point, Vector3f& normal, ColorRGBA32& color);

    Mesh* m_ResolvedMesh = nullptr;
    // Links the owning system into the mesh's users, so that it receives the mesh messages.
    std::unique_ptr<UserListNode> m_MeshUser;
    std::vector<CachedVertex> m_Vertices;
    std::vector<CachedTriangle> m_Triangles; // largest area first
    float m_TotalArea = 0.0f;
};

template <class TransferFunction>
void ShapeModule::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    TransferBase(transfer);
    transfer.Transfer(type, "type");
    transfer.Transfer(radius, "radius");
    transfer.Transfer(angle, "angle");
    transfer.Transfer(length, "length");
    transfer.Transfer(boxX, "boxX");
    transfer.Transfer(boxY, "boxY");
    transfer.Transfer(boxZ, "boxZ");
    transfer.Transfer(placementMode, "placementMode");
    transfer.Transfer(mesh, "m_Mesh");
    transfer.Transfer(randomDirection, "randomDirection");
    transfer.Align();
}
} // namespace Tarne
