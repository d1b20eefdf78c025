#include "Tools/MeshGenerator/MeshGenerator.h"

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Utilities/MathConstants.h"

#include <algorithm>
#include <cmath>

namespace Tarne
{
namespace
{
Vector3f Normalized(const Vector3f& v)
{
    const float length = std::sqrt(Dot(v, v));
    return length > 0.0f ? v / length : Vector3f(0, 0, 0);
}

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
    const Vector3f face = Cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
    if (Dot(face, face) <= 1e-12f)
        return;
    const Vector3f outward = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
    if (Dot(face, outward) < 0.0f)
        std::swap(b, c);
    mesh.triangles.insert(mesh.triangles.end(), {a, b, c});
}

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
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3)
    {
        const uint32_t i[3] = {mesh.triangles[t], mesh.triangles[t + 1], mesh.triangles[t + 2]};
        const Vector3f e1 = mesh.positions[i[1]] - mesh.positions[i[0]];
        const Vector3f e2 = mesh.positions[i[2]] - mesh.positions[i[0]];
        const float s1 = mesh.uvs[i[1]].x - mesh.uvs[i[0]].x, s2 = mesh.uvs[i[2]].x - mesh.uvs[i[0]].x;
        const float t1 = mesh.uvs[i[1]].y - mesh.uvs[i[0]].y, t2 = mesh.uvs[i[2]].y - mesh.uvs[i[0]].y;
        const float det = s1 * t2 - s2 * t1;
        if (std::fabs(det) < 1e-12f)
            continue;
        const float r = 1.0f / det;
        const Vector3f u = (e1 * t2 - e2 * t1) * r;
        const Vector3f v = (e2 * s1 - e1 * s2) * r;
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
        Vector3f t = Normalized(alongU[k] - n * Dot(n, alongU[k]));
        if (Dot(t, t) == 0.0f)
            t = Normalized(Cross(std::fabs(n.y) < 0.99f ? Vector3f(0, 1, 0) : Vector3f(1, 0, 0), n));
        const float w = Dot(Cross(n, t), alongV[k]) < 0.0f ? -1.0f : 1.0f;
        mesh.tangents[k] = Vector4f(t.x, t.y, t.z, w);
    }
}

void GenerateCube(GeneratedMesh& mesh, float size)
{
    const float h = size * 0.5f;
    const Vector3f normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3f& n : normals)
    {
        const Vector3f v = std::fabs(n.y) > 0.5f ? Vector3f(0, 0, 1) : Vector3f(0, 1, 0);
        const Vector3f u = Cross(n, v);
        const Vector3f centre = n * h;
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
    const uint32_t first = uint32_t(mesh.positions.size());
    for (size_t i = 0; i < polar.size(); ++i)
    {
        const float theta = polar[i];
        for (int j = 0; j <= segments; ++j)
        {
            const float phi = 2.0f * kPI * float(j) / float(segments);
            const Vector3f n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            Vector3f p = n * radius;
            p.y += yOffset(i);
            AddVertex(mesh, p, n, Vector2f(float(j) / float(segments), (p.y - bottom) / (top - bottom)));
        }
    }
    const uint32_t stride = uint32_t(segments + 1);
    for (uint32_t i = 0; i + 1 < polar.size(); ++i)
        for (uint32_t j = 0; j < uint32_t(segments); ++j)
        {
            const uint32_t a = first + i * stride + j;
            AddQuad(mesh, a, a + 1, a + stride + 1, a + stride);
        }
}

void GenerateSphere(GeneratedMesh& mesh, const MeshShape& shape)
{
    std::vector<float> polar;
    for (int i = 0; i <= shape.rings; ++i)
        polar.push_back(kPI * float(i) / float(shape.rings));
    GenerateRings(mesh, shape.radius, shape.segments, polar, [](size_t) { return 0.0f; }, -shape.radius,
                  shape.radius);
}

void GenerateCapsule(GeneratedMesh& mesh, const MeshShape& shape)
{
    const int half = std::max(1, shape.rings / 2);
    const float shift = std::max(0.0f, shape.height * 0.5f - shape.radius);
    std::vector<float> polar;
    for (int i = 0; i <= half; ++i)
        polar.push_back(kHalfPI * float(i) / float(half));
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
    const uint32_t side = uint32_t(mesh.positions.size());
    for (int j = 0; j <= shape.segments; ++j)
    {
        const float phi = 2.0f * kPI * float(j) / float(shape.segments);
        const Vector3f n(std::cos(phi), 0, std::sin(phi));
        const float u = float(j) / float(shape.segments);
        AddVertex(mesh, n * shape.radius + Vector3f(0, h, 0), n, Vector2f(u, 1));
        AddVertex(mesh, n * shape.radius - Vector3f(0, h, 0), n, Vector2f(u, 0));
    }
    for (uint32_t j = 0; j < uint32_t(shape.segments); ++j)
        AddQuad(mesh, side + 2 * j, side + 2 * j + 2, side + 2 * j + 3, side + 2 * j + 1);
    for (float y : {h, -h})
    {
        const Vector3f n(0, y > 0 ? 1.0f : -1.0f, 0);
        const uint32_t centre = AddVertex(mesh, Vector3f(0, y, 0), n, Vector2f(0.5f, 0.5f));
        for (int j = 0; j <= shape.segments; ++j)
        {
            const float phi = 2.0f * kPI * float(j) / float(shape.segments);
            AddVertex(mesh, Vector3f(std::cos(phi) * shape.radius, y, std::sin(phi) * shape.radius), n,
                      Vector2f(0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)));
        }
        for (uint32_t j = 0; j < uint32_t(shape.segments); ++j)
            AddTriangle(mesh, centre, centre + 1 + j, centre + 2 + j);
    }
}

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
            const uint32_t a = z * stride + x;
            AddQuad(mesh, a, a + 1, a + stride + 1, a + stride);
        }
}
} // namespace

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
    mesh.SetIndices(generated.triangles.data(), uint32_t(generated.triangles.size()), 0, kPrimitiveTriangles, 0);
    mesh.RecalculateBounds();
}
} // namespace Tarne
