#include "External/OcclusionKit/OcclusionQuery.h"
#include "Runtime/Camera/OcclusionCulling.h"
#include "Runtime/Camera/RendererScene.h"
#include "Tools/OcclusionBuilder/OcclusionBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace Tarne
{
namespace
{
class TestRenderer : public BaseRenderer
{
public:
    explicit TestRenderer(const AABB& bounds) : BaseRenderer(kRendererMesh) { m_Bounds = bounds; }
    void Render(int, const ChannelAssigns&) override {}
    void UpdateTransformInfo() override { m_TransformInfo.worldAABB = m_Bounds; }
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 0; }
    PPtr<Material> GetMaterial(int) const override { return {}; }
    void SetSceneHandle(int handle) override { sceneHandle = handle; }

    int sceneHandle = -1;

private:
    AABB m_Bounds;
};

OcclusionKit::Box MakeBox(float x0, float y0, float z0, float x1, float y1, float z1)
{
    OcclusionKit::Box box;
    box.min[0] = x0, box.min[1] = y0, box.min[2] = z0;
    box.max[0] = x1, box.max[1] = y1, box.max[2] = z1;
    return box;
}

AABB ToAABB(const OcclusionKit::Box& box)
{
    const Vector3f min(box.min[0], box.min[1], box.min[2]), max(box.max[0], box.max[1], box.max[2]);
    return AABB((min + max) * 0.5f, (max - min) * 0.5f);
}

struct TomeDeleter
{
    void operator()(OcclusionKit::Tome* tome) const { OcclusionKit::Tome::Release(tome); }
};
using TomePtr = std::unique_ptr<OcclusionKit::Tome, TomeDeleter>;

TomePtr LoadTome(const std::vector<uint8_t>& bytes)
{
    return TomePtr(OcclusionKit::Tome::LoadFromBytes(bytes.data(), bytes.size()));
}

// A tome whose objects carry these user ids, one unit box each along x, no visibility.
TomePtr TomeWithUserIds(const std::vector<uint32_t>& userIds)
{
    OcclusionBuildInput input;
    input.cells = {MakeBox(-100, -100, -100, 100, 100, 100)};
    for (size_t i = 0; i < userIds.size(); ++i)
        input.objects.push_back({userIds[i], MakeBox(float(i), 0, 0, float(i) + 1, 1, 1)});
    return LoadTome(BuildOcclusionTome(input));
}

class OcclusionCulling : public ::testing::Test
{
protected:
    void TearDown() override
    {
        DropOcclusionBinding(scene);
    }

    TestRenderer& Add(const AABB& bounds = AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1)))
    {
        renderers.push_back(std::make_unique<TestRenderer>(bounds));
        TestRenderer& renderer = *renderers.back();
        renderer.sceneHandle = scene.AddRenderer(renderer);
        return renderer;
    }

    // Every registered renderer knows its node, and every node's renderer is a registered one.
    void ExpectHandlesAgree()
    {
        for (const auto& renderer : renderers)
        {
            if (renderer->sceneHandle >= 0)
            {
                EXPECT_EQ(scene.GetNode(renderer->sceneHandle).renderer, renderer.get());
            }
        }
        EXPECT_TRUE(scene.Validate());
    }

    RendererScene scene;
    std::vector<std::unique_ptr<TestRenderer>> renderers;
};

TEST_F(OcclusionCulling, BindingMovesTheTomeRenderersToTheObjectIndices)
{
    for (int i = 0; i < 8; ++i)
        Add();
    TomePtr tome = TomeWithUserIds({0, 1, 2});
    OcclusionBindingInput input;
    input.tome = tome.get();
    input.rendererHandles = {5, 0, 7};
    ASSERT_TRUE(BindOcclusion(scene, input));

    const int expected[8] = {5, 0, 7, 3, 4, 1, 6, 2}; // renderer standing at each node
    ASSERT_EQ(scene.GetNodeCount(), 8);
    for (int node = 0; node < 8; ++node)
        EXPECT_EQ(scene.GetNode(node).renderer, renderers[size_t(expected[node])].get()) << node;
    for (int node = 0; node < 8; ++node)
        EXPECT_EQ(scene.GetNode(node).occlusionObjectIndex, node < 3 ? node : -1) << node;
    EXPECT_EQ(scene.GetStaticObjectCount(), 3);
    ExpectHandlesAgree();

    DropOcclusionBinding(scene);
    EXPECT_EQ(scene.GetOcclusion(), nullptr);
    EXPECT_EQ(scene.GetNodeCount(), 8);
    for (int node = 0; node < 8; ++node)
        EXPECT_EQ(scene.GetNode(node).occlusionObjectIndex, -1);
}

TEST_F(OcclusionCulling, EveryTomeObjectGetsItsOwnNodeWhateverItsRenderer)
{
    Add();
    Add();
    // Objects: a good renderer, an id past the renderer array, a missing renderer, the first
    // renderer again, a handle past the scene's nodes. Before every object had its own node, the
    // unbound ones left the static slots short and the layout loop ran past the nodes.
    TomePtr tome = TomeWithUserIds({0, 99, 1, 0, 2});
    OcclusionBindingInput input;
    input.tome = tome.get();
    input.rendererHandles = {1, -1, 40};
    ASSERT_TRUE(BindOcclusion(scene, input));

    ASSERT_EQ(scene.GetNodeCount(), 6);
    EXPECT_EQ(scene.GetStaticObjectCount(), 5);
    EXPECT_EQ(scene.GetNode(0).renderer, renderers[1].get());
    for (int node = 1; node < 5; ++node)
    {
        EXPECT_EQ(scene.GetNode(node).renderer, nullptr) << node;
        EXPECT_EQ(scene.GetNode(node).occlusionObjectIndex, node);
    }
    EXPECT_EQ(scene.GetNode(5).renderer, renderers[0].get());
    ExpectHandlesAgree();

    // A removed static renderer leaves its slot; the drop removes it with the placeholders.
    EXPECT_EQ(scene.RemoveRenderer(0), renderers[1].get());
    renderers[1]->sceneHandle = -1;
    EXPECT_EQ(scene.GetNodeCount(), 6);
    EXPECT_EQ(scene.GetNode(0).renderer, nullptr);
    DropOcclusionBinding(scene);
    ASSERT_EQ(scene.GetNodeCount(), 1);
    EXPECT_EQ(scene.GetNode(0).renderer, renderers[0].get());
    ExpectHandlesAgree();
}

