// The sliced A* search over polygons: Begin sets up, Continue expands a bounded number of nodes
// per call, Finish writes the polygon path (partial when the end was not reached).

#include "Runtime/NavMesh/NavGeometry.h"
#include "Runtime/NavMesh/NavQuery.h"

#include <cstring>

namespace Tarne
{
namespace
{
// Swaps only the outcome bits, so detail bits gathered earlier in the search survive a change from
// in progress to succeeded.
dtResult WithOutcome(dtResult status, dtResult outcome) { return (status & kResultDetailMask) | outcome; }
} // namespace

float dtNavQuery::StepCost(const NavQueryFilter& filter, const dtTileSlot* tile, const dtPolygon* polygon,
                           dtPolyHandle handle, const Vector3f& from, const Vector3f& to) const
{
    // An off-mesh link that carries its own cost is priced by that instead of by the filter.
    // Off-mesh polygons start at firstOffMeshPolygon in the tile, so polygon 42 with a first of 40
    // reads offMeshLinks[2].
    if (polygon->IsOffMesh() && (polygon->LinkState() & kOffMeshLinkUseOwnCost) != 0)
    {
        const int link = static_cast<int>(mesh->PolygonIndexOf(handle)) - tile->header->firstOffMeshPolygon;
        return Distance(from, to) * tile->offMeshLinks[link].cost;
    }
    return NavQueryFilter::TraversalCost(filter, from, to, polygon);
}

dtResult dtNavQuery::BeginPathSearch(dtPolyHandle startHandle, dtPolyHandle endHandle, const Vector3f& startPosition,
                                     const Vector3f& endPosition, const NavQueryFilter& filter)
{
    // The state is marked failed before the arguments are checked, so after an early return
    // neither ContinuePathSearch nor FinishPathSearch works on a half-built search.
    std::memset(&sliceState, 0, sizeof(sliceState));
    sliceState.status = kResultFailed;
    sliceState.startHandle = startHandle;
    sliceState.endHandle = endHandle;
    sliceState.startPosition = startPosition;
    sliceState.endPosition = endPosition;
    // Only the address is kept. The filter must stay alive and in place until the last
    // ContinuePathSearch call, which reads it again.
    sliceState.filter = &filter;
    if (startHandle == 0 || endHandle == 0 || !mesh->IsHandleValid(startHandle) || !mesh->IsHandleValid(endHandle))
        return kResultFailed | kResultBadArgument;
    // A path within one polygon needs no nodes: bestNode stays null, and the finishing calls test
    // for equal handles before they would touch it.
    if (startHandle == endHandle)
    {
        sliceState.status = kResultSucceeded;
        return kResultSucceeded;
    }
    // Nodes of the previous search die here, so one query object can hold only one sliced search
    // at a time.
    nodePool->Clear();
    openHeap->Clear();

    Vector3f nearest;
    ProjectOntoPolygon(startHandle, endPosition, nearest);
    // The estimate is measured from the point of the polygon nearest the end, not from the node's
    // position, so it is the same whichever way a polygon is entered.
    const float heuristic = Distance(endPosition, nearest) * kHeuristicScale;
    dtSearchNode* start = nodePool->Acquire(startHandle);
    start->position = startPosition;
    start->cost = 0.0f;
    start->total = heuristic;
    start->flags = kNodeOpen;
    openHeap->Push(start);

    sliceState.bestNode = start;
    sliceState.bestHeuristic = heuristic;
    sliceState.status = kResultInProgress;
    return kResultInProgress;
}

// Each iteration closes one node and relaxes its links. The call ends when the end polygon is
// popped, the heap runs dry, something fails or maxIterations is used up; only in the last case
// does the status stay in progress for another call.
dtResult dtNavQuery::ContinuePathSearch(int maxIterations, int* outIterations)
{
    int iterations = 0;
    const auto finish = [&](dtResult result) {
        if (outIterations != nullptr)
            *outIterations = iterations;
        return result;
    };
    SliceState& state = sliceState;
    if (!ResultInProgress(state.status))
        return finish(state.status);
    // The mesh may change between two slices, so both ends are checked again on each call.
    if (!mesh->IsHandleValid(state.startHandle) || !mesh->IsHandleValid(state.endHandle))
    {
        state.status = kResultFailed;
        return finish(state.status);
    }
    const NavQueryFilter& filter = *state.filter;
    while (iterations < maxIterations && !openHeap->Empty())
    {
        dtSearchNode* best = openHeap->Pop();
        best->flags = (best->flags & ~kNodeOpen) | kNodeClosed;
        ++iterations;
        // The search stops when the end is popped, not when it is first seen, because a cheaper
        // way into it may still turn up while it waits in the heap.
        if (best->handle == state.endHandle)
        {
            state.bestNode = best;
            state.status = WithOutcome(state.status, kResultSucceeded);
            return finish(state.status);
        }
        const dtTileSlot* bestTile;
        const dtPolygon* bestPolygon;
        dtSearchNode* parent = nodePool->NodeAtParentIndex(best->ParentIndex());
        const dtPolyHandle parentHandle = parent != nullptr ? parent->handle : 0;
        const dtTileSlot* parentTile;
        const dtPolygon* parentPolygon;
        if (ResultFailed(mesh->ResolveHandle(best->handle, &bestTile, &bestPolygon)) ||
            (parent != nullptr && ResultFailed(mesh->ResolveHandle(parentHandle, &parentTile, &parentPolygon))))
        {
            state.status = kResultFailed;
            return finish(kResultFailed);
        }
        for (uint32_t k = bestPolygon->firstLinkIndex; k != kNoLink; k = bestTile->links[k].nextLink)
        {
            const dtPolyHandle neighbourHandle = bestTile->links[k].target;
            // Skips unused links and the step straight back to where this node was reached from.
            if (neighbourHandle == 0 || neighbourHandle == parentHandle)
                continue;
            const dtTileSlot* neighbourTile;
            const dtPolygon* neighbourPolygon;
            mesh->ResolveHandleUnchecked(neighbourHandle, &neighbourTile, &neighbourPolygon);
            if (!NavQueryFilter::Accepts(filter, neighbourHandle, neighbourTile, neighbourPolygon))
                continue;
            dtSearchNode* node = nodePool->Acquire(neighbourHandle);
            // With the pool full this neighbour is dropped and the search goes on with the nodes
            // it has; the detail bit tells the caller that the path may suffer for it.
            if (node == nullptr)
            {
                state.status |= kResultNodePoolFull;
                continue;
            }
            // Zero flags mean a node new to this search. Its position is fixed on this first visit
            // and kept when a cheaper parent is found later.
            if (node->flags == 0)
            {
                Vector3f left, right;
                if (ResultFailed(PortalPoints(best->handle, bestPolygon, bestTile, neighbourHandle, neighbourPolygon,
                                              neighbourTile, left, right)))
                    return finish(kResultFailed);
                const Vector3f d = right - left;
                const float lengthSq = Dot(d, d);
                if (lengthSq > 0.0001f)
                {
                    float t = Dot(best->position - left, d) / lengthSq;
                    // The crossing point is the one nearest to the current position, held off the
                    // portal's ends. On a 10 m portal with t at 0.02 it moves from 0.2 m to 0.5 m.
                    t = t < 0.05f ? 0.05f : (t > 0.95f ? 0.95f : t);
                    node->position = left + d * t;
                }
                else
                {
                    node->position = left;
                }
            }
            float cost = best->cost + StepCost(filter, bestTile, bestPolygon, best->handle, best->position, node->position);
            float heuristic;
            // The end polygon also pays for the last leg to the end position. With that included
            // nothing is left to estimate, so the heuristic is 0.
            if (neighbourHandle == state.endHandle)
            {
                cost += StepCost(filter, neighbourTile, neighbourPolygon, neighbourHandle, node->position,
                                 state.endPosition);
                heuristic = 0.0f;
            }
            else
            {
                Vector3f nearest;
                ProjectOntoPolygon(neighbourHandle, state.endPosition, nearest);
                heuristic = Distance(state.endPosition, nearest) * kHeuristicScale;
            }
            const float total = cost + heuristic;
            // Remembers the node closest to the end by estimate; the path leads there if the end
            // is not reached.
            if (heuristic < state.bestHeuristic)
            {
                state.bestHeuristic = heuristic;
                state.bestNode = node;
            }
            // A node seen before is only worth relinking when this way is strictly cheaper. A
            // closed node that passes is opened again below.
            if ((node->flags & (kNodeOpen | kNodeClosed)) != 0 && total >= node->total)
                continue;
            const bool wasOpen = (node->flags & kNodeOpen) != 0;
            // Stored one above the pool index, which leaves 0 free for a node without a parent.
            node->SetParentIndex(nodePool->IndexOf(best) + 1);
            node->handle = neighbourHandle;
            node->cost = cost;
            node->total = total;
            node->flags &= ~kNodeClosed;
            if (wasOpen)
            {
                // The node is already in the heap and its total has just dropped, so it is moved
                // rather than pushed a second time.
                openHeap->Reposition(node);
            }
            else
            {
                node->flags |= kNodeOpen;
                openHeap->Push(node);
            }
        }
    }
    // A drained heap also counts as success; FinishPathSearch adds the partial bit if the end was
    // not among the nodes reached.
    if (openHeap->Empty())
        state.status = WithOutcome(state.status, kResultSucceeded);
    return finish(state.status);
}

dtResult dtNavQuery::WritePathFrom(dtSearchNode* node, dtPolyHandle* outPath, int* outCount, int maxPath)
{
    int count = 0;
    if (sliceState.startHandle == sliceState.endHandle)
    {
        outPath[count++] = sliceState.startHandle;
    }
    else
    {
        // A negative result means the chain did not fit: outPath is then taken as full and the
        // truncation is reported.
        const int written = nodePool->WriteChainFromStart(node, outPath, maxPath);
        count = written < 0 ? maxPath : written;
        if (written < 0)
            sliceState.status |= kResultBufferFull;
    }
    // The detail bits are saved first, since the search state is wiped next and cannot be finished
    // twice.
    const dtResult detail = sliceState.status & kResultDetailMask;
    std::memset(&sliceState, 0, sizeof(sliceState));
    *outCount = count;
    return kResultSucceeded | detail;
}

dtResult dtNavQuery::FinishPathSearch(dtPolyHandle* outPath, int* outCount, int maxPath)
{
    *outCount = 0;
    if (ResultFailed(sliceState.status))
    {
        std::memset(&sliceState, 0, sizeof(sliceState));
        return kResultFailed;
    }
    // A search still in progress may be finished too: it yields the way to the best node so far,
    // marked partial unless that node is the end polygon.
    if (sliceState.startHandle != sliceState.endHandle && sliceState.bestNode->handle != sliceState.endHandle)
        sliceState.status |= kResultPartial;
    return WritePathFrom(sliceState.bestNode, outPath, outCount, maxPath);
}

dtResult dtNavQuery::FinishPartialPathSearch(const dtPolyHandle* existingPath, int existingCount,
                                             dtPolyHandle* outPath, int* outCount, int maxPath)
{
    *outCount = 0;
    if (existingCount <= 0)
        return kResultFailed;
    if (ResultFailed(sliceState.status))
    {
        std::memset(&sliceState, 0, sizeof(sliceState));
        return kResultFailed;
    }
    dtSearchNode* reached = nullptr;
    if (sliceState.startHandle != sliceState.endHandle)
    {
        // Walks the old path from its far end, so the result leads to the furthest of its polygons
        // that this search has a node for.
        for (int i = existingCount - 1; i >= 0 && reached == nullptr; --i)
            reached = nodePool->Find(existingPath[i]);
        // The search state stays for another attempt.
        if (reached == nullptr)
            return kResultFailed;
    }
    // For equal handles reached is still null; WritePathFrom does not use the node in that case.
    return WritePathFrom(reached, outPath, outCount, maxPath);
}
} // namespace Tarne
