#pragma once
// Axis-aligned box as its two corners. The empty box (min = +inf, max = -inf) contains nothing
// and absorbs the first point it encapsulates.

#include "Runtime/Utilities/AABB.h"
#include "Runtime/Utilities/Vector3f.h"

#include <type_traits>

namespace Tarne
{
struct MinMaxAABB
{
    Vector3f m_Min;
    Vector3f m_Max;

    // The empty box.
    constexpr MinMaxAABB() : m_Min(Vector3f::infinityVec), m_Max(-Vector3f::infinityVec) {}
    constexpr MinMaxAABB(const Vector3f& min, const Vector3f& max) : m_Min(min), m_Max(max) {}

    static constexpr MinMaxAABB FromAABB(const AABB& box)
    {
        return MinMaxAABB(box.m_Center - box.m_Extent, box.m_Center + box.m_Extent);
    }
    AABB ToAABB() const { return AABB((m_Max + m_Min) * 0.5f, (m_Max - m_Min) * 0.5f); }

    void Init() { *this = MinMaxAABB(); }
    // Not the empty box: min differs from +inf and max from -inf (compared exactly).
    bool IsValid() const { return !(m_Min == Vector3f::infinityVec) && !(m_Max == -Vector3f::infinityVec); }

    // Strict per-component growth, so equal values leave the box untouched.
    void Encapsulate(const Vector3f& p)
    {
        for (int i = 0; i < 3; ++i)
        {
            if (p[i] < m_Min[i])
                m_Min[i] = p[i];
            if (p[i] > m_Max[i])
                m_Max[i] = p[i];
        }
    }

    // r = the smallest box containing a and b, where an empty operand is ignored.
    static void Union(MinMaxAABB& r, const MinMaxAABB& a, const MinMaxAABB& b);
    // Corners round each z face: (min, min), (max, min), (max, max), (min, max) in x, y, first at
    // min.z, then at max.z.
    static void GetVertices(const MinMaxAABB& box, Vector3f out[8]);
};

static_assert(sizeof(MinMaxAABB) == 24);
static_assert(std::is_standard_layout_v<MinMaxAABB> && std::is_trivially_copyable_v<MinMaxAABB>);
} // namespace Tarne
