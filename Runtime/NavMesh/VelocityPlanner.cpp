#include "Runtime/NavMesh/VelocityPlanner.h"

#include "Runtime/NavMesh/NavGeometry.h"
#include "Runtime/NavMesh/NavMeshMemory.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <new>

#include <emmintrin.h>

namespace Tarne
{
namespace
{
constexpr int kMaxRingDivisions = 32;
constexpr int kMaxRings = 4;

float Dot2D(const Vector3f& a, const Vector3f& b) { return a.x * b.x + a.z * b.z; }
float Length2D(const Vector3f& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

__m128 Splat(const float* lanes) { return _mm_loadu_ps(lanes); }

// The first of the least penalty among candidates offered in order, scored four at a time: the
// choice that scoring them one by one would make.
class CandidateBatch
{
public:
    CandidateBatch(const dtVelocityPlanner& planner, const Vector3f& position, const Vector3f& velocity,
                   const Vector3f& desiredVelocity, const Vector3f& target)
        : m_Planner(planner), m_Position(position), m_Velocity(velocity), m_DesiredVelocity(desiredVelocity),
          m_Target(target)
    {
    }
    void Add(const Vector3f& candidate)
    {
        m_X[m_Count] = candidate.x;
        m_Z[m_Count] = candidate.z;
        if (++m_Count == dtVelocityPlanner::kLaneWidth)
            Flush();
    }
    // Four candidates at once, after those added before them.
    void AddFour(__m128 x, __m128 z)
    {
        Flush();
        _mm_storeu_ps(m_X, x);
        _mm_storeu_ps(m_Z, z);
        m_Count = dtVelocityPlanner::kLaneWidth;
        Flush();
    }
    // Scores what is left; call before reading the result.
    void Flush()
    {
        if (m_Count == 0)
            return;
        // Unused lanes score a zero candidate that is never read.
        for (int k = m_Count; k < dtVelocityPlanner::kLaneWidth; ++k)
            m_X[k] = m_Z[k] = 0.0f;
        float penalties[dtVelocityPlanner::kLaneWidth];
        m_Planner.ScoreCandidates(m_X, m_Z, m_Position, m_Velocity, m_DesiredVelocity, m_Target, penalties);
        for (int k = 0; k < m_Count; ++k)
        {
            if (penalties[k] < best)
            {
                best = penalties[k];
                bestVelocity = Vector3f(m_X[k], 0.0f, m_Z[k]);
            }
        }
        m_Count = 0;
    }

    float best = FLT_MAX;
    Vector3f bestVelocity = Vector3f::zero;

private:
    const dtVelocityPlanner& m_Planner;
    const Vector3f& m_Position;
    const Vector3f& m_Velocity;
    const Vector3f& m_DesiredVelocity;
    const Vector3f& m_Target;
    float m_X[dtVelocityPlanner::kLaneWidth];
    float m_Z[dtVelocityPlanner::kLaneWidth];
    int m_Count = 0;
};
} // namespace

bool RaySegmentHit2D(const Vector3f& origin, const Vector3f& direction, const Vector3f& start, const Vector3f& end,
                     float& outT)
{
    const Vector3f v = end - start;
    const Vector3f w = origin - start;
    const float d = direction.z * v.x - direction.x * v.z;
    if (std::fabs(d) < 0.000001f)
        return false;
    const float t = (v.z * w.x - v.x * w.z) / d;
    if (t < 0.0f || t > 1.0f)
        return false;
    const float s = (direction.z * w.x - direction.x * w.z) / d;
    if (s < 0.0f || s > 1.0f)
        return false;
    outT = t;
    return true;
}

dtVelocityPlanner* dtVelocityPlanner::Create()
{
    void* memory = NavAlloc(sizeof(dtVelocityPlanner));
    return memory != nullptr ? new (memory) dtVelocityPlanner{} : nullptr;
}

void dtVelocityPlanner::Destroy(dtVelocityPlanner* planner)
{
    if (planner == nullptr)
        return;
    NavFree(planner->circles);
    NavFree(planner->segments);
    NavFree(planner->m_Lanes);
    NavFree(planner->m_SegmentLanes);
    NavFree(planner);
}

bool dtVelocityPlanner::Init(int circleCapacity, int segmentCapacity)
{
    NavFree(circles);
    NavFree(segments);
    NavFree(m_Lanes);
    NavFree(m_SegmentLanes);
    circles = nullptr;
    segments = nullptr;
    m_Lanes = nullptr;
    m_SegmentLanes = nullptr;
    m_TermsCached = false;
    maxCircles = maxSegments = circleCount = segmentCount = 0;
    if (circleCapacity < 0 || segmentCapacity < 0)
        return false;
    circles = static_cast<dtAvoidCircle*>(NavAlloc(sizeof(dtAvoidCircle) * static_cast<size_t>(std::max(circleCapacity, 1))));
    segments = static_cast<dtAvoidSegment*>(NavAlloc(sizeof(dtAvoidSegment) * static_cast<size_t>(std::max(segmentCapacity, 1))));
    const size_t circleLanes = static_cast<size_t>(std::max(circleCapacity, 1)) * kCircleTerms * kLaneWidth;
    const size_t segmentLanes = static_cast<size_t>(std::max(segmentCapacity, 1)) * kSegmentTerms * kLaneWidth;
    m_Lanes = static_cast<float*>(NavAlloc(sizeof(float) * circleLanes));
    m_SegmentLanes = static_cast<float*>(NavAlloc(sizeof(float) * segmentLanes));
    if (circles == nullptr || segments == nullptr || m_Lanes == nullptr || m_SegmentLanes == nullptr)
        return false;
    std::fill(m_Lanes, m_Lanes + circleLanes, 0.0f);
    std::fill(m_SegmentLanes, m_SegmentLanes + segmentLanes, 0.0f);
    for (int i = 0; i < circleCapacity; ++i)
        new (&circles[i]) dtAvoidCircle{};
    for (int i = 0; i < segmentCapacity; ++i)
        new (&segments[i]) dtAvoidSegment{};
    maxCircles = circleCapacity;
    maxSegments = segmentCapacity;
    return true;
}

void dtVelocityPlanner::Reset()
{
    m_TermsCached = false;
    circleCount = 0;
    segmentCount = 0;
}

void dtVelocityPlanner::AddCircle(const Vector3f& position, float radius, float responsibility,
                                  const Vector3f& velocity, const Vector3f& desiredVelocity)
{
    if (circleCount >= maxCircles)
        return;
    m_TermsCached = false;
    dtAvoidCircle& c = circles[circleCount++];
    c.position = position;
    c.radius = radius;
    c.responsibility = responsibility;
    c.velocity = velocity;
    c.desiredVelocity = desiredVelocity;
}

void dtVelocityPlanner::AddSegment(const Vector3f& start, const Vector3f& end, uint8_t solid)
{
    if (segmentCount >= maxSegments)
        return;
    m_TermsCached = false;
    dtAvoidSegment& s = segments[segmentCount++];
    s.start = start;
    s.end = end;
    s.solid = solid;
    s.touching = 0;
}

void dtVelocityPlanner::Prepare(const Vector3f& position, const Vector3f& desiredVelocity)
{
    m_TermsCached = false;
    for (int i = 0; i < circleCount; ++i)
    {
        dtAvoidCircle& c = circles[i];
        Vector3f direction = c.position - position;
        if (Dot(direction, direction) < 0.00001f)
            direction.x = 1.0f;
        c.direction = direction / std::sqrt(Dot(direction, direction));
        const Vector3f dv = c.desiredVelocity - desiredVelocity;
        const float a = dv.x * c.direction.z - c.direction.x * dv.z;
        c.sideNormal = a < 0.01f ? Vector3f(-c.direction.z, 0.0f, c.direction.x)
                                 : Vector3f(c.direction.z, 0.0f, -c.direction.x);
    }
    for (int i = 0; i < segmentCount; ++i)
    {
        float t = 0.0f;
        segments[i].touching = PointSegmentDistSq2D(position, segments[i].start, segments[i].end, t) < 0.0001f ? 1 : 0;
    }
}

void dtVelocityPlanner::CacheCircleTerms(const Vector3f& position, float radius, const Vector3f& velocity) const
{
    if (m_TermsCached && position == m_CachedPosition && velocity == m_CachedVelocity && radius == m_CachedRadius)
        return;
    const auto fill = [](float* lanes, float value) { _mm_storeu_ps(lanes, _mm_set1_ps(value)); };
    for (int i = 0; i < circleCount; ++i)
    {
        const dtAvoidCircle& c = circles[i];
        const Vector3f mix = velocity + (c.velocity - velocity) * c.responsibility;
        const Vector3f offset(c.position.x - position.x, 0.0f, c.position.z - position.z);
        const float r = radius + c.radius;
        fill(CircleLanes(i, kMixX), mix.x);
        fill(CircleLanes(i, kMixZ), mix.z);
        fill(CircleLanes(i, kDirectionX), c.direction.x);
        fill(CircleLanes(i, kDirectionZ), c.direction.z);
        fill(CircleLanes(i, kSideX), c.sideNormal.x);
        fill(CircleLanes(i, kSideZ), c.sideNormal.z);
        fill(CircleLanes(i, kOffsetX), offset.x);
        fill(CircleLanes(i, kOffsetZ), offset.z);
        fill(CircleLanes(i, kContactSq), Dot2D(offset, offset) - r * r);
    }
    for (int i = 0; i < segmentCount; ++i)
    {
        const dtAvoidSegment& g = segments[i];
        const Vector3f v = g.end - g.start;
        const Vector3f w = position - g.start;
        fill(SegmentLanes(i, kEdgeX), v.x);
        fill(SegmentLanes(i, kEdgeZ), v.z);
        fill(SegmentLanes(i, kFromStartX), w.x);
        fill(SegmentLanes(i, kFromStartZ), w.z);
        fill(SegmentLanes(i, kAlongNumerator), v.z * w.x - v.x * w.z);
        fill(SegmentLanes(i, kTouching), g.touching != 0 ? 1.0f : 0.0f);
    }
    m_TermsCached = true;
    m_CachedPosition = position;
    m_CachedVelocity = velocity;
    m_CachedRadius = radius;
}

void dtVelocityPlanner::CacheTargetTerms(const Vector3f& position, const Vector3f& desiredVelocity,
                                         const Vector3f& target) const
{
    m_DesiredSpeed = Magnitude(desiredVelocity);
    m_TargetDistance = Length2D(target - position);
    // The progress term's candidate-independent parts, worked out as the term itself does.
    m_DesiredSpeedSq = m_DesiredSpeed * m_DesiredSpeed;
    m_ProgressScale = m_DesiredSpeed > 0.001f ? 2.0f * m_TargetDistance / m_DesiredSpeed : 0.0f;
    m_ProgressReach = params.horizonTime * m_DesiredSpeed;
}

float dtVelocityPlanner::ScoreCandidate(const Vector3f& candidate, float cellSize, const Vector3f& position,
                                        float radius, const Vector3f& velocity, const Vector3f& desiredVelocity,
                                        const Vector3f& target) const
{
    (void)cellSize;
    CacheCircleTerms(position, radius, velocity);
    CacheTargetTerms(position, desiredVelocity, target);
    float xs[kLaneWidth], zs[kLaneWidth], penalties[kLaneWidth];
    std::fill(xs, xs + kLaneWidth, candidate.x);
    std::fill(zs, zs + kLaneWidth, candidate.z);
    ScoreCandidates(xs, zs, position, velocity, desiredVelocity, target, penalties);
    return penalties[0];
}

// One candidate per lane, against one circle or wall at a time: every lane rounds exactly as the
// one-candidate form of the penalty would (the same operations in the same order, no fused
// steps), and the side terms add up in circle order.
void dtVelocityPlanner::ScoreCandidates(const float* xs, const float* zs, const Vector3f& position,
                                        const Vector3f& velocity, const Vector3f& desiredVelocity,
                                        const Vector3f& target, float* outPenalties) const
{
    const __m128 cx = _mm_loadu_ps(xs);
    const __m128 cz = _mm_loadu_ps(zs);
    const __m128 zero = _mm_setzero_ps();
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128 two = _mm_set1_ps(2.0f);
    const __m128 infinity = _mm_set1_ps(INFINITY);
    const __m128 inverseSpeed = _mm_set1_ps(invMaxSpeed);
    const auto length2D = [](__m128 x, __m128 z) { return _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(x, x), _mm_mul_ps(z, z))); };
    const __m128 desired = _mm_mul_ps(
        _mm_mul_ps(_mm_set1_ps(params.desiredVelocityWeight),
                   length2D(_mm_sub_ps(cx, _mm_set1_ps(desiredVelocity.x)), _mm_sub_ps(cz, _mm_set1_ps(desiredVelocity.z)))),
        inverseSpeed);
    const __m128 current = _mm_mul_ps(
        _mm_mul_ps(_mm_set1_ps(params.currentVelocityWeight),
                   length2D(_mm_sub_ps(cx, _mm_set1_ps(velocity.x)), _mm_sub_ps(cz, _mm_set1_ps(velocity.z)))),
        inverseSpeed);
    __m128 progress = zero;
    const float ds = m_DesiredSpeed;
    if (params.targetProgressWeight > 0.0f && ds > 0.001f && m_TargetDistance > m_ProgressReach)
    {
        const __m128 horizon = _mm_set1_ps(params.horizonTime);
        const __m128 px = _mm_add_ps(_mm_set1_ps(position.x), _mm_mul_ps(cx, horizon));
        const __m128 pz = _mm_add_ps(_mm_set1_ps(position.z), _mm_mul_ps(cz, horizon));
        const __m128 d2 = length2D(_mm_sub_ps(_mm_set1_ps(target.x), px), _mm_sub_ps(_mm_set1_ps(target.z), pz));
        const __m128 speedSq = _mm_add_ps(_mm_mul_ps(cx, cx), _mm_mul_ps(cz, cz));
        const __m128 sum = _mm_add_ps(
            _mm_mul_ps(_mm_add_ps(_mm_div_ps(speedSq, _mm_set1_ps(m_DesiredSpeedSq)), one), horizon),
            _mm_div_ps(_mm_mul_ps(two, d2), _mm_set1_ps(ds)));
        progress = _mm_div_ps(_mm_mul_ps(_mm_set1_ps(params.targetProgressWeight), sum), _mm_set1_ps(m_ProgressScale));
    }

