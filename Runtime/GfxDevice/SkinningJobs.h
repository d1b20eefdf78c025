#pragma once
// The device's skinning operations run one job per skinned mesh on the job scheduler's workers.
// The skin description and the job that deforms a mesh belong to the meshes module, which sits
// above the device: it installs them here. Until it does, SkinMesh refuses every mesh.
// Jobs run on the calling thread when there is no scheduler or no free job group, and once more
// meshes arrive than BeginSkinning declared (the running jobs are waited for first).

#include <cstdint>

namespace Tarne
{
struct SkinMeshInfo; // defined by the meshes module

struct SkinningJobHooks
{
    // Bytes of one SkinMeshInfo. Descriptions are plain records: the device keeps a bytewise copy
    // of each one for as long as its job may run.
    uint32_t infoSize = 0;
    // Points the description's output at the mapped vertices of the target buffer.
    void (*setOutput)(SkinMeshInfo& info, void* vertices) = nullptr;
    // Deforms one mesh into its output; runs on a worker thread.
    void (*skinMeshJob)(SkinMeshInfo& info) = nullptr;
    // Frees the description's buffers, after its job or when its output could not be mapped.
    void (*releaseSkinMeshInfo)(SkinMeshInfo& info) = nullptr;
};

// Installs the hooks (copied). Not while a skinning group is open.
void SetSkinningJobHooks(const SkinningJobHooks& hooks);
const SkinningJobHooks& GetSkinningJobHooks();
} // namespace Tarne