// Two rooms split by a wall at x = 0, seen by a wide orthographic camera standing in the west room.
class OcclusionCullingRooms : public OcclusionCulling
{
protected:
    void SetUp() override
    {
        OcclusionBuildInput input;
        input.cells = {MakeBox(-10, 0, -5, 0, 5, 5), MakeBox(0, 0, -5, 10, 5, 5)};
        // Object 2 names no renderer: its placeholder stands in the camera's room, in view.
        input.objects = {{0, MakeBox(-6, 0, -1, -4, 2, 1)}, {1, MakeBox(4, 0, -1, 6, 2, 1)},
                         {7, MakeBox(-8, 0, -1, -7, 1, 1)}};
        input.occluders = {MakeBox(-0.2f, -1, -6, 0.2f, 6, 6)};
        tome = LoadTome(BuildOcclusionTome(input));
        ASSERT_NE(tome, nullptr);
        // Dynamic renderers first, so that binding has to move the static ones down.
        Add(ToAABB(MakeBox(-3, 0, -1, -2, 1, 1))); // beside the camera
        Add(ToAABB(MakeBox(6, 0, -1, 8, 1, 1))); // behind the wall
        Add(ToAABB(input.objects[0].bounds));
        Add(ToAABB(input.objects[1].bounds));
        bindingInput.tome = tome.get();
        bindingInput.rendererHandles = {2, 3};

        std::memset(&parameters, 0, sizeof(parameters));
        float matrix[16] = {};
        matrix[0] = matrix[5] = matrix[10] = 1.0f / 20;
        matrix[15] = 1;
        std::memcpy(parameters.worldToClipMatrix.m_Data, matrix, sizeof(matrix));
        parameters.position = Vector3f(-5, 1, 0);
        parameters.lodPosition = parameters.position;
        OcclusionKit::Camera camera;
        camera.Set(matrix, &parameters.position.x);
        for (int i = 0; i < 6; ++i)
        {
            const OcclusionKit::Plane& plane = camera.GetPlanes()[i];
            parameters.cullingPlanes[i] = Vector4f(plane.normal[0], plane.normal[1], plane.normal[2], plane.d);
        }
        parameters.cullingPlaneCount = 6;
        parameters.cullingMask = ~0u;
        parameters.isOrthographic = true;
        parameters.orthoSize = 20;
        parameters.fieldOfView = 60;
    }

    std::vector<const BaseRenderer*> Cull(bool useOcclusion)
    {
        parameters.useOcclusionCulling = useOcclusion;
        std::vector<const BaseRenderer*> seen;
        scene.CullScene(
            parameters,
            [](void* user, const SceneNode& node, const AABB&) {
                static_cast<std::vector<const BaseRenderer*>*>(user)->push_back(node.renderer);
                return 1;
            },
            &seen);
        EXPECT_EQ(parameters.occlusionBuffer, nullptr); // freed with the pass
        std::sort(seen.begin(), seen.end());
        return seen;
    }

    std::vector<const BaseRenderer*> Renderers(std::initializer_list<int> indices)
    {
        std::vector<const BaseRenderer*> list;
        for (int i : indices)
            list.push_back(renderers[size_t(i)].get());
        std::sort(list.begin(), list.end());
        return list;
    }

    TomePtr tome;
    OcclusionBindingInput bindingInput;
    CullingParameters parameters;
};

TEST_F(OcclusionCullingRooms, TheWallHidesTheEastRoomWhenThePassAsksForOcclusion)
{
    ASSERT_TRUE(BindOcclusion(scene, bindingInput));
    EXPECT_EQ(scene.GetNode(0).renderer, renderers[2].get());
    EXPECT_EQ(Cull(true), Renderers({0, 2}));
    // Without the flag, the tome is ignored and the planes see every room.
    EXPECT_EQ(Cull(false), Renderers({0, 1, 2, 3}));
}

TEST_F(OcclusionCullingRooms, WithoutATomeOrOutsideEveryCellThePlanesDecide)
{
    OcclusionBindingInput noTome = bindingInput;
    noTome.tome = nullptr;
    ASSERT_TRUE(BindOcclusion(scene, noTome));
    EXPECT_EQ(scene.GetOcclusion(), nullptr);
    EXPECT_EQ(Cull(true), Renderers({0, 1, 2, 3}));

    ASSERT_TRUE(BindOcclusion(scene, bindingInput));
    parameters.position = Vector3f(0, 50, 0); // above both rooms
    EXPECT_EQ(Cull(true), Renderers({0, 1, 2, 3}));
}

TEST_F(OcclusionCullingRooms, ALockedSceneIsNotBound)
{
    scene.SetLocked(true);
    EXPECT_FALSE(BindOcclusion(scene, bindingInput));
    EXPECT_EQ(scene.GetOcclusion(), nullptr);
    scene.SetLocked(false);
}
} // namespace
} // namespace Tarne
