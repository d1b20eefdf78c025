// Generated meshes drawn by mesh renderers on each GL ES device over a headless context. There are
// no materials yet: the rows set the device's fixed-function lighting and material directly.

#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Utilities/Quaternionf.h"
#include "Tests/Runtime/Filters/Mesh/MeshRendererTestSupport.h"
#include "Tests/Runtime/Filters/Mesh/HeadlessMeshScene.h"
#include "Tools/MeshGenerator/MeshGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <vector>

namespace Tarne
{
namespace
{
using TestSupport::HeadlessMeshScene;
using TestSupport::MeshObject;
using TestSupport::Brightness;

// The axis may have any length but zero. For (1, 1, 0) and 0.6 radians the sine of 0.3 is 0.2955,
// which gives x = y = 0.209, z = 0 and w = 0.955.
Quaternionf AxisAngle(const Vector3f& axis, float radians)
{
    const Vector3f a = Normalize(axis) * std::sin(radians * 0.5f);
    return Quaternionf(a.x, a.y, a.z, std::cos(radians * 0.5f));
}

struct MeshDeleter
{
    // Mesh objects are registered when created, so a plain delete is not enough for the
    // unique_ptr.
    void operator()(Mesh* mesh) const { Object::DestroyAndUnregister(mesh); }
};

class MeshPixels : public HeadlessMeshScene
{
protected:
    void SetUp() override
    {
        // Skipping here leaves m_Cube null and m_Objects empty, and TearDown still runs and has to
        // cope with that.
        if (!SetUpDevice())
            GTEST_SKIP() << "no headless context for " << GetParam().name;
        m_Cube.reset(CreateObject<Mesh>());
        m_Cube->Reset();
        FillMesh(*m_Cube, GenerateMesh(MeshShape{}));
    }

    void TearDown() override
    {
        // The filters point at m_Cube, so the objects go before the mesh, and both go while the
        // device is still installed.
        m_Objects.clear();
        m_Cube.reset();
        TearDownDevice();
    }

    // All objects share m_Cube. An edge other than 1 refills it, which also changes the objects
    // made earlier, and a later call with edge 1 does not change it back. The returned reference
    // stays valid as more cubes are added, because the vector holds pointers.
    MeshObject& Cube(const Vector3f& position, const Vector3f& scale = Vector3f(1, 1, 1),
        const Quaternionf& rotation = Quaternionf::identity(), float edge = 1.0f)
    {
        if (edge != 1.0f)
        {
            MeshShape shape;
            shape.size = edge;
            FillMesh(*m_Cube, GenerateMesh(shape));
        }
        m_Objects.push_back(std::make_unique<MeshObject>());
        MeshObject& object = *m_Objects.back();
        object.transform->SetLocalPosition(position);
        object.transform->SetLocalRotation(rotation);
        object.transform->SetLocalScale(scale);
        object.filter->SetSharedMeshPointer(m_Cube.get());
        return object;
    }

    std::vector<MeshRenderItem> Items()
    {
        std::vector<MeshRenderItem> items;
        for (const auto& object : m_Objects)
        {
            // Run before the info is read, so that the item carries the matrix and type of the
            // transform as it stands now.
            object->renderer->UpdateTransformInfo();
            const TransformInfo& info = object->renderer->GetTransformInfo();
            items.push_back(MeshRenderItem{info.worldMatrix, object->renderer, 0, info.transformType});
        }
        return items;
    }

    // Each renderer on its own, as the forward loops draw a single item.
    void DrawSingly()
    {
        for (const MeshRenderItem& item : Items())
        {
            // Render receives neither the inverse scale nor the matrix, so both have to be on the
            // device before the call.
            m_Device->SetInverseScale(static_cast<MeshRenderer*>(item.renderer)->GetTransformInfo().invScale);
            ApplyObjectMatrix(item.worldMatrix, uint32_t(item.transformType));
            item.renderer->Render(0, m_Channels);
        }
    }

