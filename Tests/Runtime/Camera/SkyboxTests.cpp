// The skybox: what DrawSkybox hands the device for each pass count (a recording device), and the
// faces a camera sees in each view direction on both real devices, headless.

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/Shaders/Assets/Material.h"
#include "Runtime/Shaders/Assets/Shader.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Textures/Cubemap.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/File.h"
#include "Tests/Runtime/Camera/CameraDeviceTest.h"
#include "Tests/Runtime/Camera/CameraFixture.h"
#include "Tests/Support/FixedFunctionPasses.h"
#include "Tests/Support/HeadlessGLContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <vector>

namespace Tarne
{
namespace
{
using TestSupport::CameraObject;
using TestSupport::HeadlessGLContext;
using TestSupport::RenderManagerScope;

// Hands out chunks from its own memory and remembers what each draw received; refuses the chunk
// of the faces named in `refuse`.
class RecordingDynamicVBO : public DynamicVBO
{
public:
    // Owns a copy of the vertices, because the chunk memory is overwritten by the next request.
    struct Draw
    {
        uint32_t channels;
        DynamicVBODrawMode mode;
        std::vector<SkyboxVertex> vertices;
        ColorRGBAf color; // the device's constant colour at the draw: which pass was set
    };

    // Requests are counted whether granted or refused, so the numbers in `refuse` are positions in
    // the order of requests. They match face numbers as long as the caller asks once per face, in
    // order. A refusal leaves outVertices untouched.
    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t, DynamicVBODrawMode mode, void** outVertices,
                  void**) override
    {
        if (refuse.count(m_Requests++) != 0)
            return false;
        m_Channels = channelMask;
        m_Mode = mode;
        // Clears what the previous chunk left behind, so a vertex the caller fails to write shows
        // up as zeros and not as stale data.
        m_Memory.assign(maxVertices, SkyboxVertex{});
        *outVertices = m_Memory.data();
        return true;
    }
    // Cuts the chunk to the vertices really used, which makes the vertex count in the recorded
    // draw meaningful.
    void ReleaseChunk(uint32_t usedVertices, uint32_t) override { m_Memory.resize(usedVertices); }
    // Reads the colour through the pointer at draw time, so it has to be set before the first
    // draw; SkyRecordingDevice does that in its constructor.
    void DrawChunk(const ChannelAssigns&) override { draws.push_back({m_Channels, m_Mode, m_Memory, *color}); }

    std::set<int> refuse;
    std::vector<Draw> draws;
    const ColorRGBAf* color = nullptr;

private:
    int m_Requests = 0;
    uint32_t m_Channels = 0;
    DynamicVBODrawMode m_Mode = kDrawIndexedTriangles;
    std::vector<SkyboxVertex> m_Memory;
};

// Keeps the matrices it is given, records immediate-mode cubes and how often each matrix was set.
class SkyRecordingDevice : public TestSupport::WithFixedFunctionPasses<NullGfxDevice>
{
public:
    struct CubeVertex
    {
        Vector3f position;
        Vector3f texCoord;
    };

    // The previous device is picked up in the initialiser list, before SetGfxDevice replaces it,
    // so that the destructor can put it back.
    SkyRecordingDevice() : m_Previous(GetGfxDevicePtr())
    {
        m_World.SetIdentity();
        m_View.SetIdentity();
        m_Projection.SetIdentity();
        vbo.color = &color;
        SetGfxDevice(this);
    }
    ~SkyRecordingDevice() override { SetGfxDevice(m_Previous); }

