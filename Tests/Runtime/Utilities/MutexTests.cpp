/*
 * Checks that a Mutex can be taken repeatedly by its owner while other threads are kept out. The
 * two helpers ask the question from a short-lived second thread, because the owner gets a
 * different answer.
 */
#include "Runtime/Utilities/Mutex.h"

#include <gtest/gtest.h>

#include <thread>

namespace Tarne
{
namespace
{
// The join comes before the return, so taken is written before it is read. A lock that was gained
// is released on the thread that gained it.
bool TryLockElsewhere(Mutex& mutex)
{
    bool taken = false;
    std::thread([&] {
        taken = mutex.TryLock();
        if (taken)
            mutex.Unlock();
    }).join();
    return taken;
}

bool IsLockedElsewhere(Mutex& mutex)
{
    bool locked = false;
    std::thread([&] { locked = mutex.IsLocked(); }).join();
    return locked;
}

TEST(Mutex, IsRecursiveForItsOwnerAndExcludesOtherThreads)
{
    Mutex mutex;
    EXPECT_FALSE(IsLockedElsewhere(mutex));

    mutex.Lock();
    EXPECT_TRUE(mutex.TryLock());
    EXPECT_FALSE(mutex.IsLocked()) << "the owner's try-lock succeeds";
    EXPECT_FALSE(TryLockElsewhere(mutex));
    EXPECT_TRUE(IsLockedElsewhere(mutex));

    mutex.Unlock();
    EXPECT_TRUE(IsLockedElsewhere(mutex)) << "still held once";
    mutex.Unlock();
    EXPECT_TRUE(TryLockElsewhere(mutex));
    EXPECT_FALSE(IsLockedElsewhere(mutex));
}
} // namespace
} // namespace Tarne
