/*
 * Builds meshes in plain arrays: simple shapes, a skinned figure made of tubes, and skins made of
 * boxes. The shape generators add vertices and triangles through AddVertex, AddTriangle and
 * AddQuad, and ComputeTangents runs last because it needs the finished triangles. FillMesh and
 * FillSkinnedMesh then copy the arrays into an engine Mesh. Positions, normals, UVs and tangents
 * are parallel arrays, as are the weights and bone indices of a skin, so each vertex needs an
 * entry in all of them.
 */
#include "Tools/MeshGenerator/MeshGenerator.h"

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Utilities/MathConstants.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Tarne
{
namespace
{
// A zero vector comes back as zero instead of dividing by zero; ComputeTangents relies on this to
// notice a missing tangent.
Vector3f Normalized(const Vector3f& v)
{
    const float length = std::sqrt(Dot(v, v));
    return length > 0.0f ? v / length : Vector3f(0, 0, 0);
}

// The only place where the shape generators and the hero body add a vertex, which keeps the three
// arrays the same length. Tangents are filled in later by ComputeTangents. Returns the new
// vertex's index.
uint32_t AddVertex(GeneratedMesh& mesh, const Vector3f& position, const Vector3f& normal, const Vector2f& uv)
{
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
    mesh.uvs.push_back(uv);
    return uint32_t(mesh.positions.size() - 1);
}

// Adds the triangle wound outward (along its vertices' normals); zero-area triangles are dropped.
void AddTriangle(GeneratedMesh& mesh, uint32_t a, uint32_t b, uint32_t c)
{
    // The cross product is twice the triangle's area long, and its square is compared. Legs of
    // 0.01 give 1e-4, squared 1e-8, and are kept; legs of 0.0005 give 2.5e-7, squared 6.25e-14,
    // and are dropped. The limit is absolute, so very small shapes lose triangles.
    const Vector3f face = Cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
    if (Dot(face, face) <= 1e-12f)
        return;
    // The sum of the three normals stands for the outside. If the face points against it, swapping
    // two corners turns the winding round, so callers may pass corners in either direction.
    const Vector3f outward = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
    if (Dot(face, outward) < 0.0f)
        std::swap(b, c);
    mesh.triangles.insert(mesh.triangles.end(), {a, b, c});
}

// The corners must go round the edge of the quad, because it is split along a-c. If two
// neighbouring corners coincide, as at a sphere's pole, one half has no area and is dropped,
// leaving a single triangle.
void AddQuad(GeneratedMesh& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    AddTriangle(mesh, a, b, c);
    AddTriangle(mesh, a, c, d);
}

// Tangents along +u from the triangles' UV gradients, orthogonalised against the normals; w
// says whether +v runs along cross(normal, tangent) (+1) or against it (-1).
void ComputeTangents(GeneratedMesh& mesh)
{
    const size_t count = mesh.positions.size();
    std::vector<Vector3f> alongU(count, Vector3f(0, 0, 0)), alongV(count, Vector3f(0, 0, 0));
    // Written as t + 2 < size so that an empty list does not wrap the unsigned count.
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3)
    {
        const uint32_t i[3] = {mesh.triangles[t], mesh.triangles[t + 1], mesh.triangles[t + 2]};
        const Vector3f e1 = mesh.positions[i[1]] - mesh.positions[i[0]];
        const Vector3f e2 = mesh.positions[i[2]] - mesh.positions[i[0]];
        const float s1 = mesh.uvs[i[1]].x - mesh.uvs[i[0]].x, s2 = mesh.uvs[i[2]].x - mesh.uvs[i[0]].x;
        const float t1 = mesh.uvs[i[1]].y - mesh.uvs[i[0]].y, t2 = mesh.uvs[i[2]].y - mesh.uvs[i[0]].y;
        // Twice the signed area of the triangle in UV space. Near zero the UVs give no direction,
        // and the division below would blow up, so the triangle adds nothing.
        const float det = s1 * t2 - s2 * t1;
        if (std::fabs(det) < 1e-12f)
            continue;
        const float r = 1.0f / det;
        // Solves e1 = s1 * u + t1 * v and e2 = s2 * u + t2 * v for the directions in which the UVs
        // grow. With e1 = (2, 0, 0) over UV (1, 0) and e2 = (0, 0, 3) over UV (0, 1), det is 1, u
        // is (2, 0, 0) and v is (0, 0, 3).
        const Vector3f u = (e1 * t2 - e2 * t1) * r;
        const Vector3f v = (e2 * s1 - e1 * s2) * r;
        // Summed without normalising, so each vertex blends the gradients of the triangles that
        // share it.
        for (uint32_t k : i)
        {
            alongU[k] += u;
            alongV[k] += v;
        }
    }
    mesh.tangents.resize(count);
    for (size_t k = 0; k < count; ++k)
    {
        const Vector3f& n = mesh.normals[k];
        // Removes the part along the normal, which leaves the tangent in the surface.
        Vector3f t = Normalized(alongU[k] - n * Dot(n, alongU[k]));
        // Zero means that no triangle gave a usable gradient. Any direction across the normal will
        // do then; the helper axis changes to X when the normal is close to Y, where the cross
        // product would almost vanish.
        if (Dot(t, t) == 0.0f)
            t = Normalized(Cross(std::fabs(n.y) < 0.99f ? Vector3f(0, 1, 0) : Vector3f(1, 0, 0), n));
        const float w = Dot(Cross(n, t), alongV[k]) < 0.0f ? -1.0f : 1.0f;
        mesh.tangents[k] = Vector4f(t.x, t.y, t.z, w);
    }
}

// Each face has four vertices of its own, 24 in all, because faces that meet at a corner differ in
// normal and UV.
void GenerateCube(GeneratedMesh& mesh, float size)
{
    const float h = size * 0.5f;
    const Vector3f normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3f& n : normals)
    {
        // The face's up direction: Y on the sides, Z on the top and bottom, where Y would be
        // parallel to the normal and make u zero.
        const Vector3f v = std::fabs(n.y) > 0.5f ? Vector3f(0, 0, 1) : Vector3f(0, 1, 0);
        const Vector3f u = Cross(n, v);
        const Vector3f centre = n * h;
        // For size 1 and the +X face, h is 0.5, v is (0, 1, 0) and u is (0, 0, 1), so this corner
        // is (0.5, -0.5, -0.5). Since u x v points along -n, AddTriangle reverses both triangles
        // of each face.
        const uint32_t a = AddVertex(mesh, centre - u * h - v * h, n, Vector2f(0, 0));
        const uint32_t b = AddVertex(mesh, centre + u * h - v * h, n, Vector2f(1, 0));
        const uint32_t c = AddVertex(mesh, centre + u * h + v * h, n, Vector2f(1, 1));
        const uint32_t d = AddVertex(mesh, centre - u * h + v * h, n, Vector2f(0, 1));
        AddQuad(mesh, a, b, c, d);
    }
}

