/*
 * Drives the label-based allocation calls against the one process-wide manager and then asks which
 * allocator really holds the block. The label chooses the allocator on the way in, but a free or
 * reallocation has to find the owner by address, so many tests pass a label that does not match.
 * Failures are provoked by lowering a global threshold in the low-level allocator, and the reports
 * are read back through a log capture. Tests share the manager's state, so they compare counts
 * against a value read beforehand or put back what they changed.
 */
#include "Runtime/Utilities/MemoryManager.h"

#include "Runtime/Utilities/BaseAllocator.h"
#include "Runtime/Utilities/LowLevelAllocator.h"
#include "Runtime/Utilities/StackAllocator.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <dlfcn.h>

namespace Tarne
{
namespace
{
class MemoryManagerTest : public ::testing::Test
{
protected:
    // Runs before each test on the same thread, so initialising a thread that is already
    // initialised must do no harm.
    void SetUp() override { MemoryManagerThreadInitialize(); }
    // The threshold is global: left at 1 MiB by one test, it would make large requests fail in the
    // tests after it.
    void TearDown() override { LowLevelAllocator::SetFailureThreshold(SIZE_MAX); }

    static MemoryManager& Manager() { return MemoryManager::Get(); }
    // Searches by address and ignores labels, so it shows where a block really lives. A freed or
    // foreign address gives "none", which compares like a normal name.
    static const char* OwnerName(const void* block)
    {
        const BaseAllocator* owner = Manager().FindOwningAllocator(block);
        return owner != nullptr ? owner->GetName() : "none";
    }
};

// Runs body on a thread of its own that has (or has not) initialised its memory state.
template <class Body>
void OnWorkerThread(bool initialize, Body body)
{
    // Capturing by reference is sound because the join below ends the thread before this function
    // returns.
    std::thread worker([&] {
        if (initialize)
            MemoryManagerThreadInitialize();
        // Temporary blocks must be freed inside the body, since the cleanup that follows ends the
        // thread's memory state.
        body();
        if (initialize)
            MemoryManagerThreadCleanup();
    });
    worker.join();
}

TEST_F(MemoryManagerTest, AlignmentIsRaisedToAtLeastSixteen)
{
    // Requests below 16 become 16, zero included, and 24, which is no power of two, goes up to 32.
    const struct
    {
        size_t requested;
        int rounded;
    } cases[] = {{0, 16}, {1, 16}, {4, 16}, {8, 16}, {16, 16}, {32, 32}, {64, 64}, {24, 32}, {4096, 4096}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(MemoryManager::RoundAlignment(c.requested), c.rounded) << c.requested;
        void* p = MallocAlignedWithLabel(40, c.requested, kMemDefault, 0, "", 0);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % static_cast<uintptr_t>(c.rounded), 0u) << c.requested;
        FreeWithLabel(p, kMemDefault);
    }
}

TEST_F(MemoryManagerTest, LabelsReachTheirAllocators)
{
    const struct
    {
        MemLabelId label;
        const char* allocator;
    } cases[] = {
        {kMemDefault, "ALLOC_DEFAULT"},     {kMemFile, "ALLOC_DEFAULT"},       {kMemNewDelete, "IOS new_delete"},
        {kMemStaticString, "ALLOC_FALLBACK"}, {kMemTexture, "ALLOC_GFX"},       {kMemVertexData, "ALLOC_GFX"},
        {kMemBaseObject, "ALLOC_GAMEOBJECT"}, {kMemProfiler, "ALLOC_PROFILER"}, {kMemMemoryProfilerString, "ALLOC_PROFILER"},
        {kMemTextureTemp, "ALLOC_TEMP_THREAD"}, {kMemLabelSeperator, "ALLOC_TEMP_THREAD"},
    };
    // The routing and the real owner are checked separately: a label could name one allocator
    // while the block came from another.
    for (const auto& c : cases)
    {
        void* p = MallocWithLabel(24, c.label, "", 0);
        EXPECT_STREQ(Manager().GetAllocator(c.label)->GetName(), c.allocator) << c.label;
        EXPECT_STREQ(OwnerName(p), c.allocator) << c.label;
        FreeWithLabel(p, c.label);
    }
    // The table names seven allocators but six are counted. The fallback heap is the one left out,
    // as it still serves requests after shutdown, when the count is 0.
    EXPECT_EQ(Manager().GetAllocatorCount(), 6);
}

TEST_F(MemoryManagerTest, CallocZeroesAndRefusesOverflowingProducts)
{
    auto* p = static_cast<unsigned char*>(CallocWithLabel(100, 7, 16, kMemDefault, 0, "", 0));
    for (int i = 0; i < 700; ++i)
        ASSERT_EQ(p[i], 0);
    FreeWithLabel(p, kMemDefault);
    TestSupport::LogCapture capture;
    // The product is about twice what size_t can hold, so a plain multiplication would wrap. With
    // the null option the refusal must also stay silent.
    EXPECT_EQ(CallocWithLabel(SIZE_MAX / 2, 4, 16, kMemDefault, kAllocateOptionReturnNullIfOutOfMemory, "", 0), nullptr);
    EXPECT_EQ(capture.Text(), "");
}

TEST_F(MemoryManagerTest, TempLabelWithoutThreadStackIsServedByDefault)
{
    // This thread never gets a temporary stack, so the temporary label has to resolve to the
    // default allocator both when allocating and when freeing.
    OnWorkerThread(false, [] {
        void* p = MallocWithLabel(64, kMemFileTemp, "", 0);
        EXPECT_STREQ(MemoryManager::Get().GetAllocator(kMemFileTemp)->GetName(), "ALLOC_DEFAULT");
        EXPECT_STREQ(OwnerName(p), "ALLOC_DEFAULT");
        FreeWithLabel(p, kMemFileTemp);
        EXPECT_STREQ(OwnerName(p), "none");
    });
}

TEST_F(MemoryManagerTest, WorkerThreadGetsItsOwnTemporaryStack)
{
    // Stays allocated while the worker runs, so a different address in the worker shows a separate
    // stack and not a reused block.
    void* mainBlock = MallocWithLabel(64, kMemFileTemp, "", 0);
    OnWorkerThread(true, [mainBlock] {
        void* p = MallocWithLabel(64, kMemFileTemp, "", 0);
        EXPECT_STREQ(OwnerName(p), "ALLOC_TEMP_THREAD");
        EXPECT_NE(p, mainBlock);
        // The same label resolves per thread: asked here, it gives the worker's stack, which must
        // not claim the main thread's block.
        EXPECT_FALSE(MemoryManager::Get().GetAllocator(kMemFileTemp)->Contains(mainBlock));
        FreeWithLabel(p, kMemFileTemp);
    });
    FreeWithLabel(mainBlock, kMemFileTemp);
}

TEST_F(MemoryManagerTest, BlockFreedUnderAnotherLabelIsFoundByItsOwner)
{
    BaseAllocator* defaultAllocator = Manager().GetAllocator(kMemDefault);
    const int before = defaultAllocator->GetNumberOfAllocations();
    void* p = MallocWithLabel(100, kMemDefault, "", 0);
    // The label points at the new/delete allocator, which does not own the block. The free must go
    // on to the real owner, whose count then returns to its earlier value.
    FreeWithLabel(p, kMemNewDelete);
    EXPECT_FALSE(defaultAllocator->Contains(p));
    EXPECT_EQ(defaultAllocator->GetNumberOfAllocations(), before);
}

TEST_F(MemoryManagerTest, WorkerFreeOfAForeignBlockWaitsForTheMainThread)
{
    void* p = MallocWithLabel(100, kMemDefault, "", 0);
    BaseAllocator* defaultAllocator = Manager().GetAllocator(kMemDefault);
    // The label leads to the worker's temporary stack, but the block belongs to the default
    // allocator. The worker queues the free instead of carrying it out, so the block remains owned
    // and the queue holds one entry.
    OnWorkerThread(true, [p] { FreeWithLabel(p, kMemDefaultTemp); });
    EXPECT_EQ(Manager().GetDeferredFreeCount(), 1u);
    EXPECT_TRUE(defaultAllocator->Contains(p));

    void* temp = MallocWithLabel(16, kMemDefaultTemp, "", 0);
    EXPECT_EQ(Manager().GetDeferredFreeCount(), 1u) << "temporary allocations do not flush";
    FreeWithLabel(temp, kMemDefaultTemp);

    // The first allocation on the main thread under a label that is not temporary empties the
    // queue before this test looks again.
    void* next = MallocWithLabel(16, kMemFile, "", 0);
    EXPECT_EQ(Manager().GetDeferredFreeCount(), 0u);
    EXPECT_FALSE(defaultAllocator->Contains(p));
    FreeWithLabel(next, kMemFile);
}

TEST_F(MemoryManagerTest, ReallocateUnderAnotherAllocatorMovesTheContent)
{
    // Each of the six allocators is the source once and the target once, and the sizes both grow
    // and shrink.
    const struct
    {
        MemLabelId from;
        MemLabelId to;
        size_t oldSize;
        size_t newSize;
    } cases[] = {
        {kMemDefault, kMemTexture, 100, 300},         {kMemTexture, kMemDefault, 300, 50},
        {kMemNewDelete, kMemStaticString, 64, 5000},  {kMemStaticString, kMemDefaultTemp, 5000, 200},
        {kMemDefaultTemp, kMemBaseObject, 200, 1000}, {kMemBaseObject, kMemNewDelete, 1000, 10},
    };
    for (const auto& c : cases)
    {
        auto* p = static_cast<unsigned char*>(MallocWithLabel(c.oldSize, c.from, "", 0));
        // Seven is odd, so the byte pattern repeats only after 256 bytes and a copy from a
        // slightly wrong offset is noticed.
        for (size_t i = 0; i < c.oldSize; ++i)
            p[i] = static_cast<unsigned char>(i * 7);
        // Owner and count are read before the move, because the old address has no owner to ask
        // once the block is freed.
        BaseAllocator* oldOwner = Manager().FindOwningAllocator(p);
        const int oldOwnerCount = oldOwner->GetNumberOfAllocations();
        auto* moved = static_cast<unsigned char*>(ReallocWithLabel(p, c.newSize, 16, c.to, 0, "", 0));
        ASSERT_NE(moved, nullptr);
        EXPECT_STREQ(OwnerName(moved), Manager().GetAllocator(c.to)->GetName());
        // Only the smaller of the two sizes is defined: going from 300 to 50 bytes, just the first
        // 50 can be compared.
        for (size_t i = 0; i < std::min(c.oldSize, c.newSize); ++i)
            ASSERT_EQ(moved[i], static_cast<unsigned char>(i * 7)) << c.from << " -> " << c.to;
        // The forwarder and the plain malloc allocator keep no counts of their own.
        const std::string oldName = oldOwner->GetName();
        if (oldName != "ALLOC_TEMP_THREAD" && oldName != "IOS new_delete")
        {
            EXPECT_EQ(oldOwner->GetNumberOfAllocations(), oldOwnerCount - 1) << "the old block was freed";
        }
        FreeWithLabel(moved, c.to);
    }
}

TEST_F(MemoryManagerTest, OutOfMemoryReportNamesSizeAlignmentLabelAndPlace)
{
    // The limit is 1 MiB, so the 3 MiB request (3145728 bytes) fails while the small allocations
    // around it still succeed.
    LowLevelAllocator::SetFailureThreshold(1 << 20);
    TestSupport::LogCapture capture;
    EXPECT_EQ(MallocAlignedWithLabel(3 << 20, 32, kMemTexture, 0, "Texture.cpp", 42), nullptr);
    const std::string text = capture.Text();
    // Compared from the first character, so wording, spelling and line breaks are all fixed, and
    // the temporary stack has to be the first allocator listed. The other allocators may follow in
    // any order.
    const std::string head = "Could not allocate memory: System out of memory!\n"
                             "Trying to allocate: 3145728B with 32 alignment. MemoryLabel: Texture\n"
                             "Allocation happend at: Line:42 in Texture.cpp\n"
                             "Memory overview\n\n"
                             "\n[ ALLOC_TEMP_THREAD ] used: ";
    EXPECT_EQ(text.compare(0, head.size(), head), 0) << text;
    for (const char* name : {"ALLOC_DEFAULT", "IOS new_delete", "ALLOC_GAMEOBJECT", "ALLOC_GFX", "ALLOC_PROFILER"})
        EXPECT_NE(text.find(std::string("\n[ ") + name + " ] used: "), std::string::npos) << name;
    EXPECT_NE(text.find(" | peak: "), std::string::npos);
    // The file and line are matched as literal text, so the report must go on giving exactly this
    // place.
    EXPECT_NE(text.find("(Filename: Runtime/Utilities/MemoryManager.cpp Line: 885)"), std::string::npos)
        << "and logged as an error";
    ASSERT_EQ(capture.Entries().size(), 2u) << "printed, then logged";
    EXPECT_EQ(capture.Entries()[1].level, 0);
}

TEST_F(MemoryManagerTest, OutOfMemoryReportNamesTemporaryLabels)
{
    LowLevelAllocator::SetFailureThreshold(1 << 20);
    TestSupport::LogCapture capture;
    // The request is too large for the stack, which first asks for an overflow block under its own
    // label. That failure is reported, and then the 2 MiB request itself is reported under the
    // caller's label.
    EXPECT_EQ(MallocWithLabel(2 << 20, kMemTextureTemp, "", 7), nullptr);
    EXPECT_TRUE(capture.Contains("MemoryLabel: TempOverflow\n")) << "the stack's overflow block failed first";
    EXPECT_TRUE(capture.Contains("Trying to allocate: 2097152B with 16 alignment. MemoryLabel: TextureTemp\n"));
}

TEST_F(MemoryManagerTest, CallerThatAcceptsNullGetsNoReport)
{
    LowLevelAllocator::SetFailureThreshold(1 << 20);
    TestSupport::LogCapture capture;
    EXPECT_EQ(MallocAlignedWithLabel(2 << 20, 16, kMemDefault, kAllocateOptionReturnNullIfOutOfMemory, "", 0), nullptr);
    void* block = MallocWithLabel(64, kMemDefault, "", 0);
    // Null here does not mean the old block is gone: the caller still owns it and has to free it,
    // as the last line does.
    EXPECT_EQ(ReallocWithLabel(block, 2 << 20, 16, kMemDefault, kAllocateOptionReturnNullIfOutOfMemory, "", 0), nullptr);
    EXPECT_EQ(capture.Text(), "");
    EXPECT_STREQ(OwnerName(block), "ALLOC_DEFAULT") << "a failed reallocation keeps the block";
    FreeWithLabel(block, kMemDefault);
}

TEST_F(MemoryManagerTest, LabelsOutsideTheTableAreRefused)
{
    TestSupport::LogCapture capture;
    // The count itself, 173, is the first value past the table, and -1 lies just below it. Both
    // are refused before any allocator is chosen.
    EXPECT_EQ(MallocWithLabel(16, static_cast<MemLabelId>(kMemLabelCount), "", 0), nullptr);
    EXPECT_EQ(ReallocWithLabel(nullptr, 16, 16, static_cast<MemLabelId>(-1), 0, "", 0), nullptr);
    EXPECT_EQ(Manager().GetAllocator(static_cast<MemLabelId>(500)), nullptr);
    EXPECT_TRUE(capture.Contains("Memory label 173 is not in the label table; the request is refused"));
    EXPECT_TRUE(capture.Contains("Memory label -1 is not in the label table"));
    capture.Clear();
    void* p = MallocWithLabel(16, kMemFile, "", 0);
    // A bad label on a free is reported too, but it must not leak the block, because the owner can
    // be found without it.
    FreeWithLabel(p, static_cast<MemLabelId>(9999));
    EXPECT_TRUE(capture.Contains("Memory label 9999"));
    EXPECT_STREQ(OwnerName(p), "none") << "the block is still freed by its owner";
}

TEST_F(MemoryManagerTest, PointerNoAllocatorOwnsIsReportedAndLeftAlone)
{
    // Taken straight from the C library, so no allocator has a record of it, not even the one
    // built on plain malloc.
    void* foreign = malloc(64);
    TestSupport::LogCapture capture;
    FreeWithLabel(foreign, kMemDefault);
    EXPECT_TRUE(capture.Contains("no allocator owns it, the block is left alone"));
    capture.Clear();
    // Without an owner the old size is unknown, so nothing can be copied and the call returns null
    // instead of a new block.
    EXPECT_EQ(ReallocWithLabel(foreign, 128, 16, kMemDefault, 0, "", 0), nullptr);
    EXPECT_TRUE(capture.Contains("no allocator owns it"));
    free(foreign); // still a valid C library block
}

TEST_F(MemoryManagerTest, ABlockFreedTwiceIsToldWithTheFramesThatFreedItAgain)
{
    // The module the frames name, as the loader names it: this test's own.
    Dl_info found;
    ASSERT_NE(0, dladdr(reinterpret_cast<void*>(&MallocWithLabel), &found));
    const std::string self = found.dli_fname;
    // The second free has to be noticed both by an allocator that keeps counts and by the plain
    // malloc one, which keeps none.
    for (MemLabelId label : {kMemDefault, kMemNewDelete})
    {
        // Nothing allocates between the two frees: the block's address must not be handed out again.
        TestSupport::LogCapture capture;
        char expected[96];
        void* p = MallocWithLabel(48, label, "", 0);
        // Formatted while the block is alive, into a stack buffer, so the pointer text is ready
        // before the frees.
        snprintf(expected, sizeof(expected), "Could not free %p: no allocator owns it", p);
        FreeWithLabel(p, label);
        FreeWithLabel(p, label);
        EXPECT_TRUE(capture.Contains(expected)) << capture.Text();
        EXPECT_TRUE(capture.Contains(std::string("\n  freed from ") + self + "+0x")) << capture.Text();
    }
}

TEST_F(MemoryManagerTest, AfterMainThreadCleanupEverythingGoesToTheFallbackHeap)
{
    // Shutdown is once per process: run it in a child.
    EXPECT_EXIT(
        {
            void* before = MallocWithLabel(64, kMemDefault, "", 0);
            MemoryManagerThreadCleanup();
            MemoryManager& manager = MemoryManager::Get();
            bool ok = manager.IsShutDown() && manager.GetAllocatorCount() == 0;
            void* after = MallocWithLabel(64, kMemTexture, "", 0);
            ok = ok && after != nullptr && manager.FindOwningAllocator(after) == manager.GetFallbackAllocator();
            TestSupport::LogCapture capture;
            FreeWithLabel(before, kMemDefault);
            ok = ok && capture.Text().empty();
            FreeWithLabel(after, kMemTexture);
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(MemoryManagerTest, ExternalAllocationsAreCountedOncePerKey)
{
    // Other code may already have registered memory, so the totals are measured from here.
    const size_t before = GetRegisteredExternalAllocationBytes();
    RegisterExternalAllocation(7, 100, nullptr);
    TestSupport::LogCapture capture;
    // A key used twice is reported, yet its bytes are added: 100 + 50 gives 150.
    RegisterExternalAllocation(7, 50, this);
    EXPECT_TRUE(capture.Contains("allocation already registered?"));
    EXPECT_EQ(GetRegisteredExternalAllocationBytes(), before + 150);
    // Takes off the 100 bytes registered first and leaves 50. The next two calls use keys that
    // were never registered and change nothing.
    UnregisterExternalAllocation(7, "", 0);
    UnregisterExternalAllocation(0, "", 0);
    UnregisterExternalAllocation(12345, "", 0);
    EXPECT_EQ(GetRegisteredExternalAllocationBytes(), before + 50);
}

// The live count shows whether constructor and destructor ran, and the aligned member raises the
// alignment of the whole type to 64, above the default 16.
struct Tracked
{
    explicit Tracked(int v) : value(v) { ++alive; }
    ~Tracked() { --alive; }
    alignas(64) int value;
    static int alive;
};
int Tracked::alive = 0;

// At 2 MiB it exceeds the 1 MiB limit set below, and the counter would reveal a constructor run on
// a null address.
struct Huge
{
    Huge() { ++constructed; }
    char bytes[2 << 20];
    static int constructed;
};
int Huge::constructed = 0;

TEST_F(MemoryManagerTest, LabelledNewAndDeleteConstructAndDestroy)
{
    Tracked* t = TARNE_NEW(Tracked, kMemBaseObject)(5);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->value, 5);
    EXPECT_EQ(Tracked::alive, 1);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(t) % 64, 0u);
    EXPECT_STREQ(OwnerName(t), "ALLOC_GAMEOBJECT");
    TARNE_DELETE(t, kMemBaseObject);
    EXPECT_EQ(Tracked::alive, 0);

    LowLevelAllocator::SetFailureThreshold(1 << 20);
    TestSupport::LogCapture capture;
    EXPECT_EQ(TARNE_NEW(Huge, kMemBaseObject)(), nullptr) << "no constructor runs on null";
    EXPECT_EQ(Huge::constructed, 0);
    EXPECT_TRUE(capture.Contains("MemoryLabel: BaseObject"));
    // The report names this source file, so the macro has to pass on the place where it is used.
    EXPECT_TRUE(capture.Contains("in " __FILE__));
}
} // namespace
} // namespace Tarne
