#pragma once
// The lossy stored form of a mesh's vertices, indices and skin (Mesh::Compress and
// Mesh::Decompress, MeshCompression.cpp). Members are in stored order.

#include "Runtime/Mesh/PackedBitVector.h"

#include <string_view>

namespace Tarne
{
struct CompressedMesh
{
    static constexpr std::string_view kTypeName = "CompressedMesh";

    PackedFloatVector m_Vertices;  // 3 items a vertex
    PackedFloatVector m_UV;        // uv0 of all vertices, then uv1 of all vertices when present
    PackedFloatVector m_BindPoses; // 16 items a matrix; written empty, accepted when read
    PackedFloatVector m_Normals;   // x, y of each normal
    PackedFloatVector m_Tangents;  // x, y of each tangent
    PackedIntVector m_Weights;     // in 31sts, a variable number a vertex
    PackedIntVector m_NormalSigns; // 1 when z > 0
    PackedIntVector m_TangentSigns; // z > 0, then w > 0, per tangent
    PackedIntVector m_BoneIndices;
    PackedIntVector m_Triangles; // the whole index buffer
    PackedIntVector m_Colors;    // one 32-bit word a vertex

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Vertices, "m_Vertices");
        transfer.Transfer(m_UV, "m_UV");
        transfer.Transfer(m_BindPoses, "m_BindPoses");
        transfer.Transfer(m_Normals, "m_Normals");
        transfer.Transfer(m_Tangents, "m_Tangents");
        transfer.Transfer(m_Weights, "m_Weights");
        transfer.Transfer(m_NormalSigns, "m_NormalSigns");
        transfer.Transfer(m_TangentSigns, "m_TangentSigns");
        transfer.Transfer(m_BoneIndices, "m_BoneIndices");
        transfer.Transfer(m_Triangles, "m_Triangles");
        transfer.Transfer(m_Colors, "m_Colors");
    }
};
} // namespace Tarne
