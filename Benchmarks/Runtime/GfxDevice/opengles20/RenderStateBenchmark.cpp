// Setting render state objects that did not change, against sending the same three values to the
// driver directly (glBlendFunc, glDepthFunc, glCullFace): the cost the state caches save on every
// draw. Headless ES 2.0 context on the software rasteriser.

#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Tests/Support/HeadlessGLContext.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{
using namespace Tarne;

TestSupport::HeadlessGLContext& Context()
{
    static TestSupport::HeadlessGLContext context(TestSupport::HeadlessGLContext::API::kGLES20, 16, 16);
    if (!context.IsValid())
        std::abort();
    return context;
}

void SetUnchangedStateObjects(benchmark::State& state)
{
    Context();
    GfxDeviceGLES20 concrete;
    // Through the interface, as every drawing subsystem calls it.
    GfxDevice& device = concrete;
    benchmark::DoNotOptimize(&device);
    GfxBlendState blendDesc;
    blendDesc.srcBlend = blendDesc.srcBlendAlpha = kBlendSrcAlpha;
    blendDesc.dstBlend = blendDesc.dstBlendAlpha = kBlendOneMinusSrcAlpha;
    GfxDepthState depthDesc;
    depthDesc.depthFunc = kFuncLEqual;
    GfxRasterState rasterDesc;
    rasterDesc.cullMode = kCullBack;
    const DeviceBlendState* blend = device.CreateBlendState(blendDesc);
    const DeviceDepthState* depth = device.CreateDepthState(depthDesc);
    const DeviceRasterState* raster = device.CreateRasterState(rasterDesc);
    for (auto _ : state)
    {
        device.SetBlendState(blend, 0.0f);
        device.SetDepthState(depth);
        device.SetRasterState(raster);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(SetUnchangedStateObjects);

// The baseline: the same values straight to the driver every time.
void CallGLDirectly(benchmark::State& state)
{
    Context();
    const GLESFunctions& gl = GetGLES();
    for (auto _ : state)
    {
        gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        gl.DepthFunc(GL_LEQUAL);
        gl.CullFace(GL_BACK);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(CallGLDirectly);
} // namespace
