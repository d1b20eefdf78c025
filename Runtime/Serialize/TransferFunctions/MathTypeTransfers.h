/*
 * Gives each math value type the traits a transfer visitor works from: a type name, a smallest
 * stored size, whether its memory may stand for its stored form, and a routine that visits its
 * members. The same routine serves every visitor, so its order of calls is the stored layout for
 * reading and writing alike. Most types share one set of constants, while the matrix reorders its
 * elements and opts out of raw copying.
 */
#pragma once
// The stored forms of the math value types. They are plain structures shared with the managed
// side, so their routines live here rather than in the types.

#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Utilities/AABB.h"
#include "Runtime/Utilities/ColorRGBA32.h"
#include "Runtime/Utilities/ColorRGBAf.h"
#include "Runtime/Utilities/Matrix4x4f.h"
#include "Runtime/Utilities/Quaternionf.h"
#include "Runtime/Utilities/Rectf.h"
#include "Runtime/Utilities/Vector2f.h"
#include "Runtime/Utilities/Vector3f.h"
#include "Runtime/Utilities/Vector4f.h"

#include <cstring>

namespace Tarne
{
// Value types whose memory is exactly their stored form.
template <class T>
struct MathSerializeTraits
{
    static constexpr SerializeKind kKind = SerializeKind::Class;
    // Holds only while the type has no padding and its routine visits every byte, so a member
    // added to the type must be added to its routine too.
    static constexpr int kMinimumStoredSize = sizeof(T);
    static constexpr bool kMightContainPPtr = false;
    // Each routine that keeps this value must visit members in memory order; a type that cannot do
    // so hides the constant with its own, as Matrix4x4f does.
    static constexpr bool kIsMemoryBlittable = true;
};

template <>
struct SerializeTraits<Vector2f> : MathSerializeTraits<Vector2f>
{
    static std::string_view GetTypeString() { return "Vector2f"; }
    template <class TransferFunction>
    static void Transfer(Vector2f& v, TransferFunction& transfer)
    {
        // Visitors that keep TransferBase's empty AddMetaFlag ignore this; it matters only where a
        // type tree is built.
        transfer.AddMetaFlag(kMetaFlagVectorValue);
        transfer.Transfer(v.x, "x");
        transfer.Transfer(v.y, "y");
    }
};

template <>
struct SerializeTraits<Vector3f> : MathSerializeTraits<Vector3f>
{
    static std::string_view GetTypeString() { return "Vector3f"; }
    template <class TransferFunction>
    static void Transfer(Vector3f& v, TransferFunction& transfer)
    {
        transfer.AddMetaFlag(kMetaFlagVectorValue);
        transfer.Transfer(v.x, "x");
        transfer.Transfer(v.y, "y");
        transfer.Transfer(v.z, "z");
    }
};

template <>
struct SerializeTraits<Vector4f> : MathSerializeTraits<Vector4f>
{
    static std::string_view GetTypeString() { return "Vector4f"; }
    template <class TransferFunction>
    static void Transfer(Vector4f& v, TransferFunction& transfer)
    {
        transfer.AddMetaFlag(kMetaFlagVectorValue);
        transfer.Transfer(v.x, "x");
        transfer.Transfer(v.y, "y");
        transfer.Transfer(v.z, "z");
        transfer.Transfer(v.w, "w");
    }
};

template <>
struct SerializeTraits<Quaternionf> : MathSerializeTraits<Quaternionf>
{
    static std::string_view GetTypeString() { return "Quaternionf"; }
    template <class TransferFunction>
    static void Transfer(Quaternionf& q, TransferFunction& transfer)
    {
        transfer.AddMetaFlag(kMetaFlagVectorValue);
        transfer.Transfer(q.x, "x");
        transfer.Transfer(q.y, "y");
        transfer.Transfer(q.z, "z");
        transfer.Transfer(q.w, "w");
    }
};

template <>
struct SerializeTraits<ColorRGBAf> : MathSerializeTraits<ColorRGBAf>
{
    // ColorRGBA32 below uses the same type name. Their trees differ in the children, four channels
    // here against one rgba word there, and in the version set there.
    static std::string_view GetTypeString() { return "ColorRGBA"; }
    template <class TransferFunction>
    static void Transfer(ColorRGBAf& c, TransferFunction& transfer)
    {
        transfer.AddMetaFlag(kMetaFlagVectorValue);
        transfer.Transfer(c.r, "r", kMetaFlagInternalField);
        transfer.Transfer(c.g, "g", kMetaFlagInternalField);
        transfer.Transfer(c.b, "b", kMetaFlagInternalField);
        transfer.Transfer(c.a, "a", kMetaFlagInternalField);
    }
};

// One little-endian word with r in its low byte: the memory order of the four bytes.
template <>
struct SerializeTraits<ColorRGBA32> : MathSerializeTraits<ColorRGBA32>
{
    static std::string_view GetTypeString() { return "ColorRGBA"; }
    template <class TransferFunction>
    static void Transfer(ColorRGBA32& c, TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        uint32_t rgba;
        // The visitor gets a local word instead of the colour's own bytes. Bytes 11 22 33 44 (hex,
        // r to a) make 0x44332211 on a little-endian machine.
        std::memcpy(&rgba, &c, sizeof(rgba));
        transfer.Transfer(rgba, "rgba");
        // Needed for reading, where the visitor has replaced the word; if the word was left as it
        // was, the same bytes go back.
        std::memcpy(&c, &rgba, sizeof(rgba));
    }
};

template <>
struct SerializeTraits<Rectf> : MathSerializeTraits<Rectf>
{
    static std::string_view GetTypeString() { return "Rectf"; }
    template <class TransferFunction>
    static void Transfer(Rectf& r, TransferFunction& transfer)
    {
        // The version is part of what CompareTypeTrees checks, so changing it makes trees recorded
        // with the old number compare as different.
        transfer.SetVersion(2);
        transfer.Transfer(r.x, "x");
        transfer.Transfer(r.y, "y");
        transfer.Transfer(r.width, "width");
        transfer.Transfer(r.height, "height");
    }
};

template <>
struct SerializeTraits<AABB> : MathSerializeTraits<AABB>
{
    static std::string_view GetTypeString() { return "AABB"; }
    template <class TransferFunction>
    static void Transfer(AABB& box, TransferFunction& transfer)
    {
        transfer.Transfer(box.m_Center, "m_Center");
        transfer.Transfer(box.m_Extent, "m_Extent");
    }
};

// Stored row by row ("eRC" is row R, column C) although memory is column-major.
template <>
struct SerializeTraits<Matrix4x4f> : MathSerializeTraits<Matrix4x4f>
{
    // Hides the base's true: copying the column-major memory would store the transposed matrix.
    static constexpr bool kIsMemoryBlittable = false;
    static std::string_view GetTypeString() { return "Matrix4x4f"; }
    template <class TransferFunction>
    static void Transfer(Matrix4x4f& m, TransferFunction& transfer)
    {
        static const char* const kNames[16] = {"e00", "e01", "e02", "e03", "e10", "e11", "e12", "e13",
                                               "e20", "e21", "e22", "e23", "e30", "e31", "e32", "e33"};
        for (int row = 0; row < 4; ++row)
        {
            // Row 1, column 2 uses name 6, "e12", and is the seventh value stored, while
            // column-major memory holds it at index 9.
            for (int column = 0; column < 4; ++column)
                transfer.Transfer(m.Get(row, column), kNames[row * 4 + column]);
        }
    }
};
} // namespace Tarne
