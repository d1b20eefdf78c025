#pragma once
// Visibility queries on a loaded tome. A query finds the camera's cell; from there it lists the
// tome objects that cell sees (in the view, when the query flags ask for it), and it leaves the
// view's planes and the cells' boxes, each marked seen or not, in a caller-owned work buffer that
// answers box queries for things the tome does not know. A camera outside every cell gives no
// result: the query then lists every object and the box queries use the planes alone.

#include "External/OcclusionKit/OcclusionTome.h"

#include <cstddef>
#include <cstdint>

namespace OcclusionKit
{
// Planes are (normal, d); a point is inside when dot(normal, p) + d >= 0.
struct Plane
{
    float normal[3] = {0, 0, 0};
    float d = 0;
};

inline constexpr int kMaxExtraPlanes = 10;
inline constexpr int kMaxPlanes = 6 + kMaxExtraPlanes;

class Camera
{
public:
    // The six planes of a column-major world-to-clip matrix, then up to kMaxExtraPlanes extra
    // planes (more are ignored).
    void Set(const float worldToClip[16], const float position[3], const Plane* extraPlanes = nullptr,
             int extraPlaneCount = 0);
    const Plane* GetPlanes() const { return m_Planes; }
    int GetPlaneCount() const { return m_PlaneCount; }
    const float* GetPosition() const { return m_Position; }

private:
    Plane m_Planes[kMaxPlanes];
    int m_PlaneCount = 0;
    float m_Position[3] = {0, 0, 0};
};

// A list of object indices over caller storage; pushes past the capacity are dropped.
class IndexList
{
public:
    IndexList(int* storage, int capacity) : m_Storage(storage), m_Capacity(capacity < 0 ? 0 : capacity) {}
    int GetSize() const { return m_Size; }
    int GetCapacity() const { return m_Capacity; }
    const int* GetData() const { return m_Storage; }
    int operator[](int i) const { return m_Storage[i]; }
    void Clear() { m_Size = 0; }
    void Push(int index)
    {
        if (m_Size < m_Capacity)
            m_Storage[m_Size++] = index;
    }

private:
    int* m_Storage;
    int m_Capacity;
    int m_Size = 0;
};

// Query flags.
enum QueryFlags : uint32_t
{
    // Listed objects must also lie in the view.
    kQueryCullToView = 1,
};

// The work buffer: kWorkBufferBytes of caller memory, 16-byte aligned.
namespace WorkBuffer
{
inline constexpr size_t kWorkBufferBytes = 34816;
// Makes the memory an empty buffer: no planes, no result; every box passes.
void Clear(void* memory);
// Whether a box (minimum, maximum corner) may be visible: it must pass the buffer's planes, and
// with a result it must touch a seen cell or reach outside the box around all cells.
bool TestAABB(const void* memory, const float min[3], const float max[3]);
} // namespace WorkBuffer

// Whether a box is outside any of the planes.
bool IsBoxOutside(const Plane* planes, int planeCount, const Box& box);

class Query
{
public:
    // Binds the query to a tome (not owned; it must outlive the query's use). Gate states are
    // reset to none (every gate open).
    void Init(const Tome* tome);
    // Gate states, one bit per gate, set = open; null for all open. Not copied: the caller keeps
    // the words alive while the query uses them. Closing a gate hides the cell behind it.
    void SetObjectBits(const uint32_t* gateBits);
    void SetWorkBuffer(void* memory) { m_WorkBuffer = memory; }
    // Lists the visible tome objects into out and, with a work buffer, fills it. True with a
    // result (the camera is in a cell); false lists every object.
    bool QueryPortalVisibility(uint32_t flags, IndexList& out, const Camera& camera);
    bool HasResult() const { return m_HasResult; }

private:
    bool IsGateOpen(int gate) const;

    const Tome* m_Tome = nullptr;
    const uint32_t* m_GateBits = nullptr;
    void* m_WorkBuffer = nullptr;
    bool m_HasResult = false;
};
} // namespace OcclusionKit
