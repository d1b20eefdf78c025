/*
 * Runs timed work on the host for local notifications and movies, and refuses remote registration.
 * Both classes cancel by raising a generation number: a delayed callback stays queued but returns
 * without effect once its captured number is out of date. The host must therefore keep the object
 * alive until such callbacks have run or been discarded.
 */
#include "Classes/Host/InProcessServices.h"

#include "Classes/Host/Host.h"

#include <chrono>
#include <sys/stat.h>

namespace Tarne
{
double SecondsSinceReferenceDate()
{
    // 978307200: the Unix time of 1 January 2001, 00:00 UTC.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count() - 978307200.0;
}

// The fire date is absolute and becomes a delay here: 1000 with the clock at 990 waits 10 seconds.
void InProcessNotifications::ScheduleLocal(const HostLocalNotification& notification)
{
    if (m_Scheduled >= kMaxScheduled)
        return;
    ++m_Scheduled;
    const uint64_t generation = m_Generation;
    m_Host.PerformAfterDelay([this, generation, notification]() {
        if (generation != m_Generation)
            return;
        --m_Scheduled;
        // The handler is looked up on delivery, so replacing it also affects notifications already
        // scheduled.
        if (m_Deliver)
            m_Deliver(notification);
    }, notification.fireDate - SecondsSinceReferenceDate());
}

void InProcessNotifications::CancelAllLocal()
{
    ++m_Generation;
    // Lapsed callbacks return before their decrement, so the count is reset here; if they did
    // decrement, the unsigned count would wrap below zero.
    m_Scheduled = 0;
}

void InProcessNotifications::SetLocalDeliveryHandler(std::function<void(const HostLocalNotification&)> handler)
{
    m_Deliver = std::move(handler);
}

void InProcessNotifications::RegisterForRemote(int, std::function<void(const std::vector<uint8_t>&)>,
                                               std::function<void(const std::string&)> failed)
{
    // No push service reaches a Linux process; the answer is the phone's refusal.
    if (failed)
        m_Host.PerformAfterDelay([failed = std::move(failed)]() {
            failed("remote notifications are not available on this platform");
        }, 0.0);
}

bool InProcessMoviePlayer::Present(const HostMovie& movie, std::function<void()> finished)
{
    // A directory is refused as well as a missing path; a URL skips this check.
    struct stat info = {};
    if (!movie.isURL && (stat(movie.location.c_str(), &info) != 0 || !S_ISREG(info.st_mode)))
        return false;
    m_Last = movie;
    m_Showing = true;
    // A new movie replaces one still playing, whose finished callback is then never called.
    const uint64_t generation = ++m_Generation;
    m_Host.PerformAfterDelay([this, generation, finished = std::move(finished)]() {
        if (generation != m_Generation)
            return;
        // Cleared first, so the finished callback can present another movie without its showing
        // flag being overwritten.
        m_Showing = false;
        if (finished)
            finished();
    }, m_Length);
    return true;
}

// Stopping also drops the pending finished callback; it is not called early.
void InProcessMoviePlayer::Stop()
{
    ++m_Generation;
    m_Showing = false;
}
} // namespace Tarne
