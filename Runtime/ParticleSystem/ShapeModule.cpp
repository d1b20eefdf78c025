/*
 * Gives each new particle a start offset and a direction according to the emitter shape, and
 * computes the box those particles can reach. StartParticles picks a point and direction per shape
 * and hands them to Place, which applies scale and matrix and re-aims the velocity. Mesh shapes
 * sample a vertex and triangle cache that AttachToSystem fills through BuildMeshCache, so
 * attaching must come before mesh emission. All randomness comes from one sequential generator, so
 * the number and order of draws decide the result for a given seed.
 */
#include "Runtime/ParticleSystem/ShapeModule.h"

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Mesh/TriangleStrips.h"
#include "Runtime/ParticleSystem/InitialModule.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace Tarne
{
namespace
{
constexpr float kTwoPi = 6.2831855f;

float DiscAngle(float u)
{
    return (1.0f - u) * kTwoPi;
}
float DiscRadius(float u)
{
    // The square root spreads points evenly by area: the inner half of the radius holds a quarter
    // of the disc, and u = 0.75 gives exactly 0.5.
    return std::sqrt(1.0f - u);
}
Vector3f SpherePoint(float a, float b)
{
    // A uniform z gives a uniform spread over the sphere's surface, since slices of equal height
    // have equal area. For a = 0.25, z is 0.5 and the ring radius 0.866. The max below keeps
    // rounding from putting a negative number under the root.
    const float z = 1.0f - 2.0f * a;
    const float theta = DiscAngle(b);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return Vector3f(r * std::cos(theta), r * std::sin(theta), z);
}
Vector3f NormalizedOrZero(const Vector3f& v)
{
    const float m = Magnitude(v);
    // Vectors too short to have a usable direction become zero instead of being divided by almost
    // nothing. In Place such a direction makes the velocity zero.
    return m > 0.00001f ? v / m : Vector3f(0, 0, 0);
}
} // namespace

ShapeModule::ShapeModule() : ParticleSystemModule(true)
{
}

// Expects position and velocity of particle i to be set already: the offset is added to the
// position, and the velocity keeps only its speed while its direction is replaced. Emitter scale
// stretches the offset but not the direction.
void ShapeModule::Place(const ParticleSystemRunState& state, ParticleArrays& particles, const Matrix4x4f& matrix, int i,
                        Vector3f o, Vector3f d, bool randomize)
{
    if (randomize)
    {
        // Two named draws fix their order, which C++ leaves open for calls inside an argument
        // list.
        const float a = Draw();
        const float b = Draw();
        d = SpherePoint(a, b);
    }
    d = NormalizedOrZero(d);
    o = Vector3f(o.x * state.emitterScale.x, o.y * state.emitterScale.y, o.z * state.emitterScale.z);
    const Vector3f turned = matrix.MultiplyVector3(o);
    particles.position[i] += turned;
    const float s = Magnitude(particles.velocity[i]);
    particles.velocity[i] = matrix.MultiplyVector3(d * s);
    if (particles.hasRotationAxis)
    {
        // The axis is perpendicular to local Z and the direction. Its squared length is the
        // squared sine of the angle between them, so directions within about 5.7 degrees of Z fall
        // back to the offset, and then to Y. A box without random direction emits along Z and so
        // takes the fallback.
        Vector3f axis = Cross(Vector3f(0, 0, 1), d);
        if (SqrMagnitude(axis) <= 0.01f)
            axis = Cross(Vector3f(0, 0, 1), turned);
        if (SqrMagnitude(axis) <= 0.01f)
            axis = Vector3f(0, 1, 0);
        particles.rotationAxis[i] = Normalize(axis);
    }
}

// Needs non-empty vertex and triangle caches, which StartParticles checks first: an empty one
// would mean a modulo by zero or front() on an empty vector.
bool ShapeModule::SampleMesh(Vector3f& point, Vector3f& normal, ColorRGBA32& color)
{
    if (placementMode == kVertices)
    {
        // Vertices are picked without regard to area, so densely tessellated parts of the mesh
        // emit more.
        const CachedVertex& v = m_Vertices[random.NextUInt() % m_Vertices.size()];
        point = v.position;
        normal = v.normal;
        color = v.color;
        return true;
    }
    // Picks a triangle in proportion to its area by walking the running sum. With areas 3, 2 and
    // 1, a draw of 0.25 gives a target of 4.5; the sums go 3, 5, so the second is chosen. Having
    // the largest first keeps the walk short.
    const float target = (1.0f - Draw()) * m_TotalArea;
    // Stays the choice if rounding leaves the running sum just below the target.
    const CachedTriangle* chosen = &m_Triangles.front();
    float sum = 0.0f;
    for (const CachedTriangle& triangle : m_Triangles)
    {
        sum += triangle.area;
        if (sum >= target)
        {
            chosen = &triangle;
            break;
        }
    }
    float s = Draw(), t = Draw();
    // Folds the far half of the unit square back onto the triangle, which keeps the spread even: s
    // = 0.7, t = 0.6 become 0.3 and 0.4, leaving 0.3 for the third corner.
    if (s + t > 1.0f)
    {
        s = 1.0f - s;
        t = 1.0f - t;
    }
    const float w = 1.0f - s - t;
    float weight[3] = {s, t, w};
    if (placementMode == kEdges)
    {
        // Moves the point onto one edge by zeroing a corner's weight and giving half of it to each
        // of the others, so the sum stays 1. Weights 0.2, 0.3, 0.5 become 0, 0.4, 0.6 in the first
        // case.
        switch (random.NextUInt() % 3)
        {
        case 0:
            weight[0] = 0.0f, weight[1] = t + s / 2, weight[2] = w + s / 2;
            break;
        case 1:
            weight[0] = s + t / 2, weight[1] = 0.0f, weight[2] = w + t / 2;
            break;
        default:
            weight[0] = s + w / 2, weight[1] = t + w / 2, weight[2] = 0.0f;
            break;
        }
    }
    point = normal = Vector3f(0, 0, 0);
    float c[4] = {0, 0, 0, 0};
    for (int k = 0; k < 3; ++k)
    {
        const CachedVertex& v = m_Vertices[chosen->index[k]];
        point += v.position * weight[k];
        // The blended normal is generally shorter than unit length; Place normalises it.
        normal += v.normal * weight[k];
        const uint8_t bytes[4] = {v.color.r, v.color.g, v.color.b, v.color.a};
        for (int ch = 0; ch < 4; ++ch)
            c[ch] += static_cast<float>(bytes[ch]) / 255.0f * weight[k];
    }
    const auto toByte = [](float f) { return static_cast<uint8_t>(Clamp01(f) * 255.0f + 0.5f); };
    color = ColorRGBA32(toByte(c[0]), toByte(c[1]), toByte(c[2]), toByte(c[3]));
    return true;
}

// Handles the particles from fromIndex to the end of the arrays. The shape is the same for all of
// them, so the returns inside the switch end the whole call.
void ShapeModule::StartParticles(const ParticleSystemSettings&, const ParticleSystemRunState& state,
                                 ParticleArrays& particles, const Matrix4x4f& matrix, int fromIndex, float)
{
    const int count = particles.GetCount();
    const float alpha = angle / 360.0f * kTwoPi;
    const float sinA = std::sin(alpha), cosA = std::cos(alpha);
    const float R = radius;
    for (int i = fromIndex; i < count; ++i)
    {
        switch (type)
        {
        case kSphere:
        case kHemisphere:
        {
            const float a = Draw(), b = Draw(), c = Draw();
            // The cube root spreads points evenly through the volume: half the radius encloses an
            // eighth of it, and c = 0.125 gives 0.5.
            Vector3f o = SpherePoint(a, b) * (R * std::pow(c, 0.33333334f));
            // Mirroring the lower half upwards keeps the spread even without further draws.
            if (type == kHemisphere)
                o.z = std::fabs(o.z);
            Place(state, particles, matrix, i, o, o, randomDirection);
            break;
        }
        case kSphereShell:
        case kHemisphereShell:
        {
            const float a = Draw(), b = Draw();
            Vector3f o = SpherePoint(a, b) * R;
            if (type == kHemisphereShell)
                o.z = std::fabs(o.z);
            Place(state, particles, matrix, i, o, o, randomDirection);
            break;
        }
        case kCone:
        case kConeShell:
        {
            float px, py;
            if (type == kCone)
            {
                const float theta = DiscAngle(Draw());
                const float rho = DiscRadius(Draw());
                px = rho * std::cos(theta), py = rho * std::sin(theta);
            }
            else
            {
                const float theta = DiscAngle(Draw());
                const Vector3f p = NormalizedOrZero(Vector3f(std::cos(theta), std::sin(theta), 0));
                px = p.x, py = p.y;
            }
            // The direction leans outwards with the distance from the centre: straight along Z in
            // the middle, tilted by the full cone angle at the rim. With random direction a
            // second, independent disc point sets the lean.
            float qx = px, qy = py;
            if (randomDirection)
            {
                const float theta = DiscAngle(Draw());
                const float rho = DiscRadius(Draw());
                qx = rho * std::cos(theta), qy = rho * std::sin(theta);
            }
            // A cone's random direction stays inside the cone.
            Place(state, particles, matrix, i, Vector3f(R * px, R * py, 0), Vector3f(qx * sinA, qy * sinA, cosA),
                  false);
            break;
        }
        case kConeVolume:
        case kConeVolumeShell:
        {
            float px, py;
            const float theta = DiscAngle(Draw());
            if (type == kConeVolume)
            {
                const float rho = DiscRadius(Draw());
                px = rho * std::cos(theta), py = rho * std::sin(theta);
            }
            else
            {
                const Vector3f p = NormalizedOrZero(Vector3f(std::cos(theta), std::sin(theta), 0));
                px = p.x, py = p.y;
            }
            const Vector3f d(px * sinA, py * sinA, cosA);
            const float h = length * Draw();
            // The height is measured along the slanted direction rather than along Z, so the
            // volume widens away from the base.
            const Vector3f o = Vector3f(R * px, R * py, 0) + NormalizedOrZero(d) * h;
            Place(state, particles, matrix, i, o, d, randomDirection);
            break;
        }
        case kBox:
        {
            const float a = Draw(), b = Draw(), c = Draw();
            // Each draw blends from the positive face at 0 to the negative face at 1: with boxX =
            // 2, a = 0.25 gives 0.5.
            const Vector3f o((-boxX / 2) * a + (boxX / 2) * (1 - a), (-boxY / 2) * b + (boxY / 2) * (1 - b),
                             (-boxZ / 2) * c + (boxZ / 2) * (1 - c));
            Place(state, particles, matrix, i, o, Vector3f(0, 0, 1), randomDirection);
            break;
        }
        case kMesh:
        {
            // Without a usable mesh the particles keep the position and velocity they came with.
            if (m_ResolvedMesh == nullptr || m_Vertices.empty() || m_Triangles.empty())
                return;
            Vector3f point, normal;
            ColorRGBA32 sampled;
            SampleMesh(point, normal, sampled);
            Place(state, particles, matrix, i, point, normal, randomDirection);
            ColorRGBA32& c = particles.color[i];
            // Adding 1 lets a shift replace the division by 255: a sampled 255 leaves the channel
            // unchanged, 127 turns 200 into 100, and 0 gives 0.
            c = ColorRGBA32(static_cast<uint8_t>((c.r * (sampled.r + 1)) >> 8),
                            static_cast<uint8_t>((c.g * (sampled.g + 1)) >> 8),
                            static_cast<uint8_t>((c.b * (sampled.b + 1)) >> 8),
                            static_cast<uint8_t>((c.a * (sampled.a + 1)) >> 8));
            break;
        }
        default:
            return;
        }
    }
}

void ShapeModule::GetBounds(MinMaxAABB& box, const Vector3f& scale, float p, float q) const
{
    const float alpha = angle / 360.0f * kTwoPi;
    const float sinA = std::sin(alpha), cosA = std::cos(alpha);
    const float R = radius;
    Vector3f smin = box.m_Min, smax = box.m_Max;
    switch (type)
    {
    case kSphere:
    case kSphereShell:
        smin = Vector3f(-R, -R, -R), smax = Vector3f(R, R, R);
        break;
    case kHemisphere:
    case kHemisphereShell:
        smin = Vector3f(-R, -R, 0), smax = Vector3f(R, R, R);
        break;
    case kCone:
    case kConeShell:
        smin = Vector3f(-R, -R, 0), smax = Vector3f(R, R, 0);
        break;
    case kConeVolume:
    case kConeVolumeShell:
    {
        // A rim particle moves out by length * sinA and up by length * cosA. Radius 1, length 5
        // and 25 degrees give a half width of about 3.11 and a height of about 4.53.
        const float w = R + length * sinA;
        smin = Vector3f(-w, -w, 0), smax = Vector3f(w, w, length * cosA);
        break;
    }
    case kBox:
        smin = Vector3f(-boxX / 2, -boxY / 2, -boxZ / 2), smax = Vector3f(boxX / 2, boxY / 2, boxZ / 2);
        break;
    case kMesh:
        if (m_ResolvedMesh != nullptr && m_ResolvedMesh->GetSubMeshCount() > 0)
        {
            const AABB& local = m_ResolvedMesh->GetSubMesh(0).localAABB;
            smin = local.m_Center - local.m_Extent, smax = local.m_Center + local.m_Extent;
        }
        else
        {
            smin = smax = Vector3f(0, 0, 0);
        }
        break;
    default:
        break;
    }
    smin = Vector3f(smin.x * scale.x, smin.y * scale.y, smin.z * scale.z);
    smax = Vector3f(smax.x * scale.x, smax.y * scale.y, smax.z * scale.z);

    Vector3f dmin, dmax;
    // Only the disc and rim cones keep random directions inside the cone. The volume cones let
    // Place randomise over the full sphere, so they count as other shapes here.
    const bool cone = type == kCone || type == kConeShell;
    if (randomDirection)
    {
        if (cone)
            dmin = Vector3f(-sinA, -sinA, 0), dmax = Vector3f(sinA, sinA, 1);
        else
            dmin = Vector3f(-1, -1, -1), dmax = Vector3f(1, 1, 1);
        // Random directions cover both signs, so a negative travel distance reaches as far as a
        // positive one.
        if (!cone)
            p = std::fabs(p), q = std::fabs(q);
    }
    else if (type == kSphere || type == kSphereShell || type == kMesh)
        dmin = Vector3f(-1, -1, -1), dmax = Vector3f(1, 1, 1);
    else if (type == kHemisphere || type == kHemisphereShell)
        dmin = Vector3f(-1, -1, 0), dmax = Vector3f(1, 1, 1);
    else if (type == kBox)
        dmin = Vector3f(0, 0, 0), dmax = Vector3f(0, 0, 1);
    else
        dmin = Vector3f(-sinA, -sinA, 0), dmax = Vector3f(sinA, sinA, 1);

    for (int k = 0; k < 3; ++k)
    {
        // q extends the start box while p is measured from the origin. A negative p swaps which
        // direction bound gives the minimum, so both products enter both lines.
        box.m_Min[k] = std::min({dmax[k] * p, dmin[k] * p, smin[k] + dmin[k] * q, smin[k]});
        box.m_Max[k] = std::max({smax[k], smax[k] + dmax[k] * q, dmin[k] * p, dmax[k] * p});
    }
}

void ShapeModule::AttachToSystem(ParticleSystem* system, const ParticleSystemSettings& settings)
{
    // The node leaves the previous mesh's user list before it is added to another.
    if (m_MeshUser != nullptr)
        m_MeshUser->Clear();
    if (system != nullptr && (m_MeshUser == nullptr || m_MeshUser->GetOwner() != system))
        m_MeshUser = std::make_unique<UserListNode>(system);
    m_ResolvedMesh = mesh;
    if (m_ResolvedMesh != nullptr && m_MeshUser != nullptr)
        m_ResolvedMesh->GetObjectUsers().AddUser(*m_MeshUser);
    BuildMeshCache();
    ResetSeed(settings);
}

// Clears the cache before any early return, so a failed build leaves it empty and StartParticles
// places nothing. Only the first submesh is used, as in GetBounds.
void ShapeModule::BuildMeshCache()
{
    m_Vertices.clear();
    m_Triangles.clear();
    m_TotalArea = 0.0f;
    if (m_ResolvedMesh == nullptr || m_ResolvedMesh->GetSubMeshCount() == 0)
        return;
    const Mesh& source = *m_ResolvedMesh;
    Mesh::TemporaryIndices indices;
    source.GetIndices(indices, 0);
    const int topology = source.GetSubMesh(0).topology;
    if (topology == kPrimitiveTriangleStrip)
    {
        Mesh::TemporaryIndices list;
        AppendStripAsTriangles(indices.data(), static_cast<uint32_t>(indices.size()), list);
        indices.swap(list);
    }
    else if (topology != kPrimitiveTriangles)
    {
        // Other topologies have no triangles to sample. Dropping the pointer makes emission and
        // bounds act as if no mesh were set, until AttachToSystem resolves it again.
        m_ResolvedMesh = nullptr;
        return;
    }
    const uint32_t vertexCount = source.GetVertexCount();
    // Defaults for absent channels: a zero normal leaves particles without velocity unless
    // directions are random, and white leaves their colour unchanged.
    std::vector<Vector3f> positions(vertexCount), normals(vertexCount, Vector3f(0, 0, 0));
    std::vector<ColorRGBA32> colors(vertexCount, ColorRGBA32(255, 255, 255, 255));
    if (vertexCount > 0)
    {
        source.GetVertices(positions.data());
        if (source.HasChannel(kShaderChannelNormal))
            source.GetNormals(normals.data());
        if (source.HasChannel(kShaderChannelColor))
            source.GetColors32(colors.data());
    }
    // Triangles naming a vertex the mesh does not have are left out: they would be read past the
    // position table.
    for (size_t k = 0; k + 2 < indices.size(); k += 3)
    {
        const uint32_t a = indices[k], b = indices[k + 1], c = indices[k + 2];
        if (a >= vertexCount || b >= vertexCount || c >= vertexCount)
            continue;
        const float area = Magnitude(Cross(positions[b] - positions[a], positions[c] - positions[a])) * 0.5f;
        m_Triangles.push_back({area, {static_cast<uint16_t>(a), static_cast<uint16_t>(b), static_cast<uint16_t>(c)}});
        m_TotalArea += area;
    }
    // A stable sort keeps equal areas in index order, so a given seed picks the same triangle
    // after each rebuild.
    std::stable_sort(m_Triangles.begin(), m_Triangles.end(),
                     [](const CachedTriangle& x, const CachedTriangle& y) { return x.area > y.area; });
    m_Vertices.resize(vertexCount);
    for (uint32_t v = 0; v < vertexCount; ++v)
        m_Vertices[v] = {positions[v], normals[v], colors[v]};
}

void ShapeModule::OnMeshDeleted()
{
    // The cached vertices stay, but this null pointer stops mesh emission and shrinks the mesh
    // bounds to the origin.
    m_ResolvedMesh = nullptr;
}

void ShapeModule::CheckConsistency()
{
    type = std::clamp(type, 0, 9);
    placementMode = std::clamp(placementMode, 0, 2);
    // The negated comparison is also true for NaN, which std::min would let through; the radius
    // line does the same.
    angle = !(angle >= 0.0f) ? 0.0f : std::min(angle, 90.0f);
    radius = !(radius > 0.01f) ? 0.01f : radius;
    length = std::max(length, 0.0f);
    boxX = std::max(boxX, 0.0f);
    boxY = std::max(boxY, 0.0f);
    boxZ = std::max(boxZ, 0.0f);
}

void ShapeModule::ResetSeed(const ParticleSystemSettings& settings)
{
    // A seed of 0 asks for an automatic one, so such systems do not repeat a fixed sequence.
    random.Seed(settings.randomSeed != 0 ? settings.randomSeed : NextAutomaticParticleSeed());
}
} // namespace Tarne