    void SetWorldMatrix(const Matrix4x4f& m) override
    {
        m_World = m;
        ++matrixSets;
    }
    // Setting the view resets the world matrix to the identity. Code that saves and restores both
    // must therefore restore the view first; the other way round, the restored world matrix would
    // be lost.
    void SetViewMatrix(const Matrix4x4f& m) override
    {
        m_View = m;
        m_World.SetIdentity();
        ++matrixSets;
    }
    void SetProjectionMatrix(const Matrix4x4f& m) override
    {
        m_Projection = m;
        ++matrixSets;
    }
    const Matrix4x4f& GetWorldMatrix() const override { return m_World; }
    const Matrix4x4f& GetViewMatrix() const override { return m_View; }
    const Matrix4x4f& GetProjectionMatrix() const override { return m_Projection; }
    // No conversion for a particular graphics API, so tests compare the projection exactly as it
    // was set.
    const Matrix4x4f& GetDeviceProjectionMatrix() const override { return m_Projection; }
    void SetColor(const ColorRGBAf& c) override { color = c; }
    DynamicVBO& GetDynamicVBO() override { return vbo; }

    // Starts a new cube and copies the matrices at that moment. They have to be caught here,
    // because the sky code puts the old ones back before a test can look. With several passes the
    // copies of the last one remain.
    void ImmediateBegin(GfxPrimitiveType type) override
    {
        primitives.push_back(type);
        cubes.emplace_back();
        // What the world and projection matrices are while the sky draws.
        drawWorld = m_World;
        drawProjection = m_Projection;
    }
    // Stays current until the next call, as in immediate-mode GL, so a texture coordinate has to
    // be sent before the vertex it belongs to.
    void ImmediateTexCoordAll(float x, float y, float z) override { m_TexCoord = Vector3f(x, y, z); }
    void ImmediateVertex(float x, float y, float z) override { cubes.back().push_back({Vector3f(x, y, z), m_TexCoord}); }

    RecordingDynamicVBO vbo;
    ColorRGBAf color{0, 0, 0, 0};
    int matrixSets = 0;
    std::vector<GfxPrimitiveType> primitives;
    std::vector<std::vector<CubeVertex>> cubes;
    Matrix4x4f drawWorld;
    Matrix4x4f drawProjection;

private:
    GfxDevice* m_Previous;
    Matrix4x4f m_World;
    Matrix4x4f m_View;
    Matrix4x4f m_Projection;
    Vector3f m_TexCoord{0, 0, 0};
};

// Fixed-function passes, each with its own constant colour (pass i red = i / 10).
std::string ShaderWithPasses(int passes)
{
    // The name carries the pass count, so shaders with different counts have different names. Pass
    // 3 becomes "Color (0.300000, 0, 0, 1)", and the recorded red value tells which pass was
    // active.
    std::string text = "Shader \"Test/Sky" + std::to_string(passes) + "\" { SubShader { ";
    for (int i = 0; i < passes; ++i)
        text += "Pass { Color (" + std::to_string(i / 10.0f) + ", 0, 0, 1) } ";
    return text + "} }";
}

// Runs DrawSkybox against the recording device, starting from matrices that are neither the
// identity nor equal to each other, so that a matrix left unrestored or swapped with another is
// noticed.
class Skybox : public ::testing::Test
{
protected:
    Skybox()
    {
        m_Camera.transform->SetPosition(Vector3f(1, 2, 3));
        m_Camera.camera->SetNear(0.5f);
        m_Camera.camera->SetFar(200.0f);
        Matrix4x4f m;
        m.SetIdentity();
        m[12] = 7.0f;
        // The view goes in before the world matrix, because SetViewMatrix resets the latter. View,
        // world and projection end up with one, two and three of the elements 12 to 14 set.
        m_Device.SetViewMatrix(m);
        m[13] = 8.0f;
        m_Device.SetWorldMatrix(m);
        m[14] = 9.0f;
        m_Device.SetProjectionMatrix(m);
        m_SavedWorld = m_Device.GetWorldMatrix();
        m_SavedView = m_Device.GetViewMatrix();
        m_SavedProjection = m_Device.GetProjectionMatrix();
        // Forgets the calls made by this constructor, so tests count those of the sky alone.
        m_Device.matrixSets = 0;
    }
    ~Skybox() override
    {
        for (Object* object : m_Objects)
            Object::DestroyAndUnregister(object);
        // Comes after the loop, when the shaders and materials of the test are gone.
        Shader::ShutdownQuenbrill();
    }

