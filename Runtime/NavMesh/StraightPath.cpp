// String pulling: a funnel through the portals of a polygon path, its apex at the last corner.

#include "Runtime/NavMesh/NavGeometry.h"
#include "Runtime/NavMesh/NavQuery.h"

namespace Tarne
{
namespace
{
constexpr float kSamePointEpsilonSq = 1.0f / (16384.0f * 16384.0f);
constexpr float kStartOnPortalDistSq = 1.0000001e-6f;

float TriArea2D(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    return (c.x - a.x) * (b.z - a.z) - (b.x - a.x) * (c.z - a.z);
}

bool SamePoint(const Vector3f& a, const Vector3f& b) { return DistanceSq(a, b) < kSamePointEpsilonSq; }

struct PointWriter
{
    Vector3f* points;
    uint8_t* flags;
    dtPolyHandle* handles;
    int maxPoints;
    int count = 0;

    void Write(int at, const Vector3f& point, uint8_t flag, dtPolyHandle handle)
    {
        points[at] = point;
        Retag(at, flag, handle);
    }
    void Retag(int at, uint8_t flag, dtPolyHandle handle)
    {
        if (flags != nullptr)
            flags[at] = flag;
        if (handles != nullptr)
            handles[at] = handle;
    }
    // True when the path is complete (the end was written or the output is full).
    bool AppendCorner(const Vector3f& point, uint8_t flag, dtPolyHandle handle)
    {
        if (count > 0 && SamePoint(points[count - 1], point))
        {
            Retag(count - 1, flag, handle);
            return false;
        }
        Write(count++, point, flag, handle);
        return flag == kStraightPathEnd || count >= maxPoints;
    }
    dtResult Result() const { return kResultSucceeded | (count >= maxPoints ? kResultBufferFull : 0); }
};

struct FunnelSide
{
    Vector3f point;
    int index; // the path step that set it
    dtPolyHandle handle; // the polygon entered at the point, 0 for the end
    uint8_t type;
};

uint8_t CornerFlag(dtPolyHandle handle, uint8_t type)
{
    if (handle == 0)
        return kStraightPathEnd;
    return type == kPolyTypeOffMeshLink ? kStraightPathOffMeshLink : 0;
}
} // namespace

dtResult dtNavQuery::StraightenPath(const Vector3f& startPosition, const Vector3f& endPosition, const dtPolyHandle* path,
                                    int pathSize, Vector3f* outPoints, uint8_t* outFlags, dtPolyHandle* outHandles,
                                    int* outCount, int maxPoints) const
{
    *outCount = 0;
    if (pathSize < 1 || maxPoints < 1 || path[0] == 0)
        return kResultFailed | kResultBadArgument;
    Vector3f start, end;
    if (ResultFailed(ProjectOntoPolygon(path[0], startPosition, start)))
        return kResultFailed | kResultBadArgument;
    PointWriter out{outPoints, outFlags, outHandles, maxPoints};
    out.Write(out.count++, start, kStraightPathStart, path[0]);
    if (ResultFailed(ProjectOntoPolygon(path[pathSize - 1], endPosition, end)))
        return kResultFailed | kResultBadArgument;

    if (pathSize >= 2)
    {
        Vector3f apex = start;
        int apexIndex = 0;
        FunnelSide left{start, 0, path[0], kPolyTypeGround};
        FunnelSide right = left;
        // One side of the funnel takes a new portal point: it narrows, or it crossed the other
        // side, whose point becomes the next corner (the apex). sign is -1 for the right side.
        // Continue: go on with the other side or the next portal.
        enum class Step { Continue, Restart, Done };
        const auto advance = [&](FunnelSide& side, FunnelSide& other, const Vector3f& point, float sign,
                                 const FunnelSide& reached) {
            if (TriArea2D(apex, side.point, point) * sign < 0.0f)
                return Step::Continue;
            if (SamePoint(apex, side.point) || TriArea2D(apex, other.point, point) * sign < 0.0f)
            {
                side = reached;
                return Step::Continue;
            }
            apex = other.point;
            apexIndex = other.index;
            if (out.AppendCorner(apex, CornerFlag(other.handle, other.type), other.handle))
                return Step::Done;
            // Both sides restart at the apex; each keeps the polygon handle and type it had.
            left.point = right.point = apex;
            left.index = right.index = apexIndex;
            return Step::Restart;
        };
        // A restart walks the portals after the new apex again: the first ones are kept, so each
        // portal of a short path is looked up once per call.
        constexpr int kKeptPortals = 64;
        struct KeptPortal
        {
            Vector3f left, right;
            uint8_t toType;
            bool found;
        };
        KeptPortal kept[kKeptPortals];
        int keptCount = 0;
        const auto portal = [&](int i, Vector3f& outLeft, Vector3f& outRight, uint8_t& outToType) {
            if (i >= kKeptPortals)
                return ResultSucceeded(PortalBetween(path[i], path[i + 1], outLeft, outRight, nullptr, &outToType));
            for (; keptCount <= i; ++keptCount)
            {
                KeptPortal& k = kept[keptCount];
                k.toType = kPolyTypeGround;
                k.found = ResultSucceeded(
                    PortalBetween(path[keptCount], path[keptCount + 1], k.left, k.right, nullptr, &k.toType));
            }
            outLeft = kept[i].left;
            outRight = kept[i].right;
            outToType = kept[i].toType;
            return kept[i].found;
        };
        // Every restart moves the apex forward; the budget only guards against that promise.
        int64_t budget = static_cast<int64_t>(pathSize) * (pathSize + 1);
        for (int i = 0; i < pathSize && budget-- > 0; ++i)
        {
            Vector3f newLeft, newRight;
            uint8_t toType = kPolyTypeGround;
            dtPolyHandle nextHandle = 0;
            if (i + 1 < pathSize)
            {
                nextHandle = path[i + 1];
                if (!portal(i, newLeft, newRight, toType))
                {
                    // The path is broken here: end at the point of this polygon nearest the end.
                    Vector3f p;
                    if (ResultFailed(ClampToPolygonEdges(path[i], endPosition, p)))
                        return kResultFailed | kResultBadArgument;
                    out.Write(out.count, p, 0, path[i]);
                    *outCount = out.count + 1;
                    return kResultSucceeded;
                }
                float t;
                if (i == 0 && PointSegmentDistSq2D(apex, newLeft, newRight, t) < kStartOnPortalDistSq)
                    continue;
            }
            else
            {
                newLeft = newRight = end;
            }
            Step step = advance(right, left, newRight, -1.0f, FunnelSide{newRight, i, nextHandle, toType});
            if (step == Step::Continue)
                step = advance(left, right, newLeft, 1.0f, FunnelSide{newLeft, i, nextHandle, toType});
            if (step == Step::Done)
            {
                *outCount = out.count;
                return out.Result();
            }
            if (step == Step::Restart)
                i = apexIndex;
        }
    }

    int n = out.count;
    if (SamePoint(outPoints[n - 1], end))
        --n;
    out.count = n;
    if (n < maxPoints)
        out.Write(out.count++, end, kStraightPathEnd, 0);
    *outCount = out.count;
    return out.Result();
}
} // namespace Tarne
