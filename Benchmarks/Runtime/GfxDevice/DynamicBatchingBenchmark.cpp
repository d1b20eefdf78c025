// One dynamic batch of 64 small meshes (24 vertices with position, normal and one texture
// coordinate, 36 triangle indices) through the device's DynamicBatchMesh, beside the plain loop
// that transforms and rebases the same data into the same memory. Target: at most 1.25 times the
// plain loop. Then the same batch drawn through the OpenGL ES 2.0 device (its dynamic buffer
// mapped, filled and drawn with the generated program) beside a hand-written draw of the same
// vertices from client arrays (the plain loop's output, one program, one glDrawElements); both end
// with glFinish on a headless context. Target: at most 1.3 times the hand-written draw.

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/opengles20/CapsGLES20.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/Matrix4x4f.h"
#include "Tests/Support/GLProgram.h"
#include "Tests/Support/HeadlessGLContext.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
using namespace Tarne;

// A batch holds 64 * 24 = 1536 vertices and 64 * 36 = 2304 indices. The highest rebased index is
// 1535, well inside uint16_t; raising the mesh or vertex count must keep the product within 65536.
constexpr int kMeshCount = 64;
constexpr int kVerticesPerMesh = 24;
constexpr int kIndicesPerMesh = 36;
// Bits 0, 1 and 3 match the three entries of vertexData.channels that Scene fills in; bit 2 stays
// clear, and so does channels[2].
constexpr uint32_t kChannelMask = 0b1011; // position, normal, first texture coordinate
// Equals sizeof(Vertex): 12 + 12 + 8 bytes. It sizes the output buffers and steps the client
// arrays, so it has to change together with Vertex and the offsets 0, 12 and 24.
constexpr int kStride = 32;

struct Vertex
{
    float position[3];
    float normal[3];
    float uv[2];
};

// vertexData and indexData hold raw pointers into the two vectors. A copied Scene would still
// point at the original's memory, and growing a vector after construction could leave the pointers
// dangling, so the scene is built in place and passed by const reference.
struct Scene
{
    Scene()
    {
        vertices.resize(kVerticesPerMesh);
        for (int i = 0; i < kVerticesPerMesh; ++i)
            vertices[i] = {{float(i), float(i % 5), float(i % 7)}, {0.0f, 1.0f, 0.0f}, {float(i) / 24, 0.5f}};
        // 7 and 24 share no factor, so the first 24 indices visit each vertex once (0, 7, 14, 21,
        // 4, ...) and the last 12 start the same cycle again. The three corners of a triangle are
        // therefore always different vertices.
        for (int i = 0; i < kIndicesPerMesh; ++i)
            indices.push_back(uint16_t((i * 7) % kVerticesPerMesh));
        vertexData.channels[0] = {0, 0, 0, 3};
        vertexData.channels[1] = {0, 12, 0, 3};
        vertexData.channels[3] = {0, 24, 0, 2};
        vertexData.streams[0] = {kChannelMask, 0, 0, uint8_t(sizeof(Vertex)), 0};
        vertexData.buffer = reinterpret_cast<const uint8_t*>(vertices.data());
        vertexData.bufferSize = uint32_t(vertices.size() * sizeof(Vertex));
        vertexData.vertexCount = kVerticesPerMesh;
        indexData = {indices.data(), uint32_t(indices.size()), 1};
        for (int m = 0; m < kMeshCount; ++m)
        {
            matrices[m].SetIdentity();
            // Elements 0, 5 and 10 are the diagonal and 12 is the x translation. Mesh 0 keeps
            // scale 1 at x = 0, while mesh 63 gets scale 1.63 at x = 63, so no two meshes share a
            // matrix.
            matrices[m][0] = matrices[m][5] = matrices[m][10] = 1.0f + m * 0.01f;
            matrices[m][12] = float(m);
        }
        // Only the position is bound here; DynamicBatchMeshDraw adds the normal and texture
        // coordinate for its real draw.
        channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    }

    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    VertexBufferData vertexData{};
    IndexBufferData indexData{};
    Matrix4x4f matrices[kMeshCount];
    ChannelAssigns channels;
};

// Lends the same memory every time, as a streaming buffer's next chunk would be.
class ChunkVBO : public DynamicVBO
{
public:
    // Vertices are taken to be kStride bytes whatever the first argument says, which fits
    // kChannelMask alone. Repeated requests of the same size leave the vectors where they are, so
    // allocation falls on the first request and later iterations reuse the memory.
    bool GetChunk(uint32_t, uint32_t maxVertices, uint32_t maxIndices, DynamicVBODrawMode, void** outVertices,
        void** outIndices) override
    {
        vertices.resize(size_t(maxVertices) * kStride);
        indices.resize(maxIndices);
        *outVertices = vertices.data();
        *outIndices = indices.data();
        return true;
    }
    void ReleaseChunk(uint32_t, uint32_t) override {}
    // Drawing and releasing do nothing, so the timing covers the filling of the chunk and the
    // device's own bookkeeping, without any graphics driver.
    void DrawChunk(const ChannelAssigns&) override {}

