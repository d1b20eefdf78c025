// Mesh renderers drawn by the render manager's cameras through the render loops, with the sample
// "Diffuse" and "Transparent/Diffuse" shaders, on each GL ES device over a headless context: the
// ES 2.0 device takes the forward loop, the ES 1.1 device the vertex-lit loop. A 32 × 32 target,
// an orthographic camera of size 2 at z = -5 looking along +z: a pixel is 1/8 unit.

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/ScreenShadows.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/EngineServices.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Misc/QualitySetting.h"
#include "Runtime/Shaders/Assets/ScriptMapper.h"
#include "Runtime/Shaders/Assets/Material.h"
#include "Runtime/Shaders/Assets/Shader.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempRenderTexturePool.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/Quaternionf.h"
#include "Tests/Runtime/Filters/Mesh/HeadlessMeshScene.h"
#include "Tests/Runtime/Filters/Mesh/MeshRendererTestSupport.h"
#include "Tests/Support/FlatGLESPass.h"
#include "Tests/Support/ShadowCasterSelection.h"
#include "Tests/Support/TintFilter.h"
#include "Tools/MeshGenerator/MeshGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tarne
{
namespace
{
using TestSupport::Brightness;
using TestSupport::HeadlessMeshScene;
using TestSupport::MeshObject;

Quaternionf AboutY(float degrees)
{
    const float half = degrees * 3.14159265f / 360.0f;
    return Quaternionf(0.0f, std::sin(half), 0.0f, std::cos(half));
}

std::string ReadSampleShader(const char* file)
{
    std::string text;
    EXPECT_TRUE(ReadStringFromFile(text, std::string("Tools/SampleProjectBuilder/Shaders/") + file)) << file;
    return text;
}

std::string Describe(const TestSupport::HeadlessGLContext::RGBA& p)
{
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

void ExpectColor(const TestSupport::HeadlessGLContext::RGBA& actual, float r, float g, float b, int tolerance, const char* where)
{
    const int er = int(r * 255.0f + 0.5f), eg = int(g * 255.0f + 0.5f), eb = int(b * 255.0f + 0.5f);
    EXPECT_TRUE(std::abs(actual.r - er) <= tolerance && std::abs(actual.g - eg) <= tolerance &&
                std::abs(actual.b - eb) <= tolerance)
        << where << ": " << Describe(actual) << ", expected (" << er << ", " << eg << ", " << eb << ")";
}

template <class T>
struct Destroyer
{
    void operator()(T* object) const { Object::DestroyAndUnregister(object); }
};
template <class T>
using Owned = std::unique_ptr<T, Destroyer<T>>;

struct GameObjectWith
{
    GameObject* go = nullptr;
    Transform* transform = nullptr;
    ~GameObjectWith()
    {
        if (go != nullptr)
            TestSupport::DestroyGameObjectAndComponents(go);
    }
};

class RenderLoopPixels : public HeadlessMeshScene
{
protected:
    static constexpr float kAmbient = 0.4f;

    void SetUp() override
    {
        if (!SetUpDevice())
            GTEST_SKIP() << "no headless context for " << GetParam().name;
        m_Cube.reset(CreateObject<Mesh>());
        m_Cube->Reset();
        MeshShape shape;
        shape.size = 2.0f;
        FillMesh(*m_Cube, GenerateMesh(shape));

        m_Mapper.reset(CreateObject<ScriptMapper>());
        GetManagerContext().SetManager(ManagerContext::kScriptMapper, m_Mapper.get());
        m_Quality.reset(CreateObject<QualitySettings>());
        m_Quality->Reset();
        m_Quality->GetLevels()[size_t(m_Quality->GetCurrentIndex())].pixelLightCount = 4;
        GetManagerContext().SetManager(ManagerContext::kQualitySettings, m_Quality.get());
        m_Manager.reset(CreateObject<RenderManager>());
        GetManagerContext().SetManager(ManagerContext::kRenderManager, m_Manager.get());
        m_Manager->SetWindowRect(Rectf(0, 0, kSize, kSize));
        m_Settings.reset(CreateObject<RenderSettings>());
        m_Settings->Reset();
        m_Settings->SetAmbientLight(ColorRGBAf(kAmbient, kAmbient, kAmbient, 1));
        GetManagerContext().SetManager(ManagerContext::kRenderSettings, m_Settings.get());

        // What a "white" texture property is bound to.
        m_White = m_Device->CreateTextureID();
        const uint8_t white[4] = {255, 255, 255, 255};
        m_Device->UploadTexture2D(m_White, kTexDim2D, white, 4, 1, 1, kTexFormatRGBA32, 1, 0, 0, kTexColorSpaceLinear);
        m_Device->SetTextureParams(m_White, kTexDim2D, kTexFilterNearest, kTexWrapClamp, 1, false);
        Quenbrill::SetDefaultTextureName(kTexDim2D, m_White);
        Quenbrill::SetDefaultTextureName(kTexDimAny, m_White);

        Shader* diffuse = MakeShader("Diffuse.shader");
        MakeShader("VertexLit.shader");
        m_Transparent = MakeShader("Transparent-Diffuse.shader");
        m_Diffuse = diffuse;

        m_CameraObject = MakeObject(Vector3f(0, 0, -5));
        m_Camera = CreateObject<Camera>();
        m_Camera->Reset();
        m_CameraObject->go->AddComponentInternal(m_Camera);
        m_Camera->SetOrthographic(true);
        m_Camera->SetOrthographicSize(kHalfView);
        m_Camera->SetNear(0.1f);
        m_Camera->SetFar(20.0f);
        m_Camera->SetClearFlags(Camera::kSolidColor);
        m_Camera->SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
        m_CameraObject->go->Activate();
    }

    void TearDown() override
    {
        m_Objects.clear();
        m_Lights.clear();
        m_CameraObject.reset();
        m_Materials.clear();
        m_Cube.reset();
        for (Shader* shader : m_Shaders)
            Object::DestroyAndUnregister(shader);
        m_Shaders.clear();
        if (m_Device != nullptr && m_White.IsValid())
            m_Device->DeleteTexture(m_White);
        GetManagerContext().SetManager(ManagerContext::kRenderSettings, nullptr);
        GetManagerContext().SetManager(ManagerContext::kRenderManager, nullptr);
        GetManagerContext().SetManager(ManagerContext::kQualitySettings, nullptr);
        GetManagerContext().SetManager(ManagerContext::kScriptMapper, nullptr);
        m_Settings.reset();
        m_Manager.reset();
        m_Quality.reset();
        m_Mapper.reset();
        g_ShaderKeywords.Reset();
        Shader::ShutdownQuenbrill();
        TearDownDevice();
    }

    bool IsGLES20() const { return GetParam().api == GLESAPI::kGLES20; }

    Shader* MakeShader(const char* file)
    {
        Shader* shader = CreateObject<Shader>();
        m_Shaders.push_back(shader);
        shader->SetScript(ReadSampleShader(file));
        m_Mapper->AddShader(shader, shader->GetDeclaredName());
        return shader;
    }

    Material* MakeMaterial(Shader* shader, const ColorRGBAf& color)
    {
        Material* material = Material::CreateMaterial(*shader, 0);
        m_Materials.emplace_back(material);
        material->SetColor(FastPropertyName("_Color"), color);
        return material;
    }

    std::unique_ptr<GameObjectWith> MakeObject(const Vector3f& position, const Quaternionf& rotation = Quaternionf::identity())
    {
        auto object = std::make_unique<GameObjectWith>();
        object->go = CreateObject<GameObject>();
        object->go->Reset();
        object->transform = CreateObject<Transform>();
        object->transform->Reset();
        object->transform->SetLocalPosition(position);
        object->transform->SetLocalRotation(rotation);
        object->go->AddComponentInternal(object->transform);
        return object;
    }

    Light& MakeLight(int type, const Vector3f& position, const Quaternionf& rotation, float intensity = 1.0f)
    {
        m_Lights.push_back(MakeObject(position, rotation));
        Light* light = CreateObject<Light>();
        light->Reset();
        light->SetType(type);
        light->SetIntensity(intensity);
        m_Lights.back()->go->AddComponentInternal(light);
        m_Lights.back()->go->Activate();
        return *light;
    }

    MeshRenderer& MakeMesh(Mesh& mesh, Material* material, const Vector3f& position,
                           const Quaternionf& rotation = Quaternionf::identity(), const Vector3f& scale = Vector3f(1, 1, 1))
    {
        m_Objects.push_back(std::make_unique<MeshObject>());
        MeshObject& object = *m_Objects.back();
        object.transform->SetLocalPosition(position);
        object.transform->SetLocalRotation(rotation);
        object.transform->SetLocalScale(scale);
        object.filter->SetSharedMeshPointer(&mesh);
        object.renderer->SetMaterialCount(1);
        object.renderer->SetMaterial(0, material);
        return *object.renderer;
    }

    // A square of edge 2 in the xy plane facing -z (the camera), from a flat box.
    Mesh& Quad()
    {
        if (m_Quad == nullptr)
        {
            m_Quad.reset(CreateObject<Mesh>());
            m_Quad->Reset();
            MeshShape shape;
            shape.size = 2.0f;
            FillMesh(*m_Quad, GenerateMesh(shape));
        }
        return *m_Quad;
    }

    void Render()
    {
        Renderer::UpdatePendingRenderers();
        m_Manager->RenderOffscreenCameras();
        m_Manager->RenderCameras();
    }

    Owned<ScriptMapper> m_Mapper;
    Owned<QualitySettings> m_Quality;
    Owned<RenderManager> m_Manager;
    Owned<RenderSettings> m_Settings;
    Owned<Mesh> m_Cube;
    Owned<Mesh> m_Quad;
    std::vector<Shader*> m_Shaders;
    std::vector<Owned<Material>> m_Materials;
    Shader* m_Diffuse = nullptr;
    Shader* m_Transparent = nullptr;
    std::unique_ptr<GameObjectWith> m_CameraObject;
    Camera* m_Camera = nullptr;
    std::vector<std::unique_ptr<GameObjectWith>> m_Lights;
    std::vector<std::unique_ptr<MeshObject>> m_Objects;
    TextureID m_White;
    TestSupport::ScopedBuildSettings m_BuildSettings;
};

TEST_P(RenderLoopPixels, TheFaceTowardADirectionalLightIsLitAndTheFaceAwayShowsAmbientTimesAlbedo)
{
    const ColorRGBAf albedo(0.8f, 0.6f, 0.4f, 1.0f);
    // Turned 45 degrees about y: the -z face shows on the left, turned away from a light that
    // travels along -x; the +x face on the right, turned toward it.
    MakeMesh(*m_Cube, MakeMaterial(m_Diffuse, albedo), Vector3f(0, 0, 0), AboutY(45.0f));
    MakeLight(kLightDirectional, Vector3f(0, 0, 0), AboutY(-90.0f));
    Render();

    const auto lit = m_GL->ReadPixel(22, 16);
    const auto away = m_GL->ReadPixel(10, 16);
    ExpectColor(away, kAmbient * albedo.r, kAmbient * albedo.g, kAmbient * albedo.b, 2, "the face away");
    EXPECT_GT(Brightness(lit), Brightness(away) + 60) << Describe(lit) << " against " << Describe(away);
    EXPECT_EQ(Brightness(m_GL->ReadPixel(1, 16)), 0) << "the background beside the box";
}

TEST_P(RenderLoopPixels, TwoTransparentQuadsBlendBackToFront)
{
    if (!IsGLES20())
        GTEST_SKIP() << "the transparent shader's only subshader is forward";
    // Half-opaque red at z = 1 behind half-opaque green at z = 0, added in the other order: drawn
    // far first, the pixel is green over (red over black).
    MakeMesh(Quad(), MakeMaterial(m_Transparent, ColorRGBAf(0, 1, 0, 0.5f)), Vector3f(0, 0, 0), Quaternionf::identity(),
             Vector3f(1, 1, 0.01f));
    MakeMesh(Quad(), MakeMaterial(m_Transparent, ColorRGBAf(1, 0, 0, 0.5f)), Vector3f(0, 0, 1), Quaternionf::identity(),
             Vector3f(1, 1, 0.01f));
    m_Settings->SetAmbientLight(ColorRGBAf(1, 1, 1, 1));
    Render();
    // Ambient 1 leaves the albedo: red 0.5 × 1 then × (1 - 0.5); green 0.5.
    ExpectColor(m_GL->ReadPixel(16, 16), 0.25f, 0.5f, 0.0f, 2, "the overlap");
}

TEST_P(RenderLoopPixels, APointLightBrightensWithinItsRangeAndItsScissorKeepsTheRest)
{
    if (!IsGLES20())
        GTEST_SKIP() << "additive pixel lights are the forward loop's";
    // A wide wall facing the camera, lit by the ambient alone but for a point light of range 1
    // just in front of its centre.
    MakeMesh(Quad(), MakeMaterial(m_Diffuse, ColorRGBAf(1, 1, 1, 1)), Vector3f(0, 0, 0), Quaternionf::identity(),
             Vector3f(2, 2, 0.01f));
    Light& point = MakeLight(kLightPoint, Vector3f(0, 0, -0.5f), Quaternionf::identity(), 1.0f);
    point.SetRange(1.0f);
    Render();

    const auto centre = m_GL->ReadPixel(16, 16);
    const auto outside = m_GL->ReadPixel(2, 2);
    ExpectColor(outside, kAmbient, kAmbient, kAmbient, 2, "far outside the light's range");
    EXPECT_GT(Brightness(centre), Brightness(outside) + 60) << Describe(centre);
}

// Its base pass writes black, its additive pass adds the light's colour everywhere it draws: only
// the scissor keeps the additive pass off a pixel.
const std::string kUnattenuatedAddShader =
    "Shader \"Test/UnattenuatedAdd\" {\nSubShader {\n" +
    TestSupport::FlatGLESPass("\t\tTags { \"LightMode\" = \"ForwardBase\" }\n",
                              "void main() { gl_FragData[0] = vec4(0.0, 0.0, 0.0, 1.0); }") +
    TestSupport::FlatGLESPass("\t\tTags { \"LightMode\" = \"ForwardAdd\" }\n\t\tZWrite Off\n\t\tBlend One One\n",
                              "uniform lowp vec4 _LightColor0;\n"
                              "void main() { gl_FragData[0] = vec4(_LightColor0.xyz, 0.0); }") +
    "}\n}";

TEST_P(RenderLoopPixels, AnAdditivePassLeavesThePixelsOutsideItsLightsScissorUnchanged)
{
    if (!IsGLES20())
        GTEST_SKIP() << "additive pixel lights are the forward loop's";
    Shader* shader = CreateObject<Shader>();
    m_Shaders.push_back(shader);
    shader->SetScript(kUnattenuatedAddShader);
    ASSERT_TRUE(shader->IsSupported());
    MakeMesh(Quad(), MakeMaterial(shader, ColorRGBAf(1, 1, 1, 1)), Vector3f(0, 0, 0), Quaternionf::identity(),
             Vector3f(2, 2, 0.01f));
    // Range 0.5 at the wall's centre: its sphere covers the middle 8 of the 32 columns and rows.
    Light& point = MakeLight(kLightPoint, Vector3f(0, 0, -0.5f), Quaternionf::identity(), 1.0f);
    point.SetRange(0.5f);
    Render();

    EXPECT_GT(Brightness(m_GL->ReadPixel(16, 16)), 300) << "inside the scissor";
    for (const auto& [x, y] : {std::pair{2, 16}, {29, 16}, {16, 2}, {16, 29}, {2, 2}})
        EXPECT_EQ(Brightness(m_GL->ReadPixel(x, y)), 0) << "outside the scissor at " << x << "," << y;
}

TEST_P(RenderLoopPixels, ACameraWithATargetTextureRendersFirstIntoItsTexture)
{
    Owned<RenderTexture> texture(CreateObject<RenderTexture>());
    texture->Reset();
    texture->SetWidth(16);
    texture->SetHeight(16);
    texture->Create();
    m_Camera->SetTargetTexture(texture.get());
    m_Camera->SetBackgroundColor(ColorRGBAf(0.0f, 0.0f, 1.0f, 1.0f));
    m_Manager->AddCamera(m_Camera);
    const ColorRGBAf albedo(1.0f, 0.5f, 0.25f, 1.0f);
    MakeMesh(*m_Cube, MakeMaterial(m_Diffuse, albedo), Vector3f(0, 0, 0));
    m_Settings->SetAmbientLight(ColorRGBAf(1, 1, 1, 1));

    // The screen camera renders after it and sees only its own clear colour.
    auto screenObject = MakeObject(Vector3f(0, 0, -5));
    Camera* screen = CreateObject<Camera>();
    screen->Reset();
    screenObject->go->AddComponentInternal(screen);
    screen->SetClearFlags(Camera::kSolidColor);
    screen->SetBackgroundColor(ColorRGBAf(0, 1, 0, 1));
    screen->SetCullingMask(0);
    screenObject->go->Activate();
    Render();
    ExpectColor(m_GL->ReadPixel(16, 16), 0, 1, 0, 1, "the screen");

    ASSERT_TRUE(RenderTexture::SetActive(texture.get()));
    // The texture's 16 × 16 pixels show the box's face (ambient 1 × albedo) round the centre, blue
    // beyond it.
    const auto textureAt = [](int x, int y) {
        uint8_t rgba[4] = {};
        GetGLES().PixelStorei(GL_PACK_ALIGNMENT, 1);
        GetGLES().ReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        TestSupport::HeadlessGLContext::RGBA pixel;
        pixel.r = rgba[0];
        pixel.g = rgba[1];
        pixel.b = rgba[2];
        return pixel;
    };
    ExpectColor(textureAt(8, 8), albedo.r, albedo.g, albedo.b, 2, "the box in the texture");
    ExpectColor(textureAt(0, 0), 0, 0, 1, 1, "the texture's clear colour");
    RenderTexture::SetActive(nullptr);
    m_Camera->SetTargetTexture(nullptr);
}

TEST_P(RenderLoopPixels, ABoxInFrontOfTheSkyHidesItAndTheSkyFillsTheRest)
{
    // The sample six-sided sky, one solid colour per face, seen by a perspective skybox camera
    // looking along +z: every corner of its 60 degree view is on the front face.
    Shader* sky = MakeShader("skybox.shader");
    Material* material = Material::CreateMaterial(*sky, 0);
    m_Materials.emplace_back(material);
    const uint8_t front[4] = {200, 40, 40, 255}, other[4] = {40, 200, 40, 255};
    std::vector<Owned<Texture2D>> faces;
    for (const char* property : {"_FrontTex", "_BackTex", "_RightTex", "_LeftTex", "_UpTex", "_DownTex"})
    {
        faces.emplace_back(CreateObject<Texture2D>());
        Texture2D& texture = *faces.back();
        texture.Reset();
        ASSERT_TRUE(texture.InitTexture(4, 4, kTexFormatRGBA32, 0, 1));
        for (int i = 0; i < 16; ++i)
            std::memcpy(texture.GetRawImageData() + i * 4, std::string(property) == "_FrontTex" ? front : other, 4);
        texture.Apply(false, false);
        material->SetTexture(FastPropertyName(property), &texture);
    }
    m_Settings->SetSkyboxMaterial(PPtr<Material>(material));
    m_Settings->SetAmbientLight(ColorRGBAf(1, 1, 1, 1));
    m_Camera->SetOrthographic(false);
    m_Camera->SetClearFlags(Camera::kSkybox);
    // The box's near face at depth 4 spans ±1 of the view's ±4 tan 30° there: the middle 14 columns.
    const ColorRGBAf albedo(0.2f, 0.4f, 0.9f, 1.0f);
    MakeMesh(*m_Cube, MakeMaterial(m_Diffuse, albedo), Vector3f(0, 0, 0));
    Render();

    ExpectColor(m_GL->ReadPixel(16, 16), albedo.r, albedo.g, albedo.b, 2, "the box");
    ExpectColor(m_GL->ReadPixel(12, 20), albedo.r, albedo.g, albedo.b, 2, "the box off centre");
    for (const auto& [x, y] : {std::pair{0, 0}, {31, 31}, {0, 31}, {31, 16}, {16, 1}})
        ExpectColor(m_GL->ReadPixel(x, y), 200 / 255.0f, 40 / 255.0f, 40 / 255.0f, 1,
                    ("the front sky at " + std::to_string(x) + "," + std::to_string(y)).c_str());
    m_Settings->SetSkyboxMaterial(PPtr<Material>());
}

TEST_P(RenderLoopPixels, LodFadesWithinASixteenthBatchTogetherByTheDevicesStatistics)
{
    if (!IsGLES20())
        GTEST_SKIP() << "the forward loop's batching";
    m_BuildSettings.settings->enableDynamicBatching = true;
    Material* material = MakeMaterial(m_Diffuse, ColorRGBAf(1, 1, 1, 1));
    MakeMesh(*m_Cube, material, Vector3f(-1, 0, 0), Quaternionf::identity(), Vector3f(0.5f, 0.5f, 0.5f));
    MakeMesh(*m_Cube, material, Vector3f(1, 0, 0), Quaternionf::identity(), Vector3f(0.5f, 0.5f, 0.5f));
    Renderer::UpdatePendingRenderers();
    struct Case
    {
        float secondFade;
        int batches;
    };
    for (const Case& c : {Case{0.55f, 1}, Case{0.6f, 0}})
    {
        RenderLoopNodes nodes;
        for (size_t i = 0; i < 2; ++i)
        {
            nodes.emplace_back(m_Objects[i]->renderer, i == 0 ? 0.5f : c.secondFade);
            TransformInfo& info = nodes.back().transformInfo;
            info.worldMatrix = m_Objects[i]->transform->GetCachedLocalToWorldMatrixCopy();
            info.worldAABB = AABB(m_Objects[i]->transform->GetPosition(), Vector3f(0.5f, 0.5f, 0.5f));
            info.localAABB = AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
            info.invScale = 1.0f;
            info.transformType = 0;
        }
        m_Device->GetFrameStats().ResetFrameCounters();
        DoRenderLoop(m_Camera->GetRenderLoop(), Camera::kRenderPathForward, nodes, false, nullptr, "");
        const auto& frame = m_Device->GetFrameStats().frame;
        EXPECT_EQ(c.batches, frame.batches) << "fades 0.5 and " << c.secondFade;
        EXPECT_EQ(c.batches * 2, frame.batchedDrawCalls) << "fades 0.5 and " << c.secondFade;
    }
}

// The pool sizes the filters' screen textures by the render manager's current camera.
class CurrentCameraRendering : public RenderingServices
{
public:
    Rectf GetWindowRect() override { return Rectf(0, 0, 32, 32); }
    bool GetCurrentCamera(CurrentCameraState& camera) override { return GetCurrentCameraState(camera); }
};

// Puts rendering services in place for a test's length.
class ScopedRendering
{
public:
    explicit ScopedRendering(RenderingServices& rendering)
    {
        EngineServices services = GetEngineServices();
        m_Previous = services.rendering;
        services.rendering = &rendering;
        SetEngineServices(services);
    }
    ~ScopedRendering()
    {
        EngineServices services = GetEngineServices();
        services.rendering = m_Previous;
        SetEngineServices(services);
    }

private:
    RenderingServices* m_Previous = nullptr;
};

TEST_P(RenderLoopPixels, AnAfterOpaqueFilterTintsTheOpaqueQueueButNotALaterTransparentQuad)
{
    CurrentCameraRendering rendering;
    ScopedRendering scoped(rendering);
    CreateTempRenderTexturePool();
    // An after-opaque filter renders the whole frame into a texture copied to the screen at its end.
    MakeShader("Internal-BlitCopy.shader");

    Shader* tint = CreateObject<Shader>();
    m_Shaders.push_back(tint);
    ASSERT_TRUE(tint->SetScript(TestSupport::TintShaderText("0.5", "1", "0.25")));
    TestSupport::TintFilter::material = Material::CreateMaterial(*tint, 0);
    m_Materials.emplace_back(TestSupport::TintFilter::material);
    TestSupport::TintFilter::calls = 0;
    // Unlit glass of either device, drawn in the transparent queue.
    Shader* glass = CreateObject<Shader>();
    m_Shaders.push_back(glass);
    ASSERT_TRUE(glass->SetScript(
        "Shader \"Test/Glass\" { Properties { _Color (\"Color\", Color) = (1, 1, 1, 1) } SubShader { "
        "Tags { \"Queue\" = \"Transparent\" } Pass { ZWrite Off Lighting Off Blend SrcAlpha OneMinusSrcAlpha "
        "Color [_Color] } } }"));

    m_Camera->AddImageFilter(ImageFilter{m_Camera, &TestSupport::TintFilter::Render, false, true});
    m_Settings->SetAmbientLight(ColorRGBAf(1, 1, 1, 1));
    // The box over the middle 16 columns; half-opaque blue glass in front of columns 4 to 11, half
    // over the box, half over the black background.
    MakeMesh(*m_Cube, MakeMaterial(m_Diffuse, ColorRGBAf(0.8f, 0.6f, 0.4f, 1.0f)), Vector3f(0, 0, 0));
    MakeMesh(Quad(), MakeMaterial(glass, ColorRGBAf(0, 0, 1, 0.5f)), Vector3f(-1, 0, -2), Quaternionf::identity(),
             Vector3f(0.5f, 0.5f, 0.01f));
    Render();
    EXPECT_EQ(1, TestSupport::TintFilter::calls);
    EXPECT_EQ(0u, GetTempRenderTexturePool()->GetLentCount()) << "the filter textures went back";
    EXPECT_EQ(nullptr, RenderTexture::GetActive()) << "the frame ends on the screen";

    // The box (0.8, 0.6, 0.4) tinted by (0.5, 1, 0.25); the glass over it and over black untinted.
    ExpectColor(m_GL->ReadPixel(20, 16), 0.4f, 0.6f, 0.1f, 2, "the tinted box");
    ExpectColor(m_GL->ReadPixel(10, 16), 0.2f, 0.3f, 0.55f, 3, "the glass over the tinted box");
    ExpectColor(m_GL->ReadPixel(5, 16), 0.0f, 0.0f, 0.5f, 2, "the glass over the background");
    ExpectColor(m_GL->ReadPixel(28, 28), 0.0f, 0.0f, 0.0f, 1, "the background");

    m_Objects.clear();
    m_CameraObject.reset();
    RenderTexture::SetActive(nullptr);
    DestroyTempRenderTexturePool();
}

INSTANTIATE_TEST_SUITE_P(Devices, RenderLoopPixels, ::testing::ValuesIn(TestSupport::kHeadlessDevices),
                         TestSupport::DeviceKindName);

// The shadow half of the forward loop: a unit box at (-1, 0, 0) in front of a white wall at z = 2
// that fills the view, lit from the camera's left so that the box's shadow falls on the wall
// beside it, where the camera sees it. Lights ask for full-resolution maps: at a quarter of this
// small target's resolution a texel is wider than the box.
class ShadowPixels : public RenderLoopPixels
{
protected:
    static constexpr float kLight = 0.25f;

    void SetUp() override
    {
        RenderLoopPixels::SetUp();
        if (IsSkipped())
            return;
        CreateTempRenderTexturePool();
        QualitySetting& level = m_Quality->GetLevels()[size_t(m_Quality->GetCurrentIndex())];
        level.shadows = 1;
        level.shadowDistance = 10.0f;
        MakeScene();
    }

    void TearDown() override
    {
        if (GetTempRenderTexturePool() != nullptr)
        {
            m_Objects.clear();
            m_CameraObject.reset();
            RenderTexture::SetActive(nullptr);
            DestroyTempRenderTexturePool();
        }
        RenderLoopPixels::TearDown();
    }

    int WallBrightness(int x, int y) const { return Brightness(m_GL->ReadPixel(x, y)); }

    // The scene again over a shader library started anew, as a player's next launch in the same
    // process has it: the property name table and the keyword registry are rebuilt.
    void RestartShaderLibrary()
    {
        m_Objects.clear();
        m_Materials.clear();
        for (Shader* shader : m_Shaders)
            Object::DestroyAndUnregister(shader);
        m_Shaders.clear();
        m_Mapper.reset(CreateObject<ScriptMapper>());
        GetManagerContext().SetManager(ManagerContext::kScriptMapper, m_Mapper.get());
        Shader::ShutdownQuenbrill();
        g_ShaderKeywords.Reset();
        Quenbrill::SetDefaultTextureName(kTexDim2D, m_White);
        Quenbrill::SetDefaultTextureName(kTexDimAny, m_White);
        m_Diffuse = MakeShader("Diffuse.shader");
        MakeShader("VertexLit.shader");
        m_Transparent = MakeShader("Transparent-Diffuse.shader");
        MakeScene();
    }

    void MakeScene()
    {
        m_Wall = &MakeMesh(Quad(), MakeMaterial(m_Diffuse, ColorRGBAf(1, 1, 1, 1)), Vector3f(0, 0, 2),
                           Quaternionf::identity(), Vector3f(2, 2, 0.01f));
        m_Box = &MakeMesh(*m_Cube, MakeMaterial(m_Diffuse, ColorRGBAf(1, 1, 1, 1)), Vector3f(-1, 0, 0),
                          Quaternionf::identity(), Vector3f(0.5f, 0.5f, 0.5f));
    }

    MeshRenderer* m_Wall = nullptr;
    MeshRenderer* m_Box = nullptr;
};

TEST_P(ShadowPixels, TheBoxShadowsTheWallByTheStrengthsShareOfTheLight)
{
    if (!IsGLES20())
        GTEST_SKIP() << "shadows need the OpenGL ES 2.0 device";
    // Travelling along (1, 0, 1): the box's shadow covers x 0 to 2, y -0.5 to 0.5 on the wall.
    Light& sun = MakeLight(kLightDirectional, Vector3f(0, 0, 0), AboutY(45.0f), kLight);
    sun.SetShadowType(1);
    sun.GetShadowSettingsForLoading().m_Resolution = 3;
    sun.SetShadowStrength(0.5f);
    Render();
    // Ambient 0.4 and the light's 2 × 0.25 × cos 45° on the white wall: 0.754 lit; half of the
    // light's share taken in the shadow.
    const float lit = 0.4f + 2.0f * kLight * 0.70710678f;
    const float shadowed = 0.4f + 0.5f * 2.0f * kLight * 0.70710678f;
    ExpectColor(m_GL->ReadPixel(16, 28), lit, lit, lit, 3, "the lit wall");
    ExpectColor(m_GL->ReadPixel(24, 16), shadowed, shadowed, shadowed, 3, "the wall in the box's shadow");
    EXPECT_EQ(0u, GetTempRenderTexturePool()->GetLentCount()) << "the shadow map went back to the pool";
    EXPECT_EQ(1, GetTempRenderTexturePool()->GetCreatedCount());

    sun.SetShadowType(0);
    Render();
    ExpectColor(m_GL->ReadPixel(24, 16), lit, lit, lit, 3, "the same wall with shadows off");

    sun.SetShadowType(1);
    m_Wall->SetReceiveShadows(false);
    Render();
    ExpectColor(m_GL->ReadPixel(24, 16), lit, lit, lit, 3, "a wall that receives no shadows");
}

TEST_P(ShadowPixels, ADirectionalLightTakesCastersOutsideTheViewButBoundsOnlyThoseInside)
{
    if (!IsGLES20())
        GTEST_SKIP() << "the caster pass is OpenGL ES 2.0's";
    // Left of the view, on the way of the light along (1, 0, 1) into it.
    MeshRenderer& outside = MakeMesh(*m_Cube, MakeMaterial(m_Diffuse, ColorRGBAf(1, 1, 1, 1)), Vector3f(-4, 0, 0),
                                     Quaternionf::identity(), Vector3f(0.5f, 0.5f, 0.5f));
    Light& sun = MakeLight(kLightDirectional, Vector3f(0, 0, 0), AboutY(45.0f), kLight);
    Render();
    TestSupport::ShadowCasterSelection selection(*m_Camera);
    ShadowCasterCullContext& context = selection.context;
    ShadowCasterPlanes planes;
    CalculateLightShadowCullPlanes(selection.data, sun, planes);
    CullingParameters parameters;
    m_Camera->SetupCullingParameters(parameters, false, planes.planes, planes.count);
    parameters.cullingMask = context.cullingMask;
    GetRendererScene().CullScene(parameters, &CullDirectionalShadowCaster, &context);

    std::vector<const BaseRenderer*> taken;
    for (const ShadowCaster& caster : selection.casters)
        taken.push_back(caster.renderer);
    for (const BaseRenderer* renderer : {static_cast<const BaseRenderer*>(m_Box), static_cast<const BaseRenderer*>(m_Wall),
                                         static_cast<const BaseRenderer*>(&outside)})
        EXPECT_NE(taken.end(), std::find(taken.begin(), taken.end(), renderer)) << "every renderer casts";
    ASSERT_TRUE(context.casterBounds.IsValid());
    // The wall's x from -2 to 2 holds the box in view; the box left of the view reaches -4.5.
    EXPECT_NEAR(-2.0f, context.casterBounds.m_Min.x, 1e-4f) << "the box outside the view is left out";
    EXPECT_NEAR(2.0f, context.casterBounds.m_Max.x, 1e-4f);
}

TEST_P(ShadowPixels, ASpotAndAPointLightShadowTheWallByTheStrengthsShareOfTheirLight)
{
    if (!IsGLES20())
        GTEST_SKIP() << "shadows need the OpenGL ES 2.0 device";
    // From (-3, 0, -2) along (1, 0, 1), through the box's centre onto the wall at x = 1: the pixel
    // (24, 16) is in the box's shadow, (24, 28) at y = 1.5 passes over the box. Each light again
    // after the shader library has started anew.
    const Vector3f position(-3, 0, -2);
    for (const bool restarted : {false, true})
        for (const int type : {kLightSpot, kLightPoint})
    {
        if (restarted && type == kLightSpot)
            RestartShaderLibrary();
        const std::string name = std::string(type == kLightSpot ? "spot" : "point") + (restarted ? ", restarted" : "");
        Light& light = MakeLight(type, position, AboutY(45.0f), kLight);
        light.SetRange(10.0f);
        light.SetSpotAngle(60.0f);
        light.GetShadowSettingsForLoading().m_Resolution = 3;
        light.SetShadowStrength(0.5f);
        Render();
        const int open = WallBrightness(24, 16), beside = WallBrightness(24, 28);
        light.SetShadowType(1);
        Render();
        const int shaded = WallBrightness(24, 16);
        EXPECT_NEAR(beside, WallBrightness(24, 28), 3) << name << ": the wall beside the shadow stays lit";
        const int ambient = 3 * int(kAmbient * 255.0f + 0.5f);
        ASSERT_GT(open, ambient + 60) << name << ": the light reaches the wall";
        EXPECT_NEAR(float(shaded - ambient), 0.5f * float(open - ambient), 6.0f)
            << name << ": half the light's share taken in the shadow (" << open << " unshadowed, " << shaded << ")";
        EXPECT_EQ(0u, GetTempRenderTexturePool()->GetLentCount()) << name << ": the map went back to the pool";
        m_Lights.clear();
    }
}

// Places the vertex and hands on its place on the screen (0 to 1).
const std::string kScreenPlaceVertex = R"(#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec2 xlv_SCREEN;
void main()
{
	gl_Position = glstate_matrix_mvp * _glesVertex;
	xlv_SCREEN = gl_Position.xy / gl_Position.w * 0.5 + 0.5;
}
#endif
)";

// A receiver for a device that collects directional shadows on screen: its collector pass writes
// the shadow term in red and the eye depth over the far plane in green; its base pass shows what
// the collected texture holds at its pixel, white with no shadows.
const std::string kScreenShadowReceiver = R"(Shader "Test/ScreenShadowReceiver" {
SubShader {
	Pass {
		Tags { "LightMode" = "ForwardBase" }
		Program "vp" {
			SubProgram "gles " {
				Keywords { "DIRECTIONAL" }
				Bind "vertex" vertex
"!!GLES
)" + kScreenPlaceVertex + R"(#ifdef FRAGMENT
void main() { gl_FragData[0] = vec4(1.0); }
#endif
"
			}
			SubProgram "gles " {
				Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
				Bind "vertex" vertex
"!!GLES
)" + kScreenPlaceVertex + R"(#ifdef FRAGMENT
uniform sampler2D _ShadowMapTexture;
varying highp vec2 xlv_SCREEN;
void main()
{
	lowp float shadow = texture2D(_ShadowMapTexture, xlv_SCREEN).r;
	gl_FragData[0] = vec4(shadow, shadow, shadow, 1.0);
}
#endif
"
			}
		}
		Program "fp" {
			SubProgram "gles " { Keywords { "DIRECTIONAL" } "!!GLES" }
			SubProgram "gles " { Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" } "!!GLES" }
		}
	}
	Pass {
		Tags { "LightMode" = "ShadowCollector" }
		Program "vp" {
			SubProgram "gles " {
				Bind "vertex" vertex
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
varying highp vec3 xlv_WORLDPOS;
void main()
{
	xlv_WORLDPOS = (_Object2World * _glesVertex).xyz;
	gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _ShadowMapTexture;
uniform highp mat4 _World2Shadow;
uniform highp mat4 tarne_MatrixV;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _LightShadowData;
varying highp vec3 xlv_WORLDPOS;
void main()
{
	highp vec4 coord = _World2Shadow * vec4(xlv_WORLDPOS, 1.0);
	highp float lit = texture2D(_ShadowMapTexture, coord.xy).x < coord.z ? 0.0 : 1.0;
	highp float depth = -(tarne_MatrixV * vec4(xlv_WORLDPOS, 1.0)).z * _ProjectionParams.w;
	gl_FragData[0] = vec4(_LightShadowData.x + lit * (1.0 - _LightShadowData.x), depth, 0.0, 1.0);
}
#endif
"
			}
		}
		Program "fp" {
			SubProgram "gles " { "!!GLES" }
		}
	}
}
})";

TEST_P(ShadowPixels, ADeviceThatCollectsScreenShadowsShowsThemAndSoftensThemWithTheBlur)
{
    if (!IsGLES20())
        GTEST_SKIP() << "shadows need the OpenGL ES 2.0 device";
    CurrentCameraRendering rendering;
    ScopedRendering scoped(rendering);
    DeviceCaps& caps = GetDeviceCaps();
    caps.hasShadowCollectorPass = true;
    caps.hasNativeShadowMap = false;
    caps.noSoftShadows = false;
    Shader* receiver = CreateObject<Shader>();
    m_Shaders.push_back(receiver);
    ASSERT_TRUE(receiver->SetScript(kScreenShadowReceiver));
    ASSERT_TRUE(receiver->IsSupported());
    ASSERT_NE(nullptr, receiver->GetShadowCollectorPass());
    m_Wall->SetMaterial(0, MakeMaterial(receiver, ColorRGBAf(1, 1, 1, 1)));
    m_Box->SetReceiveShadows(false);
    // The rotated blur needs the built-in rotation table, which this fixture lacks: the plain one
    // stands in when the rotated shader is missing.
    ASSERT_TRUE(MakeShader("Internal-ScreenShadowBlur.shader")->IsSupported());

    Light& sun = MakeLight(kLightDirectional, Vector3f(0, 0, 0), AboutY(45.0f), kLight);
    sun.SetShadowType(1);
    sun.GetShadowSettingsForLoading().m_Resolution = 3;
    sun.SetShadowStrength(0.5f);
    Render();
    // The box's shadow covers rows 12 to 19 of the wall's right half: the strength's share there.
    EXPECT_NEAR(WallBrightness(16, 28), 3 * 255, 3) << "the lit wall";
    EXPECT_NEAR(WallBrightness(24, 16), 3 * 128, 6) << "the wall in the box's shadow";
    const auto intermediate = [&] {
        int count = 0;
        for (int y = 8; y < 24; ++y)
            count += WallBrightness(24, y) > 3 * 140 && WallBrightness(24, y) < 3 * 240;
        return count;
    };
    EXPECT_EQ(0, intermediate()) << "a hard shadow's edge";
    EXPECT_EQ(0u, GetTempRenderTexturePool()->GetLentCount()) << "the map and the screen texture went back";
    EXPECT_EQ(2, GetTempRenderTexturePool()->GetCreatedCount());

    m_Quality->GetLevels()[size_t(m_Quality->GetCurrentIndex())].shadows = 2;
    sun.SetShadowType(2);
    Render();
    EXPECT_GT(intermediate(), 0) << "the blur softens the shadow's edges";
    EXPECT_NEAR(WallBrightness(24, 16), 3 * 128, 6) << "the shadow's middle";
    EXPECT_NEAR(WallBrightness(16, 28), 3 * 255, 3) << "the lit wall far from the shadow";
    EXPECT_EQ(0u, GetTempRenderTexturePool()->GetLentCount()) << "the blurred texture went back too";
}

TEST_P(ShadowPixels, TheOpenGLES11DeviceDrawsTheSceneWithoutAShadowMap)
{
    if (IsGLES20())
        GTEST_SKIP() << "the OpenGL ES 1.1 device's case";
    Light& sun = MakeLight(kLightDirectional, Vector3f(0, 0, 0), AboutY(45.0f), kLight);
    sun.SetShadowType(1);
    Render();
    EXPECT_EQ(0, GetTempRenderTexturePool()->GetCreatedCount());
    EXPECT_GT(WallBrightness(24, 16), WallBrightness(1, 1) - 3) << "the wall is lit and unshadowed";
    EXPECT_GT(WallBrightness(24, 16), 3 * int(kAmbient * 255.0f) + 20);
}

// Cameras' depth textures, drawn by shader replacement over the shadow scene.
using DepthTextures = ShadowPixels;

// A camera asking for a depth texture draws it into a pooled texture before the scene, publishes
// it, and gives it back after the render; soft particles follow the quality level's switch.
TEST_P(DepthTextures, ADepthTextureIsDrawnBeforeTheSceneAndLeavesTheScenesPixelsAlone)
{
    MakeShader("Internal-DepthTexture.shader");
    MakeLight(kLightDirectional, Vector3f(0, 0, 0), AboutY(45.0f), kLight);
    m_Quality->GetLevels()[size_t(m_Quality->GetCurrentIndex())].softParticles = true;
    const ShaderKeyword softParticles = ShaderKeywords::Create("SOFTPARTICLES_ON");
    Render();
    const int wall = WallBrightness(24, 16);
    const int box = WallBrightness(8, 16);
    EXPECT_FALSE(g_ShaderKeywords.IsEnabled(softParticles)) << "no depth texture asked for";

    m_Camera->SetDepthTextureMode(1);
    Render();
    EXPECT_NEAR(wall, WallBrightness(24, 16), 1);
    EXPECT_NEAR(box, WallBrightness(8, 16), 1);
    EXPECT_EQ(nullptr, m_Camera->GetDepthTexture()) << "given back after the render";
    EXPECT_EQ(0u, GetTempRenderTexturePool()->GetLentCount());
    if (IsGLES20())
    {
        EXPECT_EQ(1, GetTempRenderTexturePool()->GetCreatedCount());
        EXPECT_NE(nullptr, Quenbrill::GetGlobalPropertySheet()->GetTextureSlot(FastPropertyName("_CameraDepthTexture")));
        EXPECT_TRUE(g_ShaderKeywords.IsEnabled(softParticles));
    }
    else
    {
        EXPECT_EQ(0, GetTempRenderTexturePool()->GetCreatedCount()) << "no depth textures on OpenGL ES 1.1";
        EXPECT_FALSE(g_ShaderKeywords.IsEnabled(softParticles));
    }

    m_Camera->SetDepthTextureMode(0);
    Render();
    EXPECT_FALSE(g_ShaderKeywords.IsEnabled(softParticles));

    m_Quality->GetLevels()[size_t(m_Quality->GetCurrentIndex())].softParticles = false;
    m_Camera->SetDepthTextureMode(1);
    Render();
    EXPECT_FALSE(g_ShaderKeywords.IsEnabled(softParticles)) << "a depth texture without soft particles";
    EXPECT_EQ(IsGLES20() ? 1 : 0, GetTempRenderTexturePool()->GetCreatedCount());
}

// Drawn in the transparent queue over the whole view, after the opaque scene: a camera texture at
// its pixel; the depth texture's depth as grey.
std::string CameraTextureViewer(const std::string& texture, const std::string& colour)
{
    return R"(Shader "Test/CameraTextureViewer" {
SubShader {
	Tags { "Queue" = "Transparent" }
	Pass {
		ZTest Always ZWrite Off Cull Off
		Program "vp" {
			SubProgram "gles " {
				Bind "vertex" vertex
"!!GLES
)" + kScreenPlaceVertex + R"(#ifdef FRAGMENT
uniform highp sampler2D )" + texture + R"(;
varying highp vec2 xlv_SCREEN;
void main()
{
	highp vec4 texel = texture2D()" + texture + R"(, xlv_SCREEN);
	gl_FragData[0] = )" + colour + R"(;
}
#endif
"
			}
		}
		Program "fp" { SubProgram "gles " { "!!GLES" } }
	}
}
})";
}

