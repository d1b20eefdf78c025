/*
 * Simulates ad networks by turning calls into delayed callbacks on the host. Start stores the
 * settings, derives which networks are on and raises m_Generation; later work captures that number
 * and does nothing if it has changed by the time it runs. Delegate answers mostly go through
 * Later, while fetches and videos schedule their own callbacks because they also change state
 * here. Start must come first, since the network flags are false until then.
 */
#include "Classes/Host/InProcessAdServices.h"

#include "Classes/Host/Host.h"
#include "Classes/Host/SystemLog.h"

#include <algorithm>

namespace Tarne
{
namespace
{
void Log(const std::string& text)
{
    WriteSystemLog(("local ads: " + text).c_str());
}

const char* OnOff(bool on)
{
    return on ? "on" : "off";
}
} // namespace

// The delegate is looked up when the callback runs, not when it is queued. If an answer is queued
// at generation 3 and ClearDelegate moves the count to 4, the answer is dropped.
void InProcessAdServices::Later(double seconds, std::function<void(AdServicesDelegate&)> fn)
{
    const uint64_t generation = m_Generation;
    m_Host.PerformAfterDelay([this, generation, fn = std::move(fn)]() {
        if (generation == m_Generation && m_Delegate != nullptr)
            fn(*m_Delegate);
    }, seconds);
}

void InProcessAdServices::Start(const AdServiceSettings& settings, AdServicesDelegate* delegate)
{
    // This comes before anything is queued below, so the launch and balance answers carry the new
    // number and survive.
    ++m_Generation;
    m_Settings = settings;
    m_Delegate = delegate;
    // One configured zone is enough to turn rewarded video on.
    m_Video = !settings.rewardedVideoAppID.empty() &&
              (!settings.rewardedVideoZone1.empty() || !settings.rewardedVideoZone2.empty());
    m_OfferWall = !settings.offerWallAppID.empty() && !settings.offerWallSecretKey.empty();
    m_Analytics = !settings.analyticsAPIKey.empty();
    m_Interstitials = !settings.interstitialAppID.empty() && !settings.interstitialAppSignature.empty();
    Log(std::string("started; rewarded video ") + OnOff(m_Video) + ", offer wall " + OnOff(m_OfferWall) +
        ", analytics " + OnOff(m_Analytics) + ", interstitials " + OnOff(m_Interstitials));
    if (m_Analytics)
        Later(0.0, [](AdServicesDelegate& d) { d.AnalyticsAppLaunched("{}"); });
    // A connected wall reports the balance it holds.
    if (m_OfferWall)
        ReportPoints();
}

void InProcessAdServices::ClearDelegate()
{
    ++m_Generation;
    m_Delegate = nullptr;
    m_VideoPlaying = false;
}

// The balance is read on delivery: with 100 points and a spend of 30 before that turn, the
// delegate hears 70.
void InProcessAdServices::ReportPoints()
{
    Later(0.0, [this](AdServicesDelegate& d) { d.OfferWallPointsUpdated(m_OfferWallBalance); });
}

bool InProcessAdServices::AnalyticsAdReady(const std::string& space)
{
    return m_ReadySpaces.count(space) != 0;
}

void InProcessAdServices::AnalyticsShowAd(const std::string& space)
{
    // Erasing both tests and uses up the ready ad, so a space needs a new fetch before it can show
    // again.
    if (m_ReadySpaces.erase(space) == 0)
        return;
    ++m_AdsShown;
    Log("full-screen ad shown in space " + space);
}

void InProcessAdServices::AnalyticsFetchAd(const std::string& space, int sizeCode)
{
    // A space that is already being fetched or ready is left alone, so repeated fetches do not
    // stack up.
    if (!m_Analytics || m_Fetching.count(space) != 0 || m_ReadySpaces.count(space) != 0)
        return;
    Log("fetching a full-screen ad for space " + space + ", size " + std::to_string(sizeCode));
    m_Fetching.insert(space);
    const uint64_t generation = m_Generation;
    // This bypasses Later because the space must become ready even with no delegate set; callers
    // poll AnalyticsAdReady.
    m_Host.PerformAfterDelay([this, generation, space]() {
        if (generation != m_Generation)
            return;
        m_Fetching.erase(space);
        m_ReadySpaces.insert(space);
    }, m_FetchSeconds);
}

void InProcessAdServices::ShowOfferWall()
{
    if (!m_OfferWall)
        return;
    Log("offer wall shown");
    // Leaving the wall, the network reports the balance again.
    ReportPoints();
}

void InProcessAdServices::SpendOfferWallPoints(int points)
{
    if (!m_OfferWall)
        return;
    // With 40 points, a request for 60 spends 40 and one for -5 spends 0. The balance must not be
    // negative, as std::clamp needs its low bound at or below its high one.
    const int spent = std::clamp(points, 0, m_OfferWallBalance);
    m_OfferWallBalance -= spent;
    Log("spent " + std::to_string(spent) + " offer-wall points");
    Later(0.0, [](AdServicesDelegate& d) { d.OfferWallPointsSpent(); });
}

void InProcessAdServices::ShowOfferWallEarnedAlert()
{
    Log("earned-currency alert shown");
}

void InProcessAdServices::PlayRewardedVideo(const std::string& zone)
{
    // An unset zone is an empty string in the settings, so without the empty check an empty
    // request would match it.
    if (!m_Video || zone.empty() || (zone != m_Settings.rewardedVideoZone1 && zone != m_Settings.rewardedVideoZone2))
    {
        Log("no video for that zone");
        return;
    }
    if (m_VideoPlaying)
        return;
    m_VideoPlaying = true;
    Log("video playing in zone " + std::string(zone == m_Settings.rewardedVideoZone1 ? "1" : "2"));
    // The award is fixed when play starts; SetVideoAward during a video affects the next one.
    const int award = m_VideoAward;
    const uint64_t generation = m_Generation;
    m_Host.PerformAfterDelay([this, generation, zone, award]() {
        if (generation != m_Generation)
            return;
        // Cleared before the delegate is called, so the delegate can start another video from
        // inside the award callback.
        m_VideoPlaying = false;
        if (m_Delegate != nullptr)
            m_Delegate->RewardedVideoCurrencyAwarded(zone, kCurrencyName, award);
    }, m_VideoSeconds);
}

void InProcessAdServices::ShowInterstitial(const std::string& location)
{
    if (!m_Interstitials)
    {
        Later(0.0, [](AdServicesDelegate& d) { d.InterstitialLoadFailed(); });
        return;
    }
    ++m_InterstitialsShown;
    Log("interstitial shown at " + location);
}
} // namespace Tarne
