/*
 * Runs single particle modules on small hand-filled ParticleArrays and compares the arrays with
 * results worked out on paper. The settings and the run state are passed in: moveWithTransform
 * selects between the emitter's frame and world space, and localToWorld supplies the rotation
 * between them. Stepped updates add the effect of one time step, while procedural updates derive
 * the whole effect from a particle's age in one call. Most steps write into the arrays in place,
 * so the tests prepare the particles again wherever an earlier result would disturb the next one.
 * The mesh shape test goes through a whole ParticleSystem instead.
 */
#include "Tests/Runtime/ParticleSystem/ParticleTestEnvironment.h"

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Utilities/Quaternionf.h"
#include "Tests/Support/GameObjectTeardown.h"

#include <cmath>

namespace Tarne::TestSupport
{
namespace
{
// n particles at rest at the origin, start lifetime 2 and age age, seeds 1..n.
void Prepare(ParticleArrays& p, int n, float age = 0.0f)
{
    // Clears what an earlier step left behind. The seeds come out the same on each call, so a
    // random value drawn from the seed repeats after a new Prepare.
    p.Resize(n);
    for (int i = 0; i < n; ++i)
    {
        p.position[i] = p.velocity[i] = p.extraVelocity[i] = Vector3f(0, 0, 0);
        p.rotation[i] = 0;
        p.size[i] = 2;
        p.color[i] = ColorRGBA32(200, 200, 200, 200);
        p.seed[i] = uint32_t(i + 1);
        p.startLifetime[i] = 2;
        // lifetime holds the time left, not the age: age 0.5 of 2 leaves 1.5, a normalised age of
        // 0.25.
        p.lifetime[i] = 2 - age;
    }
}

Matrix4x4f Rotation(const Vector3f& axis, float degrees)
{
    Matrix4x4f m;
    // Half the angle in radians, as a quaternion needs: 90 degrees give pi / 4. The axis must have
    // length 1, or the quaternion is not a rotation.
    const float h = degrees * 3.14159265f / 360.0f;
    m.SetTR(Vector3f(0, 0, 0), Quaternionf(axis.x * std::sin(h), axis.y * std::sin(h), axis.z * std::sin(h), std::cos(h)));
    return m;
}

void ExpectNear(const Vector3f& a, const Vector3f& b, float tolerance = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}
} // namespace

using ParticleModules = ParticleFixture;

TEST_F(ParticleModules, InitialModuleStartValuesAndGravity)
{
    ParticleSystemSettings settings;
    ParticleSystemRunState state;
    InitialModule initial;
    // Negative lifetimes and sizes are raised to 0 at birth, whereas a negative rotation is a
    // valid angle and keeps its sign.
    initial.startLifetime.scalar = -1.0f;
    initial.startSize.scalar = -3.0f;
    initial.startRotation.scalar = -0.5f;
    ParticleArrays p;
    p.Resize(1);
    initial.StartParticles(settings, state, p, IdentityMatrix4x4(), 0, 0.0f);
    EXPECT_EQ(p.lifetime[0], 0.0f);
    EXPECT_EQ(p.size[0], 0.0f);
    EXPECT_EQ(p.rotation[0], -0.5f);
    ExpectNear(p.velocity[0], Vector3f(0, 0, 1));

    // Gravity 0 leaves velocity alone but clears the extra velocity.
    p.velocity[0] = Vector3f(1, 2, 3);
    p.extraVelocity[0] = Vector3f(4, 4, 4);
    initial.UpdateStep(settings, state, p, 0, 1, 0.1f);
    ExpectNear(p.velocity[0], Vector3f(1, 2, 3));
    ExpectNear(p.extraVelocity[0], Vector3f(0, 0, 0));

    // An emitter turned 90 degrees about x, simulating in its own frame.
    initial.gravityModifier = 2.0f;
    state.localToWorld = Rotation(Vector3f(1, 0, 0), 90);
    // World down, (0, -1, 0), seen from a frame turned 90 degrees about x is local +z. The
    // modifier 2 doubles 9.81 to 19.62.
    ExpectNear(initial.GetGravity(settings, state), Vector3f(0, 0, 9.81f * 2), 1e-3f);
    // A world-space system stores its velocities in world space, so gravity comes back without the
    // emitter's rotation.
    settings.moveWithTransform = false;
    ExpectNear(initial.GetGravity(settings, state), Vector3f(0, -9.81f * 2, 0), 1e-3f);
}

TEST_F(ParticleModules, InitialModuleSeeds)
{
    ParticleSystemSettings settings;
    settings.randomSeed = 42;
    InitialModule a, b, c, d;
    a.ResetSeed(settings);
    b.ResetSeed(settings);
    EXPECT_EQ(a.random.NextUInt(), b.random.NextUInt());
    // Seed 0 asks for a new seed on each reset, so two modules differ; with 42 they drew the same
    // first number.
    settings.randomSeed = 0;
    c.ResetSeed(settings);
    d.ResetSeed(settings);
    EXPECT_NE(c.random.NextUInt(), d.random.NextUInt());
}

TEST_F(ParticleModules, EmissionCounts)
{
    EmissionData data;
    data.rate.scalar = 10.0f;
    // Carries the unfinished fraction between calls and must be the same object throughout the
    // loop. Each step adds 10 * 0.05 = 0.5, so a whole particle is due at k = 1 and k = 3.
    EmissionState state;
    int spread = 0;
    const Vector3f still(0, 0, 0);
    // Rate 10 in steps of 0.05 s: one particle every second step.
    int total = 0;
    for (int k = 0; k < 4; ++k)
    {
        const int n = EmissionModule::Emit(data, state, spread, still, k * 0.05f, (k + 1) * 0.05f, 0.05f, 5.0f);
        EXPECT_EQ(n, k % 2) << k;
        // With no burst in play, the count to spread over the step equals the returned count.
        EXPECT_EQ(spread, n);
        total += n;
    }
    EXPECT_EQ(total, 2);

    struct BurstCase
    {
        // The step runs from one system time to the other within a cycle of 5 s. An end smaller
        // than the start means that the step wrapped, as with 4.99 to 0.01.
        float time;
        float from, to;
        int expected;
    } bursts[] = {
        {0.0f, 0.0f, 0.02f, 5},  // the first step
        {0.0f, 4.99f, 0.01f, 5}, // the wrap
        {5.0f, 4.97f, 4.99f, 0}, // at the cycle's end, no wrap: excluded
        {5.0f, 4.99f, 0.01f, 5}, // at the cycle's end in the wrapping step
    };
    for (const BurstCase& c : bursts)
    {
        EmissionData b;
        // Without a rate the returned count comes from the bursts alone.
        b.rate.scalar = 0.0f;
        b.burstSlots = 2;
        b.burstCount[0] = 5;
        b.burstTime[0] = c.time;
        b.burstCount[1] = 7;
        b.burstTime[1] = 100.0f; // never reached
        b.burstCount[2] = 9;     // beyond the slots in use
        // New for each case, so no fraction left by another case adds a particle.
        EmissionState s;
        EXPECT_EQ(EmissionModule::Emit(b, s, spread, still, c.from, c.to, 0.02f, 5.0f), c.expected) << c.time;
    }
    // By distance: a motionless emitter emits nothing, and bursts never fire.
    EmissionData distance;
    distance.type = 1;
    distance.burstSlots = 1;
    // A burst of 30 would stand out in both counts below if this emission type fired it.
    distance.burstCount[0] = 30;
    EmissionState s;
    EXPECT_EQ(EmissionModule::Emit(distance, s, spread, still, 0.0f, 0.1f, 0.1f, 5.0f), 0);
    // Speed 100 over 0.1 s covers 10 units, which gives 10 particles at the default rate of one
    // per unit.
    EXPECT_EQ(EmissionModule::Emit(distance, s, spread, Vector3f(0, 0, 100), 0.0f, 0.1f, 0.1f, 5.0f), 10);
}

TEST_F(ParticleModules, ShapeKinds)
{
    ParticleSystemSettings settings;
    ParticleSystemRunState state;
    ShapeModule shape;
    // A fixed seed makes the random placements below repeat from run to run.
    shape.random.Seed(3);
    ParticleArrays p;
    struct Case
    {
        int kind;
        float radius;
    } cases[] = {{ShapeModule::kSphereShell, 2.0f}, {ShapeModule::kHemisphere, 1.0f},
                 {ShapeModule::kHemisphereShell, 1.0f}, {ShapeModule::kCone, 1.0f}, {ShapeModule::kBox, 1.0f}};
    for (const Case& c : cases)
    {
        shape.type = c.kind;
        shape.radius = c.radius;
        // Angle 0 makes the cone's directions exactly +z, and boxZ = 0 flattens the box into a
        // plane, so both can be checked without a tolerance for depth.
        shape.angle = c.kind == ShapeModule::kCone ? 0.0f : 25.0f;
        shape.boxZ = 0.0f;
        for (int i = 0; i < 50; ++i)
        {
            Prepare(p, 1);
            // Speed 3 differs from a unit direction, so a shape that replaced the velocity instead
            // of turning it would be noticed.
            p.velocity[0] = Vector3f(0, 0, 3);
            shape.StartParticles(settings, state, p, IdentityMatrix4x4(), 0, 0.0f);
            const Vector3f o = p.position[0];
            // A particle born exactly at the origin has no outward direction, so its speed is
            // compared with itself and that case passes.
            EXPECT_NEAR(Magnitude(p.velocity[0]), o == Vector3f(0, 0, 0) ? Magnitude(p.velocity[0]) : 3.0f, 1e-4f);
            switch (c.kind)
            {
            case ShapeModule::kSphereShell:
                // A shell places particles on the surface, so the distance from the centre is the
                // radius itself and not merely at most the radius.
                EXPECT_NEAR(Magnitude(o), 2.0f, 1e-4f);
                EXPECT_NEAR(Dot(Normalize(o), Normalize(p.velocity[0])), 1.0f, 1e-4f); // outward
                break;
            case ShapeModule::kHemisphere:
            case ShapeModule::kHemisphereShell:
                EXPECT_GE(o.z, 0.0f);
                break;
            case ShapeModule::kCone: // angle 0: along +z from the base disc
                EXPECT_EQ(o.z, 0.0f);
                ExpectNear(p.velocity[0], Vector3f(0, 0, 3));
                break;
            case ShapeModule::kBox:
                EXPECT_EQ(o.z, 0.0f);
                // The box is centred on the origin: a width of 1 reaches 0.5 to either side.
                EXPECT_LE(std::fabs(o.x), 0.5f);
                break;
            }
        }
    }
    // A cone of 90 degrees moves every particle within the base plane, away from the axis.
    shape.type = ShapeModule::kCone;
    shape.angle = 90.0f;
    Prepare(p, 1);
    p.velocity[0] = Vector3f(0, 0, 1);
    shape.StartParticles(settings, state, p, IdentityMatrix4x4(), 0, 0.0f);
    EXPECT_NEAR(p.velocity[0].z, 0.0f, 1e-5f);
    EXPECT_GT(Dot(p.velocity[0], p.position[0]), 0.0f);
}

TEST_F(ParticleModules, ShapeMeshCacheDropsTrianglesPastTheVertices)
{
    // A mesh as a file may hold it: the second triangle names a vertex that no longer exists.
    Mesh* mesh = CreateObject<Mesh>();
    const Vector3f vertices[] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(5, 5, 0)};
    ASSERT_TRUE(mesh->SetVertices(vertices, 4));
    mesh->SetSubMeshCount(1);
    const uint32_t indices[] = {0, 1, 2, 0, 1, 3};
    // Has to come before the vertices shrink, while index 3 still names an existing vertex.
    ASSERT_TRUE(mesh->SetIndices(indices, 6, 0, kPrimitiveTriangles, 0));
    mesh->ResizeVertices(3, mesh->GetAvailableChannels());
    // Shrinking the vertices leaves the six indices in place, which is how the outdated index 3
    // gets to the shape module.
    ASSERT_EQ(mesh->GetSubMesh(0).indexCount, 6u);
    ParticleSystem* system = MakeSystem();
    system->shapeModule.type = ShapeModule::kMesh;
    system->shapeModule.placementMode = ShapeModule::kTriangles;
    system->shapeModule.mesh = mesh;
    // Builds the triangle cache from the mesh, so type, placement and mesh have to be set first.
    system->shapeModule.AttachToSystem(system, system->GetSettings());
    const auto& triangles = system->shapeModule.GetCachedTriangles();
    for (const auto& triangle : triangles)
        for (uint16_t index : triangle.index)
            EXPECT_LT(index, 3);
    // A right triangle with legs of 1 has area 0.5, so the total must match the number of
    // triangles that were kept.
    EXPECT_NEAR(system->shapeModule.GetTotalArea(), triangles.size() * 0.5f, 1e-5f);
    // Particles are born on the triangle, and a mesh without colours leaves theirs unchanged.
    system->shapeModule.enabled = true;
    system->Play(false);
    system->StartBatch(20, 0, 0.0f, 0.02f, 0);
    const ParticleArrays& p = system->GetParticles();
    for (int i = 0; i < p.GetCount(); ++i)
    {
        // The triangle's long side is the line x + y = 1, so points on it have sums between 0 and
        // 1. The dropped vertex (5, 5, 0) would allow sums up to 10.
        EXPECT_GE(p.position[i].x + p.position[i].y, -1e-5f);
        EXPECT_LE(p.position[i].x + p.position[i].y, 1.0f + 1e-5f);
        EXPECT_EQ(p.color[i].r, 255);
    }
    // The system still refers to the mesh, so its module is told before the mesh is destroyed.
    system->shapeModule.OnMeshDeleted();
    Object::DestroyAndUnregister(mesh);
}

