/*
 * Owns what the kit hands out: scenes, collision skeletons and cooked meshes. Each create call
 * checks its input, reports a failure through the output stream and returns null, or stores the
 * object in a list and returns a raw pointer that stays owned here. The matching release call
 * finds the object by address and drops it. Scenes read the parameter map back while they
 * simulate, so a changed value takes effect at the next step.
 */
#include "External/PhysicsKit/NxPhysicsSDK.h"

#include "External/PhysicsKit/BulletConversions.h"
#include "External/PhysicsKit/NxCooking.h"

#include <algorithm>

namespace PhysicsKit
{
namespace
{
// A still body sleeps after this many seconds, the kit's wake counter.
constexpr float kSleepDelay = 0.4f;
} // namespace

NxPhysicsSDK::NxPhysicsSDK(NxUserAllocator* allocator, NxUserOutputStream* output)
    : m_Allocator(allocator), m_Output(output)
{
    // These entries also define which parameters exist: setParameter changes listed ones and adds
    // none. The sleep limits are stored squared, so 0.15 becomes 0.0225.
    m_Parameters = {
        {NX_SKIN_WIDTH, 0.025f},
        {NX_DEFAULT_SLEEP_LIN_VEL_SQUARED, 0.15f * 0.15f},
        {NX_DEFAULT_SLEEP_ANG_VEL_SQUARED, 0.14f * 0.14f},
        {NX_BOUNCE_THRESHOLD, -2.0f},
        {NX_MAX_ANGULAR_VELOCITY, 7.0f},
        {NX_CONTINUOUS_CD, 0.0f},
        {NX_CCD_EPSILON, 0.01f},
        {NX_ADAPTIVE_FORCE, 1.0f},
    };
    // This is a Bullet global, so the delay applies to all Bullet worlds in the process.
    gDeactivationTime = kSleepDelay;
}

NxPhysicsSDK::~NxPhysicsSDK()
{
    // Scenes go first: each holds a reference to this SDK, so their teardown must still find the
    // other lists intact.
    m_Scenes.clear();
    m_Skeletons.clear();
    m_TriangleMeshes.clear();
    m_ConvexMeshes.clear();
}

bool NxPhysicsSDK::setParameter(NxParameter parameter, float value)
{
    auto it = m_Parameters.find(parameter);
    if (it == m_Parameters.end())
    {
        ReportError(NXE_INVALID_PARAMETER, "Unknown SDK parameter");
        return false;
    }
    it->second = value;
    return true;
}

float NxPhysicsSDK::getParameter(NxParameter parameter) const
{
    auto it = m_Parameters.find(parameter);
    // An unknown parameter reads as 0 and reports nothing, unlike setParameter.
    return it != m_Parameters.end() ? it->second : 0.0f;
}

NxScene* NxPhysicsSDK::createScene(const NxSceneDesc& desc)
{
    if (!desc.isValid())
    {
        ReportError(NXE_INVALID_PARAMETER, "Scene description is invalid");
        return nullptr;
    }
    // The list holds pointers, so a scene keeps its address when the vector grows.
    m_Scenes.push_back(std::make_unique<NxScene>(*this, desc));
    return m_Scenes.back().get();
}

void NxPhysicsSDK::releaseScene(NxScene& scene)
{
    std::erase_if(m_Scenes, [&](const auto& s) { return s.get() == &scene; });
}

NxCCDSkeleton* NxPhysicsSDK::createCCDSkeleton(const NxSimpleTriangleMesh& mesh)
{
    // Twelve bytes is the least stride that holds three floats or three 32-bit indices.
    if (mesh.points == nullptr || mesh.triangles == nullptr || mesh.numVertices == 0 || mesh.numTriangles == 0 ||
        mesh.pointStrideBytes < 12 || mesh.triangleStrideBytes < 12)
    {
        ReportError(NXE_INVALID_PARAMETER, "CCD skeleton mesh is invalid");
        return nullptr;
    }
    auto skeleton = std::make_unique<NxCCDSkeleton>();
    const auto* points = static_cast<const unsigned char*>(mesh.points);
    for (uint32_t i = 0; i < mesh.numVertices; ++i)
    {
        // Strides count bytes: with a stride of 16, vertex 3 starts at byte 48. Widening to size_t
        // first keeps the product from wrapping at 32 bits.
        const auto* p = reinterpret_cast<const float*>(points + size_t(i) * mesh.pointStrideBytes);
        skeleton->points.emplace_back(p[0], p[1], p[2]);
    }
    const auto* triangles = static_cast<const unsigned char*>(mesh.triangles);
    for (uint32_t i = 0; i < mesh.numTriangles; ++i)
    {
        const auto* t = reinterpret_cast<const uint32_t*>(triangles + size_t(i) * mesh.triangleStrideBytes);
        for (int k = 0; k < 3; ++k)
        {
            // Indices are unsigned, so one comparison suffices: with 4 vertices, 3 passes and 4
            // fails. The early return frees the half-built skeleton, which is not listed yet.
            if (t[k] >= mesh.numVertices)
            {
                ReportError(NXE_INVALID_PARAMETER, "CCD skeleton index out of range");
                return nullptr;
            }
            skeleton->indices.push_back(t[k]);
        }
    }
    m_Skeletons.push_back(std::move(skeleton));
    return m_Skeletons.back().get();
}

void NxPhysicsSDK::releaseCCDSkeleton(NxCCDSkeleton& skeleton)
{
    std::erase_if(m_Skeletons, [&](const auto& s) { return s.get() == &skeleton; });
}

NxTriangleMesh* NxPhysicsSDK::createTriangleMesh(const NxStream& stream)
{
    std::vector<NxVec3> vertices;
    std::vector<uint32_t> indices;
    const char* error = nullptr;
    if (!Detail::ReadCookedMesh(stream, kCookedTriangleMesh, vertices, indices, error))
    {
        ReportError(NXE_INVALID_PARAMETER, error);
        return nullptr;
    }
    // Shared ownership lets ShareTriangleMesh hand out a second owner that outlasts the release.
    m_TriangleMeshes.push_back(std::make_shared<NxTriangleMesh>(std::move(vertices), std::move(indices)));
    return m_TriangleMeshes.back().get();
}

void NxPhysicsSDK::releaseTriangleMesh(NxTriangleMesh& mesh)
{
    std::erase_if(m_TriangleMeshes, [&](const auto& m) { return m.get() == &mesh; });
}

NxConvexMesh* NxPhysicsSDK::createConvexMesh(const NxStream& stream)
{
    std::vector<NxVec3> vertices;
    std::vector<uint32_t> indices;
    const char* error = nullptr;
    if (!Detail::ReadCookedMesh(stream, kCookedConvexMesh, vertices, indices, error))
    {
        ReportError(NXE_INVALID_PARAMETER, error);
        return nullptr;
    }
    // A hull keeps only its points; the indices read with them are dropped here.
    m_ConvexMeshes.push_back(std::make_shared<NxConvexMesh>(std::move(vertices)));
    return m_ConvexMeshes.back().get();
}

void NxPhysicsSDK::releaseConvexMesh(NxConvexMesh& mesh)
{
    std::erase_if(m_ConvexMeshes, [&](const auto& m) { return m.get() == &mesh; });
}

std::shared_ptr<NxTriangleMesh> NxPhysicsSDK::ShareTriangleMesh(const NxTriangleMesh* mesh) const
{
    // Only addresses are compared and the argument is never dereferenced, so an unlisted pointer
    // simply yields null.
    for (const auto& listed : m_TriangleMeshes)
        if (listed.get() == mesh)
            return listed;
    return nullptr;
}

std::shared_ptr<NxConvexMesh> NxPhysicsSDK::ShareConvexMesh(const NxConvexMesh* mesh) const
{
    for (const auto& listed : m_ConvexMeshes)
        if (listed.get() == mesh)
            return listed;
    return nullptr;
}

void NxPhysicsSDK::ReportError(NxErrorCode code, const char* message) const
{
    // The file and line passed on are those of this call, not of the code that found the error.
    if (m_Output != nullptr)
        m_Output->reportError(code, message, __FILE__, __LINE__);
}

NxPhysicsSDK* NxCreatePhysicsSDK(uint32_t sdkVersion, NxUserAllocator* allocator, NxUserOutputStream* output,
                                 const NxPhysicsSDKDesc& /*desc*/, int* errorCode)
{
    // Only the major and minor version must match.
    if ((sdkVersion & 0xFFFF0000u) != (NX_PHYSICS_SDK_VERSION & 0xFFFF0000u))
    {
        // The mask drops the low 16 bits: 0x02080100 is accepted against 0x02080300, while
        // 0x02070300 is refused.
        if (errorCode != nullptr)
            *errorCode = 1;
        return nullptr;
    }
    if (errorCode != nullptr)
        *errorCode = 0;
    return new NxPhysicsSDK(allocator, output);
}

void NxReleasePhysicsSDK(NxPhysicsSDK* sdk) { delete sdk; }
} // namespace PhysicsKit