    __m128 nearest = _mm_set1_ps(params.horizonTime);
    __m128 side = zero;
    for (int i = 0; i < circleCount; ++i)
    {
        const auto term = [&](CircleTerm t) { return Splat(CircleLanes(i, t)); };
        const __m128 vx = _mm_sub_ps(cx, term(kMixX));
        const __m128 vz = _mm_sub_ps(cz, term(kMixZ));
        const __m128 towards = _mm_add_ps(
            half, _mm_mul_ps(half, _mm_add_ps(_mm_mul_ps(term(kDirectionX), vx), _mm_mul_ps(term(kDirectionZ), vz))));
        const __m128 beside =
            _mm_mul_ps(two, _mm_add_ps(_mm_mul_ps(term(kSideX), vx), _mm_mul_ps(term(kSideZ), vz)));
        // std::min(towards, beside) is beside < towards ? beside : towards, which minps gives with
        // beside first; std::clamp(v, 0, 1) is v < 0 ? 0 : (1 < v ? 1 : v).
        const __m128 least = _mm_min_ps(beside, towards);
        const __m128 above = _mm_cmplt_ps(one, least);
        const __m128 capped = _mm_or_ps(_mm_and_ps(above, one), _mm_andnot_ps(above, least));
        side = _mm_add_ps(side, _mm_andnot_ps(_mm_cmplt_ps(least, zero), capped));

        // The near root of |vab × t − offset|² = (sum of radii)², halved and made positive when
        // the candidate starts inside; +infinity when there is none ahead.
        const __m128 a = _mm_add_ps(_mm_mul_ps(vx, vx), _mm_mul_ps(vz, vz));
        const __m128 b = _mm_add_ps(_mm_mul_ps(vx, term(kOffsetX)), _mm_mul_ps(vz, term(kOffsetZ)));
        const __m128 disc = _mm_sub_ps(_mm_mul_ps(b, b), _mm_mul_ps(a, term(kContactSq)));
        // Lanes that fail these tests are masked at the end; their divisor and root are kept finite.
        const __m128 moving = _mm_cmpnlt_ps(a, _mm_set1_ps(0.0001f));
        const __m128 reaches = _mm_cmpnlt_ps(disc, zero);
        const __m128 divisor = _mm_or_ps(_mm_and_ps(moving, a), _mm_andnot_ps(moving, one));
        const __m128 root = _mm_sqrt_ps(_mm_and_ps(reaches, disc));
        __m128 t0 = _mm_div_ps(_mm_sub_ps(b, root), divisor);
        const __m128 t1 = _mm_div_ps(_mm_add_ps(b, root), divisor);
        const __m128 inside = _mm_and_ps(_mm_cmplt_ps(t0, zero), _mm_cmpgt_ps(t1, zero));
        t0 = _mm_or_ps(_mm_and_ps(inside, _mm_mul_ps(_mm_sub_ps(zero, t0), half)), _mm_andnot_ps(inside, t0));
        const __m128 hit = _mm_and_ps(_mm_and_ps(moving, reaches), _mm_cmpge_ps(t0, zero));
        nearest = _mm_min_ps(nearest, _mm_or_ps(_mm_and_ps(hit, t0), _mm_andnot_ps(hit, infinity)));
    }
    if (circleCount > 0)
        side = _mm_div_ps(side, _mm_set1_ps(static_cast<float>(circleCount)));
    const __m128 sidePenalty = _mm_mul_ps(_mm_set1_ps(params.sideBiasWeight), side);

