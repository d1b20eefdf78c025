#include "Runtime/Utilities/LightweightLock.h"

#include "Runtime/Utilities/Semaphore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace Tarne
{
namespace
{
// Polls for at most two seconds, so that a lost wake-up fails the test instead of hanging it.
template <class Predicate>
bool BecomesTrue(Predicate predicate)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!predicate())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(Semaphore, EverySignalReleasesOneWait)
{
    Semaphore semaphore;
    std::atomic<int> passed{0};
    semaphore.Signal();
    semaphore.Signal();
    std::thread waiter([&] {
        for (int i = 0; i < 3; ++i)
        {
            semaphore.WaitForSignal();
            ++passed;
        }
    });
    // The two earlier signals let two waits through; the third waits for a signal of its own.
    EXPECT_TRUE(BecomesTrue([&] { return passed.load() == 2; })) << passed.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(2, passed.load()) << "a wait passed without a signal";
    semaphore.Signal();
    EXPECT_TRUE(BecomesTrue([&] { return passed.load() == 3; })) << "a signal was lost";
    // Whatever failed, the waiter must be able to finish before it is joined.
    for (int i = passed.load(); i < 3; ++i)
        semaphore.Signal();
    waiter.join();
}

TEST(LightweightLock, ExcludesContendingThreads)
{
    constexpr int kThreads = 4;
    constexpr int kIncrements = 20000;
    LightweightLock lock;
    // Deliberately not atomic: a lost update shows a broken exclusion.
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back([&] {
            for (int i = 0; i < kIncrements; ++i)
            {
                lock.Lock();
                counter = counter + 1;
                lock.Unlock();
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(counter, static_cast<long>(kThreads) * kIncrements);
}
} // namespace
} // namespace Tarne
