#pragma once
// Our own small generator of simple shapes with normals, tangents (w = handedness) and UVs, for
// the sample project, the built-in meshes and tests. Shapes are centred on the origin, +Y up;
// every triangle is wound so that cross(p1 - p0, p2 - p0) points out of the shape.

#include "Runtime/Utilities/Vector2f.h"
#include "Runtime/Utilities/Vector3f.h"
#include "Runtime/Utilities/Vector4f.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tarne
{
class Mesh;

struct GeneratedMesh
{
    std::vector<Vector3f> positions;
    std::vector<Vector3f> normals;
    std::vector<Vector4f> tangents;
    std::vector<Vector2f> uvs;
    std::vector<uint32_t> triangles;
};

struct MeshShape
{
    enum Kind
    {
        kCube,
        kSphere,
        kCapsule,
        kCylinder,
        kPlane,
    };
    Kind kind = kCube;
    float size = 1.0f;   // cube edge, plane width and depth
    float radius = 0.5f; // sphere, capsule, cylinder
    float height = 2.0f; // capsule (overall), cylinder
    int segments = 24;   // around the Y axis
    int rings = 16;      // sphere and capsule latitude bands
    int subdivisions = 10; // plane cells a side
};

// False for an unknown name; names are "cube", "sphere", "capsule", "cylinder", "plane".
bool MeshShapeFromName(const std::string& name, MeshShape::Kind& kind);
GeneratedMesh GenerateMesh(const MeshShape& shape);

// Positions, normals, tangents, UVs and one triangle sub-mesh into mesh (bounds recomputed).
void FillMesh(Mesh& mesh, const GeneratedMesh& generated);
} // namespace Tarne