    for (int i = 0; i < segmentCount; ++i)
    {
        // A wall the agent touches stops any candidate not pointing behind it at once (0);
        // another stops it at twice the fraction at which the ray position + candidate meets it
        // (what RaySegmentHit2D finds, from the same terms in the same order).
        const auto term = [&](SegmentTerm t) { return Splat(SegmentLanes(i, t)); };
        const __m128 vx = term(kEdgeX);
        const __m128 vz = term(kEdgeZ);
        const __m128 d = _mm_sub_ps(_mm_mul_ps(cz, vx), _mm_mul_ps(cx, vz));
        const __m128 absD = _mm_andnot_ps(_mm_set1_ps(-0.0f), d);
        const __m128 crosses = _mm_cmpnlt_ps(absD, _mm_set1_ps(0.000001f));
        const __m128 divisor = _mm_or_ps(_mm_and_ps(crosses, d), _mm_andnot_ps(crosses, one));
        const __m128 t = _mm_div_ps(term(kAlongNumerator), divisor);
        const __m128 sNumerator = _mm_sub_ps(_mm_mul_ps(cz, term(kFromStartX)), _mm_mul_ps(cx, term(kFromStartZ)));
        const __m128 s = _mm_div_ps(sNumerator, divisor);
        const __m128 within = _mm_and_ps(_mm_and_ps(_mm_cmpge_ps(t, zero), _mm_cmple_ps(t, one)),
                                         _mm_and_ps(_mm_cmpge_ps(s, zero), _mm_cmple_ps(s, one)));
        const __m128 rayHit = _mm_and_ps(crosses, within);
        const __m128 touching = _mm_cmpneq_ps(term(kTouching), zero);
        const __m128 ahead = _mm_cmpnlt_ps(_mm_sub_ps(_mm_mul_ps(vx, cz), _mm_mul_ps(cx, vz)), zero);
        const __m128 hit = _mm_or_ps(_mm_and_ps(touching, ahead), _mm_andnot_ps(touching, rayHit));
        const __m128 time = _mm_andnot_ps(touching, _mm_mul_ps(t, two)); // 0 for a touched wall
        nearest = _mm_min_ps(nearest, _mm_or_ps(_mm_and_ps(hit, time), _mm_andnot_ps(hit, infinity)));
    }
    const __m128 impact = _mm_mul_ps(_mm_set1_ps(params.impactTimeWeight),
                                     _mm_div_ps(one, _mm_add_ps(_mm_set1_ps(0.1f), _mm_mul_ps(nearest, _mm_set1_ps(invHorizonTime)))));
    _mm_storeu_ps(outPenalties,
                  _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_add_ps(desired, current), sidePenalty), impact), progress));
}