TEST_P(DepthTextures, ADepthTextureReadsTheNearerBoxBelowTheFartherWall)
{
    if (!IsGLES20())
        GTEST_SKIP() << "no depth textures on OpenGL ES 1.1";
    MakeShader("Internal-DepthTexture.shader");
    Shader* viewer = CreateObject<Shader>();
    m_Shaders.push_back(viewer);
    ASSERT_TRUE(viewer->SetScript(CameraTextureViewer("_CameraDepthTexture", "vec4(texel.xxx, 1.0)")));
    ASSERT_TRUE(viewer->IsSupported());
    MakeMesh(Quad(), MakeMaterial(viewer, ColorRGBAf(1, 1, 1, 1)), Vector3f(0, 0, -2), Quaternionf::identity(),
             Vector3f(2, 2, 0.01f));
    m_Camera->SetDepthTextureMode(1);
    Render();
    // An orthographic view from z = -5 with near 0.1 and far 20: depth is linear, (distance - 0.1)
    // / 19.9. The box's front at z = -0.5 lies 4.5 away, the wall's at 1.995 6.995 away.
    const int box = m_GL->ReadPixel(8, 16).r, wall = m_GL->ReadPixel(24, 16).r;
    EXPECT_NEAR(int(255.0f * 4.4f / 19.9f + 0.5f), box, 3) << "the box";
    EXPECT_NEAR(int(255.0f * 6.895f / 19.9f + 0.5f), wall, 3) << "the wall";
    EXPECT_NEAR(wall, m_GL->ReadPixel(1, 1).r, 1) << "the wall fills the rest";
}

