// 2,000 quads per frame through the dynamic buffer's GetChunk / ReleaseChunk / DrawChunk (the
// generated fixed-function program, the shared quad index buffer), against writing the same
// vertices into a client array and one raw glDrawElements with a prebuilt quad index list.
// Target: at most 1.3 times the raw draw. Headless ES 2.0 context on the software rasteriser; each
// frame ends with glFinish so both pay for the pixels they draw.

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/GfxDevice/opengles20/CapsGLES20.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Utilities/Logging.h"
#include "Tests/Support/GLProgram.h"
#include "Tests/Support/HeadlessGLContext.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace
{
using namespace Tarne;

constexpr int kQuads = 2000;
constexpr int kSize = 64;

struct Vertex
{
    float x, y, z;
    uint8_t r, g, b, a;
};
constexpr uint32_t kPositionAndColor = (1u << kShaderChannelVertex) | (1u << kShaderChannelColor);

TestSupport::HeadlessGLContext& Context()
{
    static TestSupport::HeadlessGLContext context(TestSupport::HeadlessGLContext::API::kGLES20, kSize, kSize);
    if (!context.IsValid())
        std::abort();
    return context;
}

// Quads of one pixel on a 50 x 40 grid, so both sides rasterise the same small area.
void WriteQuads(Vertex* out)
{
    const float pixel = 2.0f / kSize;
    for (int q = 0; q < kQuads; ++q)
    {
        const float x = -1.0f + (q % 50) * pixel, y = -1.0f + (q / 50) * pixel;
        const uint8_t shade = static_cast<uint8_t>(q);
        out[4 * q + 0] = {x, y, 0, shade, 255, 0, 255};
        out[4 * q + 1] = {x + pixel, y, 0, shade, 255, 0, 255};
        out[4 * q + 2] = {x + pixel, y + pixel, 0, shade, 255, 0, 255};
        out[4 * q + 3] = {x, y + pixel, 0, shade, 255, 0, 255};
    }
}

void QuadChunkThroughDynamicVBO(benchmark::State& state)
{
    Context();
    SetConsoleWriter([](int, const char*) {});
    InitCapsGLES20(GetDeviceCaps());
    GfxDeviceGLES20 device;
    SetConsoleWriter(nullptr);
    device.SetViewport(0, 0, kSize, kSize);
    ChannelAssigns channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    channels.Bind(kShaderChannelColor, kVertexCompColor);
    DynamicVBO& dynamic = device.GetDynamicVBO();
    for (auto _ : state)
    {
        void* vertices = nullptr;
        if (!dynamic.GetChunk(kPositionAndColor, 4 * kQuads, 0, kDrawQuads, &vertices, nullptr))
            std::abort();
        WriteQuads(static_cast<Vertex*>(vertices));
        dynamic.ReleaseChunk(4 * kQuads, 0);
        dynamic.DrawChunk(channels);
        GetGLES().Finish();
    }
}
BENCHMARK(QuadChunkThroughDynamicVBO)->Unit(benchmark::kMicrosecond);

// The baseline: the same vertices and a prebuilt index list straight to the driver.
void RawClientArrayDrawElements(benchmark::State& state)
{
    Context();
    const GLESFunctions& gl = GetGLES();
    const GLuint program = TestSupport::BuildGLProgram(
        "attribute vec4 a_position; attribute vec4 a_color; varying lowp vec4 v_color;"
        "void main() { gl_Position = a_position; v_color = a_color; }",
        "varying lowp vec4 v_color; void main() { gl_FragColor = v_color; }", {"a_position", "a_color"});
    std::vector<uint16_t> indices(6 * kQuads);
    for (int q = 0; q < kQuads; ++q)
    {
        const uint16_t b = static_cast<uint16_t>(4 * q);
        const uint16_t quad[6] = {uint16_t(b + 1), uint16_t(b + 2), b, uint16_t(b + 2), uint16_t(b + 3), b};
        std::copy(quad, quad + 6, indices.begin() + 6 * q);
    }
    std::vector<Vertex> vertices(4 * kQuads);
    gl.Viewport(0, 0, kSize, kSize);
    gl.UseProgram(program);
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    gl.EnableVertexAttribArray(0);
    gl.EnableVertexAttribArray(1);
    for (auto _ : state)
    {
        WriteQuads(vertices.data());
        gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), &vertices[0].x);
        gl.VertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), &vertices[0].r);
        gl.DrawElements(GL_TRIANGLES, 6 * kQuads, GL_UNSIGNED_SHORT, indices.data());
        gl.Finish();
    }
    gl.DisableVertexAttribArray(0);
    gl.DisableVertexAttribArray(1);
    gl.DeleteProgram(program);
}
BENCHMARK(RawClientArrayDrawElements)->Unit(benchmark::kMicrosecond);
} // namespace
