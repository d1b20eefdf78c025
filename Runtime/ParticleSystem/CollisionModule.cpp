/*
 * Finds what particles ran into during a step and moves them as if they had bounced there.
 * BuildPlanes must run before UpdateStep when planes come from Transforms, because the step reads
 * them from the run state. UpdateStep works in two passes: the first fills one record per particle
 * from planes, rays or cached planes, the second solves the contact, reflects and kills. The ray
 * budget and the index of the next particle to cast for live in the run state, so they carry over
 * from one step to the next.
 */
#include "Runtime/ParticleSystem/CollisionModule.h"

#include "Runtime/Mesh/WorldRaycaster.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/Utilities/Quaternionf.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Tarne
{
namespace
{
// Stored as the d of a plane to mark a record without a hit.
constexpr float kNoHit = 3.4028235e38f;

// Also takes a stored NaN into the range.
float Clamped(float v, float lo, float hi)
{
    return !(v >= lo) ? lo : std::min(v, hi);
}

// The hit of one particle in one update. exact: from a ray cast for it in this update.
struct CollisionRecord
{
    CollisionPlane plane;
    Vector3f point; // the ray's hit point (exact records only)
    bool exact;
    bool Hit() const { return plane.d != kNoHit; }
};

CollisionRecord NoHit(bool exact)
{
    return {{Vector3f(0, 0, 0), kNoHit}, Vector3f(0, 0, 0), exact};
}
} // namespace

void CollisionModule::CheckConsistency()
{
    dampen = Clamped(dampen, 0.0f, 1.0f);
    bounce = Clamped(bounce, 0.0f, 2.0f);
    energyLossOnCollision = Clamped(energyLossOnCollision, 0.0f, 1.0f);
    particleRadius = !(particleRadius >= 0.01f) ? 0.01f : particleRadius;
}

void CollisionModule::BuildPlanes(ParticleSystem& system)
{
    ParticleSystemRunState& state = system.GetState();
    state.collisionPlanes.clear();
    // Planes cached under another quality or type must not be looked up again.
    if (quality != m_CacheQuality || type != m_CacheType)
    {
        planeCache.Clear();
        m_CacheQuality = quality;
        m_CacheType = type;
    }
    const bool emitterSpace = system.GetSettings().moveWithTransform;
    for (const PPtr<Transform>& slot : planes)
    {
        Transform* transform = slot.Deref();
        if (transform == nullptr)
            continue;
        Vector3f p;
        Quaternionf q;
        transform->GetPositionAndRotation(p, q);
        Matrix4x4f rotation;
        rotation.SetTR(Vector3f(0, 0, 0), q);
        Vector3f n = rotation.MultiplyVector3(Vector3f(0, 1, 0));
        // Particles of a moving system are simulated in emitter space, so the plane has to be
        // brought there too.
        if (emitterSpace)
        {
            n = state.worldToLocal.MultiplyVector3(n);
            p = state.worldToLocal.MultiplyPoint3(p);
        }
        // d is taken before n has unit length, so both are divided by the length to describe the
        // same plane. For n = (0, 2, 0) and p = (0, 3, 0), d = -6 becomes -3 with n = (0, 1, 0).
        float d = -Dot(n, p);
        const float length = Magnitude(n);
        if (length > 0.0f)
        {
            n = n / length;
            d /= length;
        }
        state.collisionPlanes.push_back({n, d});
    }
}

void CollisionModule::FreePlanes(ParticleSystem& system)
{
    // Swapping with an empty vector gives the memory back, which clear() would not.
    std::vector<CollisionPlane>().swap(system.GetState().collisionPlanes);
}

void CollisionModule::UpdateStep(ParticleSystem& system, ParticleArrays& particles, int fromIndex, float dt)
{
    int c = particles.GetCount();
    if (fromIndex >= c)
        return;
    ParticleSystemRunState& state = system.GetState();
    const bool emitterSpace = system.GetSettings().moveWithTransform;
    const float keep = 1.0f - bounce;
    const float dampKeep = 1.0f - dampen;
    const float killSpeed2 = minKillSpeed * minKillSpeed;
    const float radius = particleRadius;
    VoxelPlaneCache* cache = quality > 0 ? &planeCache : nullptr;
    IRaycast* raycaster = type == 1 ? GetWorldRaycaster() : nullptr;
    const int budget = state.rayBudget;
    // Rays resume where the previous step stopped, and restart at fromIndex once that index has
    // passed the count. With 100 particles, a budget of 30 and nextRayIndex 60, particles 60 to 89
    // get rays, the others use the cache, and the next step starts at 90.
    const int start = state.nextRayIndex < c ? std::max(state.nextRayIndex, fromIndex) : fromIndex;

    // Without a cache each hit comes from the particle's own test, so records start as exact; with
    // one they start as inexact and the second pass checks the crossing.
    std::vector<CollisionRecord> records(size_t(c - fromIndex), NoHit(cache == nullptr));
    const auto record = [&](int i) -> CollisionRecord& { return records[size_t(i - fromIndex)]; };
    int raysCast = 0;
    bool looked = false, anyHit = false;
    const Vector3f* position = particles.position.data();
    // Where the particle was before this step, recovered from its position after integration.
    const auto startOf = [&](int i) {
        return position[i] - (particles.velocity[i] + particles.extraVelocity[i]) * dt;
    };

    if (type == 0)
    {
        // The first plane within the particle radius wins, so the order of the plane slots matters
        // where planes meet.
        for (int i = fromIndex; i < c; ++i)
            for (const CollisionPlane& plane : state.collisionPlanes)
                if (Dot(plane.normal, position[i]) + plane.d <= radius)
                {
                    record(i).plane = plane;
                    anyHit = true;
                    break;
                }
    }
    else if (raycaster != nullptr)
    {
        // Without a cache all particles get a ray, whatever the budget. The sum is formed in 64
        // bits so that a large budget cannot overflow.
        const int rayEnd = cache != nullptr ? int(std::min<int64_t>(c, int64_t(start) + budget)) : c;
        const int rayBegin = cache != nullptr ? start : fromIndex;
        std::vector<RaycastSegment> segments;
        segments.reserve(size_t(std::max(rayEnd - rayBegin, 0)));
        for (int i = rayBegin; i < rayEnd; ++i)
        {
            Vector3f from = startOf(i);
            Vector3f to = position[i];
            if (cache != nullptr)
            {
                const Vector3f along = to - from;
                const float length = Magnitude(along);
                // A cached ray is lengthened to four voxels so that its plane can serve later
                // motion as well: with voxelSize 0.5 a motion of 0.1 is stretched to 2. A particle
                // at rest gets a ray of zero length instead of a division by zero.
                const float reach = voxelSize > 0.0f ? 4.0f * voxelSize : voxelSize;
                to = length > 0.0f ? from + along * (reach / length) : from;
            }
            if (emitterSpace)
            {
                from = state.localToWorld.MultiplyPoint3(from);
                to = state.localToWorld.MultiplyPoint3(to);
            }
            segments.push_back({i, from, to});
        }
        raysCast = int(segments.size());
        std::vector<RaycastSegmentHit> hits(segments.size());
        const int hitCount = segments.empty()
                                 ? 0
                                 : raycaster->BatchIntersect(segments.data(), segments.size(), hits.data(),
                                                             int(collidesWith.m_Bits), cache != nullptr);
        for (int h = 0; h < std::min(hitCount, int(hits.size())); ++h)
        {
            const RaycastSegmentHit& hit = hits[size_t(h)];
            if (hit.segmentIndex < 0 || hit.segmentIndex >= int(segments.size()))
                continue;
            // A hit names its segment and the segment's tag names the particle, so hits may come
            // in another order or be absent for some rays.
            const RaycastSegment& segment = segments[size_t(hit.segmentIndex)];
            Vector3f point = hit.point, normal = hit.normal;
            if (emitterSpace)
            {
                point = state.worldToLocal.MultiplyPoint3(point);
                normal = state.worldToLocal.MultiplyVector3(normal);
            }
            const CollisionPlane plane{normal, -Dot(normal, point)};
            CollisionRecord& r = record(segment.tag);
            r.plane = plane;
            r.point = point;
            anyHit = true;
            // A cached ray reaches past this step's motion: its hit is checked for a crossing.
            if (cache != nullptr)
                cache->Insert(segment.start, segment.end - segment.start, plane, voxelSize);
        }
        if (cache != nullptr)
        {
            const auto lookUp = [&](int i) {
                Vector3f from = startOf(i), to = position[i];
                if (emitterSpace)
                {
                    from = state.localToWorld.MultiplyPoint3(from);
                    to = state.localToWorld.MultiplyPoint3(to);
                }
                looked = true;
                CollisionPlane plane;
                if (cache->Lookup(from, to - from, plane, voxelSize))
                {
                    record(i).plane = plane;
                    record(i).exact = false;
                }
            };
            // Particles on both sides of the ray window fall back to planes found earlier.
            for (int i = fromIndex; i < start; ++i)
                lookUp(i);
            for (int i = std::max(rayEnd, fromIndex); i < c; ++i)
                lookUp(i);
        }
    }

    // Advances by the whole budget even if fewer rays were cast; an index past the count is reset
    // through start in the next step.
    state.nextRayIndex = int(std::min<int64_t>(int64_t(start) + budget, 0x7FFFFFFF));
    state.rayBudget = std::max(0, budget - raysCast);
    if (raysCast == 0 && !looked && !anyHit)
        return;

    const int collisionEmitters = int(state.collisionData.size());
    // No increment in the header: after a kill the same index holds another particle that still
    // has to be handled.
    for (int i = fromIndex; i < c;)
    {
        const CollisionRecord& rec = record(i);
        if (!rec.Hit())
        {
            ++i;
            continue;
        }
        const Vector3f n = rec.plane.normal;
        const float d = rec.plane.d;
        const Vector3f v = particles.velocity[i] + particles.extraVelocity[i];
        const Vector3f D = v * dt;
        const Vector3f p = particles.position[i];
        Vector3f contact;
        if (type == 1)
        {
            const float K = Dot(n, D);
            // A cached plane counts only if the particle moves against its normal; moving away or
            // along it is no collision.
            if (!rec.exact && K >= 0.0f)
            {
                ++i;
                continue;
            }
            if (K == 0.0f)
            {
                // An exact hit along the plane: the ray found it, but the crossing cannot be
                // solved for; the particle goes to the hit point.
                contact = rec.point + n * 0.00001f;
            }
            else
            {
                const Vector3f s = p - D;
                // L is the fraction of the step at which the path meets the plane. With n = (0, 1,
                // 0), d = 0, a start height of 3 and a motion of -4, L = -3 / -4 = 0.75 and the
                // contact height is 0. The small push along n keeps the contact off the surface.
                const float L = -(d + Dot(n, s)) / K;
                // A crossing outside 0..1 lies before or after this step's motion, so the cached
                // plane was not reached.
                if (!rec.exact && (L < 0.0f || L > 1.0f))
                {
                    ++i;
                    continue;
                }
                contact = s + D * L + n * 0.00001f;
            }
        }
        else
        {
            const float dist = Dot(n, p) + d;
            const float w = Dot(n, v);
            if (dist > radius || w == 0.0f)
            {
                ++i;
                continue;
            }
            // Slides the particle along its velocity to where its distance equals the radius. With
            // dist = -0.2, radius = 0.1 and w = -3 the time is -0.1, a step back. w = 0 was
            // excluded above because it is the divisor.
            contact = p + v * (-(dist - radius) / w);
        }
        const Vector3f offset = p - contact;
        // The overshoot past the contact is mirrored at the plane, scaled by dampKeep, and its
        // normal part is then scaled by bounce. An overshoot of -0.2 with dampen 0 and bounce 0.5
        // ends 0.2 - 0.5 * 0.2 = 0.1 above the contact. The velocity below is treated the same
        // way.
        const Vector3f r = (offset - n * (2.0f * Dot(offset, n))) * dampKeep;
        particles.position[i] = contact + r - n * (keep * Dot(n, r));
        const Vector3f u = (v - n * (2.0f * Dot(v, n))) * dampKeep;
        const Vector3f reflected = u - n * (keep * Dot(n, u));
        particles.velocity[i] = reflected - particles.extraVelocity[i];
        // Raised before the life loss and the kill, while index i still refers to the particle
        // that collided.
        for (int k = 0; k < collisionEmitters; ++k)
            system.RaiseSubEmitterEvent(particles, kSubEmitterCollision, k, i, 0.0f, 0.0001f, 1.0f);
        // The loss is a share of the starting lifetime, not of what remains: a start of 4 and a
        // loss of 0.25 cost 1 per hit.
        particles.lifetime[i] -= particles.startLifetime[i] * energyLossOnCollision;
        if (particles.lifetime[i] < 0.0f || killSpeed2 > SqrMagnitude(reflected))
        {
            // The last record has to follow the last particle into the freed slot, or that
            // particle would be resolved with the wrong plane.
            record(i) = record(c - 1);
            system.KillParticle(particles, i, c);
            continue;
        }
        ++i;
    }
    particles.Resize(c);
}
} // namespace Tarne
