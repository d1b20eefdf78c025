#include "Classes/Host/HostServices.h"

namespace Tarne
{
namespace
{
using Post = std::function<void(std::function<void()>)>;

class UnavailableNotifications final : public NotificationService
{
public:
    void ScheduleLocal(const std::string&, double) override {}
    void CancelAllLocal() override {}
    void SetBadgeNumber(int number) override { m_Badge = number; }
    int GetBadgeNumber() const override { return m_Badge; }
    void RegisterForRemote(std::function<void(const std::string&)> failed) override
    {
        if (failed)
            failed("remote notifications are not available on this platform");
    }

private:
    int m_Badge = 0;
};

class UnavailableWeb final : public WebTransport
{
public:
    explicit UnavailableWeb(Post post) : m_Post(std::move(post)) {}
    void Start(const WebRequest& request, std::function<void(const WebResponse&)> done) override
    {
        WebResponse response;
        response.error = "no web transport on this host: " + request.url;
        m_Post([done = std::move(done), response]() {
            if (done)
                done(response);
        });
    }

private:
    Post m_Post;
};

class UnavailableMovies final : public MoviePlayerService
{
public:
    explicit UnavailableMovies(Post post) : m_Post(std::move(post)) {}
    void Play(const std::string&, std::function<void()> finished) override
    {
        if (finished)
            m_Post(std::move(finished));
    }

private:
    Post m_Post;
};

class UnavailableGameCenter final : public GameCenterService
{
public:
    bool IsSupported() const override { return false; }
};

class UnavailableAds final : public AdServices
{
public:
    bool AnalyticsAdReady(const std::string&) override { return false; }
    void AnalyticsShowAd(const std::string&) override {}
    void AnalyticsFetchAd(const std::string&, int) override {}
    void ShowOfferWall() override {}
    void SpendOfferWallPoints(int) override {}
    void ShowOfferWallEarnedAlert() override {}
    void PlayRewardedVideo(const std::string&) override {}
    void ShowInterstitial(const std::string&) override {}
};
} // namespace

HostServices HostServices::Unavailable(std::function<void(std::function<void()>)> post)
{
    HostServices services;
    services.notifications = std::make_shared<UnavailableNotifications>();
    services.web = std::make_shared<UnavailableWeb>(post);
    services.movies = std::make_shared<UnavailableMovies>(post);
    services.gameCenter = std::make_shared<UnavailableGameCenter>();
    services.ads = std::make_shared<UnavailableAds>();
    return services;
}
} // namespace Tarne