TEST_F(ParticleModules, ForceAndVelocity)
{
    ParticleSystemSettings settings;
    ParticleSystemRunState state;
    ParticleArrays p;
    Prepare(p, 3, 0.5f);
    ForceModule force;
    force.x.scalar = 1.0f;
    // The other axes are set to 0 explicitly, because a new MinMaxCurve has the scalar 1 and would
    // push along them too.
    force.y.scalar = force.z.scalar = 0.0f;
    // A force changes velocity by force times step: 1 * 0.5 = 0.5, whatever the particle's seed.
    force.UpdateStep(settings, state, p, 0, 3, 0.5f);
    for (int i = 0; i < 3; ++i)
        ExpectNear(p.velocity[i], Vector3f(0.5f, 0, 0));
    // A world force on an emitter turned 180 degrees about y, simulating in its own frame.
    state.localToWorld = Rotation(Vector3f(0, 1, 0), 180);
    force.inWorldSpace = true;
    Prepare(p, 1);
    force.UpdateStep(settings, state, p, 0, 1, 1.0f);
    // World +x is -x in a frame turned by 180 degrees about y, and the velocity is stored in that
    // frame.
    ExpectNear(p.velocity[0], Vector3f(-1, 0, 0));

    // A random axis keeps its factor over a particle's life unless drawn per frame.
    ForceModule random;
    random.x.minMaxState = kMinMaxTwoScalars;
    random.x.minCurve.Assign(nullptr, nullptr);
    const Keyframe low(0, -1), high(0, 1);
    // The factor blends between the first keys -1 and 1, so the push may take either sign.
    random.x.minCurve.Assign(&low, &low + 1);
    random.x.maxCurve.Assign(&high, &high + 1);
    random.x.BuildCaches();
    random.y.scalar = random.z.scalar = 0.0f;
    random.y.BuildCaches();
    random.z.BuildCaches();
    state.localToWorld.SetIdentity();
    float previous = 0.0f;
    for (int step = 0; step < 3; ++step)
    {
        // The seed stays 1 and just the age changes, 0, 0.1 and 0.2. Equal pushes show that the
        // factor depends on the seed and not on the age.
        Prepare(p, 1, 0.1f * step);
        random.UpdateStep(settings, state, p, 0, 1, 1.0f);
        if (step > 0)
        {
            EXPECT_EQ(p.velocity[0].x, previous);
        }
        previous = p.velocity[0].x;
    }
    // The two updates below start from identical particles, so a difference can come only from a
    // new draw per update.
    random.randomizePerFrame = true;
    Prepare(p, 1);
    random.UpdateStep(settings, state, p, 0, 1, 1.0f);
    const float first = p.velocity[0].x;
    Prepare(p, 1);
    random.UpdateStep(settings, state, p, 0, 1, 1.0f);
    EXPECT_NE(p.velocity[0].x, first);

    // Velocity goes to the extra velocity, turned into world space for a world-space system.
    VelocityModule velocity;
    velocity.x.scalar = 1.0f;
    velocity.y.scalar = velocity.z.scalar = 0.0f;
    settings.moveWithTransform = false;
    state.localToWorld = Rotation(Vector3f(0, 1, 0), 90);
    Prepare(p, 1);
    velocity.UpdateStep(settings, state, p, 0, 1);
    // Turning 90 degrees about y takes the emitter's +x to world -z. The persistent velocity stays
    // 0, since this module writes to the extra velocity.
    ExpectNear(p.extraVelocity[0], Vector3f(0, 0, -1));
    ExpectNear(p.velocity[0], Vector3f(0, 0, 0));
}

