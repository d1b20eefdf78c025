/*
 * Works out what a camera may see by combining a tome's stored visibility bits with closed gates
 * and view planes. Camera::Set turns a matrix into planes, and QueryPortalVisibility uses them
 * with the camera's position to fill the index list and, when one is set, the work buffer.
 * TestAABB reads nothing but that buffer, so its answers are as old as the query that last filled
 * it. Both routes share IsBoxOutside and the same gate-adjusted cell marks.
 */
#include "External/OcclusionKit/OcclusionQuery.h"

#include <cmath>
#include <new>

namespace OcclusionKit
{
namespace
{
struct CellEntry
{
    Box bounds;
    uint32_t seen;
};

// What a query leaves in the work buffer. Every cell fits: the tome limits the cell count.
struct WorkBufferLayout
{
    uint32_t hasResult;
    uint32_t planeCount;
    // Entries of cells at or past this count hold nothing a query wrote, so readers must stop
    // here.
    uint32_t cellCount;
    uint32_t padding;
    Box allCells; // the box around every cell
    Plane planes[kMaxPlanes];
    CellEntry cells[kMaxCells];
};
// A box takes 24 bytes, a plane 16 and a cell entry 28, so this is 16 + 24 + 16 * 16 + 1024 * 28 =
// 28968 bytes. Raising kMaxCells or kMaxPlanes has to keep within the caller's fixed buffer size.
static_assert(sizeof(WorkBufferLayout) <= WorkBuffer::kWorkBufferBytes);

// Boxes that only share a face overlap, so something resting against a seen cell still counts as
// touching it.
bool Overlaps(const Box& a, const float min[3], const float max[3])
{
    for (int axis = 0; axis < 3; ++axis)
        if (a.max[axis] < min[axis] || a.min[axis] > max[axis])
            return false;
    return true;
}

bool Contains(const Box& outer, const float min[3], const float max[3])
{
    for (int axis = 0; axis < 3; ++axis)
        if (min[axis] < outer.min[axis] || max[axis] > outer.max[axis])
            return false;
    return true;
}

Plane NormalizedPlane(float a, float b, float c, float d)
{
    const float length = std::sqrt(a * a + b * b + c * c);
    // A zero-length normal gives an all-zero plane instead of a division by zero; its distance is
    // then 0 for finite boxes and it rejects nothing.
    const float scale = length > 0 ? 1.0f / length : 0.0f;
    Plane plane;
    plane.normal[0] = a * scale;
    plane.normal[1] = b * scale;
    plane.normal[2] = c * scale;
    plane.d = d * scale;
    return plane;
}
} // namespace

void Camera::Set(const float worldToClip[16], const float position[3], const Plane* extraPlanes, int extraPlaneCount)
{
    // Row r of a column-major matrix is m[r], m[4 + r], m[8 + r], m[12 + r].
    const auto row = [&](int r, int component) { return worldToClip[component * 4 + r]; };
    int count = 0;
    // A clip-space point is in view when -w <= c <= w for c in x, y and z. Each axis therefore
    // gives two planes, row 3 plus the axis row and row 3 minus it, six in all before the extra
    // ones.
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f})
            m_Planes[count++] = NormalizedPlane(row(3, 0) + sign * row(axis, 0), row(3, 1) + sign * row(axis, 1),
                                                row(3, 2) + sign * row(axis, 2), row(3, 3) + sign * row(axis, 3));
    // Extra planes are stored as given, without normalizing; IsBoxOutside needs only the sign of
    // its sum, which the normal's length does not change.
    for (int i = 0; i < extraPlaneCount && i < kMaxExtraPlanes && extraPlanes != nullptr; ++i)
        m_Planes[count++] = extraPlanes[i];
    m_PlaneCount = count;
    for (int axis = 0; axis < 3; ++axis)
        m_Position[axis] = position[axis];
}

// Projects the box onto each normal as a centre distance and a radius. For normal (1, 0, 0) and d
// = -5, a box with x from 0 to 4 gives -3 + 2 = -1 and is outside, while x from 0 to 6 gives -2 +
// 3 = 1 and is kept. A box beyond a corner of the view but not wholly behind one single plane is
// also kept, so false does not prove that it is in view.
bool IsBoxOutside(const Plane* planes, int planeCount, const Box& box)
{
    for (int i = 0; i < planeCount; ++i)
    {
        const Plane& plane = planes[i];
        float distance = plane.d;
        float radius = 0;
        for (int axis = 0; axis < 3; ++axis)
        {
            const float centre = (box.min[axis] + box.max[axis]) * 0.5f;
            const float extent = (box.max[axis] - box.min[axis]) * 0.5f;
            distance += plane.normal[axis] * centre;
            radius += std::fabs(plane.normal[axis]) * extent;
        }
        if (distance + radius < 0)
            return true;
    }
    return false;
}

void WorkBuffer::Clear(void* memory)
{
    // Placement new starts the layout's lifetime in the caller's memory. The four header words
    // have no default values, so they are set by hand.
    WorkBufferLayout* layout = new (memory) WorkBufferLayout;
    layout->hasResult = 0;
    layout->planeCount = 0;
    layout->cellCount = 0;
    layout->padding = 0;
}