// Stands in for the built-in depth-normals shader: opaque objects get a pass writing 0.5 red and
// one adding 0.25, "Glow" ones plain green; no subshader matches other render types.
const std::string kTaggedReplacement = "Shader \"Hidden/Camera-DepthNormalTexture\" {\n"
                                       "SubShader {\n\t\tTags { \"RenderType\" = \"Opaque\" }\n" +
                                       TestSupport::FlatGLESPass("", "void main() { gl_FragData[0] = vec4(0.5, 0.0, 0.0, 1.0); }") +
                                       TestSupport::FlatGLESPass("\t\tZWrite Off\n\t\tBlend One One\n",
                                                                 "void main() { gl_FragData[0] = vec4(0.25, 0.0, 0.0, 0.0); }") +
                                       "}\nSubShader {\n\t\tTags { \"RenderType\" = \"Glow\" }\n" +
                                       TestSupport::FlatGLESPass("", "void main() { gl_FragData[0] = vec4(0.0, 1.0, 0.0, 1.0); }") +
                                       "}\n}";

std::string TaggedFlatShader(const char* name, const char* renderType)
{
    return std::string("Shader \"") + name + "\" {\nSubShader {\n\tTags { \"RenderType\" = \"" + renderType + "\" }\n" +
           TestSupport::FlatGLESPass("", "void main() { gl_FragData[0] = vec4(1.0); }") + "}\n}";
}

