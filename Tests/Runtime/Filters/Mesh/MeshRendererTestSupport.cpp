#include "Tests/Runtime/Filters/Mesh/MeshRendererTestSupport.h"

#include "Runtime/Camera/RegisterCameraClasses.h"
#include "Runtime/Filters/Mesh/RegisterMeshFilterClasses.h"
#include "Runtime/Mesh/RegisterMeshClasses.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Tests/Support/ObjectModelStartup.h"

#include <gtest/gtest.h>

namespace Tarne::TestSupport
{
namespace
{
std::string Join(std::initializer_list<uint32_t> values)
{
    std::string text;
    for (uint32_t v : values)
        text += " " + std::to_string(v);
    return text;
}
} // namespace

void RecordingVBO::DrawVBO(const ChannelAssigns&, uint32_t firstIndexByte, uint32_t indexCount,
    GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount)
{
    m_Log.push_back("draw" + Join({firstIndexByte, indexCount, uint32_t(topology), firstVertex, vertexCount}));
}

void RecordingDevice::SetWorldMatrixAndType(const Matrix4x4f& matrix, uint32_t transformType)
{
    NullGfxDevice::SetWorldMatrixAndType(matrix, transformType);
    log.push_back("matrix" + Join({transformType}));
}

void RecordingDevice::BeginStaticBatching(const ChannelAssigns&, GfxPrimitiveType topology)
{
    log.push_back("static begin" + Join({uint32_t(topology)}));
}

int RecordingDevice::StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const IndexBufferData&,
    uint32_t firstByte, uint32_t indexCount)
{
    log.push_back("static mesh" + Join({firstVertex, vertexCount, firstByte, indexCount}));
    return 0;
}

void RecordingDevice::EndStaticBatching(VBO&, const Matrix4x4f&, uint32_t transformType)
{
    log.push_back("static end" + Join({transformType}));
}

bool RecordingDevice::BeginDynamicBatching(const ChannelAssigns&, uint32_t channelMask, uint32_t maxVertices,
    uint32_t maxIndices, GfxPrimitiveType topology)
{
    log.push_back("dynamic begin" + Join({channelMask, maxVertices, maxIndices, uint32_t(topology)}));
    return true;
}

int RecordingDevice::DynamicBatchMesh(const Matrix4x4f&, const VertexBufferData&, uint32_t firstVertex,
    uint32_t vertexCount, const IndexBufferData&, uint32_t firstByte, uint32_t indexCount)
{
    log.push_back("dynamic mesh" + Join({firstVertex, vertexCount, firstByte, indexCount}));
    return 0;
}

void RecordingDevice::EndDynamicBatching(uint32_t transformType)
{
    log.push_back("dynamic end" + Join({transformType}));
}

ScopedBuildSettings::ScopedBuildSettings()
{
    settings = CreateObject<BuildSettings>();
    settings->Reset();
    GetManagerContext().SetManager(ManagerContext::kBuildSettings, settings);
}

ScopedBuildSettings::~ScopedBuildSettings()
{
    GetManagerContext().SetManager(ManagerContext::kBuildSettings, nullptr);
    Object::DestroyAndUnregister(settings);
}

MeshObject::MeshObject()
{
    go = CreateObject<GameObject>();
    go->Reset();
    transform = CreateObject<Transform>();
    transform->Reset();
    go->AddComponentInternal(transform);
    filter = CreateObject<MeshFilter>();
    filter->Reset();
    go->AddComponentInternal(filter);
    renderer = CreateObject<MeshRenderer>();
    renderer->Reset();
    go->AddComponentInternal(renderer);
    go->Activate();
}

MeshObject::~MeshObject()
{
    DestroyGameObjectAndComponents(go);
}

namespace
{
void RegisterTestClasses()
{
    RegisterMeshClasses();
    RegisterCameraClasses();
    RegisterMeshFilterClasses();
    RegisterClassCallbacks<BuildSettings>();
}

class MeshRendererEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { ASSERT_TRUE(StartObjectModel(&RegisterTestClasses)); }
    void TearDown() override { StopObjectModel(); }
};

const ::testing::Environment* const s_Environment = ::testing::AddGlobalTestEnvironment(new MeshRendererEnvironment);
} // namespace
} // namespace Tarne::TestSupport
