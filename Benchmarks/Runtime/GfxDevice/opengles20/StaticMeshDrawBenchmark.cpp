// 1,000 draws of one 24-vertex static mesh (a cube, four vertices a face), each with its own world
// matrix, through the OpenGL ES 2.0 device's fixed-function path (one directional light; the
// generated program comes from the cache after the first draw), against the same draws in raw GL:
// one hand-written lit program, glUniformMatrix4fv and glDrawElements per draw. Goal: the device
// within 1.5 times the raw figure. Headless ES 2.0 context on the software rasteriser; the cube
// covers a few pixels, so the figures are the per-draw CPU cost. The fairer raw program uploads
// what the generated lit program takes each draw, the matrix, the normal matrix, the light's and
// the material's values, before its draw; goal: the device within 1.3 times that. The first raw
// loop also keeps the draw time the device's frame statistics must keep (a clock read before and
// after each draw call). RawGLProgramSetOnce does the GL work the device does per draw: the lit
// program with the generated one's uniforms, the light's and material's values sent once, per
// draw only the matrix that changed.

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Utilities/Logging.h"
#include "Tests/Support/GLProgram.h"
#include "Tests/Support/HeadlessGLContext.h"

#include <benchmark/benchmark.h>

#include "Runtime/GfxDevice/GfxDeviceStats.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
using namespace Tarne;

constexpr int kDraws = 1000;
constexpr int kSize = 16;

struct Vertex
{
    float position[3];
    float normal[3];
};

struct Mesh
{
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
};

const Mesh& Cube()
{
    static const Mesh mesh = [] {
        Mesh m;
        constexpr float h = 0.05f;
        // Each face: its normal axis and sign, and the two axes spanning it.
        for (int axis = 0; axis < 3; ++axis)
            for (float sign : {-1.0f, 1.0f})
            {
                const int u = (axis + 1) % 3, v = (axis + 2) % 3;
                const uint16_t first = uint16_t(m.vertices.size());
                for (int corner = 0; corner < 4; ++corner)
                {
                    Vertex vertex{};
                    vertex.position[axis] = sign * h;
                    vertex.position[u] = (corner & 1) ? h : -h;
                    vertex.position[v] = (corner & 2) ? h : -h;
                    vertex.normal[axis] = sign;
                    m.vertices.push_back(vertex);
                }
                m.indices.insert(m.indices.end(), {first, uint16_t(first + 1), uint16_t(first + 3), first,
                                                   uint16_t(first + 3), uint16_t(first + 2)});
            }
        return m;
    }();
    return mesh;
}

TestSupport::HeadlessGLContext& Context()
{
    static TestSupport::HeadlessGLContext context(TestSupport::HeadlessGLContext::API::kGLES20, kSize, kSize);
    if (!context.IsValid())
        std::abort();
    static const bool once = [] {
        SetConsoleWriter([](int, const char*) {}); // the driver strings and extension list
        std::unique_ptr<GfxDevice> device(CreateGfxDeviceGLES20()); // fills the caps from the context
        device.reset();
        SetConsoleWriter(nullptr);
        return true;
    }();
    (void)once;
    return context;
}

Matrix4x4f WorldOf(int draw)
{
    Matrix4x4f world;
    world.SetTranslate(Vector3f(0.01f * float(draw % 100) - 0.5f, 0.01f * float(draw / 100) - 0.05f, 0.0f));
    return world;
}