bool dtVelocityPlanner::BeginSampling(const Vector3f& position, float maxSpeed, const Vector3f& desiredVelocity,
                                      Vector3f& outVelocity, const dtAvoidanceParams& sampling)
{
    if (circleCount == 0 && segmentCount == 0)
    {
        outVelocity = desiredVelocity;
        return false;
    }
    outVelocity = Vector3f::zero;
    if (maxSpeed < 0.00001f)
        return false;
    Prepare(position, desiredVelocity);
    params = sampling;
    invHorizonTime = 1.0f / params.horizonTime;
    invMaxSpeed = 1.0f / maxSpeed;
    return true;
}

int dtVelocityPlanner::SampleGrid(const Vector3f& position, float radius, float maxSpeed, const Vector3f& velocity,
                                  const Vector3f& desiredVelocity, const Vector3f& target, Vector3f& outVelocity,
                                  const dtAvoidanceParams& sampling)
{
    if (!BeginSampling(position, maxSpeed, desiredVelocity, outVelocity, sampling))
        return 0;
    if (params.gridSize == 0)
        return 0;
    const float cx = desiredVelocity.x * params.velocityBias;
    const float cz = desiredVelocity.z * params.velocityBias;
    // One sample has no spacing to divide by: the centre alone is scored.
    if (params.gridSize == 1)
    {
        const Vector3f candidate(cx, 0.0f, cz);
        if (candidate.x * candidate.x + candidate.z * candidate.z > maxSpeed * maxSpeed)
            return 0;
        ScoreCandidate(candidate, 0.0f, position, radius, velocity, desiredVelocity, target);
        outVelocity = candidate;
        return 1;
    }
    const int n = params.gridSize;
    const float cs = 2.0f * maxSpeed * (1.0f - params.velocityBias) / static_cast<float>(n - 1);
    const float half = static_cast<float>(n - 1) * cs * 0.5f;
    const float limit = (maxSpeed + cs * 0.5f) * (maxSpeed + cs * 0.5f);
    int count = 0;
    CacheCircleTerms(position, radius, velocity);
    CacheTargetTerms(position, desiredVelocity, target);
    CandidateBatch batch(*this, position, velocity, desiredVelocity, target);
    for (int y = 0; y < n; ++y)
    {
        for (int x = 0; x < n; ++x)
        {
            const Vector3f candidate(cx + static_cast<float>(x) * cs - half, 0.0f, cz + static_cast<float>(y) * cs - half);
            if (candidate.x * candidate.x + candidate.z * candidate.z > limit)
                continue;
            batch.Add(candidate);
            ++count;
        }
    }
    batch.Flush();
    outVelocity = batch.bestVelocity;
    return count;
}

