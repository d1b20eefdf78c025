#pragma once
// Vertex skinning with one, two or four bone influences per vertex, one member per combination
// of bone count and vertex layout so that no member branches per channel. Each takes
// (bone matrices, input begin, input end, influences, output) and skins the vertices from begin
// up to end (end = begin + vertexCount × layout size, at least one vertex).
//
// Layouts, input and output alike, tightly packed:
//   P    position (3 floats)                              12 bytes
//   PN   position, normal (3 + 3 floats)                  24 bytes
//   PNT  position, normal, tangent (3 + 3 + 4 floats)     40 bytes
//
// Per vertex the bone matrices are blended element by element, M = w0·B[i0] + w1·B[i1] + ...
// summed in that order (one bone: M = B[i0], no weight); weights are used as stored, never
// normalised. Positions become ((M.c0·x + M.c1·y) + M.c2·z) + M.c3; normals and tangent xyz
// (M.c0·x + M.c1·y) + M.c2·z, not renormalised; tangent w is copied.
//
// Bone indices are trusted: the mesh that owns the influences checks them against its bone
// count when it is loaded. The members in namespace Scalar give bit-identical results (see
// MatrixKernels.h for the rounding contract).

#include "Runtime/Utilities/Matrix4x4f.h"

#include <cstdint>

namespace Tarne
{
// Two influences of one vertex. 16 bytes.
struct alignas(8) BoneInfluence2
{
    float weight0, weight1;
    std::int32_t boneIndex0, boneIndex1;
};
static_assert(sizeof(BoneInfluence2) == 16);

// Four influences of one vertex. 32 bytes.
struct alignas(16) BoneInfluence
{
    float weight[4];
    std::int32_t boneIndex[4];
};
static_assert(sizeof(BoneInfluence) == 32);

// One-bone influences are a plain int32 bone index per vertex.
using SkinVerticesFunction = void (*)(const Matrix4x4f* bones, const void* begin, const void* end,
                                      const void* influences, void* output);

void SkinFast1P(const Matrix4x4f* bones, const void* begin, const void* end, const void* influences, void* output);
void SkinFast1PN(const Matrix4x4f* bones, const void* begin, const void* end, const void* influences, void* output);
void SkinFast1PNT(const Matrix4x4f* bones, const void* begin, const void* end, const void* influences, void* output);
void SkinFast2P(const Matrix4x4f* bones, const void* begin, const void* end, const void* influences, void* output);
void SkinFast2PN(const Matrix4x4f* bones, const void* begin, const void* end, const void* influences, void* output);
void SkinFast2PNT(const Matrix4x4f* bones, const void* begin, const void* end, const void* influences, void* output);
void SkinFast4P(const Matrix4x4f* bones, const void* begin, const void* end, const void* influences, void* output);
void SkinFast4PN(const Matrix4x4f* bones, const void* begin, const void* end, const void* influences, void* output);
void SkinFast4PNT(const Matrix4x4f* bones, const void* begin, const void* end, const void* influences, void* output);

namespace Scalar
{
void SkinFast1P(const Matrix4x4f* bones, const void* begin, const void* end, const void* influences, void* output);
void SkinFast1PN(const Matrix4x4f* bones, const void* begin, const void* end, const void* influences, void* output);
void SkinFast1PNT(const Matrix4x4f* bones, const void* begin, const void* end, const void* influences, void* output);
void SkinFast2P(const Matrix4x4f* bones, const void* begin, const void* end, const void* influences, void* output);
void SkinFast2PN(const Matrix4x4f* bones, const void* begin, const void* end, const void* influences, void* output);
void SkinFast2PNT(const Matrix4x4f* bones, const void* begin, const void* end, const void* influences, void* output);
void SkinFast4P(const Matrix4x4f* bones, const void* begin, const void* end, const void* influences, void* output);
void SkinFast4PN(const Matrix4x4f* bones, const void* begin, const void* end, const void* influences, void* output);
void SkinFast4PNT(const Matrix4x4f* bones, const void* begin, const void* end, const void* influences, void* output);
} // namespace Scalar
} // namespace Tarne
