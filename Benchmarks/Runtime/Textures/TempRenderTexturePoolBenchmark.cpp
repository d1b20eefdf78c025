// A GetTempBuffer / ReleaseTempBuffer pair on a warm pool, against creating and destroying a
// 256 x 256 render texture (object and device surfaces) each time. Goal: the pair at least 20
// times faster, with no heap allocation per pair (the "allocs/pair" counter, counted by this
// executable's operator new, must read 0). Headless OpenGL ES 2.0 device.

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/GfxDevice/GLESFunctions.h"
#include "Runtime/GfxDevice/opengles20/CapsGLES20.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Textures/RegisterTextureClasses.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempRenderTexturePool.h"
#include "Runtime/Utilities/Logging.h"
#include "Tests/Support/HeadlessGLContext.h"
#include "Tests/Support/ObjectModelStartup.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>

// Every form of the global operator new and delete, counted, over malloc: this executable takes
// them in place of the engine's, which has no per-call count.
namespace
{
std::atomic<long> s_Allocations{0};

void* Allocate(std::size_t size, std::size_t align)
{
    s_Allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t bytes = size == 0 ? 1 : size;
    return align <= alignof(std::max_align_t) ? std::malloc(bytes)
                                              : std::aligned_alloc(align, (bytes + align - 1) / align * align);
}
void* AllocateOrThrow(std::size_t size, std::size_t align)
{
    if (void* p = Allocate(size, align))
        return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t n) { return AllocateOrThrow(n, 0); }
void* operator new[](std::size_t n) { return AllocateOrThrow(n, 0); }
void* operator new(std::size_t n, std::align_val_t a) { return AllocateOrThrow(n, std::size_t(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return AllocateOrThrow(n, std::size_t(a)); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n, 0); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n, 0); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept { return Allocate(n, std::size_t(a)); }
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept { return Allocate(n, std::size_t(a)); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace
{
using namespace Tarne;

constexpr int kSide = 256;

// One context, device and object model for the whole run.
GfxDeviceGLES20& Device()
{
    static TestSupport::HeadlessGLContext context(TestSupport::HeadlessGLContext::API::kGLES20, 64, 64);
    static std::unique_ptr<GfxDeviceGLES20> device;
    if (device == nullptr)
    {
        if (!context.IsValid() || !TestSupport::StartObjectModel(&RegisterTextureClasses))
            std::abort();
        SetConsoleWriter([](int, const char*) {});
        InitCapsGLES20(GetDeviceCaps());
        device = std::make_unique<GfxDeviceGLES20>();
        SetGfxDevice(device.get());
    }
    return *device;
}

void TempBufferPairOnAWarmPool(benchmark::State& state)
{
    Device();
    TempRenderTexturePool pool;
    // Warm: the texture with its surfaces, the lent set's storage and the entry pool's block.
    RenderTexture* warm = pool.GetTempBuffer(kSide, kSide, kDepthFormat24, 0, 0, 0);
    if (RenderTexture::GetCreated(warm) == nullptr)
        std::abort();
    pool.ReleaseTempBuffer(warm);
    const long before = s_Allocations.load();
    for (auto _ : state)
    {
        RenderTexture* texture = pool.GetTempBuffer(kSide, kSide, kDepthFormat24, 0, 0, 0);
        benchmark::DoNotOptimize(RenderTexture::GetCreated(texture));
        pool.ReleaseTempBuffer(texture);
    }
    state.counters["allocs/pair"] =
        benchmark::Counter(double(s_Allocations.load() - before) / double(state.iterations()));
    if (pool.GetCreatedCount() != 1)
        state.SkipWithError("the pool made more than one texture");
    pool.ReleaseAll();
}
BENCHMARK(TempBufferPairOnAWarmPool);

void CreateAndDestroyARenderTexture(benchmark::State& state)
{
    Device();
    for (auto _ : state)
    {
        RenderTexture* texture = CreateObject<RenderTexture>();
        texture->Reset();
        texture->SetWidth(kSide);
        texture->SetHeight(kSide);
        texture->AwakeFromLoad(4);
        benchmark::DoNotOptimize(texture->Create());
        Object::DestroyAndUnregister(texture);
    }
    GetGLES().Finish();
}
BENCHMARK(CreateAndDestroyARenderTexture);
} // namespace