    std::unique_ptr<Mesh, MeshDeleter> m_Cube;
    std::vector<std::unique_ptr<MeshObject>> m_Objects;
    // Built with the fixture, before SetUp, so the settings that dynamic batching reads are in
    // place before the first renderer is made.
    TestSupport::ScopedBuildSettings m_BuildSettings;
};

TEST_P(MeshPixels, TheFaceTowardTheLightIsBrighterThanTheFarFace)
{
    // Turned 45 degrees about y: the +z face shows on the right, turned toward the light, and the
    // -x face on the left, turned away from it.
    Cube(Vector3f(0, 0, 0), Vector3f(1, 1, 1), AxisAngle(Vector3f(0, 1, 0), 0.7853982f), 2.0f);
    Clear();
    DrawSingly();
    // The turned cube reaches 1.41 to either side, pixels 4 to 27, with its near edge at pixel 16.
    // Pixel 20 is therefore on the right face and pixel 12 on the left one.
    const RGBA lit = m_GL->ReadPixel(20, 16);
    const RGBA far = m_GL->ReadPixel(12, 16);
    EXPECT_GT(Brightness(far), 0) << "the far face is drawn, lit by the ambient only";
    // Brightness adds three channels, so for these greys the margin is about 33 steps in each.
    EXPECT_GT(Brightness(lit), Brightness(far) + 100);
}

TEST_P(MeshPixels, ACubeScaledInYCoversTheStretchedShape)
{
    Cube(Vector3f(0, 0, 0), Vector3f(1, 2, 1));
    Clear();
    DrawSingly();
    // The unit cube spans pixels 12..19 across; stretched, rows 8..23.
    EXPECT_TRUE(Covered(16, 22)) << "inside the stretched shape only";
    EXPECT_TRUE(Covered(16, 9));
    EXPECT_FALSE(Covered(16, 25)) << "above it";
    EXPECT_FALSE(Covered(21, 16)) << "not stretched across";
    // A non-uniform scale makes the renderer keep a scaled mesh, and this shows that the draw went
    // that way.
    EXPECT_NE(m_Objects.back()->renderer->GetScaledMesh(), nullptr);
}

TEST_P(MeshPixels, BatchedRunsGiveThePixelsOfSingleDraws)
{
    // Tilted about both x and y, so each cube shows three faces and the comparison covers several
    // normals.
    const Quaternionf turned = AxisAngle(Vector3f(1, 1, 0), 0.6f);
    // Turned like this, a cube reaches 0.70 from its centre in x and y. The three stay inside the
    // view and do not overlap, which matters because there is no depth test to settle the order.
    Cube(Vector3f(-1.2f, 0.8f, 0), Vector3f(1, 1, 1), turned);
    Cube(Vector3f(0, -0.6f, 0), Vector3f(1, 1, 1), turned);
    Cube(Vector3f(1.2f, 0.8f, 0), Vector3f(1, 1, 1), turned);
    Clear();
    DrawSingly();
    const std::vector<RGBA> single = Pixels();

    Clear();
    const std::vector<MeshRenderItem> items = Items();
    // Reset after the single draws, so the count below covers RenderMultiple alone. It counts the
    // objects merged, not the batches.
    m_Device->ResetFrameStats();
    MeshRenderer::RenderMultiple(items.data(), int(items.size()), m_Channels);
    EXPECT_EQ(m_Device->GetFrameStats().frame.batchedDrawCalls, 3) << "one dynamic batch";
    const std::vector<RGBA> batched = Pixels();

    int differing = 0, covered = 0;
    for (size_t i = 0; i < single.size(); ++i)
    {
        covered += Brightness(single[i]) > 0;
        // Two steps per channel are allowed for rounding, since batched vertices take another path
        // through the transform.
        const bool near = std::abs(single[i].r - batched[i].r) <= 2 && std::abs(single[i].g - batched[i].g) <= 2 &&
            std::abs(single[i].b - batched[i].b) <= 2;
        differing += !near;
    }
    // Two blank images would also match, so enough of the 1024 pixels must be covered for the
    // comparison to mean something.
    EXPECT_GT(covered, 100);
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(, MeshPixels, ::testing::ValuesIn(TestSupport::kHeadlessDevices), TestSupport::DeviceKindName);
} // namespace
} // namespace Tarne