TEST_F(ParticleModules, ProceduralIntegrals)
{
    ParticleSystemSettings settings;
    ParticleSystemRunState state;
    ParticleArrays p;
    // Lifetime 4 at normalised age 0.5 (age 2): a constant x velocity 2 moves it by 4.
    p.Resize(1);
    Prepare(p, 1);
    // Replaces the lifetimes set by Prepare: 4 in total with 2 left is age 2, the time used in the
    // sums below.
    p.startLifetime[0] = 4;
    p.lifetime[0] = 2;
    VelocityModule velocity;
    velocity.x.scalar = 2.0f;
    velocity.x.BuildCaches();
    // No time step is passed: the displacement follows from the age, as 2 * 2 = 4. Over normalised
    // age the integral is 2 * 0.5 and has to be multiplied by the lifetime 4.
    velocity.UpdateProcedural(settings, state, p);
    EXPECT_NEAR(p.position[0].x, 4.0f, 1e-4f);
    // A force flat at 3: velocity + 3 t and position + 3 t^2 / 2.
    ForceModule force;
    force.x.scalar = 3.0f;
    force.x.BuildCaches();
    force.y.scalar = force.z.scalar = 0.0f;
    force.y.BuildCaches();
    force.z.BuildCaches();
    // The velocity module has already moved the particle to x = 4, which would shift the force's
    // result.
    p.position[0] = p.velocity[0] = Vector3f(0, 0, 0);
    force.UpdateProcedural(settings, state, p);
    EXPECT_NEAR(p.velocity[0].x, 6.0f, 1e-4f);
    // Speed and distance agree because t and t^2 / 2 are both 2 at age 2. The double integral
    // scales with the lifetime squared: 3 * 0.125 * 16 = 6.
    EXPECT_NEAR(p.position[0].x, 6.0f, 1e-4f);
    // Rotation flat at w: rotation + w t.
    RotationModule rotation;
    rotation.curve.scalar = 1.5f;
    rotation.curve.BuildCaches();
    rotation.UpdateProcedural(p);
    EXPECT_NEAR(p.rotation[0], 3.0f, 1e-4f);
}

