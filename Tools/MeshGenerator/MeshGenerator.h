#pragma once
// Our own small generator of simple shapes with normals, tangents (w = handedness) and UVs, for
// the sample project, the built-in meshes and tests. Shapes are centred on the origin, +Y up;
// every triangle is wound so that cross(p1 - p0, p2 - p0) points out of the shape.

#include "Runtime/Utilities/Vector2f.h"
#include "Runtime/Utilities/Vector3f.h"
#include "Runtime/Utilities/Vector4f.h"

#include <array>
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
    // Index counts of consecutive sub-meshes of triangles, which they sum to; empty: one sub-mesh.
    std::vector<uint32_t> subMeshSizes;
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

// Positions, normals, tangents, UVs and the triangle sub-meshes into mesh (bounds recomputed).
void FillMesh(Mesh& mesh, const GeneratedMesh& generated);

// A skinned character: its bones (named after the human bones, parents before children, placed
// in the bind pose as world positions with no rotation), up to four influences a vertex (largest
// weight first, summing to 1) and one blend shape of position deltas.
struct GeneratedBone
{
    std::string name;
    int parent; // -1 for the root
    Vector3f position;
};
struct GeneratedBlendShape
{
    std::string name;
    std::vector<uint32_t> vertices;
    std::vector<Vector3f> deltas;
};
struct GeneratedSkinnedMesh
{
    GeneratedMesh mesh;
    std::vector<std::array<float, 4>> weights;
    std::vector<std::array<int32_t, 4>> boneIndices;
    std::vector<GeneratedBone> bones;
    GeneratedBlendShape shape;
};

// "HeroBody": a figure about 1.9 high standing on y = 0, facing +z, arms out along x (left at -x),
// of tubes for the torso, neck, head, arms, hands, legs, feet and toes; 24 bones from "Hips" to
// "Toes.R", two- and four-bone weights across the joints, and the blend shape "Smile".
GeneratedSkinnedMesh GenerateHeroBody();
// A box rig's skin (the rigs of Game/Content/Rigs): one box per entry, centred and sized in the
// bind pose, every vertex bound wholly to the box's bone (an index into bones); no blend shape.
// Boxes go into the sub-mesh of their material slot (a figure's tones: body, trim, face), so
// that one skinned renderer draws every tone; sub-meshes up to the highest slot named exist, in
// slot order, an unnamed one empty.
struct GeneratedSkinBox
{
    int bone;
    Vector3f centre;
    Vector3f size;
    int subMesh = 0;
};
constexpr int kMaxSkinSubMeshes = 8;
// Throws std::runtime_error for a box whose bone is not among the bones or whose sub-mesh is
// outside 0 to kMaxSkinSubMeshes - 1.
GeneratedSkinnedMesh GenerateBoxSkin(const std::vector<GeneratedBone>& bones, const std::vector<GeneratedSkinBox>& boxes);
// FillMesh, then the bind poses, skin and blend shape (none when it has no vertices).
void FillSkinnedMesh(Mesh& mesh, const GeneratedSkinnedMesh& generated);
} // namespace Tarne
