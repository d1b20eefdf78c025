// Allocation speed of the engine's labels against the C library and mimalloc, side by side.
// Goals: the default label within 1.5x of the C library on one thread and 1.3x of the same C
// library calls with its header on eight; the temporary stack at least 2.5x and the pools at least 3x
// faster than malloc (Benchmarks/targets.txt gives the arithmetic).

#include "Runtime/Utilities/AllocatorBlockHeader.h"
#include "Runtime/Utilities/LowLevelAllocator.h"
#include "Runtime/Utilities/MainThread.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/MemoryPool.h"
#include "Runtime/Utilities/StackAllocator.h"

#include <benchmark/benchmark.h>
#include <mimalloc.h>

#include <array>
#include <cstdlib>
#include <random>

namespace Tarne
{
namespace
{
constexpr int kBatch = 256;

// Sizes spread over 16..4096 bytes, the same sequence for every allocator.
const std::array<size_t, kBatch>& BlockSizes()
{
    static const std::array<size_t, kBatch> sizes = [] {
        std::array<size_t, kBatch> result{};
        std::mt19937 random(5);
        for (size_t& size : result)
            size = 16 + random() % (4096 - 16 + 1);
        return result;
    }();
    return sizes;
}

void PrepareThread()
{
    if (CurrentThreadIsMainThread())
        MemoryManagerThreadInitialize();
}

// mimalloc exports malloc too; the benchmark links the C library ahead of it so that malloc stays
// the C library's. Measuring mimalloc twice would make the comparison meaningless.
bool MallocIsTheCLibrary()
{
    void* block = malloc(64);
    const bool ours = !mi_is_in_heap_region(block);
    free(block);
    return ours;
}

template <class Allocate, class Free>
void AllocFreeBatch(benchmark::State& state, Allocate allocate, Free release)
{
    PrepareThread();
    if (!MallocIsTheCLibrary())
    {
        state.SkipWithError("malloc resolves to mimalloc; the C library baseline is missing");
        return;
    }
    const auto& sizes = BlockSizes();
    std::array<void*, kBatch> blocks{};
    for (auto _ : state)
    {
        for (int i = 0; i < kBatch; ++i)
            blocks[i] = allocate(sizes[i]);
        benchmark::DoNotOptimize(blocks.data());
        for (int i = 0; i < kBatch; ++i)
            release(blocks[i]);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_DefaultLabel(benchmark::State& state)
{
    AllocFreeBatch(
        state, [](size_t size) { return MallocWithLabel(size, kMemDefault, "", 0); },
        [](void* block) { FreeWithLabel(block, kMemDefault); });
}

void BM_CLibraryMalloc(benchmark::State& state)
{
    AllocFreeBatch(state, [](size_t size) { return malloc(size); }, [](void* block) { free(block); });
}

// The C library's part of the default label's work: the same raw blocks (the low-level prefix,
// the tagged header and the guard around each request) written and checked as the label writes and
// checks them. What the label adds on top is its presence mark and its statistics.
void BM_CLibraryMallocHeaded(benchmark::State& state)
{
    AllocFreeBatch(
        state,
        [](size_t size) {
            void* raw = LowLevelAllocator::Malloc(AllocatorBlockHeader::RawSize(size, 16));
            return raw != nullptr ? AllocatorBlockHeader::Write(raw, size, 16, 1) : nullptr;
        },
        [](void* block) {
            if (!AllocatorBlockHeader::GuardIntact(block, AllocatorBlockHeader::GetSize(block)))
                std::abort();
            LowLevelAllocator::Free(AllocatorBlockHeader::GetRawStart(block));
        });
}

void BM_Mimalloc(benchmark::State& state)
{
    AllocFreeBatch(state, [](size_t size) { return mi_malloc(size); }, [](void* block) { mi_free(block); });
}

BENCHMARK(BM_DefaultLabel)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(BM_CLibraryMalloc)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(BM_CLibraryMallocHeaded)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(BM_Mimalloc)->Threads(1)->Threads(8)->UseRealTime();

// A function's scratch memory: a few blocks taken and given back in reverse order.
template <class Allocate, class Free>
void ScratchBlocks(benchmark::State& state, Allocate allocate, Free release)
{
    PrepareThread();
    const auto& sizes = BlockSizes();
    constexpr int kDepth = 16;
    std::array<void*, kDepth> blocks{};
    for (auto _ : state)
    {
        for (int i = 0; i < kDepth; ++i)
            blocks[i] = allocate(sizes[i] / 16);
        benchmark::DoNotOptimize(blocks.data());
        for (int i = kDepth - 1; i >= 0; --i)
            release(blocks[i]);
    }
    state.SetItemsProcessed(state.iterations() * kDepth);
}

void BM_TempStack(benchmark::State& state)
{
    ScratchBlocks(
        state, [](size_t size) { return MallocWithLabel(size, kMemDefaultTemp, "", 0); },
        [](void* block) { FreeWithLabel(block, kMemDefaultTemp); });
}

void BM_TempMalloc(benchmark::State& state)
{
    ScratchBlocks(state, [](size_t size) { return malloc(size); }, [](void* block) { free(block); });
}

// The stack's own carve and pop, without the temporary label's dispatch (the thread's stack and
// the flag that temporary labels go to stacks): the floor of BM_TempStack.
void BM_TempStackAlone(benchmark::State& state)
{
    static StackAllocator stack(1 << 20, "bench");
    ScratchBlocks(
        state, [](size_t size) { return stack.TryCarve(size, 16); }, [](void* block) { stack.TryPopTop(block); });
}

BENCHMARK(BM_TempStack);
BENCHMARK(BM_TempStackAlone);
BENCHMARK(BM_TempMalloc);

struct Record12
{
    int a, b, c;
};

void BM_Pool12(benchmark::State& state)
{
    PrepareThread();
    MemoryPool pool(true, "bench", sizeof(Record12), 4096, kMemPoolAlloc);
    std::array<void*, kBatch> elements{};
    for (auto _ : state)
    {
        for (void*& element : elements)
            element = pool.Allocate();
        benchmark::DoNotOptimize(elements.data());
        for (void* element : elements)
            pool.Deallocate(element);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_NewDelete12(benchmark::State& state)
{
    PrepareThread();
    std::array<Record12*, kBatch> elements{};
    for (auto _ : state)
    {
        for (Record12*& element : elements)
            element = new Record12();
        benchmark::DoNotOptimize(elements.data());
        for (Record12* element : elements)
            delete element;
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_Malloc12(benchmark::State& state)
{
    AllocFreeBatch(state, [](size_t) { return malloc(sizeof(Record12)); }, [](void* block) { free(block); });
}

BENCHMARK(BM_Pool12);
BENCHMARK(BM_NewDelete12);
BENCHMARK(BM_Malloc12);
} // namespace
} // namespace Tarne