    // The shader goes to the back of m_Objects and the material to the front. The destructor walks
    // from front to back, so materials are destroyed before the shaders they use, however often
    // this is called.
    Material* MakeMaterial(int passes)
    {
        Shader* shader = CreateObject<Shader>();
        m_Objects.push_back(shader);
        shader->SetScript(ShaderWithPasses(passes));
        Material* material = Material::CreateMaterial(*shader, Material::kDefaultMaterialHideFlags);
        m_Objects.insert(m_Objects.begin(), material);
        return material;
    }

    // Compares bytes, without tolerance: the old matrices have to be put back from copies, not
    // recomputed.
    void ExpectMatricesRestored() const
    {
        EXPECT_EQ(0, std::memcmp(&m_SavedWorld, &m_Device.GetWorldMatrix(), sizeof(Matrix4x4f)));
        EXPECT_EQ(0, std::memcmp(&m_SavedView, &m_Device.GetViewMatrix(), sizeof(Matrix4x4f)));
        EXPECT_EQ(0, std::memcmp(&m_SavedProjection, &m_Device.GetProjectionMatrix(), sizeof(Matrix4x4f)));
    }

    // The far plane at infinity and the cube ten far clip distances wide around the camera.
    void ExpectSkyMatrices(const Matrix4x4f& world, const Matrix4x4f& projection) const
    {
        // Ten times the far clip distance of 200 set in the constructor.
        EXPECT_FLOAT_EQ(2000.0f, world[0]);
        EXPECT_FLOAT_EQ(2000.0f, world[5]);
        EXPECT_FLOAT_EQ(2000.0f, world[10]);
        EXPECT_EQ(Vector3f(1, 2, 3), world.GetPosition());
        // The value is -1 plus about a millionth. Depth after the divide then approaches 0.999999
        // for far points and stays below 1; with exactly -1 it would reach the clip limit, where
        // rounding could cut the sky away. The near term uses 0.005, although the camera's near
        // clip is 0.5.
        EXPECT_FLOAT_EQ(-0.99999899f, projection[10]);
        EXPECT_FLOAT_EQ(-1.0f, projection[11]);
        EXPECT_FLOAT_EQ(-1.99999905f * 0.005f, projection[14]);
        EXPECT_FLOAT_EQ(0.0f, projection[15]);
    }

