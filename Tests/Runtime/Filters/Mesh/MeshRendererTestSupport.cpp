/*
 * Supplies the mesh renderer tests with ready-made objects, scoped settings and a device that
 * writes its calls to a text log instead of drawing. The holders create their objects through the
 * object model, reset them, add the components and activate the game object last; their
 * destructors undo this. All of it needs the object model running, which the environment at the
 * end starts before the first test and stops after the last.
 */
#include "Tests/Runtime/Filters/Mesh/MeshRendererTestSupport.h"

#include "Runtime/Camera/RegisterCameraClasses.h"
#include "Runtime/Filters/Mesh/RegisterMeshFilterClasses.h"
#include "Runtime/Mesh/RegisterMeshClasses.h"
#include "Runtime/Shaders/Assets/RegisterShaderClasses.h"
#include "Runtime/Textures/RegisterTextureClasses.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Utilities/Quaternionf.h"
#include "Tests/Support/ObjectModelStartup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Tarne::TestSupport
{
namespace
{
// Puts a space before each value, so "draw" plus Join({0, 6}) reads "draw 0 6".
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
    // The order of the numbers is the log's format: first index byte, index count, topology, first
    // vertex, vertex count. A quad of 16-bit or 32-bit indices from the start gives 0, 6,
    // topology, 0, 4.
    m_Log.push_back("draw" + Join({firstIndexByte, indexCount, uint32_t(topology), firstVertex, vertexCount}));
}

void RecordingDevice::SetWorldMatrixAndType(const Matrix4x4f& matrix, uint32_t transformType)
{
    // Passed on to the base as well, unlike the batch calls below, which only write to the log.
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
    // True tells the caller that a batch has begun, so the mesh and end calls can follow and be
    // logged.
    return true;
}

int RecordingDevice::DynamicBatchMesh(const Matrix4x4f&, const VertexBufferData&, uint32_t firstVertex,
    uint32_t vertexCount, const IndexBufferData&, uint32_t firstByte, uint32_t indexCount)
{
    // Only the ranges are logged; the matrix and the buffers' contents leave no trace.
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
    // Emptied before the object is destroyed, so the slot does not point at a dead one. It is set
    // to null, not to what it held earlier, so these holders must not be nested.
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
    // Activated once all three components are attached, so that activation finds the complete
    // object.
    go->Activate();
}

MeshObject::~MeshObject()
{
    // The components belong to the game object and go with it, so the other pointers need no
    // clean-up of their own.
    DestroyGameObjectAndComponents(go);
}

void FillSkinnedBar(Mesh& mesh)
{
    // Nine columns of two vertices make 18 vertices and 8 quads, or 48 indices.
    constexpr int kColumns = 9; // x = 0, 0.25, ... 2
    std::vector<Vector3f> positions, normals;
    std::vector<BoneInfluence> skin;
    for (int c = 0; c < kColumns; ++c)
    {
        const float x = 0.25f * float(c);
        // Weight of bone 1: 0 up to 0.75, 1 from 1.25, linear between.
        const float w1 = std::clamp((x - 0.75f) * 2.0f, 0.0f, 1.0f);
        for (float y : {-0.25f, 0.25f})
        {
            positions.emplace_back(x, y, 0.0f);
            normals.emplace_back(0.0f, 0.0f, -1.0f);
            BoneInfluence influence;
            // The two weights add up to 1. With columns 0.25 apart only the one at x = 1 is
            // shared: (1 - 0.75) * 2 = 0.5 for each bone.
            influence.weight[0] = 1.0f - w1;
            influence.weight[1] = w1;
            influence.boneIndex[0] = 0;
            influence.boneIndex[1] = 1;
            skin.push_back(influence);
        }
    }
    std::vector<uint32_t> triangles;
    for (uint32_t c = 0; c + 1 < kColumns; ++c)
    {
        // Vertices run bottom then top, column by column. For c = 1 the corners are 2, 3, 4 and 5,
        // and the triangles are 2 5 4 and 2 3 5.
        const uint32_t a = 2 * c, b = a + 1, d = a + 2, e = a + 3; // a, d bottom; b, e top
        triangles.insert(triangles.end(), {a, e, d, a, b, e}); // facing -z, toward the test cameras
    }
    mesh.SetVertices(positions.data(), uint32_t(positions.size()));
    mesh.SetNormals(normals.data(), uint32_t(normals.size()));
    mesh.SetIndices(triangles.data(), uint32_t(triangles.size()), 0, kPrimitiveTriangles, 0);
    Matrix4x4f bindPoses[2];
    bindPoses[0].SetIdentity();
    bindPoses[1].SetIdentity();
    // Element 12 is the x translation. The bind pose takes a mesh point into the bone's space, so
    // it subtracts the bone's position; with the bone at rest at x = 1 the two cancel and the bar
    // keeps its shape.
    bindPoses[1].m_Data[12] = -1.0f; // bone 1 sits at x = 1
    mesh.SetBindposes(bindPoses, 2);
    mesh.SetBoneWeights(skin.data(), uint32_t(skin.size()));
    // Comes last, when positions, normals and skin have all been set.
    mesh.ApplyStreamLayout();
}

SkinnedBar::SkinnedBar()
{
    mesh = CreateObject<Mesh>();
    mesh->Reset();
    FillSkinnedBar(*mesh);
    go = CreateObject<GameObject>();
    go->Reset();
    transform = CreateObject<Transform>();
    transform->Reset();
    go->AddComponentInternal(transform);
    renderer = CreateObject<SkinnedMeshRenderer>();
    renderer->Reset();
    go->AddComponentInternal(renderer);
    std::vector<int> ids;
    for (int b = 0; b < 2; ++b)
    {
        boneObjects[b] = CreateObject<GameObject>();
        boneObjects[b]->Reset();
        bones[b] = CreateObject<Transform>();
        bones[b]->Reset();
        boneObjects[b]->AddComponentInternal(bones[b]);
        bones[b]->SetParent(transform);
        // Relative to the parent set just above: bone 0 at the origin, bone 1 at x = 1, matching
        // the bind poses.
        bones[b]->SetLocalPosition(Vector3f(float(b), 0.0f, 0.0f));
        boneObjects[b]->Activate();
        // The order of the ids is what boneIndex in the skin refers to, so bone 0 has to come
        // first.
        ids.push_back(bones[b]->GetInstanceID());
    }
    renderer->SetMesh(mesh);
    renderer->SetBones(ids);
    go->Activate();
}

// Sets the angle and does not add to it: Bend(0.5) twice leaves 0.5. A quarter turn swings the
// middle of the bar's far end from (2, 0) to (1, 1), about the bone at x = 1.
void SkinnedBar::Bend(float radians)
{
    const float s = std::sin(radians * 0.5f), c = std::cos(radians * 0.5f);
    bones[1]->SetLocalRotation(Quaternionf(0.0f, 0.0f, s, c));
}

SkinnedBar::~SkinnedBar()
{
    // A test that destroys a bone itself must null its entry here, or it would be destroyed twice.
    // The mesh goes last, after the renderer that uses it.
    for (GameObject* bone : boneObjects)
        if (bone != nullptr)
            DestroyGameObjectAndComponents(bone);
    DestroyGameObjectAndComponents(go);
    Object::DestroyAndUnregister(mesh);
}

TrailObject::TrailObject()
{
    go = CreateObject<GameObject>();
    go->Reset();
    transform = CreateObject<Transform>();
    transform->Reset();
    go->AddComponentInternal(transform);
    trail = CreateObject<TrailRenderer>();
    trail->Reset();
    go->AddComponentInternal(trail);
    go->Activate();
}

TrailObject::~TrailObject()
{
    DestroyGameObjectAndComponents(go);
}

void TrailObject::Frame(const Vector3f& position)
{
    // The move has to come before the update for the trail to see it. Time does not advance here;
    // the caller sets the clock.
    transform->SetPosition(position);
    trail->UpdateRenderer();
}

ScopedQualitySettings::ScopedQualitySettings(int blendWeights)
{
    settings = CreateObject<QualitySettings>();
    settings->Reset();
    // Changes the current level only, before the settings are installed; the other levels keep
    // their Reset values.
    settings->GetLevels()[size_t(settings->GetCurrentIndex())].blendWeights = blendWeights;
    GetManagerContext().SetManager(ManagerContext::kQualitySettings, settings);
}

ScopedQualitySettings::~ScopedQualitySettings()
{
    GetManagerContext().SetManager(ManagerContext::kQualitySettings, nullptr);
    Object::DestroyAndUnregister(settings);
}

namespace
{
void RegisterTestClasses()
{
    RegisterMeshClasses();
    RegisterCameraClasses();
    RegisterMeshFilterClasses();
    RegisterShaderClasses();
    RegisterTextureClasses();
    RegisterClassCallbacks<BuildSettings>();
    RegisterClassCallbacks<QualitySettings, &QualitySettings::InitializeClass, nullptr, &QualitySettings::CleanupClass>();
}

class MeshRendererEnvironment : public ::testing::Environment
{
public:
    // A fatal failure here keeps googletest from running the tests, which could not create objects
    // without the object model.
    void SetUp() override { ASSERT_TRUE(StartObjectModel(&RegisterTestClasses)); }
    void TearDown() override { StopObjectModel(); }
};

// The initialiser runs before main, which registers the environment in time for the test run.
// Googletest takes ownership of it, so it is not deleted here.
const ::testing::Environment* const s_Environment = ::testing::AddGlobalTestEnvironment(new MeshRendererEnvironment);
} // namespace
} // namespace Tarne::TestSupport