TEST_F(ParticleModules, ClampVelocity)
{
    ParticleSystemSettings settings;
    ParticleSystemRunState state;
    ParticleArrays p;
    ClampVelocityModule clamp;
    clamp.magnitude.scalar = 2.0f;
    struct Case
    {
        // The share of the excess over the limit 2 that one step removes. With 0.5, speed 5 goes
        // to 2 + 3 / 2 = 3.5, then 2.75, then 2.375; 1 clamps at once and 0 does nothing.
        float dampen;
        std::vector<float> speeds;
    } cases[] = {{1.0f, {2.0f, 2.0f}}, {0.5f, {3.5f, 2.75f, 2.375f}}, {0.0f, {5.0f, 5.0f}}};
    for (const Case& c : cases)
    {
        clamp.dampen = c.dampen;
        Prepare(p, 1);
        p.velocity[0] = Vector3f(0, 5, 0);
        for (float expected : c.speeds)
        {
            // Each step continues from the velocity the last one left, so the particle is not
            // prepared again inside this loop.
            clamp.UpdateStep(settings, state, p, 0, 1);
            EXPECT_NEAR(p.velocity[0].y, expected, 1e-5f) << c.dampen;
        }
    }
    // The extra velocity stays; the persistent velocity absorbs the change.
    clamp.dampen = 1.0f;
    Prepare(p, 1);
    p.velocity[0] = Vector3f(0, 1, 0);
    p.extraVelocity[0] = Vector3f(0, 4, 0);
    // The limit applies to the sum 1 + 4 = 5, which must become 2. With the extra part fixed at 4,
    // the persistent part ends at 2 - 4 = -2.
    clamp.UpdateStep(settings, state, p, 0, 1);
    ExpectNear(p.velocity[0], Vector3f(0, -2, 0));
    // Per axis, the sign stays.
    clamp.separateAxis = true;
    // x is cut from 3 to 1 in size, and y = 2 lies below its own limit of 100, so it is not scaled
    // along with x.
    clamp.x.scalar = 1.0f;
    clamp.y.scalar = clamp.z.scalar = 100.0f;
    Prepare(p, 1);
    p.velocity[0] = Vector3f(-3, 2, 0);
    clamp.UpdateStep(settings, state, p, 0, 1);
    ExpectNear(p.velocity[0], Vector3f(-1, 2, 0));
}