void FixedFunctionThroughTheDevice(benchmark::State& state)
{
    Context();
    GfxDeviceGLES20 concrete;
    GfxDevice& device = concrete;
    SetGfxDevice(&concrete);
    device.SetViewport(0, 0, kSize, kSize);
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetProjectionMatrix(identity);
    device.SetViewMatrix(identity);
    device.SetFixedLighting(true, false, 0);
    device.SetMaterial(ColorRGBAf(0.2f, 0.2f, 0.2f, 1), ColorRGBAf(1, 1, 1, 1), ColorRGBAf(0, 0, 0, 1),
                       ColorRGBAf(0, 0, 0, 1), 0.0f);
    device.SetAmbient(ColorRGBAf(0.1f, 0.1f, 0.1f, 1));
    GfxVertexLight light;
    light.type = 1; // directional
    light.position = Vector4f(0, 0, -1, 0);
    light.color = ColorRGBAf(1, 1, 1, 1);
    device.SetLight(0, light);
    device.DisableLights(1);
    SubProgram* const none[kShaderTypeCount] = {};
    device.SetShaders(none, nullptr);

    const Mesh& cube = Cube();
    VBO* vbo = device.CreateVBO();
    VertexBufferData data;
    data.channels[kShaderChannelVertex] = {0, 0, 0, 3};
    data.channels[kShaderChannelNormal] = {0, 12, 0, 3};
    data.streams[0] = {(1u << kShaderChannelVertex) | (1u << kShaderChannelNormal), 0, 0, uint8_t(sizeof(Vertex)), 0};
    data.buffer = reinterpret_cast<const uint8_t*>(cube.vertices.data());
    data.bufferSize = uint32_t(cube.vertices.size() * sizeof(Vertex));
    data.vertexCount = uint32_t(cube.vertices.size());
    vbo->UpdateVertexData(data);
    vbo->UpdateIndexData({cube.indices.data(), uint32_t(cube.indices.size()), 1u << kPrimitiveTriangles});
    ChannelAssigns channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    channels.Bind(kShaderChannelNormal, kVertexCompNormal);
    const uint32_t indexCount = uint32_t(cube.indices.size());
    const uint32_t vertexCount = uint32_t(cube.vertices.size());
    for (auto _ : state)
    {
        for (int draw = 0; draw < kDraws; ++draw)
        {
            device.SetWorldMatrix(WorldOf(draw));
            vbo->DrawVBO(channels, 0, indexCount, kPrimitiveTriangles, 0, vertexCount);
        }
        GetGLES().Finish();
    }
    if (GetGLES().GetError() != GL_NO_ERROR)
        state.SkipWithError("the device's draws raised a GL error");
    state.counters["draws/s"] = benchmark::Counter(double(kDraws), benchmark::Counter::kIsIterationInvariantRate);
    device.DeleteVBO(vbo);
    SetGfxDevice(nullptr);
}
BENCHMARK(FixedFunctionThroughTheDevice)->Unit(benchmark::kMillisecond);

// A vertex program over a_position and a_normal with the fragment program that writes v_color.
GLuint BuildColorProgram(const char* vs)
{
    const char* fs = "varying lowp vec4 v_color; void main() { gl_FragColor = v_color; }\n";
    const GLuint program = TestSupport::BuildGLProgram(vs, fs, {"a_position", "a_normal"});
    if (program == 0)
        std::abort();
    return program;
}

GLuint MakeRawProgram()
{
    // The lighting of the generated program, written out: ambient plus one directional diffuse.
    const char* vs = "attribute vec4 a_position; attribute vec3 a_normal; uniform mat4 u_mvp;\n"
                     "varying lowp vec4 v_color;\n"
                     "void main() {\n"
                     "  gl_Position = u_mvp * a_position;\n"
                     "  float d = max(dot(normalize(a_normal), vec3(0.0, 0.0, 1.0)), 0.0);\n"
                     "  v_color = vec4(vec3(0.2 * 0.1 + d), 1.0);\n"
                     "}\n";
    return BuildColorProgram(vs);
}

// The raw draws: the mesh in GL buffers, its attributes set once, then per draw the program's
// uniforms (perDraw) and the draw call, timed when timeDraws.
template <bool timeDraws, class PerDraw>
void RawDraws(benchmark::State& state, GLuint program, PerDraw perDraw)
{
    const GLESFunctions& gl = GetGLES();
    gl.Viewport(0, 0, kSize, kSize);
    gl.UseProgram(program);
    const Mesh& cube = Cube();
    GLuint buffers[2] = {};
    gl.GenBuffers(2, buffers);
    gl.BindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(cube.vertices.size() * sizeof(Vertex)), cube.vertices.data(),
                  GL_STATIC_DRAW);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(cube.indices.size() * sizeof(uint16_t)), cube.indices.data(),
                  GL_STATIC_DRAW);
    gl.EnableVertexAttribArray(0);
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(12));
    const GLsizei indexCount = GLsizei(cube.indices.size());
    uint64_t drawTicks = 0;
    for (auto _ : state)
    {
        for (int draw = 0; draw < kDraws; ++draw)
        {
            perDraw(WorldOf(draw));
            const uint64_t start = timeDraws ? GetGfxStatsTicks() : 0;
            gl.DrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, nullptr);
            if (timeDraws)
                drawTicks += GetGfxStatsTicks() - start;
        }
        gl.Finish();
    }
    benchmark::DoNotOptimize(drawTicks);
    if (gl.GetError() != GL_NO_ERROR)
        state.SkipWithError("the raw draws raised a GL error");
    state.counters["draws/s"] = benchmark::Counter(double(kDraws), benchmark::Counter::kIsIterationInvariantRate);
    gl.DisableVertexAttribArray(0);
    gl.DisableVertexAttribArray(1);
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    gl.DeleteBuffers(2, buffers);
    gl.UseProgram(0);
    gl.DeleteProgram(program);
}