// Latitude rings from the top pole down; ring i sits at polar angle pi * i / rings and is moved
// up or down by yOffset(i) (a capsule's hemispheres). v runs from 0 at the bottom to 1 at the top.
template <class Offset>
void GenerateRings(GeneratedMesh& mesh, float radius, int segments, const std::vector<float>& polar, Offset yOffset,
                   float bottom, float top)
{
    // Indices below are offset by this, so rings can be added to a mesh that already has vertices.
    const uint32_t first = uint32_t(mesh.positions.size());
    for (size_t i = 0; i < polar.size(); ++i)
    {
        const float theta = polar[i];
        // The last vertex of a ring repeats the first position with u = 1 instead of 0. Sharing
        // one vertex would squeeze the whole texture backwards into the last segment.
        for (int j = 0; j <= segments; ++j)
        {
            const float phi = 2.0f * kPI * float(j) / float(segments);
            const Vector3f n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            Vector3f p = n * radius;
            // Only the position moves; the normal stays that of the sphere, which keeps the
            // shading of a capsule smooth where it meets the cylinder.
            p.y += yOffset(i);
            AddVertex(mesh, p, n, Vector2f(float(j) / float(segments), (p.y - bottom) / (top - bottom)));
        }
    }
    const uint32_t stride = uint32_t(segments + 1);
    for (uint32_t i = 0; i + 1 < polar.size(); ++i)
        for (uint32_t j = 0; j < uint32_t(segments); ++j)
        {
            const uint32_t a = first + i * stride + j;
            // In the pole rows one edge of the quad shrinks to a point, and AddTriangle drops that
            // half. A sphere of 4 rings and 8 segments has 5 * 9 = 45 vertices and 64 - 16 = 48
            // triangles.
            AddQuad(mesh, a, a + 1, a + stride + 1, a + stride);
        }
}

