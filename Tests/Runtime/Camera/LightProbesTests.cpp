#include "Runtime/Camera/LightProbes.h"
#include "Runtime/Serialize/ObjectSerialization.h"
#include "Tests/Runtime/Camera/CameraTestEnvironment.h"
#include "Tests/Support/LightProbeSets.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace Tarne
{
namespace
{
using TestSupport::AddProbe;
using TestSupport::MakeInnerCell;
using TestSupport::MakeOuterCell;
using TestSupport::MakeProbeGrid;
using TestSupport::NewProbeSet;
using TestSupport::ProbeSet;

constexpr int kN = LightProbes::kCoefficientCount;

bool AllNonNegative(const Vector4f& w)
{
    return w.x >= 0.0f && w.y >= 0.0f && w.z >= 0.0f && w.w >= 0.0f;
}

float Sum(const Vector4f& w)
{
    return w.x + w.y + w.z + w.w;
}

void ExpectWeights(const Vector4f& actual, const Vector4f& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

// The unit corner tetrahedron (probes 1..4 carry coefficients 1..4) with one outer cell over the
// hull face opposite the origin, whose probes sweep along the given rays.
ProbeSet MakeCornerSet(const Vector3f rays[3], int quadraticMark = -2)
{
    ProbeSet owned = NewProbeSet();
    LightProbes& set = *owned;
    AddProbe(set, Vector3f(1, 0, 0), rays[0]);
    AddProbe(set, Vector3f(0, 1, 0), rays[1]);
    AddProbe(set, Vector3f(0, 0, 1), rays[2]);
    AddProbe(set, Vector3f(0, 0, 0));
    set.cells.push_back(MakeInnerCell(set, {0, 1, 2, 3}));
    // (v2 - v0) x (v1 - v0) must point away from the origin.
    set.cells.push_back(MakeOuterCell(set, {0, 2, 1}, quadraticMark));
    set.cells[0].neighbour[3] = 1;
    set.cells[1].neighbour[3] = 0;
    EXPECT_TRUE(set.Validate());
    return owned;
}

ProbeSet MakeCornerSetWithParallelRays()
{
    const Vector3f n = Normalize(Vector3f(1, 1, 1));
    const Vector3f rays[3] = {n, n, n};
    return MakeCornerSet(rays);
}

TEST(LightProbes, InnerCellWeightsAtVertexAndCentroid)
{
    ProbeSet owned = MakeCornerSetWithParallelRays();
    LightProbes& set = *owned;
    struct Case
    {
        Vector3f position;
        Vector4f weights;
        float coefficient; // probes carry 1..4
    } cases[] = {
        {Vector3f(0, 0, 0), Vector4f(0, 0, 0, 1), 4.0f},
        {Vector3f(0.25f, 0.25f, 0.25f), Vector4f(0.25f, 0.25f, 0.25f, 0.25f), 2.5f},
        {Vector3f(0, 1, 0), Vector4f(0, 1, 0, 0), 2.0f},
    };
    for (const Case& c : cases)
    {
        float sh[kN];
        int hint = 0;
        Vector4f weights;
        set.Interpolate(c.position, nullptr, sh, hint, weights);
        EXPECT_EQ(hint, 0);
        ExpectWeights(weights, c.weights);
        for (float value : sh)
            EXPECT_NEAR(value, c.coefficient, 1e-5f);
    }
}

TEST(LightProbes, WalkReachesContainingCellAndRendererCachesIt)
{
    ProbeSet owned = MakeProbeGrid(4, 3, 3);
    LightProbes& set = *owned;
    ASSERT_TRUE(set.Validate());
    const Vector3f target(3.7f, 2.2f, 2.6f);

    TestSupport::RendererObject object;
    Renderer& renderer = *object.renderer;
    float sh[kN];
    int hint = -1;
    Vector4f weights;
    set.Interpolate(target, &renderer, sh, hint, weights);
    ASSERT_GT(hint, 0);
    const int found = renderer.GetLastLightProbeTetrahedron();
    EXPECT_EQ(found, hint);
    EXPECT_TRUE(AllNonNegative(weights));
    EXPECT_NEAR(Sum(weights), 1.0f, 1e-5f);
    EXPECT_TRUE(AllNonNegative(set.GetCellWeights(target, hint)));

    // Probe i carries i + 1, so the blend reads back the weighted probe index; on this grid that
    // index is x + 5y + 20z + 1 at any point.
    const float expected = target.x + 5.0f * target.y + 20.0f * target.z + 1.0f;
    EXPECT_NEAR(sh[0], expected, 1e-3f);

    // A fresh query for the same renderer starts at its cached cell, which already contains the
    // point.
    int again = -1;
    set.Interpolate(target, &renderer, sh, again, weights);
    EXPECT_EQ(again, found);
    // An out-of-range hint without a renderer starts from cell 0 and finds the same cell.
    int fromStart = 12345;
    set.FindCell(target, fromStart, weights);
    EXPECT_EQ(fromStart, found);
}

TEST(LightProbes, WalkCrossesFaceOppositeSmallestWeight)
{
    // In the corner cell the weights of (x, y, z) are (x, y, z, 1 - x - y - z).
    struct Case
    {
        Vector3f position;
        int neighbour;
    } cases[] = {
        {Vector3f(0.3f, 0.3f, -0.5f), 2},
        {Vector3f(-0.5f, -0.5f, 0.2f), 1}, // w0 = w1: the later index
        {Vector3f(-0.2f, 0.1f, 0.1f), 0},
        {Vector3f(0.6f, 0.6f, 0.2f), 3},
    };
    for (const Case& c : cases)
    {
        ProbeSet owned = MakeCornerSetWithParallelRays();
        LightProbes& set = *owned;
        for (int i = 0; i < 4; ++i)
            set.cells[0].neighbour[i] = 100 + i; // out of range: the walk ends after one step
        int cell = 0;
        Vector4f weights;
        set.FindCell(c.position, cell, weights);
        EXPECT_EQ(cell, 100 + c.neighbour) << c.position.x << " " << c.position.y << " " << c.position.z;
    }
}

TEST(LightProbes, OuterCellBlendsItsThreeProbesOnly)
{
    ProbeSet owned = MakeCornerSetWithParallelRays();
    LightProbes& set = *owned;
    const Vector3f outside = Vector3f(0.5f, 0.3f, 0.2f) + Normalize(Vector3f(1, 1, 1)) * 0.7f;
    int hint = 1;
    Vector4f weights;
    float sh[kN];
    set.Interpolate(outside, nullptr, sh, hint, weights);
    EXPECT_EQ(hint, 1);
    // The point sits above (0.5, 0.3, 0.2) of the hull triangle along the common ray.
    ExpectWeights(weights, Vector4f(0.5f, 0.2f, 0.3f, 0.0f));
    EXPECT_NEAR(sh[0], 0.5f * 1.0f + 0.2f * 3.0f + 0.3f * 2.0f, 1e-5f);

    // On the hull's inner side the outer cell hands over to neighbour 3, the inner cell.
    const Vector3f inside(0.2f, 0.2f, 0.2f);
    ExpectWeights(set.GetOuterCellWeights(inside, 1), Vector4f(0, 0, 0, -1));
    hint = 1;
    set.Interpolate(inside, nullptr, sh, hint, weights);
    EXPECT_EQ(hint, 0);
}

TEST(LightProbes, CubicOuterCellFindsTheSweptTriangleThroughThePoint)
{
    // Rays spreading from the tetrahedron's centroid make the sweep's polynomial cubic.
    const Vector3f centre(0.25f, 0.25f, 0.25f);
    const Vector3f rays[3] = {Normalize(Vector3f(1, 0, 0) - centre), Normalize(Vector3f(0, 1, 0) - centre),
                              Normalize(Vector3f(0, 0, 1) - centre)};
    ProbeSet owned = MakeCornerSet(rays);
    LightProbes& set = *owned;
    ASSERT_EQ(set.cells[1].vertex[3], -1);
    struct Case
    {
        Vector3f position;
        Vector4f weights;
    } cases[] = {
        {Vector3f(1, 0, 0) + rays[0] * 2.0f, Vector4f(1, 0, 0, 0)},
        {(Vector3f(0, 1, 0) + rays[1] * 1.5f + Vector3f(0, 0, 1) + rays[2] * 1.5f) * 0.5f,
         Vector4f(0, 0.5f, 0.5f, 0)},
    };
    for (const Case& c : cases)
        ExpectWeights(set.GetOuterCellWeights(c.position, 1), c.weights, 1e-4f);
}

TEST(LightProbes, DegenerateRootsGiveFiniteWeights)
{
    // Rays meeting at (1, 1, 1): the swept triangle shrinks to that point at t = 1, a triple root
    // (Q = 0, R = 0) of the cubic, where the plain formula divides 0 by 0.
    {
        const Vector3f apex(1, 1, 1);
        const Vector3f rays[3] = {apex - Vector3f(1, 0, 0), apex - Vector3f(0, 1, 0), apex - Vector3f(0, 0, 1)};
        ProbeSet owned = MakeCornerSet(rays);
        LightProbes& set = *owned;
        ASSERT_EQ(set.cells[1].vertex[3], -1);
        ExpectWeights(set.GetOuterCellWeights(apex, 1), Vector4f(1 / 3.0f, 1 / 3.0f, 1 / 3.0f, 0));
    }
    // A quadratic cell without a real root keeps the hull triangle (t = 0).
    {
        ProbeSet owned = MakeCornerSetWithParallelRays();
        LightProbes& set = *owned;
        LightProbeTetrahedron& cell = set.cells[1];
        std::fill(std::begin(cell.matrix), std::end(cell.matrix), 0.0f);
        cell.matrix[9] = 1.0f;  // A
        cell.matrix[11] = 1.0f; // C: t² + 1 has no root
        cell.vertex[3] = -2;
        const Vector3f onHullPlane(0.2f, 0.3f, 0.5f);
        ExpectWeights(set.GetOuterCellWeights(onHullPlane + Vector3f(2, 0, 0), 1), Vector4f(0.2f, 0.5f, 0.3f, 0));
        // |A| and |B| both below the threshold: no root either.
        cell.matrix[9] = 0.0f;
        ExpectWeights(set.GetOuterCellWeights(onHullPlane, 1), Vector4f(0.2f, 0.5f, 0.3f, 0));
    }
}

TEST(LightProbes, SearchesThatEndWithoutACell)
{
    float sh[kN];
    Vector4f weights;
    // No cells at all.
    {
        ProbeSet emptyOwned = NewProbeSet();
        LightProbes& empty = *emptyOwned;
        int hint = 3;
        std::fill(std::begin(sh), std::end(sh), 9.0f);
        empty.Interpolate(Vector3f::zero, nullptr, sh, hint, weights);
        EXPECT_EQ(hint, -1);
        ExpectWeights(weights, Vector4f(0, 0, 0, 0));
        EXPECT_TRUE(std::all_of(std::begin(sh), std::end(sh), [](float v) { return v == 0.0f; }));
        int cell = 2;
        empty.FindCell(Vector3f::zero, cell, weights);
        EXPECT_EQ(cell, -1);
    }
    // A walk that leaves the set through a missing neighbour: zero coefficients, the renderer's
    // cached cell untouched.
    {
        ProbeSet owned = MakeCornerSetWithParallelRays();
        LightProbes& set = *owned;
        TestSupport::RendererObject object;
        object.renderer->SetLastLightProbeTetrahedron(1);
        int hint = 0;
        set.Interpolate(Vector3f(-1, 0.1f, 0.1f), object.renderer, sh, hint, weights);
        EXPECT_EQ(hint, -1);
        EXPECT_EQ(object.renderer->GetLastLightProbeTetrahedron(), 1);
        EXPECT_TRUE(std::all_of(std::begin(sh), std::end(sh), [](float v) { return v == 0.0f; }));
    }
    // Two cells that send the walk back and forth: it stops after as many steps as there are
    // cells, on the last cell visited, with that cell's weights clamped and renormalised.
    {
        ProbeSet owned = MakeProbeGrid(1, 1, 1);
        LightProbes& set = *owned;
        set.cells.resize(2);
        for (int i = 0; i < 4; ++i)
        {
            set.cells[0].neighbour[i] = 1;
            set.cells[1].neighbour[i] = 0;
        }
        const Vector3f far(5, -3, 2);
        TestSupport::RendererObject object;
        int hint = 0;
        set.Interpolate(far, object.renderer, sh, hint, weights);
        EXPECT_EQ(hint, 1);
        EXPECT_EQ(object.renderer->GetLastLightProbeTetrahedron(), 1);
        EXPECT_TRUE(AllNonNegative(weights));
        EXPECT_NEAR(Sum(weights), 1.0f, 1e-5f);
        Vector4f raw = set.GetCellWeights(far, 1);
        const float* r = &raw.x;
        const float* w = &weights.x;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(r[i] <= 0.0f, w[i] == 0.0f) << i;
        EXPECT_TRUE(std::isfinite(sh[0]));
    }
}
// The stored form keeps the four arrays as they were; a stored set whose arrays disagree or whose
// cell names a probe that is not there is refused when it wakes (logged, then empty), so the
// queries never read past its arrays.
TEST(LightProbes, StoredSetReadsBackAndADamagedOneIsRefused)
{
    ProbeSet grid = MakeProbeGrid(2, 1, 1);
    grid->SetName("Probes");
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*grid, bytes);
    ProbeSet read = NewProbeSet();
    ReadObjectFromVector(*read, bytes);
    read->AwakeFromLoad(0);
    EXPECT_EQ(read->positions, grid->positions);
    EXPECT_EQ(read->coefficients, grid->coefficients);
    EXPECT_EQ(read->hullRays, grid->hullRays);
    ASSERT_EQ(read->cells.size(), grid->cells.size());
    EXPECT_EQ(0, std::memcmp(read->cells.data(), grid->cells.data(), sizeof(LightProbeTetrahedron) * grid->cells.size()));

    const struct
    {
        const char* name;
        void (*damage)(LightProbes&);
    } kDamage[] = {
        {"a missing probe", [](LightProbes& set) { set.cells[3].vertex[1] = 99; }},
        {"short coefficients", [](LightProbes& set) { set.coefficients.pop_back(); }},
        {"a hull ray too few", [](LightProbes& set) { set.hullRays.pop_back(); }},
    };
    for (const auto& d : kDamage)
    {
        SCOPED_TRACE(d.name);
        ProbeSet damaged = MakeProbeGrid(1, 1, 1);
        damaged->SetName("Broken");
        d.damage(*damaged);
        WriteObjectToVector(*damaged, bytes);
        ProbeSet loaded = NewProbeSet();
        ReadObjectFromVector(*loaded, bytes);
        TestSupport::LogCapture log;
        loaded->AwakeFromLoad(0);
        EXPECT_TRUE(log.Contains("The light probe set Broken is damaged")) << log.Text();
        EXPECT_TRUE(loaded->cells.empty() && loaded->positions.empty() && loaded->coefficients.empty());
        float sh[kN];
        int hint = 0;
        Vector4f weights;
        loaded->Interpolate(Vector3f(0.5f, 0.5f, 0.5f), nullptr, sh, hint, weights);
        EXPECT_EQ(hint, -1);
    }
}
} // namespace
} // namespace Tarne
