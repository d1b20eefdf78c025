#pragma once
// The platform services a host offers beyond its window: notifications, web transport, the
// full-screen movie player, the game-centre service and the advertising networks. Each is a
// small interface; Linux has none of the phone's services, so each comes with one
// "unavailable" implementation that answers the way the phone answers when the service is
// missing or refuses. A host (or a test) may replace any of them.

#include "Runtime/Utilities/GameCenterRecords.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tarne
{
// A local notification as scripts fill it.
struct HostLocalNotification
{
    double fireDate = 0.0; // seconds since 1 January 2001, 00:00 UTC
    std::optional<std::string> alertBody;
    int applicationIconBadgeNumber = 0;
    std::optional<std::string> soundName;
};

class NotificationService
{
public:
    virtual ~NotificationService() = default;
    virtual void ScheduleLocal(const HostLocalNotification& notification) = 0;
    virtual void CancelAllLocal() = 0;
    // Where due local notifications go (on the main thread); null drops them.
    virtual void SetLocalDeliveryHandler(std::function<void(const HostLocalNotification&)> handler) = 0;
    virtual void SetBadgeNumber(int number) = 0;
    virtual int GetBadgeNumber() const = 0;
    // The sound name that asks for the platform's default sound; null when it has none.
    virtual const char* DefaultSoundName() const = 0;
    // Remote notifications: exactly one of the two answers runs, on a later run-loop turn.
    virtual void RegisterForRemote(int types, std::function<void(const std::vector<uint8_t>& token)> registered,
                                   std::function<void(const std::string& error)> failed) = 0;
};

// One HTTP(S) request as the shell's download object makes it. A request with a body is a POST,
// one without a GET; headers apply in the order given.
struct WebRequest
{
    std::string url;
    bool hasBody = false;
    std::vector<uint8_t> body;
    std::vector<std::pair<std::string, std::string>> headers;
    // Answers one authentication challenge of the request's own host and scheme; empty: none.
    std::string user;
    std::string password;
};

// The receiver of one request's events. The transport keeps it alive until the request ends,
// and calls it on the main thread only, from its pump; never inside Start.
class WebConnectionClient
{
public:
    virtual ~WebConnectionClient() = default;
    // The final response's status and header lines in arrival order; expectedLength is -1 when
    // the server sent none. false cancels the request, after which nothing more is called.
    virtual bool DidReceiveResponse(int status, const std::vector<std::pair<std::string, std::string>>& headers,
                                    int64_t expectedLength) = 0;
    // false cancels the request, after which nothing more is called.
    virtual bool DidReceiveData(const uint8_t* data, size_t size) = 0;
    virtual void DidFinishLoading() = 0;
    virtual void DidFailWithError(const std::string& description) = 0;
    virtual void DidSendBodyData(int64_t written, int64_t expected) = 0;
};

// The reason phrase of an HTTP status, lower case, as the download's error text gives it.
const char* HttpStatusReason(int status);

class WebTransport
{
public:
    virtual ~WebTransport() = default;
    virtual void Start(const WebRequest& request, std::shared_ptr<WebConnectionClient> client) = 0;
};

// A movie to show full screen: a file path or an http(s) URL, with the player's options.
struct HostMovie
{
    std::string location;
    bool isURL = false;
    float backgroundColor[4] = {0, 0, 0, 1}; // red, green, blue, alpha in 0..1
    int controlStyle = 0;                    // 0 none, 1 embedded, 2 full screen
    int scalingMode = 1;                     // 0 none, 1 aspect fit, 2 aspect fill, 3 fill
};

class MoviePlayerService
{
public:
    virtual ~MoviePlayerService() = default;
    // Shows the movie; finished runs once, on a later turn, when it ends or its screen is left.
    // false when no player could be made; then finished never runs.
    virtual bool Present(const HostMovie& movie, std::function<void()> finished) = 0;
    // Ends the movie at once; finished does not run afterwards.
    virtual void Stop() = 0;
};

// The game centre as the glue reaches it. Completion handlers may run on any thread. The
// defaults answer as a missing service does.
class GameCenterService
{
public:
    virtual ~GameCenterService() = default;
    // Whether the platform has a game centre at all; the glue refuses every request otherwise.
    virtual bool IsSupported() const = 0;
    virtual bool IsAuthenticated() const { return false; }
    virtual std::string PlayerAlias() const { return {}; }
    virtual std::string PlayerID() const { return {}; }
    virtual void Authenticate(std::function<void(bool ok, const std::string& error)> done)
    {
        done(false, "game centre not available");
    }
    virtual void LoadAchievements(std::function<void(bool ok, const std::vector<GameCenterAchievement>&)> done)
    {
        done(false, {});
    }
    virtual void ReportAchievement(const GameCenterAchievement&, std::function<void(bool ok)> done) { done(false); }
    virtual void ResetAchievements(std::function<void(bool ok)> done) { done(false); }
    virtual void ReportScore(int64_t, const std::string&, std::function<void(bool ok)> done) { done(false); }
    virtual bool IsUnderage() const { return false; }
    virtual void LoadScores(const GameCenterLeaderboardQuery&,
                            std::function<void(bool ok, const GameCenterLeaderboardResult&)> done)
    {
        done(false, {});
    }
    virtual void LoadPlayers(const std::vector<std::string>&,
                             std::function<void(bool ok, const std::vector<GameCenterPlayer>&)> done)
    {
        done(false, {});
    }
    virtual void LoadAchievementDescriptions(
        std::function<void(bool ok, const std::vector<GameCenterAchievementDescription>&)> done)
    {
        done(false, {});
    }
    // The local player's photo, asked for once the player is signed in.
    virtual void LoadPlayerPhoto(std::function<void(const GameCenterPhoto&)> done) { done({}); }
};

// The credentials of the advertising and analytics networks: settings of the installation,
// never part of the repository and never logged. An empty value leaves its network off.
struct AdServiceSettings
{
    std::string rewardedVideoAppID;
    std::string rewardedVideoZone1;
    std::string rewardedVideoZone2; // also the zone the scripts' video entry plays
    std::string offerWallAppID;
    std::string offerWallSecretKey;
    std::string analyticsAPIKey;
    std::string interstitialAppID;
    std::string interstitialAppSignature;
};

// What the networks report back to the application delegate, on the main thread.
class AdServicesDelegate
{
public:
    virtual ~AdServicesDelegate() = default;
    // The rewarded-video network granted a reward.
    virtual void RewardedVideoCurrencyAwarded(const std::string& zone, const std::string& currencyName,
                                              int amount) = 0;
    // The offer wall's points response: the player's current point total.
    virtual void OfferWallPointsUpdated(int points) = 0;
    // The offer wall's answer to a spend request.
    virtual void OfferWallPointsSpent() = 0;
    virtual void MoreAppsDismissed() {}
    virtual void InterstitialLoadFailed() {}
    virtual void AnalyticsAppLaunched(const std::string& cookies) { (void)cookies; }
};

// The advertising and analytics networks the shell reaches; all calls are fire-and-forget.
class AdServices
{
public:
    virtual ~AdServices() = default;
    // At launch: starts the rewarded-video network and the analytics session and connects the
    // offer wall; delegate (null: none) receives their callbacks from then on.
    virtual void Start(const AdServiceSettings& settings, AdServicesDelegate* delegate) = 0;
    // The delegate is going away: nothing more reaches it.
    virtual void ClearDelegate() = 0;
    virtual bool AnalyticsAdReady(const std::string& space) = 0;
    virtual void AnalyticsShowAd(const std::string& space) = 0;
    virtual void AnalyticsFetchAd(const std::string& space, int sizeCode) = 0;
    virtual void ShowOfferWall() = 0;
    virtual void SpendOfferWallPoints(int points) = 0;
    virtual void ShowOfferWallEarnedAlert() = 0;
    virtual void PlayRewardedVideo(const std::string& zone) = 0;
    virtual void ShowInterstitial(const std::string& location) = 0;
};

// The motion hardware. Accelerometer samples arrive on the service's own thread; the gyroscope
// and device motion are read when asked. A desktop has none of it.
struct AccelerometerSample
{
    double x = 0.0, y = 0.0, z = 0.0; // g
    double timestamp = 0.0;           // seconds of the platform's clock
};
struct DeviceMotionSample
{
    bool hasAttitude = true;
    double attitude[4] = {0, 0, 0, 1}; // quaternion x, y, z, w
    double rotationRate[3] = {};
    double userAcceleration[3] = {};
    double gravity[3] = {};
};

class MotionHardware
{
public:
    virtual ~MotionHardware() = default;
    virtual bool IsAccelerometerAvailable() const = 0;
    virtual bool IsGyroAvailable() const = 0;
    virtual bool IsDeviceMotionAvailable() const = 0;
    // handler runs on the service's thread; a null sample is a delivery without data.
    virtual void StartAccelerometerUpdates(double intervalSeconds,
                                           std::function<void(const AccelerometerSample* sample)> handler) = 0;
    virtual void StopAccelerometerUpdates() = 0;
    virtual void StartGyroUpdates(double intervalSeconds) = 0;
    virtual void StopGyroUpdates() = 0;
    virtual void StartDeviceMotionUpdates(double intervalSeconds) = 0;
    virtual void StopDeviceMotionUpdates() = 0;
    // The latest readings; empty when there are none.
    virtual std::optional<std::array<double, 3>> GyroRotationRate() const = 0;
    virtual std::optional<DeviceMotionSample> DeviceMotion() const = 0;
};

struct LocationFix
{
    double timestamp = 0.0; // seconds since 1970
    double latitude = 0.0, longitude = 0.0, altitude = 0.0;
    double horizontalAccuracy = 0.0, verticalAccuracy = 0.0; // metres
};

// The location hardware. Fixes and failures arrive on the main thread, on later turns.
class LocationHardware
{
public:
    virtual ~LocationHardware() = default;
    virtual void StartUpdating(double desiredAccuracy, double distanceFilter, std::function<void(const LocationFix&)> fix,
                               std::function<void()> failed) = 0;
    virtual void StopUpdating() = 0;
};

// The services of one host. Every slot holds a service; Unavailable() fills all of them.
struct HostServices
{
    std::shared_ptr<NotificationService> notifications;
    std::shared_ptr<WebTransport> web;
    std::shared_ptr<MoviePlayerService> movies;
    std::shared_ptr<GameCenterService> gameCenter;
    std::shared_ptr<AdServices> ads;
    std::shared_ptr<MotionHardware> motion;
    std::shared_ptr<LocationHardware> location;

    // post runs a callback on a later run-loop turn; the unavailable web transport and movie
    // player answer through it so that no callback runs inside the call that started it.
    static HostServices Unavailable(std::function<void(std::function<void()>)> post);
};
} // namespace Tarne
