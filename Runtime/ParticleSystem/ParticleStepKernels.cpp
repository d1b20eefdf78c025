/*
 * Advances a range of particles by one step and finds the box around a set of positions. A step
 * adds the uniform velocity changes, ages the particles and moves the living ones by their new
 * velocity. Blocks of four go through SSE registers and the remainder through the scalar routines,
 * under the same rule for death. Dead particles stay in the arrays; the lowest dead index is
 * returned, or the range's end if there is none.
 */
#include "Runtime/ParticleSystem/ParticleStepKernels.h"

#include <algorithm>
#include <emmintrin.h>

namespace Tarne
{
namespace
{
// Four particles' vectors are twelve floats: three registers whose lanes hold x y z x, y z x y
// and z x y z.
struct Lanes
{
    __m128 a, b, c;
};

Lanes Repeat(const Vector3f& v)
{
    return {_mm_setr_ps(v.x, v.y, v.z, v.x), _mm_setr_ps(v.y, v.z, v.x, v.y), _mm_setr_ps(v.z, v.x, v.y, v.z)};
}

Lanes Load(const float* p)
{
    return {_mm_loadu_ps(p), _mm_loadu_ps(p + 4), _mm_loadu_ps(p + 8)};
}

void Store(float* p, const Lanes& v)
{
    _mm_storeu_ps(p, v.a);
    _mm_storeu_ps(p + 4, v.b);
    _mm_storeu_ps(p + 8, v.c);
}

Lanes Add(const Lanes& u, const Lanes& v)
{
    return {_mm_add_ps(u.a, v.a), _mm_add_ps(u.b, v.b), _mm_add_ps(u.c, v.c)};
}

Lanes Scale(const Lanes& u, __m128 s)
{
    return {_mm_mul_ps(u.a, s), _mm_mul_ps(u.b, s), _mm_mul_ps(u.c, s)};
}

template <int i0, int i1, int i2, int i3>
__m128 Spread(__m128 v)
{
    // _MM_SHUFFLE takes the highest lane first, so the arguments are reversed to let callers list
    // lanes from low to high.
    return _mm_shuffle_ps(v, v, _MM_SHUFFLE(i3, i2, i1, i0));
}

// Lanes of keep where the particle's flag (one lane per particle) is set, else lanes of v.
Lanes Select(__m128 flags, const Lanes& keep, const Lanes& v)
{
    // The twelve floats hold x y z of particles 0 to 3 in a row, so the flags repeat as 0 0 0 1,
    // then 1 1 2 2, then 2 3 3 3.
    const __m128 a = Spread<0, 0, 0, 1>(flags), b = Spread<1, 1, 2, 2>(flags), c = Spread<2, 3, 3, 3>(flags);
    return {_mm_or_ps(_mm_and_ps(a, keep.a), _mm_andnot_ps(a, v.a)),
            _mm_or_ps(_mm_and_ps(b, keep.b), _mm_andnot_ps(b, v.b)),
            _mm_or_ps(_mm_and_ps(c, keep.c), _mm_andnot_ps(c, v.c))};
}

float* Floats(Vector3f* v)
{
    // Relies on Vector3f being three floats without padding, so that an array of them reads as one
    // run of floats.
    return reinterpret_cast<float*>(v);
}
} // namespace

int StepUniformParticles(const UniformStepChanges& changes, ParticleArrays& particles, int from, int to, float dt)
{
    float* lifetime = particles.lifetime.data();
    Vector3f* position = particles.position.data();
    Vector3f* velocity = particles.velocity.data();
    Vector3f* extra = particles.extraVelocity.data();
    // The cleared extra velocity plus the module's: 0 + v, not v (a -0 becomes +0).
    Vector3f added(0, 0, 0);
    if (changes.hasExtra)
        added += changes.extra;
    const Lanes gravity = Repeat(changes.gravity), force = Repeat(changes.force), extraLanes = Repeat(added);
    const __m128 step = _mm_set1_ps(dt), zero = _mm_setzero_ps();
    int firstDead = to;
    int i = from;
    for (; i + 4 <= to; i += 4)
    {
        // Unaligned loads and stores let the range start at any index.
        const __m128 life = _mm_sub_ps(_mm_loadu_ps(lifetime + i), step);
        _mm_storeu_ps(lifetime + i, life);
        Lanes v = Load(Floats(velocity + i));
        if (changes.hasGravity)
            v = Add(v, gravity);
        if (changes.hasForce)
            v = Add(v, force);
        Store(Floats(velocity + i), v);
        Store(Floats(extra + i), extraLanes);
        const Lanes p = Load(Floats(position + i));
        Lanes moved = Add(p, Scale(Add(v, extraLanes), step));
        // A lifetime of exactly 0 still counts as alive. A dying particle keeps its old position
        // but has already taken the velocity changes.
        const __m128 dying = _mm_cmplt_ps(life, zero);
        if (const int mask = _mm_movemask_ps(dying))
        {
            // The lowest set bit is the first dead lane: with i = 8 and lanes 2 and 3 dying, the
            // mask is 12 and the index 10.
            firstDead = std::min(firstDead, i + __builtin_ctz(static_cast<unsigned>(mask)));
            moved = Select(dying, p, moved);
        }
        Store(Floats(position + i), moved);
    }
    // The last particles, at most three, get just their velocities here; AgeAndMoveParticles then
    // ages and moves them. It starts at i because the blocks before that have been aged already.
    for (int k = i; k < to; ++k)
    {
        if (changes.hasGravity)
            velocity[k] += changes.gravity;
        if (changes.hasForce)
            velocity[k] += changes.force;
        extra[k] = added;
    }
    firstDead = std::min(firstDead, AgeAndMoveParticles(particles, i, to, dt));
    if (particles.hasAngularVelocity)
    {
        std::fill(particles.angularVelocity.data() + from, particles.angularVelocity.data() + to, 0.0f);
        TurnLivingParticles(particles, from, to, dt);
    }
    return firstDead;
}

int AgeAndMoveParticles(ParticleArrays& particles, int from, int to, float dt)
{
    float* lifetime = particles.lifetime.data();
    Vector3f* position = particles.position.data();
    const Vector3f* velocity = particles.velocity.data();
    const Vector3f* extra = particles.extraVelocity.data();
    int firstDead = to;
    for (int i = from; i < to; ++i)
    {
        lifetime[i] -= dt;
        if (lifetime[i] < 0.0f)
            firstDead = std::min(firstDead, i);
        else
            position[i] += (velocity[i] + extra[i]) * dt;
    }
    return firstDead;
}

void TurnLivingParticles(ParticleArrays& particles, int from, int to, float dt)
{
    if (!particles.hasAngularVelocity)
        return;
    const float* lifetime = particles.lifetime.data();
    float* rotation = particles.rotation.data();
    const float* angular = particles.angularVelocity.data();
    // Lifetimes must be aged before this runs. The negated test agrees with AgeAndMoveParticles,
    // so a NaN lifetime counts as alive in both.
    for (int i = from; i < to; ++i)
        if (!(lifetime[i] < 0.0f))
            rotation[i] += angular[i] * dt;
}

void GetPositionBounds(const Vector3f* positions, int count, Vector3f& min, Vector3f& max)
{
    const float* p = reinterpret_cast<const float*>(positions);
    // min(a, b) and max(a, b) of the vector unit answer b unless a is strictly beyond it: the
    // comparison the scalar rule makes, lane by lane.
    Lanes lo = Repeat(positions[0]), hi = lo;
    // At least one position is required, as the first one seeds both corners.
    int i = 0;
    for (; i + 4 <= count; i += 4)
    {
        const Lanes q = Load(p + 3 * i);
        lo = {_mm_min_ps(q.a, lo.a), _mm_min_ps(q.b, lo.b), _mm_min_ps(q.c, lo.c)};
        hi = {_mm_max_ps(q.a, hi.a), _mm_max_ps(q.b, hi.b), _mm_max_ps(q.c, hi.c)};
    }
    alignas(16) float l[12], h[12];
    Store(l, lo);
    Store(h, hi);
    min = positions[0];
    max = positions[0];
    const auto take = [&min, &max](const float* lows, const float* highs) {
        for (int k = 0; k < 3; ++k)
        {
            min[k] = lows[k] < min[k] ? lows[k] : min[k];
            max[k] = highs[k] > max[k] ? highs[k] : max[k];
        }
    };
    // The registers hold four separate x y z corners, folded into one here. With count 10, two
    // blocks cover 8 positions and the loop below takes the last 2; under 4, the lanes still hold
    // the first position.
    for (int lane = 0; lane < 4; ++lane)
        take(l + 3 * lane, h + 3 * lane);
    for (; i < count; ++i)
        take(&positions[i].x, &positions[i].x);
}
} // namespace Tarne
