#include "Runtime/Utilities/LightweightLock.h"

#include "Runtime/Utilities/Semaphore.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace Tarne
{
namespace
{
TEST(Semaphore, EverySignalReleasesOneWait)
{
    Semaphore semaphore;
    semaphore.Signal();
    semaphore.Signal();
    semaphore.WaitForSignal();
    semaphore.WaitForSignal();

    Semaphore done;
    std::thread waiter([&] {
        semaphore.WaitForSignal();
        done.Signal();
    });
    semaphore.Signal();
    done.WaitForSignal();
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