TEST_F(ParticleModules, ColorsSizesAndRotation)
{
    ParticleArrays p;
    Prepare(p, 2);
    p.velocity[0] = Vector3f(2, 0, 0);
    // Separate output colours: the modules multiply into this buffer, while the arrays supply the
    // particle data.
    ColorRGBA32 colors[2] = {ColorRGBA32(200, 200, 200, 200), ColorRGBA32(200, 200, 200, 200)};
    ColorModule color;
    color.gradient.maxColor = ColorRGBA32(128, 255, 0, 255);
    color.ApplyColors(p, colors, 0, 2);
    EXPECT_EQ(colors[1].r, 100);
    EXPECT_EQ(colors[1].g, 200);
    EXPECT_EQ(colors[1].b, 0);
    // By speed over range (0, 1): speed 2 takes the gradient's end, a resting particle its start.
    ColorBySpeedModule bySpeed;
    bySpeed.gradient.minMaxState = kGradientGradient;
    bySpeed.gradient.maxGradient.m_Keys[0] = ColorRGBA32(0, 0, 0, 255);
    bySpeed.gradient.maxGradient.m_Keys[1] = ColorRGBA32(255, 255, 255, 255);
    // Starting from white makes the product equal to the gradient's own colour.
    ColorRGBA32 white[2] = {ColorRGBA32(255, 255, 255, 255), ColorRGBA32(255, 255, 255, 255)};
    bySpeed.ApplyColors(p, white, 0, 2);
    EXPECT_EQ(white[0].r, 255);
    EXPECT_EQ(white[1].r, 0);

    float sizes[2] = {2, 2};
    SizeModule size;
    size.curve.scalar = 0.5f;
    SizeBySpeedModule sizeBySpeed;
    sizeBySpeed.curve.scalar = 3.0f;
    // The size modules multiply into the buffer one after the other: 2 * 0.5 = 1, then 1 * 3 = 3.
    size.Evaluate(p, sizes, 0, 2);
    sizeBySpeed.Evaluate(p, sizes, 0, 2);
    EXPECT_FLOAT_EQ(sizes[0], 3.0f);
    size.curve.scalar = -1.0f;
    size.Evaluate(p, sizes, 0, 2);
    EXPECT_EQ(sizes[0], 0.0f); // never negative

    // Angular speed adds only with the array present.
    RotationModule rotation;
    rotation.curve.scalar = 2.0f;
    // Has no effect, since the array is not enabled yet. The 2 expected below, and not 4, shows
    // that this step was not kept.
    rotation.UpdateStep(p, 0, 2);
    p.EnableAngularVelocity();
    rotation.UpdateStep(p, 0, 2);
    EXPECT_EQ(p.angularVelocity[0], 2.0f);
    RotationBySpeedModule rotationBySpeed;
    rotationBySpeed.curve.minMaxState = kMinMaxCurve;
    // Speed is mapped over 0..10 to curve time: speed 5 reads 0.5 and speed 20 is held at the end,
    // 1. Both add to the 2 already stored, giving 2.5 and 3.
    rotationBySpeed.range = Vector2f(0, 10);
    const Keyframe ramp[2] = {Keyframe(0, 0, 1, 1), Keyframe(1, 1, 1, 1)};
    rotationBySpeed.curve.maxCurve.Assign(ramp, ramp + 2);
    rotationBySpeed.curve.BuildCaches();
    p.velocity[0] = Vector3f(5, 0, 0);
    p.velocity[1] = Vector3f(20, 0, 0);
    rotationBySpeed.UpdateStep(p, 0, 2);
    EXPECT_NEAR(p.angularVelocity[0], 2.5f, 1e-5f);
    EXPECT_NEAR(p.angularVelocity[1], 3.0f, 1e-5f);
}

