#pragma once
// Turns particles into vertices. The four billboard modes write four view-space vertices per
// particle straight into the mapped dynamic buffer (the device's view matrix is swapped for
// identity around the draw); mesh copies are written per particle in the system's simulation
// space. The draw parameters are computed once per draw so the per-particle loops hold only the
// corner arithmetic: one generator per mode, no branch on the mode inside a loop.

#include "Runtime/ParticleSystem/ParticleArrays.h"
#include "Runtime/Utilities/ColorRGBA32.h"
#include "Runtime/Utilities/Matrix4x4f.h"
#include "Runtime/Utilities/Vector3f.h"

#include <cstdint>

namespace Tarne
{
struct ParticleRenderValues;
using ParticleRenderData = ParticleRenderValues;

enum ParticleRenderMode : int
{
    kFacingQuad = 0,
    kStretchedQuad = 1,
    kFlatQuad = 2,
    kUprightQuad = 3,
    kMeshCopy = 4,
};

enum ParticleSortMode : int
{
    kSortNone = 0,
    kSortByDistance = 1,
    kSortYoungestFirst = 2,
    kSortOldestFirst = 3,
};

// The serialized settings of a particle system renderer, with their defaults.
struct ParticleRendererSettings
{
    int m_RenderMode = kFacingQuad;
    // Share of the view width at the particle's depth.
    float m_MaxParticleSize = 0.5f;
    float m_CameraVelocityScale = 0.0f;
    float m_VelocityScale = 0.0f;
    float m_LengthScale = 2.0f;
    float m_SortingFudge = 0.0f;
    // 0 bends normals to the corners, 1 faces the camera.
    float m_NormalDirection = 1.0f;
    int m_SortMode = kSortNone;
};

// Billboard vertex: the dynamic buffer's layout for channel set 47 (position, normal, colour,
// texcoord0, tangent). The tangent channel carries the next sheet tile's uv and the blend.
struct ParticleVertex
{
    Vector3f position; // view space
    Vector3f normal;   // not normalised
    ColorRGBA32 color;
    float u, v;
    float nextU, nextV;
    float blend; // 0..1 from the current to the next tile
    float zero;
};
static_assert(sizeof(ParticleVertex) == 52);
constexpr uint32_t kParticleBillboardChannels = 47;
// Position, colour, texcoord0; mesh copies add the normal (2) and tangent (0x20) bits.
constexpr uint32_t kParticleMeshBaseChannels = 0x0D;

// What the generators read of the current camera.
struct ParticleCameraValues
{
    float farPlaneWidth = 0.0f; // world distance across the camera rect at the far clip distance
    float farClip = 1000.0f;
    bool orthographic = false;
    Vector3f velocity = Vector3f(0, 0, 0); // world space
};

struct ParticleDrawParams
{
    Matrix4x4f view; // restored on the device after each chunk
    Vector3f cameraVelocity = Vector3f(0, 0, 0); // view space
    const uint16_t* meshIndices[4] = {nullptr, nullptr, nullptr, nullptr};
    int meshIndexCounts[4] = {0, 0, 0, 0};
    int tilesX = 1;
    int tilesY = 1;
    // Size limit = view z × sizeSlope + sizeOffset.
    float sizeSlope = 0.0f;
    float sizeOffset = 0.0f;
    float tileCount = 1.0f;
    float invTilesX = 1.0f;
    float invTilesY = 1.0f;
    Vector3f axisRight = Vector3f(0, 0, 0); // view space, the two axis-aligned modes
    Vector3f axisUp = Vector3f(0, 0, 0);
    bool hasFrames = false;
    float normalFacing = 0.0f;
    Vector3f normalBase = Vector3f(0, 0, 0);
};

void BuildParticleDrawParams(ParticleDrawParams& params, const ParticleRendererSettings& settings,
                             const Matrix4x4f& view, const ParticleCameraValues& camera, int tilesX, int tilesY,
                             bool hasFrames);

// Writes 4 × count vertices for particles [first, first + count) to out, by m_RenderMode; mesh
// copies and unknown modes write nothing. mv = view × model, inverseView the view's affine inverse.
void GenerateParticleVertices(const ParticleDrawParams& params, const ParticleRendererSettings& settings,
                              const Matrix4x4f& mv, const Matrix4x4f& inverseView, const ParticleArrays& particles,
                              const ParticleRenderData& renderData, ParticleVertex* out, int first, int count);
void GenerateBillboards(const ParticleDrawParams& params, const Matrix4x4f& mv, const Matrix4x4f& inverseView,
                        const ParticleArrays& particles, const ParticleRenderData& renderData, ParticleVertex* out,
                        int first, int count);
void GenerateStretched(const ParticleDrawParams& params, const ParticleRendererSettings& settings,
                       const Matrix4x4f& mv, const Matrix4x4f& inverseView, const ParticleArrays& particles,
                       const ParticleRenderData& renderData, ParticleVertex* out, int first, int count);
void GenerateAxisAligned(const ParticleDrawParams& params, const Matrix4x4f& mv, const Matrix4x4f& inverseView,
                         const ParticleArrays& particles, const ParticleRenderData& renderData, ParticleVertex* out,
                         int first, int count);

// One mesh as the mesh-copy writer reads it. A channel the mesh lacks points at a constant with
// stride 0 (GetParticleMeshDefaults).
struct ParticleMeshSource
{
    int vertexCount = 0;
    const uint8_t* position = nullptr;
    int positionStride = 0;
    const uint8_t* normal = nullptr;
    int normalStride = 0;
    const uint8_t* tangent = nullptr;
    int tangentStride = 0;
    const uint8_t* color = nullptr;
    int colorStride = 0;
    const uint8_t* texcoord0 = nullptr;
    int texcoord0Stride = 0;
    int indexCount = 0;
    const uint16_t* indices = nullptr; // triangle list
};
// Points the channels that are null at their constants: normal and tangent zero, colour opaque
// white, texcoord (0, 0).
void FillParticleMeshDefaults(ParticleMeshSource& source);

// The mesh of n ≥ 1 usable meshes particle seed picks.
int PickParticleMesh(uint32_t seed, int meshCount);
// Mesh-copy vertex bytes: 24, 36 or 52 by the normal/tangent mask (0, 2, 0x22).
int ParticleMeshVertexSize(uint32_t normalTangentMask);
// Appends one particle's copy of source at out and advances out; mask 0x22, 2 or 0.
void WriteMeshVertices(const ParticleMeshSource& source, ColorRGBA32 particleColor, const Matrix4x4f& sizedMatrix,
                       const Matrix4x4f& rotationMatrix, uint32_t normalTangentMask, uint8_t*& out);
// The rotation-translation matrix of a mesh-mode particle and its copy with the 3 × 3 part scaled
// by size.
void GetParticleMeshMatrices(const Vector3f& position, const Vector3f& rotationAxis, float rotation, float size,
                             Matrix4x4f& rotationMatrix, Matrix4x4f& sizedMatrix);
} // namespace Tarne