    RenderManagerScope m_Scope;
    SkyRecordingDevice m_Device;
    CameraObject m_Camera;
    std::vector<Object*> m_Objects;
    Matrix4x4f m_SavedWorld;
    Matrix4x4f m_SavedView;
    Matrix4x4f m_SavedProjection;
};

// Returns before touching the device, unlike a material without passes, which sets the matrices
// and restores them.
TEST_F(Skybox, NullMaterialDrawsNothingAndLeavesTheMatricesAlone)
{
    DrawSkybox(nullptr, *m_Camera.camera);
    EXPECT_EQ(0, m_Device.matrixSets);
    EXPECT_TRUE(m_Device.vbo.draws.empty());
    EXPECT_TRUE(m_Device.cubes.empty());
}

TEST_F(Skybox, SixPassesDrawEachFaceWithItsOwnPassFromAChunk)
{
    Material* material = MakeMaterial(6);
    ASSERT_EQ(6, material->GetPassCount());
    // A refused chunk skips its face only.
    m_Device.vbo.refuse = {3};
    DrawSkybox(material, *m_Camera.camera);

    // An assertion that stops the test, since the loop below indexes five draws.
    ASSERT_EQ(5u, m_Device.vbo.draws.size());
    // The fourth request was refused, so face 3 is missing and draw 3 already belongs to face 4.
    const int faces[] = {0, 1, 2, 4, 5};
    for (size_t i = 0; i < 5; ++i)
    {
        const RecordingDynamicVBO::Draw& draw = m_Device.vbo.draws[i];
        const int face = faces[i];
        // 9 is 1 + 8, one bit for each of the two channels.
        EXPECT_EQ(9u, draw.channels) << "position and first texture coordinate";
        EXPECT_EQ(kDrawQuads, draw.mode);
        ASSERT_EQ(4u, draw.vertices.size());
        // 80 bytes are four vertices of 20 bytes. The table holds the faces one after another, so
        // face 4 starts at entry 16.
        EXPECT_EQ(0, std::memcmp(draw.vertices.data(), &kSkyboxVertices[face * 4], 80)) << "face " << face;
        EXPECT_FLOAT_EQ(face / 10.0f, draw.color.r) << "face " << face << " drew with pass " << face;
    }
    EXPECT_TRUE(m_Device.cubes.empty());
    ExpectMatricesRestored();
}

TEST_F(Skybox, OnePassDrawsTheWholeCubeWithPositionsAsTextureCoordinates)
{
    DrawSkybox(MakeMaterial(1), *m_Camera.camera);

    EXPECT_TRUE(m_Device.vbo.draws.empty());
    ASSERT_EQ(1u, m_Device.cubes.size());
    EXPECT_EQ(kPrimitiveQuads, m_Device.primitives[0]);
    const auto& cube = m_Device.cubes[0];
    // Six faces with four corners each, in the order of kSkyboxVertices.
    ASSERT_EQ(24u, cube.size());
    for (size_t i = 0; i < cube.size(); ++i)
    {
        const Vector3f corner(kSkyboxVertices[i].x, kSkyboxVertices[i].y, kSkyboxVertices[i].z);
        EXPECT_EQ(corner, cube[i].position) << i;
        // A cube map is looked up by direction, and seen from the centre of the cube a corner's
        // position is its direction.
        EXPECT_EQ(corner, cube[i].texCoord) << i;
    }
    ExpectSkyMatrices(m_Device.drawWorld, m_Device.drawProjection);
    ExpectMatricesRestored();
}

TEST_F(Skybox, OrthographicCamerasStartTheSkyProjectionFromTheIdentity)
{
    m_Camera.camera->SetOrthographic(true);
    DrawSkybox(MakeMaterial(2), *m_Camera.camera);

    // With two passes the whole cube is sent twice; splitting by face belongs to the six-pass
    // material.
    EXPECT_EQ(2u, m_Device.cubes.size()) << "once per pass";
    const Matrix4x4f& projection = m_Device.drawProjection;
    EXPECT_FLOAT_EQ(1.0f, projection[0]);
    EXPECT_FLOAT_EQ(1.0f, projection[5]);
    // The scale entries and this one keep their identity values, whereas the perspective case ends
    // with 0 here. The depth entries below are replaced in the same way for both.
    EXPECT_FLOAT_EQ(1.0f, projection[15]);
    EXPECT_FLOAT_EQ(-0.99999899f, projection[10]);
    EXPECT_FLOAT_EQ(-1.0f, projection[11]);
}

TEST_F(Skybox, ZeroPassesDrawNothingButRestoreTheMatrices)
{
    // A subshader whose only pass is a shadow caster the device cannot blend keeps no pass.
    const DeviceCaps saved = GetDeviceCaps();
    // Has to be off while SetScript runs, since that is when the pass is dropped. The caps are put
    // back right afterwards, before an assertion can leave the test early.
    GetDeviceCaps().hasBlendMinMax = false;
    Shader* shader = CreateObject<Shader>();
    m_Objects.push_back(shader);
    shader->SetScript("Shader \"Test/Sky0\" { SubShader { Pass { Tags { \"LightMode\" = \"ShadowCaster\" } "
                      "BlendOp Min } } }");
    GetDeviceCaps() = saved;
    Material* material = Material::CreateMaterial(*shader, Material::kDefaultMaterialHideFlags);
    m_Objects.insert(m_Objects.begin(), material);
    ASSERT_EQ(0, material->GetPassCount());
    DrawSkybox(material, *m_Camera.camera);

    EXPECT_TRUE(m_Device.vbo.draws.empty());
    EXPECT_TRUE(m_Device.cubes.empty());
    // The matrices were changed even though nothing was drawn, so the restore matters in this case
    // too.
    EXPECT_GT(m_Device.matrixSets, 0);
    ExpectMatricesRestored();
}

TEST_F(Skybox, CameraDrawsTheRenderSettingsSkyboxOnlyWhenItClearsWithIt)
{
    RenderSettings* settings = CreateObject<RenderSettings>();
    settings->Reset();
    // Added at the back, so the fixture destroys the settings after the materials that the tests
    // put in front.
    m_Objects.push_back(settings);
    GetManagerContext().SetManager(ManagerContext::kRenderSettings, settings);
    Camera& camera = *m_Camera.camera;

    EXPECT_EQ(nullptr, camera.GetSkyboxMaterial());
    // No skybox is set yet, and the call must simply do nothing. The empty cube list checked
    // further down covers this call as well as the solid colour one.
    camera.RenderSkybox();
    Material* material = MakeMaterial(1);
    settings->SetSkyboxMaterial(PPtr<Material>(material));
    EXPECT_EQ(material, camera.GetSkyboxMaterial());
    camera.SetClearFlags(Camera::kSolidColor);
    camera.RenderSkybox();
    EXPECT_TRUE(m_Device.cubes.empty());
    camera.SetClearFlags(Camera::kSkybox);
    camera.RenderSkybox();
    EXPECT_EQ(1u, m_Device.cubes.size());
    // Has to happen before the fixture destroys the settings, or the context would keep a dangling
    // pointer.
    GetManagerContext().SetManager(ManagerContext::kRenderSettings, nullptr);
}

// --- Pixels

struct DeviceKind
{
    const char* name;
    HeadlessGLContext::API api;
};

constexpr int kSize = 32;

// The position in kFaces matters as well: tests address the front as 0 and the top as 4, and the
// cube map test translates these positions into device faces.
struct SkyFace
{
    const char* property;
    Quaternionf look; // a camera rotation that looks straight at the face
    HeadlessGLContext::RGBA color;
};

// Sine and cosine of 45 degrees, the half angle that a quaternion stores for a turn of 90 degrees.
// The back face needs 180 degrees around y, which is (0, 1, 0, 0). Defined before kFaces because
// that table is initialised from it.
const float kHalf = std::sqrt(0.5f);
const SkyFace kFaces[] = {
    {"_FrontTex", Quaternionf(0, 0, 0, 1), {200, 40, 40, 255}},
    {"_BackTex", Quaternionf(0, 1, 0, 0), {40, 200, 40, 255}},
    {"_RightTex", Quaternionf(0, kHalf, 0, kHalf), {40, 40, 200, 255}},
    {"_LeftTex", Quaternionf(0, -kHalf, 0, kHalf), {200, 200, 40, 255}},
    {"_UpTex", Quaternionf(-kHalf, 0, 0, kHalf), {40, 200, 200, 255}},
    {"_DownTex", Quaternionf(kHalf, 0, 0, kHalf), {200, 40, 200, 255}},
};

// The sample six-sided skybox shader with one solid 4 x 4 texture per face, in the render
// settings, seen by a skybox camera at the origin on a kSize square target.
class SkyboxPixels : public TestSupport::CameraDeviceTest<DeviceKind, kSize>
{
protected:
    void SetUp() override
    {
        CameraDeviceTest::SetUp();
        // An assertion that fails in the base SetUp returns from that function alone, so this one
        // has to check before it creates objects without a device.
        if (HasFatalFailure())
            return;
        m_Settings = CreateObject<RenderSettings>();
        m_Settings->Reset();
        GetManagerContext().SetManager(ManagerContext::kRenderSettings, m_Settings);

        std::string text;
        ASSERT_TRUE(ReadStringFromFile(text, "Tools/SampleProjectBuilder/Shaders/skybox.shader"));
        m_Shader = CreateObject<Shader>();
        ASSERT_TRUE(m_Shader->SetScript(text));
        m_Material = Material::CreateMaterial(*m_Shader, Material::kDefaultMaterialHideFlags);
        for (const SkyFace& face : kFaces)
        {
            Texture2D* texture = CreateObject<Texture2D>();
            texture->Reset();
            // One image of 4 x 4 texels with 4 bytes each; the loop below writes all 16 before
            // Apply.
            ASSERT_TRUE(texture->InitTexture(4, 4, kTexFormatRGBA32, 0, 1));
            for (int i = 0; i < 16; ++i)
                std::memcpy(texture->GetRawImageData() + i * 4, &face.color, 4);
            texture->Apply(false, false);
            m_Textures.push_back(texture);
            m_Material->SetTexture(FastPropertyName(face.property), texture);
        }
        m_Settings->SetSkyboxMaterial(PPtr<Material>(m_Material));
        // Made here and not as a plain member, because a member would be constructed before the
        // base SetUp has run.
        m_Camera = std::make_unique<CameraObject>();
        m_Camera->camera->SetClearFlags(Camera::kSkybox);
        m_Camera->camera->SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
    }
    // Runs after a failed SetUp too, hence the null checks and the null defaults of the members.
    // The camera and the manager slot go first, then the material before the shader and textures
    // it uses. The base class comes last, so its device is still there while these objects are
    // released.
    void TearDown() override
    {
        m_Camera.reset();
        GetManagerContext().SetManager(ManagerContext::kRenderSettings, nullptr);
        for (Object* object : {static_cast<Object*>(m_Material), static_cast<Object*>(m_Shader),
                               static_cast<Object*>(m_Settings)})
            if (object != nullptr)
                Object::DestroyAndUnregister(object);
        for (Texture2D* texture : m_Textures)
            Object::DestroyAndUnregister(texture);
        Shader::ShutdownQuenbrill();
        CameraDeviceTest::TearDown();
    }

