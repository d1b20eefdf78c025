#pragma once
// Transform of an interleaved vertex stream by one matrix into a tightly packed copy, used when
// small meshes are batched into one shared vertex buffer. The table has 3 groups × 6 members:
// group 0 transforms positions, group 1 positions and normals, group 2 positions, normals and
// tangents; member k also copies k extra 32-bit words (colour, texture coordinates) bit for bit.
//
// Input: one byte stride for every channel; the position starts each vertex, the normal follows
// it directly (groups 1, 2); the extra words and the tangent have their own start pointers and
// advance with the same stride. end = position pointer + stride × vertexCount.
// Output per vertex: position (12 bytes), normal (12, groups 1, 2), the k words (4·k), tangent
// (16, group 2).
//
// Positions become ((m.c3 + m.c0·x) + m.c1·y) + m.c2·z (translation first, unlike skinning);
// normals and tangent xyz (s.c0·x + s.c1·y) + s.c2·z with s = m's columns divided by the length
// L of m.c0 (s = m when L <= kDirectionScaleEpsilon); tangent w is copied.
// The Scalar table gives bit-identical results (see MatrixKernels.h).

#include "Runtime/Utilities/Matrix4x4f.h"

namespace Tarne
{
using VertexTransformFunction = void (*)(const void* positionIn, const void* positionEnd, const void* extraIn,
                                         const Matrix4x4f& m, void* output, int stride, const void* tangentIn);

inline constexpr int kVertexTransformGroups = 3;
inline constexpr float kDirectionScaleEpsilon = 1e-6f;
inline constexpr int kVertexTransformMaxExtraWords = 5;

extern const VertexTransformFunction VertexTransformKernels[kVertexTransformGroups][kVertexTransformMaxExtraWords + 1];

namespace Scalar
{
extern const VertexTransformFunction VertexTransformKernels[kVertexTransformGroups][kVertexTransformMaxExtraWords + 1];
} // namespace Scalar
} // namespace Tarne
