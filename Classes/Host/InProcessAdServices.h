#pragma once
// Advertising networks inside the process: nothing leaves the machine. Each network is on when
// its credentials are set. A rewarded video "plays" for a set time and then grants a set award;
// a full-screen ad is ready a set time after it was fetched; the offer wall reports a point
// balance that spending lowers. Every operation is written to the system log without any
// credential. Answers arrive on later run-loop turns, on the main thread.

#include "Classes/Host/HostServices.h"

#include <set>

namespace Tarne
{
class Host;

class InProcessAdServices final : public AdServices
{
public:
    explicit InProcessAdServices(Host& host) : m_Host(host) {}

    static constexpr const char* kCurrencyName = "Mithril";

    void SetVideoLength(double seconds) { m_VideoSeconds = seconds; }
    void SetVideoAward(int amount) { m_VideoAward = amount; }
    void SetFetchDelay(double seconds) { m_FetchSeconds = seconds; }
    // Points the player has earned on the wall and not yet spent.
    void SetOfferWallBalance(int points) { m_OfferWallBalance = points; }
    int GetOfferWallBalance() const { return m_OfferWallBalance; }

    void Start(const AdServiceSettings& settings, AdServicesDelegate* delegate) override;
    void ClearDelegate() override;
    bool AnalyticsAdReady(const std::string& space) override;
    void AnalyticsShowAd(const std::string& space) override;
    void AnalyticsFetchAd(const std::string& space, int sizeCode) override;
    void ShowOfferWall() override;
    void SpendOfferWallPoints(int points) override;
    void ShowOfferWallEarnedAlert() override;
    void PlayRewardedVideo(const std::string& zone) override;
    void ShowInterstitial(const std::string& location) override;

    bool IsVideoPlaying() const { return m_VideoPlaying; }
    int AdsShown() const { return m_AdsShown; }
    int InterstitialsShown() const { return m_InterstitialsShown; }

private:
    void Later(double seconds, std::function<void(AdServicesDelegate&)> fn);
    void ReportPoints();

    Host& m_Host;
    AdServiceSettings m_Settings;
    AdServicesDelegate* m_Delegate = nullptr;
    // Answers already on their way lapse when the delegate changes.
    uint64_t m_Generation = 0;
    bool m_Video = false, m_OfferWall = false, m_Analytics = false, m_Interstitials = false;
    double m_VideoSeconds = 2.0;
    int m_VideoAward = 25;
    double m_FetchSeconds = 1.0;
    int m_OfferWallBalance = 0;
    bool m_VideoPlaying = false;
    std::set<std::string> m_ReadySpaces;
    std::set<std::string> m_Fetching;
    int m_AdsShown = 0;
    int m_InterstitialsShown = 0;
};
} // namespace Tarne
