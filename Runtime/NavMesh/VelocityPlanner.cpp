#include "Runtime/NavMesh/VelocityPlanner.h"

#include "Runtime/NavMesh/NavGeometry.h"
#include "Runtime/NavMesh/NavMeshMemory.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <new>

namespace Tarne
{
namespace
{
constexpr int kMaxRingDivisions = 32;
constexpr int kMaxRings = 4;

float Dot2D(const Vector3f& a, const Vector3f& b) { return a.x * b.x + a.z * b.z; }
float Length2D(const Vector3f& v) { return std::sqrt(v.x * v.x + v.z * v.z); }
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
    NavFree(planner);
}

bool dtVelocityPlanner::Init(int circleCapacity, int segmentCapacity)
{
    NavFree(circles);
    NavFree(segments);
    circles = nullptr;
    segments = nullptr;
    maxCircles = maxSegments = circleCount = segmentCount = 0;
    if (circleCapacity < 0 || segmentCapacity < 0)
        return false;
    circles = static_cast<dtAvoidCircle*>(NavAlloc(sizeof(dtAvoidCircle) * static_cast<size_t>(std::max(circleCapacity, 1))));
    segments = static_cast<dtAvoidSegment*>(NavAlloc(sizeof(dtAvoidSegment) * static_cast<size_t>(std::max(segmentCapacity, 1))));
    if (circles == nullptr || segments == nullptr)
        return false;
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
    for (int i = 0; i < circleCount; ++i)
    {
        dtAvoidCircle& c = circles[i];
        c.mixVelocity = velocity + (c.velocity - velocity) * c.responsibility;
        c.offset = Vector3f(c.position.x - position.x, 0.0f, c.position.z - position.z);
        const float r = radius + c.radius;
        c.contactSq = Dot2D(c.offset, c.offset) - r * r;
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
    return ScoreBelow(candidate, position, velocity, desiredVelocity, target, FLT_MAX, false);
}

// Every term of the penalty is non-negative for non-negative weights, the impact term only grows
// as tmin falls, and rounded addition is monotonic: a sum taken with some terms at their least is
// never above the full one, so once it reaches the bound the candidate cannot win.
float dtVelocityPlanner::ScoreBelow(const Vector3f& candidate, const Vector3f& position, const Vector3f& velocity,
                                    const Vector3f& desiredVelocity, const Vector3f& target, float bound,
                                    bool prune) const
{
    const float desired = params.desiredVelocityWeight * Length2D(candidate - desiredVelocity) * invMaxSpeed;
    const float current = params.currentVelocityWeight * Length2D(candidate - velocity) * invMaxSpeed;
    float progress = 0.0f;
    const float ds = m_DesiredSpeed;
    if (params.targetProgressWeight > 0.0f && ds > 0.001f)
    {
        if (m_TargetDistance > m_ProgressReach)
        {
            const Vector3f p = position + candidate * params.horizonTime;
            const float d2 = Length2D(target - p);
            const float speedSq = Dot2D(candidate, candidate);
            progress = params.targetProgressWeight *
                       ((speedSq / m_DesiredSpeedSq + 1.0f) * params.horizonTime + 2.0f * d2 / ds) / m_ProgressScale;
        }
    }
    float tmin = params.horizonTime;
    const auto impactAt = [this](float t) { return params.impactTimeWeight * (1.0f / (0.1f + t * invHorizonTime)); };
    if (prune)
    {
        const float least = desired + current + 0.0f + impactAt(tmin) + progress;
        if (least >= bound)
            return least;
    }
    float side = 0.0f;
    for (int i = 0; i < circleCount; ++i)
    {
        const dtAvoidCircle& c = circles[i];
        const Vector3f vab(candidate.x - c.mixVelocity.x, 0.0f, candidate.z - c.mixVelocity.z);
        side += std::clamp(std::min(0.5f + 0.5f * Dot2D(c.direction, vab), 2.0f * Dot2D(c.sideNormal, vab)), 0.0f, 1.0f);
        const float a = Dot2D(vab, vab);
        if (a < 0.0001f)
            continue;
        const float b = Dot2D(vab, c.offset);
        const float disc = b * b - a * c.contactSq;
        if (disc < 0.0f)
            continue;
        const float root = std::sqrt(disc);
        float t0 = (b - root) / a;
        // The far root matters only for a candidate already inside the circle's reach.
        if (t0 < 0.0f && (b + root) / a > 0.0f)
            t0 = -t0 * 0.5f;
        if (t0 >= 0.0f && t0 < tmin)
        {
            tmin = t0;
            // A nearer impact is what usually rules a candidate out: check the bound then.
            if (prune)
            {
                const float least = desired + current + params.sideBiasWeight * (side / static_cast<float>(circleCount)) +
                                    impactAt(tmin) + progress;
                if (least >= bound)
                    return least;
            }
        }
    }
    if (circleCount > 0)
        side /= static_cast<float>(circleCount);
    const float sidePenalty = params.sideBiasWeight * side;
    if (prune && segmentCount > 0)
    {
        const float least = desired + current + sidePenalty + impactAt(tmin) + progress;
        if (least >= bound)
            return least;
    }
    for (int i = 0; i < segmentCount; ++i)
    {
        const dtAvoidSegment& g = segments[i];
        float t = 0.0f;
        if (g.touching != 0)
        {
            if ((g.end.x - g.start.x) * candidate.z - candidate.x * (g.end.z - g.start.z) < 0.0f)
                continue;
            t = 0.0f;
        }
        else
        {
            if (!RaySegmentHit2D(position, candidate, g.start, g.end, t))
                continue;
            t *= 2.0f;
        }
        if (t < tmin)
            tmin = t;
    }
    return desired + current + sidePenalty + impactAt(tmin) + progress;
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
    m_Prune = params.desiredVelocityWeight >= 0.0f && params.currentVelocityWeight >= 0.0f &&
              params.sideBiasWeight >= 0.0f && params.impactTimeWeight >= 0.0f && params.targetProgressWeight >= 0.0f &&
              params.horizonTime > 0.0f;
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
    float best = FLT_MAX;
    int count = 0;
    CacheCircleTerms(position, radius, velocity);
    CacheTargetTerms(position, desiredVelocity, target);
    for (int y = 0; y < n; ++y)
    {
        for (int x = 0; x < n; ++x)
        {
            const Vector3f candidate(cx + static_cast<float>(x) * cs - half, 0.0f, cz + static_cast<float>(y) * cs - half);
            if (candidate.x * candidate.x + candidate.z * candidate.z > limit)
                continue;
            const float penalty = ScoreBelow(candidate, position, velocity, desiredVelocity, target, best, m_Prune);
            ++count;
            if (penalty < best)
            {
                best = penalty;
                outVelocity = candidate;
            }
        }
    }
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
    float pattern[(1 + kMaxRingDivisions * kMaxRings) * 2];
    int points = 1;
    pattern[0] = 0.0f;
    pattern[1] = 0.0f;
    const float da = 2.0f * 3.14159265f / static_cast<float>(divisions);
    const float heading = std::atan2(desiredVelocity.z, desiredVelocity.x);
    for (int j = 0; j < rings; ++j)
    {
        const float r = static_cast<float>(rings - j) / static_cast<float>(rings);
        float a = heading + ((j & 1) != 0 ? 0.5f * da : 0.0f);
        for (int k = 0; k < divisions; ++k)
        {
            pattern[points * 2] = std::cos(a) * r;
            pattern[points * 2 + 1] = std::sin(a) * r;
            ++points;
            a += da;
        }
    }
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
        float best = FLT_MAX;
        Vector3f bestVelocity = Vector3f::zero;
        for (int p = 0; p < points; ++p)
        {
            const Vector3f candidate(centre.x + pattern[p * 2] * cr, 0.0f, centre.z + pattern[p * 2 + 1] * cr);
            if (candidate.x * candidate.x + candidate.z * candidate.z > limit)
                continue;
            const float penalty = ScoreBelow(candidate, position, velocity, desiredVelocity, target, best, m_Prune);
            ++count;
            if (penalty < best)
            {
                best = penalty;
                bestVelocity = candidate;
            }
        }
        centre = bestVelocity;
        cr *= 0.5f;
    }
    outVelocity = centre;
    return count;
}
} // namespace Tarne