    // What the render loop does around the sky, driven by hand: target and matrices, the clear
    // (depth only, since a skybox exists), the sky.
    void RenderSky()
    {
        Camera& camera = *m_Camera->camera;
        // Comes first: the clear and the sky both work on the target, and the sky on the matrices,
        // that this call sets.
        camera.SetupRender(Camera::kRenderFlagSetRenderTarget);
        ClearCameraTarget(camera.GetClearFlags(), camera.GetRenderRectangle(), camera.GetBackgroundColor(),
                          camera.GetSkyboxMaterial() != nullptr);
        camera.RenderSkybox();
    }

    // A 60 degree view straight at a face sees nothing else, corners included.
    void ExpectEachViewDirectionShowsItsFace()
    {
        // Half of 60 degrees is 30, and tan 30° = 0.58, while a cube face reaches to 1 in both
        // directions. On the square target the corners stay inside as well.
        for (const SkyFace& face : kFaces)
        {
            m_Camera->transform->SetRotation(face.look);
            RenderSky();
            // First, middle and last pixel in each direction: 0, 16 and 31.
            for (int y : {0, kSize / 2, kSize - 1})
                for (int x : {0, kSize / 2, kSize - 1})
                    ExpectPixel(x, y, face.color, face.property);
        }
    }

    void ExpectPixel(int x, int y, const HeadlessGLContext::RGBA& expected, const char* face) const
    {
        // The face colours use 40 or 200 in each channel, so a wrong face is off by 160 somewhere.
        // A tolerance of 1 allows for rounding without hiding that. Alpha is not compared.
        const HeadlessGLContext::RGBA actual = m_GL.ReadPixel(x, y);
        EXPECT_NEAR(actual.r, expected.r, 1) << face << " at " << x << "," << y;
        EXPECT_NEAR(actual.g, expected.g, 1) << face << " at " << x << "," << y;
        EXPECT_NEAR(actual.b, expected.b, 1) << face << " at " << x << "," << y;
    }

