/*
 * Checks the replaced global operator new and delete through plain expressions, containers and
 * threads. Until the manager is initialised, objects come from the fallback heap, and afterwards
 * from the new/delete allocator; delete must cope with both. On failure, operator new has to
 * report, call the installed handler and throw, while the nothrow form returns null.
 * Initialisation lasts for the rest of the process, so the order of tests decides which heap an
 * early object sees.
 */
#include "Runtime/Utilities/BaseAllocator.h"
#include "Runtime/Utilities/LowLevelAllocator.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <string>
#include <thread>
#include <vector>

// The sanitizer build keeps the sanitizer's own operator new (see MemoryNewDelete.cpp).
#if !defined(__SANITIZE_ADDRESS__)

namespace Tarne
{
namespace
{
// Takes the address as a number so that it can be asked after the block is gone.
__attribute__((noinline)) const char* OwnerName(uintptr_t address)
{
    const BaseAllocator* owner = MemoryManager::Get().FindOwningAllocator(reinterpret_cast<const void*>(address));
    return owner != nullptr ? owner->GetName() : "none";
}

// There is no shared initialisation: each test that needs the manager does it itself, which leaves
// room for a test that has to run before it.
class MemoryNewDeleteTest : public ::testing::Test
{
protected:
    void TearDown() override { LowLevelAllocator::SetFailureThreshold(SIZE_MAX); }
};

TEST_F(MemoryNewDeleteTest, EmptyRequestsGetDistinctAlignedBlocks)
{
    MemoryManagerThreadInitialize();
    // The language requires a distinct non-null pointer even for zero bytes, so an empty request
    // must still occupy a real block.
    void* a = ::operator new(0);
    void* b = ::operator new[](0);
    EXPECT_NE(a, b);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 16, 0u);
    // Kept as a number because the pointer must not be used after the delete, though its owner is
    // asked for once more.
    const uintptr_t address = reinterpret_cast<uintptr_t>(a);
    EXPECT_STREQ(OwnerName(address), "IOS new_delete");
    EXPECT_GE(MemoryManager::Get().FindOwningAllocator(a)->GetPtrSize(a), 4u);
    ::operator delete(a);
    ::operator delete[](b);
    EXPECT_STREQ(OwnerName(address), "none");
}

TEST_F(MemoryNewDeleteTest, ObjectsLiveInTheFallbackHeapUntilTheMainThreadInitialises)
{
    // Initialisation cannot be taken back here, so the early state is only testable if no earlier
    // test in the process reached it.
    if (MemoryManager::Get().IsInitialized())
        GTEST_SKIP() << "another test of this process initialised the manager";
    auto* early = new std::string(200, 'x');
    EXPECT_STREQ(OwnerName(reinterpret_cast<uintptr_t>(early)), "ALLOC_FALLBACK");
    MemoryManagerThreadInitialize();
    auto* late = new std::string(200, 'y');
    const uintptr_t lateAddress = reinterpret_cast<uintptr_t>(late);
    EXPECT_STREQ(OwnerName(lateAddress), "IOS new_delete");
    delete early; // found in the fallback heap by the owner search
    delete late;
    EXPECT_STREQ(OwnerName(lateAddress), "none");
}

TEST_F(MemoryNewDeleteTest, OverAlignedObjectsKeepTheirAlignment)
{
    MemoryManagerThreadInitialize();
    // An alignment of 128 is above what plain new guarantees, so the compiler calls the overloads
    // that take an alignment.
    struct alignas(128) Wide
    {
        char bytes[100];
    };
    std::vector<Wide*> objects;
    // Eight objects live at once, since a single block could land on a multiple of 128 by chance.
    for (int i = 0; i < 8; ++i)
        objects.push_back(new Wide());
    for (Wide* object : objects)
    {
        EXPECT_EQ(reinterpret_cast<uintptr_t>(object) % 128, 0u);
        delete object;
    }
}

TEST_F(MemoryNewDeleteTest, FailedNewReportsAndThrowsBadAlloc)
{
    // The uninitialised pass has to come first. If an earlier test already initialised the
    // manager, both passes run in the same state.
    for (bool initialized : {false, true})
    {
        if (initialized)
            MemoryManagerThreadInitialize();
        // 64 MiB lets the log capture and other small allocations work, while the 100 MiB request
        // (104857600 bytes) fails.
        LowLevelAllocator::SetFailureThreshold(64 << 20);
        TestSupport::LogCapture capture;
        EXPECT_THROW(static_cast<void>(::operator new(100 << 20)), std::bad_alloc);
        EXPECT_THROW(std::vector<char>(100 << 20), std::bad_alloc) << "containers never receive null";
        EXPECT_EQ(::operator new(100 << 20, std::nothrow), nullptr);
        LowLevelAllocator::SetFailureThreshold(SIZE_MAX);
        const std::string text = capture.Text();
        EXPECT_NE(text.find("Could not allocate memory: System out of memory!\n"
                            "Trying to allocate: 104857600B with 16 alignment. MemoryLabel: NewDelete\n"
                            "Allocation happend at: Line:0 in Overloaded New\n"),
                  std::string::npos)
            << text;
    }
}

TEST_F(MemoryNewDeleteTest, NewHandlerIsGivenAChanceBeforeGivingUp)
{
    MemoryManagerThreadInitialize();
    // Static because a new handler is a plain function pointer, so the lambda cannot capture a
    // local.
    static int calls = 0;
    calls = 0;
    LowLevelAllocator::SetFailureThreshold(64 << 20);
    std::set_new_handler([] {
        // The first call changes nothing and the retry fails again. The second lifts the limit, so
        // the third attempt succeeds with two calls counted.
        if (++calls == 2)
            LowLevelAllocator::SetFailureThreshold(SIZE_MAX);
    });
    void* block = ::operator new(100 << 20);
    // The handler is global and would otherwise be called by failing allocations in later tests.
    std::set_new_handler(nullptr);
    EXPECT_EQ(calls, 2);
    ::operator delete(block);
}

TEST_F(MemoryNewDeleteTest, ContainersOnManyThreadsAtOnce)
{
    MemoryManagerThreadInitialize();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        // The workers never initialise their own memory state, so new and delete must also work on
        // such threads.
        threads.emplace_back([t] {
            std::vector<std::string> strings;
            for (int i = 0; i < 20000; ++i)
            {
                // Lengths run from 0 to 299, so short strings may stay inside the object while
                // longer ones take heap blocks.
                strings.emplace_back(static_cast<size_t>(i % 300), static_cast<char>('a' + t));
                // The vector is never empty here because a string was just added: with one element
                // the index is 1 / 2 = 0.
                if (i % 3 == 0)
                    strings.erase(strings.begin() + static_cast<long>(strings.size() / 2));
            }
            // Each thread writes only its own letter, so a block handed to two threads at once
            // would show a foreign one.
            for (const std::string& s : strings)
                ASSERT_TRUE(s.empty() || s[0] == static_cast<char>('a' + t));
        });
    }
    for (std::thread& thread : threads)
        thread.join();
}
} // namespace
} // namespace Tarne

#endif