    std::vector<uint8_t> vertices;
    std::vector<uint16_t> indices;
};

// Supplies its own chunk as the dynamic buffer. The member is public so that the benchmark can
// point the optimiser barrier at the written vertices.
class BenchDevice : public NullGfxDevice
{
public:
    DynamicVBO& GetDynamicVBO() override { return chunk; }
    ChunkVBO chunk;
};

// The 64 meshes as one batch.
void BatchScene(GfxDevice& device, const Scene& scene)
{
    // The totals for the whole batch are given up front, before the first mesh. The loop then
    // passes the same vertex and index data 64 times with a different matrix.
    device.BeginDynamicBatching(scene.channels, kChannelMask, kMeshCount * kVerticesPerMesh,
        kMeshCount * kIndicesPerMesh, kPrimitiveTriangles);
    for (int m = 0; m < kMeshCount; ++m)
        device.DynamicBatchMesh(scene.matrices[m], scene.vertexData, 0, kVerticesPerMesh, scene.indexData, 0,
            kIndicesPerMesh);
    device.EndDynamicBatching(0);
}

void DynamicBatchMesh64(benchmark::State& state)
{
    Scene scene;
    BenchDevice device;
    for (auto _ : state)
    {
        BatchScene(device, scene);
        // These two calls make the compiler assume the vertex memory is read, so it cannot drop
        // the writes as dead stores.
        benchmark::DoNotOptimize(device.chunk.vertices.data());
        benchmark::ClobberMemory();
    }
    // Counts 1536 vertices per iteration, as the other benchmarks here do, so their item rates can
    // be compared directly.
    state.SetItemsProcessed(state.iterations() * kMeshCount * kVerticesPerMesh);
}
BENCHMARK(DynamicBatchMesh64);

// The same transform and rebase written as the obvious loop.
void TransformAndRebase(const Scene& scene, uint8_t* vertices, uint16_t* indices)
{
    float* out = reinterpret_cast<float*>(vertices);
    uint16_t* outIndex = indices;
    for (int m = 0; m < kMeshCount; ++m)
    {
        const Matrix4x4f& matrix = scene.matrices[m];
        // Moves the mesh's indices past the vertices of the meshes before it: for mesh 2 the base
        // is 48, so index 7 becomes 55.
        const uint16_t base = uint16_t(m * kVerticesPerMesh);
        for (int i = 0; i < kIndicesPerMesh; ++i)
            *outIndex++ = uint16_t(scene.indices[i] + base);
        for (const Vertex& v : scene.vertices)
        {
            const Vector3f p = matrix.MultiplyPoint3(Vector3f(v.position[0], v.position[1], v.position[2]));
            const Vector3f n = matrix.MultiplyVector3(Vector3f(v.normal[0], v.normal[1], v.normal[2]));
            // The pointer counts floats, so + 3 and + 6 are byte offsets 12 and 24, and the step
            // of 8 is one 32-byte vertex. Copying 12 bytes relies on Vector3f being three packed
            // floats.
            std::memcpy(out, &p, 12);
            std::memcpy(out + 3, &n, 12);
            std::memcpy(out + 6, v.uv, 8);
            out += 8;
        }
    }
}

