#pragma once
// Axis-aligned box as centre and half-size. Field order is the serialized order
// ("m_Center", "m_Extent").

#include "Runtime/Utilities/Vector3f.h"
#include "Runtime/Utilities/Vector4f.h"

#include <type_traits>

namespace Tarne
{
struct Matrix4x4f;
struct Quaternionf;

struct AABB
{
    Vector3f m_Center;
    Vector3f m_Extent; // half-size per axis, >= 0 for a real box

    AABB() = default;
    constexpr AABB(const Vector3f& center, const Vector3f& extent) : m_Center(center), m_Extent(extent) {}

    // Centre and extent both zero.
    static const AABB zero;

    constexpr Vector3f GetMin() const { return m_Center - m_Extent; }
    constexpr Vector3f GetMax() const { return m_Center + m_Extent; }

    // Grows the box to contain p.
    void Encapsulate(const Vector3f& p);
    // Corners with x varying fastest, then y, then z.
    void GetVertices(Vector3f out[8]) const;

    // Affine transform (no division by w); the extent becomes that of the transformed box's
    // axis-aligned bounds.
    static void TransformAABB(const AABB& in, const Matrix4x4f& m, AABB& out);
    // The same through the eight transformed corners.
    static void TransformAABBByCorners(const AABB& in, const Matrix4x4f& m, AABB& out);
    static void TransformByRotationTranslation(const AABB& in, const Vector3f& pos, const Quaternionf& rot,
                                               AABB& out);
    // The inverse of TransformByRotationTranslation for the same pos and rot.
    static void InverseTransformByRotationTranslation(const AABB& in, const Vector3f& pos, const Quaternionf& rot,
                                                      AABB& out);

    // Closest point of the box to p and its squared distance; a point inside (or on) the box is
    // its own closest point at distance 0.
    static void CalculateClosestPoint(const Vector3f& p, const AABB& box, Vector3f& closest, float& sqrDistance);
    static float SqrDistance(const Vector3f& p, const AABB& box);
    // sphere = (centre, radius); touching (distance = radius) does not count.
    static bool IntersectsSphere(const AABB& box, const Vector4f& sphere);
};

inline constexpr AABB AABB::zero = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));

static_assert(sizeof(AABB) == 24);
static_assert(std::is_standard_layout_v<AABB> && std::is_trivially_copyable_v<AABB>);
} // namespace Tarne