// The baseline: per draw only the matrix (projection times world, formed on the CPU as the device
// does) and the draw's time.
void RawGLProgramPerDraw(benchmark::State& state)
{
    Context();
    const GLuint program = MakeRawProgram();
    const GLint mvp = GetGLES().GetUniformLocation(program, "u_mvp");
    Matrix4x4f projection;
    projection.SetIdentity();
    RawDraws<true>(state, program, [&](const Matrix4x4f& world) {
        Matrix4x4f matrix = projection;
        matrix *= world;
        GetGLES().UniformMatrix4fv(mvp, 1, GL_FALSE, matrix.m_Data);
    });
}
BENCHMARK(RawGLProgramPerDraw)->Unit(benchmark::kMillisecond);

// The generated program's uniforms with one directional light, by hand: the program, its matrix
// and normal matrix locations, and the light's and material's vectors with their values.
struct LitProgram
{
    GLuint program = 0;
    GLint mvp = -1, normalMatrix = -1;
    GLint vectors[6] = {};
    Matrix4x4f projection;
    Vector4f values[6] = {{0.1f, 0.1f, 0.1f, 1}, {1, 1, 1, 1}, {0, 0, 1, 0}, {0, 0, 0, 1}, {0.2f, 0.2f, 0.2f, 1}, {1, 1, 1, 1}};

    LitProgram()
    {
        const GLESFunctions& gl = GetGLES();
        const char* vs = "attribute vec4 a_position; attribute vec3 a_normal;\n"
                         "uniform highp mat4 u_mvp; uniform mat3 u_normalMatrix;\n"
                         "uniform vec4 u_sceneAmbient; uniform vec4 u_lightColor; uniform vec4 u_lightPosition;\n"
                         "uniform vec4 u_emission; uniform vec4 u_ambient; uniform vec4 u_diffuse;\n"
                         "varying lowp vec4 v_color;\n"
                         "void main() {\n"
                         "  gl_Position = u_mvp * a_position;\n"
                         "  vec3 n = normalize(u_normalMatrix * a_normal);\n"
                         "  float d = max(dot(n, u_lightPosition.xyz), 0.0);\n"
                         "  vec3 c = u_emission.rgb + u_ambient.rgb * u_sceneAmbient.rgb + d * u_diffuse.rgb * u_lightColor.rgb;\n"
                         "  v_color = vec4(clamp(c, 0.0, 1.0), u_diffuse.a);\n"
                         "}\n";
        program = BuildColorProgram(vs);
        mvp = gl.GetUniformLocation(program, "u_mvp");
        normalMatrix = gl.GetUniformLocation(program, "u_normalMatrix");
        const char* names[] = {"u_sceneAmbient", "u_lightColor", "u_lightPosition", "u_emission", "u_ambient", "u_diffuse"};
        for (int i = 0; i < 6; ++i)
            vectors[i] = gl.GetUniformLocation(program, names[i]);
        projection.SetIdentity();
    }

    void SendMatrices(const Matrix4x4f& world) const
    {
        Matrix4x4f matrix = projection;
        matrix *= world;
        GetGLES().UniformMatrix4fv(mvp, 1, GL_FALSE, matrix.m_Data);
        const float normal[9] = {world[0], world[1], world[2], world[4], world[5], world[6], world[8], world[9], world[10]};
        GetGLES().UniformMatrix3fv(normalMatrix, 1, GL_FALSE, normal);
    }

    void SendVectors() const
    {
        for (int i = 0; i < 6; ++i)
            GetGLES().Uniform4fv(vectors[i], 1, &values[i].x);
    }
};

// Per draw every uniform of the generated lit program.
void RawGLProgramSameUniforms(benchmark::State& state)
{
    Context();
    const LitProgram lit;
    RawDraws<false>(state, lit.program, [&](const Matrix4x4f& world) {
        lit.SendMatrices(world);
        lit.SendVectors();
    });
}
BENCHMARK(RawGLProgramSameUniforms)->Unit(benchmark::kMillisecond);

// The generated lit program's uniforms, the light's and material's sent once and per draw only
// the matrix that changed (the cubes only move: their normal matrix never does), each draw timed.
void RawGLProgramSetOnce(benchmark::State& state)
{
    Context();
    const LitProgram lit;
    GetGLES().UseProgram(lit.program);
    lit.SendVectors();
    lit.SendMatrices(WorldOf(0));
    RawDraws<true>(state, lit.program, [&](const Matrix4x4f& world) {
        Matrix4x4f matrix = lit.projection;
        matrix *= world;
        GetGLES().UniformMatrix4fv(lit.mvp, 1, GL_FALSE, matrix.m_Data);
    });
}
BENCHMARK(RawGLProgramSetOnce)->Unit(benchmark::kMillisecond);
} // namespace
