// Billboard vertices for 100,000 camera-facing particles (turned by their rotations, with normals
// and sheet coordinates) into a buffer laid out as the mapped dynamic buffer, beside a plain loop
// that writes four unrotated view-space corners, the colour and the texture coordinates of each
// particle into the same layout, and beside a plain loop that does the generator's work: each quad
// turned by its rotation, the normals from the facing matrix, every field of the vertex written.

#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/ParticleSystem/ParticleVertices.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Tarne
{
namespace
{
constexpr int kParticles = 100000;

struct BillboardScene
{
    ParticleArrays particles;
    std::vector<ColorRGBA32> colors;
    std::vector<float> sizes;
    ParticleRenderData renderData;
    Matrix4x4f view;
    std::vector<ParticleVertex> buffer;

    BillboardScene() : colors(kParticles), sizes(kParticles), buffer(size_t(4 * kParticles))
    {
        particles.Resize(kParticles);
        for (int i = 0; i < kParticles; ++i)
        {
            particles.position[i] = Vector3f(float(i % 100) * 0.1f, float(i / 100 % 100) * 0.1f, float(i / 10000));
            particles.rotation[i] = float(i) * 0.001f;
            particles.size[i] = sizes[size_t(i)] = 0.2f + float(i % 7) * 0.01f;
            particles.color[i] = colors[size_t(i)] = ColorRGBA32(uint8_t(i), 128, 64, 255);
        }
        renderData.colors = colors.data();
        renderData.sizes = sizes.data();
        renderData.capacity = kParticles;
        view.SetTranslate(Vector3f(-5.0f, -5.0f, -20.0f));
    }
};

BillboardScene& Scene()
{
    static BillboardScene s_Scene;
    return s_Scene;
}

// Default renderer settings under a camera 1000 units deep.
ParticleDrawParams DrawParams(const Matrix4x4f& view)
{
    ParticleRendererSettings settings;
    ParticleCameraValues camera;
    camera.farPlaneWidth = 1000.0f;
    camera.farClip = 1000.0f;
    ParticleDrawParams params;
    BuildParticleDrawParams(params, settings, view, camera, 1, 1, false);
    return params;
}

void GenerateFacingBillboards(benchmark::State& state)
{
    BillboardScene& scene = Scene();
    const ParticleDrawParams params = DrawParams(scene.view);
    Matrix4x4f inverseView;
    Matrix4x4f::InvertAffine(scene.view, inverseView);
    for (auto _ : state)
    {
        GenerateBillboards(params, scene.view, inverseView, scene.particles, scene.renderData, scene.buffer.data(), 0,
                           kParticles);
        benchmark::DoNotOptimize(scene.buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(GenerateFacingBillboards)->Unit(benchmark::kMicrosecond);

// Four unrotated view-space corners, colour and uv per particle.
void PlainCornerLoop(benchmark::State& state)
{
    BillboardScene& scene = Scene();
    const Matrix4x4f& view = scene.view;
    for (auto _ : state)
    {
        const Vector3f* position = scene.particles.position.data();
        ParticleVertex* out = scene.buffer.data();
        for (int i = 0; i < kParticles; ++i, out += 4)
        {
            const Vector3f p = view.MultiplyPoint3(position[i]);
            const float h = scene.sizes[size_t(i)] * 0.5f;
            const ColorRGBA32 c = scene.colors[size_t(i)];
            out[0].position = Vector3f(p.x - h, p.y + h, p.z);
            out[0].color = c;
            out[0].u = 0.0f;
            out[0].v = 1.0f;
            out[1].position = Vector3f(p.x + h, p.y + h, p.z);
            out[1].color = c;
            out[1].u = 1.0f;
            out[1].v = 1.0f;
            out[2].position = Vector3f(p.x + h, p.y - h, p.z);
            out[2].color = c;
            out[2].u = 1.0f;
            out[2].v = 0.0f;
            out[3].position = Vector3f(p.x - h, p.y - h, p.z);
            out[3].color = c;
            out[3].u = 0.0f;
            out[3].v = 0.0f;
        }
        benchmark::DoNotOptimize(scene.buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(PlainCornerLoop)->Unit(benchmark::kMicrosecond);

// The generator's output in plain scalar code: the corners turned by the rotation's cosine and sine,
// the size limited by the distance, the normals base ± facing · direction, and the whole vertex.
void PlainRotatedQuadLoop(benchmark::State& state)
{
    BillboardScene& scene = Scene();
    const ParticleDrawParams params = DrawParams(scene.view);
    Matrix4x4f facing;
    Matrix4x4f::InvertAffine(scene.view, facing);
    const Vector3f fx = facing.MultiplyVector3(Vector3f(params.normalFacing, 0, 0));
    const Vector3f fy = facing.MultiplyVector3(Vector3f(0, params.normalFacing, 0));
    const Vector3f base = params.normalBase;
    const Matrix4x4f& view = scene.view;
    for (auto _ : state)
    {
        const Vector3f* position = scene.particles.position.data();
        const float* rotation = scene.particles.rotation.data();
        ParticleVertex* out = scene.buffer.data();
        for (int i = 0; i < kParticles; ++i, out += 4)
        {
            const Vector3f p = view.MultiplyPoint3(position[i]);
            const float h = std::min(scene.sizes[size_t(i)], p.z * params.sizeSlope + params.sizeOffset) * 0.5f;
            const float c = std::cos(rotation[i]), s = std::sin(rotation[i]);
            const Vector3f a(s - c, s + c, 0.0f), b(s + c, c - s, 0.0f);
            const Vector3f na = fx * a.x + fy * a.y, nb = fx * b.x + fy * b.y;
            const ColorRGBA32 color = scene.colors[size_t(i)];
            out[0] = {p + a * h, base + na, color, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f};
            out[1] = {p + b * h, base + nb, color, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f};
            out[2] = {p - a * h, base - na, color, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f};
            out[3] = {p - b * h, base - nb, color, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
        }
        benchmark::DoNotOptimize(scene.buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(PlainRotatedQuadLoop)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace Tarne
