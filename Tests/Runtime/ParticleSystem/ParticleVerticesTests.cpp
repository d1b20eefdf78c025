/*
 * Checks the vertices made from particles, for camera-dependent quads and for copied meshes. For
 * quads, BuildParticleDrawParams first condenses the renderer settings, view matrix, camera values
 * and sheet layout into draw parameters, and GenerateParticleVertices then writes four vertices
 * per particle from them. The parameters are a snapshot, so a test that changes the camera or
 * settings has to build them again. Most quad tests use an identity view, which lets the expected
 * corners be read straight from the particle positions.
 */
#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/ParticleSystem/ParticleVertices.h"
#include "Runtime/Utilities/AngleKernels.h"
#include "Runtime/Utilities/Quaternionf.h"
#include "Tests/Runtime/ParticleSystem/ParticleTestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace Tarne
{
namespace
{
Matrix4x4f Identity()
{
    Matrix4x4f m;
    m.SetIdentity();
    return m;
}

// Particles at the given positions with size, no rotation, at rest; the render data is the
// particles' own colour and size.
struct ParticleFixtureData
{
    ParticleArrays particles;
    std::vector<ColorRGBA32> colors;
    std::vector<float> sizes;
    // Filled with zeros but not linked to the render data; a test of sheet frames sets
    // renderData.frames itself.
    std::vector<float> frames;
    // Holds raw pointers into the vectors above, so they must not be resized after construction,
    // and a copy of this struct would still point into the original.
    ParticleRenderData renderData;

    ParticleFixtureData(const std::vector<Vector3f>& positions, float size)
    {
        const int n = int(positions.size());
        colors.assign(size_t(n), ColorRGBA32(200, 100, 50, 255));
        sizes.assign(size_t(n), size);
        frames.assign(size_t(n), 0.0f);
        // Reads colors[0], so at least one position is needed.
        TestSupport::FillParticles(particles, positions, size, colors[0]);
        renderData.colors = colors.data();
        renderData.sizes = sizes.data();
        renderData.capacity = n;
    }
};

ParticleCameraValues WideCamera()
{
    ParticleCameraValues camera;
    // With the default settings the limit is half the view's width at the particle's depth: 1.0e6
    // / 1000 × 0.5 = 500 per unit, or 2500 at the depth of 5 used in these tests.
    camera.farPlaneWidth = 1.0e6f; // no size limit in reach
    camera.farClip = 1000.0f;
    return camera;
}

void ExpectNear(const Vector3f& a, const Vector3f& b, float eps = 1e-5f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

TEST(ParticleVertices, FacingQuadOfSizeTwoHasItsCornersAndUvsClockwiseFromTopLeft)
{
    // The camera looks along -z, so z = -5 is five units in front of it. Size is the full edge
    // length, which puts the corners 1 to each side of the centre.
    ParticleFixtureData data({Vector3f(0, 0, -5)}, 2.0f);
    ParticleRendererSettings settings;
    ParticleDrawParams params;
    BuildParticleDrawParams(params, settings, Identity(), WideCamera(), 1, 1, false);
    ParticleVertex out[4];
    GenerateParticleVertices(params, settings, Identity(), Identity(), data.particles, data.renderData, out, 0, 1);
    const Vector3f corners[4] = {{-1, 1, -5}, {1, 1, -5}, {1, -1, -5}, {-1, -1, -5}};
    const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int k = 0; k < 4; ++k)
    {
        ExpectNear(out[k].position, corners[k]);
        EXPECT_EQ(out[k].u, uv[k][0]);
        EXPECT_EQ(out[k].v, uv[k][1]);
        // Without a sheet the next tile is the current one and the blend is zero, so a shader that
        // mixes the two gets the same texel.
        EXPECT_EQ(out[k].nextU, uv[k][0]);
        EXPECT_EQ(out[k].blend, 0.0f);
        EXPECT_EQ(out[k].color, ColorRGBA32(200, 100, 50, 255));
        // Normal direction 1: every normal is the camera's backward axis.
        ExpectNear(out[k].normal, Vector3f(0, 0, 1));
    }
}

TEST(ParticleVertices, SizeLimitFollowsDepthForPerspectiveAndIsFixedForOrthographic)
{
    ParticleRendererSettings settings;
    ParticleCameraValues camera;
    camera.farPlaneWidth = 2000.0f;
    camera.farClip = 1000.0f;
    ParticleDrawParams params;
    BuildParticleDrawParams(params, settings, Identity(), camera, 1, 1, false);
    // The view is 2000 / 1000 = 2 wide per unit of depth, and half of that is the limit. The slope
    // is negative because z is negative in front of the camera: at z = -10 the limit is -10 × -1 =
    // 10.
    EXPECT_FLOAT_EQ(params.sizeSlope, -1.0f);
    EXPECT_EQ(params.sizeOffset, 0.0f);

    ParticleFixtureData data({Vector3f(0, 0, -10), Vector3f(0, 0, -100)}, 25.0f);
    ParticleVertex out[8];
    GenerateParticleVertices(params, settings, Identity(), Identity(), data.particles, data.renderData, out, 0, 2);
    EXPECT_NEAR(out[1].position.x - out[0].position.x, 10.0f, 1e-4f); // limited to 10
    EXPECT_NEAR(out[5].position.x - out[4].position.x, 25.0f, 1e-4f); // under its limit of 100

    camera.orthographic = true;
    // Half the width of 8 gives a limit of 4 at both depths, so the size of 25 is cut to 4 for
    // each particle.
    camera.farPlaneWidth = 8.0f;
    BuildParticleDrawParams(params, settings, Identity(), camera, 1, 1, false);
    GenerateParticleVertices(params, settings, Identity(), Identity(), data.particles, data.renderData, out, 0, 2);
    EXPECT_NEAR(out[1].position.x - out[0].position.x, 4.0f, 1e-5f);
    EXPECT_NEAR(out[5].position.x - out[4].position.x, 4.0f, 1e-5f);
}

TEST(ParticleVertices, SheetFramesPickTheTileAndTheNextWithoutWrapping)
{
    struct Case
    {
        float frame;
        float blend;
        float u0, v0;         // vertex 0, current tile
        float nextU0, nextV0; // vertex 0, next tile
        float nextVB;         // vertex 2's next-tile v
    };
    // Frame times the 4 tiles of a 2 × 2 sheet gives tile and blend. 0.6 × 4 = 2.4 is tile 2,
    // bottom left, mixed 0.4 with tile 3. 0.9 × 4 = 3.6 is tile 3, mixed 0.6 with a tile 4 that
    // would open a third row, so its v runs from 0 down to -0.5.
    const Case cases[] = {
        {0.6f, 0.4f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f},
        // The bottom-right tile; the next one lies below the sheet.
        {0.9f, 0.6f, 0.5f, 0.5f, 0.0f, 0.0f, -0.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.frame);
        ParticleFixtureData data({Vector3f(0, 0, -5)}, 1.0f);
        data.frames[0] = c.frame;
        data.renderData.frames = data.frames.data();
        ParticleRendererSettings settings;
        ParticleDrawParams params;
        BuildParticleDrawParams(params, settings, Identity(), WideCamera(), 2, 2, true);
        ParticleVertex out[4];
        GenerateParticleVertices(params, settings, Identity(), Identity(), data.particles, data.renderData, out, 0, 1);
        EXPECT_NEAR(out[0].blend, c.blend, 1e-5f);
        EXPECT_FLOAT_EQ(out[0].u, c.u0);
        EXPECT_FLOAT_EQ(out[0].v, c.v0);
        EXPECT_FLOAT_EQ(out[0].nextU, c.nextU0);
        EXPECT_FLOAT_EQ(out[0].nextV, c.nextV0);
        EXPECT_FLOAT_EQ(out[2].nextV, c.nextVB);
    }
}

TEST(ParticleVertices, StretchedQuadAtRestHasNoAreaAndAMovingOneTrailsBehind)
{
    ParticleFixtureData data({Vector3f(0, 0, -5), Vector3f(0, 0, -5)}, 1.0f);
    data.particles.velocity[1] = Vector3f(2, 0, 0);
    ParticleRendererSettings settings;
    settings.m_RenderMode = kStretchedQuad;
    settings.m_VelocityScale = 0.5f;
    settings.m_LengthScale = 2.0f;
    ParticleDrawParams params;
    BuildParticleDrawParams(params, settings, Identity(), WideCamera(), 1, 1, false);
    ParticleVertex out[8];
    GenerateParticleVertices(params, settings, Identity(), Identity(), data.particles, data.renderData, out, 0, 2);
    // At rest there is no direction to stretch along, so the corners fall together in pairs and
    // the quad covers nothing, although the length scale alone would give it a length of 2.
    ExpectNear(out[0].position, out[1].position);
    ExpectNear(out[2].position, out[3].position);
    // Length |u| × velocity scale + size × length scale = 1 + 2, behind the motion along -x.
    EXPECT_NEAR(out[4].position.x - out[5].position.x, 3.0f, 1e-5f);
    EXPECT_NEAR(out[4].position.x, 0.0f, 1e-5f);
    // The width across the motion is the plain size. The absolute value leaves open which side
    // comes first.
    EXPECT_NEAR(std::fabs(out[4].position.y - out[7].position.y), 1.0f, 1e-5f);
}

TEST(ParticleVertices, AxisAlignedCornersLieOnTheAxesAtHalfTheSize)
{
    // FlatQuad with the identity view: right (-1, 0, 0), up (0, 0, 1).
    ParticleFixtureData data({Vector3f(0, 0, -5)}, 2.0f);
    ParticleRendererSettings settings;
    settings.m_RenderMode = kFlatQuad;
    ParticleDrawParams params;
    BuildParticleDrawParams(params, settings, Identity(), WideCamera(), 1, 1, false);
    ParticleVertex out[4];
    GenerateParticleVertices(params, settings, Identity(), Identity(), data.particles, data.renderData, out, 0, 1);
    // At angle 0 the corners are centre + right, + up, - right and - up, each times half the size.
    // That makes a diamond with diagonals of 2, unlike the facing quad, whose edges are 2 long.
    ExpectNear(out[0].position, Vector3f(-1, 0, -5));
    ExpectNear(out[1].position, Vector3f(0, 0, -4));
    ExpectNear(out[2].position, Vector3f(1, 0, -5));
    ExpectNear(out[3].position, Vector3f(0, 0, -6));
    // The normal faces along right × up.
    ExpectNear(out[0].normal, Vector3f(0, 1, 0));
}

// The rotated quads, particle by particle in the plain order of operations: the generators must
// give these bits exactly, across their angle blocks and with the size limit biting on some.
TEST(ParticleVertices, RotatedQuadsKeepTheBitsOfTheParticleByParticleSum)
{
    // Drawing starts at particle 7 and ends at 536, inside the 600, so an index that mixes up the
    // particle and its place in the output shows.
    constexpr int kCount = 600, kFirst = 7, kDrawn = 530;
    std::vector<Vector3f> positions;
    for (int i = 0; i < kCount; ++i)
        positions.push_back(Vector3f(float(i % 13) * 0.7f - 4.0f, float(i % 5) * -1.3f, -1.0f - float(i % 29)));
    ParticleFixtureData data(positions, 1.0f);
    for (int i = 0; i < kCount; ++i)
    {
        // Angles run from -60 to about 161 radians, so the sine and cosine are also tested many
        // turns away from zero, on both sides.
        data.particles.rotation[i] = float(i) * 0.37f - 60.0f;
        data.sizes[size_t(i)] = 0.05f + float(i % 11) * 0.9f;
        data.colors[size_t(i)] = ColorRGBA32(uint8_t(i), uint8_t(i * 7), 9, 200);
    }
    const float qx = 0.2f, qy = -0.3f, qz = 0.1f, qw = 0.9f;
    // The components do not make a unit quaternion (their squares sum to 0.95), so they are
    // divided by the length to get a pure rotation.
    const float qn = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    Matrix4x4f view;
    view.SetTR(Vector3f(1.5f, -2.0f, -3.0f), Quaternionf(qx / qn, qy / qn, qz / qn, qw / qn));
    Matrix4x4f inverseView;
    Matrix4x4f::InvertAffine(view, inverseView);
    ParticleCameraValues camera;
    camera.farPlaneWidth = 200.0f; // sizes beyond about depth / 10 are limited
    camera.farClip = 1000.0f;

    // A buffer at a 16-byte boundary and one a vertex past it (4 bytes off).
    for (const int mode : {int(kFacingQuad), int(kFlatQuad), int(kUprightQuad)})
        for (const size_t skew : {size_t(0), size_t(1)})
    {
        SCOPED_TRACE(testing::Message() << "mode " << mode << ", skew " << skew);
        ParticleRendererSettings settings;
        settings.m_RenderMode = mode;
        // A value between 0 and 1 keeps both parts of the normal in play, the fixed base and the
        // bend towards the corner.
        settings.m_NormalDirection = 0.3f;
        ParticleDrawParams params;
        BuildParticleDrawParams(params, settings, view, camera, 1, 1, false);
        std::vector<ParticleVertex> buffer(size_t(4 * kDrawn) + skew);
        ParticleVertex* out = buffer.data() + skew;
        GenerateParticleVertices(params, settings, view, inverseView, data.particles, data.renderData, out, kFirst,
                                 kDrawn);

        // The facing factor goes into the matrix before any direction is multiplied. Scaling the
        // product afterwards could round differently and break the comparison of bits.
        Matrix4x4f facing = inverseView;
        for (int k = 0; k < 3; ++k)
            for (int j = 0; j < 3; ++j)
                facing.Get(j, k) *= params.normalFacing;
        for (int n = 0; n < kDrawn; ++n)
        {
            const int i = kFirst + n;
            const Vector3f p = view.MultiplyPoint3(positions[size_t(i)]);
            // The limit applies to the full size and the halving comes after. At a view depth of
            // 20 the limit is 2, so a size of 9.05 gives h = 1.
            const float h = std::min(data.sizes[size_t(i)], p.z * params.sizeSlope + params.sizeOffset) * 0.5f;
            // The angles' own kernel: the sum, not the sine, is what this pins.
            float c, s;
            AngleKernels::SinCos(&data.particles.rotation[i], 1, &s, &c);
            // Two directions are enough, as the other two corners are their negatives. At angle 0
            // they are (-1, 1), top left, and (1, 1), top right.
            Vector3f dirA(s - c, s + c, 0.0f), dirB(s + c, c - s, 0.0f);
            if (mode != kFacingQuad)
            {
                dirA = params.axisRight * c + params.axisUp * s;
                dirB = params.axisUp * c - params.axisRight * s;
            }
            const Vector3f a = dirA * h, b = dirB * h;
            // The normals use the directions before they are multiplied by h, so the particle's
            // size has no effect on them.
            const Vector3f na = facing.MultiplyVector3(dirA), nb = facing.MultiplyVector3(dirB);
            const ColorRGBA32 color = data.colors[size_t(i)];
            const ParticleVertex expected[4] = {
                {p + a, params.normalBase + na, color, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f},
                {p + b, params.normalBase + nb, color, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f},
                {p - a, params.normalBase - na, color, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f},
                {p - b, params.normalBase - nb, color, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
            };
            // The output counts from the first drawn particle, so n indexes it while i indexes the
            // particles. The bytes are compared whole, and the first difference ends the test.
            ASSERT_EQ(std::memcmp(expected, &out[size_t(4 * n)], sizeof expected), 0) << "particle " << i;
        }
    }
}

TEST(ParticleVertices, NormalDirectionZeroBendsTheNormalsToTheCorners)
{
    ParticleFixtureData data({Vector3f(0, 0, -5)}, 2.0f);
    ParticleRendererSettings settings;
    settings.m_NormalDirection = 0.0f;
    ParticleDrawParams params;
    BuildParticleDrawParams(params, settings, Identity(), WideCamera(), 1, 1, false);
    ParticleVertex out[4];
    GenerateParticleVertices(params, settings, Identity(), Identity(), data.particles, data.renderData, out, 0, 1);
    // The normal points from the centre to its own corner and has unit length: (-1, 1) / √2 for
    // the top left one, and the opposite for vertex 2.
    ExpectNear(out[0].normal, Vector3f(-0.70710677f, 0.70710677f, 0));
    ExpectNear(out[2].normal, Vector3f(0.70710677f, -0.70710677f, 0));
}

TEST(ParticleVertices, UnknownAndMeshModesWriteNothing)
{
    ParticleFixtureData data({Vector3f(0, 0, -5)}, 2.0f);
    for (int mode : {int(kMeshCopy), 9, -1})
    {
        ParticleRendererSettings settings;
        settings.m_RenderMode = mode;
        ParticleDrawParams params;
        BuildParticleDrawParams(params, settings, Identity(), WideCamera(), 1, 1, false);
        ParticleVertex out[4];
        // A recognisable pattern, so that a write to the start of the buffer shows in the check
        // below.
        std::memset(out, 0x5A, sizeof(out));
        GenerateParticleVertices(params, settings, Identity(), Identity(), data.particles, data.renderData, out, 0, 1);
        EXPECT_EQ(reinterpret_cast<const uint8_t*>(out)[0], 0x5A);
    }
}

TEST(ParticleVertices, MeshCopyWithoutColoursTakesTheParticleColourAndScalesByTheSize)
{
    const float positions[2][3] = {{1, 0, 0}, {0, 1, 0}};
    const float normals[2][3] = {{0, 0, 1}, {0, 0, 1}};
    ParticleMeshSource source;
    source.vertexCount = 2;
    source.position = reinterpret_cast<const uint8_t*>(positions);
    source.positionStride = 12;
    source.normal = reinterpret_cast<const uint8_t*>(normals);
    source.normalStride = 12;
    // Called once the streams the mesh does have are set; it provides for those left out, here the
    // colours.
    FillParticleMeshDefaults(source);

    Matrix4x4f rotation, sized;
    // A quarter turn about y at (0, 0, -5), size 2.
    GetParticleMeshMatrices(Vector3f(0, 0, -5), Vector3f(0, 1, 0), 1.5707964f, 2.0f, rotation, sized);
    for (uint32_t mask : {0u, 2u, 0x22u})
    {
        SCOPED_TRACE(mask);
        std::vector<uint8_t> buffer(size_t(2 * ParticleMeshVertexSize(mask)));
        uint8_t* out = buffer.data();
        WriteMeshVertices(source, ColorRGBA32(200, 100, 50, 255), sized, rotation, mask, out);
        // The writer moves the pointer on as it goes, so ending exactly at the buffer's end shows
        // that it agrees with ParticleMeshVertexSize on the layout for this mask.
        ASSERT_EQ(out, buffer.data() + buffer.size());
        Vector3f p;
        std::memcpy(&p, buffer.data(), 12);
        ExpectNear(p, Vector3f(0, 0, -7));
        ColorRGBA32 c;
        // The colour follows the position at byte 12, or the normal at byte 24 when bit 2 of the
        // mask adds one. Copying the bytes out avoids reading through a pointer that may not be
        // aligned.
        std::memcpy(&c, buffer.data() + (mask & 2u ? 24 : 12), 4);
        EXPECT_EQ(c, ColorRGBA32(200, 100, 50, 255));
        if (mask & 2u)
        {
            Vector3f n;
            std::memcpy(&n, buffer.data() + 12, 12);
            ExpectNear(n, Vector3f(1, 0, 0)); // rotated, not scaled
        }
    }
}

TEST(ParticleVertices, MeshPickCoversEveryMeshAndOnlyThoseThereAre)
{
    int seen[3] = {0, 0, 0};
    for (uint32_t seed = 0; seed < 300; ++seed)
    {
        const int k = PickParticleMesh(seed, 3);
        ASSERT_GE(k, 0);
        ASSERT_LT(k, 3);
        ++seen[k];
    }
    for (int k = 0; k < 3; ++k)
        EXPECT_GT(seen[k], 50);
    EXPECT_EQ(PickParticleMesh(17, 1), 0);
}
} // namespace Tarne
