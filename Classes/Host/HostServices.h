#pragma once
// The platform services a host offers beyond its window: notifications, web transport, the
// full-screen movie player, the game-centre service and the advertising networks. Each is a
// small interface; Linux has none of the phone's services, so each comes with one
// "unavailable" implementation that answers the way the phone answers when the service is
// missing or refuses. A host (or a test) may replace any of them.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Tarne
{
class NotificationService
{
public:
    virtual ~NotificationService() = default;
    // Local notifications: fireDate in seconds since the Unix epoch.
    virtual void ScheduleLocal(const std::string& alertBody, double fireDate) = 0;
    virtual void CancelAllLocal() = 0;
    virtual void SetBadgeNumber(int number) = 0;
    virtual int GetBadgeNumber() const = 0;
    // Remote notifications: answers through the failure callback when the platform has none.
    virtual void RegisterForRemote(std::function<void(const std::string& error)> failed) = 0;
};

struct WebRequest
{
    std::string url;
    std::vector<uint8_t> postData; // empty: a plain request
    std::map<std::string, std::string> headers;
};

struct WebResponse
{
    int status = 0; // HTTP status, 0 when no answer arrived
    std::string error;
    std::map<std::string, std::string> headers;
    std::vector<uint8_t> body;
};

class WebTransport
{
public:
    virtual ~WebTransport() = default;
    // Starts a request; done runs on the main thread, once, on a later run-loop turn.
    virtual void Start(const WebRequest& request, std::function<void(const WebResponse&)> done) = 0;
};

class MoviePlayerService
{
public:
    virtual ~MoviePlayerService() = default;
    // Plays a movie file full-screen; finished runs once when it ends or cannot play.
    virtual void Play(const std::string& path, std::function<void()> finished) = 0;
};

class GameCenterService
{
public:
    virtual ~GameCenterService() = default;
    // Whether the platform has a game centre at all; the glue refuses every request otherwise.
    virtual bool IsSupported() const = 0;
};

// The advertising and analytics networks the shell reaches; all calls are fire-and-forget.
class AdServices
{
public:
    virtual ~AdServices() = default;
    virtual bool AnalyticsAdReady(const std::string& space) = 0;
    virtual void AnalyticsShowAd(const std::string& space) = 0;
    virtual void AnalyticsFetchAd(const std::string& space, int sizeCode) = 0;
    virtual void ShowOfferWall() = 0;
    virtual void SpendOfferWallPoints(int points) = 0;
    virtual void ShowOfferWallEarnedAlert() = 0;
    virtual void PlayRewardedVideo(const std::string& zone) = 0;
    virtual void ShowInterstitial(const std::string& location) = 0;
};

// The services of one host. Every slot holds a service; Unavailable() fills all of them.
struct HostServices
{
    std::shared_ptr<NotificationService> notifications;
    std::shared_ptr<WebTransport> web;
    std::shared_ptr<MoviePlayerService> movies;
    std::shared_ptr<GameCenterService> gameCenter;
    std::shared_ptr<AdServices> ads;

    // post runs a callback on a later run-loop turn; the unavailable web transport and movie
    // player answer through it so that no callback runs inside the call that started it.
    static HostServices Unavailable(std::function<void(std::function<void()>)> post);
};
} // namespace Tarne
