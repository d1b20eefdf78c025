#pragma once
// One skinning request: a mesh's vertex stream 0, its influences and the bone matrices, deformed
// by DeformSkinnedMesh into outVertices. The device keeps a bytewise copy of the request while its
// job runs (SkinningJobs.h), so the record is plain data; the matrices belong to whoever holds the
// request last, and ReleaseBoneMatrices frees them once.

#include "Runtime/Utilities/Matrix4x4f.h"

#include <cstdint>

namespace Tarne
{
class VBO;

struct SkinMeshInfo
{
    int32_t bonesPerVertex;  // 1, 2 or 4; any other value skins nothing
    const void* influences;  // records for bonesPerVertex (Mesh::GetSkinInfluence); null without bones
    int32_t boneCount;       // 0: the output is a byte copy of the input
    const void* inVertices;  // first byte of stream 0
    void* outVertices;       // the device points it at the mapped buffer
    int32_t inStride;        // bytes per vertex, the same on both sides
    int32_t outStride;
    int32_t normalOffset;    // bytes into a vertex; read only with hasNormals
    int32_t tangentOffset;   // bytes into a vertex; read only with hasNormals and hasTangents
    bool hasNormals;
    bool hasTangents;
    int32_t vertexCount;
    Matrix4x4f* boneMatrices; // boneCount matrices, 64-byte aligned, skinning memory label
    VBO* vertexBuffer;

    void Clear();
    void AllocateBoneMatrices(int count);
    void ReleaseBoneMatrices();
};

// The whole deformation of one request; also the job the device runs on its workers. Reads only
// the request's inputs and writes only vertexCount × outStride bytes at outVertices.
void DeformSkinnedMesh(SkinMeshInfo& info);
// The general path alone, one vertex at a time through any stride: the reference the packed
// routines match, and what runs when stream 0 holds other channels as well.
void DeformSkinnedMeshGeneral(const SkinMeshInfo& info);

// Hands the device the request size and the job above; done once when the mesh classes register.
void InstallSkinningJobs();
} // namespace Tarne
