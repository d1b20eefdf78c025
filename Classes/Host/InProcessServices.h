#pragma once
// Services a host keeps inside the process where Linux has no system service for them: a
// scheduler that delivers local notifications at their fire dates on the host's clock, and a
// movie player that stands in for the phone's (it has no decoder: a movie "plays" for a set
// length, or until it is stopped). Main thread only.

#include "Classes/Host/HostServices.h"

namespace Tarne
{
class Host;

// Seconds since 1 January 2001, 00:00 UTC, on the wall clock.
double SecondsSinceReferenceDate();

class InProcessNotifications final : public NotificationService
{
public:
    explicit InProcessNotifications(Host& host) : m_Host(host) {}

    // At most kMaxScheduled wait at once, as on the phone; later ones are dropped.
    static constexpr size_t kMaxScheduled = 64;

    void ScheduleLocal(const HostLocalNotification& notification) override;
    void CancelAllLocal() override;
    void SetLocalDeliveryHandler(std::function<void(const HostLocalNotification&)> handler) override;
    void SetBadgeNumber(int number) override { m_Badge = number; }
    int GetBadgeNumber() const override { return m_Badge; }
    const char* DefaultSoundName() const override { return "UILocalNotificationDefaultSoundName"; }
    void RegisterForRemote(int types, std::function<void(const std::vector<uint8_t>&)> registered,
                           std::function<void(const std::string&)> failed) override;

    size_t ScheduledCount() const { return m_Scheduled; }

private:
    Host& m_Host;
    std::function<void(const HostLocalNotification&)> m_Deliver;
    uint64_t m_Generation = 0; // a cancel-all moves it on: deliveries of earlier ones lapse
    size_t m_Scheduled = 0;
    int m_Badge = 0;
};

class InProcessMoviePlayer final : public MoviePlayerService
{
public:
    explicit InProcessMoviePlayer(Host& host) : m_Host(host) {}

    // How long every movie plays, in seconds of the host's clock.
    void SetMovieLength(double seconds) { m_Length = seconds; }
    // A file movie plays only when the file exists; a URL always.
    bool Present(const HostMovie& movie, std::function<void()> finished) override;
    void Stop() override;

    bool IsShowing() const { return m_Showing; }
    const HostMovie& LastMovie() const { return m_Last; }

private:
    Host& m_Host;
    double m_Length = 1.0;
    uint64_t m_Generation = 0;
    bool m_Showing = false;
    HostMovie m_Last;
};
} // namespace Tarne