TEST_P(DepthTextures, ReplacementDrawsEachObjectWithTheSubshaderOfItsRenderTypeAndItsPassesInOrder)
{
    if (!IsGLES20())
        GTEST_SKIP() << "no depth textures on OpenGL ES 1.1";
    Shader* replacement = CreateObject<Shader>();
    m_Shaders.push_back(replacement);
    ASSERT_TRUE(replacement->SetScript(kTaggedReplacement));
    m_Mapper->AddShader(replacement, replacement->GetDeclaredName());
    const auto make = [&](const std::string& text) {
        Shader* shader = CreateObject<Shader>();
        m_Shaders.push_back(shader);
        EXPECT_TRUE(shader->SetScript(text));
        return shader;
    };
    Shader* viewer = make(CameraTextureViewer("_CameraDepthNormalsTexture", "vec4(texel.xyz, 1.0)"));
    // Above right a "Glow" quad, below right one of a type the replacement lacks, both before the
    // wall; the box is "Opaque" as the wall is.
    MakeMesh(Quad(), MakeMaterial(make(TaggedFlatShader("Test/Glow", "Glow")), ColorRGBAf(1, 1, 1, 1)),
             Vector3f(1, 1, 1), Quaternionf::identity(), Vector3f(0.25f, 0.25f, 0.01f));
    MakeMesh(Quad(), MakeMaterial(make(TaggedFlatShader("Test/Other", "Other")), ColorRGBAf(1, 1, 1, 1)),
             Vector3f(1, -1, 1), Quaternionf::identity(), Vector3f(0.25f, 0.25f, 0.01f));
    MakeMesh(Quad(), MakeMaterial(viewer, ColorRGBAf(1, 1, 1, 1)), Vector3f(0, 0, -2), Quaternionf::identity(),
             Vector3f(2, 2, 0.01f));
    m_Camera->SetDepthTextureMode(2);
    Render();
    // 0.5 then 0.25 added: the passes in order (the other way round the first would overwrite).
    ExpectColor(m_GL->ReadPixel(8, 16), 0.75f, 0, 0, 2, "the opaque box");
    ExpectColor(m_GL->ReadPixel(16, 28), 0.75f, 0, 0, 2, "the opaque wall");
    ExpectColor(m_GL->ReadPixel(24, 24), 0, 1, 0, 2, "the glowing quad");
    ExpectColor(m_GL->ReadPixel(24, 8), 0.75f, 0, 0, 2, "the wall behind the quad no subshader matches");
    EXPECT_EQ(0u, GetTempRenderTexturePool()->GetLentCount()) << "given back after the render";
}