void GenerateSphere(GeneratedMesh& mesh, const MeshShape& shape)
{
    // One more angle than there are rings, since both poles count: 2 rings give 0, pi/2 and pi.
    std::vector<float> polar;
    for (int i = 0; i <= shape.rings; ++i)
        polar.push_back(kPI * float(i) / float(shape.rings));
    GenerateRings(mesh, shape.radius, shape.segments, polar, [](size_t) { return 0.0f; }, -shape.radius,
                  shape.radius);
}

void GenerateCapsule(GeneratedMesh& mesh, const MeshShape& shape)
{
    // Integer division: 5 rings give 2 per hemisphere, the same as 4.
    const int half = std::max(1, shape.rings / 2);
    // How far each hemisphere's centre lies from the middle. Height 2 and radius 0.5 give 0.5, so
    // the top is at 1. A height below twice the radius gives 0, and the capsule becomes a sphere.
    const float shift = std::max(0.0f, shape.height * 0.5f - shape.radius);
    std::vector<float> polar;
    for (int i = 0; i <= half; ++i)
        polar.push_back(kHalfPI * float(i) / float(half));
    // Rings before this index move up and the rest move down. With a shift of 0 the two equator
    // rings coincide, and the quads between them are dropped as having no area.
    const size_t upper = polar.size();
    // The equator twice: once for each hemisphere, the cylinder between them.
    for (int i = 0; i <= half; ++i)
        polar.push_back(kHalfPI + kHalfPI * float(i) / float(half));
    const float top = shift + shape.radius;
    GenerateRings(mesh, shape.radius, shape.segments, polar,
                  [&](size_t i) { return i < upper ? shift : -shift; }, -top, top);
}

void GenerateCylinder(GeneratedMesh& mesh, const MeshShape& shape)
{
    const float h = shape.height * 0.5f;
    // The side's vertices come in pairs from here: the top one of column j at side + 2 * j, the
    // bottom one right after it.
    const uint32_t side = uint32_t(mesh.positions.size());
    for (int j = 0; j <= shape.segments; ++j)
    {
        const float phi = 2.0f * kPI * float(j) / float(shape.segments);
        const Vector3f n(std::cos(phi), 0, std::sin(phi));
        const float u = float(j) / float(shape.segments);
        AddVertex(mesh, n * shape.radius + Vector3f(0, h, 0), n, Vector2f(u, 1));
        AddVertex(mesh, n * shape.radius - Vector3f(0, h, 0), n, Vector2f(u, 0));
    }
    // Top, next top, next bottom, bottom: this order goes round the quad, as AddQuad needs.
    for (uint32_t j = 0; j < uint32_t(shape.segments); ++j)
        AddQuad(mesh, side + 2 * j, side + 2 * j + 2, side + 2 * j + 3, side + 2 * j + 1);
    // The caps don't reuse the side's vertices, because their normals point up or down and their
    // UVs form a disc.
    for (float y : {h, -h})
    {
        const Vector3f n(0, y > 0 ? 1.0f : -1.0f, 0);
        const uint32_t centre = AddVertex(mesh, Vector3f(0, y, 0), n, Vector2f(0.5f, 0.5f));
        for (int j = 0; j <= shape.segments; ++j)
        {
            const float phi = 2.0f * kPI * float(j) / float(shape.segments);
            // Maps the rim to a circle of radius 0.5 around the middle of the texture.
            AddVertex(mesh, Vector3f(std::cos(phi) * shape.radius, y, std::sin(phi) * shape.radius), n,
                      Vector2f(0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)));
        }
        // A fan around the centre, whose rim starts at centre + 1. Both caps use the same order,
        // and AddTriangle reverses whichever one faces the wrong way.
        for (uint32_t j = 0; j < uint32_t(shape.segments); ++j)
            AddTriangle(mesh, centre, centre + 1 + j, centre + 2 + j);
    }
}