TEST_F(ParticleModules, SheetFrames)
{
    ParticleArrays p;
    Prepare(p, 64);
    UVModule uv;
    uv.tilesX = uv.tilesY = 4;
    uv.cycles = 2.0f;
    uv.frameOverTime.scalar = 0.3f;
    float frames[64];
    uv.Evaluate(p, frames, 0, 64);
    // A frame is a position within the sheet from 0 to 1: two cycles at 0.3 give 0.6.
    EXPECT_NEAR(frames[0], 0.6f, 1e-5f);
    uv.animationType = 1;
    uv.randomRow = false;
    uv.rowIndex = 2;
    uv.cycles = 1.0f;
    uv.frameOverTime.scalar = 0.5f;
    uv.Evaluate(p, frames, 0, 1);
    // Row 2 of 4 starts at 0.5, and half of a row's width of 0.25 adds 0.125.
    EXPECT_NEAR(frames[0], 0.625f, 1e-5f);
    // Random rows stay on the sheet; a particle whose row draw is 1.0 takes the last row.
    uv.randomRow = true;
    uv.frameOverTime.scalar = 0.0f;
    uint32_t seed = 0;
    // Searches for a seed that draws exactly 1.0. Multiplied by 4 rows that would be row 4, one
    // past the end, so it has to be held at row 3, which starts at 0.75.
    while (ParticleRandom::FirstFloat(seed, UVModule::kRowRandomOffset) != 1.0f)
        ++seed;
    p.seed[0] = seed;
    uv.Evaluate(p, frames, 0, 64);
    EXPECT_FLOAT_EQ(frames[0], 0.75f);
    for (float frame : frames)
        EXPECT_LT(frame, 1.0f);
}