INSTANTIATE_TEST_SUITE_P(Devices, DepthTextures, ::testing::ValuesIn(TestSupport::kHeadlessDevices),
                         TestSupport::DeviceKindName);

INSTANTIATE_TEST_SUITE_P(Devices, ShadowPixels, ::testing::ValuesIn(TestSupport::kHeadlessDevices),
                         TestSupport::DeviceKindName);

// The blur on its own: a soft light's collected screen texture in, a softened pool texture out.
using ScreenShadows = ShadowPixels;

TEST_P(ScreenShadows, TheBlurGivesANewTextureBackWithItsDepthParametersAndTapRadiusAndKeepsTheInputWithoutAShader)
{
    if (!IsGLES20())
        GTEST_SKIP() << "the blur's program is OpenGL ES 2.0's";
    // Screen-sized textures outside a camera's render: a 32 × 32 camera stands.
    struct ScreenCamera : CurrentCameraRendering
    {
        bool GetCurrentCamera(CurrentCameraState& camera) override
        {
            camera.pixelRect = Rectf(0, 0, 32, 32);
            return true;
        }
    } rendering;
    ScopedRendering scoped(rendering);
    TempRenderTexturePool& pool = *GetTempRenderTexturePool();
    const FastPropertyName params("tarne_ShadowBlurParams");

    RenderTexture* collected = pool.GetTempBuffer(-1, -1, 0, kRTFormatARGB32, 0, TempRenderTexturePool::kSRGBLinear);
    ASSERT_NE(nullptr, collected);
    EXPECT_EQ(collected, BlurScreenShadows(collected, 2, 20.0f, 4.0f, 0.5f)) << "no blur shader: kept as it is";
    EXPECT_EQ(1u, pool.GetLentCount());

    Shader* plain = MakeShader("Internal-ScreenShadowBlur.shader");
    Shader* rotated = MakeShader("Internal-ScreenShadowBlurRotated.shader");
    ASSERT_TRUE(plain->IsSupported());
    ASSERT_TRUE(rotated->IsSupported());
    for (const float fade : {0.5f, 0.0f})
    {
        RenderTexture* blurred = BlurScreenShadows(collected, 2, 20.0f, 4.0f, fade);
        ASSERT_NE(nullptr, blurred);
        EXPECT_NE(collected, blurred);
        EXPECT_EQ(1u, pool.GetLentCount()) << "the collected texture went back, the blurred one is lent";
        const Vector4f* blur = Quenbrill::GetGlobalPropertySheet()->GetVector(params);
        ASSERT_NE(nullptr, blur);
        EXPECT_FLOAT_EQ(0.2f / 20.0f, blur->x);
        EXPECT_FLOAT_EQ(fade * 4.0f / 20.0f, blur->y) << "softness fade " << fade;
        collected = blurred;
    }
    // The first tap of the blur drawn with the shader, in texels of the screen texture; the
    // radius is the softness, 0.8 of it with the rotated taps.
    const auto firstTapOf = [&](Shader* shader) {
        std::vector<Object*> materials;
        Object::FindAllDerivedObjects(Material::kClassID, &materials, false);
        for (Object* object : materials)
            if (static_cast<Material*>(object)->GetShader() == shader)
            {
                const ColorRGBAf tap = static_cast<Material*>(object)->GetColor(FastPropertyName("_BlurOffsets0"));
                const Rectf& window = GetRenderManager().GetWindowRect();
                const float scale = ScreenShadowBlurScale(window.width, window.height);
                return Vector2f(tap.r / (collected->GetTexelSizeX() * scale), tap.g / (collected->GetTexelSizeY() * scale));
            }
        return Vector2f(NAN, NAN);
    };
    const Vector2f rotatedTap = firstTapOf(rotated);
    EXPECT_NEAR(-0.957152f * 4.0f * 0.8f, rotatedTap.x, 1e-4f);
    EXPECT_NEAR(-0.387798f * 4.0f * 0.8f, rotatedTap.y, 1e-4f);

    // The shaders go (a player's shutdown): the blur made from them is not used again.
    m_Shaders.erase(std::remove_if(m_Shaders.begin(), m_Shaders.end(),
                                   [&](Shader* shader) { return shader == plain || shader == rotated; }),
                    m_Shaders.end());
    Object::DestroyAndUnregister(plain);
    Object::DestroyAndUnregister(rotated);
    m_Mapper.reset(CreateObject<ScriptMapper>());
    GetManagerContext().SetManager(ManagerContext::kScriptMapper, m_Mapper.get());
    EXPECT_EQ(collected, BlurScreenShadows(collected, 2, 20.0f, 4.0f, 0.5f)) << "the shaders have gone";

    // Without the rotated shader the plain blur reaches the whole softness.
    plain = MakeShader("Internal-ScreenShadowBlur.shader");
    collected = BlurScreenShadows(collected, 2, 20.0f, 4.0f, 0.5f);
    ASSERT_NE(nullptr, collected);
    const Vector2f plainTap = firstTapOf(plain);
    EXPECT_NEAR(-0.957152f * 4.0f, plainTap.x, 1e-4f);
    EXPECT_NEAR(-0.387798f * 4.0f, plainTap.y, 1e-4f);
    pool.ReleaseTempBuffer(collected);
    EXPECT_EQ(0u, pool.GetLentCount());
}

INSTANTIATE_TEST_SUITE_P(Devices, ScreenShadows, ::testing::ValuesIn(TestSupport::kHeadlessDevices),
                         TestSupport::DeviceKindName);
} // namespace
} // namespace Tarne
