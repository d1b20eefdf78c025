// Draw-call submission through the forward render loop: 2 000 renderers sharing one material under
// one directional light into a 64 × 64 OpenGL ES 2.0 target, each drawing one triangle, beside a
// raw GL loop making the same 2 000 draws (one program, a matrix uniform and glDrawArrays each).
// Each renderer draws a one-triangle mesh through the device, as a mesh renderer does, so the
// device uploads its per-draw matrices just as the raw loop sets its uniform.
// Goal: the render loop within 3× of the raw loop.

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/MeshDrawing.h"
#include "Runtime/Camera/RegisterCameraClasses.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDeviceShell.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Mesh/RegisterMeshClasses.h"
#include "Runtime/Shaders/Assets/Material.h"
#include "Runtime/Shaders/Assets/RegisterShaderClasses.h"
#include "Runtime/Shaders/Assets/Shader.h"
#include "Tests/Support/FlatGLESPass.h"
#include "Tests/Support/GLProgram.h"
#include "Tests/Support/HeadlessGLContext.h"
#include "Tests/Support/ObjectModelStartup.h"
#include "Tests/Support/TestRenderer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace Tarne
{
namespace
{
constexpr int kRenderers = 2000;
constexpr int kSize = 64;

const std::string kShaderText = "Shader \"Bench/Flat\" {\nSubShader {\n" +
                                TestSupport::FlatGLESPass("\t\tTags { \"LightMode\" = \"ForwardBase\" }\n",
                                                          "uniform lowp vec4 _LightColor0;\n"
                                                          "void main() { gl_FragData[0] = _LightColor0; }") +
                                "}\n}";

const char kRawVertex[] = "attribute vec4 position; uniform highp mat4 mvp;"
                          "void main() { gl_Position = mvp * position; }";
const char kRawFragment[] = "void main() { gl_FragColor = vec4(1.0); }";

void RegisterClasses()
{
    RegisterCameraClasses();
    RegisterMeshClasses();
    RegisterShaderClasses();
    RegisterClassCallbacks<TestSupport::TestRenderer>();
}

const Vector3f kTriangle[3] = {{-0.05f, -0.05f, 0.0f}, {0.05f, -0.05f, 0.0f}, {0.0f, 0.05f, 0.0f}};

// The raw loop's triangle in a buffer of its own, drawn at attribute 0.
struct Triangle
{
    Triangle()
    {
        const GLESFunctions& gl = GetGLES();
        gl.GenBuffers(1, &buffer);
        gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
        gl.BufferData(GL_ARRAY_BUFFER, sizeof(kTriangle), kTriangle, GL_STATIC_DRAW);
    }
    void Draw() const
    {
        const GLESFunctions& gl = GetGLES();
        gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
        gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
        gl.EnableVertexAttribArray(0);
        gl.DrawArrays(GL_TRIANGLES, 0, 3);
    }
    GLuint buffer = 0;
};

struct Scene
{
    Scene()
    {
        static const bool started = TestSupport::StartObjectModel(&RegisterClasses);
        benchmark::DoNotOptimize(started);
        if (!gl.IsValid())
        {
            error = "no headless OpenGL ES 2.0 context";
            return;
        }
        SetDefaultFramebufferGLES(-1);
        // The factory, not the bare constructor: it fills the caps and installs the GLSL program
        // factory that the shader's "!!GLES" programs are compiled by; without it the shader is
        // unsupported and the loop draws the default shader instead.
        device.reset(CreateGfxDeviceGLES20());
        SetGfxDevice(device.get());
        manager = CreateObject<RenderManager>();
        GetManagerContext().SetManager(ManagerContext::kRenderManager, manager);
        manager->SetWindowRect(Rectf(0, 0, kSize, kSize));
        triangle = std::make_unique<Triangle>();
        mesh = CreateObject<Mesh>();
        mesh->Reset();
        mesh->SetVertices(kTriangle, 3);
        mesh->SetSubMeshCount(1);
        const uint16_t indices[3] = {0, 1, 2};
        mesh->SetIndices(indices, 3, 0, kPrimitiveTriangles, Mesh::kIndices16Bit);
        channels.Bind(kShaderChannelVertex, kVertexCompVertex); // the pass's `Bind "vertex" vertex`

        shader = CreateObject<Shader>();
        shader->SetScript(kShaderText);
        if (!shader->IsSupported())
        {
            error = "the benchmark shader is unsupported";
            return;
        }
        material = Material::CreateMaterial(*shader, 0);

        cameraObject = MakeObject(Vector3f(0, 0, -5));
        camera = CreateObject<Camera>();
        camera->Reset();
        cameraObject->AddComponentInternal(camera);
        cameraObject->Activate();
        lightObject = MakeObject(Vector3f(0, 0, 0));
        Light* light = CreateObject<Light>();
        light->Reset();
        light->SetType(kLightDirectional);
        lightObject->AddComponentInternal(light);
        lightObject->Activate();

        for (int i = 0; i < kRenderers; ++i)
        {
            auto* renderer = CreateObject<TestSupport::TestRenderer>();
            renderer->SetMaterialCount(1);
            renderer->SetMaterial(0, material);
            renderer->onRender = [this](int subset) { DrawMeshSubset(channels, *mesh, subset); };
            renderers.push_back(renderer);
            nodes.emplace_back(renderer, 0.999f);
            TransformInfo& info = nodes.back().transformInfo;
            info.worldMatrix.SetIdentity();
            const Vector3f at(float(i % 40) * 0.1f - 2.0f, float(i / 40) * 0.08f - 2.0f, 1.0f);
            info.worldMatrix.m_Data[12] = at.x;
            info.worldMatrix.m_Data[13] = at.y;
            info.worldMatrix.m_Data[14] = at.z;
            info.worldAABB = AABB(at, Vector3f(0.05f, 0.05f, 0.0f));
            info.localAABB = AABB(Vector3f(0, 0, 0), Vector3f(0.05f, 0.05f, 0.0f));
            info.invScale = 1.0f;
            info.transformType = 0;
        }
        camera->SetupRender(Camera::kRenderFlagSetRenderTarget);

        // One loop ahead of the timing: every renderer must have been drawn by the device.
        device->ResetFrameStats();
        Draw();
        const int drawn = device->GetFrameStats().frame.drawCalls;
        if (drawn != kRenderers)
            error = "the render loop drew " + std::to_string(drawn) + " of " + std::to_string(kRenderers);
    }

    void Draw()
    {
        DoRenderLoop(camera->GetRenderLoop(), Camera::kRenderPathForward, nodes, false, nullptr, "");
        GetGLES().Finish();
    }

    static GameObject* MakeObject(const Vector3f& position)
    {
        GameObject* go = CreateObject<GameObject>();
        go->Reset();
        Transform* transform = CreateObject<Transform>();
        transform->Reset();
        transform->SetPosition(position);
        go->AddComponentInternal(transform);
        return go;
    }

    TestSupport::HeadlessGLContext gl{TestSupport::HeadlessGLContext::API::kGLES20, kSize, kSize};
    std::unique_ptr<GfxDevice> device;
    RenderManager* manager = nullptr;
    std::unique_ptr<Triangle> triangle;
    Mesh* mesh = nullptr;
    ChannelAssigns channels;
    Shader* shader = nullptr;
    Material* material = nullptr;
    GameObject* cameraObject = nullptr;
    GameObject* lightObject = nullptr;
    Camera* camera = nullptr;
    std::vector<TestSupport::TestRenderer*> renderers;
    RenderLoopNodes nodes;
    std::string error; // why the scene cannot be timed; empty when it can
};

Scene& GetScene()
{
    static Scene scene;
    return scene;
}

void BM_DoRenderLoopForward(benchmark::State& state)
{
    Scene& scene = GetScene();
    if (!scene.error.empty())
    {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    for (auto _ : state)
        scene.Draw();
    state.SetItemsProcessed(state.iterations() * kRenderers);
}
BENCHMARK(BM_DoRenderLoopForward)->Unit(benchmark::kMicrosecond);

void BM_RawGLDraws(benchmark::State& state)
{
    Scene& scene = GetScene();
    if (!scene.error.empty())
    {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    const GLESFunctions& gl = GetGLES();
    const GLuint program = TestSupport::BuildGLProgram(kRawVertex, kRawFragment, {"position"});
    const GLint mvp = gl.GetUniformLocation(program, "mvp");
    for (auto _ : state)
    {
        gl.UseProgram(program);
        for (int i = 0; i < kRenderers; ++i)
        {
            gl.UniformMatrix4fv(mvp, 1, GL_FALSE, scene.nodes[size_t(i)].transformInfo.worldMatrix.m_Data);
            scene.triangle->Draw();
        }
        gl.Finish();
    }
    gl.DeleteProgram(program);
    state.SetItemsProcessed(state.iterations() * kRenderers);
}
BENCHMARK(BM_RawGLDraws)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace Tarne
