#pragma once
// The physics kit's root: parameters, scenes and continuous-collision skeletons. Created by
// NxCreatePhysicsSDK with the engine's allocator and output stream; the kit's errors go to that
// stream.

#include "External/PhysicsKit/NxMeshes.h"
#include "External/PhysicsKit/NxScene.h"
#include "External/PhysicsKit/NxShape.h"
#include "External/PhysicsKit/NxStream.h"
#include "External/PhysicsKit/NxUserInterfaces.h"

#include <map>
#include <memory>
#include <vector>

namespace PhysicsKit
{
inline constexpr uint32_t NX_PHYSICS_SDK_VERSION = 0x02080300;

enum NxParameter
{
    NX_SKIN_WIDTH = 1,
    NX_DEFAULT_SLEEP_LIN_VEL_SQUARED = 2,
    NX_DEFAULT_SLEEP_ANG_VEL_SQUARED = 3,
    NX_BOUNCE_THRESHOLD = 4, // negative: relative normal speeds below -value do not bounce
    NX_MAX_ANGULAR_VELOCITY = 7,
    NX_CONTINUOUS_CD = 8,
    NX_CCD_EPSILON = 73,
    NX_ADAPTIVE_FORCE = 98,
};

struct NxPhysicsSDKDesc
{
    uint32_t hwPageSize = 65536;
    uint32_t hwPageMax = 256;
    uint32_t hwConvexMax = 2048;
    uint32_t cookerThreadMask = 0;
    uint32_t flags = 0;
    uint32_t asyncThreadMask = 128;
    uint32_t reserved = 0xFFFFFFFF;
};

class NxPhysicsSDK
{
public:
    NxPhysicsSDK(NxUserAllocator* allocator, NxUserOutputStream* output);
    ~NxPhysicsSDK();
    NxPhysicsSDK(const NxPhysicsSDK&) = delete;
    NxPhysicsSDK& operator=(const NxPhysicsSDK&) = delete;

    // False for an unknown parameter.
    bool setParameter(NxParameter parameter, float value);
    float getParameter(NxParameter parameter) const;

    NxScene* createScene(const NxSceneDesc& desc);
    void releaseScene(NxScene& scene);
    uint32_t getNbScenes() const { return static_cast<uint32_t>(m_Scenes.size()); }

    NxCCDSkeleton* createCCDSkeleton(const NxSimpleTriangleMesh& mesh);
    void releaseCCDSkeleton(NxCCDSkeleton& skeleton);

    // Meshes read back from a cooked stream; null and one error report for a stream that is
    // damaged, truncated or of the other kind. Releasing leaves shapes made from the mesh intact.
    NxTriangleMesh* createTriangleMesh(const NxStream& stream);
    void releaseTriangleMesh(NxTriangleMesh& mesh);
    uint32_t getNbTriangleMeshes() const { return static_cast<uint32_t>(m_TriangleMeshes.size()); }
    NxConvexMesh* createConvexMesh(const NxStream& stream);
    void releaseConvexMesh(NxConvexMesh& mesh);
    uint32_t getNbConvexMeshes() const { return static_cast<uint32_t>(m_ConvexMeshes.size()); }
    // The shared ownership of a listed mesh; null when it was released or is not this SDK's.
    std::shared_ptr<NxTriangleMesh> ShareTriangleMesh(const NxTriangleMesh* mesh) const;
    std::shared_ptr<NxConvexMesh> ShareConvexMesh(const NxConvexMesh* mesh) const;

    NxUserOutputStream* GetOutputStream() const { return m_Output; }
    NxUserAllocator* GetAllocator() const { return m_Allocator; }
    // An error through the output stream (nothing without one).
    void ReportError(NxErrorCode code, const char* message) const;

private:
    NxUserAllocator* m_Allocator;
    NxUserOutputStream* m_Output;
    std::map<int, float> m_Parameters;
    std::vector<std::unique_ptr<NxScene>> m_Scenes;
    std::vector<std::unique_ptr<NxCCDSkeleton>> m_Skeletons;
    std::vector<std::shared_ptr<NxTriangleMesh>> m_TriangleMeshes;
    std::vector<std::shared_ptr<NxConvexMesh>> m_ConvexMeshes;
};

// Null when the version is not this kit's or another SDK lives; errorCode (when given) says why:
// 0 none, 1 wrong version, 2 already created.
NxPhysicsSDK* NxCreatePhysicsSDK(uint32_t sdkVersion, NxUserAllocator* allocator, NxUserOutputStream* output,
                                 const NxPhysicsSDKDesc& desc, int* errorCode = nullptr);
void NxReleasePhysicsSDK(NxPhysicsSDK* sdk);
} // namespace PhysicsKit
