#pragma once
// Picks, for one agent at a time, the velocity nearest what it wants that runs into none of its
// neighbours (circles with velocities) or nearby walls (segments) within a time horizon, by
// scoring sampled candidates: a regular grid, or rings around the desired direction refined by
// halving. Sampling and scoring use x and z only; candidates have y = 0.

#include "Runtime/Utilities/Vector3f.h"

#include <cstdint>

namespace Tarne
{
struct dtAvoidanceParams
{
    float velocityBias; // pattern centre = desired × bias, reach = max speed × (1 − bias)
    float desiredVelocityWeight;
    float currentVelocityWeight;
    float sideBiasWeight;
    float impactTimeWeight;
    float targetProgressWeight; // 0 switches the progress term off
    float horizonTime;          // seconds
    uint8_t gridSize;           // grid samples per row; 0 selects rings
    uint8_t ringDivisions;      // 1-32
    uint8_t ringCount;          // 1-4
    uint8_t refinementDepth;
};

struct dtAvoidCircle
{
    Vector3f position;
    Vector3f velocity;
    float radius;
    float responsibility; // share of the relative velocity taken from the neighbour: 0.5 shared, 1 all
    Vector3f desiredVelocity;
    Vector3f direction;  // unit, agent to circle; set by Prepare
    Vector3f sideNormal; // y 0; set by Prepare
};

struct dtAvoidSegment
{
    Vector3f start;
    Vector3f end;
    uint8_t solid;    // kept for the caller
    uint8_t touching; // set by Prepare
};

// Where the ray o + u × t (t in [0, 1]) meets segment p-q in xz.
bool RaySegmentHit2D(const Vector3f& origin, const Vector3f& direction, const Vector3f& start, const Vector3f& end,
                     float& outT);

struct dtVelocityPlanner
{
    dtAvoidanceParams params; // copied in by each sampling call
    float invHorizonTime;
    float invMaxSpeed;
    int32_t maxCircles;
    dtAvoidCircle* circles;
    int32_t circleCount;
    int32_t maxSegments;
    dtAvoidSegment* segments;
    int32_t segmentCount;

    // Null when the allocation fails.
    static dtVelocityPlanner* Create();
    static void Destroy(dtVelocityPlanner* planner);

    bool Init(int circleCapacity, int segmentCapacity);
    void Reset();
    void AddCircle(const Vector3f& position, float radius, float responsibility, const Vector3f& velocity,
                   const Vector3f& desiredVelocity);
    void AddSegment(const Vector3f& start, const Vector3f& end, uint8_t solid);

    // Both return the number of candidates scored.
    int SampleGrid(const Vector3f& position, float radius, float maxSpeed, const Vector3f& velocity,
                   const Vector3f& desiredVelocity, const Vector3f& target, Vector3f& outVelocity,
                   const dtAvoidanceParams& sampling);
    int SampleRings(const Vector3f& position, float radius, float maxSpeed, const Vector3f& velocity,
                    const Vector3f& desiredVelocity, const Vector3f& target, Vector3f& outVelocity,
                    const dtAvoidanceParams& sampling);

    void Prepare(const Vector3f& position, const Vector3f& desiredVelocity);
    float ScoreCandidate(const Vector3f& candidate, float cellSize, const Vector3f& position, float radius,
                         const Vector3f& velocity, const Vector3f& desiredVelocity, const Vector3f& target) const;

    static constexpr int kLaneWidth = 4;
    // The penalties of kLaneWidth candidates (x in xs, z in zs) at once, each exactly as
    // ScoreCandidate gives it, once the circle and target terms are cached for these arguments.
    void ScoreCandidates(const float* xs, const float* zs, const Vector3f& position, const Vector3f& velocity,
                         const Vector3f& desiredVelocity, const Vector3f& target, float* outPenalties) const;

private:
    // Fills the circles' candidate-independent terms unless they hold for these arguments.
    void CacheCircleTerms(const Vector3f& position, float radius, const Vector3f& velocity) const;

    // What scoring needs of each circle whatever the candidate, kept for one agent's sampling,
    // each term repeated across the kLaneWidth lanes (circle i's terms in one block of
    // kCircleTerms × kLaneWidth floats): the mixed velocity (the agent's velocity moved by the
    // responsibility towards the circle's), direction and side normal, the offset agent to
    // circle, and |offset|² − (sum of radii)².
    enum CircleTerm
    {
        kMixX, kMixZ, kDirectionX, kDirectionZ, kSideX, kSideZ, kOffsetX, kOffsetZ, kContactSq, kCircleTerms
    };
    // Of each wall, likewise: its edge end − start, the agent less its start, the numerator of
    // the fraction along the ray, and 1 when the agent touches it.
    enum SegmentTerm
    {
        kEdgeX, kEdgeZ, kFromStartX, kFromStartZ, kAlongNumerator, kTouching, kSegmentTerms
    };
    float* CircleLanes(int circle, CircleTerm term) const { return m_Lanes + (circle * kCircleTerms + term) * kLaneWidth; }
    float* SegmentLanes(int segment, SegmentTerm term) const
    {
        return m_SegmentLanes + (segment * kSegmentTerms + term) * kLaneWidth;
    }
    float* m_SegmentLanes = nullptr;
    float* m_Lanes = nullptr;
    mutable bool m_TermsCached = false;
    mutable Vector3f m_CachedPosition;
    mutable Vector3f m_CachedVelocity;
    mutable float m_CachedRadius = 0.0f;
    // |desired velocity| and the xz distance to the target, the same for every candidate.
    void CacheTargetTerms(const Vector3f& position, const Vector3f& desiredVelocity, const Vector3f& target) const;
    mutable float m_DesiredSpeed = 0.0f;
    mutable float m_TargetDistance = 0.0f;
    mutable float m_DesiredSpeedSq = 0.0f;
    mutable float m_ProgressScale = 0.0f; // 2 × target distance / desired speed
    mutable float m_ProgressReach = 0.0f; // horizon time × desired speed

    // The shared start of both samplers: false when there is nothing to sample (outVelocity set).
    bool BeginSampling(const Vector3f& position, float maxSpeed, const Vector3f& desiredVelocity,
                       Vector3f& outVelocity, const dtAvoidanceParams& sampling);
};
} // namespace Tarne