int dtVelocityPlanner::SampleRings(const Vector3f& position, float radius, float maxSpeed, const Vector3f& velocity,
                                   const Vector3f& desiredVelocity, const Vector3f& target, Vector3f& outVelocity,
                                   const dtAvoidanceParams& sampling)
{
    if (!BeginSampling(position, maxSpeed, desiredVelocity, outVelocity, sampling))
        return 0;
    const int divisions = std::clamp(static_cast<int>(params.ringDivisions), 1, kMaxRingDivisions);
    const int rings = std::clamp(static_cast<int>(params.ringCount), 1, kMaxRings);
    const int depth = params.refinementDepth;
    // The pattern's x and z apart, padded to whole lane groups.
    constexpr int kMaxPoints = 1 + kMaxRingDivisions * kMaxRings;
    float patternX[kMaxPoints + kLaneWidth - 1];
    float patternZ[kMaxPoints + kLaneWidth - 1];
    patternX[0] = patternZ[0] = 0.0f;
    int points = 1;
    const float da = 2.0f * 3.14159265f / static_cast<float>(divisions);
    const float heading = std::atan2(desiredVelocity.z, desiredVelocity.x);
    for (int j = 0; j < rings; ++j)
    {
        const float r = static_cast<float>(rings - j) / static_cast<float>(rings);
        float a = heading + ((j & 1) != 0 ? 0.5f * da : 0.0f);
        for (int k = 0; k < divisions; ++k)
        {
            patternX[points] = std::cos(a) * r;
            patternZ[points] = std::sin(a) * r;
            ++points;
            a += da;
        }
    }
    // The padding of the last lane group is loaded, though never scored.
    std::fill(patternX + points, patternX + points + kLaneWidth - 1, 0.0f);
    std::fill(patternZ + points, patternZ + points + kLaneWidth - 1, 0.0f);
    Vector3f centre(desiredVelocity.x * params.velocityBias, 0.0f, desiredVelocity.z * params.velocityBias);
    float cr = maxSpeed * (1.0f - params.velocityBias);
    if (depth == 0)
    {
        outVelocity = centre;
        return 0;
    }
    const float limit = (maxSpeed + 0.001f) * (maxSpeed + 0.001f);
    CacheCircleTerms(position, radius, velocity);
    CacheTargetTerms(position, desiredVelocity, target);
    int count = 0;
    for (int pass = 0; pass < depth; ++pass)
    {
        CandidateBatch batch(*this, position, velocity, desiredVelocity, target);
        // Candidate p is centre + pattern point p × cr, as one candidate at a time would make it.
        const __m128 scale = _mm_set1_ps(cr);
        for (int p = 0; p < points; p += kLaneWidth)
        {
            const int lanes = std::min(kLaneWidth, points - p);
            const __m128 x = _mm_add_ps(_mm_set1_ps(centre.x), _mm_mul_ps(_mm_loadu_ps(patternX + p), scale));
            const __m128 z = _mm_add_ps(_mm_set1_ps(centre.z), _mm_mul_ps(_mm_loadu_ps(patternZ + p), scale));
            const int beyond =
                _mm_movemask_ps(_mm_cmpgt_ps(_mm_add_ps(_mm_mul_ps(x, x), _mm_mul_ps(z, z)), _mm_set1_ps(limit))) &
                ((1 << lanes) - 1);
            if (lanes == kLaneWidth && beyond == 0)
            {
                batch.AddFour(x, z);
                count += kLaneWidth;
                continue;
            }
            float xs[kLaneWidth], zs[kLaneWidth];
            _mm_storeu_ps(xs, x);
            _mm_storeu_ps(zs, z);
            for (int k = 0; k < lanes; ++k)
            {
                if ((beyond >> k & 1) != 0)
                    continue;
                batch.Add(Vector3f(xs[k], 0.0f, zs[k]));
                ++count;
            }
        }
        batch.Flush();
        centre = batch.bestVelocity;
        cr *= 0.5f;
    }
    outVelocity = centre;
    return count;
}
} // namespace Tarne