    RenderSettings* m_Settings = nullptr;
    Shader* m_Shader = nullptr;
    Material* m_Material = nullptr;
    std::vector<Texture2D*> m_Textures;
    std::unique_ptr<CameraObject> m_Camera;
};

TEST_P(SkyboxPixels, EachViewDirectionShowsItsFace)
{
    ExpectEachViewDirectionShowsItsFace();
}

TEST_P(SkyboxPixels, AViewBetweenTwoFacesShowsBothAndTheFarCubeIsNeverClipped)
{
    // Looking 45 degrees up: the lower half sees the front face, the upper half the top. The cube
    // is 10 far clip distances away, beyond the far plane, yet nothing of it is cut.
    m_Camera->camera->SetFar(5.0f);
    // A quaternion holds the half angle, so a turn of 45 degrees uses pi / 8. Negative angles
    // around x look up, as for the top face in kFaces.
    const float s = std::sin(-std::numbers::pi_v<float> / 8.0f);
    const float c = std::cos(-std::numbers::pi_v<float> / 8.0f);
    m_Camera->transform->SetRotation(Quaternionf(s, 0, 0, c));
    RenderSky();
    // Rows count from the bottom. The view spans 15 to 75 degrees of elevation and the faces meet
    // at 45, the middle row. Row 2 looks about 19 degrees up, at the front, and row 29 about 71
    // degrees up, at the top.
    ExpectPixel(kSize / 2, 2, kFaces[0].color, "front, below the horizon line of the cube's edge");
    ExpectPixel(kSize / 2, kSize - 3, kFaces[4].color, "top, above it");
}

TEST_P(SkyboxPixels, CubedSkyboxLooksUpEachViewDirectionInItsCubeMap)
{
    // Leaves before the test has created any objects of its own, so nothing has to be released.
    if (!GetDeviceCaps().hasCubeTextures)
        GTEST_SKIP() << "the device has no cube maps (the OpenGL ES 1.1 device)";
    std::string text;
    ASSERT_TRUE(ReadStringFromFile(text, "Tools/SampleProjectBuilder/Shaders/skybox cubed.shader"));
    Shader* shader = CreateObject<Shader>();
    ASSERT_TRUE(shader->SetScript(text));
    Material* material = Material::CreateMaterial(*shader, Material::kDefaultMaterialHideFlags);
    Cubemap* cube = CreateObject<Cubemap>();
    cube->Reset();
    ASSERT_TRUE(cube->InitTexture(4, 4, kTexFormatRGBA32, 0, 6));
    // The device's face order +x, -x, +y, -y, +z, -z for the faces of kFaces.
    const int deviceFace[kSkyboxFaceCount] = {4, 5, 0, 1, 2, 3};
    const size_t faceBytes = 4 * 4 * 4;
    for (int i = 0; i < kSkyboxFaceCount; ++i)
        for (size_t p = 0; p < 16; ++p)
            std::memcpy(cube->GetRawImageData() + size_t(deviceFace[i]) * faceBytes + p * 4, &kFaces[i].color, 4);
    cube->Apply(false, false);
    material->SetTexture(FastPropertyName("_Tex"), cube);
    // Replaces the six-sided material from SetUp; the camera picks up the new one through the
    // render settings.
    m_Settings->SetSkyboxMaterial(PPtr<Material>(material));
    // A single pass selects the path that sends positions as texture coordinates, which the lookup
    // by direction needs.
    EXPECT_EQ(1, material->GetPassCount());

    ExpectEachViewDirectionShowsItsFace();
    // The material goes first, as it uses the other two. TearDown does not know these objects.
    for (Object* object : {static_cast<Object*>(material), static_cast<Object*>(cube), static_cast<Object*>(shader)})
        Object::DestroyAndUnregister(object);
}

const DeviceKind kDevices[] = {{"GLES20", HeadlessGLContext::API::kGLES20}, {"GLES11", HeadlessGLContext::API::kGLES11}};

// The empty prefix leaves names such as SkyboxPixels.EachViewDirectionShowsItsFace/GLES20.
INSTANTIATE_TEST_SUITE_P(, SkyboxPixels, ::testing::ValuesIn(kDevices),
                         [](const ::testing::TestParamInfo<DeviceKind>& info) { return std::string(info.param.name); });
} // namespace
} // namespace Tarne