bool WorkBuffer::TestAABB(const void* memory, const float min[3], const float max[3])
{
    const WorkBufferLayout& layout = *static_cast<const WorkBufferLayout*>(memory);
    Box box;
    for (int axis = 0; axis < 3; ++axis)
    {
        box.min[axis] = min[axis];
        box.max[axis] = max[axis];
    }
    if (IsBoxOutside(layout.planes, int(layout.planeCount), box))
        return false;
    // The cell marks can only hide a box that lies within the region they describe; without a
    // result there are no marks to go by, and the planes alone decide.
    if (layout.hasResult == 0 || !Contains(layout.allCells, min, max))
        return true;
    for (uint32_t i = 0; i < layout.cellCount; ++i)
        if (layout.cells[i].seen != 0 && Overlaps(layout.cells[i].bounds, min, max))
            return true;
    return false;
}

void Query::Init(const Tome* tome)
{
    m_Tome = tome;
    m_GateBits = nullptr;
    m_HasResult = false;
}

void Query::SetObjectBits(const uint32_t* gateBits)
{
    m_GateBits = gateBits;
}

// Gate 37 is bit 5 of word 1. The words are read on each call, so a change the caller makes to
// them shows in the next query.
bool Query::IsGateOpen(int gate) const
{
    return m_GateBits == nullptr || ((m_GateBits[gate / 32] >> (gate % 32)) & 1u) != 0;
}

bool Query::QueryPortalVisibility(uint32_t flags, IndexList& out, const Camera& camera)
{
    out.Clear();
    m_HasResult = false;
    if (m_Tome == nullptr)
        return false;
    const TomeData& data = m_Tome->GetData();
    const uint32_t cellCount = uint32_t(data.cells.size());
    const int from = m_Tome->FindCell(camera.GetPosition());

    // Cells the camera's cell sees, less those behind a closed gate of the camera's cell.
    bool seenCells[kMaxCells];
    bool anyCellHidden = false;
    // Testing from first keeps -1 from being used as a row index. The decoder's cell limit keeps
    // the index within the fixed array.
    for (uint32_t cell = 0; cell < cellCount; ++cell)
        seenCells[cell] = from >= 0 && data.IsCellVisible(uint32_t(from), cell);
    if (from >= 0)
    {
        // The camera's own cell is seen whatever the tome says, and the gate loop cannot clear it
        // because it skips gates with both sides in that cell.
        seenCells[from] = true;
        for (size_t gate = 0; gate < data.gates.size(); ++gate)
        {
            const TomeData::Gate& g = data.gates[gate];
            if (IsGateOpen(int(gate)))
                continue;
            // Only gates that touch the camera's cell matter. With the camera in cell 2, a closed
            // gate between 2 and 5 clears cell 5, while a closed gate between 5 and 7 changes
            // nothing.
            for (int side = 0; side < 2; ++side)
                if (g.cells[side] == uint32_t(from) && g.cells[1 - side] != uint32_t(from))
                {
                    seenCells[g.cells[1 - side]] = false;
                    anyCellHidden = true;
                }
        }
    }

    if (m_WorkBuffer != nullptr)
    {
        WorkBuffer::Clear(m_WorkBuffer);
        WorkBufferLayout& layout = *static_cast<WorkBufferLayout*>(m_WorkBuffer);
        layout.hasResult = from >= 0 ? 1 : 0;
        layout.planeCount = uint32_t(camera.GetPlaneCount());
        for (int i = 0; i < camera.GetPlaneCount(); ++i)
            layout.planes[i] = camera.GetPlanes()[i];
        layout.cellCount = cellCount;
        for (uint32_t cell = 0; cell < cellCount; ++cell)
        {
            layout.cells[cell].bounds = data.cells[cell];
            layout.cells[cell].seen = seenCells[cell] ? 1 : 0;
            for (int axis = 0; axis < 3; ++axis)
            {
                Box& all = layout.allCells;
                // The first cell seeds the box. Starting from the zeroed box would stretch it to
                // the origin: cells spanning 10 to 20 and 20 to 30 would give 0 to 30 instead of
                // 10 to 30.
                all.min[axis] = cell == 0 ? data.cells[cell].min[axis] : std::fmin(all.min[axis], data.cells[cell].min[axis]);
                all.max[axis] = cell == 0 ? data.cells[cell].max[axis] : std::fmax(all.max[axis], data.cells[cell].max[axis]);
            }
        }
    }

    const int objectCount = m_Tome->GetObjectCount();
    // The work buffer is already filled with planes by now, so box queries still cull to the view,
    // although this list ignores the cull flag.
    if (from < 0)
    {
        for (int object = 0; object < objectCount; ++object)
            out.Push(object);
        return false;
    }
    for (int object = 0; object < objectCount; ++object)
    {
        if (!data.IsObjectVisible(uint32_t(from), uint32_t(object)))
            continue;
        const Box& bounds = data.objects[size_t(object)].bounds;
        // An object wholly inside a hidden cell is hidden with it.
        bool hidden = false;
        // Skipped when no gate has hidden a cell, leaving the tome's object bits to decide. An
        // object that reaches out of a hidden cell, such as one standing in a doorway, stays
        // listed.
        for (uint32_t cell = 0; anyCellHidden && cell < cellCount && !hidden; ++cell)
            hidden = !seenCells[cell] && Contains(data.cells[cell], bounds.min, bounds.max);
        if (hidden)
            continue;
        if ((flags & kQueryCullToView) != 0 && IsBoxOutside(camera.GetPlanes(), camera.GetPlaneCount(), bounds))
            continue;
        out.Push(object);
    }
    m_HasResult = true;
    return true;
}
} // namespace OcclusionKit