TEST_F(ParticleModules, ExternalForcesZones)
{
    ParticleSystemSettings settings;
    settings.moveWithTransform = false;
    ParticleSystemRunState state;
    state.boundsMin = Vector3f(-10, -10, -10);
    state.boundsMax = Vector3f(10, 10, 10);
    ExternalForcesModule forces;
    forces.multiplier = 0.5f;
    ParticleArrays p;
    Prepare(p, 1);
    // With no zones collected the module must leave the velocity as it is.
    forces.UpdateStep(settings, state, p, 0, 1, 0.1f); // no zones
    ExpectNear(p.velocity[0], Vector3f(0, 0, 0));
    WindZoneSample directional;
    directional.direction = Vector3f(0, 0, 1);
    directional.windMain = 2.0f;
    WindZoneSample sphere;
    sphere.kind = 1;
    sphere.position = Vector3f(2, 0, 0);
    sphere.radius = 4.0f;
    sphere.windMain = 1.0f;
    ExternalForcesModule::CollectWindZones(state, {directional, sphere}, 3.0f);
    forces.multiplier = 0.5f;
    // The directional zone adds 2 * 0.5 * 0.1 = 0.1. The sphere's centre is 2 away with radius 4,
    // and 1 - 0.5^2 = 0.75 scales its push of 0.05 to 0.0375 along +x.
    forces.UpdateStep(settings, state, p, 0, 1, 0.1f);
    // 0.1 along z from the zone; at half the radius 75 % of the sphere's push towards its centre.
    ExpectNear(p.velocity[0], Vector3f(0.75f * 0.5f * 0.1f, 0, 0.1f));
    // Collected zones stay in the run state until they are released, so collecting is paired with
    // this call.
    ExternalForcesModule::ReleaseWindZones(state);
    EXPECT_EQ(state.windZoneCount, 0);
}
} // namespace Tarne::TestSupport