// The yardstick: that loop over the same memory.
void PlainTransformAndRebase64(benchmark::State& state)
{
    Scene scene;
    // Both buffers are allocated before the timed loop, so the yardstick measures no allocation.
    std::vector<uint8_t> vertices(size_t(kMeshCount) * kVerticesPerMesh * kStride);
    std::vector<uint16_t> indices(size_t(kMeshCount) * kIndicesPerMesh);
    for (auto _ : state)
    {
        TransformAndRebase(scene, vertices.data(), indices.data());
        benchmark::DoNotOptimize(vertices.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kMeshCount * kVerticesPerMesh);
}
BENCHMARK(PlainTransformAndRebase64);

constexpr int kTargetSize = 64;

void MakeContextCurrent()
{
    // Created on the first call and kept until the program exits; later calls only check it again.
    // Without a valid context no GL call can work, so the run aborts.
    static TestSupport::HeadlessGLContext context(TestSupport::HeadlessGLContext::API::kGLES20, kTargetSize,
                                                  kTargetSize);
    if (!context.IsValid())
        std::abort();
}

void DynamicBatchMeshDraw(benchmark::State& state)
{
    MakeContextCurrent();
    SetConsoleWriter([](int, const char*) {});
    InitCapsGLES20(GetDeviceCaps());
    GfxDeviceGLES20 device;
    SetConsoleWriter(nullptr);
    // Registers the address of a local object, so the registration has to be cleared before this
    // function returns.
    SetGfxDevice(&device);
    device.SetViewport(0, 0, kTargetSize, kTargetSize);
    // With identity matrices the batched positions serve as clip coordinates, matching the
    // identity u_mvp of the hand-written draw. Vertex 1 of mesh 2, for example, lands at x = 1.02
    // + 2 = 3.02.
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetProjectionMatrix(identity);
    device.SetViewMatrix(identity);
    SubProgram* const none[kShaderTypeCount] = {};
    device.SetShaders(none, nullptr);
    Scene scene;
    scene.channels.Bind(kShaderChannelNormal, kVertexCompNormal);
    scene.channels.Bind(kShaderChannelTexCoord0, kVertexCompTexCoord0);
    for (auto _ : state)
    {
        BatchScene(device, scene);
        // Waits for the GL to complete the batch, so the time includes the drawing and not just
        // its submission.
        GetGLES().Finish();
    }
    // A GL error stays recorded until it is read, so one query after the loop is enough and the
    // timed part stays free of it.
    if (GetGLES().GetError() != GL_NO_ERROR)
        state.SkipWithError("the device's batches raised a GL error");
    SetGfxDevice(nullptr);
    state.SetItemsProcessed(state.iterations() * kMeshCount * kVerticesPerMesh);
}
BENCHMARK(DynamicBatchMeshDraw)->Unit(benchmark::kMicrosecond);

// By hand: the plain loop's vertices and indices drawn from client arrays by one small program.
void ClientArrayDraw(benchmark::State& state)
{
    MakeContextCurrent();
    const GLESFunctions& gl = GetGLES();
    gl.Viewport(0, 0, kTargetSize, kTargetSize);
    // The colour is built from the texture coordinate and the normal, which keeps all three
    // attributes in use. The position array supplies three floats, and GL fills in w = 1 for the
    // vec4.
    const char* vs = "attribute vec4 a_position; attribute vec3 a_normal; attribute vec2 a_uv;\n"
                     "uniform highp mat4 u_mvp; varying lowp vec4 v_color;\n"
                     "void main() { gl_Position = u_mvp * a_position; v_color = vec4(a_uv, a_normal.y, 1.0); }\n";
    const char* fs = "varying lowp vec4 v_color; void main() { gl_FragColor = v_color; }\n";
    // The order of the names matters: the loop below feeds position, normal and texture coordinate
    // to locations 0, 1 and 2.
    const GLuint program = TestSupport::BuildGLProgram(vs, fs, {"a_position", "a_normal", "a_uv"});
    if (program == 0)
        std::abort();
    gl.UseProgram(program);
    const GLint mvp = gl.GetUniformLocation(program, "u_mvp");
    Scene scene;
    std::vector<uint8_t> vertices(size_t(kMeshCount) * kVerticesPerMesh * kStride);
    std::vector<uint16_t> indices(size_t(kMeshCount) * kIndicesPerMesh);
    for (GLuint a = 0; a < 3; ++a)
        gl.EnableVertexAttribArray(a);
    Matrix4x4f identity;
    identity.SetIdentity();
    for (auto _ : state)
    {
        // The transform runs inside the timed loop because the device's batch also pays for it.
        TransformAndRebase(scene, vertices.data(), indices.data());
        // The last argument counts as a memory address only while no buffer is bound to
        // GL_ARRAY_BUFFER; the index pointer of the draw depends on GL_ELEMENT_ARRAY_BUFFER in the
        // same way.
        gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, vertices.data());
        gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride, vertices.data() + 12);
        gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride, vertices.data() + 24);
        gl.UniformMatrix4fv(mvp, 1, GL_FALSE, identity.m_Data);
        gl.DrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_SHORT, indices.data());
        gl.Finish();
    }
    if (gl.GetError() != GL_NO_ERROR)
        state.SkipWithError("the hand-written draws raised a GL error");
    // The context outlives this function, so the enabled arrays and the current program are reset
    // for whatever runs next in it.
    for (GLuint a = 0; a < 3; ++a)
        gl.DisableVertexAttribArray(a);
    gl.UseProgram(0);
    gl.DeleteProgram(program);
    state.SetItemsProcessed(state.iterations() * kMeshCount * kVerticesPerMesh);
}
BENCHMARK(ClientArrayDraw)->Unit(benchmark::kMicrosecond);
} // namespace