// A flat grid around the origin, facing +Y. Size 10 with 2 cells puts the vertices at -5, 0 and 5
// on each axis, 3 * 3 = 9 in all.
void GeneratePlane(GeneratedMesh& mesh, const MeshShape& shape)
{
    const int cells = std::max(1, shape.subdivisions);
    const uint32_t stride = uint32_t(cells + 1);
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
        {
            const float u = float(x) / float(cells), v = float(z) / float(cells);
            AddVertex(mesh, Vector3f((u - 0.5f) * shape.size, 0, (v - 0.5f) * shape.size), Vector3f(0, 1, 0),
                      Vector2f(u, v));
        }
    for (uint32_t z = 0; z < uint32_t(cells); ++z)
        for (uint32_t x = 0; x < uint32_t(cells); ++x)
        {
            // Vertices are stored row by row along x, so adding stride moves one row on in z.
            const uint32_t a = z * stride + x;
            AddQuad(mesh, a, a + 1, a + stride + 1, a + stride);
        }
}
} // namespace

// The match is exact, including case. If the name is unknown, kind is left as it was.
bool MeshShapeFromName(const std::string& name, MeshShape::Kind& kind)
{
    static const std::pair<const char*, MeshShape::Kind> kNames[] = {{"cube", MeshShape::kCube},
                                                                     {"sphere", MeshShape::kSphere},
                                                                     {"capsule", MeshShape::kCapsule},
                                                                     {"cylinder", MeshShape::kCylinder},
                                                                     {"plane", MeshShape::kPlane}};
    for (const auto& [text, value] : kNames)
        if (name == text)
        {
            kind = value;
            return true;
        }
    return false;
}

GeneratedMesh GenerateMesh(const MeshShape& shape)
{
    // The counts are clamped in a copy, because the generators divide by them and fewer than 3
    // segments would enclose no volume. The largest plane has 251 * 251 = 63001 vertices.
    MeshShape s = shape;
    s.segments = std::clamp(s.segments, 3, 256);
    s.rings = std::clamp(s.rings, 2, 256);
    s.subdivisions = std::clamp(s.subdivisions, 1, 250);
    GeneratedMesh mesh;
    switch (s.kind)
    {
    case MeshShape::kCube:
        GenerateCube(mesh, s.size);
        break;
    case MeshShape::kSphere:
        GenerateSphere(mesh, s);
        break;
    case MeshShape::kCapsule:
        GenerateCapsule(mesh, s);
        break;
    case MeshShape::kCylinder:
        GenerateCylinder(mesh, s);
        break;
    case MeshShape::kPlane:
        GeneratePlane(mesh, s);
        break;
    }
    ComputeTangents(mesh);
    return mesh;
}

void FillMesh(Mesh& mesh, const GeneratedMesh& generated)
{
    const uint32_t count = uint32_t(generated.positions.size());
    mesh.Clear(false);
    mesh.SetVertices(generated.positions.data(), count);
    mesh.SetNormals(generated.normals.data(), count);
    mesh.SetTangents(generated.tangents.data(), count);
    mesh.SetUv(0, generated.uvs.data(), count);
    // No sizes means that the whole list is one sub-mesh. Otherwise the sizes count indices, not
    // triangles, and cut the list into consecutive runs: sizes 36 and 72 start at 0 and 36.
    // Together they must not exceed the list.
    if (generated.subMeshSizes.empty())
        mesh.SetIndices(generated.triangles.data(), uint32_t(generated.triangles.size()), 0, kPrimitiveTriangles, 0);
    else
    {
        mesh.SetSubMeshCount(uint32_t(generated.subMeshSizes.size()));
        uint32_t first = 0;
        for (size_t s = 0; s < generated.subMeshSizes.size(); ++s)
        {
            mesh.SetIndices(generated.triangles.data() + first, generated.subMeshSizes[s], uint32_t(s), kPrimitiveTriangles, 0);
            first += generated.subMeshSizes[s];
        }
    }
    mesh.RecalculateBounds();
}

