#include "Classes/Host/HostServices.h"

#include <map>

namespace Tarne
{
namespace
{
using Post = std::function<void(std::function<void()>)>;

// Drops local notifications and their delivery handler, but remembers the badge number so that a
// caller reads back what it set.
class UnavailableNotifications final : public NotificationService
{
public:
    explicit UnavailableNotifications(Post post) : m_Post(std::move(post)) {}
    void ScheduleLocal(const HostLocalNotification&) override {}
    void CancelAllLocal() override {}
    void SetLocalDeliveryHandler(std::function<void(const HostLocalNotification&)>) override {}
    void SetBadgeNumber(int number) override { m_Badge = number; }
    int GetBadgeNumber() const override { return m_Badge; }
    const char* DefaultSoundName() const override { return nullptr; }
    void RegisterForRemote(int, std::function<void(const std::vector<uint8_t>&)>,
                           std::function<void(const std::string&)> failed) override
    {
        // Only the failure answer can come; the success callback is discarded. The callback is
        // moved into the posted closure because the parameter is gone once this call returns.
        if (failed)
            m_Post([failed = std::move(failed)]() { failed("remote notifications are not available on this platform"); });
    }

private:
    Post m_Post;
    int m_Badge = 0;
};

// Fails each request through the client's error callback, without a response or data first.
class UnavailableWeb final : public WebTransport
{
public:
    explicit UnavailableWeb(Post post) : m_Post(std::move(post)) {}
    void Start(const WebRequest& request, std::shared_ptr<WebConnectionClient> client) override
    {
        // The closure owns all it needs: a copy of the URL, since the request is only borrowed for
        // this call, and a share of the client, which stays alive until the error is delivered. A
        // null client is accepted and simply gets no answer.
        m_Post([client = std::move(client), url = request.url]() {
            if (client)
                client->DidFailWithError("no web transport on this host: " + url);
        });
    }

private:
    Post m_Post;
};

// Answering false from Present tells the caller that the finished callback, discarded here, will
// never run.
class UnavailableMovies final : public MoviePlayerService
{
public:
    bool Present(const HostMovie&, std::function<void()>) override { return false; }
    void Stop() override {}
};

// Overrides only the support query. Other requests fall to the base class defaults, which call
// their completion handler with a failure or empty result directly, inside the request itself, not
// through post.
class UnavailableGameCenter final : public GameCenterService
{
public:
    bool IsSupported() const override { return false; }
};

// The delegate given to Start is not kept, so none of its callbacks ever run and ClearDelegate has
// nothing to undo. No ad is ever reported ready.
class UnavailableAds final : public AdServices
{
public:
    void Start(const AdServiceSettings&, AdServicesDelegate*) override {}
    void ClearDelegate() override {}
    bool AnalyticsAdReady(const std::string&) override { return false; }
    void AnalyticsShowAd(const std::string&) override {}
    void AnalyticsFetchAd(const std::string&, int) override {}
    void ShowOfferWall() override {}
    void SpendOfferWallPoints(int) override {}
    void ShowOfferWallEarnedAlert() override {}
    void PlayRewardedVideo(const std::string&) override {}
    void ShowInterstitial(const std::string&) override {}
};

// Reports each sensor as absent and each reading as empty. The accelerometer handler is discarded,
// so it never runs, not even with a null sample.
class UnavailableMotion final : public MotionHardware
{
public:
    bool IsAccelerometerAvailable() const override { return false; }
    bool IsGyroAvailable() const override { return false; }
    bool IsDeviceMotionAvailable() const override { return false; }
    void StartAccelerometerUpdates(double, std::function<void(const AccelerometerSample*)>) override {}
    void StopAccelerometerUpdates() override {}
    void StartGyroUpdates(double) override {}
    void StopGyroUpdates() override {}
    void StartDeviceMotionUpdates(double) override {}
    void StopDeviceMotionUpdates() override {}
    std::optional<std::array<double, 3>> GyroRotationRate() const override { return std::nullopt; }
    std::optional<DeviceMotionSample> DeviceMotion() const override { return std::nullopt; }
};

// No position service: a start fails on the next turn, as the phone's does without one.
class UnavailableLocation final : public LocationHardware
{
public:
    explicit UnavailableLocation(Post post) : m_Post(std::move(post)) {}
    void StartUpdating(double, double, std::function<void(const LocationFix&)>, std::function<void()> failed) override
    {
        // The callback takes no arguments, so it can be posted as it is, without a wrapping
        // closure. The fix callback is discarded.
        if (failed)
            m_Post(std::move(failed));
    }
    void StopUpdating() override {}

private:
    Post m_Post;
};
} // namespace

HostServices HostServices::Unavailable(std::function<void(std::function<void()>)> post)
{
    HostServices services;
    services.notifications = std::make_shared<UnavailableNotifications>(post);
    services.web = std::make_shared<UnavailableWeb>(post);
    services.movies = std::make_shared<UnavailableMovies>();
    services.gameCenter = std::make_shared<UnavailableGameCenter>();
    services.ads = std::make_shared<UnavailableAds>();
    services.motion = std::make_shared<UnavailableMotion>();
    services.location = std::make_shared<UnavailableLocation>(post);
    return services;
}

// Never returns null. The result is a string literal, so callers may keep the pointer and must not
// free it.
const char* HttpStatusReason(int status)
{
    // Built on the first call and only read afterwards.
    static const std::map<int, const char*> kReasons = {
        {100, "continue"}, {101, "switching protocols"}, {200, "no error"}, {201, "created"}, {202, "accepted"},
        {203, "non-authoritative information"}, {204, "no content"}, {205, "reset content"}, {206, "partial content"},
        {300, "multiple choices"}, {301, "moved permanently"}, {302, "found"}, {303, "see other"},
        {304, "not modified"}, {305, "needs proxy"}, {307, "temporarily redirected"}, {308, "permanent redirect"},
        {400, "bad request"}, {401, "unauthorized"}, {402, "payment required"}, {403, "forbidden"},
        {404, "not found"}, {405, "method not allowed"}, {406, "unacceptable"}, {407, "proxy authentication required"},
        {408, "request timed out"}, {409, "conflict"}, {410, "no longer exists"}, {411, "length required"},
        {412, "precondition failed"}, {413, "request too large"}, {414, "requested URL too long"},
        {415, "unsupported media type"}, {416, "requested range not satisfiable"}, {417, "expectation failed"},
        {429, "too many requests"}, {500, "internal server error"}, {501, "unimplemented"}, {502, "bad gateway"},
        {503, "service unavailable"}, {504, "gateway timed out"}, {505, "unsupported version"},
    };
    // An exact match wins over the class text below: 404 gives "not found", not "client error".
    const auto it = kReasons.find(status);
    if (it != kReasons.end())
        return it->second;
    // The class of an unlisted code, as a reader of the text would want it.
    switch (status / 100)
    {
    // Integer division leaves the hundreds digit: 418 gives 4, "client error", and 299 gives 2,
    // "success". Values such as 0, 99, 600 or a negative status end in the default.
    case 1: return "informational";
    case 2: return "success";
    case 3: return "redirected";
    case 4: return "client error";
    case 5: return "server error";
    default: return "unknown";
    }
}

} // namespace Tarne
