// The main thread's share of a screenshot of a 960 x 640 frame (the read-back and the hand-over to
// the store thread, whose PNG encoding is not timed), against a bare glReadPixels of the same
// frame. Headless OpenGL ES 2.0 context on the software rasteriser. Both pause 10 ms between
// iterations, as captures are far apart in a game (the store is done before the next one), so
// that the baseline's buffer is no warmer in the cache than the capture's.

#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/Misc/EngineServices.h"
#include "Runtime/Misc/Screenshots.h"
#include "Runtime/Utilities/Thread.h"
#include "Tests/Support/HeadlessGLContext.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace
{
using namespace Tarne;

constexpr int kWidth = 960;
constexpr int kHeight = 640;

TestSupport::HeadlessGLContext& Context()
{
    static TestSupport::HeadlessGLContext context(TestSupport::HeadlessGLContext::API::kGLES20, kWidth, kHeight);
    if (!context.IsValid())
        std::abort();
    return context;
}

void ReadFrame(uint8_t* rgba)
{
    GetGLES().ReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

// The frame's read-back as the devices do it.
class FrameRendering : public RenderingServices
{
public:
    Rectf GetWindowRect() override { return Rectf(0.0f, 0.0f, kWidth, kHeight); }
    bool ReadbackScreen(int, int, int, int, uint8_t* rgba32) override
    {
        ReadFrame(rgba32);
        return true;
    }
};

bool DiscardingWriter(const std::string&, int, int, const uint8_t*, std::string&)
{
    return true;
}

void BM_BareReadPixels(benchmark::State& state)
{
    Context();
    std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
    for (auto _ : state)
    {
        ReadFrame(pixels.data());
        benchmark::DoNotOptimize(pixels.data());
        state.PauseTiming();
        Thread::Sleep(0.01);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareReadPixels)->Unit(benchmark::kMillisecond);

void BM_CaptureScreenshotNow(benchmark::State& state)
{
    Context();
    FrameRendering rendering;
    EngineServices services{};
    services.rendering = &rendering;
    SetEngineServices(services);
    SetScreenshotPngWriter(&DiscardingWriter);
    for (auto _ : state)
    {
        RequestScreenshot("/dev/null", 0);
        CaptureScreenshotNow();
        state.PauseTiming();
        Thread::Sleep(0.01);
        state.ResumeTiming();
    }
    WaitForScreenshotStore();
    SetScreenshotPngWriter(nullptr);
    ResetEngineServices();
}
BENCHMARK(BM_CaptureScreenshotNow)->Unit(benchmark::kMillisecond);
} // namespace