namespace
{
// The values are indices into the bones of GenerateHeroBody, which must add its bones in exactly
// this order. Each arm and leg is consecutive from its root, so code there reaches the next joint
// by adding 1.
enum HeroBone
{
    kHips, kSpine, kChest, kNeck, kHead, kJaw, kEyeL, kEyeR,
    kShoulderL, kUpperArmL, kLowerArmL, kHandL, kShoulderR, kUpperArmR, kLowerArmR, kHandR,
    kUpperLegL, kLowerLegL, kFootL, kToesL, kUpperLegR, kLowerLegR, kFootR, kToesR,
    kHeroBoneCount
};

// One tube of skin around a bone, from its joint to end: start blends with the parent bone, end
// with the child bone whose joint it reaches.
struct Tube
{
    int bone;
    Vector3f end;
    float radius;
    int parent; // -1: none to blend with
    int child;  // -1: none
    bool rounded; // radius closes toward both ends (the head)
};

// Each tube has 9 rings of 8 + 1 vertices, 81 in all; the extra one closes the seam with u = 1.
constexpr int kTubeRings = 9;
constexpr int kTubeSides = 8;

using Influences = std::vector<std::pair<int, float>>;

// Keeps the four strongest influences and scales them to a sum of 1. Unused slots stay at bone 0
// with weight 0, which has no effect. The list must hold some positive weight, or the division has
// no meaning. It is taken by value because it is sorted here.
void AddInfluences(GeneratedSkinnedMesh& out, Influences influences)
{
    std::sort(influences.begin(), influences.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::array<float, 4> weights{};
    std::array<int32_t, 4> bones{};
    float sum = 0.0f;
    for (size_t k = 0; k < influences.size() && k < 4; ++k)
        sum += influences[k].second;
    for (size_t k = 0; k < influences.size() && k < 4; ++k)
    {
        bones[k] = influences[k].first;
        weights[k] = influences[k].second / sum;
    }
    out.weights.push_back(weights);
    out.boneIndices.push_back(bones);
}

// The influences of ring r of a tube: half and a quarter of the parent's at the first two rings,
// the same toward the child at the last two; the chest's top ring spreads over the neck and both
// shoulders (four bones) and the hips' bottom ring over both legs.
Influences RingInfluences(const Tube& tube, int ring)
{
    // From 0 at the bone's joint to 1 at the tube's end, in steps of 1/8.
    const float t = float(ring) / float(kTubeRings - 1);
    // These two rings are handled first because the chest has no child in its tube and the hips no
    // parent, so the general rule would give both rings entirely to their own bone.
    if (tube.bone == kChest && ring == kTubeRings - 1)
        return {{kChest, 0.4f}, {kNeck, 0.3f}, {kShoulderL, 0.15f}, {kShoulderR, 0.15f}};
    if (tube.bone == kHips && ring == 0)
        return {{kHips, 0.5f}, {kUpperLegL, 0.25f}, {kUpperLegR, 0.25f}};
    Influences influences;
    float own = 1.0f;
    // Ring 0 gives 0.5, ring 1 (t = 0.125) gives 0.25, and from ring 2 on the parent has no share.
    // The child's share mirrors this from the other end, so the two never overlap and the bone
    // itself keeps at least half.
    const float toParent = tube.parent >= 0 ? std::max(0.0f, 0.5f - 2.0f * t) : 0.0f;
    const float toChild = tube.child >= 0 ? std::max(0.0f, 0.5f - 2.0f * (1.0f - t)) : 0.0f;
    if (toParent > 0.0f)
        influences.push_back({tube.parent, toParent});
    if (toChild > 0.0f)
        influences.push_back({tube.child, toChild});
    own -= toParent + toChild;
    influences.push_back({tube.bone, own});
    return influences;
}
} // namespace

// Lays out the skeleton first, then wraps tubes around its bones, and finally adds one blend shape
// on the head. The shoulders, jaw and eyes have no tube of their own. There are 5 tubes for the
// trunk and 7 for each side, 19 in all, or 19 * 81 = 1539 vertices.
GeneratedSkinnedMesh GenerateHeroBody()
{
    GeneratedSkinnedMesh out;
    // Positions are in the space of the model, not relative to the parent; FillSkinnedMesh depends
    // on that for its bind poses.
    const auto bone = [&](const char* name, int parent, float x, float y, float z) {
        out.bones.push_back(GeneratedBone{name, parent, Vector3f(x, y, z)});
    };
    bone("Hips", -1, 0.0f, 1.0f, 0.0f);
    bone("Spine", kHips, 0.0f, 1.15f, 0.0f);
    bone("Chest", kSpine, 0.0f, 1.35f, 0.0f);
    bone("Neck", kChest, 0.0f, 1.55f, 0.0f);
    bone("Head", kNeck, 0.0f, 1.65f, 0.0f);
    bone("Jaw", kHead, 0.0f, 1.63f, 0.05f);
    bone("Eye.L", kHead, -0.035f, 1.74f, 0.09f);
    bone("Eye.R", kHead, 0.035f, 1.74f, 0.09f);
    // Finishes the whole left arm before the right one, to match HeroBone. The left side is at
    // negative x.
    for (int side = 0; side < 2; ++side)
    {
        const float s = side == 0 ? -1.0f : 1.0f;
        const bool left = side == 0;
        bone(left ? "Shoulder.L" : "Shoulder.R", kChest, 0.05f * s, 1.5f, 0.0f);
        const int shoulder = left ? kShoulderL : kShoulderR;
        bone(left ? "UpperArm.L" : "UpperArm.R", shoulder, 0.18f * s, 1.5f, 0.0f);
        bone(left ? "LowerArm.L" : "LowerArm.R", shoulder + 1, 0.46f * s, 1.5f, 0.0f);
        bone(left ? "Hand.L" : "Hand.R", shoulder + 2, 0.72f * s, 1.5f, 0.0f);
    }
    for (int side = 0; side < 2; ++side)
    {
        const float s = side == 0 ? -1.0f : 1.0f;
        const bool left = side == 0;
        const int upper = left ? kUpperLegL : kUpperLegR;
        bone(left ? "UpperLeg.L" : "UpperLeg.R", kHips, 0.1f * s, 0.95f, 0.0f);
        bone(left ? "LowerLeg.L" : "LowerLeg.R", upper, 0.1f * s, 0.5f, 0.0f);
        bone(left ? "Foot.L" : "Foot.R", upper + 1, 0.1f * s, 0.08f, 0.0f);
        bone(left ? "Toes.L" : "Toes.R", upper + 2, 0.1f * s, 0.04f, 0.14f);
    }

    // Reads the finished list, so it may only be used once the bones it is asked for have been
    // added.
    const auto at = [&](int b) { return out.bones[size_t(b)].position; };
    // Each tube normally ends at the joint of the next bone, so neighbouring tubes meet there and
    // blend over the same pair of bones. The head has no next joint and ends at a fixed offset, as
    // the hands and toes do below.
    std::vector<Tube> tubes = {
        {kHips, at(kSpine), 0.15f, -1, kSpine, false},
        {kSpine, at(kChest), 0.14f, kHips, kChest, false},
        {kChest, at(kNeck), 0.16f, kSpine, -1, false},
        {kNeck, at(kHead), 0.05f, kChest, kHead, false},
        {kHead, at(kHead) + Vector3f(0.0f, 0.25f, 0.0f), 0.11f, kNeck, -1, true},
    };
    for (int side = 0; side < 2; ++side)
    {
        const int shoulder = side == 0 ? kShoulderL : kShoulderR;
        const int upper = side == 0 ? kUpperLegL : kUpperLegR;
        const float s = side == 0 ? -1.0f : 1.0f;
        tubes.push_back({shoulder + 1, at(shoulder + 2), 0.05f, shoulder, shoulder + 2, false});
        tubes.push_back({shoulder + 2, at(shoulder + 3), 0.045f, shoulder + 1, shoulder + 3, false});
        tubes.push_back({shoulder + 3, at(shoulder + 3) + Vector3f(0.15f * s, 0.0f, 0.0f), 0.04f, shoulder + 2, -1, false});
        tubes.push_back({upper, at(upper + 1), 0.07f, kHips, upper + 1, false});
        tubes.push_back({upper + 1, at(upper + 2), 0.055f, upper, upper + 2, false});
        tubes.push_back({upper + 2, at(upper + 3), 0.045f, upper + 1, upper + 3, false});
        tubes.push_back({upper + 3, at(upper + 3) + Vector3f(0.0f, 0.0f, 0.07f), 0.035f, upper + 2, -1, false});
    }

    GeneratedMesh& mesh = out.mesh;
    for (const Tube& tube : tubes)
    {
        const Vector3f start = at(tube.bone);
        const Vector3f axis = Normalized(tube.end - start);
        // Two directions across the axis.
        const Vector3f helper = std::fabs(axis.y) < 0.9f ? Vector3f(0, 1, 0) : Vector3f(0, 0, 1);
        // The helper is Y unless the axis is nearly vertical, then Z, so this cross product stays
        // well away from zero. Both results are unit vectors, because axis and across are
        // perpendicular and of length 1.
        const Vector3f across = Normalized(Cross(helper, axis));
        const Vector3f other = Cross(axis, across);
        const uint32_t first = uint32_t(mesh.positions.size());
        for (int ring = 0; ring < kTubeRings; ++ring)
        {
            const float t = float(ring) / float(kTubeRings - 1);
            // For the rounded head the sine goes from 0.309 at the ends to 1 in the middle, so the
            // radius runs from about 0.034 to 0.11. The floor of 0.15 has no effect within that
            // range.
            const float radius = tube.rounded ? tube.radius * std::max(0.15f, std::sin(kPI * (0.1f + 0.8f * t)))
                                              : tube.radius;
            const Vector3f centre = start + (tube.end - start) * t;
            // Worked out once per ring, as all nine vertices of a ring share the same weights.
            const Influences influences = RingInfluences(tube, ring);
            for (int side = 0; side <= kTubeSides; ++side)
            {
                const float angle = 2.0f * kPI * float(side) / float(kTubeSides);
                const Vector3f normal = across * std::cos(angle) + other * std::sin(angle);
                AddVertex(mesh, centre + normal * radius, normal, Vector2f(float(side) / kTubeSides, t));
                // Has to follow each AddVertex, so that entry v of the weights belongs to vertex
                // v.
                AddInfluences(out, influences);
            }
        }
        constexpr uint32_t kRow = kTubeSides + 1;
        for (uint32_t ring = 0; ring + 1 < uint32_t(kTubeRings); ++ring)
            for (uint32_t side = 0; side < uint32_t(kTubeSides); ++side)
            {
                const uint32_t a = first + ring * kRow + side;
                AddQuad(mesh, a, a + 1, a + 1 + kRow, a + kRow);
            }
        // The smile: the front of the head's lower rings lifts at the corners of the mouth.
        if (tube.bone == kHead)
            for (int ring = 2; ring <= 3; ++ring)
                for (int side = 0; side <= kTubeSides; ++side)
                {
                    const uint32_t v = first + uint32_t(ring) * kRow + uint32_t(side);
                    const Vector3f& n = mesh.normals[v];
                    // The normal's z is the sine of the vertex's angle here, so only the vertices
                    // at 45, 90 and 135 degrees pass: three on each of the two rings, six in all.
                    // Only these are stored, each index with its delta at the same position.
                    if (n.z < 0.3f)
                        continue;
                    out.shape.vertices.push_back(v);
                    out.shape.deltas.emplace_back(n.x > 0.0f ? 0.012f : (n.x < 0.0f ? -0.012f : 0.0f), 0.015f, 0.0f);
                }
    }
    out.shape.name = "Smile";
    // Runs once over all the tubes; they share no vertices, so none affects another's tangents.
    ComputeTangents(mesh);
    return out;
}

// Attaches each box rigidly to one bone and groups the triangles by material slot. The boxes are
// all checked before anything is built from them, and a bad bone or slot throws.
GeneratedSkinnedMesh GenerateBoxSkin(const std::vector<GeneratedBone>& bones,
                                     const std::vector<GeneratedSkinBox>& boxes)
{
    GeneratedSkinnedMesh skin;
    skin.bones = bones;
    MeshShape unit;
    unit.kind = MeshShape::kCube;
    const GeneratedMesh cube = GenerateMesh(unit);
    int subMeshes = 1;
    for (const GeneratedSkinBox& box : boxes)
    {
        if (box.bone < 0 || static_cast<size_t>(box.bone) >= bones.size())
            throw std::runtime_error("a skin box names no bone of the rig");
        if (box.subMesh < 0 || box.subMesh >= kMaxSkinSubMeshes)
            throw std::runtime_error("a skin box's material slot is outside 0 to " + std::to_string(kMaxSkinSubMeshes - 1));
        // The highest slot decides the count: slots 0 and 2 give three sub-meshes, and the unused
        // one stays in place with size 0 so that the slot numbers still hold.
        subMeshes = std::max(subMeshes, box.subMesh + 1);
    }
    // Vertices in the boxes' order; triangles grouped by sub-mesh, each keeping that order.
    std::vector<std::vector<uint32_t>> triangles(static_cast<size_t>(subMeshes));
    for (const GeneratedSkinBox& box : boxes)
    {
        // The cube's indices start at 0, so each box shifts them by the vertices already added.
        const uint32_t base = static_cast<uint32_t>(skin.mesh.positions.size());
        for (size_t v = 0; v < cube.positions.size(); ++v)
        {
            // Scaling the axis-aligned cube leaves its face normals as they are.
            skin.mesh.positions.push_back(box.centre + Scale(cube.positions[v], box.size));
            skin.mesh.normals.push_back(cube.normals[v]);
            skin.mesh.tangents.push_back(cube.tangents[v]);
            skin.mesh.uvs.push_back(cube.uvs[v]);
            // Full weight on a single bone: the box follows it without bending.
            skin.weights.push_back({1.0f, 0.0f, 0.0f, 0.0f});
            skin.boneIndices.push_back({box.bone, 0, 0, 0});
        }
        for (uint32_t index : cube.triangles)
            triangles[static_cast<size_t>(box.subMesh)].push_back(base + index);
    }
    for (const std::vector<uint32_t>& group : triangles)
    {
        skin.mesh.triangles.insert(skin.mesh.triangles.end(), group.begin(), group.end());
        // A single group leaves the sizes empty, which FillMesh takes as one sub-mesh. With 36
        // indices per box, slots 0, 1, 0 give sizes 72 and 36.
        if (subMeshes > 1)
            skin.mesh.subMeshSizes.push_back(static_cast<uint32_t>(group.size()));
    }
    return skin;
}

// Adds the skinning data and the optional blend shape to what FillMesh sets. The vertices have to
// be in place first, since weights and shape refer to them by index.
void FillSkinnedMesh(Mesh& mesh, const GeneratedSkinnedMesh& generated)
{
    FillMesh(mesh, generated.mesh);
    std::vector<Matrix4x4f> bindPoses;
    for (const GeneratedBone& bone : generated.bones)
    {
        Matrix4x4f inverse;
        inverse.SetIdentity();
        // Elements 12 to 14 hold the translation. The bones have no rotation or scale at rest, so
        // negating the position is the full inverse: for hips at y = 1, a vertex at y = 1.15 lies
        // at 0.15 in the bone's space.
        inverse.m_Data[12] = -bone.position.x;
        inverse.m_Data[13] = -bone.position.y;
        inverse.m_Data[14] = -bone.position.z;
        bindPoses.push_back(inverse);
    }
    // Stored in the order of the bones, because the bone indices of the weights select from this
    // list.
    mesh.SetBindposes(bindPoses.data(), uint32_t(bindPoses.size()));
    std::vector<BoneInfluence> skin(generated.weights.size());
    for (size_t v = 0; v < skin.size(); ++v)
        for (int k = 0; k < 4; ++k)
        {
            skin[v].weight[k] = generated.weights[v][size_t(k)];
            skin[v].boneIndex[k] = generated.boneIndices[v][size_t(k)];
        }
    mesh.SetBoneWeights(skin.data(), uint32_t(skin.size()));

    const GeneratedBlendShape& source = generated.shape;
    if (source.vertices.empty())
        return;
    MeshBlendShape shape;
    shape.name = source.name;
    shape.vertexCount = uint32_t(source.vertices.size());
    std::vector<MeshBlendShapeVertex> vertices;
    for (size_t i = 0; i < source.vertices.size(); ++i)
    {
        MeshBlendShapeVertex vertex;
        vertex.vertex = source.deltas[i];
        vertex.index = int32_t(source.vertices[i]);
        vertices.push_back(vertex);
        // Widens the bounds to take in each delta, so they cover the offsets and not the positions
        // of the moved vertices.
        shape.aabbMinDelta = Min(shape.aabbMinDelta, source.deltas[i]);
        shape.aabbMaxDelta = Max(shape.aabbMaxDelta, source.deltas[i]);
    }
    mesh.SetBlendShapes({shape}, vertices);
}
} // namespace Tarne
